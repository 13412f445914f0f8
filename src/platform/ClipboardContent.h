// What the clipboard holds, as plain bytes per format, so that the user's
// content can be kept aside during a paste and put back afterwards.
#pragma once

#include <cstdint>
#include <vector>

namespace tivolen {

// What kind of handle a format's data is on the clipboard, and so what its
// bytes hold: a global memory block (the bytes themselves), or a GDI object
// kept in a form it can be made again from (a bitmap as a packed DIB, an
// enhanced metafile or a metafile picture as its records, a palette, pen,
// brush or font as its logical record).
enum class ClipboardHandle : std::uint8_t {
  Memory,
  Bitmap,
  EnhMetafile,
  MetafilePicture,
  Palette,
  Pen,
  Brush,
  Font,
};

// One format and its data.
struct ClipboardItem {
  std::uint32_t format = 0;
  std::vector<std::uint8_t> bytes;
  ClipboardHandle handle = ClipboardHandle::Memory;

  bool operator==(const ClipboardItem& other) const = default;
};

// Every format in the order the clipboard listed them.
using ClipboardContent = std::vector<ClipboardItem>;

// Standard format numbers (CF_*).
inline constexpr std::uint32_t CfText = 1;
inline constexpr std::uint32_t CfMetafilePict = 3;
inline constexpr std::uint32_t CfDib = 8;
inline constexpr std::uint32_t CfPalette = 9;
inline constexpr std::uint32_t CfUnicodeText = 13;
inline constexpr std::uint32_t CfEnhMetafile = 14;
inline constexpr std::uint32_t CfHdrop = 15;
// Private GDI object formats (CF_GDIOBJFIRST..CF_GDIOBJLAST): the system
// deletes their object when the clipboard is emptied.
inline constexpr std::uint32_t CfGdiObjFirst = 0x300;
inline constexpr std::uint32_t CfGdiObjLast = 0x3FF;

}  // namespace tivolen
