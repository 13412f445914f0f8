/*
 * Creates a GDI font scaled to one DPI and owns its handle; a move leaves null behind, so that one
 * owner deletes it.
 */
#include "app/ui/Font.h"

#include <utility>

#include "app/ui/Dpi.h"

namespace tivolen::ui {

Font::Font(const FontStyle& style, UINT dpi) {
  LOGFONTW lf{};
  lf.lfHeight = Scale(style.height, dpi);
  lf.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  // Cuts a longer face name to the 31 characters LOGFONT has room for.
  lstrcpynW(lf.lfFaceName, style.face.c_str(), LF_FACESIZE);
  font_ = CreateFontIndirectW(&lf);
}

Font::Font(Font&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}

Font& Font::operator=(Font&& other) noexcept {
  if (this != &other) {
    if (font_) DeleteObject(font_);
    font_ = std::exchange(other.font_, nullptr);
  }
  return *this;
}

Font::~Font() {
  if (font_) DeleteObject(font_);
}

}  // namespace tivolen::ui
