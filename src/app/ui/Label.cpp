#include "app/ui/Label.h"

#include "app/ui/Form.h"

#include <algorithm>
#include <string_view>

namespace tivolen::ui {

Label::Label(Form& parent, const std::wstring& caption, const Bounds& bounds, Align align)
    : Control(parent, L"STATIC", caption, SS_OWNERDRAW, 0, bounds), align_(align) {
  Relayout();
}

void Label::Relayout() {
  font_ = MixedFont(CurrentFontSpec(), Dpi(), sinhalaAsTallAsDigits_);
  wrappedWidth_ = -1;
}

void Label::SetSinhalaAsTallAsDigits() {
  sinhalaAsTallAsDigits_ = true;
  Relayout();
  InvalidateRect(Handle(), nullptr, TRUE);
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

int Label::TextWidth() const {
  HDC dc = GetDC(Handle());
  const std::wstring text = GetText();
  int width = 0;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
    width = std::max(width, static_cast<int>(font_.Measure(dc, line).cx));
    start = end + 1;
  }
  ReleaseDC(Handle(), dc);
  return width;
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
