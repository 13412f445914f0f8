/*
 * Shows an icon, a bitmap or both in a child window. The setters take over the image and only
 * invalidate; the drawing happens in Paint when PictureProc next serves WM_PAINT. Paint fills the
 * background first, then draws the icon and over it the bitmap, each centred, and skips whichever
 * has no handle.
 */
#include "app/ui/Picture.h"

#include <algorithm>

#include "app/ui/Form.h"
#include "app/ui/Window.h"

namespace tivolen::ui {
namespace {

constexpr wchar_t ClassName[] = L"TivolenPicture";

const wchar_t* RegisteredClass(WNDPROC proc) {
  RegisterClassOnce(ClassName, proc, nullptr, 0);
  return ClassName;
}

}  // namespace

Picture::Picture(Form& parent, const Bounds& bounds)
    : Control(parent, RegisteredClass(&Picture::PictureProc), L"", 0, 0, bounds) {}

void Picture::SetIcon(IconImage icon) {
  icon_ = std::move(icon);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void Picture::SetBitmap(BitmapImage bitmap) {
  bitmap_ = std::move(bitmap);
  InvalidateRect(Handle(), nullptr, TRUE);
}

// Paint draws at this size too, so a layout based on it matches what appears.
SIZE Picture::BitmapSize() const {
  const SIZE s = bitmap_.Size();
  return {Scale(s.cx, Dpi()), Scale(s.cy, Dpi())};
}

int Picture::IconSize() const {
  RECT r;
  GetClientRect(Handle(), &r);
  return std::min(r.right, r.bottom);
}

void Picture::Paint(HDC dc) {
  RECT r;
  GetClientRect(Handle(), &r);
  FillRect(dc, &r, Parent().BackgroundBrush());
  if (icon_.Handle()) {
    ICONINFO info{};
    int w = r.right, h = r.bottom;
    if (GetIconInfo(icon_.Handle(), &info)) {
      BITMAP bm{};
      // GetIconInfo hands over copies of both bitmaps, which are deleted below once the size is
      // known.
      GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
      const int iw = bm.bmWidth;
      // An icon without a colour bitmap keeps its two masks stacked in one of double height, so a
      // 32 x 64 mask means a 32 x 32 icon.
      const int ih = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
      if (info.hbmColor) DeleteObject(info.hbmColor);
      if (info.hbmMask) DeleteObject(info.hbmMask);
      if (iw > 0 && ih > 0) {
        // Fit keeping proportions.
        if (r.right * ih < r.bottom * iw) {
          // The width is the tighter side here. A 32 x 32 icon in a 100 x 50 control takes the
          // other branch instead: 3200 is not below 1600, so w becomes 50, h stays 50 and the left
          // edge falls at 25.
          h = MulDiv(ih, r.right, iw);
        } else {
          w = MulDiv(iw, r.bottom, ih);
        }
      }
    }
    DrawIconEx(dc, (r.right - w) / 2, (r.bottom - h) / 2, icon_.Handle(), w, h, 0, nullptr,
               DI_NORMAL);
  }
  if (bitmap_.Handle()) {
    const SIZE source = bitmap_.Size();
    const SIZE shown = BitmapSize();
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap_.Handle());
    // Rows count from the top, so cy - 1 is the bottom one.
    const COLORREF transparent = GetPixel(memory, 0, source.cy - 1);
    TransparentBlt(dc, (r.right - shown.cx) / 2, (r.bottom - shown.cy) / 2, shown.cx, shown.cy,
                   memory, 0, 0, source.cx, source.cy, transparent);
    // A bitmap still selected into a DC cannot be deleted or selected elsewhere, so the old one
    // goes back before DeleteDC.
    SelectObject(memory, old);
    DeleteDC(memory);
  }
}

LRESULT CALLBACK Picture::PictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // The pointer travels as Control*, so it must be read back as that type before the cast down
    // to Picture.
    auto* control = static_cast<Control*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
  }
  auto* self =
      static_cast<Picture*>(reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
  switch (message) {
    case WM_ERASEBKGND:
      // Paint covers the whole client area, so erasing first would only add flicker.
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (self && self->Handle() == hwnd) self->Paint(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace tivolen::ui
