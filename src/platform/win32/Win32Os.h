// The real operating system behind the Os interface: Win32 calls on the
// user-interface thread. The program's own windows are not part of it: their
// calls go to the AppWindows that the program hands in.
#pragma once

#include "platform/Os.h"

namespace tivolen {

class Win32Os final : public Os {
 public:
  explicit Win32Os(AppWindows& windows);
  ~Win32Os() override;
  Win32Os(const Win32Os&) = delete;
  Win32Os& operator=(const Win32Os&) = delete;

  HookHandleType SetKeyboardHook(KeyboardHandler handler) override;
  bool RemoveKeyboardHook(HookHandleType hook) override;
  HookHandleType SetMouseHook(MouseButtonHandler handler) override;
  bool RemoveMouseHook(HookHandleType hook) override;
  std::uint32_t SendKeyInput(const KeyInput& input) override;
  void KeybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                  std::uintptr_t extraInfo) override;

  std::uint32_t MapVirtualKeyCode(std::uint32_t code, std::uint32_t mapType) override;
  bool ReadKeyboardState(KeyboardState& state) override;
  int KeyToAscii(std::uint32_t vk, std::uint32_t scanCode, const KeyboardState& state,
                 std::array<std::uint16_t, 2>& out, std::uint32_t flags) override;
  void UpperCase(Text& text) override;
  bool KeyDownNow(std::uint32_t vk) override;
  bool ForegroundKeyToggled(std::uint32_t vk) override;
  int KeyToUnicode(std::uint32_t vk, std::uint32_t scanCode, const KeyboardState& state,
                   std::array<std::uint16_t, 2>& out, std::uint32_t flags) override;

  Text ReadClipboardText() override;
  void WriteClipboardText(const Text& text) override;
  std::uint32_t ClipboardSequence() override;
  ClipboardContent ReadClipboard() override;
  void WriteClipboard(const ClipboardContent& content) override;
  void OfferClipboardText(const Text& text, ClipboardCallback taken) override;
  void ScheduleClipboardWork(std::uint32_t milliseconds, ClipboardCallback work) override;
  std::uint32_t ClipboardSettleMs() override { return 20; }
  std::uint32_t SendKeyInputs(const std::vector<KeyInput>& inputs) override;

  void MessageBeep(std::uint32_t type) override;
  WindowHandle ForegroundWindow() override;
  std::uint32_t TickCount() override;
  void Sleep(std::uint32_t milliseconds) override;
  void ShowMessage(const Text& text, const Text& caption) override;

  Text CommonAppDataFolder() override;
  bool FileExists(const Text& path) override;
  void CreateFolder(const Text& path) override;
  std::vector<std::uint8_t> ReadFileBytes(const Text& path, std::size_t maxBytes) override;
  void WriteFileReplacing(const Text& path, const std::vector<std::uint8_t>& bytes) override;
  bool DeleteFileAt(const Text& path) override;

  void SetTrayIcon(const Text& iconFile) override;
  HelperWindowId CreateHelperWindow() override;
  void DestroyHelperWindow(HelperWindowId window) override;
  bool HelperWindowExists(HelperWindowId window) override;
  bool HelperWindowVisible(HelperWindowId window) override;
  void SetHelperWindowText(HelperWindowId window, const Text& text) override;
  void ShowCandidates(HelperWindowId window, const CandidateList& list) override;
  void SetShifterKeyText(const Text& text) override;
  void SetTrayTip(const Text& tip) override;

  void WatchDesktop(DesktopHandler handler) override;
  bool InputDesktopIsOurs() override;
  bool WindowAboveProgram(WindowHandle window) override;
  Text WindowClassName(WindowHandle window) override;
  Text WindowProcessName(WindowHandle window) override;

 private:
  // A message-only window that owns the clipboard while we write to it:
  // SetClipboardData may fail for a clipboard opened without an owner.
  void* ClipboardOwner();

  AppWindows& windows_;
  void* clipboardOwner_ = nullptr;  // HWND

 public:
  // Messages of the clipboard owner window: delayed rendering and the timer
  // of ScheduleClipboardWork.
  void ClipboardOwnerMessage(unsigned message, std::uintptr_t wParam);

 private:
  void RenderOfferedText();
  Text offeredText_;
  ClipboardCallback taken_ = nullptr;
  ClipboardCallback work_ = nullptr;
};

}  // namespace tivolen
