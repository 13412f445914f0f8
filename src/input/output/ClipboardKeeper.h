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
// window that had the focus at Ctrl+V asks for the text after it. Its time
// to ask runs while it is ready for it, not while it is busy. A paste not
// taken in time typed nothing; the user's content and the next paste then
// wait until the target can no longer read the text, and the content goes
// back with retries.
#pragma once

#include <cstdint>

#include "engine/Global.h"
#include "input/output/CompletingFields.h"
#include "platform/Os.h"

namespace tivolen::keeper {

// After Ctrl+V the target is asked every PingEveryMs whether it is at its
// message loop (PingWindow); an answer later than PromptAnswerMs means it
// was busy, with its input still to handle. A target that has answered
// promptly for TakeTimeLimitMs has handled its Ctrl+V: if it has not asked
// for the text by then, the paste is given up. So is a paste whose target
// has not answered for AnswerWaitLimitMs (it has stopped answering).
inline constexpr std::uint32_t PingEveryMs = 100;
inline constexpr std::uint32_t PromptAnswerMs = 250;
inline constexpr std::uint32_t TakeTimeLimitMs = 1500;
inline constexpr std::uint32_t AnswerWaitLimitMs = 10000;
// After a paste was given up, or withdrawn after its Ctrl+V, its target may
// still read the text when it comes to that Ctrl+V: the user's content and
// the next paste for that window wait until it has handled it (as above),
// for at most SilentHoldLimitMs after Ctrl+V.
inline constexpr std::uint32_t SilentHoldLimitMs = 30000;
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

// Backspaces, by SendInput, now or behind a waiting paste; in a field that
// completes what is typed, after GuardUnit (CompletingFields.h).
void Erase(std::int32_t n, const EraseGuard& guard = {});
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

// Another window came to the front: what waits for the one before is
// dropped, as it would go out.
void FollowForeground();

// At the program's end, once the hooks are gone: the keys the user pressed
// that still wait behind output go out, in order (above all their releases,
// or they would stay down in the foreground program); the output is dropped.
void SendHeldKeys();
// True while output or keys wait to be sent.
bool OutputWaiting();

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
