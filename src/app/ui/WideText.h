// Conversions between the engine's UTF-16 text, the wide strings of the
// Win32 API and the UTF-8 texts that errors carry.
#pragma once

#include <string>
#include <string_view>

#include "engine/Text.h"

namespace tivolen::ui {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide text is UTF-16");

inline std::wstring ToWide(const Text& text) { return std::wstring(text.begin(), text.end()); }
inline Text FromWide(std::wstring_view text) { return Text(text.begin(), text.end()); }

std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// The system's text for a Win32 error code, without the trailing line break.
std::wstring SystemErrorText(unsigned long code);

}  // namespace tivolen::ui
