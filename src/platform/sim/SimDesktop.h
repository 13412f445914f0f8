// A desktop in memory that behaves like Windows where the keyboard path
// relies on it: physical keys go through the installed low-level hook; events
// the hook injects while it handles one event are queued and come back
// through the hook after it returns; what passes reaches the focused window's
// text field, which applies it like an edit control on a US keyboard, at its
// caret (moved by the arrows, Home, End and mouse clicks). Mouse button
// presses go through the low-level mouse hook. It also
// holds the clipboard, beeps, message boxes, the program's own windows and
// the settings files, each able to fail where the real one can.
//
// The program's two threads are modelled as two queues of posted work: work
// posted from a hook call or from other posted work runs after that call has
// returned, the hook thread's first; work posted to an idle hook thread runs
// at once. The clock stands still unless a test waits or a call takes time:
// reading a slow clipboard owner's content charges its render time to the
// call that reads, so the time a hook call takes shows whether it waited.
//
// A SimDesktop is a plain value: copying it copies the whole desktop.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/AutomationWorkers.h"
#include "platform/Os.h"
#include "platform/sim/KeyboardLayouts.h"

namespace tivolen::sim {

// How "another program" holds the clipboard open.
enum class ClipboardHold {
  None,    // every open succeeds
  Once,    // the next open fails, later ones succeed
  Always,  // every open fails
};

// The formats that keep content out of clipboard history, the cloud
// clipboard and monitors, as this desktop registers them. The program's
// writes carry all four; another program's copy carries none.
inline constexpr std::uint32_t SimCfExcludeFromMonitors = 0xC101;
inline constexpr std::uint32_t SimCfCanIncludeInHistory = 0xC102;
inline constexpr std::uint32_t SimCfCanUploadToCloud = 0xC103;
inline constexpr std::uint32_t SimCfClipboardViewerIgnore = 0xC104;

// How long Windows waits for a clipboard owner to render a format before the
// reader gets nothing.
inline constexpr std::uint32_t RenderTimeoutMs = 30000;

// The owner of the content on the clipboard renders its formats on demand
// (delayed rendering), as Office programs do: the first reader of each format
// waits renderMs for it, or RenderTimeoutMs for nothing when it never renders.
struct SlowClipboardOwner {
  std::uint32_t renderMs = 0;
  bool rendersNever = false;
};

// A clipboard manager: delayMs after every change of the clipboard it reads
// the text, unless the content carries the marker formats and it honours
// them. What it got is kept, oldest first.
struct ClipboardReader {
  std::uint32_t process = 0;
  std::uint32_t delayMs = 0;
  bool honoursMarkers = false;
  std::vector<Text> texts;
};

// One event the program injected, as it was handed to the system.
struct Injection {
  enum class Call { SendInput, KeybdEvent };
  Call call = Call::SendInput;
  KeyInput input;  // for keybd_event: wVk, wScan, dwFlags and dwExtraInfo
};

struct SimHelperWindow {
  bool visible = false;
  bool hasPicture = true;
  Text label;
  CandidateList candidates{};  // the last list handed to it
};

// Faults of the file system, for the settings' failure handling.
struct FileFaults {
  bool openFails = false;                     // ReadFileBytes cannot open any file
  std::optional<std::size_t> readStopsAfter;  // reading delivers at most this many bytes
  bool readFails = false;                     // ReadFileBytes opens the file, then a read fails
  bool writeFails = false;                    // WriteFileReplacing fails
  bool deleteFails = false;                   // DeleteFileAt fails
  bool moveFails = false;                     // MoveFileTo fails
};

// Another program's open handle on a file (a backup or sync program, an
// editor), with what its share mode lets others do meanwhile, as CreateFile
// has it: the program's reading (which shares everything) fails only when
// the handle shares no reading; replacing the file (MoveFileEx over it)
// fails whatever the handle shares; renaming or deleting it fails unless
// the handle shares deleting. The program lets go at tick releasedAt, if
// given.
struct OtherProgramHandle {
  bool sharesRead = false;
  bool sharesDelete = false;
  std::optional<std::uint32_t> releasedAt;
};

// A balloon notification from the program's tray icon.
struct TrayBalloon {
  Text title;
  Text text;
};

// The label text a new helper window is created with.
inline const Text HelperDesignText =
    u"\u0d9a\u0dd4\u0db8\u0d9a\u0dca \u0dc4\u0ddd "
    u"\u0dba\u0dad\u0dd4\u0dbb\u0dd4 "
    u"\u0dbd\u0dd2\u0dba\u0db1\u0dba "
    u"\u0d9a\u0dbb\u0db1\u0dca\u0db1";

// How a field completes what is typed, as each kind is documented to: the
// rest of the first remembered entry that the whole text begins (compared
// without regard to case) is appended, selected, so that the next character
// replaces it and a Backspace or Delete takes it. Nothing is appended after
// a Backspace or Delete, nor while the caret is short of the text's end.
struct FieldCompletion {
  enum class Style {
    None,
    // Windows' autocomplete object in append mode (IAutoComplete2 with
    // ACO_AUTOAPPEND, SHAutoComplete): at once, after a typed character and,
    // as Wine's does, after a paste.
    AutoCompleteObject,
    // A browser's address bar: the completion comes from the browser's
    // history a moment later (before the user's next key), and only while the
    // text is still what it was made for.
    AddressBar,
    // A spreadsheet's cell: after a typed character, only when exactly one
    // entry of the column begins with the text.
    SpreadsheetCell,
  };
  Style style = Style::None;
  std::vector<Text> entries;  // tried in this order
};

// What kind of program a window belongs to.
struct WindowKind {
  Text className = u"Edit";
  Text processName = u"notepad.exe";
  // The program's process; 0: a program of the window's own.
  std::uint32_t process = 0;
  // An elevated (administrator's) program: no low-level hook of the program
  // sees the keys typed there, and keys the program injects while it has the
  // focus are dropped.
  bool elevated = false;
  // One Backspace erases the whole letter cluster before the caret (a base
  // letter with its signs), as some chat and terminal applications do.
  bool erasesClusters = false;
  // Its text field is a password field (ES_PASSWORD).
  bool password = false;
  // The fields (counted by MoveFocusWithin from 0) that UI Automation calls
  // password fields without ES_PASSWORD, as a browser's login form.
  std::set<std::int32_t> automationPasswords;
  // Its program never answers UI Automation (hung, or a provider stuck).
  bool automationHangs = false;
  // The control that has the keyboard focus: its window class and style
  // (notepad's multi-line edit control unless said otherwise), and how it
  // completes what is typed.
  Text fieldClass = u"Edit";
  std::uint32_t fieldStyle = EsMultiline;
  FieldCompletion completion;
  // How long its program takes to answer UI Automation (a browser builds
  // its accessibility tree when first asked).
  std::uint32_t automationAnswerMs = 0;
};

class SimDesktop final : public Os {
 public:
  SimDesktop();

