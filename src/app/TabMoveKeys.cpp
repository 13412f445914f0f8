#include "app/TabMoveKeys.h"

namespace tivolen {

bool IsTabMoveKeyText(const Text& text) {
  // Tab, Shift, left Shift, right Shift.
  return text == u"9" || text == u"16" || text == u"160" || text == u"161";
}

}  // namespace tivolen
