#include "app/EnterProgramFolder.h"

#include <windows.h>

#include <string>

#include "app/ProgramFolder.h"
#include "app/ui/WideText.h"

namespace tivolen {

void EnterProgramFolder() {
  // The path can be longer than MAX_PATH; a full buffer means it was cut.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    if (path.size() >= 32768) return;
    path.resize(path.size() * 2);
  }
  const Text folder = FolderOfFile(ui::FromWide(path));
  if (!folder.empty()) SetCurrentDirectoryW(ui::ToWide(folder).c_str());
}

}  // namespace tivolen
