// The program's windows as the keyboard path reaches them: the tray icon's
// picture, the helper windows and the shifter-key box. The keyboard path
// calls these on the hook thread, where nothing may wait on a window: there
// each change is posted to the window thread, which owns the windows, and the
// questions are answered from a record of what was asked for.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "app/HelperForm.h"
#include "app/TrayIconPair.h"
#include "platform/AppWindows.h"

namespace tivolen {

class ProgramWindows final : public AppWindows {
 public:
  void SetTrayIcon(const Text& iconFile) override;
  void SetTrayTip(const Text& tip) override;
  void ShowTrayBalloon(const Text& title, const Text& text) override;
  HelperWindowId CreateHelperWindow() override;
  void DestroyHelperWindow(HelperWindowId window) override;
  bool HelperWindowExists(HelperWindowId window) override;
  bool HelperWindowVisible(HelperWindowId window) override;
  void SetHelperWindowText(HelperWindowId window, const Text& text) override;
  void ShowCandidates(HelperWindowId window, const CandidateList& list) override;
  void SetShifterKeyText(const Text& text) override;

  // The rest on the window thread only.
  // A helper window that keeps its picture control, for the start-up splash.
  HelperWindowId CreateSplashWindow();
  // Hides a helper window without destroying it (the splash when start-up ends).
  void HideHelper(HelperWindowId window);
  // Makes a hidden helper window ready for the first switch to Sinhala mode,
  // which then creates no window.
  void PrepareHelperWindow();
  // The helper window of that id, or nullptr.
  HelperForm* Helper(HelperWindowId window);
  // Destroys every helper window (at the end of the program).
  void ReleaseAll();

 private:
  // Runs work now on the window thread, or posts it there from the hook thread.
  static void OnWindowThread(std::function<void()> work);
  void OpenHelper(HelperWindowId id);
  void CloseHelper(HelperWindowId id);
  void NoteShown(HelperWindowId id, bool shown);

  std::map<HelperWindowId, std::unique_ptr<HelperForm>> helpers_;
  // Hidden helper windows that "destroyed" ids left behind, shown again
  // under a new id by CreateHelperWindow.
  std::vector<std::unique_ptr<HelperForm>> spares_;
  TrayIconPair trayPictures_;

  // The helper windows as asked for so far, and whether each is shown; read
  // by the hook thread.
  std::mutex shownMutex_;
  std::map<HelperWindowId, bool> shown_;
  std::atomic<HelperWindowId> nextId_ = 1;
};

ProgramWindows& TheProgramWindows();

}  // namespace tivolen
