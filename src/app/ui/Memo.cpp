#include "app/ui/Memo.h"

#include "app/ui/Form.h"

namespace tivolen::ui {

Memo::Memo(Form& parent, const std::wstring& text, const Bounds& bounds, bool verticalScrollBar)
    : Control(parent, L"EDIT", text,
              ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_TABSTOP | WS_GROUP |
                  (verticalScrollBar ? WS_VSCROLL : 0),
              WS_EX_CLIENTEDGE, bounds) {}

void Memo::Command(WORD notification) {
  if (notification == EN_SETFOCUS) Parent().ControlGotFocus(this);
}

HBRUSH Memo::Colors(HDC dc) {
  const int color = background_ < 0 ? COLOR_BTNFACE : background_;
  SetBkColor(dc, GetSysColor(color));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return GetSysColorBrush(color);
}

void Memo::Entered() {
  if (onEnter) onEnter();
}

void Memo::Exited() {
  if (onExit) onExit();
}

}  // namespace tivolen::ui
