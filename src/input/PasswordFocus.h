// Whether the keyboard focus is in a password field. There everyday
// spelling types as the exact keys do (the same keys must give the same
// password whatever was learned, and with any model), lists nothing and
// learns nothing. An edit control says so by its ES_PASSWORD style, read
// from the window records when a word starts; browsers and most programs of
// today draw their fields themselves and say so only through UI Automation
// (IsPassword), which asks the focused program and so cannot be asked on
// the keyboard's way. It is asked off the hook thread, once for each
// element that takes the focus, and only while the answer matters:
// Sinhala typed in everyday spelling (asking makes Chromium and Electron
// programs build their accessibility trees, which slows them).
//
// Until the answer comes, for at most AutomationWaitMs, a word begins as a
// password word, and stays one to its end. A "password" that comes later
// still turns the word being typed in that field into one, and drops what
// a word typed there was about to teach.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Os.h"

namespace tivolen {

// Long enough for a program at its message loop to answer, short enough
// that a hung one holds back the list of one word at most.
inline constexpr std::uint32_t AutomationWaitMs = 250;

// The element with the focus, as a focus event names it.
struct FocusedElement {
  WindowHandle window = 0;
  std::int32_t object = 0;
  std::int32_t child = 0;

  bool operator==(const FocusedElement&) const = default;
};

// The password part of the keyboard path's state (InputState.h holds it).
struct PasswordFocus {
  // Seen at the start of the word: an edit control with ES_PASSWORD.
  bool editPassword = false;
  // The element with the focus as the last focus event named it (none
  // before the first), and the number of the focus: it counts the moves to
  // another element, and a new start of the hooks.
  std::optional<FocusedElement> element;
  std::uint32_t focus = 0;
  // The focus UI Automation was asked about (0: none yet), since when (a
  // tick) its answer is awaited, and what it said.
  std::uint32_t askedFocus = 0;
  std::optional<std::uint32_t> askedAt;
  bool automationPassword = false;
  // The focus in which the last everyday word began: its lesson, or the
  // word itself, is that field's.
  std::uint32_t everydayWordFocus = 0;
};

// A focus event (on the hook thread, under the lock): another element asks
// UI Automation afresh, when it matters; what it said of the one before no
// longer counts.
void NoteFocusedElement(const FocusedElement& element);
// The hooks go in: the focus is wherever it is, perhaps in a password field
// that no focus change will tell of.
void FocusUnknown();
// Asks UI Automation about the focused element when the answer matters and
// it has not been asked: called as it starts to matter (Sinhala mode on,
// everyday spelling chosen).
void AskAboutFocusIfItMatters();

// At the first letter of a word in everyday spelling: whether it goes into
// a password field (or one not answered for yet).
bool WordBeginsInPasswordField();
// An everyday word has begun in the focused field.
void NoteEverydayWordBegun();

}  // namespace tivolen
