#include "app/CreditsForm.h"

#include "app/CenteredWindow.h"
#include "app/CreditsText.h"
#include "app/Resources.h"
#include "app/ui/Application.h"
#include "app/ui/WideText.h"

namespace tivolen {
namespace {

constexpr wchar_t ClassName[] = L"TForm3";
constexpr int ClientWidth = 615;
constexpr int ClientHeight = 319;
const ui::FontStyle MemoFont{L"Courier New", -13, false};

std::wstring CreditsText() {
  std::wstring text;
  for (const Text& line : CreditsLines()) {
    if (!text.empty()) text += L"\r\n";
    text += ui::ToWide(line);
  }
  return text;
}

}  // namespace

CreditsForm::CreditsForm() : Form(ui::FontStyle{L"Tahoma", -11, false}) {
  RegisterClassOnce(ClassName, nullptr, IDI_PROGRAM);
  CreateForm(ClassName, L"Credits", WS_POPUP | WS_CAPTION | WS_SYSMENU,
             WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT, ui::App().Handle());
  Memo1.emplace(*this, CreditsText(), ui::Bounds{8, 8, 599, 303}, true);
  Memo1->SetFont(MemoFont);
  Memo1->SetBackground(COLOR_BTNFACE);
  PaintSinhalaWhereNeeded();
  CenterWithClientSize(Handle(), ClientWidth, ClientHeight, Dpi());
}

CreditsForm::~CreditsForm() {
  memoPainting_.reset();
  Memo1.reset();
  Destroy();
}

// The rights line is Sinhala, which Courier New lacks.
void CreditsForm::PaintSinhalaWhereNeeded() {
  memoPainting_.reset();
  if (!ui::SystemShowsSinhalaInAnyFont()) memoPainting_.emplace(*Memo1, MemoFont, Dpi());
}

void CreditsForm::FormDpiChanged() { PaintSinhalaWhereNeeded(); }

void CreditsForm::Show() {
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
}

LRESULT CreditsForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    ShowWindow(Handle(), SW_HIDE);
    return 0;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace tivolen
