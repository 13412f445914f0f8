// Focus and caret events of other programs (WinEvents, out of context): text
// that arrives without keys (the emoji panel, voice typing, handwriting)
// moves the caret, and another control taking the focus moves the place
// where typing lands. The system posts the events to the installing thread,
// the hook thread, whose message loop hands them to the handler.
#include "platform/win32/Win32Os.h"
#include "platform/win32/WinApi.h"

namespace tivolen {

namespace {

struct FocusCaretHooks {
  FocusCaretHandler handler = nullptr;
  HWINEVENTHOOK focus = nullptr;
  HWINEVENTHOOK caret = nullptr;
};

// The hook thread alone installs, removes and is called.
FocusCaretHooks hooks;

void CALLBACK FocusCaretProc(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                             DWORD thread, DWORD time) {
  if (hooks.handler == nullptr) return;
  FocusCaretEvent seen;
  seen.time = time;
  if (event == EVENT_OBJECT_FOCUS) {
    // The focus counts by window: the accessible objects inside one (a list's
    // items, the parts of a page) come and go as programs serve screen
    // readers, with the caret where it was.
    seen.kind = FocusCaretEvent::Kind::Focus;
    seen.window = reinterpret_cast<WindowHandle>(window);
    seen.object = object;
    seen.child = child;
  } else {
    // Every object's moves arrive here (the mouse pointer's among them); only
    // the caret's count, read where the system keeps it for its thread.
    if (object != OBJID_CARET) return;
    // Only the caret where the user types counts.
    if (GetWindowThreadProcessId(GetForegroundWindow(), nullptr) != thread) return;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(thread, &info) || info.hwndCaret == nullptr) return;
    seen.kind = FocusCaretEvent::Kind::Caret;
    seen.window = reinterpret_cast<WindowHandle>(info.hwndCaret);
    seen.where[0] = info.rcCaret.left;
    seen.where[1] = info.rcCaret.top;
  }
  try {
    hooks.handler(seen);
  } catch (...) {
    // Nothing may unwind into the system's call.
  }
}

HWINEVENTHOOK HookOne(DWORD event) {
  // The program's own windows (the main window's controls) are left out.
  return SetWinEventHook(event, event, nullptr, FocusCaretProc, 0, 0,
                         WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
}

}  // namespace

HookHandleType Win32Os::SetFocusCaretHook(FocusCaretHandler handler) {
  RemoveFocusCaretHook(1);
  hooks.handler = handler;
  hooks.focus = HookOne(EVENT_OBJECT_FOCUS);
  hooks.caret = HookOne(EVENT_OBJECT_LOCATIONCHANGE);
  if (hooks.focus == nullptr && hooks.caret == nullptr) return 0;
  return 1;  // one pair per process
}

bool Win32Os::RemoveFocusCaretHook(HookHandleType hook) {
  if (hook == 0) return false;
  bool removed = false;
  for (HWINEVENTHOOK* one : {&hooks.focus, &hooks.caret}) {
    if (*one != nullptr && UnhookWinEvent(*one)) removed = true;
    *one = nullptr;
  }
  return removed;
}

}  // namespace tivolen
