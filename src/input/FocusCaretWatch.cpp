#include "input/FocusCaretWatch.h"

#include <optional>

#include "engine/Global.h"
#include "input/InputState.h"
#include "input/KeyPathLock.h"
#include "input/PasswordFocus.h"
#include "input/WordBoundary.h"

namespace tivolen {

namespace {

struct Place {
  WindowHandle window = 0;
  std::int32_t where[2] = {0, 0};

  bool operator==(const Place& other) const {
    return window == other.window && where[0] == other.where[0] && where[1] == other.where[1];
  }
};

struct WatchState {
  std::optional<std::uint32_t> ownInput;
  std::optional<Place> focus;
  std::optional<Place> caret;
};

WatchState watch;

// Something typed for the word, in either typing style.
bool WordInProgress() {
  return !InputBuffer.empty() || EmittedLength != 0 || !TypedWord.empty() ||
         WordStyles.everydayWord;
}

// Whether the event came shortly after, or before, the program's last input.
bool FollowsOwnInput(std::uint32_t time) {
  if (!watch.ownInput) return false;
  // Signed: an event from before the last input (delivered late) is older
  // than it, and the program's.
  const auto since = static_cast<std::int32_t>(time - *watch.ownInput);
  return since <= static_cast<std::int32_t>(OwnCaretMoveMs);
}

}  // namespace

void NoteOwnInput(std::uint32_t tick) { watch.ownInput = tick; }

void FocusCaretHookProc(const FocusCaretEvent& event) {
  const KeyPathLock lock;
  const Place place{event.window, {event.where[0], event.where[1]}};
  std::optional<Place>& last =
      event.kind == FocusCaretEvent::Kind::Focus ? watch.focus : watch.caret;
  const bool moved = !last || !(*last == place);
  last = place;
  // Inside one window too: a browser's fields are no windows of their own.
  if (event.kind == FocusCaretEvent::Kind::Focus)
    NoteFocusedElement({event.window, event.object, event.child});
  if (!moved || !WordInProgress()) return;
  // The program's own output moves the caret as it lands; the focus it never
  // moves.
  if (event.kind == FocusCaretEvent::Kind::Caret && FollowsOwnInput(event.time)) return;
  EndWord();
}

void ResetFocusCaretWatch() { watch = WatchState{}; }

}  // namespace tivolen
