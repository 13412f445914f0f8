// A GDI font described at 96 DPI and created for the DPI of its window.
#pragma once

#include <windows.h>

#include <string>

namespace tivolen::ui {

struct FontStyle {
  std::wstring face = L"Tahoma";
  int height = -11;  // at 96 DPI; negative: character height, as in LOGFONT
  bool bold = false;
};

class Font {
 public:
  Font() = default;
  Font(const FontStyle& style, UINT dpi);
  Font(Font&& other) noexcept;
  Font& operator=(Font&& other) noexcept;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  HFONT Handle() const { return font_; }

 private:
  HFONT font_ = nullptr;
};

}  // namespace tivolen::ui
