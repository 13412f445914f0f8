#include "input/LanguageMode.h"

#include <algorithm>
#include <optional>

#include "input/ClipboardKeeper.h"
#include "input/InputState.h"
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
}

void SmartSwitchCheck(std::uint32_t flags, WindowHandle foreground) {
  if (SettingsRecord.SmartSwitch != 1 || flags != 0 || foreground == LastForegroundWindow) return;
  if (IsSinhalaWindow(foreground)) {
    SinhalaMode = 1;
    SetTrayIcon(SinhalaIcon);
  } else {
    SinhalaMode = 0;
    SetTrayIcon(EnglishIcon);
  }
  LastForegroundWindow = foreground;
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

void SaveClipboard() {
  try {
    // During a paste the clipboard holds the program's text, not the user's.
    const std::optional<Text> kept = keeper::KeptText();
    SavedClipboardText = kept ? *kept : TheOs().ReadClipboardText();
  } catch (...) {
    TheOs().MessageBeep(MbIconHand);
  }
}

void RestoreClipboard() {
  // A paste under way gives the user's content back by itself. Otherwise the
  // saved text goes back only over the program's own text: whatever the user
  // copied since stays.
  if (keeper::Busy()) return;
  const std::optional<std::uint32_t> own = keeper::OwnSequence();
  try {
    if (!own || TheOs().ClipboardSequence() != *own) return;
    TheOs().WriteClipboardText(SavedClipboardText);
  } catch (...) {
    TheOs().MessageBeep(MbIconHand);
  }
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
