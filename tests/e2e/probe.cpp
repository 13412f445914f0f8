// probe.exe: answers the end-to-end harness's questions about the windows of a
// Wine session (text of notepad, windows present or visible, message boxes,
// the helper window's label, the foreground window). Every query prints its
// answer as UTF-8 on standard output; the exit status says whether it succeeded.
//
// Queries that take a timeout poll until the answer is the wanted one, so the
// harness never has to guess how long a window takes to appear.
#include <windows.h>
// clang-format off
#include <shldisp.h>
#include <shlguid.h>
// clang-format on

#include <fcntl.h>
#include <io.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int Ok = 0;
constexpr int NotFound = 1;
constexpr int UsageExitCode = 2;

std::string ToUtf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

std::wstring CodePoints(const std::wstring& text) {
  std::wstring out;
  wchar_t unit[8];
  for (wchar_t c : text) {
    std::swprintf(unit, 8, L"U+%04X", static_cast<unsigned>(c));
    if (!out.empty()) out += L' ';
    out += unit;
  }
  return out;
}

void PrintLine(const std::wstring& text) {
  const std::string bytes = ToUtf8(text) + "\n";
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

std::wstring WindowText(HWND window) {
  // WM_GETTEXT rather than GetWindowText: the latter does not read the text
  // of another process's controls.
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied =
      SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(copied));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// "-" stands for "any" in class and caption arguments.
bool Matches(const std::wstring& pattern, const std::wstring& value, bool ignoreCase) {
  if (pattern == L"-") return true;
  return ignoreCase ? _wcsicmp(pattern.c_str(), value.c_str()) == 0 : pattern == value;
}

struct TopLevelQuery {
  std::wstring className;
  std::wstring caption;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
  auto* query = reinterpret_cast<TopLevelQuery*>(param);
  if (Matches(query->className, ClassOf(window), true) &&
      Matches(query->caption, WindowText(window), false))
    query->found.push_back(window);
  return TRUE;
}

std::vector<HWND> FindTopLevel(const std::wstring& className, const std::wstring& caption) {
  TopLevelQuery query{className, caption, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

// The visible match if there is one, else the first hidden one.
HWND FindBest(const std::wstring& className, const std::wstring& caption) {
  const std::vector<HWND> all = FindTopLevel(className, caption);
  for (HWND w : all)
    if (IsWindowVisible(w)) return w;
  return all.empty() ? nullptr : all.front();
}

std::wstring StateOf(HWND window) {
  if (!window) return L"absent";
  return IsWindowVisible(window) ? L"visible" : L"hidden";
}

bool StateMatches(const std::wstring& wanted, const std::wstring& actual) {
  if (wanted == L"present") return actual != L"absent";
  return wanted == actual;
}

struct ChildQuery {
  std::wstring className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM param) {
  auto* query = reinterpret_cast<ChildQuery*>(param);
  if (Matches(query->className, ClassOf(window), true)) query->found.push_back(window);
  return TRUE;
}

std::vector<HWND> Children(HWND parent, const std::wstring& className) {
  ChildQuery query{className, {}};
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

HWND NotepadEdit() {
  HWND notepad = FindWindowW(L"Notepad", nullptr);
  return notepad ? FindWindowExW(notepad, nullptr, L"Edit", nullptr) : nullptr;
}

std::wstring WithoutCarriageReturns(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')) out += text[i];
  return out;
}

// Polls `answer` every 50 ms until `done` accepts it or the timeout passes;
// returns whether it was accepted. The last answer stays in `last`.
template <typename Answer, typename Done>
bool Poll(DWORD timeoutMs, std::wstring& last, Answer answer, Done done) {
  const DWORD start = GetTickCount();
  for (;;) {
    last = answer();
    if (done(last)) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(50);
  }
}

DWORD ParseTimeout(const wchar_t* text) {
  return static_cast<DWORD>(std::wcstoul(text, nullptr, 10));
}

void Usage() {
  std::fputs(
      "usage: probe QUERY ARGS\n"
      "  notepad-text [--codepoints] [--expect CODEPOINTS --timeout MS]\n"
      "                      text of notepad's Edit control (CR LF shown as LF)\n"
      "  window CLASS CAPTION [STATE TIMEOUT_MS]\n"
      "                      visible | hidden | absent; with STATE (visible, hidden, absent,\n"
      "                      present) wait for it\n"
      "  rect CLASS CAPTION  left top right bottom of the window\n"
      "  text CLASS CAPTION [CHILD_CLASS [TIMEOUT_MS]]\n"
      "                      text of the window, or of its first child of CHILD_CLASS\n"
      "  children CLASS CAPTION   class, rectangle and text of every child\n"
      "  msgbox CAPTION [TIMEOUT_MS]   text of a message box's Static control\n"
      "  msgbox-ok CAPTION [TIMEOUT_MS] press the message box's OK button\n"
      "  close CLASS CAPTION ask the window to close (WM_CLOSE)\n"
      "  foreground          class and caption of the foreground window\n"
      "  focus               class and text of the control with the keyboard focus\n"
      "  caret               left top right bottom of the foreground thread's caret\n"
      "  list                class, rectangle, state and caption of every top-level window\n"
      "  clipboard-put-picture | clipboard-put-text TEXT   copy as another program does\n"
      "  clipboard-formats   every format on the clipboard: name (or number), bytes in hex\n"
      "  clipboard-text      the clipboard's text\n"
      "  clipboard-put-drawing  copy a drawing (enhanced metafile) and a palette\n"
      "  clipboard-drawing   the drawing's records and the palette's entries in hex\n"
      "  clipboard-own-slow MS TEXT\n"
      "                      own the clipboard with TEXT and a private format by delayed\n"
      "                      rendering, taking MS to render each; prints \"owning\", then\n"
      "                      runs until another program empties the clipboard\n"
      "  no-paste-window TEXT a window (class ProbeNoPaste) that shows TEXT and the\n"
      "                      characters typed into it, erases one per Backspace and never\n"
      "                      reads the clipboard; runs until it is closed\n"
      "  late-paste-window MS TEXT   the same window (class ProbeLatePaste), but Ctrl+V\n"
      "                      pastes the clipboard's text; at the first one it is busy\n"
      "                      for MS before it reads\n"
      "  autocomplete-window FILE   a window (class ProbeAutoComplete) with a one-line\n"
      "                      edit box that completes what is typed from the lines of\n"
      "                      FILE (UTF-8) with Windows' autocomplete object in append\n"
      "                      mode; runs until it is closed\n"
      "  password-window     a window (class ProbePassword) whose one control, focused, is\n"
      "                      an edit control with ES_PASSWORD; the window's caption is the\n"
      "                      control's text; runs until it is closed\n"
      "  hold-file PATH exclusive|shares-read\n"
      "                      open PATH for reading and writing as a backup or sync\n"
      "                      program does, sharing nothing or only reading; prints\n"
      "                      \"holding\", then keeps it open until its hidden window\n"
      "                      (class ProbeHoldFile) is closed\n"
      "CLASS and CAPTION may be - for any; class names ignore case.\n",
      stderr);
}

int NotepadText(int argc, wchar_t** argv) {
  bool codepoints = false;
  std::wstring expect;
  bool waitForExpect = false;
  DWORD timeout = 0;
  for (int i = 0; i < argc; ++i) {
    const std::wstring arg = argv[i];
    if (arg == L"--codepoints") {
      codepoints = true;
    } else if (arg == L"--expect" && i + 1 < argc) {
      expect = argv[++i];
      waitForExpect = true;
    } else if (arg == L"--timeout" && i + 1 < argc) {
      timeout = ParseTimeout(argv[++i]);
    } else {
      Usage();
      return UsageExitCode;
    }
  }
  bool haveEdit = false;
  std::wstring text;
  const bool matched = Poll(
      timeout, text,
      [&] {
        HWND edit = NotepadEdit();
        haveEdit = edit != nullptr;
        return haveEdit ? WithoutCarriageReturns(WindowText(edit)) : std::wstring();
      },
      [&](const std::wstring& t) {
        return haveEdit && (!waitForExpect || CodePoints(t) == expect);
      });
  if (!haveEdit) {
    std::fputs("probe: no notepad Edit control\n", stderr);
    return NotFound;
  }
  PrintLine(codepoints ? CodePoints(text) : text);
  return matched ? Ok : NotFound;
}

int Window(int argc, wchar_t** argv) {
  if (argc != 2 && argc != 4) {
    Usage();
    return UsageExitCode;
  }
  const std::wstring wanted = argc == 4 ? argv[2] : L"present";
  const DWORD timeout = argc == 4 ? ParseTimeout(argv[3]) : 0;
  std::wstring state;
  const bool matched = Poll(
      timeout, state, [&] { return StateOf(FindBest(argv[0], argv[1])); },
      [&](const std::wstring& s) { return StateMatches(wanted, s); });
  PrintLine(state);
  return matched ? Ok : NotFound;
}

int Rect(int argc, wchar_t** argv) {
  if (argc != 2) {
    Usage();
    return UsageExitCode;
  }
  HWND window = FindBest(argv[0], argv[1]);
  RECT r{};
  if (!window || !GetWindowRect(window, &r)) return NotFound;
  wchar_t line[96];
  std::swprintf(line, 96, L"%ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
  PrintLine(line);
  return Ok;
}

int Text(int argc, wchar_t** argv) {
  if (argc < 2 || argc > 4) {
    Usage();
    return UsageExitCode;
  }
  const DWORD timeout = argc == 4 ? ParseTimeout(argv[3]) : 0;
  bool found = false;
  std::wstring text;
  Poll(
      timeout, text,
      [&]() -> std::wstring {
        HWND window = FindBest(argv[0], argv[1]);
        if (window && argc >= 3) {
          const std::vector<HWND> kids = Children(window, argv[2]);
          window = kids.empty() ? nullptr : kids.front();
        }
        found = window != nullptr;
        return found ? WindowText(window) : std::wstring();
      },
      [&](const std::wstring&) { return found; });
  if (!found) return NotFound;
  PrintLine(text);
  return Ok;
}

void Describe(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  wchar_t place[128];
  std::swprintf(place, 128, L"\t%ld %ld %ld %ld\t%ls\t", r.left, r.top, r.right, r.bottom,
                IsWindowVisible(window) ? L"visible" : L"hidden");
  PrintLine(ClassOf(window) + place + WindowText(window));
}

int ChildrenList(int argc, wchar_t** argv) {
  if (argc != 2) {
    Usage();
    return UsageExitCode;
  }
  HWND window = FindBest(argv[0], argv[1]);
  if (!window) return NotFound;
  for (HWND child : Children(window, L"-")) Describe(child);
  return Ok;
}

int List() {
  for (HWND window : FindTopLevel(L"-", L"-")) Describe(window);
  return Ok;
}

// Message boxes are top-level dialogs of class #32770 with the box's caption.
HWND WaitForMessageBox(const wchar_t* caption, DWORD timeout) {
  HWND box = nullptr;
  std::wstring state;
  Poll(
      timeout, state,
      [&] {
        box = FindBest(L"#32770", caption);
        return StateOf(box);
      },
      [](const std::wstring& s) { return s == L"visible"; });
  return state == L"visible" ? box : nullptr;
}

int MessageBoxText(int argc, wchar_t** argv) {
  if (argc < 1 || argc > 2) {
    Usage();
    return UsageExitCode;
  }
  HWND box = WaitForMessageBox(argv[0], argc == 2 ? ParseTimeout(argv[1]) : 0);
  if (!box) return NotFound;
  // The message is the Static control that holds text (the icon is a Static too).
  for (HWND child : Children(box, L"Static")) {
    const std::wstring text = WindowText(child);
    if (!text.empty()) {
      PrintLine(text);
      return Ok;
    }
  }
  PrintLine(L"");
  return Ok;
}

int MessageBoxOk(int argc, wchar_t** argv) {
  if (argc < 1 || argc > 2) {
    Usage();
    return UsageExitCode;
  }
  HWND box = WaitForMessageBox(argv[0], argc == 2 ? ParseTimeout(argv[1]) : 0);
  if (!box) return NotFound;
  HWND ok = GetDlgItem(box, IDOK);
  if (!ok) return NotFound;
  // The command that a click on OK sends, posted: a message box runs its own
  // modal loop, and the probe need not wait for the box to go.
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
  return Ok;
}

int Close(int argc, wchar_t** argv) {
  if (argc != 2) {
    Usage();
    return UsageExitCode;
  }
  HWND window = FindBest(argv[0], argv[1]);
  if (!window) return NotFound;
  PostMessageW(window, WM_CLOSE, 0, 0);
  return Ok;
}

// A key press and release injected without any marker: the program under test
// sees them as injected keys, which it lets pass without acting on them.
int InjectKey(int argc, wchar_t** argv) {
  if (argc != 1) {
    Usage();
    return UsageExitCode;
  }
  const WORD vk = static_cast<WORD>(std::wcstoul(argv[0], nullptr, 10));
  INPUT keys[2] = {};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = vk;
    key.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  }
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  return SendInput(2, keys, sizeof(INPUT)) == 2 ? Ok : NotFound;
}

// The clipboard, as another program sees it. Writing needs an owner window:
// SetClipboardData fails for a clipboard opened without one.
class ProbeClipboard {
 public:
  ProbeClipboard() {
    owner_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    // Another program may hold it for a moment (the program under test).
    for (int i = 0; i < 100 && !open_; ++i) {
      open_ = OpenClipboard(owner_) != 0;
      if (!open_) Sleep(20);
    }
  }
  ~ProbeClipboard() {
    if (open_) CloseClipboard();
    if (owner_) DestroyWindow(owner_);
  }
  ProbeClipboard(const ProbeClipboard&) = delete;
  ProbeClipboard& operator=(const ProbeClipboard&) = delete;
  bool open() const { return open_; }

 private:
  HWND owner_ = nullptr;
  bool open_ = false;
};

bool PutBytes(UINT format, const void* bytes, size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return false;
  std::memcpy(GlobalLock(memory), bytes, size);
  GlobalUnlock(memory);
  if (SetClipboardData(format, memory)) return true;
  GlobalFree(memory);
  return false;
}

// A 2x2 picture, 24 bits per pixel, as a packed DIB.
int ClipboardPutPicture() {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = 2;
  header.biHeight = 2;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = 16;  // two rows of 6 bytes, each padded to 8
  const unsigned char pixels[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
  std::vector<unsigned char> dib(sizeof header + sizeof pixels);
  std::memcpy(dib.data(), &header, sizeof header);
  std::memcpy(dib.data() + sizeof header, pixels, sizeof pixels);
  ProbeClipboard clipboard;
  if (!clipboard.open() || !EmptyClipboard()) return NotFound;
  return PutBytes(CF_DIB, dib.data(), dib.size()) ? Ok : NotFound;
}

int ClipboardPutText(int argc, wchar_t** argv) {
  if (argc != 1) {
    Usage();
    return UsageExitCode;
  }
  const std::wstring text = argv[0];
  ProbeClipboard clipboard;
  if (!clipboard.open() || !EmptyClipboard()) return NotFound;
  return PutBytes(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t)) ? Ok
                                                                                     : NotFound;
}

std::wstring FormatName(UINT format) {
  wchar_t name[256] = {};
  if (GetClipboardFormatNameW(format, name, 256) > 0) return name;
  wchar_t number[16];
  std::swprintf(number, 16, L"%u", format);
  return number;
}

// One line per format: its name (a number for the standard ones) and, for a
// format that holds memory, its bytes in hex.
int ClipboardFormats() {
  ProbeClipboard clipboard;
  if (!clipboard.open()) return NotFound;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    std::wstring line = FormatName(format) + L"\t";
    const bool memory = format != CF_BITMAP && format != CF_ENHMETAFILE &&
                        format != CF_METAFILEPICT && format != CF_PALETTE;
    HANDLE data = memory ? GetClipboardData(format) : nullptr;
    const void* bytes = data ? GlobalLock(data) : nullptr;
    if (bytes) {
      const SIZE_T size = GlobalSize(data);
      wchar_t hex[4];
      for (SIZE_T i = 0; i < size; ++i) {
        std::swprintf(hex, 4, L"%02x", static_cast<const unsigned char*>(bytes)[i]);
        line += hex;
      }
      GlobalUnlock(data);
    }
    PrintLine(line);
  }
  return Ok;
}

// A drawing as another program copies it: an enhanced metafile of a filled
// rectangle and a line, and a four-colour palette, both GDI objects.
int ClipboardPutDrawing() {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, L"probe drawing");
  if (!dc) return NotFound;
  Rectangle(dc, 10, 10, 60, 40);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 70, 50);
  HENHMETAFILE drawing = CloseEnhMetaFile(dc);
  std::vector<unsigned char> record(sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(record.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = 4;
  const PALETTEENTRY colours[4] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}, {9, 8, 7, 0}};
  std::memcpy(palette->palPalEntry, colours, sizeof colours);
  HPALETTE paletteHandle = CreatePalette(palette);
  ProbeClipboard clipboard;
  if (!clipboard.open() || !EmptyClipboard()) return NotFound;
  const bool put = SetClipboardData(CF_ENHMETAFILE, drawing) != nullptr &&
                   SetClipboardData(CF_PALETTE, paletteHandle) != nullptr;
  return put ? Ok : NotFound;
}

std::wstring Hex(const unsigned char* bytes, size_t size) {
  std::wstring out;
  wchar_t hex[4];
  for (size_t i = 0; i < size; ++i) {
    std::swprintf(hex, 4, L"%02x", bytes[i]);
    out += hex;
  }
  return out;
}

// The drawing and the palette, one line each, as their bytes: a copy made
// again from kept bytes prints the same.
int ClipboardDrawing() {
  ProbeClipboard clipboard;
  if (!clipboard.open()) return NotFound;
  if (auto drawing = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE))) {
    std::vector<unsigned char> bits(GetEnhMetaFileBits(drawing, 0, nullptr));
    GetEnhMetaFileBits(drawing, static_cast<UINT>(bits.size()), bits.data());
    PrintLine(L"drawing\t" + Hex(bits.data(), bits.size()));
  }
  if (auto palette = static_cast<HPALETTE>(GetClipboardData(CF_PALETTE))) {
    std::vector<PALETTEENTRY> entries(GetPaletteEntries(palette, 0, 0, nullptr));
    GetPaletteEntries(palette, 0, static_cast<UINT>(entries.size()), entries.data());
    PrintLine(L"palette\t" + Hex(reinterpret_cast<const unsigned char*>(entries.data()),
                                 entries.size() * sizeof(PALETTEENTRY)));
  }
  return Ok;
}

