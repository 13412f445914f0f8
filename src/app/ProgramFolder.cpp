#include "app/ProgramFolder.h"

namespace tivolen {

Text FolderOfFile(const Text& path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  if (slash == Text::npos) return {};
  Text folder = path.substr(0, slash);
  // A drive's root keeps its backslash.
  if (!folder.empty() && folder.back() == u':') folder += u'\\';
  return folder;
}

}  // namespace tivolen
