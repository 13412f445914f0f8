/*
 * Loads icon and bitmap files in two steps: the first six bytes are checked for the expected
 * signature, then LoadImageW decodes the file. Both loaders raise a UiError on failure and
 * otherwise hand the handle to a move-only wrapper. The wrapper owns it from then on and destroys
 * it when a move replaces it or its own lifetime ends.
 */
#include "app/ui/ImageFile.h"

#include <array>
#include <cstdint>
#include <utility>

#include "app/ui/HandlerError.h"
#include "app/ui/WideText.h"

namespace tivolen::ui {
namespace {

// The sizing call counts the closing null and the filling call does not, so the resize trims it:
// C:\a.ico gives 9, then 8. If the sizing call fails, the path is returned as given.
std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (!size) return path;
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
  return full;
}

// The first bytes of the file; raises the system's reason when it cannot be read.
std::array<std::uint8_t, 6> ReadHeader(const std::wstring& path) {
  std::array<std::uint8_t, 6> header{};
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Saved first, because FullPath makes system calls that may replace the last error.
    const DWORD error = GetLastError();
    throw UiError(L"Cannot open file \"" + FullPath(path) + L"\". " + SystemErrorText(error));
  }
  DWORD read = 0;
  ReadFile(file, header.data(), static_cast<DWORD>(header.size()), &read, nullptr);
  CloseHandle(file);
  // A file under six bytes, or a failed read, ends as zeros that match neither signature, so both
  // loaders reject it as invalid.
  if (read < header.size()) header.fill(0);
  return header;
}

[[noreturn]] void ThrowInvalid(const wchar_t* kind, const std::wstring& path) {
  throw UiError(L"The file \"" + FullPath(path) + L"\" is not a valid " + kind + L".");
}

}  // namespace

// The source is left null, so its destructor frees nothing.
IconImage::IconImage(IconImage&& other) noexcept : icon_(std::exchange(other.icon_, nullptr)) {}

IconImage& IconImage::operator=(IconImage&& other) noexcept {
  if (this != &other) {
    if (icon_) DestroyIcon(icon_);
    icon_ = std::exchange(other.icon_, nullptr);
  }
  return *this;
}

IconImage::~IconImage() {
  if (icon_) DestroyIcon(icon_);
}

// The copy is a separate icon with its own owner; an empty image gives an empty copy.
IconImage IconImage::Copy() const { return IconImage(icon_ ? CopyIcon(icon_) : nullptr); }

BitmapImage::BitmapImage(BitmapImage&& other) noexcept
    : bitmap_(std::exchange(other.bitmap_, nullptr)) {}

BitmapImage& BitmapImage::operator=(BitmapImage&& other) noexcept {
  if (this != &other) {
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = std::exchange(other.bitmap_, nullptr);
  }
  return *this;
}

BitmapImage::~BitmapImage() {
  if (bitmap_) DeleteObject(bitmap_);
}

SIZE BitmapImage::Size() const {
  BITMAP info{};
  if (!bitmap_ || !GetObjectW(bitmap_, sizeof(info), &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

IconImage LoadIconFile(const std::wstring& path, int size) {
  const auto h = ReadHeader(path);
  // ICONDIR: reserved 0, type 1 (icon), at least one image.
  if (h[0] != 0 || h[1] != 0 || h[2] != 1 || h[3] != 0 || (h[4] == 0 && h[5] == 0)) {
    ThrowInvalid(L"icon file", path);
  }
  HANDLE icon = LoadImageW(nullptr, path.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE);
  if (!icon) ThrowInvalid(L"icon file", path);
  return IconImage(static_cast<HICON>(icon));
}

BitmapImage LoadBitmapFile(const std::wstring& path) {
  const auto h = ReadHeader(path);
  if (h[0] != 'B' || h[1] != 'M') ThrowInvalid(L"bitmap file", path);
  // Zero sizes without LR_DEFAULTSIZE keep the bitmap's own dimensions.
  HANDLE bitmap =
      LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
  if (!bitmap) ThrowInvalid(L"bitmap file", path);
  return BitmapImage(static_cast<HBITMAP>(bitmap));
}

}  // namespace tivolen::ui
