// Files and folders of the simulated desktop, with the faults a test asks for.
#include "platform/sim/SimDesktop.h"

#include <algorithm>

namespace tivolen::sim {

Text ParentFolder(const Text& path) {
  const auto slash = path.rfind(u'\\');
  return slash == Text::npos ? Text() : path.substr(0, slash);
}

bool SimDesktop::Writable(const Text& folder) const {
  return folders.count(folder) != 0 && readOnlyFolders.count(folder) == 0;
}

const OtherProgramHandle* SimDesktop::HeldByOther(const Text& path) const {
  const auto it = heldFiles.find(path);
  if (it == heldFiles.end() || (it->second.releasedAt && tick >= *it->second.releasedAt))
    return nullptr;
  return &it->second;
}

bool SimDesktop::FileExists(const Text& path) { return files.count(path) != 0; }

void SimDesktop::CreateFolder(const Text& path) {
  if (folders.count(path) != 0) return;
  if (files.count(path) != 0 || !Writable(ParentFolder(path))) {
    throw OsError("Cannot create folder: Access denied.");
  }
  folders.insert(path);
}

std::vector<std::uint8_t> SimDesktop::ReadFileBytes(const Text& path, std::size_t maxBytes) {
  const auto file = files.find(path);
  if (file == files.end()) throw OsError("File not found.");
  if (fileFaults.openFails) throw OsError("Cannot open file: Access denied.");
  if (const OtherProgramHandle* held = HeldByOther(path); held && !held->sharesRead)
    throw OsError(
        "Cannot open file: The process cannot access the file because it is being used by "
        "another process.");
  if (fileFaults.readFails) throw OsError("Cannot read file: The device is not ready.");
  std::size_t count = std::min(maxBytes, file->second.size());
  if (fileFaults.readStopsAfter) count = std::min(count, *fileFaults.readStopsAfter);
  return {file->second.begin(), file->second.begin() + static_cast<std::ptrdiff_t>(count)};
}

void SimDesktop::WriteFileReplacing(const Text& path, const std::vector<std::uint8_t>& bytes) {
  if (!Writable(ParentFolder(path)) || folders.count(path) != 0 || fileFaults.writeFails) {
    throw OsError("Cannot create file: Access denied.");
  }
  if (HeldByOther(path)) throw OsError("Cannot replace file: Access denied.");
  files[path] = bytes;
}

bool SimDesktop::DeleteFileAt(const Text& path) {
  if (fileFaults.deleteFails || !Writable(ParentFolder(path))) return false;
  if (const OtherProgramHandle* held = HeldByOther(path); held && !held->sharesDelete) return false;
  return files.erase(path) != 0;
}

void SimDesktop::MoveFileTo(const Text& from, const Text& to) {
  if (fileFaults.moveFails || files.count(from) == 0 || files.count(to) != 0 ||
      folders.count(to) != 0 || !Writable(ParentFolder(from)) || !Writable(ParentFolder(to))) {
    throw OsError("Cannot rename the file: Access denied.");
  }
  if (const OtherProgramHandle* held = HeldByOther(from); held && !held->sharesDelete)
    throw OsError("Cannot rename the file: it is being used by another process.");
  files[to] = std::move(files[from]);
  files.erase(from);
}

}  // namespace tivolen::sim
