// libFuzzer target: any bytes as the body of an everyday model file (the
// first byte picks the words file or the spelling file; the header with its
// checksum is made here, or random bytes would never pass it), the other
// files small and valid. A model that loads must then answer letters.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/TextFile.h"
#include "engine/everyday/EverydayModel.h"

namespace {

std::string U32(std::uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

std::string WithHeader(const char* magic, const std::string& body) {
  std::uint32_t h = 0x811C9DC5u;
  for (const char c : body) h = (h ^ static_cast<unsigned char>(c)) * 0x01000193u;
  return std::string(magic, 8) + U32(static_cast<std::uint32_t>(body.size())) + U32(h) + body;
}

bool Write(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tivolen;
  if (size == 0) return 0;
  static const std::string folder = [] {
    const std::string name = "/tmp/tivolen-everyday-fuzz-" + std::to_string(::getpid());
    std::error_code ignored;
    std::filesystem::create_directories(name, ignored);
    return name;
  }();
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string noWords = WithHeader("TVLNWRD1", U32(0) + U32(0));
  const std::string noSpellings = WithHeader("TVLNSPL1", U32(0) + U32(0) + U32(0) + U32(0));
  const bool words = (data[0] & 1) == 0;
  if (!Write(folder + "/everyday-words.bin", words ? WithHeader("TVLNWRD1", body) : noWords) ||
      !Write(folder + "/everyday-dakshina.bin", noWords) ||
      !Write(folder + "/everyday-spelling.bin", words ? noSpellings : WithHeader("TVLNSPL1", body)))
    return 0;
  try {
    const auto model = everyday::LoadModel(Text(folder.begin(), folder.end()));
    for (const char16_t* letters : {u"a", u"mama", u"prshnyk", u"x1y", u"ng"}) {
      if (everyday::Candidates(*model, letters, u"", 7).empty()) __builtin_trap();
      everyday::Candidates(*model, letters, u"\u0DB8\u0DB8", 3);
    }
  } catch (const FileError&) {
  }
  return 0;
}
