// Sinhala mode and what goes with a change of it: the toggle keys, the tray
// icon's picture, keeping the user's clipboard text around the clipboard
// route, the helper window that opens with the mode, and the smart switch
// that remembers the mode per window.
#pragma once

#include <cstdint>

#include "engine/Text.h"
#include "platform/Os.h"

namespace tivolen {

// Switches the mode off when on and on when off, with every side effect.
void ToggleSinhalaMode();
// For every event that is not a toggle-key event: with SmartSwitch 1, a clean
// press in a window other than the last one sets the mode that window had.
void SmartSwitchCheck(std::uint32_t flags, WindowHandle foreground);
// Whether keys typed in the foreground window will be transliterated: the
// mode, or in a window newly in front, the mode the smart switch gives it.
bool SinhalaModeIn(WindowHandle foreground);
// The mode at start-up, from StartSinhala, with its tray icon.
void ApplyStartMode();
// Shows the icon file name (read afresh) in the tray. Throws OsError when the
// file is missing or unreadable.
void SetTrayIcon(const Text& name);
// Keep and give back the clipboard text, on the window thread after the
// call; a failure beeps once. The text goes back only while the clipboard
// still holds the program's own pasted text.
void SaveClipboard();
void RestoreClipboard();
// The foreground window at the time of the call.
void AddSinhalaWindow();
void RemoveSinhalaWindow();
bool IsSinhalaWindow(WindowHandle window);

}  // namespace tivolen
