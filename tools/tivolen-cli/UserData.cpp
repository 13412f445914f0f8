#include "tivolen-cli/UserData.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/Utf8.h"

namespace tivolen::cli {

namespace {

namespace fs = std::filesystem;

fs::path Utf8Path(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

fs::path PathOf(const Text& path) { return Utf8Path(TextToUtf8(path)); }

Text Joined(const std::string& folder, const char16_t* name) {
  const std::u8string joined = (Utf8Path(folder) / Utf8Path(TextToUtf8(name))).u8string();
  return Utf8ToText(std::string(joined.begin(), joined.end()));
}

}  // namespace

UserData::UserData(const std::string& folder)
    : folderName_(folder),
      folder_(Joined(folder, LearnedFileName), Joined(folder, WordListFileName), *this) {
  const LearningFolder::LoadReport report = folder_.Load(*memory_);
  if (report.skippedEntries != 0)
    std::cerr << "learned.txt: " << report.skippedEntries << " lines skipped\n";
  if (report.skippedWords != 0)
    std::cerr << "words.txt: " << report.skippedWords << " lines skipped (not a Sinhala word)\n";
  if (!report.setAsideTo.empty())
    std::cerr << "learned.txt could not be read; kept as " << TextToUtf8(report.setAsideTo) << '\n';
  if (report.newer) std::cerr << "learned.txt is of a later version: not used, not written\n";
  if (report.blocked) std::cerr << "learned.txt could not be read: not used, not written\n";
}

bool UserData::Save() {
  if (folder_.Save(*memory_)) return true;
  std::cerr << "could not write learned.txt in " << folderName_ << '\n';
  return false;
}

bool UserData::Exists(const Text& path) {
  std::error_code error;
  return fs::is_regular_file(PathOf(path), error);
}

std::string UserData::Read(const Text& path, std::size_t maxBytes) {
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + TextToUtf8(path));
  std::string bytes(maxBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
  if (in.bad()) throw std::runtime_error("cannot read " + TextToUtf8(path));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

void UserData::WriteReplacing(const Text& path, const std::string& bytes) {
  const fs::path target = PathOf(path);
  fs::create_directories(target.parent_path().empty() ? fs::path(".") : target.parent_path());
  fs::path temporary = target;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  fs::rename(temporary, target);
}

void UserData::Rename(const Text& from, const Text& to) {
  if (Exists(to)) throw std::runtime_error("already there");
  fs::rename(PathOf(from), PathOf(to));
}

bool UserData::Delete(const Text& path) {
  std::error_code error;
  return fs::remove(PathOf(path), error);
}

Text UserData::Today() {
  const std::time_t now = std::time(nullptr);
  char text[16] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
  return Utf8ToText(text);
}

std::unique_ptr<UserData> OpenUserData(const Options& options) {
  const auto folder = options.extra.find(UserDataOption.name);
  if (folder == options.extra.end()) return nullptr;
  return std::make_unique<UserData>(folder->second);
}

}  // namespace tivolen::cli
