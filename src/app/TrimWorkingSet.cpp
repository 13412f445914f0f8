#include "app/TrimWorkingSet.h"

namespace tivolen {

void TrimWorkingSet(HANDLE process) {
  if (!process) return;
  using EmptyWorkingSetFn = BOOL(WINAPI*)(HANDLE);
  // kernel32 has carried the function since Windows 7. psapi.dll is the
  // fallback, and it is loaded from the system folder only: a psapi.dll
  // planted in the working directory must never be loaded.
  if (auto fn = reinterpret_cast<EmptyWorkingSetFn>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "K32EmptyWorkingSet")))) {
    fn(process);
    return;
  }
  HMODULE psapi = LoadLibraryExW(L"psapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!psapi) return;
  if (auto fn = reinterpret_cast<EmptyWorkingSetFn>(
          reinterpret_cast<void*>(GetProcAddress(psapi, "EmptyWorkingSet")))) {
    fn(process);
  }
  FreeLibrary(psapi);
}

}  // namespace tivolen
