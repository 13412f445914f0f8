#include "app/FirstRunBalloon.h"

#include "settings/Settings.h"

namespace tivolen {

void ShowFirstRunBalloon(ui::TrayIcon& tray) {
  if (!SettingsFileCreated()) return;
  // Short lines: not every tray wraps a balloon's text. Wine's also draws
  // the widest line a little wider than it measures it, so that line ends in
  // spaces, which show nowhere.
  tray.ShowBalloon(L"Tivolen is running",
                   L"Tivolen waits here in the notification area:    \n"
                   L"click its icon to open its window.\n"
                   L"Scroll Lock switches Sinhala on and off.");
}

}  // namespace tivolen
