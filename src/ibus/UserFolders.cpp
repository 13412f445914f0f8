#include "ibus/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tivolen::ibus {

namespace {

namespace fs = std::filesystem;

// $variable when it is an absolute path (the XDG rules ignore relative
// ones), otherwise ~/fallback.
std::string XdgFolder(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/" + fallback;
}

}  // namespace

std::string ConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config") + "/tivolen"; }

std::string DataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share") + "/tivolen"; }

std::string InstalledDataFolder() {
  std::error_code error;
  const fs::path binary = fs::read_symlink("/proc/self/exe", error);
  if (error) return "/usr/share/tivolen";
  return (binary.parent_path().parent_path() / "share" / "tivolen").string();
}

std::vector<std::string> LanguageFileCandidates() {
  return {ConfigFolder() + "/code.txt", InstalledDataFolder() + "/code.txt"};
}

}  // namespace tivolen::ibus
