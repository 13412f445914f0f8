// Where the Linux engine finds its files: the user's own folders by the XDG
// base-directory rules, and the installed data beside the engine's binary
// (<prefix>/libexec/ibus-tivolen reads <prefix>/share/tivolen), so that an
// installation under any prefix finds its own files.
#pragma once

#include <string>
#include <vector>

namespace tivolen::ibus {

// $XDG_CONFIG_HOME/tivolen (~/.config/tivolen): options.ini and the
// user's own code.txt.
std::string ConfigFolder();
// $XDG_DATA_HOME/tivolen (~/.local/share/tivolen): learned.txt, words.txt.
std::string DataFolder();
// The installed code.txt and everyday model.
std::string InstalledDataFolder();

// The places code.txt is looked for, the user's own copy first.
std::vector<std::string> LanguageFileCandidates();

}  // namespace tivolen::ibus
