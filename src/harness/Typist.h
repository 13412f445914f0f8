// A person typing on a US keyboard into the focused text field of a
// simulated desktop, with the real keyboard hook running in Sinhala mode.
// Each character becomes the key presses a person would make: letters
// press and release their key (upper case with Shift held), shifted symbols
// are typed with Shift held, space, Enter ('\n'), Backspace ('\b') and Tab are
// their keys; digits and punctuation reach the window like any key.
//
// The mapping table and the smiley list are the engine's globals, loaded
// once by the caller. Everything a keystroke changes (the engine's buffers,
// the mode and modifier flags, the settings, the whole desktop) lives in the
// Typist and is swapped into the globals only while it types, so copying a
// Typist snapshots a typing session.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Global.h"
#include "engine/styles/WordDecoder.h"
#include "input/PasswordFocus.h"
#include "input/TypingStyles.h"
#include "platform/sim/SimDesktop.h"
#include "settings/Settings.h"

namespace tivolen::sim {

struct TypistOptions {
  // 1: Unicode key events; 2: clipboard and Ctrl+V.
  std::uint8_t outputEngine = 1;
  // Everyday spelling with this decoder; none: the exact keys of the table.
  std::shared_ptr<const WordDecoder> everyday{};
  // The helper window opens with Sinhala mode (digits then pick candidates).
  bool helper = false;
  // What the everyday spelling learned of the writer (shared); none: a
  // memory of its own.
  std::shared_ptr<WriterMemory> memory{};
  // The everyday list offers whole words while a word is typed.
  bool completions = true;
  // The window typed into (by default notepad's, which completes nothing).
  WindowKind window{};
};

class Typist {
 public:
  explicit Typist(TypistOptions options = {});

  // Throws std::invalid_argument for a character that no key of a US
  // keyboard types (nothing of it is typed).
  void Type(char32_t ch);
  // Types the characters in order; stops at the first one that cannot be typed.
  void Type(std::u32string_view text);

  // What the text field shows.
  const Text& WindowText() const { return desk_.WindowText(window_); }
  // The engine's buffers as the last key left them.
  const Text& InputBuffer() const { return state_.inputBuffer; }
  std::int32_t EmittedLength() const { return state_.emittedLength; }
  // Error beeps so far (a clipboard that failed).
  std::size_t BeepCount() const { return desk_.beeps.size(); }
  // The events the program injected so far (a key's press and release are two).
  std::size_t EventsSent() const { return eventsSent_; }
  // The candidates the helper window lists (none without the helper).
  std::vector<Text> HelperCandidates() const;
  // A click at the end of the text: the word and its context end there.
  void ClickAtEnd();
  // What the last word teaches goes into the memory now (before it is written).
  void Settle();

 private:
  // The globals of the engine, the keyboard path and the settings that
  // typing changes.
  struct State {
    Text inputBuffer;
    std::int32_t emittedLength = 0;
    Text symbolBuffer;
    TSymbolTracking symbolTracking;
    TypingStyles wordStyles;
    PasswordFocus focusPassword;
    Text typedWord;
    std::uint8_t sinhalaMode = 0;
    std::uint8_t shiftDown = 0;
    std::uint8_t ctrlAltDown = 0;
    std::uint8_t heldModifiers = 0;
    std::uint32_t swallowedLetters = 0;
    WindowHandle wordWindow = 0;
    std::uint8_t captureShifterKey = 0;
    HookHandleType hookHandle = 0;
    HookHandleType mouseHookHandle = 0;
    std::vector<WindowHandle> sinhalaWindows;
    WindowHandle lastForegroundWindow = 0;
    Text savedClipboardText;
    HelperWindowId helperWindow = NoHelperWindow;
    TSettingsRecord settings{};
  };

  // Swaps the Typist's state into the globals for the time of one call.
  class Active;

  void Stroke(std::uint32_t vk, bool shift);

  State state_;
  SimDesktop desk_;
  WindowHandle window_ = 0;
  std::size_t eventsSent_ = 0;
};

}  // namespace tivolen::sim
