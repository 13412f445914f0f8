// Whether the keyboard focus is in a password field, where the everyday
// list stays away and nothing is learned. An edit control says so by its
// ES_PASSWORD style, read from the window records when a word starts;
// browsers and most programs of today draw their fields themselves and say
// so only through UI Automation (IsPassword), which asks the focused program
// and so cannot be asked on the keyboard's way. It is asked off the hook
// thread at each focus change; until its answer comes, for at most
// AutomationWaitMs, the field counts as a password field.
#pragma once

#include <cstdint>
#include <optional>

namespace tivolen {

// Long enough for a program at its message loop to answer, short enough
// that a hung one holds back the list of one word at most.
inline constexpr std::uint32_t AutomationWaitMs = 250;

// The password part of the keyboard path's state (InputState.h holds it).
struct PasswordFocus {
  // Seen at the start of the word: an edit control with ES_PASSWORD.
  bool editPassword = false;
  // The latest question to UI Automation, and since when (a tick) its
  // answer is awaited.
  std::uint32_t question = 0;
  std::optional<std::uint32_t> askedAt;
  // What UI Automation said of the focused element.
  bool automationPassword = false;
};

// A focus change (on the hook thread, under the lock): asks UI Automation
// afresh; what it said of the field before no longer counts.
void AskWhetherFocusIsPassword();
// Whether what is typed now goes into a password field, and so the word
// being typed shows no list and teaches nothing. Called for each letter.
void UpdatePasswordState();

}  // namespace tivolen
