#include "input/HeldKeys.h"

#include "input/InputState.h"

namespace tivolen {

namespace {

// One bit per physical modifier key, so that releasing one Ctrl while the
// other is held leaves Ctrl held.
enum ModifierBit : std::uint8_t {
  kLeftShift = 0x01,
  kRightShift = 0x02,
  kLeftCtrl = 0x04,
  kRightCtrl = 0x08,
  kLeftAlt = 0x10,
  kRightAlt = 0x20,
  kLeftWin = 0x40,
  kRightWin = 0x80,
};

constexpr std::uint8_t kShiftBits = kLeftShift | kRightShift;

// The bit of the key an event is about, 0 for a key that is no modifier. The
// right-hand Ctrl and Alt are extended keys; the right Shift has its own scan
// code. An injected event may carry only one of virtual key and scan code.
std::uint8_t ModifierBitOf(const KeyEvent& event, std::uint32_t eventKey) {
  const std::uint32_t vk = event.vkCode;
  const std::uint32_t scanCode = event.scanCode & 0xFFFF;
  const bool extended = (event.flags & LlkhfExtended) != 0;
  if (vk == VkRShift || scanCode == ScanRShift) return kRightShift;
  if (vk == VkShift || vk == VkLShift || eventKey == VkShift || scanCode == ScanLShift) {
    return kLeftShift;
  }
  if (vk == VkRControl) return kRightCtrl;
  if (vk == VkControl || vk == VkLControl || eventKey == VkControl) {
    return extended ? kRightCtrl : kLeftCtrl;
  }
  if (vk == VkRMenu) return kRightAlt;
  if (vk == VkMenu || vk == VkLMenu || eventKey == VkMenu) return extended ? kRightAlt : kLeftAlt;
  if (vk == VkLWin) return kLeftWin;
  if (vk == VkRWin) return kRightWin;
  return 0;
}

std::uint32_t LetterBit(std::uint32_t letterKey) { return 1u << (letterKey - VkA); }

}  // namespace

bool TrackModifier(const KeyEvent& event, std::uint32_t eventKey) {
  const std::uint8_t bit = ModifierBitOf(event, eventKey);
  if (bit == 0) return false;
  if ((event.flags & LlkhfUp) != 0) {
    HeldModifiers = static_cast<std::uint8_t>(HeldModifiers & ~bit);
  } else {
    HeldModifiers = static_cast<std::uint8_t>(HeldModifiers | bit);
  }
  ShiftDown = (HeldModifiers & kShiftBits) != 0 ? 1 : 0;
  CtrlAltDown = (HeldModifiers & ~kShiftBits) != 0 ? 1 : 0;
  return true;
}

void NoteSwallowedPress(std::uint32_t letterKey) { SwallowedLetters |= LetterBit(letterKey); }

bool TakeSwallowedPress(std::uint32_t letterKey) {
  const std::uint32_t bit = LetterBit(letterKey);
  const bool swallowed = (SwallowedLetters & bit) != 0;
  SwallowedLetters &= ~bit;
  return swallowed;
}

}  // namespace tivolen
