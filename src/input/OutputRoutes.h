// Delivering text into the focused window: Backspaces to erase, and two
// routes to type, selected by the OutputEngine setting: Unicode key events
// (1) or the clipboard and Ctrl+V (2). Every injected event carries
// InjectedMarker, so the hook lets it pass when the system hands it back.
// Failures end in one MessageBeep(MB_ICONHAND); nothing is thrown.
#pragma once

#include <cstdint>

#include "engine/Output.h"
#include "engine/Text.h"

namespace tivolen {

namespace injection {

// One key event by one SendInput call. A code of 256 or more is a UTF-16
// unit sent as a Unicode key-down (release is then ignored); a lower code is
// a virtual key. Returns what SendInput returns.
std::uint32_t SendKeyEvent(std::int32_t code, bool release);
// One keybd_event call with scan code 0.
void SendKeybdEvent(std::uint8_t vk, std::uint32_t flags);
// n times Backspace down and up; nothing for n <= 0.
void EraseChars(std::int32_t n);
// The key route. A text holding any unit of U+0100 or below goes whole
// through the clipboard instead; texts of any length are sent whole.
void SendTextByKeys(const Text& text);
// The clipboard route: Shift released if held, text on the clipboard, 20 ms,
// Ctrl+V. ShiftDown is back at 1 afterwards unless the paste failed after
// releasing Shift.
void PasteText(const Text& text);
// By the route OutputEngine selects; any other value types nothing.
void EmitText(const Text& text);

}  // namespace injection

// The routes as the engine's Output, installed by InstallInjectionOutput.
class InjectionOutput final : public Output {
 public:
  void EraseChars(std::int32_t n) override { injection::EraseChars(n); }
  void EmitText(const Text& text) override { injection::EmitText(text); }
  void PasteText(const Text& text) override { injection::PasteText(text); }
};

// Makes the engine type through the routes above.
void InstallInjectionOutput();

}  // namespace tivolen