  // ---- The user's side ----

  // Opens a top-level window with an empty text field, in a program of its
  // own, and brings it to the foreground. A handle may be given to reuse the
  // value of a closed window.
  WindowHandle OpenWindow(WindowHandle handle = 0);
  WindowHandle OpenWindowOf(const WindowKind& kind, WindowHandle handle = 0);
  void CloseWindow(WindowHandle window);
  // Brings a window to the foreground (0: the bare desktop, nothing focused);
  // its text field gets the focus.
  void Focus(WindowHandle window);
  // The process of a window's program.
  std::uint32_t WindowProcess(WindowHandle window) const;
  // A window whose Ctrl+V never reads the clipboard (a field that takes no
  // pasting).
  void SetWindowTakesPastes(WindowHandle window, bool takes);
  // Windows whose program has stopped answering: they answer no ping.
  std::set<WindowHandle> hungWindows;
  // Text that arrives without keys (the emoji panel, voice typing,
  // handwriting): inserted at the caret of the window's field.
  void InsertWithoutKeys(WindowHandle window, const Text& text);
  // The window's program moves the focus to another of its fields by itself
  // (a form that goes on to the next box). The desktop keeps one text per
  // window: typing goes on at the end of it.
  void MoveFocusWithin(WindowHandle window);
  // The focused program announces the focus again where it already is, as
  // programs do when their content changes.
  void AnnounceFocusAgain();

