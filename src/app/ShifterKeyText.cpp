#include "app/ShifterKeyText.h"

#include <cstdint>
#include <string>

namespace tivolen {
namespace {

[[noreturn]] void Reject(const Text& text) {
  std::string shown;
  for (char16_t c : text) {
    // Line breaks and other controls would garble the message box.
    if (c == u'\r') {
      shown += "\\r";
    } else if (c == u'\n') {
      shown += "\\n";
    } else if (c < 0x80) {
      shown += static_cast<char>(c);
    } else {
      shown += '?';
    }
  }
  throw NotANumberError("'" + shown + "' is not a valid integer value.");
}

}  // namespace

std::uint8_t ShifterKeyFromText(const Text& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  if (i == text.size()) Reject(text);
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') Reject(text);
    value = value * 10 + (text[i] - u'0');
    if (value > 2147483648LL) Reject(text);
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) Reject(text);
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFF);
}

}  // namespace tivolen
