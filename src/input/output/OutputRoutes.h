// Delivering text into the focused window: Backspaces to erase, and two
// routes to type, selected by the OutputEngine setting: Unicode key events
// (1) or the clipboard and Ctrl+V (2). Every injected event carries
// InjectedMarker, so the hook lets it pass when the system hands it back.
// Failures end in one MessageBeep(MB_ICONHAND); nothing is thrown.
#pragma once

#include <cstdint>

#include "engine/Output.h"
#include "engine/Text.h"
#include "input/output/CompletingFields.h"

namespace tivolen {

namespace injection {

// One key event by one SendInput call: a code of 256 or more is a UTF-16
// unit sent as a Unicode key event, a lower code a virtual key with its scan
// code. Returns what SendInput returns.
std::uint32_t SendKeyEvent(std::int32_t code, bool release);
// n times Backspace down and up; nothing for n <= 0. In a field that
// completes what is typed, GuardUnit and one Backspace more go first
// (CompletingFields.h).
void EraseChars(std::int32_t n, const EraseGuard& guard = {});
// The key route: every unit a Unicode key-down and key-up, the units of one
// text in one SendInput call. A text holding any unit of U+0100 or below
// goes whole through the clipboard instead; texts of any length are sent
// whole.
void SendTextByKeys(const Text& text);
// The clipboard route (see ClipboardKeeper.h): the user's clipboard is kept
// and comes back after the paste; held Shift keys survive it. Windows that
// only keys reach in order (KeyRouteApps.h) get the text as Unicode keys.
void PasteText(const Text& text);
// By the route OutputEngine selects; any other value types nothing.
void EmitText(const Text& text);

}  // namespace injection

// The routes as the engine's Output, installed by InstallInjectionOutput.
// An erase waits for the text that follows it, so that only the units that
// differ from what is on screen are erased and typed (EraseDiff.h); one that
// nothing follows goes out with FlushErase. Every erase asks the focused
// field whether it completes what is typed (CompletingFields.h).
class InjectionOutput final : public Output {
 public:
  void EraseChars(std::int32_t n) override;
  void EmitText(const Text& text) override;
  void PasteText(const Text& text) override;
};

// Sends an erase still waiting for its text; the hook calls it after every
// event, and the end of a word before it forgets what was typed.
void FlushErase();

// Makes the engine type through the routes above.
void InstallInjectionOutput();

}  // namespace tivolen
