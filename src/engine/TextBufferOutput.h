// An Output that applies the operations to a text buffer, as a text field
// would: used by tests and the command-line tools.
#pragma once

#include "Output.h"

namespace tivolen {

class TextBufferOutput : public Output {
 public:
  void EraseChars(std::int32_t n) override;
  void EmitText(const Text& text) override;
  void PasteText(const Text& text) override;

  Text text;       // what the window shows
  Text clipboard;  // what the last paste left on the clipboard
};

}  // namespace tivolen
