/*
 * Reads whole files into memory and converts between 8-bit text and UTF-16, with one
 * implementation for Windows and one for other systems behind the same functions. Both variants of
 * the reader turn system errors into the same FileError texts, so callers need not know the
 * platform. Lines are split while the text is still bytes, and each line is converted on its own
 * afterwards. Nothing is kept between calls.
 */
#include "engine/TextFile.h"

#include "engine/Utf8.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tivolen {

namespace {

constexpr char FileNotFoundText[] = "File not found.";
constexpr char AccessDeniedText[] = "Access denied.";
constexpr char TooLargeText[] = "File too large.";
// The largest size_t value: no byte count can exceed it, so the size check never fires.
constexpr std::size_t NoLimit = static_cast<std::size_t>(-1);

[[noreturn]] void ThrowIoError(unsigned long code) {
  throw FileError("I/O error " + std::to_string(code) + ".");
}

#ifndef _WIN32

// Windows-1252 for the bytes 0x80..0x9F; the five bytes it leaves undefined
// map to the C1 control of the same value, as Windows converts them.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  //
};

// Outside 0x80..0x9F a Windows-1252 byte equals its code unit: 0xE9 gives U+00E9, while 0x80 gives
// U+20AC from the table.
char16_t ByteToUnit(unsigned char b) {
  return (b >= 0x80 && b <= 0x9F) ? Cp1252High[b - 0x80] : static_cast<char16_t>(b);
}

// The reverse of ByteToUnit: units equal to their byte return at once, the others are searched for
// in the table. U+20AC is found at entry 0 and gives 0x80; -1 means that no byte stands for the
// unit.
int UnitToByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i) {
    if (Cp1252High[i] == c) return 0x80 + i;
  }
  return -1;
}

std::string ReadWholeFile(const Text& path, std::size_t maxBytes = NoLimit) {
  if (path.empty()) throw FileError(FileNotFoundText);
  const int fd = ::open(TextToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Copied at once, because later library calls may change errno.
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) throw FileError(FileNotFoundText);
    if (err == EACCES || err == EPERM) throw FileError(AccessDeniedText);
    ThrowIoError(static_cast<unsigned long>(err));
  }
  // Closes the descriptor on every way out, including the throws below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Windows refuses to open a folder as a file; answer the same way.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) throw FileError(AccessDeniedText);
  std::string bytes;
  char chunk[65536];
  while (true) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      // A signal interrupted the call before any byte was read, so trying again loses nothing.
      if (errno == EINTR) continue;
      ThrowIoError(static_cast<unsigned long>(errno));
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
    // A file of exactly maxBytes passes. Counting the bytes really read, rather than asking for
    // the size first, also covers a file that grows during the read.
    if (bytes.size() > maxBytes) throw FileError(TooLargeText);
  }
  return bytes;
}

#else  // _WIN32

std::string ReadWholeFile(const Text& path, std::size_t maxBytes = NoLimit) {
  if (path.empty()) throw FileError(FileNotFoundText);
  // wchar_t has 16 bits on Windows, so the units are copied one to one, surrogate pairs included.
  const std::wstring name(path.begin(), path.end());
  // Sharing writes too: an editor that keeps the file open must not stop a start.
  HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD err = ::GetLastError();
    if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND)
      throw FileError(FileNotFoundText);
    if (err == ERROR_ACCESS_DENIED) throw FileError(AccessDeniedText);
    ThrowIoError(err);
  }
  struct Closer {
    HANDLE h;
    ~Closer() { ::CloseHandle(h); }
  } closer{file};
  std::string bytes;
  char chunk[65536];
  while (true) {
    DWORD got = 0;
    if (!::ReadFile(file, chunk, sizeof chunk, &got, nullptr)) ThrowIoError(::GetLastError());
    // At the end of the file ReadFile succeeds with zero bytes, so this is the normal way out and
    // not an error.
    if (got == 0) break;
    bytes.append(chunk, got);
    if (bytes.size() > maxBytes) throw FileError(TooLargeText);
  }
  return bytes;
}

#endif

}  // namespace

#ifndef _WIN32

Text AnsiToText(std::string_view bytes) {
  Text out;
  out.reserve(bytes.size());
  for (const char b : bytes) out += ByteToUnit(static_cast<unsigned char>(b));
  return out;
}

std::string TextToAnsi(const Text& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A lone surrogate has no byte either and becomes one question mark; a full pair also gives
    // one, because its second half is skipped below.
    const int b = UnitToByte(c);
    if (b >= 0) {
      out += static_cast<char>(b);
      continue;
    }
    // Like Windows: one default character per code point, a pair counts once.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      ++i;
    out += '?';
  }
  return out;
}

bool FileExists(const Text& path) {
  if (path.empty()) return false;
  struct stat st {};
  // stat follows symbolic links, so a link to a plain file counts as a plain file.
  return ::stat(TextToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

#else  // _WIN32

Text AnsiToText(std::string_view bytes) {
  // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered before the
  // call.
  if (bytes.empty()) return Text();
  const int size = static_cast<int>(bytes.size());
  // With no buffer given, this call only returns the number of units needed; the second call does
  // the conversion.
  const int units = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), units);
  return Text(wide.begin(), wide.end());
}

std::string TextToAnsi(const Text& text) {
  if (text.empty()) return std::string();
  const std::wstring wide(text.begin(), text.end());
  const int size = static_cast<int>(wide.size());
  // Asks for the size first, as in AnsiToText; a character may take more than one byte in some
  // code pages.
  const int bytes =
      ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide.c_str(), size, out.data(), bytes, nullptr, nullptr);
  return out;
}

bool FileExists(const Text& path) {
  if (path.empty()) return false;
  const std::wstring name(path.begin(), path.end());
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

#endif

std::string ReadFileBytes(const Text& path, std::size_t maxBytes) {
  return ReadWholeFile(path, maxBytes);
}

// The bytes of "a", CR LF, LF, "b" give three lines: "a", an empty one and "b". An LF at the very
// end adds no empty line after it.
std::vector<Text> ReadTextLines(const Text& path) {
  const std::string bytes = ReadWholeFile(path);
  std::vector<Text> lines;
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  std::string line;
  while (i < n && bytes[i] != '\x1A') {
    line.clear();
    while (i < n && bytes[i] != '\n') {
      const char b = bytes[i];
      if (b == '\x1A') {
        // Ctrl+Z ends the line's text; the rest of the line is skipped.
        while (i < n && bytes[i] != '\n') ++i;
        break;
      }
      if (b != '\r') line += b;  // a CR is either part of CR LF or dropped
      ++i;
    }
    // At the end of the bytes there is no LF to step over; the last line is still stored.
    if (i < n) ++i;  // the LF
    lines.push_back(AnsiToText(line));
  }
  return lines;
}

}  // namespace tivolen
