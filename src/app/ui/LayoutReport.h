// Whether every text of a window fits, as the window itself measures it:
// another process cannot measure a text in a window's own font. With
// TIVOLEN_LAYOUT_REPORT=path in the environment, WriteLayoutReport writes to
// path one line per control of the form that shows a text, with tabs between
// the fields: its window class, its text (line breaks and tabs as spaces),
// its client width and height, and the width and height its text needs
// (Control::TextNeed), in UTF-8 and device pixels. A control fits when both
// needs are within its client size. The end-to-end tests read it.
#pragma once

namespace tivolen::ui {

class Form;

void WriteLayoutReport(const Form& form);

}  // namespace tivolen::ui
