#include "app/StartHidden.h"

namespace tivolen {

bool StartsHidden(const std::optional<Text>& firstArgument, std::uint8_t startMinimized) {
  const std::uint8_t notConf = (firstArgument && *firstArgument == u"conf") ? 0 : 1;
  return notConf == startMinimized;
}

}  // namespace tivolen
