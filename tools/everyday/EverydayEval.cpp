// everyday-eval: how well the everyday decoder reads held-out typing.
//
//   everyday-eval SET.tsv... [--model DIR] [--drop-vowels] [--no-context]
//                 [--gold-context] [--session] [--exact-keys code.txt]
//                 [--errors N] [--ignore-variants | --one-spelling] [--kinds]
//   everyday-eval --candidates [--model DIR]      # "letters [previous word]" a line
//
// A set (tools/everyday/build_model.py --eval-out) holds one token a line,
// "letters TAB Sinhala word", the word empty for a token that is not a Sinhala
// word typed in letters (numbers, English words), and a blank line after each
// sentence. Each sentence is typed word by word, the first candidate taken as
// the previous word of the next (--gold-context: the right word, as when the
// user picks it from the list; a right word offered other than first is then
// a pick the decoder learns the writer's habits from). --session types the whole
// set as one typing session, in its order: what was learned from picks carries
// from one sentence to the next, as it does in the program; without it each
// sentence starts afresh. Reported over the Sinhala words: first-candidate
// word error rate, character error rate (edit distance over the right word's
// length) and the share of words whose right form is among the first five.
//
// --drop-vowels types every "a" that stands between two consonant letters
// without it: mata -> mta, prashnayak -> prshnyk, puluwan -> puluwn; an "a"
// at the start or end of a word or next to another vowel stays.
// --exact-keys types the letters, as typed, through today's language-file
// engine instead: the baseline (its one reading is also its "first five").
// --ignore-variants (an analysis, not the measure) counts a word as right
// when it differs from the right one only in spellings the sources disagree
// on: the length of a final vowel (කරන්නෙ/කරන්නේ, දන්නව/දන්නවා), ළ/ල,
// ණ/න and the joiner; --one-spelling counts the two spellings of one word as
// one: a final vowel long or short, with or without the joiner. --kinds (an analysis too) counts
// the errors by kind: which of those variants of the right word, or another word (and then whether
// the lexicon has the right one, and whether it is in the first five).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/LanguageFile.h"
#include "engine/TextFile.h"
#include "engine/Transliterate.h"
#include "engine/Utf8.h"
#include "engine/everyday/EverydayModel.h"
#include "engine/everyday/Model.h"

namespace {

using tivolen::Text;

struct Token {
  std::string letters;
  Text word;  // empty: not scored
};
using Sentence = std::vector<Token>;

std::vector<Sentence> ReadSet(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<Sentence> out(1);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) {
      if (!out.back().empty()) out.emplace_back();
      continue;
    }
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    out.back().push_back({line.substr(0, tab), tivolen::Utf8ToText(line.substr(tab + 1))});
  }
  if (out.back().empty()) out.pop_back();
  return out;
}

bool IsVowel(char c) {
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

std::string DropVowels(const std::string& letters) {
  std::string out;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const bool a = letters[i] == 'a' || letters[i] == 'A';
    if (a && i > 0 && i + 1 < letters.size() && !IsVowel(letters[i - 1]) &&
        !IsVowel(letters[i + 1]))
      continue;
    out += letters[i];
  }
  return out;
}

std::size_t EditDistance(const Text& a, const Text& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// Today's language-file engine, one word at a time. (The step hands back its
// edits rather than typing them into an Output: reading them from an Output
// gave nothing, every word wrong.)
Text ExactKeys(const std::string& letters) {
  return tivolen::ExactReading(tivolen::Utf8ToText(letters));
}

// The spellings the sources disagree on, each made alike by Variantless.
enum Variant : unsigned {
  FinalVowel = 1,  // කරන්නේ/කරන්නෙ, දන්නවා/දන්නව
  La = 2,          // ළ/ල
  Na = 4,          // ණ/න
  Joiner = 8,      // ප්‍ර/ප්ර
  AllVariants = 15,
};

// The word with the spellings the sources disagree on made alike.
Text Variantless(const Text& word, unsigned variants = AllVariants) {
  Text out;
  for (const char16_t c : word) {
    if (c == 0x200D && (variants & Joiner)) continue;
    if (c == 0x0DC5 && (variants & La))
      out += char16_t{0x0DBD};
    else if (c == 0x0DAB && (variants & Na))
      out += char16_t{0x0DB1};
    else
      out += c;
  }
  if (!(variants & FinalVowel)) return out;
  if (!out.empty() && out.back() == 0x0DCF) out.pop_back();       // ා
  if (!out.empty() && out.back() == 0x0DDA) out.back() = 0x0DD9;  // ේ -> ෙ
  if (!out.empty() && out.back() == 0x0DDD) out.back() = 0x0DDC;  // ෝ -> ො
  return out;
}

// What kind of error a wrong first candidate is: a spelling variant of the
// right word (which one), or a different word, and then whether the right
// word is in the lexicon at all and among the first five.
std::string ErrorKind(const Text& first, const Text& word, bool inLexicon, bool inFive) {
  if (Variantless(first) == Variantless(word)) {
    for (const auto& [variant, name] :
         {std::pair{FinalVowel, "variant: final vowel"}, std::pair{La, "variant: la"},
          std::pair{Na, "variant: na"}, std::pair{Joiner, "variant: joiner"}})
      if (Variantless(first, variant) == Variantless(word, variant)) return name;
    return "variant: several";
  }
  if (!inLexicon) return "other word: right word not in the lexicon";
  return inFive ? "other word: right word in the first five"
                : "other word: right word lower or missing";
}

struct Options {
  std::string model = "data";
  std::vector<std::string> sets;
  bool dropVowels = false;
  bool noContext = false;
  bool goldContext = false;
  bool session = false;
  std::string exactKeys;
  int errors = 0;
  bool candidates = false;
  unsigned ignoredVariants = 0;  // Variant bits counted as the same word
  bool kinds = false;
};

int Candidates(const tivolen::everyday::Model& model) {
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::size_t space = line.find(' ');
    const Text letters = tivolen::Utf8ToText(line.substr(0, space));
    const Text previous =
        space == std::string::npos ? Text() : tivolen::Utf8ToText(line.substr(space + 1));
    std::string out;
    for (const Text& c : tivolen::everyday::Candidates(model, letters, previous, 7))
      out += (out.empty() ? "" : "\t") + tivolen::TextToUtf8(c);
    std::cout << out << "\n";
  }
  return 0;
}

