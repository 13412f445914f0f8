// The helper window (TForm2): a borderless, semi-transparent strip on top of
// all windows along the bottom of the work area, listing completions while
// the user types. It never takes the keyboard focus, so the typed text keeps
// going to the user's application. The first one serves as the start-up
// splash with a picture under its label. While a word is typed in everyday
// spelling it lists the word's candidates instead, numbered, just below the
// caret when the application reports one.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "app/ui/Form.h"
#include "app/ui/Label.h"
#include "app/ui/Picture.h"
#include "platform/AppWindows.h"

namespace tivolen {

class HelperForm : public ui::Form {
 public:
  // Created docked and owned by the application window; visible unless
  // asked otherwise (a window kept ready for later).
  explicit HelperForm(bool visible = true);
  ~HelperForm() override;

  void SetLabelText(const std::wstring& text);
  std::wstring LabelText() const { return edtList->GetText(); }
  void Hide();
  // Shows a hidden window again as a new one looks: the design text and no
  // picture.
  void Reopen();
  // Repaints at once, without the message loop.
  void RepaintNow();
  // Puts the bitmap into the picture control x (the window grows to hold it).
  void SetPictureBitmap(ui::BitmapImage bitmap);
  void DestroyPicture();
  // Sets the window's height to its label's (and docks again).
  void FitHeightToLabel();
  // From any thread, without waiting: the window shows the latest list it
  // was given once its own thread gets to it (an empty list: its text again).
  void PostCandidates(const CandidateList& list);
  // The text the window shows for a candidate list: each word after its
  // number, best first.
  static std::wstring CandidateText(const CandidateList& list);
  bool WantsDialogKeys() const override { return false; }

  std::optional<ui::Label> edtList;
  std::optional<ui::Picture> x;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void FormDpiChanged() override;

 private:
  // Sizes every visible helper window to its contents and stacks them
  // upwards from the bottom of the work area, oldest lowest.
  static void DockAll();
  int ContentHeight(int width) const;
  // Shows the latest posted list (or leaves the list).
  void TakePostedCandidates();
  // Puts the window just below the caret last seen, or docks it when the
  // application reported no caret.
  void PlaceAtCaret();

  std::mutex postedMutex_;
  std::optional<CandidateList> posted_;
  // While a list shows: the label's own text, given back afterwards.
  std::optional<std::wstring> textBeforeList_;
  // The caret while the list shows, in screen coordinates, if there is one.
  std::optional<RECT> anchor_;
};

}  // namespace tivolen
