// Pasting without losing the user's clipboard, and keeping everything the
// program sends in the order the user typed it.
//
// A paste keeps the clipboard's content aside, offers the text by delayed
// rendering and sends Ctrl+V. When the window asks for the text (or after a
// short time limit when it never does), the next waiting paste goes out, or
// the user's content is put back. While a paste waits for the clipboard or
// for an earlier paste to be taken, every later output and every key the
// hook would let pass waits behind it, so no window sees them out of order
// and no Ctrl+V pastes another step's text. All of this runs from the
// message loop; the hook itself never waits.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Global.h"
#include "platform/Os.h"

namespace tivolen::keeper {

// How long a window may take to ask for a pasted text before the user's
// content is put back anyway.
inline constexpr std::uint32_t TakeTimeLimitMs = 1500;
// A clipboard that another program holds is tried this often, this far
// apart, before the paste is given up with a beep.
inline constexpr int OpenAttempts = 6;
inline constexpr std::uint32_t OpenRetryMs = 10;

// Backspaces, by SendInput, now or behind a waiting paste.
void Erase(std::int32_t n);
// Unicode units, each a key-down and key-up, in one SendInput call.
void Keys(const Text& text);
// The clipboard route for one text. A paste that is given up types nothing:
// the erasing that counted on it is taken back, and EmittedLength is 0 when
// nothing came after it.
void Paste(const Text& text);

// For every event the hook lets pass. The program's own events are counted
// as they come back. Another key that would overtake output still waiting,
// or output sent but not yet back through the hook, is taken over (true) and
// sent again behind it, marked as ours.
bool HoldBehindPaste(const KeyEvent& event);

// True while a paste waits for the clipboard or for the window to take it:
// it may still be given up, so output after it must not count on its text.
bool PasteOutstanding();

// True while keys the hook let pass wait behind output, or the program's own
// events have not come back through the hook yet: the system's key state
// does not show them.
bool KeysOnTheirWay();

// An elevated program's window has the focus: what waits for the window
// that had it is dropped (a paste waiting for the clipboard included), and
// so are held key presses. Held key releases whose presses went through are
// kept: the elevated window drops injected keys, so they are sent when
// ForegroundReachable says a window of ours can take them.
void ForegroundUnreachable();
void ForegroundReachable();

// True while a paste or the return of the user's content is under way.
bool Busy();
// The text of the user's content kept aside during a paste, if any.
std::optional<Text> KeptText();
// The clipboard's sequence number just after the program last put pasted
// text there, while that text may still be on it; none once the user's
// content is back.
std::optional<std::uint32_t> OwnSequence();

// Forgets everything (for a new start and tests).
void Reset();

}  // namespace tivolen::keeper
