// The window thread's side of the clipboard route: the user's content kept
// aside and given back, the text offered, and who may take it.
#include "input/output/ClipboardKeeper.h"

#include <mutex>
#include <optional>

#include "input/InputState.h"
#include "input/KeyPathLock.h"
#include "input/output/PasteHandoff.h"

namespace tivolen::keeper {

namespace {

enum class Phase {
  Idle,       // no paste under way
  Opening,    // the clipboard was busy: the offer is tried again
  Settling,   // the text is offered; monitors get a moment before Ctrl+V
  Ready,      // the hook thread is told to send Ctrl+V
  Out,        // Ctrl+V is out; the target has not asked for the text yet
  Late,       // given up; the target may still ask, so the content waits
  Returning,  // the user's content is being written back
};

struct ClipState {
  Phase phase = Phase::Idle;
  std::uint32_t pasteId = 0;
  Text text;
  int attempts = 0;
  std::uint32_t since = 0;       // start of the retries of the content's return
  std::uint32_t releasedAt = 0;  // when Ctrl+V went out
  WindowHandle target = 0;       // where it went
  bool noPasteWaiting = false;   // the hook thread has nothing more to paste
  bool beeped = false;           // for the content's return
  // The user's content, kept until it is written back or the user copies
  // something newer; keptSequence is the clipboard's number when it was read.
  std::optional<ClipboardContent> kept;
  std::uint32_t keptSequence = 0;
  // The clipboard holds the user's content again, as the program wrote it
  // back (while the program still owns the clipboard). Reading it again then
  // waits for no one, so it is not kept twice.
  bool contentIsBack = false;
  // The target is asked again and again whether it is at its message loop
  // (PingWindow); pingSeq tells the answer to the latest question apart.
  std::uint32_t pingSeq = 0;
  bool pingOut = false;
  std::uint32_t pingSentAt = 0;
  // Since when the target has answered every question promptly.
  std::optional<std::uint32_t> readySince;
  // The next paste, held while the target of a given-up one may still read.
  struct HeldPaste {
    std::uint32_t id = 0;
    Text text;
  };
  std::optional<HeldPaste> held;
};

ClipState clip;

std::mutex ticketMutex;
PasteTicket ticket;

void Beep() { TheOs().MessageBeep(MbIconHand); }

template <typename Call>
void Schedule(std::uint32_t milliseconds, Call call) {
  TheOs().ScheduleClipboardWork(milliseconds, [call] {
    try {
      call();
    } catch (...) {
      // Work from the message loop must not throw into it.
    }
  });
}

// What the clipboard holds is still what was kept: the program's own text or
// its write of the kept content, or the content itself, unchanged since it
// was read.
bool StillKept() {
  if (!clip.kept) return false;
  Os& os = TheOs();
  return os.ClipboardOwnedByProgram() || os.ClipboardSequence() == clip.keptSequence;
}

Text TextOf(const ClipboardContent& content) {
  for (const ClipboardItem& item : content) {
    if (item.format != CfUnicodeText) continue;
    Text text;
    for (std::size_t i = 0; i + 1 < item.bytes.size(); i += 2) {
      const auto unit = static_cast<char16_t>(item.bytes[i] | (item.bytes[i + 1] << 8));
      if (unit == u'\0') break;
      text.push_back(unit);
    }
    return text;
  }
  return Text();
}

void TryReturn() {
  if (clip.phase != Phase::Returning) return;
  Os& os = TheOs();
  if (!clip.kept) {
    clip.phase = Phase::Idle;
    return;
  }
  // A newer copy by the user stays; only the program's own text is replaced.
  if (!os.ClipboardOwnedByProgram()) {
    clip.kept.reset();
    clip.phase = Phase::Idle;
    return;
  }
  try {
    os.WriteClipboard(*clip.kept);
    clip.kept.reset();
    clip.contentIsBack = true;
    clip.phase = Phase::Idle;
    return;
  } catch (...) {
    // Another program has the clipboard open; try again.
  }
  const std::uint32_t trying = os.TickCount() - clip.since;
  if (trying >= ReturnRetryForMs && !clip.beeped) {
    Beep();
    clip.beeped = true;
  }
  Schedule(trying < ReturnRetryForMs ? ReturnRetryMs : ReturnRetrySlowMs, TryReturn);
}

void ReturnContent() {
  clip.phase = Phase::Returning;
  clip.since = TheOs().TickCount();
  clip.beeped = false;
  TryReturn();
}

void Answered(std::uint32_t seq) {
  if (seq != clip.pingSeq || !clip.pingOut) return;
  clip.pingOut = false;
  const std::uint32_t now = TheOs().TickCount();
  // A slow answer: the target was busy, and may only now be reading the
  // input that waited meanwhile.
  if (!clip.readySince || now - clip.pingSentAt > PromptAnswerMs) clip.readySince = now;
}

void Ping() {
  const std::uint32_t seq = ++clip.pingSeq;
  clip.pingOut = true;
  clip.pingSentAt = TheOs().TickCount();
  TheOs().PingWindow(clip.target, [seq] { Answered(seq); });
}

// The target has been at its message loop for TakeTimeLimitMs without a
// busy spell: it has handled the Ctrl+V, and whatever it did with it is done.
bool TargetHandledCtrlV(std::uint32_t now) {
  if (clip.pingOut && now - clip.pingSentAt > PromptAnswerMs) return false;
  return clip.readySince && now - *clip.readySince >= TakeTimeLimitMs;
}

bool TargetSilent(std::uint32_t now) {
  return clip.pingOut && now - clip.pingSentAt >= AnswerWaitLimitMs;
}

// The target can no longer read the given-up text: the next paste goes on,
// or the user's content goes back.
void EndLate() {
  clip.phase = Phase::Idle;
  clip.pingOut = false;
  ++clip.pingSeq;  // a late answer means nothing any more
  if (clip.held) {
    const ClipState::HeldPaste next = std::move(*clip.held);
    clip.held.reset();
    window::PreparePaste(next.id, next.text);
    return;
  }
  if (clip.noPasteWaiting) ReturnContent();
}

// Every PingEveryMs while Ctrl+V is out or the target may still read a
// given-up text.
void Watch() {
  if (clip.phase != Phase::Out && clip.phase != Phase::Late) return;
  Os& os = TheOs();
  const std::uint32_t now = os.TickCount();
  if (clip.phase == Phase::Out && (TargetHandledCtrlV(now) || TargetSilent(now))) {
    clip.phase = Phase::Late;
    Beep();
    const std::uint32_t id = clip.pasteId;
    RunOnHookThread([id] { hook::PasteGivenUp(id); });
  }
  if (clip.phase == Phase::Late) {
    // The user copied something newer: it stays, and is what is kept next.
    if (!os.ClipboardOwnedByProgram()) clip.kept.reset();
    const bool mayStillRead = !TargetHandledCtrlV(now) && now - clip.releasedAt < SilentHoldLimitMs;
    // A paste for another window is no text for this one: the target gets
    // nothing of it (RenderRequested), so it need not wait.
    const bool heldIsElsewhere = clip.held && os.ForegroundWindow() != clip.target;
    const bool nothingWaits = !clip.kept && !clip.held;
    if (!mayStillRead || heldIsElsewhere || nothingWaits) {
      EndLate();
      return;
    }
  }
  if (!clip.pingOut) Ping();
  Schedule(PingEveryMs, Watch);
}

// A program asks for the offered text. Only the window that Ctrl+V went to
// takes the paste: a clipboard manager that reads every change (one that
// ignores the marker formats) gets nothing, before Ctrl+V or after it, and
// the text stays promised for the target. A reader without a window of its
// own cannot be told apart and counts as the target once Ctrl+V is out.
bool RenderRequested(std::uint32_t reader) {
  const PasteTicket out = Ticket();
  if (out.id != clip.pasteId || !out.ctrlVSent) return false;
  if (reader != 0 && !TheOs().WindowBelongsTo(out.target, reader)) return false;
  const std::uint32_t id = clip.pasteId;
  switch (clip.phase) {
    case Phase::Ready:
    case Phase::Out:
      clip.phase = Phase::Idle;
      RunOnHookThread([id] { hook::PasteTaken(id); });
      return true;
    case Phase::Late:
      // Taken after it was given up: the word had ended already. What waits
      // may go on now.
      Schedule(0, [] {
        if (clip.phase == Phase::Late) EndLate();
      });
      return true;
    default:
      return false;
  }
}

void TryOffer() {
  if (clip.phase != Phase::Opening) return;
  Os& os = TheOs();
  try {
    // Between two pastes the clipboard holds the program's text; anything
    // else is the user's newer content and is what goes back afterwards.
    if (!StillKept()) {
      clip.kept = os.ReadClipboard();
      clip.keptSequence = os.ClipboardSequence();
    }
    SetTicket({clip.pasteId, false, 0});
    os.OfferClipboardText(clip.text, RenderRequested);
    clip.contentIsBack = false;
  } catch (...) {
    if (++clip.attempts < OpenAttempts) {
      Schedule(OpenRetryMs, TryOffer);
      return;
    }
    Beep();
    clip.phase = Phase::Idle;
    const std::uint32_t id = clip.pasteId;
    RunOnHookThread([id] { hook::PasteGivenUp(id); });
    return;
  }
  clip.phase = Phase::Settling;
  Schedule(os.ClipboardSettleMs(), [] {
    if (clip.phase != Phase::Settling) return;
    clip.phase = Phase::Ready;
    const std::uint32_t id = clip.pasteId;
    RunOnHookThread([id] { hook::PasteReady(id); });
  });
}

}  // namespace

void SetTicket(const PasteTicket& value) {
  const std::lock_guard<std::mutex> lock(ticketMutex);
  ticket = value;
}

PasteTicket Ticket() {
  const std::lock_guard<std::mutex> lock(ticketMutex);
  return ticket;
}

namespace window {

void PreparePaste(std::uint32_t id, const Text& text) {
  clip.noPasteWaiting = false;
  // Offered now, it would be what the target of a given-up paste reads when
  // it comes to that paste's Ctrl+V at last.
  if (clip.phase == Phase::Late) {
    clip.held = ClipState::HeldPaste{id, text};
    return;
  }
  // A new paste takes over from a return not yet done: the content stays
  // kept.
  clip.pasteId = id;
  clip.text = text;
  clip.attempts = 0;
  clip.noPasteWaiting = false;
  clip.phase = Phase::Opening;
  TryOffer();
}

void PasteReleased(std::uint32_t id) {
  if (id != clip.pasteId) return;
  Os& os = TheOs();
  clip.releasedAt = os.TickCount();
  clip.target = Ticket().target;
  if (clip.phase != Phase::Ready) return;  // taken already
  clip.phase = Phase::Out;
  // The time to take the text runs from when the target is ready for it: a
  // busy program reads its Ctrl+V only when it comes back to its messages.
  clip.readySince.reset();
  Ping();
  Schedule(PingEveryMs, Watch);
}

void PasteWithdrawn(std::uint32_t id) {
  if (clip.held && clip.held->id == id) clip.held.reset();
  if (id != clip.pasteId) return;
  switch (clip.phase) {
    case Phase::Opening:
    case Phase::Settling:
    case Phase::Ready:
      // No Ctrl+V went out, so nobody will read the text.
      clip.phase = Phase::Idle;
      break;
    case Phase::Out:
      // The hook thread waits for it no more, but the target may still read
      // it: the content waits as for a paste given up.
      clip.phase = Phase::Late;
      break;
    default:
      break;
  }
}

void NoPasteWaiting() {
  clip.noPasteWaiting = true;
  if (clip.phase == Phase::Idle) ReturnContent();
}

void ResetWindowSide() { clip = ClipState{}; }

}  // namespace window

bool Busy() {
  switch (clip.phase) {
    case Phase::Opening:
    case Phase::Settling:
    case Phase::Ready:
    case Phase::Out:
      return true;
    case Phase::Returning:
      return TheOs().TickCount() - clip.since < ReturnRetryForMs;
    default:
      return false;
  }
}

void GiveBackBeforeExit() {
  Os& os = TheOs();
  if (!clip.kept || !os.ClipboardOwnedByProgram()) return;
  for (int attempt = 0; attempt < OpenAttempts; ++attempt) {
    try {
      os.WriteClipboard(*clip.kept);
      clip.kept.reset();
      clip.contentIsBack = true;
      return;
    } catch (...) {
      os.Sleep(OpenRetryMs);
    }
  }
}

void SaveUserText() {
  try {
    // During a paste the clipboard holds the program's text, not the user's.
    SavedClipboardText = StillKept() ? TextOf(*clip.kept) : TheOs().ReadClipboardText();
  } catch (...) {
    Beep();
  }
}

void RestoreSavedText() {
  // Content kept from a paste goes back by itself, whole. Otherwise the
  // saved text goes back only over the program's own text: whatever the
  // user copied since stays.
  if (clip.phase != Phase::Idle || clip.kept || clip.contentIsBack) return;
  try {
    Os& os = TheOs();
    if (os.ClipboardOwnedByProgram()) os.WriteClipboardText(SavedClipboardText);
  } catch (...) {
    Beep();
  }
}

void Reset() {
  hook::ResetHookSide();
  window::ResetWindowSide();
  SetTicket({});
}

}  // namespace tivolen::keeper
