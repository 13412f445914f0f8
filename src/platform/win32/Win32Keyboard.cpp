// The low-level keyboard hook, key injection and the keyboard layout.
#include "platform/win32/HookTiming.h"
#include "platform/win32/Win32Os.h"
#include "platform/win32/WinApi.h"

namespace tivolen {

namespace {

// The system gives a low-level hook procedure no context of its own; there is
// one hook per process.
KeyboardHandler installedHandler = nullptr;

// Thin on purpose: every decision is made by the portable handler.
LRESULT CALLBACK LowLevelKeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
  const HookCallTimer timer;
  // The hook contract: a negative code must go straight to the next hook.
  if (code >= 0 && installedHandler != nullptr) {
    const auto* record = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    const KeyEvent event{record->vkCode, record->scanCode, record->flags, record->time,
                         static_cast<std::uintptr_t>(record->dwExtraInfo)};
    HookResult verdict = HookResult::Pass;
    try {
      verdict = installedHandler(event);
    } catch (...) {
      // Nothing may unwind into the system's call.
    }
    if (verdict == HookResult::Swallow) return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

static_assert(sizeof(KeyboardState::value_type) == sizeof(BYTE));

// The first use of the keyboard layout and the window calls on a thread
// loads their tables there; done before the hook is in, the user's first
// key does not pay for it.
void WarmUp() {
  const DWORD thread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  const HKL layout = GetKeyboardLayout(thread);
  BYTE state[256] = {};
  wchar_t units[2] = {};
  ToUnicodeEx('A', MapVirtualKeyW('A', MAPVK_VK_TO_VSC), state, units, 2, ToUnicodeKeepState,
              layout);
  MapVirtualKeyW(0x1E, MAPVK_VSC_TO_VK);
  GetAsyncKeyState(VK_SHIFT);
  CharUpperBuffW(units, 1);
}

}  // namespace

HookHandleType Win32Os::SetKeyboardHook(KeyboardHandler handler) {
  installedHandler = handler;
  WarmUp();
  return win32::InstallLowLevelHook(WH_KEYBOARD_LL, LowLevelKeyboardProc);
}

bool Win32Os::RemoveKeyboardHook(HookHandleType hook) { return win32::RemoveLowLevelHook(hook); }

std::uint32_t Win32Os::SendKeyInput(const KeyInput& input) {
  INPUT record{};
  record.type = INPUT_KEYBOARD;
  record.ki.wVk = input.wVk;
  record.ki.wScan = input.wScan;
  record.ki.dwFlags = input.dwFlags;
  record.ki.time = input.time;
  record.ki.dwExtraInfo = static_cast<ULONG_PTR>(input.dwExtraInfo);
  return SendInput(1, &record, sizeof(INPUT));
}

std::uint32_t Win32Os::SendKeyInputs(const std::vector<KeyInput>& inputs) {
  if (inputs.empty()) return 0;
  std::vector<INPUT> records(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    records[i].type = INPUT_KEYBOARD;
    records[i].ki.wVk = inputs[i].wVk;
    records[i].ki.wScan = inputs[i].wScan;
    records[i].ki.dwFlags = inputs[i].dwFlags;
    records[i].ki.time = inputs[i].time;
    records[i].ki.dwExtraInfo = static_cast<ULONG_PTR>(inputs[i].dwExtraInfo);
  }
  return SendInput(static_cast<UINT>(records.size()), records.data(), sizeof(INPUT));
}

void Win32Os::KeybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                         std::uintptr_t extraInfo) {
  keybd_event(vk, scan, flags, static_cast<ULONG_PTR>(extraInfo));
}

std::uint32_t Win32Os::MapVirtualKeyCode(std::uint32_t code, std::uint32_t mapType) {
  return MapVirtualKeyW(code, mapType);
}

bool Win32Os::ReadKeyboardState(KeyboardState& state) {
  return GetKeyboardState(state.data()) != 0;
}

int Win32Os::KeyToAscii(std::uint32_t vk, std::uint32_t scanCode, const KeyboardState& state,
                        std::array<std::uint16_t, 2>& out, std::uint32_t flags) {
  WORD units[2] = {0, 0};
  const int count = ToAscii(vk, scanCode, state.data(), units, flags);
  out = {units[0], units[1]};
  return count;
}

bool Win32Os::KeyDownNow(std::uint32_t vk) {
  return (GetAsyncKeyState(static_cast<int>(vk)) & 0x8000) != 0;
}

// Threads attached to each other share one key state; the foreground
// window's thread reads its keyboard messages, so its state is current. When
// it cannot be attached (none, another desktop, an elevated program) or is
// hung (sharing a hung thread's input state can stall ours) the program's own
// state is the best there is.
bool Win32Os::ForegroundKeyToggled(std::uint32_t vk) {
  const DWORD own = GetCurrentThreadId();
  const HWND window = GetForegroundWindow();
  const DWORD foreground = GetWindowThreadProcessId(window, nullptr);
  const bool attached = foreground != 0 && foreground != own && !IsHungAppWindow(window) &&
                        AttachThreadInput(own, foreground, TRUE) != 0;
  const bool toggled = (GetKeyState(static_cast<int>(vk)) & 0x0001) != 0;
  if (attached) AttachThreadInput(own, foreground, FALSE);
  return toggled;
}

int Win32Os::KeyToUnicode(std::uint32_t vk, std::uint32_t scanCode, const KeyboardState& state,
                          std::array<std::uint16_t, 2>& out, std::uint32_t flags) {
  // The layout the user types with is the foreground window's, not ours.
  const DWORD thread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  const HKL layout = GetKeyboardLayout(thread);
  wchar_t units[2] = {0, 0};
  const int count = ToUnicodeEx(vk, scanCode, state.data(), units, 2, flags, layout);
  out = {static_cast<std::uint16_t>(units[0]), static_cast<std::uint16_t>(units[1])};
  return count;
}

void Win32Os::UpperCase(Text& text) {
  if (text.empty()) return;
  CharUpperBuffW(reinterpret_cast<wchar_t*>(text.data()), static_cast<DWORD>(text.size()));
}

}  // namespace tivolen
