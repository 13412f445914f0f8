#include "input/output/KeyRouteApps.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tivolen {

namespace {

// Window classes: the console host, Windows Terminal, and terminals and
// remote-desktop clients whose program name is not distinctive.
constexpr std::array<std::u16string_view, 8> KeyRouteClasses = {
    u"ConsoleWindowClass",             // cmd, PowerShell and every console program
    u"CASCADIA_HOSTING_WINDOW_CLASS",  // Windows Terminal
    u"PseudoConsoleWindow",            // a terminal's hidden console
    u"mintty",                         // Git Bash, Cygwin, MSYS2
    u"PuTTY",                          // PuTTY and KiTTY
    u"VirtualConsoleClass",            // ConEmu, Cmder
    u"TscShellContainerClass",         // Remote Desktop Connection
    u"VMPlayerFrame",                  // VMware Workstation Player
};

// Program file names.
constexpr std::array<std::u16string_view, 24> KeyRoutePrograms = {
    // Terminals
    u"WindowsTerminal.exe",
    u"OpenConsole.exe",
    u"conhost.exe",
    u"mintty.exe",
    u"putty.exe",
    u"kitty.exe",
    u"ConEmu.exe",
    u"ConEmu64.exe",
    u"alacritty.exe",
    u"wezterm-gui.exe",
    u"Tabby.exe",
    u"Hyper.exe",
    // Remote desktops
    u"mstsc.exe",
    u"msrdc.exe",
    u"RDCMan.exe",
    u"mRemoteNG.exe",
    u"vncviewer.exe",
    u"tvnviewer.exe",
    u"AnyDesk.exe",
    u"TeamViewer.exe",
    // Virtual machines
    u"vmconnect.exe",
    u"VirtualBoxVM.exe",
    u"vmware.exe",
    u"vmplayer.exe",
};

char16_t Lower(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

// Window classes and file names compare without regard to case, as Windows
// compares them.
bool SameName(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

template <std::size_t N>
bool Listed(const std::array<std::u16string_view, N>& list, const Text& name) {
  return !name.empty() && std::any_of(list.begin(), list.end(), [&](std::u16string_view entry) {
    return SameName(entry, name);
  });
}

// The foreground window changes far less often than text is typed.
struct LastLookup {
  WindowHandle window = 0;
  bool keysOnly = false;
};
LastLookup last;

}  // namespace

bool NeedsKeyRoute(WindowHandle window) {
  if (window == 0) return false;
  if (window == last.window) return last.keysOnly;
  Os& os = TheOs();
  const bool keysOnly = Listed(KeyRouteClasses, os.WindowClassName(window)) ||
                        Listed(KeyRoutePrograms, os.WindowProcessName(window));
  last = {window, keysOnly};
  return keysOnly;
}

void ResetKeyRouteApps() { last = LastLookup{}; }

}  // namespace tivolen
