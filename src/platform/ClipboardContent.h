// What the clipboard holds, as plain bytes per format, so that the user's
// content can be kept aside during a paste and put back afterwards.
#pragma once

#include <cstdint>
#include <vector>

namespace tivolen {

// One format and its data (the bytes of the global memory block).
struct ClipboardItem {
  std::uint32_t format = 0;
  std::vector<std::uint8_t> bytes;

  bool operator==(const ClipboardItem& other) const {
    return format == other.format && bytes == other.bytes;
  }
};

// Every format in the order the clipboard listed them.
using ClipboardContent = std::vector<ClipboardItem>;

// Standard format numbers (CF_*).
inline constexpr std::uint32_t CfText = 1;
inline constexpr std::uint32_t CfDib = 8;
inline constexpr std::uint32_t CfUnicodeText = 13;
inline constexpr std::uint32_t CfHdrop = 15;

// Called by the Os on the user-interface thread; see Os::OfferClipboardText
// and Os::ScheduleClipboardWork.
using ClipboardCallback = void (*)();

}  // namespace tivolen
