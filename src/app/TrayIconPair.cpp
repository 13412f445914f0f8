#include "app/TrayIconPair.h"

#include <exception>

#include "app/ui/WideText.h"
#include "platform/Os.h"

namespace tivolen {

void TrayIconPair::Load(const Text& name, int size) {
  Entry& entry = entries_[name];
  try {
    entry.picture = ui::LoadIconFile(ui::ToWide(name), size);
  } catch (const std::exception& e) {
    entry.error = e.what();
  }
}

const ui::IconImage& TrayIconPair::Picture(const Text& name, int size) {
  if (!loaded_) {
    loaded_ = true;
    Load(u"si", size);
    Load(u"en", size);
    Load(u"admin", size);
  }
  // Any other name is read on demand and kept as well.
  if (entries_.find(name) == entries_.end()) Load(name, size);
  const Entry& entry = entries_.at(name);
  if (!entry.error.empty()) throw OsError(entry.error);
  return entry.picture;
}

}  // namespace tivolen
