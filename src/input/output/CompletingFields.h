// Fields that complete what is typed: an edit control with Windows'
// autocomplete object in append mode (the Run box, Explorer's address bar,
// a file dialog's name, any program's field that asked for it), a
// browser's address bar, a spreadsheet's cell. After a typed character such
// a field appends the rest of a remembered entry, selected, so that the next
// key replaces it; a Backspace then takes that selection instead of the last
// unit the program typed, and every later step of the word lands wrong.
//
// So an erase in such a field first types GuardUnit and sends one Backspace
// more. Appended text is replaced by the unit, which no entry continues, so
// nothing is appended after it, and its Backspace takes it (no such field
// appends after a Backspace); with nothing appended, the unit lands at the
// caret and its Backspace takes it again. Either way the erase then starts
// at the end of the word, and nothing outside it is touched.
//
// Which fields: the applications of completing-fields.txt beside the
// program (AppList.h, "focus" lines allowed), and single-line edit controls
// seen completing. Before an erase in a single-line edit control not seen
// yet, the window thread looks at its selection; everywhere else an erase
// goes out as it always did.
#pragma once

#include <optional>

#include "engine/Text.h"
#include "platform/Os.h"

namespace tivolen {

// The file beside the program.
inline const Text CompletingFieldsFileName = u"completing-fields.txt";

// Typed over an appended completion before an erase: a letter (so that no
// comparison of the completing field passes over it as ignorable) that no
// remembered entry has after Sinhala text.
inline constexpr char16_t GuardUnit = u'\u01C2';

// Reads the list (through the Os); returns false, keeping the built-in list,
// when the file is missing or damaged. Called at start-up, never in the hook.
bool LoadCompletingFields(const Text& path);
// Back to the built-in list, no field seen completing (for a new start and
// tests).
void UseBuiltInCompletingFields();
// No field seen completing, and nothing known of the windows (the list stays).
void ForgetCompletingFields();

// How an erase in the focused field goes out.
struct EraseGuard {
  enum class Kind {
    None,    // as it is
    Always,  // after GuardUnit, with one Backspace more
    Look,    // as the window thread's look at the edit control says
  };
  Kind kind = Kind::None;
  WindowHandle control = 0;
  // What the control shows of the word before the erase, ending where the
  // program's output has left the caret: a look that finds something else
  // there came before the control took that output.
  Text expected;
};

// For an erase due now in the foreground window, on the hook thread: reads
// window records only.
EraseGuard GuardForErase(WindowHandle foreground, const Text& typedWord);

// What a look at an edit control found.
enum class Seen {
  Appended,         // a selection from the end of the word to the end of the text
  NothingAppended,  // the caret right after the word
  Unknown,          // no answer, or not (yet) the word before the caret
};
Seen SeenInEdit(const std::optional<EditSelection>& selection, const Text& expected);
// Looks at the control, on the window thread, again a little later while
// its program has not taken all of the program's output yet.
Seen LookAtEdit(WindowHandle control, const Text& expected);
// The control appended: its next erases are guarded without a look.
void NoteFieldCompletes(WindowHandle control);

}  // namespace tivolen
