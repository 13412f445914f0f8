// Whether a name from the settings file may be opened as a file of the
// working directory: a damaged or planted record must not make start-up open
// another folder, a network share or a device.
#pragma once

#include <string_view>

namespace tivolen {

// True for a plain file name in the ANSI code page: not empty, no drive, no
// separator, no "..", no character that Windows refuses in a name (nor a
// control character), no trailing dot or blank, and not a device name
// (CON, NUL, COM1, LPT1, ... with or without an extension).
bool IsPlainFileName(std::string_view ansiName);

}  // namespace tivolen
