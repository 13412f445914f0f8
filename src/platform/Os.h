// The one narrow interface through which the keyboard path (src/input) and the
// settings code reach the operating system. It speaks in plain data types
// that mirror the Win32 records field by field, so that the portable code can
// be run against the simulated desktop in tests and against Win32 in the
// program.
//
// Two threads call it. The hook thread serves the low-level hooks and the
// focus and caret events, and its message loop does nothing else: the hook
// procedures decide and inject there, and nothing that can wait runs on it.
// The window thread owns the program's windows and the clipboard window; the
// clipboard, the files and the windows are used from there. Each call below
// says where it may be made; calls that say nothing may be made on either.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/Text.h"
#include "platform/AppWindows.h"
#include "platform/ClipboardContent.h"
#include "platform/KeyConstants.h"

namespace tivolen {

// A failure of the operating system: a clipboard that cannot be opened, a
// file that cannot be created, read or written. what() is a readable text.
class OsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A top-level window; 0 is none.
using WindowHandle = std::uintptr_t;

// One key event as the low-level keyboard hook receives it (KBDLLHOOKSTRUCT).
struct KeyEvent {
  std::uint32_t vkCode = 0;
  std::uint32_t scanCode = 0;
  std::uint32_t flags = 0;  // LlkhfExtended, LlkhfInjected, LlkhfAltDown, LlkhfUp
  std::uint32_t time = 0;
  std::uintptr_t dwExtraInfo = 0;
};

// The hook's verdict on one event.
enum class HookResult : int {
  Pass = 0,     // the event goes on (the Win32 hook calls the next hook)
  Swallow = 1,  // the event is discarded
};

// The portable hook procedure that the operating system calls for every key
// event. Errors must not leave it.
using KeyboardHandler = HookResult (*)(const KeyEvent& event);

// What the low-level mouse hook calls for every mouse event; buttonDown is
// true for the press of any mouse button.
using MouseButtonHandler = void (*)(bool buttonDown);

// A change of the keyboard focus or a move of the text caret in another
// program (WinEvents EVENT_OBJECT_FOCUS and EVENT_OBJECT_LOCATIONCHANGE of
// OBJID_CARET). window and where name the place: for the focus the window
// that has it (where tells fields apart when the Os knows them inside one
// window), for the caret its window and top-left corner; two events with the
// same window and where describe the same place. time is when the
// event happened (GetTickCount's clock). A focus event also names the
// element that took the focus inside the window (the WinEvent's object and
// child ids): a browser's fields share one window.
struct FocusCaretEvent {
  enum class Kind { Focus, Caret };
  Kind kind = Kind::Focus;
  WindowHandle window = 0;
  std::int32_t where[2] = {0, 0};
  std::uint32_t time = 0;
  std::int32_t object = 0;
  std::int32_t child = 0;
};
using FocusCaretHandler = void (*)(const FocusCaretEvent& event);

// Work handed to a thread's message loop.
using Work = std::function<void()>;

// A program asks for the text offered by delayed rendering. readerProcess is
// the process of the window that holds the clipboard open
// (GetOpenClipboardWindow), 0 when it opened the clipboard without a window.
// The answer says whether the Os renders the text for it; a reader that is
// refused gets nothing, and the text stays promised.
using RenderRequest = std::function<bool(std::uint32_t readerProcess)>;

// What the desktop tells the program besides keys: the session was locked
// or unlocked (WTS session notifications), another desktop took the input or
// gave it back (the secure desktop of the lock screen, Ctrl+Alt+Del and UAC
// prompts), another window came to the foreground.
enum class DesktopEvent { SessionLocked, SessionUnlocked, DesktopSwitched, ForegroundChanged };
using DesktopHandler = void (*)(DesktopEvent event);

// The control with the keyboard focus in the foreground window, as the
// window records say: its window (0: none known), its window class and its
// window style (GWL_STYLE, where an edit control keeps its Es... styles).
struct FocusedControl {
  WindowHandle control = 0;
  Text className;
  std::uint32_t style = 0;
};

// What an edit control shows around its caret: the selection (start and end,
// in units; the same for none), the length of its text and the text before
// the selection's start.
struct EditSelection {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t length = 0;
  Text before;
};

// A registered keyboard hook; 0 is none.
using HookHandleType = std::uintptr_t;

// One key event to inject with SendInput (the KEYBDINPUT part of an INPUT
// record of type INPUT_KEYBOARD).
struct KeyInput {
  std::uint16_t wVk = 0;
  std::uint16_t wScan = 0;
  std::uint32_t dwFlags = 0;  // KeyEventFKeyUp, KeyEventFUnicode, KeyEventFExtendedKey
  std::uint32_t time = 0;
  std::uintptr_t dwExtraInfo = 0;
};

// The 256-byte keyboard state (GetKeyboardState): bit 0x80 is "down",
// bit 0x01 is "toggled".
using KeyboardState = std::array<std::uint8_t, 256>;

class Os : public AppWindows {
 public:
  // Threads. PostToHookThread and PostToWindowThread run work from that
  // thread's message loop, after the call running there now has returned, in
  // the order posted; the poster never waits. OnHookThread tells whether the
  // caller runs on the hook thread.
  virtual void PostToHookThread(Work work) = 0;
  virtual void PostToWindowThread(Work work) = 0;
  virtual bool OnHookThread() = 0;

