// Whether the program starts with only its tray icon showing.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Text.h"

namespace tivolen {

// The argument "conf" (exactly, as the first argument) inverts the
// StartMinimized setting for this start. StartMinimized is compared as a
// byte, so a value other than 0 and 1 never hides.
bool StartsHidden(const std::optional<Text>& firstArgument, std::uint8_t startMinimized);

}  // namespace tivolen
