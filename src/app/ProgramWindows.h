// The program's windows as the keyboard path reaches them: the tray icon's
// picture, the helper windows and the shifter-key box.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/HelperForm.h"
#include "app/TrayIconPair.h"
#include "platform/AppWindows.h"

namespace tivolen {

class ProgramWindows final : public AppWindows {
 public:
  void SetTrayIcon(const Text& iconFile) override;
  void SetTrayTip(const Text& tip) override;
  HelperWindowId CreateHelperWindow() override;
  void DestroyHelperWindow(HelperWindowId window) override;
  bool HelperWindowExists(HelperWindowId window) override;
  bool HelperWindowVisible(HelperWindowId window) override;
  void SetHelperWindowText(HelperWindowId window, const Text& text) override;
  void ShowCandidates(HelperWindowId window, const CandidateList& list) override;
  void SetShifterKeyText(const Text& text) override;

  // A helper window that keeps its picture control, for the start-up splash.
  HelperWindowId CreateSplashWindow();
  // Makes a hidden helper window ready for the first switch to Sinhala mode,
  // which then creates no window inside the keyboard hook.
  void PrepareHelperWindow();
  // The helper window of that id, or nullptr.
  HelperForm* Helper(HelperWindowId window);
  // Destroys every helper window (at the end of the program).
  void ReleaseAll();

 private:
  std::map<HelperWindowId, std::unique_ptr<HelperForm>> helpers_;
  // Hidden helper windows that "destroyed" ids left behind, shown again
  // under a new id by CreateHelperWindow.
  std::vector<std::unique_ptr<HelperForm>> spares_;
  HelperWindowId nextId_ = 1;
  TrayIconPair trayPictures_;
};

ProgramWindows& TheProgramWindows();

}  // namespace tivolen
