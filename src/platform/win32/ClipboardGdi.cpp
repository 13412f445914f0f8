#include "platform/win32/ClipboardGdi.h"

#include <cstring>
#include <vector>

namespace tivolen::win32 {

namespace {

template <typename Record>
std::vector<std::uint8_t> BytesOf(const Record& record) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&record);
  return std::vector<std::uint8_t>(bytes, bytes + sizeof record);
}

template <typename Record>
bool RecordOf(const std::vector<std::uint8_t>& bytes, Record& record) {
  if (bytes.size() != sizeof record) return false;
  std::memcpy(&record, bytes.data(), sizeof record);
  return true;
}

// The screen's device context for the duration of a conversion.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() {
    if (dc_ != nullptr) ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// A bitmap as a packed 32-bit DIB: the header, then the pixels.
std::optional<std::vector<std::uint8_t>> BitmapBytes(HBITMAP bitmap) {
  BITMAP info{};
  if (GetObjectW(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0) {
    return std::nullopt;
  }
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = info.bmWidth;
  header.biHeight = info.bmHeight;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  const std::size_t pixelBytes =
      static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight) * 4;
  std::vector<std::uint8_t> bytes(sizeof header + pixelBytes);
  std::memcpy(bytes.data(), &header, sizeof header);
  const ScreenDc screen;
  auto* dib = reinterpret_cast<BITMAPINFO*>(bytes.data());
  if (GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(info.bmHeight),
                bytes.data() + sizeof header, dib, DIB_RGB_COLORS) == 0) {
    return std::nullopt;
  }
  // GetDIBits may have filled in fields of the header; keep what it wrote.
  return bytes;
}

HBITMAP BitmapFrom(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < sizeof(BITMAPINFOHEADER)) return nullptr;
  BITMAPINFOHEADER header{};
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.biBitCount != 32 || header.biWidth <= 0 || header.biHeight <= 0) return nullptr;
  const std::size_t pixelBytes =
      static_cast<std::size_t>(header.biWidth) * static_cast<std::size_t>(header.biHeight) * 4;
  if (bytes.size() != sizeof header + pixelBytes) return nullptr;
  const ScreenDc screen;
  return CreateDIBitmap(screen.get(), &header, CBM_INIT, bytes.data() + sizeof header,
                        reinterpret_cast<const BITMAPINFO*>(bytes.data()), DIB_RGB_COLORS);
}

std::optional<std::vector<std::uint8_t>> EnhMetafileBytes(HENHMETAFILE metafile) {
  const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
  if (size == 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  if (GetEnhMetaFileBits(metafile, size, bytes.data()) != size) return std::nullopt;
  return bytes;
}

// The mapping mode and extents (three 32-bit numbers), then the records.
std::optional<std::vector<std::uint8_t>> MetafilePictureBytes(HANDLE data) {
  const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(data));
  if (picture == nullptr) return std::nullopt;
  const METAFILEPICT copy = *picture;
  GlobalUnlock(data);
  const UINT size = GetMetaFileBitsEx(copy.hMF, 0, nullptr);
  if (size == 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(12 + size);
  const std::int32_t head[3] = {copy.mm, copy.xExt, copy.yExt};
  std::memcpy(bytes.data(), head, sizeof head);
  if (GetMetaFileBitsEx(copy.hMF, size, bytes.data() + 12) != size) return std::nullopt;
  return bytes;
}

HANDLE MetafilePictureFrom(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() <= 12) return nullptr;
  std::int32_t head[3];
  std::memcpy(head, bytes.data(), sizeof head);
  HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(bytes.size() - 12), bytes.data() + 12);
  if (metafile == nullptr) return nullptr;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
  auto* picture = memory != nullptr ? static_cast<METAFILEPICT*>(GlobalLock(memory)) : nullptr;
  if (picture == nullptr) {
    if (memory != nullptr) GlobalFree(memory);
    DeleteMetaFile(metafile);
    return nullptr;
  }
  picture->mm = head[0];
  picture->xExt = head[1];
  picture->yExt = head[2];
  picture->hMF = metafile;
  GlobalUnlock(memory);
  return memory;
}

std::optional<std::vector<std::uint8_t>> PaletteBytes(HPALETTE palette) {
  const UINT count = GetPaletteEntries(palette, 0, 0, nullptr);
  if (count == 0) return std::nullopt;
  std::vector<PALETTEENTRY> entries(count);
  if (GetPaletteEntries(palette, 0, count, entries.data()) != count) return std::nullopt;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(entries.data());
  return std::vector<std::uint8_t>(bytes, bytes + count * sizeof(PALETTEENTRY));
}