  // The secure desktop of Win+L (locksSession), Ctrl+Alt+Del or a UAC
  // prompt takes the input: keys pressed and released meanwhile change the
  // system's key state but reach no hook and no window, and GetAsyncKeyState
  // reports every key up to the program. Leaving it gives the input back.
  void EnterSecureDesktop(bool locksSession);
  void LeaveSecureDesktop();
  bool onSecureDesktop() const { return secureDesktop_; }
  // The text in a window's field (empty for an unknown window).
  const Text& WindowText(WindowHandle window) const;
  // Replaces the text; the caret goes to its end.
  void SetWindowText(WindowHandle window, const Text& text);
  // Where the caret stands, in units from the start of the text.
  std::size_t Caret(WindowHandle window) const;
  // How many units before the caret are selected (a field's completion).
  std::size_t Selected(WindowHandle window) const;

  // A left click into a window's text: the mouse hook sees the press, the
  // window comes to the foreground and the caret moves to position (at most
  // the end of the text).
  void Click(WindowHandle window, std::size_t position);
  // A press and release of some other mouse button that changes nothing on
  // the desktop.
  void ClickOtherButton();
  // The mouse moves: input the mouse hook hears, with no button.
  void MoveMouse();

  // The keyboard layout of the foreground window, which decides the virtual
  // key each physical key sends and what it types there, and the one of the
  // program's own thread, which MapVirtualKeyW and ToAscii use.
  Layout layout = Layout::Us;
  Layout programLayout = Layout::Us;

  // Presses or releases a physical key, named by the virtual key a US layout
  // gives it (VkShift, VkControl and VkMenu mean the left ones). Returns
  // the hook's verdict on that event; events injected meanwhile have been
  // handled when it returns. Pressing a key already down is a repeat.
  HookResult Press(std::uint32_t vk);
  HookResult Release(std::uint32_t vk);
  // Press and release.
  void Tap(std::uint32_t vk);
  // Any event as the hardware or another program would produce it.
  HookResult SendEvent(const KeyEvent& event);
  // A key event injected by another program (a key remapper, a remote-desktop
  // client): virtual key and scan code as SendInput gives them, injected flag.
  HookResult SendFromOtherProgram(std::uint32_t vk, bool release);

  // Lets time pass: work the program scheduled runs when it is due.
  void Wait(std::uint32_t milliseconds);
  // Runs the work posted so far (a tick of both message loops).
  void RunPosted();
  // While windowLags is set, events reach the windows' queue but no window
  // handles them (a busy application); CatchUp handles them all, in order,
  // and clears windowLags. The key state follows the events at once.
  bool windowLags = false;
  void CatchUp();

  // Another program copies content (replacing the clipboard's), as the user's
  // Ctrl+C does; it lands in clipboard history. The owner may render slowly.
  void Copy(const ClipboardContent& content, std::optional<SlowClipboardOwner> owner = {});
  void CopyText(const Text& text);
  // Everything on the clipboard now, the text first; a promised text that no
  // one asked for yet is not there.
  ClipboardContent ClipboardNow() const;

  // ---- Os ----

