// Notification-area icon with a click event and a changeable picture. It
// lives in a hidden top-level window of its own, which also hears the
// system's "TaskbarCreated" broadcast and then adds the icon again.
#pragma once

#include <functional>
#include <string>

#include "app/ui/ImageFile.h"
#include "app/ui/Window.h"

namespace tivolen::ui {

class TrayIcon : public Window {
 public:
  TrayIcon() = default;
  ~TrayIcon() override;
  // Shows the icon with this picture (the tray keeps its own copy).
  void Create(const IconImage& picture, const std::wstring& tip);
  void SetPicture(const IconImage& picture);
  // The same, done when the window's messages are next served: the tray
  // talks to the shell, which may be slow, and the keyboard hook must not
  // wait for it. picture must outlive the change (a later one replaces it).
  void PostPicture(const IconImage& picture);
  // The tooltip, changed when the window's messages are next served, like
  // PostPicture; an empty text gives back the one Create set.
  void PostTip(const std::wstring& tip);
  // A balloon notification from the icon, with the information symbol, shown
  // once the picture changes already posted are served. The next change of
  // the picture (the user switched the language) takes it away.
  void ShowBalloon(const std::wstring& title, const std::wstring& text);
  // A left button press followed by its release on the icon.
  std::function<void()> onClick;
  // A right click on the icon: the window to own a popup menu, and where
  // on the screen to show it.
  std::function<void(HWND owner, int x, int y)> onMenu;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Add();
  void ShowPostedBalloon();
  NOTIFYICONDATAW Data(UINT flags) const;

  IconImage picture_;
  const IconImage* posted_ = nullptr;
  std::wstring tip_;
  std::wstring createdTip_;
  std::wstring postedTip_;
  bool buttonDown_ = false;
  std::wstring balloonTitle_;
  std::wstring balloonText_;
  bool balloonShown_ = false;
  UINT taskbarCreated_ = 0;
};

}  // namespace tivolen::ui
