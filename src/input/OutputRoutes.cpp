#include "input/OutputRoutes.h"

#include <algorithm>

#include "input/InputState.h"
#include "platform/Os.h"
#include "settings/Settings.h"

namespace tivolen {

namespace injection {

namespace {

// The line between the two routes: units up to here go by clipboard.
constexpr char16_t kHighestLowUnit = 0x100;

void Beep() {
  try {
    TheOs().MessageBeep(MbIconHand);
  } catch (...) {
    // Nothing is left to tell the user with.
  }
}

}  // namespace

std::uint32_t SendKeyEvent(std::int32_t code, bool release) {
  Os& os = TheOs();
  KeyInput input;
  if (code >= 256) {
    input.wVk = 0;
    input.wScan = static_cast<std::uint16_t>(code);
    input.dwFlags = KeyEventFUnicode;
  } else {
    input.wVk = static_cast<std::uint16_t>(code);
    input.wScan = static_cast<std::uint16_t>(
        os.MapVirtualKeyCode(static_cast<std::uint32_t>(code), MapVkVkToVsc));
    input.dwFlags = release ? KeyEventFKeyUp : 0;
  }
  input.time = os.TickCount();
  input.dwExtraInfo = InjectedMarker;
  return os.SendKeyInput(input);
}

void SendKeybdEvent(std::uint8_t vk, std::uint32_t flags) {
  TheOs().KeybdEvent(vk, 0, flags, InjectedMarker);
}

void EraseChars(std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) {
    SendKeyEvent(VkBack, false);
    SendKeyEvent(VkBack, true);
  }
}

void SendTextByKeys(const Text& text) {
  // Text with a unit of U+0100 or below goes whole through the clipboard, so
  // that a window never receives it partly as keys and partly pasted.
  const bool hasLowUnit =
      std::any_of(text.begin(), text.end(), [](char16_t unit) { return unit <= kHighestLowUnit; });
  if (hasLowUnit) {
    try {
      PasteText(text);
    } catch (...) {
      Beep();
    }
    return;
  }
  for (const char16_t unit : text) SendKeyEvent(unit, false);
}

void PasteText(const Text& text) {
  try {
    bool shiftReleased = false;
    // A held Shift would turn Ctrl+V into Ctrl+Shift+V.
    if (ShiftDown == 1) {
      SendKeybdEvent(static_cast<std::uint8_t>(VkRShift), KeyEventFKeyUp);
      SendKeybdEvent(static_cast<std::uint8_t>(VkLShift), KeyEventFKeyUp);
      ShiftDown = 0;
      shiftReleased = true;
    }
    Os& os = TheOs();
    os.WriteClipboardText(text);
    // Gives clipboard viewers a moment before the paste reads the text.
    os.Sleep(20);
    SendKeybdEvent(static_cast<std::uint8_t>(VkLControl), KeyEventFExtendedKey);
    SendKeybdEvent(static_cast<std::uint8_t>(VkV), 0);
    SendKeybdEvent(static_cast<std::uint8_t>(VkV), KeyEventFKeyUp | KeyEventFExtendedKey);
    SendKeybdEvent(static_cast<std::uint8_t>(VkLControl), KeyEventFKeyUp | KeyEventFExtendedKey);
    if (shiftReleased) ShiftDown = 1;
  } catch (...) {
    Beep();
  }
}

void EmitText(const Text& text) {
  if (SettingsRecord.OutputEngine == 1) {
    SendTextByKeys(text);
  } else if (SettingsRecord.OutputEngine == 2) {
    PasteText(text);
  }
}

}  // namespace injection

void InstallInjectionOutput() {
  static InjectionOutput output;
  SetOutput(&output);
}

}  // namespace tivolen
