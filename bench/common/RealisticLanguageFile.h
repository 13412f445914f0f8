// A language file shaped like a real one: independent vowels and signs as
// direct entries, 40 consonants and 35 vowel signs whose combinations the
// reader generates (about 1,470 entries in all), every key typeable letter
// by letter.
#pragma once

#include <string>
#include <string_view>

namespace tivolen::bench {

// The file's text.
std::string RealisticLanguageFile();

// Romanized sentences that use the file's keys, as a user would type them.
inline constexpr std::string_view RealisticSentences =
    "mama heta gedhara yanavaa oyaata kohomadha shrii lankaava apee ratavata aadharei "
    "api hamoma ekata vaeda karamu Lamayin paasal yanne udheta kalin ";

}  // namespace tivolen::bench
