#include "app/ui/CheckBox.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include "app/ui/Form.h"
#include "app/ui/TextNeed.h"

namespace tivolen::ui {

CheckBox::CheckBox(Form& parent, const std::wstring& caption, const Bounds& bounds)
    : Control(parent, L"BUTTON", caption, BS_AUTOCHECKBOX | BS_NOTIFY | WS_TABSTOP | WS_GROUP, 0,
              bounds) {
  Relayout();
}

// Sinhala in a caption reads as well as the Latin beside it (see MixedFont):
// at the dialog font's size a light Sinhala font is a faint smudge.
void CheckBox::Relayout() { font_ = MixedFont(CurrentFontSpec(), Dpi(), true); }

bool CheckBox::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool checked) {
  if (Checked() == checked) return;
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (onClick) onClick();
}

SIZE CheckBox::TextNeed(int /*width*/) const {
  const std::wstring caption = GetText();
  if (caption.empty()) return {0, 0};
  // A Sinhala caption is drawn by Paint, in two fonts.
  HDC dc = GetDC(Handle());
  const SIZE text = font_.Measure(dc, caption);
  ReleaseDC(Handle(), dc);
  return MarkedTextNeed(Handle(), FontHandle(), text, Dpi());
}

void CheckBox::Command(WORD notification) {
  if (notification == BN_SETFOCUS) Parent().ControlGotFocus(this);
  if (notification == BN_CLICKED && onClick) onClick();
}

LRESULT CheckBox::Notify(const NMHDR& header, bool& handled) {
  handled = false;
  if (header.code != NM_CUSTOMDRAW || !HasSinhala(GetText())) return 0;
  const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(header);
  handled = true;
  if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  Paint(draw);
  return CDRF_SKIPDEFAULT;
}

void CheckBox::Paint(const NMCUSTOMDRAW& draw) {
  HDC dc = draw.hdc;
  const RECT r = draw.rc;
  FillRect(dc, &r, Parent().BackgroundBrush());
  const bool checked = Checked();
  const bool pressed = draw.uItemState & CDIS_SELECTED;
  const bool hot = draw.uItemState & CDIS_HOT;

  const int box = Scale(13, Dpi());
  RECT boxRect{r.left, r.top + (r.bottom - r.top - box) / 2, r.left + box, 0};
  boxRect.bottom = boxRect.top + box;
  if (HTHEME theme = OpenThemeData(Handle(), L"BUTTON")) {
    const int state = checked ? (pressed ? CBS_CHECKEDPRESSED
                                 : hot   ? CBS_CHECKEDHOT
                                         : CBS_CHECKEDNORMAL)
                              : (pressed ? CBS_UNCHECKEDPRESSED
                                 : hot   ? CBS_UNCHECKEDHOT
                                         : CBS_UNCHECKEDNORMAL);
    DrawThemeBackground(theme, dc, BP_CHECKBOX, state, &boxRect, nullptr);
    CloseThemeData(theme);
  } else {
    DrawFrameControl(dc, &boxRect, DFC_BUTTON,
                     DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0) | (pressed ? DFCS_PUSHED : 0));
  }

  const std::wstring caption = GetText();
  const SIZE text = font_.Measure(dc, caption);
  const int x = boxRect.right + Scale(4, Dpi());
  const int y = r.top + (r.bottom - r.top - text.cy) / 2;
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  font_.Draw(dc, caption, x, y, true);
  const bool focusHidden = SendMessageW(Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS;
  if ((draw.uItemState & CDIS_FOCUS) && !focusHidden) {
    RECT focus{x - 1, y, x + text.cx + 1, y + text.cy};
    DrawFocusRect(dc, &focus);
  }
}

}  // namespace tivolen::ui