int ClipboardText() {
  ProbeClipboard clipboard;
  if (!clipboard.open()) return NotFound;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const auto* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
  PrintLine(text ? std::wstring(text) : std::wstring());
  if (text) GlobalUnlock(data);
  return Ok;
}

// A program that renders on demand, slowly, as Office programs can: every
// format asked for costs MS before it comes.
struct SlowOwner {
  DWORD renderMs = 0;
  std::wstring text;
  UINT privateFormat = 0;
};
SlowOwner slowOwner;

void RenderSlowly(UINT format) {
  Sleep(slowOwner.renderMs);
  if (format == CF_UNICODETEXT) {
    PutBytes(CF_UNICODETEXT, slowOwner.text.c_str(), (slowOwner.text.size() + 1) * sizeof(wchar_t));
  } else if (format == slowOwner.privateFormat) {
    const char bytes[] = "<b>slow</b>";
    PutBytes(format, bytes, sizeof bytes);
  }
}

LRESULT CALLBACK SlowOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_RENDERFORMAT:
      RenderSlowly(static_cast<UINT>(wParam));
      return 0;
    case WM_RENDERALLFORMATS:
      if (OpenClipboard(window)) {
        if (GetClipboardOwner() == window) {
          RenderSlowly(CF_UNICODETEXT);
          RenderSlowly(slowOwner.privateFormat);
        }
        CloseClipboard();
      }
      return 0;
    case WM_DESTROYCLIPBOARD:
      // Someone else took the clipboard: the job is done.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

