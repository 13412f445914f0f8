/*
 * Builds the text of a small language file in memory from three fixed key tables. Each table
 * becomes one section of "key, codes" lines, closed by a separator line, and the section a line
 * stands in decides its role: direct entry, consonant or vowel sign. The order of the appends is
 * therefore part of the format.
 */
#include "RealisticLanguageFile.h"

#include <array>
#include <utility>

namespace tivolen::bench {

namespace {

using Entry = std::pair<std::string_view, std::string_view>;  // key, code points

// The size is fixed by hand: a row too many won't compile, while a row too few leaves an empty
// pair that would be written as a bare ", " line.
constexpr std::array<Entry, 26> DirectEntries = {{
    {"a", "3461"}, {"aa", "3462"}, {"A", "3462"},  {"ae", "3463"},  {"aae", "3464"}, {"Ae", "3464"},
    {"i", "3465"}, {"ii", "3466"}, {"I", "3466"},  {"u", "3467"},   {"uu", "3468"},  {"U", "3468"},
    {"e", "3473"}, {"ee", "3474"}, {"E", "3474"},  {"ai", "3475"},  {"o", "3476"},   {"oo", "3477"},
    {"O", "3477"}, {"au", "3478"}, {"Ru", "3469"}, {"Ruu", "3470"}, {"x", "3458"},   {"H", "3459"},
    {"Z", "8205"}, {"q", ""},
}};

// 40 consonants × 35 signs give 1,400 combinations; with the consonants and 26 direct entries that
// makes 1,466. The keyboard hook benchmark throws below 1,400 loaded entries, so shortening a
// table can stop it.
constexpr std::array<Entry, 40> Consonants = {{
    {"k", "3482"},  {"kh", "3483"}, {"g", "3484"},  {"gh", "3485"}, {"X", "3486"},  {"zg", "3487"},
    {"c", "3488"},  {"ch", "3489"}, {"j", "3490"},  {"jh", "3491"}, {"zn", "3492"}, {"zj", "3494"},
    {"t", "3495"},  {"T", "3496"},  {"d", "3497"},  {"D", "3498"},  {"N", "3499"},  {"zd", "3500"},
    {"th", "3501"}, {"Th", "3502"}, {"dh", "3503"}, {"Dh", "3504"}, {"n", "3505"},  {"zdh", "3507"},
    {"p", "3508"},  {"ph", "3509"}, {"b", "3510"},  {"bh", "3511"}, {"m", "3512"},  {"zb", "3513"},
    {"y", "3514"},  {"r", "3515"},  {"l", "3517"},  {"v", "3520"},  {"sh", "3521"}, {"Sh", "3522"},
    {"s", "3523"},  {"h", "3524"},  {"L", "3525"},  {"f", "3526"},
}};

// The joiner forms (kra, kya) are vowel signs too, as real files write them.
constexpr std::array<Entry, 35> VowelSigns = {{
    {"a", ""},
    {"aa", "3535"},
    {"A", "3535"},
    {"ae", "3536"},
    {"aae", "3537"},
    {"Ae", "3537"},
    {"i", "3538"},
    {"ii", "3539"},
    {"I", "3539"},
    {"u", "3540"},
    {"uu", "3542"},
    {"U", "3542"},
    {"e", "3545"},
    {"ee", "3546"},
    {"E", "3546"},
    {"ai", "3547"},
    {"o", "3548"},
    {"oo", "3549"},
    {"O", "3549"},
    {"au", "3550"},
    {"ru", "3544"},
    {"ruu", "3570"},
    {"r", "3530 8205 3515 3530"},
    {"ra", "3530 8205 3515"},
    {"raa", "3530 8205 3515 3535"},
    {"ri", "3530 8205 3515 3538"},
    {"rii", "3530 8205 3515 3539"},
    {"re", "3530 8205 3515 3545"},
    {"ree", "3530 8205 3515 3546"},
    {"ro", "3530 8205 3515 3548"},
    {"roo", "3530 8205 3515 3549"},
    {"y", "3530 8205 3514 3530"},
    {"ya", "3530 8205 3514"},
    {"yaa", "3530 8205 3514 3535"},
    {"yo", "3530 8205 3514 3548"},
}};

void AppendLines(std::string& file, const auto& entries) {
  for (const auto& [key, codes] : entries) {
    // {"kh", "3483"} becomes "kh, 3483"; an empty code list, as for "q", still writes the key and
    // comma.
    file.append(key).append(", ").append(codes).append("\n");
  }
}

}  // namespace

std::string RealisticLanguageFile() {
  std::string file = "# direct entries\n";
  AppendLines(file, DirectEntries);
  // The suffix line "ex" belongs to the first section, so it has to precede the separator.
  file += "ex, 3530\n<end>, <end>\n";
  AppendLines(file, Consonants);
  file += "<end>, <end>\n";
  AppendLines(file, VowelSigns);
  file += "<end>, <end>\n<end>, <end>\n";
  return file;
}

}  // namespace tivolen::bench
