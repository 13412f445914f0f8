// The program's own windows as the keyboard path and the settings see them:
// the tray icon's picture and balloons, the helper window that lists
// completions, and the main window's shifter-key box. The Windows program implements this with its
// windows; the simulated desktop keeps the same state in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Text.h"

namespace tivolen {

// Identifies one helper window for as long as it exists; never reused while
// the program runs. 0 refers to no window.
using HelperWindowId = std::uintptr_t;
inline constexpr HelperWindowId NoHelperWindow = 0;

// The words the user can pick for the word being typed, best first; the
// helper window numbers them from 1. Empty: no word is being typed.
struct CandidateList {
  std::vector<Text> words;
  bool operator==(const CandidateList&) const = default;
};

class AppWindows {
 public:
  virtual ~AppWindows() = default;

  // Tray icon. Shows the icon file of that name (no extension, from the
  // working directory) as the tray icon's picture. Throws OsError when the
  // file is missing or is not an icon; the picture then stays as it was. The
  // program reads the files "si" and "en" once, at the first call, and
  // shows the change once the keyboard hook has returned.
  virtual void SetTrayIcon(const Text& iconFile) = 0;
  // The tray icon's tooltip; an empty text gives back the program's own.
  virtual void SetTrayTip(const Text& tip) = 0;
  // A balloon notification from the tray icon, with the information symbol:
  // a title (at most 63 units) and a text (at most 255 units) that tell the
  // user something once. Window thread only; returns at once.
  virtual void ShowTrayBalloon(const Text& title, const Text& text) = 0;

  // Helper window. CreateHelperWindow makes a new helper window owned by the
  // application, destroys its picture control and shows it without taking
  // the focus; the label keeps the text it is created with. (The program
  // hides a destroyed window and shows it again as the next new one.) The other calls
  // accept any id, also one whose window has been destroyed meanwhile:
  // destroying such a window does nothing, and it neither exists nor is
  // visible.
  virtual HelperWindowId CreateHelperWindow() = 0;
  virtual void DestroyHelperWindow(HelperWindowId window) = 0;
  virtual bool HelperWindowExists(HelperWindowId window) = 0;
  virtual bool HelperWindowVisible(HelperWindowId window) = 0;
  virtual void SetHelperWindowText(HelperWindowId window, const Text& text) = 0;
  // Hands the helper window a candidate list to show in place of its text,
  // just below the caret of the foreground window when that window reports
  // one, otherwise where the helper sits; an empty list gives the window
  // its own text and place back. Returns at once: the window shows the
  // latest list when it gets to it, and the caller never waits for it.
  virtual void ShowCandidates(HelperWindowId window, const CandidateList& list) = 0;

  // Main window. The text of the shifter-key box, written while the box has
  // the focus to show the number of the last key event.
  virtual void SetShifterKeyText(const Text& text) = 0;
};

}  // namespace tivolen
