#include "input/HeldKeys.h"

#include "input/InputState.h"
#include "input/output/ClipboardKeeper.h"

namespace tivolen {

namespace {

// One bit per physical modifier key, so that releasing one Ctrl while the
// other is held leaves Ctrl held.
enum ModifierBit : std::uint8_t {
  LeftShift = 0x01,
  RightShift = 0x02,
  LeftCtrl = 0x04,
  RightCtrl = 0x08,
  LeftAlt = 0x10,
  RightAlt = 0x20,
  LeftWin = 0x40,
  RightWin = 0x80,
};

constexpr std::uint8_t ShiftBits = LeftShift | RightShift;

constexpr std::uint8_t CapsLockStale = 0x02;

// The bit of the key an event is about, 0 for a key that is no modifier. The
// right-hand Ctrl and Alt are extended keys; the right Shift has its own scan
// code. An injected event may carry only one of virtual key and scan code.
std::uint8_t ModifierBitOf(const KeyEvent& event, std::uint32_t eventKey) {
  const std::uint32_t vk = event.vkCode;
  const std::uint32_t scanCode = event.scanCode & 0xFFFF;
  const bool extended = (event.flags & LlkhfExtended) != 0;
  if (vk == VkRShift || scanCode == ScanRShift) return RightShift;
  if (vk == VkShift || vk == VkLShift || eventKey == VkShift || scanCode == ScanLShift) {
    return LeftShift;
  }
  if (vk == VkRControl) return RightCtrl;
  if (vk == VkControl || vk == VkLControl || eventKey == VkControl) {
    return extended ? RightCtrl : LeftCtrl;
  }
  if (vk == VkRMenu) return RightAlt;
  if (vk == VkMenu || vk == VkLMenu || eventKey == VkMenu) return extended ? RightAlt : LeftAlt;
  if (vk == VkLWin) return LeftWin;
  if (vk == VkRWin) return RightWin;
  return 0;
}

std::uint32_t LetterBit(std::uint32_t letterKey) { return 1u << (letterKey - VkA); }

// The sided virtual key of each bit, as GetAsyncKeyState tells them apart.
constexpr struct {
  std::uint8_t bit;
  std::uint32_t vk;
} SidedKeys[] = {
    {LeftShift, VkLShift}, {RightShift, VkRShift}, {LeftCtrl, VkLControl}, {RightCtrl, VkRControl},
    {LeftAlt, VkLMenu},    {RightAlt, VkRMenu},    {LeftWin, VkLWin},      {RightWin, VkRWin},
};

void Summarize() {
  ShiftDown = (HeldModifiers & ShiftBits) != 0 ? 1 : 0;
  CtrlAltDown = (HeldModifiers & ~ShiftBits) != 0 ? 1 : 0;
}

}  // namespace

bool CtrlOnly() {
  return (HeldModifiers & (LeftCtrl | RightCtrl)) != 0 &&
         (HeldModifiers & ~(LeftCtrl | RightCtrl)) == 0;
}

bool TrackModifier(const KeyEvent& event, std::uint32_t eventKey) {
  const bool up = (event.flags & LlkhfUp) != 0;
  if ((CapsLock & CapsLockStale) != 0) {
    CapsLock = static_cast<std::uint8_t>((CapsLock & 0x80) |
                                         (TheOs().ForegroundKeyToggled(VkCapital) ? 0x01 : 0));
  }
  if (eventKey == VkCapital) {
    if (!up && (CapsLock & 0x80) == 0) CapsLock ^= 0x01;
    CapsLock = static_cast<std::uint8_t>(up ? CapsLock & 0x01 : CapsLock | 0x80);
    return false;
  }
  const std::uint8_t bit = ModifierBitOf(event, eventKey);
  if (bit == 0) return false;
  if (up) {
    HeldModifiers = static_cast<std::uint8_t>(HeldModifiers & ~bit);
  } else {
    HeldModifiers = static_cast<std::uint8_t>(HeldModifiers | bit);
  }
  Summarize();
  return true;
}

void SyncModifiers(const KeyEvent& event, std::uint32_t eventKey) {
  if (keeper::KeysOnTheirWay()) return;
  Os& os = TheOs();
  const std::uint8_t own = ModifierBitOf(event, eventKey);
  std::uint8_t held = HeldModifiers & own;
  for (const auto& key : SidedKeys) {
    if (key.bit != own && os.KeyDownNow(key.vk)) held |= key.bit;
  }
  HeldModifiers = held;
  Summarize();
}

void ForgetHeldKeys() {
  HeldModifiers = 0;
  SwallowedLetters = 0;
  CapsLock &= 0x01 | CapsLockStale;
  Summarize();
}

void SeedCapsLock() { CapsLock |= CapsLockStale; }

void NoteSwallowedPress(std::uint32_t letterKey) { SwallowedLetters |= LetterBit(letterKey); }

bool TakeSwallowedPress(std::uint32_t letterKey) {
  const std::uint32_t bit = LetterBit(letterKey);
  const bool swallowed = (SwallowedLetters & bit) != 0;
  SwallowedLetters &= ~bit;
  return swallowed;
}

}  // namespace tivolen
