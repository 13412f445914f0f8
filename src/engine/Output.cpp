#include "engine/Output.h"

namespace tivolen {

namespace {
Output* CurrentOutput = nullptr;
}

void SetOutput(Output* output) { CurrentOutput = output; }

void EraseChars(std::int32_t n) {
  if (CurrentOutput != nullptr) CurrentOutput->EraseChars(n);
}

void EmitText(const Text& text) {
  if (CurrentOutput != nullptr) CurrentOutput->EmitText(text);
}

void PasteText(const Text& text) {
  if (CurrentOutput != nullptr) CurrentOutput->PasteText(text);
}

}  // namespace tivolen
