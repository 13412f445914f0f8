/*
 * Paints wrapped text into an owner-drawn STATIC window and measures the same wrapping for layout.
 * Drawing and measuring both go through Lines, which keeps the last result and wraps again only
 * when the text or width differs. Relayout rebuilds the font and drops that result.
 */
#include "app/ui/Label.h"

#include <algorithm>
#include <string_view>

#include "app/ui/Form.h"

namespace tivolen::ui {

Label::Label(Form& parent, const std::wstring& caption, const Bounds& bounds, Align align)
    : Control(parent, L"STATIC", caption, SS_OWNERDRAW, 0, bounds), align_(align) {
  Relayout();
}

void Label::Relayout() {
  font_ = MixedFont(CurrentFontSpec(), Dpi(), legibleSinhala_);
  // No real width is -1, so the next Lines call wraps afresh; otherwise unchanged text would keep
  // lines broken for the old font.
  wrappedWidth_ = -1;
}

void Label::SetLegibleSinhala() {
  legibleSinhala_ = true;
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

// Empty text still counts as one line here, because Wrap returns one empty line, while TextNeed
// reports zero.
int Label::TextHeight(int widthPixels) const {
  HDC dc = GetDC(Handle());
  const std::wstring text = GetText();
  const int lines = static_cast<int>(Lines(dc, text, widthPixels).size());
  const int height = lines * font_.LineHeight(dc, text);
  ReleaseDC(Handle(), dc);
  return height;
}

SIZE Label::TextNeed(int width) const {
  const std::wstring text = GetText();
  if (text.empty()) return {0, 0};
  HDC dc = GetDC(Handle());
  SIZE need{0, 0};
  const std::vector<std::wstring>& lines = Lines(dc, text, width);
  for (const std::wstring& line : lines) need.cx = std::max(need.cx, font_.Measure(dc, line).cx);
  // A word cut to fit would be cut off in the middle.
  for (size_t start = 0; start < text.size();) {
    // In "ab cd" the words are [0, 2) and [3, 5); min turns npos after the last word into the
    // text's length, so start then passes the end and the loop stops.
    const size_t end = std::min(text.find_first_of(L" \r\n", start), text.size());
    if (end > start) {
      need.cx = std::max(need.cx,
                         font_.Measure(dc, std::wstring_view(text).substr(start, end - start)).cx);
    }
    start = end + 1;
  }
  need.cy = static_cast<LONG>(lines.size()) * font_.LineHeight(dc, text);
  ReleaseDC(Handle(), dc);
  return need;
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
    // The whole text decides, not this line, so lines with and without Sinhala letters keep the
    // same baseline offset.
    font_.Draw(dc, line, x, y, HasSinhala(text));
    y += lineHeight;
  }
  return true;
}

}  // namespace tivolen::ui
