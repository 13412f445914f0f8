// On the first run the program may start straight into the notification
// area: a balloon from its tray icon tells the new user where it went and
// how to switch Sinhala on.
#pragma once

#include "app/ui/TrayIcon.h"

namespace tivolen {

// Shows the balloon when this run created the settings file.
void ShowFirstRunBalloon(ui::TrayIcon& tray);

}  // namespace tivolen
