// UI Automation's client on one of the workers' threads (AutomationThreads):
// the newer client (CUIAutomation8, Windows 8 on) with short time-outs, or
// the first one (CUIAutomation, no time-outs at all) where it is missing;
// the focused element's IsPassword read in one round trip, by a cache
// request. The interfaces come from a header that widl makes at build time
// from UI Automation's IDL (MinGW-w64's headers lack them).
#pragma once

#include <memory>

#include "platform/AutomationThreads.h"

namespace tivolen::win32 {

// Sets up COM (the multithreaded apartment UI Automation's clients want)
// and the client on the calling thread; both go with the asker, which must
// be destroyed on the same thread. Without a client (Wine has none), the
// asker answers that it cannot tell.
std::unique_ptr<AutomationThreads::Asker> MakeFocusAutomation();

}  // namespace tivolen::win32
