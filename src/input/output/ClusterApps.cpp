#include "input/output/ClusterApps.h"

#include <optional>

#include "input/output/AppList.h"

namespace tivolen {

namespace {

// Applications known to erase a cluster per Backspace: Microsoft Teams,
// classic and new.
AppList BuiltIn() {
  return {{AppListEntry::By::Process, u"Teams.exe"}, {AppListEntry::By::Process, u"ms-teams.exe"}};
}

AppList entries = BuiltIn();
WindowHandle lastWindow = 0;
bool lastAnswer = false;

}  // namespace

bool LoadClusterApps(const Text& path) {
  UseBuiltInClusterApps();
  std::optional<AppList> read = ReadAppList(path, false);
  if (!read) return false;
  entries = std::move(*read);
  return true;
}

void UseBuiltInClusterApps() {
  entries = BuiltIn();
  lastWindow = 0;
  lastAnswer = false;
}

bool ErasesClusters(WindowHandle window) {
  if (window == 0) return false;
  if (window == lastWindow) return lastAnswer;
  Os& os = TheOs();
  lastAnswer = ListNames(entries, {os.WindowProcessName(window), os.WindowClassName(window), {}});
  lastWindow = window;
  return lastAnswer;
}

}  // namespace tivolen