int ClipboardOwnSlow(int argc, wchar_t** argv) {
  if (argc != 2) {
    Usage();
    return UsageExitCode;
  }
  slowOwner.renderMs = ParseTimeout(argv[0]);
  slowOwner.text = argv[1];
  slowOwner.privateFormat = RegisterClipboardFormatW(L"Probe Slow Format");
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = SlowOwnerProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"ProbeSlowOwner";
  RegisterClassW(&windowClass);
  HWND owner = CreateWindowExW(0, L"ProbeSlowOwner", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               windowClass.hInstance, nullptr);
  bool owning = false;
  for (int i = 0; i < 100 && !owning; ++i) {
    owning = OpenClipboard(owner) != 0;
    if (!owning) Sleep(20);
  }
  if (!owning || !EmptyClipboard()) return NotFound;
  SetClipboardData(CF_UNICODETEXT, nullptr);
  SetClipboardData(slowOwner.privateFormat, nullptr);
  CloseClipboard();
  PrintLine(L"owning");
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  DestroyWindow(owner);
  return Ok;
}

// A field that takes typed characters. Ctrl+V reaches it as a control
// character: the no-paste window drops it and never opens the clipboard; the
// late-paste window pastes the clipboard's text, but is busy for a while
// (as with an autosave) at its first Ctrl+V, before it reads. Its text is its
// caption, so that WM_GETTEXT reads it from other programs.
struct TypingField {
  bool pastes = false;
  DWORD firstPasteLateMs = 0;
  bool pastedOnce = false;
};
TypingField typingField;