  void PostToHookThread(Work work) override;
  void PostToWindowThread(Work work) override;
  bool OnHookThread() override { return thread_ == Thread::Hook; }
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
  std::uint32_t ClipboardSequence() override { return clipboardSequence; }
  bool ClipboardOwnedByProgram() override { return clipboardOwnedByProgram; }
  ClipboardContent ReadClipboard() override;
  void WriteClipboard(const ClipboardContent& content) override;
  void OfferClipboardText(const Text& text, RenderRequest request) override;
  void ScheduleClipboardWork(std::uint32_t milliseconds, Work work) override;
  std::uint32_t SendKeyInputs(const std::vector<KeyInput>& inputs) override;
  void MessageBeep(std::uint32_t type) override;
  WindowHandle ForegroundWindow() override { return foreground; }
  bool WindowBelongsTo(WindowHandle window, std::uint32_t process) override;
  // A window answers while its program handles its input: not while
  // windowLags is set, nor while it is hung; a closed one at once.
  void PingWindow(WindowHandle window, Work answered) override;
  std::uint32_t TickCount() override { return tick; }
  void Sleep(std::uint32_t milliseconds) override;
  void ShowMessage(const Text& text, const Text& caption) override;
  Text CommonAppDataFolder() override { return appDataFolder; }
  bool FileExists(const Text& path) override;
  void CreateFolder(const Text& path) override;
  std::vector<std::uint8_t> ReadFileBytes(const Text& path, std::size_t maxBytes) override;
  void WriteFileReplacing(const Text& path, const std::vector<std::uint8_t>& bytes) override;
  bool DeleteFileAt(const Text& path) override;
  Text LocalAppDataFolder() override { return localAppDataFolder; }
  void MoveFileTo(const Text& from, const Text& to) override;
  Text LocalDate() override { return today; }
  void SetTrayIcon(const Text& iconFile) override;
  void ShowTrayBalloon(const Text& title, const Text& text) override {
    balloons.push_back({title, text});
  }
  HelperWindowId CreateHelperWindow() override;
  void DestroyHelperWindow(HelperWindowId window) override;
  bool HelperWindowExists(HelperWindowId window) override;
  bool HelperWindowVisible(HelperWindowId window) override;
  void SetHelperWindowText(HelperWindowId window, const Text& text) override;
  void ShowCandidates(HelperWindowId window, const CandidateList& list) override;
  void SetShifterKeyText(const Text& text) override { shifterKeyText = text; }
  void SetTrayTip(const Text& tip) override { trayTip = tip; }
  void WatchDesktop(DesktopHandler handler) override { desktopHandler_ = handler; }
  bool InputDesktopIsOurs() override { return !secureDesktop_; }
  bool WindowAboveProgram(WindowHandle window) override;
  Text WindowClassName(WindowHandle window) override;
  bool FocusIsPassword() override;
  void AskFocusIsPassword(std::function<void(bool password)> answer) override;
  Text WindowProcessName(WindowHandle window) override;
  FocusedControl FocusedControlNow() override;
  // A window answers unless it lags or hangs, as for PingWindow.
  std::optional<EditSelection> ReadEditSelection(WindowHandle control) override;
  // Looks at edit controls so far, and those made on the hook thread (none
  // should be: they wait for another program).
  int editSelectionReads = 0;
  int editSelectionReadsOnHookThread = 0;

  // The hidden helper window that start-up leaves behind after the splash.
  HelperWindowId OpenSplashHelperWindow();

  // ---- What can be looked at and arranged ----

  bool hookInstalled() const { return hook_ != nullptr; }
  bool mouseHookInstalled() const { return mouseHook_ != nullptr; }
  bool focusCaretHookInstalled() const { return focusCaretHook_ != nullptr; }
  // Hooks registered by a thread other than the hook thread (none should be).
  int hooksRegisteredOffHookThread = 0;
  // The longest call of any of the program's hook procedures so far, by the
  // simulated clock, and clipboard calls made on the hook thread.
  std::uint32_t longestHookCallMs = 0;
  int clipboardCallsOnHookThread = 0;
  bool hookInstallFails = false;
  int keyboardHooksRegistered = 0;  // registrations not yet removed
  // The system removes the hook behind the program's back, as Windows does
  // with a hook that overran its time limit: no call reaches it any more, and
  // unhooking its handle fails.
  void DropHook() { hook_ = nullptr; }
  // GetLastInputInfo: the tick of the last event sent from outside the program.
  std::uint32_t lastInputTick = 0;

  // UI Automation's workers decide as the program's do (AutomationWorkers);
  // a call asks about the element focused when it begins. With the newer
  // client (Windows 8 on) the program's time-outs end a call to a program
  // that never answers, with no answer (false); with only the first client
  // the call waits for ever.
  bool automationTimeouts = true;
  int automationQuestions = 0;  // questions the program asked

  WindowHandle foreground = 0;
  KeyboardState keyState{};  // the live state of the keys (GetAsyncKeyState)
  // The key state of the program's own thread (GetKeyState,
  // GetKeyboardState): it follows the keyboard messages that thread reads,
  // and it reads none, so it stays as it is unless a test sets it.
  KeyboardState programThreadState{};
  // A dead key of the user's layout waits for the next character; a key
  // translation that may change the keyboard state consumes it.
  bool deadKeyPending = false;

