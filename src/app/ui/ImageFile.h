// Pictures read from Windows icon (.ico) and bitmap (.bmp) files, whatever
// their names. A missing file or one of another format raises a UiError
// whose text names the file.
#pragma once

#include <windows.h>

#include <string>

namespace tivolen::ui {

class IconImage {
 public:
  IconImage() = default;
  explicit IconImage(HICON icon) : icon_(icon) {}
  IconImage(IconImage&& other) noexcept;
  IconImage& operator=(IconImage&& other) noexcept;
  IconImage(const IconImage&) = delete;
  IconImage& operator=(const IconImage&) = delete;
  ~IconImage();
  HICON Handle() const { return icon_; }
  IconImage Copy() const;

 private:
  HICON icon_ = nullptr;
};

class BitmapImage {
 public:
  BitmapImage() = default;
  explicit BitmapImage(HBITMAP bitmap) : bitmap_(bitmap) {}
  BitmapImage(BitmapImage&& other) noexcept;
  BitmapImage& operator=(BitmapImage&& other) noexcept;
  BitmapImage(const BitmapImage&) = delete;
  BitmapImage& operator=(const BitmapImage&) = delete;
  ~BitmapImage();
  HBITMAP Handle() const { return bitmap_; }
  SIZE Size() const;

 private:
  HBITMAP bitmap_ = nullptr;
};

// The image of the icon file that best fits size x size device pixels.
IconImage LoadIconFile(const std::wstring& path, int size);
BitmapImage LoadBitmapFile(const std::wstring& path);

}  // namespace tivolen::ui