std::wstring PastedText(HWND window) {
  std::wstring pasted;
  for (int attempt = 0; attempt < 50 && !OpenClipboard(window); ++attempt) Sleep(10);
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const auto* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
  if (text) pasted = text;
  if (text) GlobalUnlock(data);
  CloseClipboard();
  return pasted;
}

LRESULT CALLBACK TypingFieldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR: {
      const int length = GetWindowTextLengthW(window);
      std::wstring text(static_cast<size_t>(length) + 1, L'\0');
      GetWindowTextW(window, text.data(), length + 1);
      text.resize(static_cast<size_t>(length));
      if (wParam == L'\b') {
        if (!text.empty()) text.pop_back();
      } else if (wParam == 0x16 && typingField.pastes) {
        if (!typingField.pastedOnce) Sleep(typingField.firstPasteLateMs);
        typingField.pastedOnce = true;
        text += PastedText(window);
      } else if (wParam >= L' ') {
        text += static_cast<wchar_t>(wParam);
      }
      SetWindowTextW(window, text.c_str());
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// A visible top-level window of a class of its own, at left, 40.
HWND OpenProbeWindow(const wchar_t* className, WNDPROC procedure, const wchar_t* caption, int left,
                     int width, int height) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, className, caption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, left, 40, width,
                         height, nullptr, nullptr, windowClass.hInstance, nullptr);
}

