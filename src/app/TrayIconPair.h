// The tray icon's pictures, "si" for Sinhala mode, "en" for English mode and
// "admin" while an administrator's window has the focus, read from their
// icon files once, at the first change of the tray icon (start-up). A mode change inside the
// keyboard hook then only picks one of them and never reads a file.
#pragma once

#include <map>
#include <string>

#include "app/ui/ImageFile.h"
#include "engine/Global.h"

namespace tivolen {

class TrayIconPair {
 public:
  // The picture of icon file name. The first call reads both files; a file
  // that cannot be read is remembered with its error, and asking for its
  // picture throws OsError with that error's text, then and later, so a
  // missing file still fails the mode change that needs it.
  const ui::IconImage& Picture(const Text& name, int size);

 private:
  struct Entry {
    ui::IconImage picture;
    std::string error;  // empty when the picture was read
  };
  void Load(const Text& name, int size);

  std::map<Text, Entry> entries_;
  bool loaded_ = false;
};

}  // namespace tivolen
