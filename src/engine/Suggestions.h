// The completion list shown in the helper window.
#pragma once

#include "Global.h"

namespace tivolen {

// "|" followed by up to eleven "Output - Input | " items for keys longer than text.
Text BuildSuggestions(const Text& text);

}  // namespace tivolen