// Until the window is closed.
void RunMessages() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

int TypingFieldWindow(const wchar_t* className, const wchar_t* text, int left) {
  if (!OpenProbeWindow(className, TypingFieldProc, text, left, 400, 200)) return NotFound;
  RunMessages();
  return Ok;
}

int NoPasteWindow(int argc, wchar_t** argv) {
  if (argc != 1) {
    Usage();
    return UsageExitCode;
  }
  return TypingFieldWindow(L"ProbeNoPaste", argv[0], 40);
}

int LatePasteWindow(int argc, wchar_t** argv) {
  if (argc != 2) {
    Usage();
    return UsageExitCode;
  }
  typingField.pastes = true;
  typingField.firstPasteLateMs = ParseTimeout(argv[0]);
  // On the right half of the screen, clear of notepad.
  return TypingFieldWindow(L"ProbeLatePaste", argv[1], 800);
}

// The history of a completing field: the remembered entries, handed to the
// autocomplete object, which enumerates them again whenever it likes. A COM
// object is released, never deleted from outside: no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class History final : public IEnumString {
 public:
  explicit History(std::vector<std::wstring> entries) : entries_(std::move(entries)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (id == IID_IUnknown || id == IID_IEnumString) {
      *out = static_cast<IEnumString*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG count, LPOLESTR* out, ULONG* fetched) override {
    ULONG given = 0;
    for (; given < count && next_ < entries_.size(); ++given, ++next_) {
      const std::wstring& entry = entries_[next_];
      const size_t bytes = (entry.size() + 1) * sizeof(wchar_t);
      out[given] = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
      if (!out[given]) break;
      std::memcpy(out[given], entry.c_str(), bytes);
    }
    if (fetched) *fetched = given;
    return given == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    next_ = std::min(entries_.size(), next_ + count);
    return next_ < entries_.size() ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumString** out) override {
    auto* copy = new History(entries_);
    copy->next_ = next_;
    *out = copy;
    return S_OK;
  }

 private:
  std::vector<std::wstring> entries_;
  size_t next_ = 0;
  LONG references_ = 1;
};
#pragma GCC diagnostic pop