  Text clipboard;                   // CF_UNICODETEXT
  bool clipboardHasText = false;    // false: empty, or only a picture
  ClipboardContent clipboardOther;  // every other format, markers included
  // A text promised by delayed rendering; a window's Ctrl+V asks for it.
  bool clipboardTextPromised = false;
  Text clipboardPromise;
  int clipboardRenders = 0;
  bool clipboardOwnedByProgram = false;
  std::optional<SlowClipboardOwner> clipboardSlowOwner;
  std::optional<ClipboardReader> clipboardManager;
  std::uint32_t clipboardSequence = 1;
  // Content added to clipboard history (Win+V), oldest first.
  std::vector<ClipboardContent> clipboardHistory;
  ClipboardHold clipboardHold = ClipboardHold::None;
  // Another program holds the clipboard open while tick is below this.
  std::uint32_t clipboardHeldUntil = 0;
  // A clipboard monitor that opens the clipboard for this long right after a
  // window took a promised text.
  std::uint32_t clipboardHeldAfterRender = 0;
  int clipboardOpens = 0;  // attempts by the program

  std::vector<Injection> injected;  // every event the program injected, in order
  int droppedInjections = 0;        // of those, dropped by an elevated foreground window
  std::vector<std::uint32_t> beeps;
  std::vector<std::pair<Text, Text>> messages;  // text, caption
  std::uint32_t tick = 1000;
  std::uint32_t sleptMs = 0;

  std::set<Text> iconFiles{u"si", u"en", u"admin"};  // icon files in the working directory
  Text trayIcon;                                     // the picture shown, by file name
  Text trayTip;           // the tray icon's tooltip; empty: the program's name
  int trayIconLoads = 0;  // successful reads of an icon file
  std::map<HelperWindowId, SimHelperWindow> helperWindows;
  bool helperLabelFails = false;  // SetHelperWindowText throws OsError
  Text shifterKeyText;

  Text appDataFolder = u"C:\\ProgramData";
  Text localAppDataFolder = u"C:\\Users\\writer\\AppData\\Local";
  Text today = u"2026-12-18";
  std::set<Text> folders{u"C:",
                         u"C:\\ProgramData",
                         u"C:\\Users",
                         u"C:\\Users\\writer",
                         u"C:\\Users\\writer\\AppData",
                         u"C:\\Users\\writer\\AppData\\Local"};
  std::set<Text> readOnlyFolders;
  std::map<Text, std::vector<std::uint8_t>> files;
  FileFaults fileFaults;
  std::map<Text, OtherProgramHandle> heldFiles;  // by path
  std::vector<TrayBalloon> balloons;             // shown, oldest first

 private:
  struct Field {
    Text text;
    std::size_t caret = 0;
    // The units before the caret that are selected.
    std::size_t selected = 0;
    // An address bar's completion on its way, for this text.
    std::optional<Text> completionFor;
    WindowKind kind;
    std::uint32_t process = 0;
    bool takesPastes = true;
    std::int32_t focusedField = 0;
  };
  enum class Thread { Window, Hook };
  bool ElevatedForeground() const;
  void Tell(DesktopEvent event);

  HookResult Dispatch();
  void Deliver(const KeyEvent& event);
  static void Edit(Field& field, std::uint32_t vk, bool ctrl);
  // Text typed or pasted into a field, over its selection.
  enum class Entry { Typed, Pasted };
  static void TypeText(Field& field, const Text& text, Entry entry);
  // The field's completion after text came in, and one on its way landing.
  static void Complete(Field& field, Entry entry);
  static void AppendCompletion(Field& field);
  void SettleCompletions();
  static WindowHandle ControlOf(WindowHandle window, const Field& field);
  static std::size_t ClusterStart(const Text& text, std::size_t end);
  void CallMouseHook(bool buttonDown);
  void Apply(const KeyEvent& event, const KeyboardState& state, WindowHandle target);
  void ApplyToField(const KeyEvent& event, const KeyboardState& state, Field& field);
  void UpdateKeyState(std::uint32_t vk, bool down);
  void Inject(const KeyEvent& event);
  bool AltHeld() const;
  HookResult SendPhysical(std::uint32_t vk, bool release);
  bool Writable(const Text& folder) const;
  // Another program's handle on the file that is still open, or none.
  const OtherProgramHandle* HeldByOther(const Text& path) const;
  void OpenClipboard();
  bool ClipboardHeld() const;
  // A change of content by anyone: new sequence number, and an entry in
  // clipboard history unless a marker format keeps it out.
  void ClipboardChanged();
  void ClearClipboard();
  void AddProgramMarkers();
  // Runs posted work, due timers and due clipboard reads until none is left.
  void RunDueWork();
  void RunOn(Thread thread, const Work& work);
  // The system calling into the program on one of its threads (a hook, a
  // render request, a desktop notification): the thread is the program's
  // until the call returns, however it returns.
  class ProgramCall {
   public:
    ProgramCall(SimDesktop& desk, Thread thread) : desk_(desk), previous_(desk.thread_) {
      desk_.thread_ = thread;
      ++desk_.callsIntoProgram_;
    }
    ~ProgramCall() {
      --desk_.callsIntoProgram_;
      desk_.thread_ = previous_;
    }
    ProgramCall(const ProgramCall&) = delete;
    ProgramCall& operator=(const ProgramCall&) = delete;

