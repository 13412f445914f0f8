#include "platform/sim/UsKeyboard.h"

namespace tivolen::sim {

namespace {

struct KeyRow {
  std::uint32_t vk;
  std::uint16_t scanCode;
  bool extended;
  char16_t plain;    // the unit typed without Shift, 0 for none
  char16_t shifted;  // the unit typed with Shift, 0 for none
};

// The keys of a US 104-key keyboard that the program's users touch. The
// generic modifier keys come first so that lookups by scan code find them.
constexpr KeyRow Keys[] = {
    {VkShift, 0x2A, false, 0, 0},
    {VkControl, 0x1D, false, 0, 0},
    {VkMenu, 0x38, false, 0, 0},
    {VkShift, 0x36, false, 0, 0},  // the right Shift maps back to the generic key too
    {VkEscape, 0x01, false, 0x1B, 0x1B},
    {'1', 0x02, false, u'1', u'!'},
    {'2', 0x03, false, u'2', u'@'},
    {'3', 0x04, false, u'3', u'#'},
    {'4', 0x05, false, u'4', u'$'},
    {'5', 0x06, false, u'5', u'%'},
    {'6', 0x07, false, u'6', u'^'},
    {'7', 0x08, false, u'7', u'&'},
    {'8', 0x09, false, u'8', u'*'},
    {'9', 0x0A, false, u'9', u'('},
    {'0', 0x0B, false, u'0', u')'},
    {0xBD, 0x0C, false, u'-', u'_'},  // VK_OEM_MINUS
    {0xBB, 0x0D, false, u'=', u'+'},  // VK_OEM_PLUS
    {VkBack, 0x0E, false, 0x08, 0x08},
    {VkTab, 0x0F, false, u'\t', u'\t'},
    {'Q', 0x10, false, u'q', u'Q'},
    {'W', 0x11, false, u'w', u'W'},
    {'E', 0x12, false, u'e', u'E'},
    {'R', 0x13, false, u'r', u'R'},
    {'T', 0x14, false, u't', u'T'},
    {'Y', 0x15, false, u'y', u'Y'},
    {'U', 0x16, false, u'u', u'U'},
    {'I', 0x17, false, u'i', u'I'},
    {'O', 0x18, false, u'o', u'O'},
    {'P', 0x19, false, u'p', u'P'},
    {0xDB, 0x1A, false, u'[', u'{'},  // VK_OEM_4
    {0xDD, 0x1B, false, u']', u'}'},  // VK_OEM_6
    {VkReturn, 0x1C, false, u'\r', u'\r'},
    {VkLControl, 0x1D, false, 0, 0},
    {'A', 0x1E, false, u'a', u'A'},
    {'S', 0x1F, false, u's', u'S'},
    {'D', 0x20, false, u'd', u'D'},
    {'F', 0x21, false, u'f', u'F'},
    {'G', 0x22, false, u'g', u'G'},
    {'H', 0x23, false, u'h', u'H'},
    {'J', 0x24, false, u'j', u'J'},
    {'K', 0x25, false, u'k', u'K'},
    {'L', 0x26, false, u'l', u'L'},
    {0xBA, 0x27, false, u';', u':'},   // VK_OEM_1
    {0xDE, 0x28, false, u'\'', u'"'},  // VK_OEM_7
    {0xC0, 0x29, false, u'`', u'~'},   // VK_OEM_3
    {VkLShift, 0x2A, false, 0, 0},
    {0xDC, 0x2B, false, u'\\', u'|'},  // VK_OEM_5
    {'Z', 0x2C, false, u'z', u'Z'},
    {'X', 0x2D, false, u'x', u'X'},
    {'C', 0x2E, false, u'c', u'C'},
    {'V', 0x2F, false, u'v', u'V'},
    {'B', 0x30, false, u'b', u'B'},
    {'N', 0x31, false, u'n', u'N'},
    {'M', 0x32, false, u'm', u'M'},
    {0xBC, 0x33, false, u',', u'<'},  // VK_OEM_COMMA
    {0xBE, 0x34, false, u'.', u'>'},  // VK_OEM_PERIOD
    {0xBF, 0x35, false, u'/', u'?'},  // VK_OEM_2
    {VkRShift, 0x36, false, 0, 0},
    {VkLMenu, 0x38, false, 0, 0},
    {VkSpace, 0x39, false, u' ', u' '},
    {VkCapital, 0x3A, false, 0, 0},
    {VkF1, 0x3B, false, 0, 0},
    {VkF1 + 1, 0x3C, false, 0, 0},
    {VkF1 + 2, 0x3D, false, 0, 0},
    {VkF1 + 3, 0x3E, false, 0, 0},
    {VkF1 + 4, 0x3F, false, 0, 0},
    {VkF1 + 5, 0x40, false, 0, 0},
    {VkF1 + 6, 0x41, false, 0, 0},
    {VkF1 + 7, 0x42, false, 0, 0},
    {VkF1 + 8, 0x43, false, 0, 0},
    {VkF1 + 9, 0x44, false, 0, 0},
    // Num Lock and Pause share scan code 0x45; Num Lock is the extended one,
    // and the scan code maps back to Num Lock's virtual key.
    {VkNumLock, 0x45, true, 0, 0},
    {19, 0x45, false, 0, 0},  // VK_PAUSE
    {VkScroll, 0x46, false, 0, 0},
    {36, 0x47, true, 0, 0},  // VK_HOME
    {38, 0x48, true, 0, 0},  // VK_UP
    {33, 0x49, true, 0, 0},  // VK_PRIOR
    {VkLeft, 0x4B, true, 0, 0},
    {39, 0x4D, true, 0, 0},  // VK_RIGHT
    {35, 0x4F, true, 0, 0},  // VK_END
    {40, 0x50, true, 0, 0},  // VK_DOWN
    {34, 0x51, true, 0, 0},  // VK_NEXT
    {45, 0x52, true, 0, 0},  // VK_INSERT
    {VkDelete, 0x53, true, 0, 0},
    {VkNumpad1, 0x4F, false, u'1', u'1'},  // Num Lock on: shares End's scan code
    {VkLWin, 0x5B, true, 0, 0},
    {VkRWin, 0x5C, true, 0, 0},
    {VkF1 + 10, 0x57, false, 0, 0},
    {VkF1 + 11, 0x58, false, 0, 0},
    {VkRControl, 0x1D, true, 0, 0},
    {VkRMenu, 0x38, true, 0, 0},
};

const KeyRow* FindByVk(std::uint32_t vk) {
  for (const KeyRow& row : Keys) {
    if (row.vk == vk) return &row;
  }
  return nullptr;
}

bool Down(const KeyboardState& state, std::uint32_t vk) { return (state[vk] & 0x80) != 0; }

}  // namespace

std::optional<PhysicalKey> FindPhysicalKey(std::uint32_t vk) {
  const KeyRow* row = FindByVk(vk);
  if (row == nullptr) return std::nullopt;
  return PhysicalKey{row->scanCode, row->extended};
}

std::uint32_t UsMapVirtualKey(std::uint32_t code, std::uint32_t mapType) {
  if (mapType == MapVkVkToVsc) {
    const KeyRow* row = FindByVk(code);
    return row == nullptr ? 0 : row->scanCode;
  }
  if (mapType == MapVkVscToVk) {
    // The first row of a scan code is its non-extended meaning (generic
    // modifiers, Num Lock), as MapVirtualKeyW gives it.
    // The Win keys have only extended scan codes, which this does not map.
    for (const KeyRow& row : Keys) {
      if (row.scanCode == code && row.vk != VkLWin && row.vk != VkRWin) return row.vk;
    }
  }
  return 0;
}

int UsToAscii(std::uint32_t vk, const KeyboardState& state, std::array<std::uint16_t, 2>& out) {
  const KeyRow* row = FindByVk(vk);
  if (row == nullptr || row->plain == 0) return 0;
  const bool shift = Down(state, VkShift) || Down(state, VkLShift) || Down(state, VkRShift);
  const bool ctrl = Down(state, VkControl) || Down(state, VkLControl) || Down(state, VkRControl);
  const bool alt = Down(state, VkMenu) || Down(state, VkLMenu) || Down(state, VkRMenu);
  const bool letter = vk >= VkA && vk <= VkZ;
  if (ctrl && alt) return 0;  // AltGr: the US layout has nothing there
  if (ctrl) {
    if (!letter) return 0;
    out[0] = static_cast<std::uint16_t>(vk - VkA + 1);
    return 1;
  }
  bool upper = shift;
  if (letter && (state[VkCapital] & 0x01) != 0) upper = !upper;
  out[0] = upper ? row->shifted : row->plain;
  return 1;
}

std::optional<KeyStroke> FindKeyStroke(char32_t ch) {
  if (ch == U'\n') return KeyStroke{VkReturn, false};
  for (const KeyRow& row : Keys) {
    if (row.vk == VkReturn || row.vk == VkEscape) continue;
    if (row.plain != 0 && row.plain == ch) return KeyStroke{row.vk, false};
    if (row.shifted != 0 && row.shifted == ch && row.plain != row.shifted)
      return KeyStroke{row.vk, true};
  }
  return std::nullopt;
}

}  // namespace tivolen::sim