std::vector<std::wstring> Lines(const wchar_t* path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  std::vector<std::wstring> lines;
  std::wstring line;
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring text(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
  for (const wchar_t c : text + L'\n') {
    if (c == L'\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else if (c != L'\r') {
      line += c;
    }
  }
  return lines;
}

HWND completingEdit = nullptr;

LRESULT CALLBACK CompletingFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      SetFocus(completingEdit);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

int AutocompleteWindow(int argc, wchar_t** argv) {
  if (argc != 1) {
    Usage();
    return UsageExitCode;
  }
  if (FAILED(CoInitialize(nullptr))) return NotFound;
  // The box fills the window, so that a click anywhere into it lands there.
  HWND frame = OpenProbeWindow(L"ProbeAutoComplete", CompletingFrameProc, L"", 40, 500, 100);
  RECT client{};
  GetClientRect(frame, &client);
  completingEdit =
      CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, client.right,
                      client.bottom, frame, nullptr, GetModuleHandleW(nullptr), nullptr);
  IAutoComplete2* completion = nullptr;
  if (!frame || !completingEdit ||
      FAILED(CoCreateInstance(CLSID_AutoComplete, nullptr, CLSCTX_INPROC_SERVER, IID_IAutoComplete2,
                              reinterpret_cast<void**>(&completion)))) {
    return NotFound;
  }
  auto* history = new History(Lines(argv[0]));
  const HRESULT ready = completion->Init(completingEdit, history, nullptr, nullptr);
  history->Release();
  if (FAILED(ready) || FAILED(completion->SetOptions(ACO_AUTOAPPEND))) return NotFound;
  RunMessages();
  completion->Release();
  CoUninitialize();
  return Ok;
}

