// Fields that complete what is typed, and what another program can ask of an
// edit control: its focus, its selection.
#include <algorithm>

#include "platform/sim/SimDesktop.h"

namespace tivolen::sim {

namespace {

char16_t Lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + 0x20 : unit; }

bool BeginsWith(const Text& entry, const Text& text) {
  return entry.size() >= text.size() &&
         std::equal(text.begin(), text.end(), entry.begin(),
                    [](char16_t a, char16_t b) { return Lower(a) == Lower(b); });
}

// What the field appends to its text: the rest of the entry it completes to.
Text CompletionOf(const FieldCompletion& completion, const Text& text) {
  if (text.empty()) return {};
  const auto begun = [&text](const Text& entry) { return BeginsWith(entry, text); };
  const auto& entries = completion.entries;
  if (completion.style == FieldCompletion::Style::SpreadsheetCell &&
      std::count_if(entries.begin(), entries.end(), begun) != 1) {
    return {};
  }
  const auto entry = std::find_if(entries.begin(), entries.end(), begun);
  return entry == entries.end() ? Text() : entry->substr(text.size());
}

}  // namespace

void SimDesktop::Complete(Field& field, Entry entry) {
  const FieldCompletion::Style style = field.kind.completion.style;
  field.completionFor.reset();
  if (style == FieldCompletion::Style::None || field.caret != field.text.size()) return;
  if (entry == Entry::Pasted && style == FieldCompletion::Style::SpreadsheetCell) return;
  if (style == FieldCompletion::Style::AddressBar) {
    field.completionFor = field.text;
    return;
  }
  AppendCompletion(field);
}

void SimDesktop::AppendCompletion(Field& field) {
  const Text rest = CompletionOf(field.kind.completion, field.text);
  field.text += rest;
  field.caret = field.text.size();
  field.selected = rest.size();
}

// An address bar's completion lands once its program gets to it, unless
// the text has changed meanwhile.
void SimDesktop::SettleCompletions() {
  if (windowLags) return;
  for (auto& [window, field] : windows_) {
    if (!field.completionFor) continue;
    const bool current = *field.completionFor == field.text && field.selected == 0 &&
                         field.caret == field.text.size();
    field.completionFor.reset();
    if (!current) continue;
    const std::size_t length = field.text.size();
    AppendCompletion(field);
    if (field.text.size() != length) CaretMoved(window);
  }
}

WindowHandle SimDesktop::ControlOf(WindowHandle window, const Field& field) {
  return (window << 8) | static_cast<WindowHandle>(field.focusedField & 0xFF);
}

FocusedControl SimDesktop::FocusedControlNow() {
  const auto it = windows_.find(foreground);
  if (it == windows_.end()) return {};
  return {ControlOf(foreground, it->second), it->second.kind.fieldClass,
          it->second.kind.fieldStyle};
}

std::optional<EditSelection> SimDesktop::ReadEditSelection(WindowHandle control) {
  ++editSelectionReads;
  if (thread_ == Thread::Hook) ++editSelectionReadsOnHookThread;
  for (const auto& [window, field] : windows_) {
    if (ControlOf(window, field) != control) continue;
    if (!Answers(window)) return std::nullopt;
    const std::size_t start = field.caret - field.selected;
    return EditSelection{start, field.caret, field.text.size(), field.text.substr(0, start)};
  }
  return std::nullopt;
}

std::size_t SimDesktop::Selected(WindowHandle window) const {
  const auto it = windows_.find(window);
  return it == windows_.end() ? 0 : it->second.selected;
}

}  // namespace tivolen::sim
