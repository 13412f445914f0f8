// Pasting without losing the user's clipboard, and keeping everything the
// program sends in the order the user typed it.
//
// The work is split between the program's two threads (PasteHandoff.h). On
// the hook thread every output (Backspaces, Unicode keys, pastes) and every
// key the hook lets pass while output waits goes through one queue; a paste
// at its front stops it until the paste has been taken or given up, so no
// window sees anything out of order and no Ctrl+V pastes another step's
// text. On the window thread the user's content is kept aside, the text is
// offered by delayed rendering, and the paste counts as taken only when the
// window that had the focus at Ctrl+V asks for the text after it. A paste
// not taken in time typed nothing; the user's content then waits until the
// target can no longer read the text, and goes back with retries.
#pragma once

#include <cstdint>

#include "engine/Global.h"
#include "platform/Os.h"

namespace tivolen::keeper {

// How long a window may take to ask for a pasted text before the paste is
// given up, unless the window's program has stopped answering
// (IsHungAppWindow): such a target is waited for, up to HungWaitLimitMs
// after Ctrl+V, and looked at every HungCheckMs.
inline constexpr std::uint32_t TakeTimeLimitMs = 1500;
inline constexpr std::uint32_t HungWaitLimitMs = 5000;
inline constexpr std::uint32_t HungCheckMs = 250;
// After a paste was given up the target may still read the text late (a
// busy program works through its input afterwards); the user's content
// waits until LateReadLimitMs after Ctrl+V, and while the target hangs,
// looked at every LateCheckMs.
inline constexpr std::uint32_t LateReadLimitMs = 5000;
inline constexpr std::uint32_t LateCheckMs = 250;
// A clipboard that another program holds is tried this often, this far
// apart, before the paste is given up with a beep.
inline constexpr int OpenAttempts = 6;
inline constexpr std::uint32_t OpenRetryMs = 10;
// Giving the user's content back is tried every ReturnRetryMs for
// ReturnRetryForMs (programs keep the clipboard open for a while after a
// change), then, after one beep, every ReturnRetrySlowMs until it is back or
// the user has copied something newer.
inline constexpr std::uint32_t ReturnRetryMs = 50;
inline constexpr std::uint32_t ReturnRetryForMs = 5000;
inline constexpr std::uint32_t ReturnRetrySlowMs = 1000;

// ---- On the hook thread ----

// Backspaces, by SendInput, now or behind a waiting paste.
void Erase(std::int32_t n);
// Unicode units, each a key-down and key-up, in one SendInput call.
void Keys(const Text& text);
// The clipboard route for one text. A paste that is given up typed nothing:
// the Backspaces of its word waiting behind it erase that much less, and
// when no later syllable of the word waits to replace it, the word ends
// (EndWord).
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

// ---- On the window thread ----

// True while a paste is being placed or waits to be taken, or the user's
// content is being given back (for the first ReturnRetryForMs).
bool Busy();
// At the program's end: the user's content back now, over the program's
// text, if it is not back yet (whatever a late target might still read).
void GiveBackBeforeExit();
// Sinhala mode on and off with the clipboard route: SavedClipboardText is
// the user's text (the kept content's during a paste); it goes back only
// over the program's own text, and only when no content of the user's is
// kept, which gives everything back by itself.
void SaveUserText();
void RestoreSavedText();

// Forgets everything on both sides (for a new start and tests).
void Reset();

}  // namespace tivolen::keeper