  // Hooks, registered and removed on the hook thread, whose procedures are
  // then called there. SetKeyboardHook registers handler as the system-wide
  // low-level keyboard hook (SetWindowsHookExW with WH_KEYBOARD_LL) and
  // returns its handle, or 0 when registration failed. On a pass verdict the
  // Win32 hook returns what CallNextHookEx gives, so other programs' hooks
  // keep working. RemoveKeyboardHook unregisters (UnhookWindowsHookEx); a
  // handle that is not registered does nothing. Neither reports failure
  // beyond its result.
  virtual HookHandleType SetKeyboardHook(KeyboardHandler handler) = 0;
  virtual bool RemoveKeyboardHook(HookHandleType hook) = 0;
  // Mouse hook (WH_MOUSE_LL): handler is called for every mouse event, told
  // whether it is a button press; every event goes on to the next hook.
  // Registration and removal as for the keyboard hook.
  virtual HookHandleType SetMouseHook(MouseButtonHandler handler) = 0;
  virtual bool RemoveMouseHook(HookHandleType hook) = 0;
  // Focus and caret events of other programs (SetWinEventHook, out of
  // context), delivered to the hook thread's message loop.
  virtual HookHandleType SetFocusCaretHook(FocusCaretHandler handler) = 0;
  virtual bool RemoveFocusCaretHook(HookHandleType hook) = 0;

  // Injection. SendKeyInput sends exactly one key event with one SendInput
  // call and returns the number of events the system accepted (0 or 1).
  // KeybdEvent is keybd_event. Events injected while the hook handles an
  // event come back through the hook after it has returned, in the order
  // sent.
  virtual std::uint32_t SendKeyInput(const KeyInput& input) = 0;
  virtual void KeybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                          std::uintptr_t extraInfo) = 0;

  // Keyboard layout. MapVirtualKeyCode is MapVirtualKeyW (MapVkVscToVk,
  // MapVkVkToVsc; 0 when there is no translation). ReadKeyboardState is
  // GetKeyboardState for the calling thread (false on failure). KeyToAscii is
  // ToAscii: it writes up to two units into out and returns their number, 0
  // for no character and a negative value for a dead key. UpperCase is
  // CharUpperBuffW applied to text in place.
  virtual std::uint32_t MapVirtualKeyCode(std::uint32_t code, std::uint32_t mapType) = 0;
  virtual bool ReadKeyboardState(KeyboardState& state) = 0;
  virtual int KeyToAscii(std::uint32_t vk, std::uint32_t scanCode, const KeyboardState& state,
                         std::array<std::uint16_t, 2>& out, std::uint32_t flags) = 0;
  virtual void UpperCase(Text& text) = 0;
  // The live key state, which unlike ReadKeyboardState does not lag behind
  // keys typed into other programs. KeyDownNow is GetAsyncKeyState's "down"
  // bit (false for every key while another desktop has the input; inside a
  // low-level hook the event's own key is not updated yet).
  // ForegroundKeyToggled is the toggle bit of a key as the foreground
  // window's thread has it: GetKeyState follows the keyboard messages the
  // calling thread reads, and the program's threads read none. KeyToUnicode
  // is ToUnicodeEx with the keyboard layout of the foreground window's
  // thread: out and the result as for KeyToAscii.
  virtual bool KeyDownNow(std::uint32_t vk) = 0;
  virtual bool ForegroundKeyToggled(std::uint32_t vk) = 0;
  virtual int KeyToUnicode(std::uint32_t vk, std::uint32_t scanCode, const KeyboardState& state,
                           std::array<std::uint16_t, 2>& out, std::uint32_t flags) = 0;

