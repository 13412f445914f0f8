#include "input/output/CompletingFields.h"

#include <algorithm>
#include <deque>

#include "input/output/AppList.h"

namespace tivolen {

namespace {

// The address bars of the Chromium browsers (Chrome, Edge, Brave, Opera,
// Vivaldi) complete from the browser's history; Excel completes a cell from
// its column. Explorer's address bar and the Run box are edit boxes that
// would be looked at; listed, they are guarded from their first erase on.
AppList BuiltIn() {
  using By = AppListEntry::By;
  return {{By::Process, u"chrome.exe"},  {By::Process, u"msedge.exe"},  {By::Process, u"brave.exe"},
          {By::Process, u"opera.exe"},   {By::Process, u"vivaldi.exe"}, {By::Process, u"EXCEL.EXE"},
          {By::Process, u"explorer.exe"}};
}

// A web page of a Chromium browser has the focus on a window of its own: its
// fields complete nothing in the text, whatever lists the browser.
const Text PageWindowClass = u"Chrome_RenderWidgetHostHWND";

AppList entries = BuiltIn();

// The fields seen completing, the latest last.
constexpr std::size_t RememberedFields = 32;
std::deque<WindowHandle> completing;

// What was last found of a top-level window; its process name takes a system
// call that is worth keeping.
struct WindowFacts {
  WindowHandle window = 0;
  Text process;
  Text windowClass;
};
WindowFacts lastWindow;

// The autocomplete object works on an edit control of one line only
// (SHAutoComplete: a system edit control, or one in a ComboBoxEx); Windows
// Forms' text boxes are edit controls by another class name.
bool IsEdit(const FocusedControl& focus) {
  const Text forms = u"WindowsForms10.EDIT";
  return SameName(focus.className, u"Edit") ||
         (focus.className.size() > forms.size() &&
          SameName(focus.className.substr(0, forms.size()), forms));
}

// One that takes no text of ours (read-only, digits only) or hides it (a
// password box) completes nothing.
bool CompletesNothing(const FocusedControl& focus) {
  return IsEdit(focus) && (focus.style & (EsPassword | EsReadOnly | EsNumber)) != 0;
}

// A look is made again this many times, this far apart, while the control
// has not taken what the program sent before it.
constexpr int LookAttempts = 3;
constexpr std::uint32_t LookAgainMs = 15;

}  // namespace

bool LoadCompletingFields(const Text& path) {
  UseBuiltInCompletingFields();
  std::optional<AppList> read = ReadAppList(path, true);
  if (!read) return false;
  entries = std::move(*read);
  return true;
}

void UseBuiltInCompletingFields() {
  entries = BuiltIn();
  ForgetCompletingFields();
}

void ForgetCompletingFields() {
  completing.clear();
  lastWindow = {};
}

EraseGuard GuardForErase(WindowHandle foreground, const Text& typedWord) {
  if (foreground == 0) return {};
  Os& os = TheOs();
  if (lastWindow.window != foreground) {
    lastWindow = {foreground, os.WindowProcessName(foreground), os.WindowClassName(foreground)};
  }
  const FocusedControl focus = os.FocusedControlNow();
  if (SameName(focus.className, PageWindowClass) || CompletesNothing(focus)) return {};
  if (ListNames(entries, {lastWindow.process, lastWindow.windowClass, focus.className})) {
    return {EraseGuard::Kind::Always, focus.control, {}};
  }
  if (focus.control == 0 || !IsEdit(focus) || (focus.style & EsMultiline) != 0) return {};
  if (std::find(completing.begin(), completing.end(), focus.control) != completing.end()) {
    return {EraseGuard::Kind::Always, focus.control, {}};
  }
  return {EraseGuard::Kind::Look, focus.control, typedWord};
}

Seen SeenInEdit(const std::optional<EditSelection>& selection, const Text& expected) {
  if (!selection || selection->start > selection->end || selection->end > selection->length ||
      selection->before.size() < expected.size() ||
      selection->before.compare(selection->before.size() - expected.size(), expected.size(),
                                expected) != 0) {
    return Seen::Unknown;
  }
  if (selection->start == selection->end) return Seen::NothingAppended;
  // A completion runs to the end of the text; any other selection is not one.
  return selection->end == selection->length ? Seen::Appended : Seen::Unknown;
}

Seen LookAtEdit(WindowHandle control, const Text& expected) {
  Os& os = TheOs();
  for (int attempt = 1;; ++attempt) {
    const std::optional<EditSelection> selection = os.ReadEditSelection(control);
    const Seen seen = SeenInEdit(selection, expected);
    // No answer at all has had its wait already.
    if (seen != Seen::Unknown || !selection || attempt == LookAttempts) return seen;
    os.Sleep(LookAgainMs);
  }
}

void NoteFieldCompletes(WindowHandle control) {
  if (control == 0) return;
  if (std::find(completing.begin(), completing.end(), control) != completing.end()) return;
  completing.push_back(control);
  if (completing.size() > RememberedFields) completing.pop_front();
}

}  // namespace tivolen
