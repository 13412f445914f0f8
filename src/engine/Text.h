// The text type shared by every layer.
#pragma once

#include <string>

namespace tivolen {

// UTF-16 text; every length and position counts UTF-16 units.
using Text = std::u16string;

}  // namespace tivolen
