#include "app/CreditsText.h"

namespace tivolen {

const std::vector<Text>& CreditsLines() {
  static const std::vector<Text> lines = {
      u"Tivolen 2.01 - released December 2026",
      u"Type Sinhala in any Windows program by typing romanized Sinhala.",
      u"",
      u"Credits",
      u"  Written and maintained by the Tivolen developers.",
      u"  Thanks to everyone who sent language files, fixes and ideas.",
      u"",
      u"සියලු හිමිකම් ඇවිරිණි © 2026 Tivolen සංවර්ධකයින්",
      u"",
      u"Tivolen is freeware: you may use it at home and at work without",
      u"paying anything. It comes as it is, without any warranty; the",
      u"developers are not liable for any damage or loss of data that",
      u"may come from using it.",
      u"",
      u"You may give copies of Tivolen to others as long as the program",
      u"and its files stay unchanged, nothing is charged for it and this",
      u"notice goes along with it.",
      u"",
      u"You are free to write your own language files (code*.txt) and",
      u"smiley files (smileys.txt) and to share them with anyone.",
      u"",
      u"Please download Tivolen only from these places:",
      u"  https://tivolen.org/download",
      u"  https://downloads.tivolen.org/",
      u"Copies from anywhere else may have been changed.",
      u"",
      u"To report misuse of the program or errors in it, write to",
      u"  report@tivolen.org",
      u"or use the form at https://tivolen.org/report",
      u"Thank you for using Tivolen.",
  };
  return lines;
}

}  // namespace tivolen
