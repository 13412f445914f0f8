#include "input/InputState.h"

#include "input/FocusCaretWatch.h"
#include "input/output/ClipboardKeeper.h"
#include "input/output/CompletingFields.h"
#include "input/output/KeyRouteApps.h"

namespace tivolen {

std::uint8_t SinhalaMode = 0;
std::uint8_t ShiftDown = 0;
std::uint8_t CtrlAltDown = 0;
std::uint8_t HeldModifiers = 0;
std::uint32_t SwallowedLetters = 0;
TypingStyles WordStyles;
PasswordFocus FocusPassword;
std::uint8_t CapsLock = 0;
std::uint8_t SessionLocked = 0;
std::uint8_t OtherDesktop = 0;
WindowHandle UnreachableWindow = 0;
Text TypedWord;
WindowHandle WordWindow = 0;
std::uint32_t WordNumber = 0;
std::uint8_t CaptureShifterKey = 0;
HookHandleType HookHandle = 0;
HookHandleType MouseHookHandle = 0;
HookHandleType FocusCaretHookHandle = 0;
std::vector<WindowHandle> SinhalaWindows;
WindowHandle LastForegroundWindow = 0;
Text SavedClipboardText;
HelperWindowId HelperWindow = NoHelperWindow;

void ResetInputState() {
  SinhalaMode = 0;
  ShiftDown = 0;
  CtrlAltDown = 0;
  HeldModifiers = 0;
  SwallowedLetters = 0;
  WordStyles = {};
  FocusPassword = {};
  CapsLock = 0;
  SessionLocked = 0;
  OtherDesktop = 0;
  UnreachableWindow = 0;
  TypedWord.clear();
  WordWindow = 0;
  WordNumber = 0;
  CaptureShifterKey = 0;
  HookHandle = 0;
  MouseHookHandle = 0;
  FocusCaretHookHandle = 0;
  SinhalaWindows.clear();
  LastForegroundWindow = 0;
  SavedClipboardText.clear();
  HelperWindow = NoHelperWindow;
  keeper::Reset();
  ResetFocusCaretWatch();
  ResetKeyRouteApps();
  ForgetCompletingFields();
}

}  // namespace tivolen
