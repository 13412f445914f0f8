// How long start-up takes, from the creation of the process to the moment
// the keyboard hook is installed. With TIVOLEN_STARTUP_REPORT=path in the
// environment the program writes that one number (milliseconds) to path.
#pragma once

namespace tivolen {

void MarkHookInstalled();
// Writes the report if one was asked for and the hook was installed.
void WriteStartupReport();

}  // namespace tivolen