// A login box of the old kind: an edit control with ES_PASSWORD. Another
// program may not read a password control's text, so the window shows it in
// its caption.
LRESULT CALLBACK PasswordWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == EN_CHANGE) {
        const HWND edit = reinterpret_cast<HWND>(lParam);
        const int length = GetWindowTextLengthW(edit);
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        GetWindowTextW(edit, text.data(), length + 1);
        text.resize(static_cast<size_t>(length));
        SetWindowTextW(window, text.c_str());
      }
      return 0;
    case WM_SETFOCUS:
      SetFocus(GetWindow(window, GW_CHILD));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

int PasswordWindow(int argc, wchar_t**) {
  if (argc != 0) {
    Usage();
    return UsageExitCode;
  }
  HWND window = OpenProbeWindow(L"ProbePassword", PasswordWindowProc, L"", 800, 400, 200);
  if (!window) return NotFound;
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"",
                              WS_CHILD | WS_VISIBLE | ES_PASSWORD | ES_AUTOHSCROLL, 10, 10, 360, 24,
                              window, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!edit) return NotFound;
  SetFocus(edit);
  RunMessages();
  return Ok;
}

LRESULT CALLBACK HoldFileProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Another program with the file open, as a backup or sync program may keep
// it, until `close ProbeHoldFile -`.
int HoldFile(int argc, wchar_t** argv) {
  const std::wstring mode = argc == 2 ? argv[1] : L"";
  if (mode != L"exclusive" && mode != L"shares-read") {
    Usage();
    return UsageExitCode;
  }
  HANDLE file =
      CreateFileW(argv[0], GENERIC_READ | GENERIC_WRITE, mode == L"exclusive" ? 0 : FILE_SHARE_READ,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fwprintf(stderr, L"probe: cannot open %ls: error %lu\n", argv[0], GetLastError());
    return NotFound;
  }
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = HoldFileProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"ProbeHoldFile";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"ProbeHoldFile", L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  if (!window) return NotFound;
  PrintLine(L"holding");
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  CloseHandle(file);
  return Ok;
}

