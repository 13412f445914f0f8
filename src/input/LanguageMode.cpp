#include "input/LanguageMode.h"

#include <algorithm>

#include "input/InputState.h"
#include "input/KeyPathLock.h"
#include "input/PasswordFocus.h"
#include "input/output/ClipboardKeeper.h"
#include "settings/Settings.h"

namespace tivolen {

namespace {

const Text SinhalaIcon = u"si";
const Text EnglishIcon = u"en";

}  // namespace

void ToggleSinhalaMode() {
  Os& os = TheOs();
  if (SinhalaMode == 1) {
    SinhalaMode = 0;
    SetTrayIcon(EnglishIcon);
    if (SettingsRecord.OutputEngine == 2) RestoreClipboard();
    RemoveSinhalaWindow();
    if (HelperWindow != NoHelperWindow) {
      os.DestroyHelperWindow(HelperWindow);
      HelperWindow = NoHelperWindow;
    }
    return;
  }
  SinhalaMode = 1;
  SetTrayIcon(SinhalaIcon);
  if (SettingsRecord.OutputEngine == 2) SaveClipboard();
  AddSinhalaWindow();
  if (SettingsRecord.ShowHelper == 1) {
    // The window it replaces (the hidden splash, or one left showing by the
    // smart switch) would otherwise linger until the program ends.
    const HelperWindowId replaced = HelperWindow;
    HelperWindow = os.CreateHelperWindow();
    if (replaced != NoHelperWindow) os.DestroyHelperWindow(replaced);
  }
  AskAboutFocusIfItMatters();
}

void SmartSwitchCheck(std::uint32_t flags, WindowHandle foreground) {
  if (SettingsRecord.SmartSwitch != 1 || flags != 0 || foreground == LastForegroundWindow) return;
  if (IsSinhalaWindow(foreground)) {
    SinhalaMode = 1;
    SetTrayIcon(SinhalaIcon);
    AskAboutFocusIfItMatters();
  } else {
    SinhalaMode = 0;
    SetTrayIcon(EnglishIcon);
  }
  LastForegroundWindow = foreground;
}

bool SinhalaModeIn(WindowHandle foreground) {
  if (SettingsRecord.SmartSwitch == 1 && foreground != LastForegroundWindow)
    return IsSinhalaWindow(foreground);
  return SinhalaMode == 1;
}

void ApplyStartMode() {
  if (SettingsRecord.StartSinhala == 1) {
    SinhalaMode = 1;
    SetTrayIcon(SinhalaIcon);
  } else {
    SinhalaMode = 0;
    SetTrayIcon(EnglishIcon);
  }
}

void SetTrayIcon(const Text& name) { TheOs().SetTrayIcon(name); }

// The clipboard is the window thread's: the hook thread, where the toggle
// keys arrive, only hands the work over.
void SaveClipboard() {
  RunOnWindowThread([] { keeper::SaveUserText(); });
}

void RestoreClipboard() {
  RunOnWindowThread([] { keeper::RestoreSavedText(); });
}

void AddSinhalaWindow() {
  const WindowHandle window = TheOs().ForegroundWindow();
  if (!IsSinhalaWindow(window)) SinhalaWindows.push_back(window);
}

void RemoveSinhalaWindow() {
  const WindowHandle window = TheOs().ForegroundWindow();
  const auto it = std::find(SinhalaWindows.begin(), SinhalaWindows.end(), window);
  if (it != SinhalaWindows.end()) SinhalaWindows.erase(it);
}

bool IsSinhalaWindow(WindowHandle window) {
  return std::find(SinhalaWindows.begin(), SinhalaWindows.end(), window) != SinhalaWindows.end();
}

}  // namespace tivolen
