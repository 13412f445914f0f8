#include "app/ui/CheckBox.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include "app/ui/Form.h"

namespace tivolen::ui {

CheckBox::CheckBox(Form& parent, const std::wstring& caption, const Bounds& bounds)
    : Control(parent, L"BUTTON", caption, BS_AUTOCHECKBOX | BS_NOTIFY | WS_TABSTOP | WS_GROUP, 0,
              bounds) {
  Relayout();
}

void CheckBox::Relayout() { font_ = MixedFont(CurrentFontSpec(), Dpi()); }

bool CheckBox::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool checked) {
  if (Checked() == checked) return;
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (onClick) onClick();
}

void CheckBox::WrapWhenTooWide(int designHeight) {
  const std::wstring caption = GetText();
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, FontHandle());
  SIZE text{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  RECT client{};
  GetClientRect(Handle(), &client);
  // The box and the gap before the caption.
  if (text.cx + Scale(17, Dpi()) <= client.right) return;
  SetWindowLongPtrW(Handle(), GWL_STYLE, GetWindowLongPtrW(Handle(), GWL_STYLE) | BS_MULTILINE);
  // The break is made here: the system's own wrapping may measure the caption
  // narrower than it then draws it (seen under Wine at 96 DPI).
  if (const size_t space = caption.rfind(L' '); space != std::wstring::npos) {
    SetText(caption.substr(0, space) + L"\r\n" + caption.substr(space + 1));
  }
  Bounds bounds = DesignBounds();
  bounds.height = designHeight;
  SetDesignBounds(bounds);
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
