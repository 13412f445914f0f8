/*
 * Passes edits on to the installed Output and keeps SymbolTracking.WindowUnits in step, so that a
 * smiley can tell how much was put in the window since it began.
 */
#include "engine/Output.h"

namespace tivolen {

namespace {
Output* CurrentOutput = nullptr;
}

// Only the pointer is kept, so the object must outlive its use here.
void SetOutput(Output* output) { CurrentOutput = output; }

void EraseChars(std::int32_t n) {
  if (CurrentOutput == nullptr) return;
  if (n > 0) SymbolTracking.WindowUnits -= n;
  CurrentOutput->EraseChars(n);
}

void EmitText(const Text& text) {
  if (CurrentOutput == nullptr) return;
  SymbolTracking.WindowUnits += static_cast<std::int64_t>(text.size());
  CurrentOutput->EmitText(text);
}

void PasteText(const Text& text) {
  if (CurrentOutput == nullptr) return;
  SymbolTracking.WindowUnits += static_cast<std::int64_t>(text.size());
  CurrentOutput->PasteText(text);
}

void ApplyEdit(const WordEdit& edit) {
  if (edit.erase > 0) EraseChars(edit.erase);
  if (!edit.text.empty()) EmitText(edit.text);
}

}  // namespace tivolen
