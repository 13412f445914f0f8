/*
 * Subclasses an edit box and draws its visible lines itself. PaintProc takes WM_PAINT and passes
 * the other messages on, so the edit box still answers for its text, line breaks and scroll
 * position. Paint asks it for these on each call and keeps no copy between paints. The subclass
 * holds this object's address, so it must come off before the object goes.
 */
#include "app/ui/MixedTextMemo.h"

#include <commctrl.h>

#include <string>

namespace tivolen::ui {

MixedTextPainting::MixedTextPainting(Control& memo, const FontStyle& style, UINT dpi)
    : hwnd_(memo.Handle()), font_(style, dpi) {
  SetWindowSubclass(hwnd_, &MixedTextPainting::PaintProc, 0, reinterpret_cast<DWORD_PTR>(this));
  InvalidateRect(hwnd_, nullptr, TRUE);
}

MixedTextPainting::~MixedTextPainting() {
  // A window destroyed first has already dropped the subclass at WM_NCDESTROY.
  if (IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, &MixedTextPainting::PaintProc, 0);
}

LRESULT CALLBACK MixedTextPainting::PaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR, DWORD_PTR self) {
  if (message == WM_PAINT) {
    reinterpret_cast<MixedTextPainting*>(self)->Paint(hwnd);
    // Not passed on, or the edit box would paint too; BeginPaint and EndPaint in Paint have
    // validated the region.
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &MixedTextPainting::PaintProc, 0);
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

void MixedTextPainting::Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  // The colours the edit box would ask its parent for (read-only: "static").
  HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(hwnd), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(hwnd)));
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);

  RECT area{};
  SendMessageW(hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  HGDIOBJ old = SelectObject(dc, font_.Latin());
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  const int lineHeight = tm.tmHeight;  // the edit box's own line spacing

  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  // The buffer has one unit more for the terminating null; resizing to the copied count cuts it
  // off again.
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), length + 1)));
  const int lines = static_cast<int>(SendMessageW(hwnd, EM_GETLINECOUNT, 0, 0));
  int line = static_cast<int>(SendMessageW(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0));
  for (int y = area.top; line < lines && y < area.bottom; ++line, y += lineHeight) {
    const LRESULT start = SendMessageW(hwnd, EM_LINEINDEX, line, 0);
    // A start equal to the size is allowed and gives an empty last line; beyond it substr would
    // throw.
    if (start < 0 || static_cast<size_t>(start) > text.size()) break;
    // EM_LINELENGTH takes a character position, not a line number, and leaves out the line break.
    const LRESULT count = SendMessageW(hwnd, EM_LINELENGTH, start, 0);
    const std::wstring_view shown =
        std::wstring_view(text).substr(static_cast<size_t>(start), static_cast<size_t>(count));
    font_.Draw(dc, shown, area.left, y, false);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace tivolen::ui
