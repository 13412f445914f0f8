#include "app/HelperForm.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/Application.h"
#include "app/ui/WideText.h"

namespace tivolen {
namespace {

constexpr wchar_t ClassName[] = L"TForm2";
constexpr wchar_t DesignText[] = L"කුමක් හෝ යතුරු ලියනය කරන්න";
constexpr BYTE Alpha = 200;
constexpr UINT PostedCandidatesMessage = WM_APP + 10;
constexpr int CaretGap = 2;  // at 96 DPI, between the caret and the list below it
constexpr UINT_PTR CaretTimer = 1;
constexpr UINT CaretFollowMs = 50;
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

// The caret of the foreground window's thread in screen coordinates, when
// that thread reports one.
std::optional<RECT> ForegroundCaret() {
  const DWORD thread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (thread == 0 || !GetGUIThreadInfo(thread, &info) || !info.hwndCaret) return std::nullopt;
  RECT caret = info.rcCaret;
  if (caret.bottom <= caret.top) return std::nullopt;
  MapWindowPoints(info.hwndCaret, nullptr, reinterpret_cast<POINT*>(&caret), 2);
  return caret;
}

// The work area of the monitor that shows a rectangle.
RECT WorkAreaAround(const RECT& r) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &monitor)) return WorkArea();
  return monitor.rcWork;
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
  edtList->SetLegibleSinhala();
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
  textBeforeList_.reset();
  anchor_.reset();
  KillTimer(Handle(), CaretTimer);
  SetLayeredWindowAttributes(Handle(), 0, Alpha, LWA_ALPHA);
  edtList->SetText(text);
  DockAll();
}

void HelperForm::PostCandidates(const CandidateList& list) {
  {
    const std::lock_guard<std::mutex> lock(postedMutex_);
    posted_ = list;
  }
  PostMessageW(Handle(), PostedCandidatesMessage, 0, 0);
}

std::wstring HelperForm::CandidateText(const CandidateList& list) {
  std::wstring text;
  for (std::size_t i = 0; i < list.words.size(); ++i) {
    // A no-break space keeps each number on the line of its word.
    if (i > 0) text += L"   ";
    text += std::to_wstring(i + 1) + L"\u00A0" + ui::ToWide(list.words[i]);
  }
  return text;
}

void HelperForm::TakePostedCandidates() {
  std::optional<CandidateList> list;
  {
    const std::lock_guard<std::mutex> lock(postedMutex_);
    list.swap(posted_);
  }
  if (!list || !edtList) return;
  if (list->words.empty()) {
    if (textBeforeList_) SetLabelText(std::wstring(*textBeforeList_));  // a copy: it is reset
    return;
  }
  if (!textBeforeList_) {
    textBeforeList_ = edtList->GetText();
    anchor_ = ForegroundCaret();
    // The application moves its caret once it has taken the keys, which
    // may be well after the list came: the list follows the caret.
    SetTimer(Handle(), CaretTimer, CaretFollowMs, nullptr);
  }
  // Opaque while it lists words: they are read, not glanced at.
  SetLayeredWindowAttributes(Handle(), 0, 255, LWA_ALPHA);
  edtList->SetText(CandidateText(*list));
  PlaceAtCaret();
}

void HelperForm::PlaceAtCaret() {
  const std::optional<RECT>& caret = anchor_;
  if (!caret || !Visible()) {
    DockAll();
    return;
  }
  const RECT area = WorkAreaAround(*caret);
  const int areaWidth = area.right - area.left;
  const int padding = ui::Scale(4, Dpi());
  // As wide as the list on one line, and no wider than the screen.
  const int width =
      std::min<int>(edtList->TextNeed(areaWidth - 2 * padding).cx + 2 * padding, areaWidth);
  const int labelHeight = edtList->TextHeight(width - 2 * padding);
  const int height = labelHeight + 2 * padding;
  const int gap = ui::Scale(CaretGap, Dpi());
  int top = caret->bottom + gap;
  if (top + height > area.bottom) top = std::max<int>(area.top, caret->top - gap - height);
  const int left = std::clamp<int>(caret->left, area.left, area.right - width);
  edtList->SetDeviceBounds(padding, padding, width - 2 * padding, labelHeight);
  SetWindowPos(Handle(), HWND_TOPMOST, left, top, width, height, SWP_NOACTIVATE);
  DockAll();  // the others close the gap this one left
}

void HelperForm::Hide() {
  ShowWindow(Handle(), SW_HIDE);
  DockAll();
}

void HelperForm::Reopen() {
  x.reset();
  textBeforeList_.reset();
  anchor_.reset();
  SetLayeredWindowAttributes(Handle(), 0, Alpha, LWA_ALPHA);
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
    // A list at the caret places itself.
    if (helper->anchor_ && helper->Visible()) continue;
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
    case PostedCandidatesMessage:
      TakePostedCandidates();
      return 0;
    case WM_TIMER:
      if (wParam != CaretTimer) break;
      if (!textBeforeList_) {
        KillTimer(Handle(), CaretTimer);
      } else if (const std::optional<RECT> caret = ForegroundCaret();
                 caret && (!anchor_ || !EqualRect(&*caret, &*anchor_))) {
        anchor_ = caret;
        PlaceAtCaret();
      }
      return 0;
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
