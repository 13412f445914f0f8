// The real operating system behind the Os interface. It is made on the
// window thread, which owns its clipboard window; the hooks are installed on
// the hook thread it starts. The program's own windows are not part of it:
// their calls go to the AppWindows that the program hands in.
#pragma once

#include "platform/AutomationThreads.h"
#include "platform/Os.h"
#include "platform/win32/FocusAutomation.h"
#include "platform/win32/HookThread.h"

namespace tivolen {

class Win32Os final : public Os {
 public:
  explicit Win32Os(AppWindows& windows);
  ~Win32Os() override;
  Win32Os(const Win32Os&) = delete;
  Win32Os& operator=(const Win32Os&) = delete;

  // Ends the hook thread (after the hooks have been removed), so that no
  // hook call and no work runs there any more.
  void StopHookThread() {
    automation_.Stop();  // it posts to the hook thread
    hookThread_.Stop();
  }

  void PostToHookThread(Work work) override;
  void PostToWindowThread(Work work) override;
  bool OnHookThread() override { return hookThread_.IsCurrent(); }
  HookHandleType SetKeyboardHook(KeyboardHandler handler) override;
  bool RemoveKeyboardHook(HookHandleType hook) override;
  HookHandleType SetMouseHook(MouseButtonHandler handler) override;
  bool RemoveMouseHook(HookHandleType hook) override;
  HookHandleType SetFocusCaretHook(FocusCaretHandler handler) override;
  bool RemoveFocusCaretHook(HookHandleType hook) override;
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
  bool ClipboardOwnedByProgram() override;
  ClipboardContent ReadClipboard() override;
  void WriteClipboard(const ClipboardContent& content) override;
  void OfferClipboardText(const Text& text, RenderRequest request) override;
  void ScheduleClipboardWork(std::uint32_t milliseconds, Work work) override;
  std::uint32_t ClipboardSettleMs() override { return 20; }
  std::uint32_t SendKeyInputs(const std::vector<KeyInput>& inputs) override;

  void MessageBeep(std::uint32_t type) override;
  WindowHandle ForegroundWindow() override;
  bool WindowBelongsTo(WindowHandle window, std::uint32_t process) override;
  void PingWindow(WindowHandle window, Work answered) override;
  std::uint32_t TickCount() override;
  void Sleep(std::uint32_t milliseconds) override;
  void ShowMessage(const Text& text, const Text& caption) override;

  Text CommonAppDataFolder() override;
  bool FileExists(const Text& path) override;
  void CreateFolder(const Text& path) override;
  std::vector<std::uint8_t> ReadFileBytes(const Text& path, std::size_t maxBytes) override;
  void WriteFileReplacing(const Text& path, const std::vector<std::uint8_t>& bytes) override;
  bool DeleteFileAt(const Text& path) override;
  Text LocalAppDataFolder() override;
  void MoveFileTo(const Text& from, const Text& to) override;
  Text LocalDate() override;

  void SetTrayIcon(const Text& iconFile) override;
  HelperWindowId CreateHelperWindow() override;
  void DestroyHelperWindow(HelperWindowId window) override;
  bool HelperWindowExists(HelperWindowId window) override;
  bool HelperWindowVisible(HelperWindowId window) override;
  void SetHelperWindowText(HelperWindowId window, const Text& text) override;
  void ShowCandidates(HelperWindowId window, const CandidateList& list) override;
  void SetShifterKeyText(const Text& text) override;
  void SetTrayTip(const Text& tip) override;
  void ShowTrayBalloon(const Text& title, const Text& text) override;

  void WatchDesktop(DesktopHandler handler) override;
  bool InputDesktopIsOurs() override;
  bool WindowAboveProgram(WindowHandle window) override;
  Text WindowClassName(WindowHandle window) override;
  bool FocusIsPassword() override;
  void AskFocusIsPassword(std::function<void(bool password)> answer) override;
  Text WindowProcessName(WindowHandle window) override;
  FocusedControl FocusedControlNow() override;
  std::optional<EditSelection> ReadEditSelection(WindowHandle control) override;

  // Messages of the clipboard window: delayed rendering, the timer of
  // ScheduleClipboardWork and work posted to the window thread.
  void ClipboardWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

 private:
  void RenderOfferedText();
  void RenderAllFormats();

  AppWindows& windows_;
  // A message-only window of the window thread: it owns the clipboard while
  // the program writes to it (SetClipboardData may fail for a clipboard
  // opened without an owner), answers delayed rendering, and receives work
  // posted to the window thread.
  void* clipboardWindow_ = nullptr;  // HWND
  Text offeredText_;
  bool promised_ = false;  // offeredText_ is on the clipboard, not yet rendered
  RenderRequest request_;
  Work work_;
  win32::HookThread hookThread_;
  AutomationThreads automation_{
      &win32::MakeFocusAutomation, [this](AutomationThreads::Answer answer, bool password) {
        hookThread_.Post([answer = std::move(answer), password] { answer(password); });
      }};
};

}  // namespace tivolen
