#include "app/FirstRunBalloon.h"

#include "app/Settings.h"

namespace tivolen {

void ShowFirstRunBalloon(ui::TrayIcon& tray) {
  if (!SettingsFileCreated()) return;
  tray.ShowBalloon(L"Tivolen is running",
                   L"Tivolen waits here in the notification area; click its icon to open its "
                   L"window. Scroll Lock switches Sinhala typing on and off.");
}

}  // namespace tivolen
