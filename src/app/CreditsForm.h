// The credits window (TForm3): a fixed text about the program. Every click
// on the main window's Credits button opens another one; closing one hides it.
#pragma once

#include <optional>

#include "app/ui/Form.h"
#include "app/ui/Memo.h"
#include "app/ui/MixedTextMemo.h"

namespace tivolen {

class CreditsForm : public ui::Form {
 public:
  // Created hidden, centred on the screen, owned by the application window.
  CreditsForm();
  ~CreditsForm() override;
  void Show();

  std::optional<ui::Memo> Memo1;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void FormDpiChanged() override;

 private:
  void PaintSinhalaWhereNeeded();
  std::optional<ui::MixedTextPainting> memoPainting_;
};

}  // namespace tivolen
