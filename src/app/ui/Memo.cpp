/*
 * Wraps a read-only EDIT window: focus notifications go to the form, colours are supplied on
 * request, and the text's need is measured line by line without wrapping. Entered and Exited pass
 * on to optional callbacks.
 */
#include "app/ui/Memo.h"

#include <algorithm>
#include <string_view>

#include "app/ui/Form.h"
#include "app/ui/TextNeed.h"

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
  // The text's background and the returned brush use one colour; if they differed, the letters
  // would stand on boxes of another shade.
  SetBkColor(dc, GetSysColor(color));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return GetSysColorBrush(color);
}

SIZE Memo::TextNeed(int /*width*/) const {
  if (GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_VSCROLL) return {0, 0};
  std::wstring text = GetText();
  // A closing line break leaves only an empty line.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r')) text.pop_back();
  if (text.empty()) return {0, 0};
  const int lineHeight = MeasureLine(Handle(), FontHandle(), L"0").cy;
  SIZE need{0, 0};
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(L'\n', start), text.size());
    // For "ab\r\nc", end is 3 and lineEnd 2, so the carriage return is not measured; the next line
    // starts at 4.
    const size_t lineEnd = end > start && text[end - 1] == L'\r' ? end - 1 : end;
    const std::wstring_view line = std::wstring_view(text).substr(start, lineEnd - start);
    need.cx = std::max(need.cx, MeasureLine(Handle(), FontHandle(), line).cx);
    need.cy += lineHeight;
    start = end + 1;
  }
  const LRESULT margins = SendMessageW(Handle(), EM_GETMARGINS, 0, 0);
  // The low word is the left margin and the high word the right one.
  need.cx += LOWORD(margins) + HIWORD(margins);
  return need;
}

void Memo::Entered() {
  if (onEnter) onEnter();
}

void Memo::Exited() {
  if (onExit) onExit();
}

}  // namespace tivolen::ui
