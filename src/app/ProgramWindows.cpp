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

void ProgramWindows::OnWindowThread(std::function<void()> work) {
  Os& os = TheOs();
  if (os.OnHookThread()) {
    os.PostToWindowThread(std::move(work));
  } else {
    work();
  }
}

void ProgramWindows::NoteShown(HelperWindowId id, bool shown) {
  const std::lock_guard<std::mutex> lock(shownMutex_);
  shown_[id] = shown;
}

// The pictures are read at start-up, on the window thread, where a missing
// file's error reaches start-up; later changes only pick one.
void ProgramWindows::SetTrayIcon(const Text& iconFile) {
  OnWindowThread([this, iconFile] {
    const ui::IconImage& picture = trayPictures_.Picture(iconFile, GetSystemMetrics(SM_CXSMICON));
    if (Form1) Form1->tryIco.PostPicture(picture);
  });
}

void ProgramWindows::SetTrayTip(const Text& tip) {
  OnWindowThread([tip] {
    if (Form1) Form1->tryIco.PostTip(ui::ToWide(tip));
  });
}

void ProgramWindows::ShowTrayBalloon(const Text& title, const Text& text) {
  if (Form1) Form1->tryIco.ShowBalloon(ui::ToWide(title), ui::ToWide(text));
}

HelperWindowId ProgramWindows::CreateSplashWindow() {
  const HelperWindowId id = nextId_++;
  helpers_[id] = std::make_unique<HelperForm>();
  NoteShown(id, true);
  return id;
}

void ProgramWindows::HideHelper(HelperWindowId window) {
  if (HelperForm* helper = Helper(window)) helper->Hide();
  const std::lock_guard<std::mutex> lock(shownMutex_);
  if (const auto it = shown_.find(window); it != shown_.end()) it->second = false;
}

void ProgramWindows::PrepareHelperWindow() {
  if (!spares_.empty()) return;
  auto spare = std::make_unique<HelperForm>(false);
  spare->DestroyPicture();
  spares_.push_back(std::move(spare));
}

// The id is the caller's at once; the window comes up on the window thread.
HelperWindowId ProgramWindows::CreateHelperWindow() {
  const HelperWindowId id = nextId_++;
  NoteShown(id, true);
  OnWindowThread([this, id] { OpenHelper(id); });
  return id;
}

// Windows are kept and shown again rather than created anew: showing a
// hidden one costs far less.
void ProgramWindows::OpenHelper(HelperWindowId id) {
  if (spares_.empty()) {
    helpers_[id] = std::make_unique<HelperForm>();
    helpers_[id]->DestroyPicture();
  } else {
    helpers_[id] = std::move(spares_.back());
    spares_.pop_back();
    helpers_[id]->Reopen();
  }
}

void ProgramWindows::DestroyHelperWindow(HelperWindowId window) {
  {
    const std::lock_guard<std::mutex> lock(shownMutex_);
    shown_.erase(window);
  }
  OnWindowThread([this, window] { CloseHelper(window); });
}

void ProgramWindows::CloseHelper(HelperWindowId id) {
  const auto it = helpers_.find(id);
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
  const std::lock_guard<std::mutex> lock(shownMutex_);
  return shown_.count(window) != 0;
}

bool ProgramWindows::HelperWindowVisible(HelperWindowId window) {
  const std::lock_guard<std::mutex> lock(shownMutex_);
  const auto it = shown_.find(window);
  return it != shown_.end() && it->second;
}

// The label's layout (measuring, wrapping, docking) is the window thread's work.
void ProgramWindows::SetHelperWindowText(HelperWindowId window, const Text& text) {
  OnWindowThread([this, window, text] {
    if (HelperForm* helper = Helper(window)) helper->SetLabelText(ui::ToWide(text));
  });
}

void ProgramWindows::ShowCandidates(HelperWindowId window, const CandidateList& list) {
  OnWindowThread([this, window, list] {
    if (HelperForm* helper = Helper(window)) helper->PostCandidates(list);
  });
}

void ProgramWindows::SetShifterKeyText(const Text& text) {
  OnWindowThread([text] {
    if (Form1 && Form1->xKey) Form1->xKey->SetText(ui::ToWide(text));
  });
}

void ProgramWindows::ReleaseAll() {
  helpers_.clear();
  spares_.clear();
  const std::lock_guard<std::mutex> lock(shownMutex_);
  shown_.clear();
}

}  // namespace tivolen
