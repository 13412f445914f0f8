#include "app/ui/Label.h"

#include "app/ui/Form.h"

namespace tivolen::ui {

Label::Label(Form& parent, const std::wstring& caption, const Bounds& bounds, Align align)
    : Control(parent, L"STATIC", caption, SS_OWNERDRAW, 0, bounds), align_(align) {
  Relayout();
}

void Label::Relayout() {
  font_ = MixedFont(CurrentFontSpec(), Dpi());
  wrappedWidth_ = -1;
}

const std::vector<std::wstring>& Label::Lines(HDC dc, const std::wstring& text, int width) const {
  if (width != wrappedWidth_ || text != wrappedText_) {
    wrappedLines_ = font_.Wrap(dc, text, width);
    wrappedText_ = text;
    wrappedWidth_ = width;
  }
  return wrappedLines_;
}

int Label::TextHeight(int widthPixels) const {
  HDC dc = GetDC(Handle());
  const std::wstring text = GetText();
  const int lines = static_cast<int>(Lines(dc, text, widthPixels).size());
  const int height = lines * font_.LineHeight(dc, text);
  ReleaseDC(Handle(), dc);
  return height;
}

bool Label::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  FillRect(dc, &r, background_ < 0 ? Parent().BackgroundBrush() : GetSysColorBrush(background_));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const int width = r.right - r.left;
  const std::wstring text = GetText();
  const int lineHeight = font_.LineHeight(dc, text);
  int y = r.top;
  for (const std::wstring& line : Lines(dc, text, width)) {
    if (y >= r.bottom) break;
    const int x =
        align_ == Align::Center ? r.left + (width - font_.Measure(dc, line).cx) / 2 : r.left;
    font_.Draw(dc, line, x, y, HasSinhala(text));
    y += lineHeight;
  }
  return true;
}

}  // namespace tivolen::ui
