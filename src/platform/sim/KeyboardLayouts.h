// Keyboard layouts other than US, as far as the keyboard path meets them: the
// virtual key each physical key sends and the character it types. A physical
// key is named by the virtual key a US layout gives it (its place on the
// keyboard). French (AZERTY) moves letters; Russian keeps the US virtual keys
// and types Cyrillic.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Os.h"

namespace tivolen::sim {

enum class Layout { Us, French, Russian };

// The virtual key the physical key at usKey's place sends under layout.
std::uint32_t LayoutVirtualKey(Layout layout, std::uint32_t usKey);

// MapVirtualKeyW under layout (MapVkVscToVk, MapVkVkToVsc).
std::uint32_t LayoutMapVirtualKey(Layout layout, std::uint32_t code, std::uint32_t mapType);

// ToUnicode under layout for a virtual key of that layout: up to one unit in
// out, the number written returned.
int LayoutToUnicode(Layout layout, std::uint32_t vk, const KeyboardState& state,
                    std::array<std::uint16_t, 2>& out);

}  // namespace tivolen::sim
