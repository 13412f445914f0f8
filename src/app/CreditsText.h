// The fixed text of the credits window.
#pragma once

#include <vector>

#include "engine/Text.h"

namespace tivolen {

// Thirty lines, none wider than the credits box shows without scrolling sideways.
const std::vector<Text>& CreditsLines();

}  // namespace tivolen
