// The engine's only way to the focused window. The engine decides what to
// erase and type; whoever installs an Output applies it (the real output
// routes, or a text buffer in tests and tools).
#pragma once

#include <cstdint>

#include "Global.h"
#include "engine/styles/TypingStyle.h"

namespace tivolen {

class Output {
 public:
  virtual ~Output() = default;
  // Erases the last n units with Backspace; n <= 0 erases nothing.
  virtual void EraseChars(std::int32_t n) = 0;
  // Types text through the route the settings select.
  virtual void EmitText(const Text& text) = 0;
  // Puts text on the clipboard and pastes it, whatever route is selected.
  virtual void PasteText(const Text& text) = 0;
};

// Installs the Output that the functions below use (nullptr: they do nothing).
void SetOutput(Output* output);

void EraseChars(std::int32_t n);
void EmitText(const Text& text);
void PasteText(const Text& text);

// Erases, then types, what a typing style answered; an empty part sends nothing.
void ApplyEdit(const WordEdit& edit);

}  // namespace tivolen
