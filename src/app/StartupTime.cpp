#include "app/StartupTime.h"

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace tivolen {
namespace {

std::optional<double> hookInstalledAfterMs;

std::uint64_t Ticks(const FILETIME& t) {
  return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

}  // namespace

void MarkHookInstalled() {
  FILETIME now, created, exited, kernel, user;
  GetSystemTimeAsFileTime(&now);
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return;
  hookInstalledAfterMs =
      static_cast<double>(Ticks(now) - Ticks(created)) / 10000.0;  // 100 ns units
}

void WriteStartupReport() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetEnvironmentVariableW(L"TIVOLEN_STARTUP_REPORT", path, MAX_PATH);
  if (!n || n >= MAX_PATH || !hookInstalledAfterMs) return;
  std::ofstream out(path, std::ios::trunc);
  out << static_cast<long long>(*hookInstalledAfterMs + 0.5) << '\n';
}

}  // namespace tivolen