  // Clipboard, from the window thread only: a program that asks for a
  // delayed-rendered format, or whose content is read, may take seconds to
  // answer. Text in CF_UNICODETEXT. Each call opens the clipboard with a
  // single attempt, without retry, and throws OsError when that or any later
  // step fails (above all when another program holds the clipboard open).
  // ReadClipboardText gives an empty text when the clipboard holds no text;
  // WriteClipboardText empties the clipboard and stores the text followed by
  // one zero unit.
  virtual Text ReadClipboardText() = 0;
  virtual void WriteClipboardText(const Text& text) = 0;

  // Keeping the user's clipboard around a paste. Every write below and
  // WriteClipboardText mark the content with the formats that keep it out of
  // clipboard history, the cloud clipboard and clipboard monitors. Each opens
  // the clipboard once and throws OsError when that fails.
  // ClipboardSequence is GetClipboardSequenceNumber: it changes whenever the
  // content changes. ClipboardOwnedByProgram: the program's clipboard window
  // owns the clipboard, so what it holds is what the program last wrote or
  // offered. ReadClipboard gives every format whose data can be kept (memory
  // as bytes, GDI objects in a form they can be made again from; marker
  // formats left out); when the owner does not render a format at all, the
  // formats after it are not asked for. WriteClipboard empties the clipboard
  // and stores content. OfferClipboardText empties the clipboard and
  // promises text in CF_UNICODETEXT by delayed rendering: when a program asks
  // for it, request decides whether it gets it (the asking program holds the
  // clipboard open meanwhile, so request must not wait). When the clipboard
  // window goes away with the text still promised, the text is rendered.
  virtual std::uint32_t ClipboardSequence() = 0;
  virtual bool ClipboardOwnedByProgram() = 0;
  virtual ClipboardContent ReadClipboard() = 0;
  virtual void WriteClipboard(const ClipboardContent& content) = 0;
  virtual void OfferClipboardText(const Text& text, RenderRequest request) = 0;
  // Runs work from the window thread's message loop once at least
  // milliseconds have passed (0: after the current message), never inside the
  // current call. A new request replaces one not yet run. Window thread only.
  virtual void ScheduleClipboardWork(std::uint32_t milliseconds, Work work) = 0;
  // How long after a change of the clipboard the program waits before the
  // window reads it: clipboard monitors open it right after every change,
  // and a window that finds it open pastes nothing.
  virtual std::uint32_t ClipboardSettleMs() { return 0; }

  // Sends the events with one SendInput call, so that no other input lands
  // between them; returns how many the system accepted.
  virtual std::uint32_t SendKeyInputs(const std::vector<KeyInput>& inputs) = 0;

  // The desktop around the keyboard. WatchDesktop has handler called, from
  // the message loop of the thread that first asked (the hook thread), for
  // every DesktopEvent; nullptr stops it. InputDesktopIsOurs is false while another desktop (the
  // secure one) takes the keyboard's input. WindowAboveProgram is true for a window of a process at
  // a higher integrity level than the program (an elevated program while this one is not): Windows
  // passes none of its keys to the program's hooks and drops the keys the program injects while it
  // has the focus. WindowClassName and WindowProcessName (the file name of the program,
  // "Teams.exe") say what a top-level window is; empty when unknown.
  virtual void WatchDesktop(DesktopHandler handler) = 0;
  virtual bool InputDesktopIsOurs() = 0;
  virtual bool WindowAboveProgram(WindowHandle window) = 0;
  virtual Text WindowClassName(WindowHandle window) = 0;
  virtual Text WindowProcessName(WindowHandle window) = 0;
  // Whether the control with the keyboard focus in the foreground window is
  // a password field (an edit control with ES_PASSWORD). Reads window
  // records only: never waits for the window's program.
  virtual bool FocusIsPassword() = 0;
  // The control with the keyboard focus in the foreground window. Reads
  // window records only: never waits for the window's program.
  virtual FocusedControl FocusedControlNow() = 0;
  // Asks an edit control of another program for its selection and the text
  // before it (EM_GETSEL, WM_GETTEXT). Waits for the control's program, a
  // short while at most: nothing when it does not answer in time, is gone,
  // or its selection lies too far into its text to be told. Window thread
  // only.
  virtual std::optional<EditSelection> ReadEditSelection(WindowHandle control) = 0;
  // Asks UI Automation whether the element with the keyboard focus is a
  // password field (its IsPassword property): browsers and most programs of
  // today draw their fields themselves, with no ES_PASSWORD to read. Never
  // waits: the answer comes later as work posted to the hook thread, false
  // when UI Automation cannot tell (a program that does not answer within
  // the client's time-outs). Only the latest question is answered; a
  // program that never answers delays it by AutomationStuckMs at most
  // (AutomationWorkers.h).
  virtual void AskFocusIsPassword(std::function<void(bool password)> answer) = 0;

