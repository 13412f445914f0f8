// The shifter-key box's text as the Set button reads it.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "engine/Text.h"

namespace tivolen {

class NotANumberError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The low 8 bits of the signed 32-bit decimal number written in text
// (leading spaces and a sign allowed). Throws NotANumberError, naming the
// text, for anything else.
std::uint8_t ShifterKeyFromText(const Text& text);

}  // namespace tivolen