int Foreground() {
  HWND window = GetForegroundWindow();
  if (!window) {
    PrintLine(L"-\t-");
    return NotFound;
  }
  PrintLine(ClassOf(window) + L"\t" + WindowText(window));
  return Ok;
}

// The focus of the foreground window's thread, which may be another process's.
int Focus() {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  const DWORD thread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  if (!thread || !GetGUIThreadInfo(thread, &info) || !info.hwndFocus) {
    PrintLine(L"-\t-");
    return NotFound;
  }
  PrintLine(ClassOf(info.hwndFocus) + L"\t" + WindowText(info.hwndFocus));
  return Ok;
}

// The caret of the foreground window's thread, in screen coordinates.
int Caret() {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  const DWORD thread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  if (!thread || !GetGUIThreadInfo(thread, &info) || !info.hwndCaret) {
    PrintLine(L"-");
    return NotFound;
  }
  RECT r = info.rcCaret;
  MapWindowPoints(info.hwndCaret, nullptr, reinterpret_cast<POINT*>(&r), 2);
  wchar_t line[96];
  std::swprintf(line, 96, L"%ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
  PrintLine(line);
  return Ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc < 2) {
    Usage();
    return UsageExitCode;
  }
  const std::wstring query = argv[1];
  const int rest = argc - 2;
  wchar_t** args = argv + 2;
  if (query == L"notepad-text") return NotepadText(rest, args);
  if (query == L"caret") return Caret();
  if (query == L"window") return Window(rest, args);
  if (query == L"rect") return Rect(rest, args);
  if (query == L"text") return Text(rest, args);
  if (query == L"children") return ChildrenList(rest, args);
  if (query == L"msgbox") return MessageBoxText(rest, args);
  if (query == L"msgbox-ok") return MessageBoxOk(rest, args);
  if (query == L"foreground" && rest == 0) return Foreground();
  if (query == L"focus" && rest == 0) return Focus();
  if (query == L"list" && rest == 0) return List();
  if (query == L"close") return Close(rest, args);
  if (query == L"inject-key") return InjectKey(rest, args);
  if (query == L"clipboard-put-picture" && rest == 0) return ClipboardPutPicture();
  if (query == L"clipboard-put-text") return ClipboardPutText(rest, args);
  if (query == L"clipboard-formats" && rest == 0) return ClipboardFormats();
  if (query == L"clipboard-text" && rest == 0) return ClipboardText();
  if (query == L"clipboard-put-drawing" && rest == 0) return ClipboardPutDrawing();
  if (query == L"clipboard-drawing" && rest == 0) return ClipboardDrawing();
  if (query == L"clipboard-own-slow") return ClipboardOwnSlow(rest, args);
  if (query == L"no-paste-window") return NoPasteWindow(rest, args);
  if (query == L"late-paste-window") return LatePasteWindow(rest, args);
  if (query == L"autocomplete-window") return AutocompleteWindow(rest, args);
  if (query == L"password-window") return PasswordWindow(rest, args);
  if (query == L"hold-file") return HoldFile(rest, args);
  Usage();
  return UsageExitCode;
}