   private:
    SimDesktop& desk_;
    Thread previous_;
  };
  bool Idle() const { return !dispatching_ && !running_ && callsIntoProgram_ == 0; }
  std::optional<std::uint32_t> NextDue() const;
  void ManagerReads();
  // Asks the program for its promised text on behalf of process.
  bool RequestPromise(std::uint32_t process);
  void CaretMoved(WindowHandle window);
  void FocusMoved();
  // A worker asks UI Automation about the element focused now.
  void BeginAutomationCall(const AutomationWorkers::Start& start);
  // A call whose time has come returns, or a question waiting behind a
  // stuck worker goes to a fresh one. True when something happened.
  bool RunDueAutomation();
  void NotifyFocusCaret(const FocusCaretEvent& event);

  struct ScheduledWork {
    std::uint32_t due = 0;
    Work work;
  };
  std::optional<ScheduledWork> scheduled_;
  // The hook thread's message queue: posted work, and focus and caret events
  // (which the system posts too), in the order they came.
  struct HookThreadItem {
    Work work;
    std::optional<FocusCaretEvent> event;
  };
  std::deque<HookThreadItem> hookWork_;
  std::deque<Work> windowWork_;
  // Pings not answered yet, oldest first.
  std::deque<std::pair<WindowHandle, Work>> pings_;
  // UI Automation: its workers, the calls out (no due time: never
  // returns) and who gets the latest question's answer.
  struct AutomationCall {
    AutomationWorkers::Worker worker = 0;
    std::optional<std::uint32_t> due;
    bool password = false;
  };
  AutomationWorkers automationWorkers_;
  std::vector<AutomationCall> automationCalls_;
  std::function<void(bool password)> automationAnswer_;
  bool Answers(WindowHandle window) const;
  Thread thread_ = Thread::Window;
  bool running_ = false;      // RunDueWork is running
  int callsIntoProgram_ = 0;  // a render request or the mouse hook is running
  std::deque<std::uint32_t> managerReadsDue_;
  struct Lagged {
    KeyEvent event;
    KeyboardState state;
    WindowHandle window = 0;
  };
  std::deque<Lagged> backlog_;
  RenderRequest clipboardRequest_;

  KeyboardHandler hook_ = nullptr;
  HookHandleType hookHandle_ = 0;
  MouseButtonHandler mouseHook_ = nullptr;
  HookHandleType mouseHookHandle_ = 0;
  FocusCaretHandler focusCaretHook_ = nullptr;
  HookHandleType focusCaretHookHandle_ = 0;
  HookHandleType nextHookHandle_ = 0x5000;
  std::map<WindowHandle, Field> windows_;
  WindowHandle nextWindow_ = 0x10000;
  std::uint32_t nextProcess_ = 100;
  HelperWindowId nextHelper_ = 1;
  std::deque<KeyEvent> queue_;
  bool dispatching_ = false;
  bool secureDesktop_ = false;
  bool sessionLocked_ = false;
  DesktopHandler desktopHandler_ = nullptr;
};

// The folder part of a path (up to its last backslash), or an empty text.
Text ParentFolder(const Text& path);

}  // namespace tivolen::sim
