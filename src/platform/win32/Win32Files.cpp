// The settings file's folder and file operations.
#include "platform/win32/WinApi.h"
// WinApi.h first: shlobj.h needs windows.h.
#include <shlobj.h>

#include <string>

#include "engine/Utf8.h"
#include "platform/win32/Win32Os.h"

namespace tivolen {

namespace {

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) {
      if (valid()) CloseHandle(handle_);
      handle_ = other.handle_;
      other.handle_ = INVALID_HANDLE_VALUE;
    }
    return *this;
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now and tells whether closing worked (a late write error shows here).
  bool Close() {
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// Creates a file of a name no file has beside path (path.PID-N.tmp), so
// that a temporary file another program holds, or one a crash left behind,
// never stands in the way. Returns its name.
Text CreateTemporaryBeside(const Text& path, FileHandle& file) {
  static LONG counter = 0;
  const Text process = Utf8ToText(std::to_string(GetCurrentProcessId()));
  for (int tries = 0;; ++tries) {
    const Text name = path + u"." + process + u"-" +
                      Utf8ToText(std::to_string(InterlockedIncrement(&counter))) + u".tmp";
    // CREATE_NEW: never one that is there already.
    file = FileHandle(CreateFileW(win32::Wide(name), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.valid()) return name;
    const DWORD error = GetLastError();
    if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || tries == 100)
      throw OsError(win32::ErrorText("Cannot create", name, error));
  }
}

// Writes the bytes to a new file and makes sure they are on the disk.
void WriteNewFile(const Text& path, FileHandle& file, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(bytes.size() - done);
    if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      throw OsError(win32::ErrorText("Cannot write", path, GetLastError()));
    }
    done += written;
  }
  if (!FlushFileBuffers(file.get()) || !file.Close()) {
    throw OsError(win32::ErrorText("Cannot write", path, GetLastError()));
  }
}

}  // namespace

Text Win32Os::CommonAppDataFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(
          SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) {
    return Text();
  }
  Text text(reinterpret_cast<const char16_t*>(folder));
  while (!text.empty() && text.back() == u'\\') text.pop_back();
  return text;
}

bool Win32Os::FileExists(const Text& path) {
  const DWORD attributes = GetFileAttributesW(win32::Wide(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void Win32Os::CreateFolder(const Text& path) {
  if (CreateDirectoryW(win32::Wide(path), nullptr)) return;
  const DWORD error = GetLastError();
  const DWORD attributes = GetFileAttributesW(win32::Wide(path));
  if (error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return;
  }
  throw OsError(win32::ErrorText("Cannot create the folder", path, error));
}

std::vector<std::uint8_t> Win32Os::ReadFileBytes(const Text& path, std::size_t maxBytes) {
  // Another program's handle, for reading, writing or deleting (a backup or
  // sync program, an editor), does not make the open fail; only one that
  // shares no reading does.
  FileHandle file(CreateFileW(win32::Wide(path), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) throw OsError(win32::ErrorText("Cannot open", path, GetLastError()));
  std::vector<std::uint8_t> bytes(maxBytes);
  std::size_t done = 0;
  while (done < maxBytes) {
    DWORD read = 0;
    const DWORD chunk = static_cast<DWORD>(maxBytes - done);
    if (!::ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr)) {
      // A failed read is not a short file: its bytes must not be replaced.
      throw OsError(win32::ErrorText("Cannot read", path, GetLastError()));
    }
    if (read == 0) break;  // the end of the file
    done += read;
  }
  bytes.resize(done);
  return bytes;
}

void Win32Os::WriteFileReplacing(const Text& path, const std::vector<std::uint8_t>& bytes) {
  // A crash or a full disk can then only ever leave the old file or the new
  // one. MoveFileEx rather than ReplaceFile: when another program holds the
  // old file open, MoveFileEx fails and leaves it as it was, where a
  // ReplaceFile that fails half-way (ERROR_UNABLE_TO_MOVE_REPLACEMENT) can
  // leave no file under the name at all.
  FileHandle file;
  const Text temporary = CreateTemporaryBeside(path, file);
  try {
    WriteNewFile(temporary, file, bytes);
  } catch (...) {
    if (file.valid()) file.Close();
    DeleteFileW(win32::Wide(temporary));
    throw;
  }
  if (!MoveFileExW(win32::Wide(temporary), win32::Wide(path),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(win32::Wide(temporary));
    throw OsError(win32::ErrorText("Cannot replace", path, error));
  }
}

bool Win32Os::DeleteFileAt(const Text& path) { return DeleteFileW(win32::Wide(path)) != 0; }

Text Win32Os::LocalAppDataFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) {
    return Text();
  }
  Text text(reinterpret_cast<const char16_t*>(folder));
  while (!text.empty() && text.back() == u'\\') text.pop_back();
  return text;
}

void Win32Os::MoveFileTo(const Text& from, const Text& to) {
  if (MoveFileExW(win32::Wide(from), win32::Wide(to), MOVEFILE_WRITE_THROUGH)) return;
  throw OsError(win32::ErrorText("Cannot rename the file", from, GetLastError()));
}

Text Win32Os::LocalDate() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  wchar_t text[16] = {};
  wsprintfW(text, L"%04u-%02u-%02u", now.wYear, now.wMonth, now.wDay);
  return Text(reinterpret_cast<const char16_t*>(text));
}

}  // namespace tivolen
