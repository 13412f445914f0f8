#include "platform/Os.h"

namespace tivolen {

namespace {
Os* installedOs = nullptr;
}  // namespace

Os* SetOs(Os* os) {
  Os* previous = installedOs;
  installedOs = os;
  return previous;
}

Os& TheOs() {
  if (installedOs == nullptr) throw OsError("No operating system interface is installed.");
  return *installedOs;
}

}  // namespace tivolen