HPALETTE PaletteFrom(const std::vector<std::uint8_t>& bytes) {
  const std::size_t count = bytes.size() / sizeof(PALETTEENTRY);
  if (count == 0 || count > 65535 || bytes.size() % sizeof(PALETTEENTRY) != 0) return nullptr;
  std::vector<std::uint8_t> record(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(record.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(count);
  std::memcpy(palette->palPalEntry, bytes.data(), bytes.size());
  return CreatePalette(palette);
}

// The private formats may hold any kind of object; it is asked for its kind.
std::optional<ClipboardItem> KeepObject(UINT format, HGDIOBJ object) {
  ClipboardItem item;
  item.format = format;
  std::optional<std::vector<std::uint8_t>> bytes;
  switch (GetObjectType(object)) {
    case OBJ_BITMAP:
      item.handle = ClipboardHandle::Bitmap;
      bytes = BitmapBytes(static_cast<HBITMAP>(object));
      break;
    case OBJ_PAL:
      item.handle = ClipboardHandle::Palette;
      bytes = PaletteBytes(static_cast<HPALETTE>(object));
      break;
    case OBJ_ENHMETAFILE:
      item.handle = ClipboardHandle::EnhMetafile;
      bytes = EnhMetafileBytes(static_cast<HENHMETAFILE>(object));
      break;
    case OBJ_PEN: {
      LOGPEN pen{};
      if (GetObjectW(object, sizeof pen, &pen) == sizeof pen) bytes = BytesOf(pen);
      item.handle = ClipboardHandle::Pen;
      break;
    }
    case OBJ_BRUSH: {
      LOGBRUSH brush{};
      // A pattern brush refers to a bitmap of its own, which is not kept.
      if (GetObjectW(object, sizeof brush, &brush) == sizeof brush &&
          (brush.lbStyle == BS_SOLID || brush.lbStyle == BS_HOLLOW ||
           brush.lbStyle == BS_HATCHED)) {
        bytes = BytesOf(brush);
      }
      item.handle = ClipboardHandle::Brush;
      break;
    }
    case OBJ_FONT: {
      LOGFONTW font{};
      if (GetObjectW(object, sizeof font, &font) == sizeof font) bytes = BytesOf(font);
      item.handle = ClipboardHandle::Font;
      break;
    }
    default:
      break;
  }
  if (!bytes) return std::nullopt;
  item.bytes = std::move(*bytes);
  return item;
}

}  // namespace

bool IsGdiFormat(UINT format) {
  switch (format) {
    case CF_ENHMETAFILE:
    case CF_DSPENHMETAFILE:
    case CF_METAFILEPICT:
    case CF_DSPMETAFILEPICT:
    case CF_PALETTE:
    case CF_DSPBITMAP:
      return true;
    default:
      return format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST;
  }
}

std::optional<ClipboardItem> KeepGdiFormat(UINT format, HANDLE data) {
  ClipboardItem item;
  item.format = format;
  std::optional<std::vector<std::uint8_t>> bytes;
  switch (format) {
    case CF_ENHMETAFILE:
    case CF_DSPENHMETAFILE:
      item.handle = ClipboardHandle::EnhMetafile;
      bytes = EnhMetafileBytes(static_cast<HENHMETAFILE>(data));
      break;
    case CF_METAFILEPICT:
    case CF_DSPMETAFILEPICT:
      item.handle = ClipboardHandle::MetafilePicture;
      bytes = MetafilePictureBytes(data);
      break;
    case CF_PALETTE:
      item.handle = ClipboardHandle::Palette;
      bytes = PaletteBytes(static_cast<HPALETTE>(data));
      break;
    case CF_DSPBITMAP:
      item.handle = ClipboardHandle::Bitmap;
      bytes = BitmapBytes(static_cast<HBITMAP>(data));
      break;
    default:
      return KeepObject(format, static_cast<HGDIOBJ>(data));
  }
  if (!bytes) return std::nullopt;
  item.bytes = std::move(*bytes);
  return item;
}

HANDLE MakeGdiHandle(const ClipboardItem& item) {
  switch (item.handle) {
    case ClipboardHandle::Bitmap:
      return BitmapFrom(item.bytes);
    case ClipboardHandle::EnhMetafile:
      return SetEnhMetaFileBits(static_cast<UINT>(item.bytes.size()), item.bytes.data());
    case ClipboardHandle::MetafilePicture:
      return MetafilePictureFrom(item.bytes);
    case ClipboardHandle::Palette:
      return PaletteFrom(item.bytes);
    case ClipboardHandle::Pen: {
      LOGPEN pen{};
      return RecordOf(item.bytes, pen) ? CreatePenIndirect(&pen) : nullptr;
    }
    case ClipboardHandle::Brush: {
      LOGBRUSH brush{};
      return RecordOf(item.bytes, brush) ? CreateBrushIndirect(&brush) : nullptr;
    }
    case ClipboardHandle::Font: {
      LOGFONTW font{};
      return RecordOf(item.bytes, font) ? CreateFontIndirectW(&font) : nullptr;
    }
    case ClipboardHandle::Memory:
      break;
  }
  return nullptr;
}

void FreeGdiHandle(const ClipboardItem& item, HANDLE handle) {
  if (handle == nullptr) return;
  switch (item.handle) {
    case ClipboardHandle::EnhMetafile:
      DeleteEnhMetaFile(static_cast<HENHMETAFILE>(handle));
      return;
    case ClipboardHandle::MetafilePicture: {
      if (const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(handle))) {
        DeleteMetaFile(picture->hMF);
        GlobalUnlock(handle);
      }
      GlobalFree(handle);
      return;
    }
    case ClipboardHandle::Memory:
      return;
    default:
      DeleteObject(static_cast<HGDIOBJ>(handle));
      return;
  }
}

}  // namespace tivolen::win32
