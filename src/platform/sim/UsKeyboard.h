// The US keyboard layout as Windows reports it: scan codes of the physical
// keys, MapVirtualKeyW and ToAscii. Used by the simulated desktop.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/Os.h"

namespace tivolen::sim {

// Where a physical key sits: its scan code and whether it is an extended key
// (the low-level hook then sees LlkhfExtended).
struct PhysicalKey {
  std::uint16_t scanCode = 0;
  bool extended = false;
};

// The physical key that sends virtual key vk, if a US keyboard has one.
std::optional<PhysicalKey> FindPhysicalKey(std::uint32_t vk);

// MapVirtualKeyW for MapVkVscToVk and MapVkVkToVsc; 0 when there is none.
std::uint32_t UsMapVirtualKey(std::uint32_t code, std::uint32_t mapType);

// ToAscii for the US layout: honours Shift, Caps Lock (letters only) and
// Ctrl (control characters for letters). Writes up to one unit; returns the
// number written.
int UsToAscii(std::uint32_t vk, const KeyboardState& state, std::array<std::uint16_t, 2>& out);

// The virtual key and Shift state that type ch on a US keyboard, if any.
struct KeyStroke {
  std::uint32_t vk = 0;
  bool shift = false;
};
std::optional<KeyStroke> FindKeyStroke(char32_t ch);

}  // namespace tivolen::sim
