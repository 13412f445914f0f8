#include "app/ProgramWindows.h"

#include "app/MainForm.h"
#include "app/ShellState.h"
#include "app/ui/ImageFile.h"
#include "app/ui/WideText.h"
#include "platform/Os.h"

namespace tivolen {

ProgramWindows& TheProgramWindows() {
  static ProgramWindows windows;
  return windows;
}

void ProgramWindows::SetTrayIcon(const Text& iconFile) {
  const ui::IconImage& picture = trayPictures_.Picture(iconFile, GetSystemMetrics(SM_CXSMICON));
  if (Form1) Form1->tryIco.PostPicture(picture);
}

void ProgramWindows::SetTrayTip(const Text& tip) {
  if (Form1) Form1->tryIco.PostTip(ui::ToWide(tip));
}

HelperWindowId ProgramWindows::CreateSplashWindow() {
  const HelperWindowId id = nextId_++;
  helpers_[id] = std::make_unique<HelperForm>();
  return id;
}

void ProgramWindows::PrepareHelperWindow() {
  if (!spares_.empty()) return;
  auto spare = std::make_unique<HelperForm>(false);
  spare->DestroyPicture();
  spares_.push_back(std::move(spare));
}

// Windows are kept and shown again rather than created inside the keyboard
// hook: creating one costs the hook far more than showing a hidden one.
HelperWindowId ProgramWindows::CreateHelperWindow() {
  const HelperWindowId id = nextId_++;
  if (spares_.empty()) {
    helpers_[id] = std::make_unique<HelperForm>();
    helpers_[id]->DestroyPicture();
  } else {
    helpers_[id] = std::move(spares_.back());
    spares_.pop_back();
    helpers_[id]->Reopen();
  }
  return id;
}

void ProgramWindows::DestroyHelperWindow(HelperWindowId window) {
  const auto it = helpers_.find(window);
  if (it == helpers_.end()) return;
  it->second->Hide();
  spares_.push_back(std::move(it->second));
  helpers_.erase(it);
}

HelperForm* ProgramWindows::Helper(HelperWindowId window) {
  const auto it = helpers_.find(window);
  return it == helpers_.end() ? nullptr : it->second.get();
}

bool ProgramWindows::HelperWindowExists(HelperWindowId window) {
  HelperForm* helper = Helper(window);
  return helper && helper->Exists();
}

bool ProgramWindows::HelperWindowVisible(HelperWindowId window) {
  HelperForm* helper = Helper(window);
  return helper && helper->Visible();
}

void ProgramWindows::SetHelperWindowText(HelperWindowId window, const Text& text) {
  if (HelperForm* helper = Helper(window)) helper->SetLabelText(ui::ToWide(text));
}

void ProgramWindows::ShowCandidates(HelperWindowId window, const CandidateList& list) {
  if (HelperForm* helper = Helper(window)) helper->PostCandidates(list);
}

void ProgramWindows::SetShifterKeyText(const Text& text) {
  if (Form1 && Form1->xKey) Form1->xKey->SetText(ui::ToWide(text));
}

void ProgramWindows::ReleaseAll() {
  helpers_.clear();
  spares_.clear();
}

}  // namespace tivolen
