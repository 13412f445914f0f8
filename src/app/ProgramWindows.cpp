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
  ui::IconImage picture;
  try {
    picture = ui::LoadIconFile(ui::ToWide(iconFile), GetSystemMetrics(SM_CXSMICON));
  } catch (const std::exception& e) {
    throw OsError(e.what());
  }
  if (Form1) Form1->tryIco.SetPicture(picture);
}

HelperWindowId ProgramWindows::CreateSplashWindow() {
  const HelperWindowId id = nextId_++;
  helpers_[id] = std::make_unique<HelperForm>();
  return id;
}

HelperWindowId ProgramWindows::CreateHelperWindow() {
  const HelperWindowId id = CreateSplashWindow();
  helpers_[id]->DestroyPicture();
  return id;
}

void ProgramWindows::DestroyHelperWindow(HelperWindowId window) { helpers_.erase(window); }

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

void ProgramWindows::SetShifterKeyText(const Text& text) {
  if (Form1 && Form1->xKey) Form1->xKey->SetText(ui::ToWide(text));
}

void ProgramWindows::ReleaseAll() { helpers_.clear(); }

}  // namespace tivolen
