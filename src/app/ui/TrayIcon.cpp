/*
 * Keeps one notification icon in step with the picture, tooltip and balloon text held here. The
 * Post methods and ShowBalloon store what is wanted and post a message to the hidden window;
 * HandleMessage later makes the shell call. Mouse events come back through CallbackMessage and end
 * in onClick or onMenu. Before Create there is no window, so pictures and tips are only stored and
 * balloons are dropped.
 */
#include "app/ui/TrayIcon.h"

#include <windowsx.h>

#include <shellapi.h>

namespace tivolen::ui {
namespace {

constexpr wchar_t ClassName[] = L"TivolenTrayIcon";
constexpr UINT CallbackMessage = WM_APP + 1;
constexpr UINT IconId = 1;
constexpr UINT PostedPictureMessage = WM_APP + 2;
constexpr UINT PostedBalloonMessage = WM_APP + 3;
constexpr UINT PostedTipMessage = WM_APP + 4;

}  // namespace

// Destroyed here and not left to Window's destructor, where WM_DESTROY would no longer reach the
// HandleMessage below that removes the icon.
TrayIcon::~TrayIcon() { Destroy(); }

// Fills the fields common to the shell calls; flags decides which of them the shell heeds. Longer
// tips are cut to fit szTip.
NOTIFYICONDATAW TrayIcon::Data(UINT flags) const {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = Handle();
  data.uID = IconId;
  data.uFlags = flags;
  data.uCallbackMessage = CallbackMessage;
  data.hIcon = picture_.Handle();
  lstrcpynW(data.szTip, tip_.c_str(), ARRAYSIZE(data.szTip));
  return data;
}

void TrayIcon::Create(const IconImage& picture, const std::wstring& tip) {
  RegisterClassOnce(ClassName, nullptr, 0);
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  Window::Create(ClassName, L"", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0, nullptr);
  picture_ = picture.Copy();
  tip_ = tip;
  createdTip_ = tip;
  Add();
}

void TrayIcon::Add() {
  // Under version 4 the shell shows the standard tooltip only with NIF_SHOWTIP.
  NOTIFYICONDATAW data = Data(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
  Shell_NotifyIconW(NIM_ADD, &data);
  // The version belongs to the added icon, so it is set after each NIM_ADD. HandleMessage relies
  // on its layout: event in lParam, screen position in wParam.
  data.uVersion = NOTIFYICON_VERSION_4;
  Shell_NotifyIconW(NIM_SETVERSION, &data);
}

void TrayIcon::SetPicture(const IconImage& picture) {
  picture_ = picture.Copy();
  if (!Exists()) return;
  // The balloon has served its turn once the picture changes: the user has
  // switched the language. An empty text takes it off the screen.
  NOTIFYICONDATAW data = Data(balloonShown_ ? NIF_ICON | NIF_INFO : NIF_ICON);
  // The flags above have already used the old value; later picture changes leave the balloon
  // fields alone.
  balloonShown_ = false;
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TrayIcon::PostPicture(const IconImage& picture) {
  if (!Exists()) {
    SetPicture(picture);
    return;
  }
  // One message carries every change made before it is served; the latest wins.
  if (!posted_) PostMessageW(Handle(), PostedPictureMessage, 0, 0);
  // Only the address is kept until the message is served; SetPicture makes the copy then.
  posted_ = &picture;
}

void TrayIcon::PostTip(const std::wstring& tip) {
  postedTip_ = tip.empty() ? createdTip_ : tip;
  if (!Exists()) {
    tip_ = postedTip_;
    return;
  }
  PostMessageW(Handle(), PostedTipMessage, 0, 0);
}

void TrayIcon::ShowBalloon(const std::wstring& title, const std::wstring& text) {
  if (!Exists()) return;
  balloonTitle_ = title;
  balloonText_ = text;
  // Posted messages are served in order, so a picture change posted before this cannot take the
  // new balloon away.
  PostMessageW(Handle(), PostedBalloonMessage, 0, 0);
}

void TrayIcon::ShowPostedBalloon() {
  NOTIFYICONDATAW data = Data(NIF_INFO);
  lstrcpynW(data.szInfoTitle, balloonTitle_.c_str(), ARRAYSIZE(data.szInfoTitle));
  lstrcpynW(data.szInfo, balloonText_.c_str(), ARRAYSIZE(data.szInfo));
  data.dwInfoFlags = NIIF_INFO;
  balloonShown_ = Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

LRESULT TrayIcon::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PostedPictureMessage) {
    if (posted_) SetPicture(*posted_);
    // Null again, so that the next PostPicture posts a new message.
    posted_ = nullptr;
    return 0;
  }
  if (message == PostedTipMessage) {
    tip_ = postedTip_;
    NOTIFYICONDATAW data = Data(NIF_TIP | NIF_SHOWTIP);
    Shell_NotifyIconW(NIM_MODIFY, &data);
    return 0;
  }
  if (message == PostedBalloonMessage) {
    ShowPostedBalloon();
    return 0;
  }
  if (message == CallbackMessage) {
    // NOTIFYICON_VERSION_4: the mouse message is in the low word of lParam.
    switch (LOWORD(lParam)) {
      case WM_LBUTTONDOWN:
        buttonDown_ = true;
        break;
      case WM_LBUTTONUP:
        if (buttonDown_ && onClick) {
          // Cleared before the call, so messages served while onClick runs find no press pending.
          buttonDown_ = false;
          onClick();
        }
        buttonDown_ = false;
        break;
      case WM_CONTEXTMENU:  // a right click, or the menu key with the icon chosen
        if (onMenu) {
          // The menu must own the foreground, or it stays open after a click elsewhere.
          SetForegroundWindow(Handle());
          onMenu(Handle(), GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam));
          // An empty message after the menu lets it close properly, as the system asks of
          // notification icon menus.
          PostMessageW(Handle(), WM_NULL, 0, 0);
        }
        break;
      default:
        break;
    }
    return 0;
  }
  // A failed registration leaves 0, which equals the WM_NULL posted above and must not add the
  // icon again.
  if (message == taskbarCreated_ && taskbarCreated_) {
    Add();
    return 0;
  }
  if (message == WM_DESTROY) {
    // The shell finds the icon by window and ID alone, so no flags are needed; Handle() still
    // holds until WM_NCDESTROY.
    NOTIFYICONDATAW data = Data(0);
    Shell_NotifyIconW(NIM_DELETE, &data);
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace tivolen::ui
