// tivolen-cli chart: an HTML typing chart of a language file, laid out like
// a Sinhala alphabet table. The layout is the alphabet's; every key shown is
// read from the loaded mapping table, and a form that no single key types
// shows the letters that "how" finds for it.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Global.h"
#include "tivolen-cli/CliCommand.h"
#include "tivolen-cli/CliCommon.h"
#include "tivolen-cli/KeySearch.h"

namespace tivolen::cli {
namespace {

constexpr char16_t Hal = 0x0DCA;
constexpr char16_t Joiner = 0x200D;
constexpr char16_t Ya = 0x0DBA;
constexpr char16_t Ra = 0x0DBB;

struct Vowel {
  char16_t letter;
  char16_t sign;  // 0: none (a)
  const char* name;
};

constexpr Vowel Vowels[] = {
    {0x0D85, 0, "a"},
    {0x0D86, 0x0DCF, "aa"},
    {0x0D87, 0x0DD0, "ae"},
    {0x0D88, 0x0DD1, "aae"},
    {0x0D89, 0x0DD2, "i"},
    {0x0D8A, 0x0DD3, "ii"},
    {0x0D8B, 0x0DD4, "u"},
    {0x0D8C, 0x0DD6, "uu"},
    {0x0D8D, 0x0DD8, "vocalic r"},
    {0x0D8E, 0x0DF2, "long vocalic r"},
    {0x0D8F, 0x0DDF, "vocalic l"},
    {0x0D90, 0x0DF3, "long vocalic l"},
    {0x0D91, 0x0DD9, "e"},
    {0x0D92, 0x0DDA, "ee"},
    {0x0D93, 0x0DDB, "ai"},
    {0x0D94, 0x0DDC, "o"},
    {0x0D95, 0x0DDD, "oo"},
    {0x0D96, 0x0DDE, "au"},
};

struct ConsonantClass {
  const char* name;
  Text letters;
};

const ConsonantClass ConsonantClasses[] = {
    {"Velar (kantaja)", u"\u0D9A\u0D9B\u0D9C\u0D9D\u0D9E\u0D9F"},
    {"Palatal (taaluja)", u"\u0DA0\u0DA1\u0DA2\u0DA3\u0DA4\u0DA5\u0DA6"},
    {"Retroflex (muurdhaja)", u"\u0DA7\u0DA8\u0DA9\u0DAA\u0DAB\u0DAC"},
    {"Dental (dantaja)", u"\u0DAD\u0DAE\u0DAF\u0DB0\u0DB1\u0DB3"},
    {"Labial (oshtaja)", u"\u0DB4\u0DB5\u0DB6\u0DB7\u0DB8\u0DB9"},
    {"Others", u"\u0DBA\u0DBB\u0DBD\u0DC0\u0DC1\u0DC2\u0DC3\u0DC4\u0DC5\u0DC6"},
};

std::string Html(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Si(const Text& text) {
  return "<span class=\"si\" lang=\"si\">" + Html(TextToUtf8(text)) + "</span>";
}

class Chart {
 public:
  Chart() {
    for (const TSinhalaRec& rec : SinhalaTable) keys_[rec.Output].insert(rec.Input);
  }

  std::string Build(const std::string& fileName) {
    std::ostringstream page;
    page << Head(fileName);
    page << VowelSection() << SignSection() << ConsonantSection() << GridSection()
         << ConjunctSection() << EscapeSection() << OtherSection() << "</body>\n</html>\n";
    return page.str();
  }

 private:
  // Shortest keys first, then in code-unit order (capitals first).
  struct KeyOrder {
    bool operator()(const Text& a, const Text& b) const {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    }
  };

  std::vector<Text> KeysFor(const Text& output) const {
    const auto found = keys_.find(output);
    if (found == keys_.end()) return {};
    std::vector<Text> keys(found->second.begin(), found->second.end());
    std::sort(keys.begin(), keys.end(), KeyOrder());
    return keys;
  }

  // The keys that type output, or the letters that type it one after another.
  std::string HowTyped(const Text& output) {
    shown_.insert(output);
    std::string html;
    for (const Text& key : KeysFor(output))
      html += (html.empty() ? "" : " ") + ("<kbd>" + Html(TextToUtf8(key)) + "</kbd>");
    if (!html.empty()) return html;
    const HowResult how = search_.HowToType(output);
    if (!how.found || how.keys.empty()) return "<span class=\"none\">cannot be typed</span>";
    return "<kbd class=\"seq\">" + Html(how.keys) + "</kbd>";
  }

  std::string Cell(const Text& output, const Text& glyph) {
    return "<td><span class=\"g\">" + Si(glyph) + "</span>" + HowTyped(output) + "</td>";
  }
  std::string Cell(const Text& output) { return Cell(output, output); }

  // The keys to type after a consonant's key for a vowel sign, as the table
  // has them for ka.
  std::string SignKeys(const Text& sign) const {
    std::set<Text, KeyOrder> signKeys;
    const Text ka(1, 0x0D9A);
    for (const Text& withSign : KeysFor(ka + sign)) {
      for (const Text& consonant : KeysFor(ka + Hal)) {
        if (withSign.size() > consonant.size() &&
            withSign.compare(0, consonant.size(), consonant) == 0)
          signKeys.insert(withSign.substr(consonant.size()));
      }
    }
    std::string html;
    for (const Text& key : signKeys)
      html += (html.empty() ? "" : " ") + ("<kbd>" + Html(TextToUtf8(key)) + "</kbd>");
    return html.empty() ? "&ndash;" : html;
  }

  static std::string Head(const std::string& fileName) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<title>Tivolen typing chart</title>\n<style>\n"
           "body { font-family: sans-serif; margin: 1em 2em; }\n"
           ".si { font-family: \"Iskoola Pota\", \"Nirmala UI\", \"Noto Sans Sinhala\", \"LKLUG\", "
           "sans-serif; }\n"
           "table { border-collapse: collapse; margin: 0.5em 0 1.5em; }\n"
           "th, td { border: 1px solid #bbb; padding: 0.2em 0.4em; text-align: center; "
           "vertical-align: top; }\n"
           "th { background: #eee; }\n"
           ".g { display: block; font-size: 1.7em; line-height: 1.5; }\n"
           "kbd { font-family: monospace; font-size: 0.95em; }\n"
           "kbd.seq { font-style: italic; }\n"
           ".none { color: #a00; font-size: 0.85em; }\n"
           "</style>\n</head>\n<body>\n<h1>Tivolen typing chart</h1>\n<p>Made from <code>" +
           Html(fileName) +
           "</code> with <code>tivolen-cli chart</code>. Type the letters shown; a capital "
           "letter is typed with Shift. Where a box shows several keys, any of them works. "
           "<i>Slanted</i> keys are not one key but letters typed one after another. While you "
           "type, the program shows the longest key that the letters so far spell; a space "
           "ends the word.</p>\n";
  }

  std::string VowelSection() {
    std::string html =
        "<h2>Vowels</h2>\n<table>\n<tr><th>vowel</th><th>as a sign on ka</th><th>after a "
        "consonant's key</th></tr>\n";
    for (const Vowel& v : Vowels) {
      const Text ka(1, 0x0D9A);
      html += "<tr>" + Cell(Text(1, v.letter));
      const Text sign = v.sign != 0 ? Text(1, v.sign) : Text();
      html += Cell(ka + sign) + "<td>" + SignKeys(sign) + "</td>";
      html += "</tr>\n";
    }
    return html + "</table>\n";
  }

  std::string SignSection() {
    return "<h2>Signs</h2>\n<table>\n<tr><th>anusvaraya</th><th>visargaya</th><th>hal kirima "
           "alone</th><th>kunddaliya</th></tr>\n<tr>" +
           Cell(u"\u0D82") + Cell(u"\u0D83") + Cell(Text(1, Hal)) + Cell(u"\u0DF4") +
           "</tr>\n</table>\n<p>A consonant's key types it with the hal kirima (" +
           Si(u"\u0D9A\u0DCA") + "); a vowel's key after it takes the hal kirima away.</p>\n";
  }

  std::string ConsonantSection() {
    std::string html = "<h2>Consonants</h2>\n";
    for (const ConsonantClass& group : ConsonantClasses) {
      html += "<h3>" + std::string(group.name) + "</h3>\n<table>\n<tr>";
      for (const char16_t c : group.letters) html += Cell(Text(1, c) + Hal);
      html += "</tr>\n</table>\n";
    }
    return html;
  }

  std::string GridSection() {
    std::string html = "<h2>Consonants with vowel signs</h2>\n<table>\n<tr><th></th><th>" +
                       Si(u"\u0D85") + "</th>";
    for (const Vowel& v : Vowels) {
      if (v.sign != 0) html += "<th>" + Si(Text(1, v.letter)) + "</th>";
    }
    html += "</tr>\n";
    for (const ConsonantClass& group : ConsonantClasses) {
      for (const char16_t c : group.letters) {
        const Text consonant(1, c);
        html += "<tr><th>" + Si(consonant + Hal) + "</th>" + Cell(consonant);
        for (const Vowel& v : Vowels) {
          if (v.sign != 0) html += Cell(consonant + Text(1, v.sign));
        }
        html += "</tr>\n";
      }
    }
    return html + "</table>\n";
  }

  std::string ConjunctSection() {
    std::string html =
        "<h2>Yansaya, rakaransaya, repaya</h2>\n<p>These forms join letters with the "
        "zero-width joiner (U+200D). Add a vowel's key to the yansaya and rakaransaya keys "
        "for the vowel sign (kyaa " +
        Si(u"\u0D9A\u0DCA\u200D\u0DBA\u0DCF") + ", krii " + Si(u"\u0D9A\u0DCA\u200D\u0DBB\u0DD3") +
        "). The last column is ra after a plain hal kirima, as words write it after la, "
        "ma and na; a vowel's key goes on in the same way (mri " +
        Si(u"\u0DB8\u0DCA\u0DBB\u0DD2") + ").</p>\n<table>\n<tr><th>examples</th>";
    const Text examples[] = {
        u"\u0DC1\u0DCA\u200D\u0DBB\u0DD3",        // shrii
        u"\u0DC0\u0DCF\u0D9A\u0DCA\u200D\u0DBA",  // vaakya
        u"\u0D9A\u0DCA\u200D\u0DBB\u0DB8",        // krama
        u"\u0DB0\u0DBB\u0DCA\u200D\u0DB8",        // dharma with repaya
        u"\u0D9A\u0DCA\u200D\u0DBB\u0DD4",        // rakaransaya and u
        u"\u0D9A\u0DCA\u200D\u0DC2",              // the kSha ligature
        u"\u0D9A\u200D\u0DCA\u0DC2",              // touching kSha
    };
    for (const Text& e : examples) html += Cell(e);
    html += "</tr>\n<tr><th>repaya</th>" + Cell(Text{Ra, Hal, Joiner}) +
            "<td colspan=\"6\"></td></tr>\n</table>\n<table>\n<tr><th>consonant</th><th>with "
            "yansaya</th><th>with rakaransaya</th><th>hal kirima and ra</th></tr>\n";
    for (const ConsonantClass& group : ConsonantClasses) {
      for (const char16_t c : group.letters) {
        const Text consonant(1, c);
        html += "<tr><th>" + Si(consonant + Hal) + "</th>" +
                Cell(consonant + Text{Hal, Joiner, Ya}) + Cell(consonant + Text{Hal, Joiner, Ra}) +
                Cell(consonant + Text{Hal, Ra}) + "</tr>\n";
      }
    }
    return html + "</table>\n";
  }

  std::string EscapeSection() {
    std::string html =
        "<h2>Joiner, nothing, and signs alone</h2>\n<table>\n<tr><th>zero-width "
        "joiner</th><th>nothing (ends the key before it)</th>";
    for (const Vowel& v : Vowels) {
      if (v.sign != 0) html += "<th>" + Si(Text(1, v.letter)) + " sign alone</th>";
    }
    html += "</tr>\n<tr>" + Cell(Text(1, Joiner), u"ZWJ") + Cell(Text(), u"\u00A0");
    for (const Vowel& v : Vowels) {
      if (v.sign != 0) html += Cell(Text(1, v.sign), Text{0x25CC, v.sign});
    }
    return html + "</tr>\n</table>\n";
  }

  // Keys whose output no box above shows, apart from the yansaya and
  // rakaransaya forms with a vowel sign, which follow the rule given there.
  std::string OtherSection() {
    std::vector<std::pair<Text, std::vector<Text>>> others;
    for (const auto& [output, keys] : keys_) {
      if (shown_.count(output) != 0 || IsConjunctWithSign(output)) continue;
      others.emplace_back(output, KeysFor(output));
    }
    if (others.empty()) return "";
    std::string html = "<h2>Other keys</h2>\n<table>\n<tr><th>types</th><th>keys</th></tr>\n";
    for (const auto& [output, keys] : others) {
      std::string list;
      for (const Text& key : keys)
        list += (list.empty() ? "" : " ") + ("<kbd>" + Html(TextToUtf8(key)) + "</kbd>");
      html += "<tr><td>" + Si(output) + "<br><small>" + Html(CodePoints(output)) +
              "</small></td><td>" + list + "</td></tr>\n";
    }
    return html + "</table>\n";
  }

  // A consonant (or none), then once or more the hal kirima, the joiner or
  // none, and ya or ra; then a vowel sign, the hal kirima or nothing (kyaa,
  // mri ma + hal + ra + i, nrya).
  static bool IsConjunctWithSign(const Text& output) {
    std::size_t at = (!output.empty() && output[0] >= 0x0D9A && output[0] <= 0x0DC6) ? 1 : 0;
    int joined = 0;
    while (at < output.size() && output[at] == Hal) {
      std::size_t next = at + 1;
      if (next < output.size() && output[next] == Joiner) ++next;
      if (next >= output.size() || (output[next] != Ya && output[next] != Ra)) break;
      at = next + 1;
      ++joined;
    }
    if (joined == 0) return false;
    if (at == output.size()) return true;
    const char16_t last = output[at];
    return at + 1 == output.size() &&
           (last == Hal || (last >= 0x0DCF && last <= 0x0DDF) || last == 0x0DF2 || last == 0x0DF3);
  }

  std::map<Text, std::set<Text>> keys_;  // output -> keys
  std::set<Text> shown_;
  KeySearch search_;
};

int RunChart(const std::vector<std::string>& args) {
  const Options options = ParseOptions(args);
  RequirePositional(options, 0, "no arguments");
  if (!LoadLanguage(options) || !LoadSmileyList(options)) return 1;
  Chart chart;
  std::cout << chart.Build(std::filesystem::path(options.languageFile).filename().string());
  return 0;
}

}  // namespace

TIVOLEN_CLI_COMMAND(chart, "[-l FILE] > CHART.html",
                    "prints an HTML typing chart of the language file: every Sinhala letter, "
                    "sign and joined form with the keys that type it",
                    RunChart);

}  // namespace tivolen::cli
