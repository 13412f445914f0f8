#include "input/EventKeys.h"

#include "settings/Settings.h"

namespace tivolen {

namespace {

// The extended flag that the key with this virtual key carries when another
// key can send the same virtual key: the Pause key has none (its scan code
// comes with the E1 prefix), Break (Ctrl+Pause, E0 46) has it. Any other key
// is matched by its virtual key alone.
bool ExtendedAsTheKey(std::uint32_t vk, bool extended) {
  switch (vk) {
    case VkPause:
      return !extended;
    case VkCancel:
      return extended;
    default:
      return true;
  }
}

// Earlier versions saved a modifier chosen as the shifter key by its generic
// virtual key (Shift 16, Ctrl 17, Alt 18); the hook sees only the left- or
// right-hand key, so such a setting still names both.
std::uint32_t GenericModifier(std::uint32_t vk) {
  switch (vk) {
    case VkLShift:
    case VkRShift:
      return VkShift;
    case VkLControl:
    case VkRControl:
      return VkControl;
    case VkLMenu:
    case VkRMenu:
      return VkMenu;
    default:
      return vk;
  }
}

}  // namespace

std::uint32_t EventKey(const KeyEvent& event) { return event.vkCode & 0xFF; }

bool IsLetterKey(std::uint32_t vk) { return vk >= VkA && vk <= VkZ; }

Text LetterText(std::uint32_t letterKey, bool shift, bool capsLock) {
  const char16_t base = shift || capsLock ? u'A' : u'a';
  return Text(1, static_cast<char16_t>(base + (letterKey - VkA)));
}

bool IsToggleKeyEvent(const KeyEvent& event) {
  if ((event.flags & (LlkhfUp | LlkhfInjected | LlkhfAltDown)) != 0) return false;
  const std::uint32_t vk = EventKey(event);
  const std::uint32_t shifterKey = SettingsRecord.ShifterKey;
  if (vk != VkScroll && vk != shifterKey && GenericModifier(vk) != shifterKey) return false;
  return ExtendedAsTheKey(vk, (event.flags & LlkhfExtended) != 0);
}

}  // namespace tivolen
