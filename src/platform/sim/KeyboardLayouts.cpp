#include "platform/sim/KeyboardLayouts.h"

#include "platform/sim/UsKeyboard.h"

namespace tivolen::sim {

namespace {

constexpr std::uint32_t VkOemComma = 0xBC;
constexpr std::uint32_t VkOemPeriod = 0xBE;
constexpr std::uint32_t VkOem1 = 0xBA;  // US ;
constexpr std::uint32_t VkOem2 = 0xBF;  // US /
constexpr std::uint32_t VkOem8 = 0xDF;

// AZERTY: the places (US virtual key) whose key sends another virtual key.
constexpr std::uint32_t FrenchMoves[][2] = {
    {'Q', 'A'},
    {'A', 'Q'},
    {'W', 'Z'},
    {'Z', 'W'},
    {VkOem1, 'M'},
    {'M', VkOemComma},
    {VkOemComma, VkOemPeriod},
    {VkOemPeriod, VkOem2},
    {VkOem2, VkOem8},
};

// The Russian letter on each US letter key, A to Z.
constexpr char16_t RussianLetters[] = u"фисвуапршолдьтщзйкыегмцчня";

bool Down(const KeyboardState& state, std::uint32_t vk) { return (state[vk] & 0x80) != 0; }

bool Shifted(const KeyboardState& state) {
  return Down(state, VkShift) || Down(state, VkLShift) || Down(state, VkRShift);
}

bool ChordHeld(const KeyboardState& state) {
  return Down(state, VkControl) || Down(state, VkLControl) || Down(state, VkRControl) ||
         Down(state, VkMenu) || Down(state, VkLMenu) || Down(state, VkRMenu);
}

int One(std::array<std::uint16_t, 2>& out, char16_t unit) {
  out[0] = unit;
  return 1;
}

int FrenchToUnicode(std::uint32_t vk, const KeyboardState& state,
                    std::array<std::uint16_t, 2>& out) {
  static constexpr char16_t DigitRow[] = u"&\u00e9\"'(-\u00e8_\u00e7\u00e0";  // 1..9, 0
  const bool shift = Shifted(state);
  if (!ChordHeld(state)) {
    if (vk >= '0' && vk <= '9') {
      const std::size_t index = vk == '0' ? 9 : vk - '1';
      return One(out, shift ? static_cast<char16_t>(vk) : DigitRow[index]);
    }
    switch (vk) {
      case VkOemComma:
        return One(out, shift ? u'?' : u',');
      case VkOemPeriod:
        return One(out, shift ? u'.' : u';');
      case VkOem2:
        return One(out, shift ? u'/' : u':');
      case VkOem8:
        return One(out, shift ? u'\u00a7' : u'!');
      default:
        break;
    }
  }
  return UsToAscii(vk, state, out);
}

int RussianToUnicode(std::uint32_t vk, const KeyboardState& state,
                     std::array<std::uint16_t, 2>& out) {
  if (vk < VkA || vk > VkZ || ChordHeld(state)) return UsToAscii(vk, state, out);
  bool upper = Shifted(state);
  if ((state[VkCapital] & 0x01) != 0) upper = !upper;
  const char16_t lower = RussianLetters[vk - VkA];
  return One(out, upper ? static_cast<char16_t>(lower - 0x20) : lower);
}

}  // namespace

std::uint32_t LayoutVirtualKey(Layout layout, std::uint32_t usKey) {
  if (layout != Layout::French) return usKey;
  for (const auto& move : FrenchMoves) {
    if (move[0] == usKey) return move[1];
  }
  return usKey;
}

std::uint32_t LayoutMapVirtualKey(Layout layout, std::uint32_t code, std::uint32_t mapType) {
  if (layout != Layout::French) return UsMapVirtualKey(code, mapType);
  if (mapType == MapVkVscToVk) return LayoutVirtualKey(layout, UsMapVirtualKey(code, mapType));
  for (const auto& move : FrenchMoves) {
    if (move[1] == code) return UsMapVirtualKey(move[0], mapType);
  }
  return UsMapVirtualKey(code, mapType);
}

int LayoutToUnicode(Layout layout, std::uint32_t vk, const KeyboardState& state,
                    std::array<std::uint16_t, 2>& out) {
  switch (layout) {
    case Layout::French:
      return FrenchToUnicode(vk, state, out);
    case Layout::Russian:
      return RussianToUnicode(vk, state, out);
    case Layout::Us:
      break;
  }
  return UsToAscii(vk, state, out);
}

}  // namespace tivolen::sim