int Evaluate(const Options& o, const tivolen::everyday::Model* model) {
  for (const std::string& path : o.sets) {
    const std::vector<Sentence> set = ReadSet(path);
    std::size_t words = 0, wrong = 0, inFive = 0, units = 0, editUnits = 0;
    double seconds = 0;
    int shownErrors = 0;
    std::map<std::string, std::size_t> kinds;
    // With --session the set is one typing session: the writer's habits
    // carry from one sentence to the next.
    tivolen::WritingContext context;
    for (const Sentence& sentence : set) {
      if (o.session)
        context.EndSentence();
      else
        context = {};
      for (const Token& token : sentence) {
        if (token.word.empty()) {
          context.Keep(tivolen::Utf8ToText(token.letters));
          continue;
        }
        const std::string letters = o.dropVowels ? DropVowels(token.letters) : token.letters;
        std::vector<Text> list;
        if (model == nullptr) {
          list.push_back(ExactKeys(letters));
        } else {
          // A word the lexicon lacks as the word before: no context.
          tivolen::WritingContext none;
          none.sentence.push_back(u"-");
          const auto t0 = std::chrono::steady_clock::now();
          list = tivolen::everyday::Candidates(*model, tivolen::Utf8ToText(letters),
                                               o.noContext ? none : context, 7);
          seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        const std::vector<Text> offered = list;
        if (o.ignoredVariants != 0) {
          for (Text& c : list)
            if (Variantless(c, o.ignoredVariants) == Variantless(token.word, o.ignoredVariants))
              c = token.word;
        }
        const Text& first = list.front();
        ++words;
        units += token.word.size();
        editUnits += EditDistance(first, token.word);
        const auto five =
            list.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(5, list.size()));
        const bool found = std::find(list.begin(), five, token.word) != five;
        if (found) ++inFive;
        if (first != token.word) {
          ++wrong;
          if (o.kinds)
            ++kinds[ErrorKind(first, token.word, model == nullptr || model->Find(token.word) >= 0,
                              found)];
          if (shownErrors++ < o.errors)
            std::cerr << letters << "\t" << tivolen::TextToUtf8(token.word) << "\t"
                      << tivolen::TextToUtf8(first) << (found ? "" : "\tnot in five") << "\n";
        }
        // The writer can pick only what was offered; a right word typed some
        // other way teaches nothing.
        const bool offeredRight =
            std::find(offered.begin(), offered.end(), token.word) != offered.end();
        if (!o.goldContext)
          context.Keep(offered.front(), tivolen::Utf8ToText(letters), offered);
        else
          context.Keep(token.word, tivolen::Utf8ToText(letters),
                       offeredRight ? offered : std::vector<Text>{});
      }
    }
    std::printf("%s: %zu sentences, %zu words: WER %.4f  CER %.4f  top-5 %.4f", path.c_str(),
                set.size(), words, static_cast<double>(wrong) / static_cast<double>(words),
                static_cast<double>(editUnits) / static_cast<double>(units),
                static_cast<double>(inFive) / static_cast<double>(words));
    if (model != nullptr)
      std::printf("  (%.1f us a word)", 1e6 * seconds / static_cast<double>(words));
    std::printf("\n");
    for (const auto& [kind, count] : kinds)
      std::printf("  %-45s %5zu  %.4f of the words\n", kind.c_str(), count,
                  static_cast<double>(count) / static_cast<double>(words));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    if (a == "--model")
      o.model = value();
    else if (a == "--drop-vowels")
      o.dropVowels = true;
    else if (a == "--no-context")
      o.noContext = true;
    else if (a == "--gold-context")
      o.goldContext = true;
    else if (a == "--session")
      o.session = true;
    else if (a == "--exact-keys")
      o.exactKeys = value();
    else if (a == "--errors")
      o.errors = std::stoi(value());
    else if (a == "--candidates")
      o.candidates = true;
    else if (a == "--ignore-variants")
      o.ignoredVariants = AllVariants;
    else if (a == "--one-spelling")
      o.ignoredVariants = FinalVowel | Joiner;
    else if (a == "--kinds")
      o.kinds = true;
    else if (!a.empty() && a[0] == '-') {
      std::cerr << "unknown option " << a << "\n";
      return 2;
    } else
      o.sets.push_back(a);
  }
  try {
    if (!o.exactKeys.empty()) {
      tivolen::LoadLanguageFile(tivolen::Utf8ToText(o.exactKeys));
      return Evaluate(o, nullptr);
    }
    const auto t0 = std::chrono::steady_clock::now();
    const auto model = tivolen::everyday::LoadModel(tivolen::Utf8ToText(o.model));
    std::fprintf(
        stderr, "model loaded in %.0f ms\n",
        1e3 * std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    return o.candidates ? Candidates(*model) : Evaluate(o, model.get());
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
