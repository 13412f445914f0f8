#include "settings/PlainFileName.h"

#include <algorithm>
#include <array>
#include <string>

namespace tivolen {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Windows opens the device, not a file, for these names whatever extension
// follows; "¹²³" (ANSI B9, B2, B3) count as digits after COM and LPT.
bool IsDeviceName(std::string_view name) {
  std::string base(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  std::transform(base.begin(), base.end(), base.begin(), Upper);
  static constexpr std::array<std::string_view, 6> Devices = {"CON", "PRN",    "AUX",
                                                              "NUL", "CONIN$", "CONOUT$"};
  if (std::find(Devices.begin(), Devices.end(), base) != Devices.end()) return true;
  if (base.size() != 4 || (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0)) {
    return false;
  }
  const auto digit = static_cast<unsigned char>(base[3]);
  return (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

}  // namespace

bool IsPlainFileName(std::string_view ansiName) {
  if (ansiName.empty() || ansiName.find("..") != std::string_view::npos) return false;
  for (const char c : ansiName) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  // Windows drops a trailing dot or blank, so the name would open another file.
  if (ansiName.back() == '.' || ansiName.back() == ' ') return false;
  return !IsDeviceName(ansiName);
}

}  // namespace tivolen
