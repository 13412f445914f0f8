/*
 * Joins a file name to an error text, and returns the bare name when trimming full stops and
 * spaces leaves nothing of the text.
 */
#include "engine/FileErrorText.h"

#include "engine/Utf8.h"

namespace tivolen {

std::string ErrorTextNamingFile(const std::string& error, const Text& fileName) {
  const std::string name = TextToUtf8(fileName);
  if (name.empty() || error.find(name) != std::string::npos) return error;
  std::string text = error;
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
  if (text.empty()) return name;
  return text + ": " + name;
}

}  // namespace tivolen