  // Desktop and time. MessageBeep(type), GetForegroundWindow, GetTickCount,
  // Sleep, and a message box with no owner window, an OK button only and no
  // icon, which returns when the user has closed it.
  virtual void MessageBeep(std::uint32_t type) = 0;
  virtual WindowHandle ForegroundWindow() = 0;
  // Other programs' windows, neither of which waits for the window's
  // program. WindowBelongsTo: the window, or one of its child windows,
  // belongs to the process (a store app's frame holds the app's window as a
  // child).
  virtual bool WindowBelongsTo(WindowHandle window, std::uint32_t process) = 0;
  // Asks the thread of the window's focused control for an answer
  // (SendMessageCallback with WM_NULL) and runs answered on the window
  // thread once it has given one: it has come back to its message loop. A
  // busy program answers when it has finished what it was doing, one that
  // has stopped answering never; for a window that is gone, answered runs
  // at once. Window thread only; the caller never waits.
  virtual void PingWindow(WindowHandle window, Work answered) = 0;
  virtual std::uint32_t TickCount() = 0;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  virtual void ShowMessage(const Text& text, const Text& caption) = 0;

  // Files of the settings. Paths are full paths with backslashes.
  // CommonAppDataFolder is the machine's common application-data folder
  // (CSIDL_COMMON_APPDATA) without a trailing backslash, or an empty text
  // when the system does not name one. FileExists is true for a plain file
  // only, never for a folder. CreateFolder creates one folder whose parent
  // exists; a folder already there is fine; it throws OsError otherwise.
  // ReadFileBytes opens a file for reading only, sharing reading, writing
  // and deleting with other programs (so that their handles on it do not
  // make the open fail, unless one shares no reading), and reads up to
  // maxBytes; it throws OsError when the file cannot be opened or a read
  // fails, and gives fewer bytes only when the file ends early.
  // WriteFileReplacing writes the bytes to a temporary file of a name no
  // other file has in the same folder and then puts it in place of the old
  // file in one step, so a failure never leaves a short file behind; while
  // another program holds the old file open that step fails and the old file
  // stays as it was. It throws OsError on failure. DeleteFileAt gives false
  // when the file could not be deleted (another program holds it open
  // without sharing deleting).
  virtual Text CommonAppDataFolder() = 0;
  virtual bool FileExists(const Text& path) = 0;
  virtual void CreateFolder(const Text& path) = 0;
  virtual std::vector<std::uint8_t> ReadFileBytes(const Text& path, std::size_t maxBytes) = 0;
  virtual void WriteFileReplacing(const Text& path, const std::vector<std::uint8_t>& bytes) = 0;
  virtual bool DeleteFileAt(const Text& path) = 0;

  // The user's own files (what the everyday spelling learned of the writer).
  // LocalAppDataFolder is the user's local, non-roaming application-data
  // folder (CSIDL_LOCAL_APPDATA) without a trailing backslash, or an empty
  // text when the system does not name one. MoveFileTo renames a file,
  // never over another, nor one another program holds open without sharing
  // deleting; it throws
  // OsError on failure. LocalDate is today's date as YYYY-MM-DD.
  virtual Text LocalAppDataFolder() = 0;
  virtual void MoveFileTo(const Text& from, const Text& to) = 0;
  virtual Text LocalDate() = 0;
};

// Installs the Os that TheOs gives (the program's Win32 one, or a simulated
// desktop). Returns the previous one.
Os* SetOs(Os* os);
// The installed Os. Throws OsError when none is installed.
Os& TheOs();

}  // namespace tivolen
