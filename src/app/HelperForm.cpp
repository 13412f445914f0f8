#include "app/HelperForm.h"

#include <algorithm>
#include <vector>

#include "app/ui/Application.h"

namespace tivolen {
namespace {

constexpr wchar_t ClassName[] = L"TForm2";
constexpr wchar_t DesignText[] = L"කුමක් හෝ යතුරු ලියනය කරන්න";
constexpr BYTE Alpha = 200;
constexpr int PictureMargin = 3;  // at 96 DPI, on every side of x
constexpr ui::Bounds PictureDesign{3, 0, 277, 113};

// Helper windows in creation order, for stacking.
std::vector<HelperForm*>& AllHelpers() {
  static std::vector<HelperForm*> helpers;
  return helpers;
}

RECT WorkArea() {
  RECT r{};
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) {
    r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return r;
}

}  // namespace

HelperForm::HelperForm(bool visible) : Form(ui::FontStyle{L"Tahoma", -11, false}) {
  SetBackground(COLOR_WINDOW);
  RegisterClassOnce(ClassName, nullptr, 0);
  CreateForm(ClassName, L"", WS_POPUP | WS_CLIPCHILDREN,
             WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED,
             ui::App().Handle());
  SetLayeredWindowAttributes(Handle(), 0, Alpha, LWA_ALPHA);
  edtList.emplace(*this, DesignText, ui::Bounds{0, 0, 283, 25}, ui::Label::Align::Center);
  edtList->SetFont(ui::FontStyle{L"Tahoma", -21, false});
  edtList->SetBackground(COLOR_WINDOW);
  x.emplace(*this, PictureDesign);
  AllHelpers().push_back(this);
  if (visible) ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  DockAll();
}

HelperForm::~HelperForm() {
  auto& helpers = AllHelpers();
  helpers.erase(std::remove(helpers.begin(), helpers.end(), this), helpers.end());
  x.reset();
  edtList.reset();
  Destroy();
  DockAll();
}

void HelperForm::SetLabelText(const std::wstring& text) {
  edtList->SetText(text);
  DockAll();
}

void HelperForm::Hide() {
  ShowWindow(Handle(), SW_HIDE);
  DockAll();
}

void HelperForm::Reopen() {
  x.reset();
  edtList->SetText(DesignText);
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  DockAll();
}

void HelperForm::RepaintNow() {
  RedrawWindow(Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void HelperForm::SetPictureBitmap(ui::BitmapImage bitmap) {
  if (!x) return;
  x->SetBitmap(std::move(bitmap));
  DockAll();
}

void HelperForm::DestroyPicture() {
  x.reset();
  DockAll();
}

void HelperForm::FitHeightToLabel() {
  // Without the picture the window's contents are the label alone.
  DockAll();
}

int HelperForm::ContentHeight(int width) const {
  int height = edtList->TextHeight(width);
  if (x) {
    const SIZE picture = x->BitmapSize();
    const int pictureHeight = picture.cy ? picture.cy : ui::Scale(PictureDesign.height, Dpi());
    height += pictureHeight + 2 * ui::Scale(PictureMargin, Dpi());
  }
  return height;
}

void HelperForm::DockAll() {
  const RECT area = WorkArea();
  const int width = area.right - area.left;
  int bottom = area.bottom;
  for (HelperForm* helper : AllHelpers()) {
    if (!helper->Exists() || !helper->edtList) continue;
    const int height = helper->ContentHeight(width);
    // The controls follow the window's width: label on top, picture below.
    const int labelHeight = helper->edtList->TextHeight(width);
    helper->edtList->SetDeviceBounds(0, 0, width, labelHeight);
    if (helper->x) {
      const int margin = ui::Scale(PictureMargin, helper->Dpi());
      helper->x->SetDeviceBounds(margin, labelHeight + margin, width - 2 * margin,
                                 std::max(height - labelHeight - 2 * margin, 0));
    }
    if (!helper->Visible()) continue;
    bottom -= height;
    SetWindowPos(helper->Handle(), HWND_TOPMOST, area.left, bottom, width, height, SWP_NOACTIVATE);
  }
}

void HelperForm::FormDpiChanged() { DockAll(); }

LRESULT HelperForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_SETTINGCHANGE:
    case WM_DISPLAYCHANGE:
      DockAll();  // the work area may have moved
      break;
    default:
      break;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace tivolen
