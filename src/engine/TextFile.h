// Reading the engine's 8-bit text files (language file, smiley file).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Global.h"

namespace tivolen {

// A data file that cannot be opened or read. what() is the text shown to the
// user ("File not found." for a file that does not exist).
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Converts 8-bit text in the system's ANSI code page to UTF-16
// (Windows: CP_ACP; elsewhere Windows-1252, as on an English Windows).
Text AnsiToText(std::string_view bytes);
// The reverse, for names stored in the settings record.
std::string TextToAnsi(const Text& text);

// True when a plain file (not a folder) exists at path.
bool FileExists(const Text& path);

// Reads the whole file as bytes; a file longer than maxBytes is refused with
// "File too large." before more than maxBytes + 64 KB are read.
std::string ReadFileBytes(const Text& path, std::size_t maxBytes);

// Reads the whole file as lines: LF or CR LF end a line, a lone CR is dropped,
// 0x1A at the start of a line ends the file and inside a line ends its text.
// Throws FileError when the file cannot be opened or read.
std::vector<Text> ReadTextLines(const Text& path);

}  // namespace tivolen
