// List of the plain files of a folder whose names match a wildcard mask,
// sorted by name, one row each with a small file picture. Every change of
// the selection, by mouse or keyboard, runs onClick.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/Control.h"

namespace tivolen::ui {

class FileListBox : public Control {
 public:
  FileListBox(Form& parent, const Bounds& bounds);
  ~FileListBox() override;
  // Lists the matching files of the current working directory (once; no refresh).
  void Fill(const std::wstring& mask);
  // Folder, a backslash and the selected name; empty when nothing is selected.
  std::wstring SelectedPath() const;
  std::function<void()> onClick;

  void Command(WORD notification) override;
  void MeasureItem(MEASUREITEMSTRUCT& item) override;
  bool DrawItem(const DRAWITEMSTRUCT& item) override;

 protected:
  void Relayout() override;

 private:
  std::wstring folder_;
  // The shell's small icon for text files, looked up at the first paint.
  HICON FileIcon();
  HICON fileIcon_ = nullptr;
  bool fileIconLooked_ = false;
};

}  // namespace tivolen::ui
