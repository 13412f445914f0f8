#include "engine/learning/PlainLearningFiles.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/Utf8.h"

namespace tivolen {

namespace {

namespace fs = std::filesystem;

fs::path Utf8Path(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

fs::path PathOf(const Text& path) { return Utf8Path(TextToUtf8(path)); }

// target.<16 hex digits>.tmp, a name no file has: two writers (the Linux
// engine and tivolen-cli on the same folder) never write into one file, and
// a temporary file left behind by a crash never stands in the way.
fs::path TemporaryBeside(const fs::path& target) {
  static std::atomic<std::uint64_t> counter{std::random_device()()};
  for (;;) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp",
                  static_cast<unsigned long long>(counter.fetch_add(0x9E3779B97F4A7C15ULL)));
    fs::path temporary = target;
    temporary += suffix;
    std::error_code error;
    if (!fs::exists(temporary, error)) return temporary;
  }
}

}  // namespace

Text PathInFolder(const std::string& folder, const char16_t* name) {
  const std::u8string joined = (Utf8Path(folder) / Utf8Path(TextToUtf8(name))).u8string();
  return Utf8ToText(std::string(joined.begin(), joined.end()));
}

bool PlainLearningFiles::Exists(const Text& path) {
  std::error_code error;
  return fs::is_regular_file(PathOf(path), error);
}

std::string PlainLearningFiles::Read(const Text& path, std::size_t maxBytes) {
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + TextToUtf8(path));
  std::string bytes(maxBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
  if (in.bad()) throw std::runtime_error("cannot read " + TextToUtf8(path));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

void PlainLearningFiles::WriteReplacing(const Text& path, const std::string& bytes) {
  const fs::path target = PathOf(path);
  fs::create_directories(target.parent_path().empty() ? fs::path(".") : target.parent_path());
  const fs::path temporary = TemporaryBeside(target);
  try {
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      out.flush();
      if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, target);
  } catch (...) {
    std::error_code error;
    fs::remove(temporary, error);
    throw;
  }
}

void PlainLearningFiles::Rename(const Text& from, const Text& to) {
  if (Exists(to)) throw std::runtime_error("already there");
  fs::rename(PathOf(from), PathOf(to));
}

bool PlainLearningFiles::Delete(const Text& path) {
  std::error_code error;
  return fs::remove(PathOf(path), error);
}

void PlainLearningFiles::Pause(std::uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

Text PlainLearningFiles::Today() {
  const std::time_t now = std::time(nullptr);
  char text[16] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
  return Utf8ToText(text);
}

}  // namespace tivolen
