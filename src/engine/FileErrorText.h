// Errors about a file say which file: "File not found: code.txt"
// rather than a bare "File not found.".
#pragma once

#include <string>

#include "engine/Global.h"

namespace tivolen {

// The error text with the file's name after it: a closing full stop becomes
// ": name"; a text that already names the file is left as it is.
std::string ErrorTextNamingFile(const std::string& error, const Text& fileName);

// Runs load; a FileError from it comes out again with the file named.
template <typename Load>
void NamingFileInErrors(const Text& fileName, Load&& load);

}  // namespace tivolen

#include "engine/TextFile.h"

namespace tivolen {

template <typename Load>
void NamingFileInErrors(const Text& fileName, Load&& load) {
  try {
    load();
  } catch (const FileError& e) {
    throw FileError(ErrorTextNamingFile(e.what(), fileName));
  }
}

}  // namespace tivolen
