// The program's own windows as the keyboard path sees them, kept in memory.
#include "platform/sim/SimDesktop.h"

namespace tivolen::sim {

void SimDesktop::SetTrayIcon(const Text& iconFile) {
  if (iconFiles.count(iconFile) == 0) throw OsError("Cannot open icon file.");
  trayIcon = iconFile;
  ++trayIconLoads;
}

HelperWindowId SimDesktop::CreateHelperWindow() {
  const HelperWindowId id = nextHelper_++;
  helperWindows[id] = SimHelperWindow{true, false, HelperDesignText, {}};
  return id;
}

HelperWindowId SimDesktop::OpenSplashHelperWindow() {
  const HelperWindowId id = nextHelper_++;
  helperWindows[id] = SimHelperWindow{false, true, HelperDesignText, {}};
  return id;
}

void SimDesktop::DestroyHelperWindow(HelperWindowId window) { helperWindows.erase(window); }

bool SimDesktop::HelperWindowExists(HelperWindowId window) {
  return helperWindows.count(window) != 0;
}

bool SimDesktop::HelperWindowVisible(HelperWindowId window) {
  const auto it = helperWindows.find(window);
  return it != helperWindows.end() && it->second.visible;
}

void SimDesktop::SetHelperWindowText(HelperWindowId window, const Text& text) {
  if (helperLabelFails) throw OsError("Cannot set the helper window's text.");
  const auto it = helperWindows.find(window);
  if (it != helperWindows.end()) it->second.label = text;
}

void SimDesktop::ShowCandidates(HelperWindowId window, const CandidateList& list) {
  const auto it = helperWindows.find(window);
  if (it != helperWindows.end()) it->second.candidates = list;
}

}  // namespace tivolen::sim
