#include "app/ui/Font.h"

#include <utility>

#include "app/ui/Dpi.h"

namespace tivolen::ui {

Font::Font(const FontSpec& spec, UINT dpi) {
  LOGFONTW lf{};
  lf.lfHeight = Scale(spec.height, dpi);
  lf.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  lstrcpynW(lf.lfFaceName, spec.face.c_str(), LF_FACESIZE);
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
