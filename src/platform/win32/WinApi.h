// windows.h as the Win32 implementation includes it: wide-character calls are
// named explicitly, and the macros that would rename Os members are removed.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <string>

#include "engine/Text.h"

namespace tivolen::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 text is passed to Win32 as is");

inline const wchar_t* Wide(const Text& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

// A low-level hook (WH_KEYBOARD_LL or WH_MOUSE_LL) on every desktop thread,
// as the handle the Os interface passes around; 0 when it was refused.
inline std::uintptr_t InstallLowLevelHook(int kind, HOOKPROC procedure) {
  return reinterpret_cast<std::uintptr_t>(
      SetWindowsHookExW(kind, procedure, GetModuleHandleW(nullptr), 0));
}

inline bool RemoveLowLevelHook(std::uintptr_t hook) {
  return hook != 0 && UnhookWindowsHookEx(reinterpret_cast<HHOOK>(hook)) != 0;
}

// The system's text for an error code, with "what" in front, as UTF-8 for an
// exception's what().
std::string ErrorText(const char* what, const Text& subject, DWORD error);

}  // namespace tivolen::win32
