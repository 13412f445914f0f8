#include "platform/win32/HookTiming.h"

#include <windows.h>

#include <fstream>

namespace tivolen {
namespace {

struct Figures {
  std::int64_t calls = 0;
  std::int64_t total = 0;    // performance-counter ticks
  std::int64_t slowest = 0;  // performance-counter ticks
  std::int64_t first = 0;    // performance-counter ticks
  std::int64_t over10ms = 0;
  std::int64_t reinstalls = 0;
};

Figures figures;

std::int64_t Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t.QuadPart;
}

std::int64_t Frequency() {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return f.QuadPart;
}

}  // namespace

HookCallTimer::HookCallTimer() : start_(Now()) {}

HookCallTimer::~HookCallTimer() {
  const std::int64_t took = Now() - start_;
  if (++figures.calls == 1) figures.first = took;
  figures.total += took;
  if (took > figures.slowest) figures.slowest = took;
  if (took * 100 > Frequency()) ++figures.over10ms;
}

void NoteHooksReinstalled() { ++figures.reinstalls; }

void WriteHookTimingReport() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetEnvironmentVariableW(L"TIVOLEN_HOOK_REPORT", path, MAX_PATH);
  if (!n || n >= MAX_PATH) return;
  const double usPerTick = 1e6 / static_cast<double>(Frequency());
  std::ofstream out(path, std::ios::trunc);
  out << "calls " << figures.calls << '\n'
      << "total_us " << static_cast<long long>(figures.total * usPerTick) << '\n'
      << "slowest_us " << static_cast<long long>(figures.slowest * usPerTick) << '\n'
      << "first_us " << static_cast<long long>(figures.first * usPerTick) << '\n'
      << "over_10ms " << figures.over10ms << '\n'
      << "reinstalls " << figures.reinstalls << '\n';
}

}  // namespace tivolen
