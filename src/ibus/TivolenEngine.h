// The IBus engine object of one input context: IBus's key events go to a
// KeySession, and its commits, preedit and candidates come back as IBus
// calls. Everything the engines share is the EngineShared handed to the
// type when it is registered.
#pragma once

#include <ibus.h>

#include "ibus/EngineShared.h"

namespace tivolen::ibus {

// The engine's GType, its instances using shared (which must outlive them).
GType RegisterEngineType(EngineShared& shared);

// Learns what the words just ended taught in every engine of the type,
// before the process ends.
void SettleEngines(GType type);

}  // namespace tivolen::ibus
