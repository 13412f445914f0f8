// retype-bench: what the retype rule (engine/styles/Retyping) keeps and
// refuses, on held-out typing. Each sentence of a set is typed word by word
// with the everyday style, untaught, as `tivolen-cli session` types it:
//
//   - a correction is a word whose list lacks the word meant, which the
//     writer then erases and types again with the exact keys: the word
//     meant, in place of its own letters;
//   - a change of mind is a word erased and another typed in its place: the
//     next word of the sentence, and a word drawn from the whole set (fixed
//     seed), wherever it differs from the word meant;
//   - a near change of mind is the same with the word of the set, not listed
//     for the letters and not the word meant, that the letters spell best:
//     the hardest for a spelling-cost bound to refuse.
//
// For each bound tried (a + b per letter) it prints the share of corrections
// that teach and the share of changes of mind that do not, and where a word
// listed for the letters decides it.
//
//   retype-bench SET.tsv... [--model DIR] [--language FILE] [--refused N]
//                (defaults: data, data/code.txt; --refused prints the first N
//                corrections the rule refuses, letters, word and cost)
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/LanguageFile.h"
#include "engine/SinhalaJoiner.h"
#include "engine/Utf8.h"
#include "engine/styles/EverydayStyle.h"
#include "engine/styles/ModelDecoder.h"
#include "engine/styles/Retyping.h"

namespace {

using namespace tivolen;

struct Token {
  std::string letters;
  Text word;  // empty: not a Sinhala word
};
using Sentence = std::vector<Token>;

std::vector<Sentence> ReadSet(const std::string& path) {
  std::vector<Sentence> sentences(1);
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      if (!sentences.back().empty()) sentences.emplace_back();
      continue;
    }
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    sentences.back().push_back({line.substr(0, tab), Utf8ToText(line.substr(tab + 1))});
  }
  if (sentences.back().empty()) sentences.pop_back();
  return sentences;
}

// A word erased and another typed in its place.
struct Retype {
  Text letters;
  std::vector<Text> offered;
  Text word;
  float cost;
  bool listed;
};

bool Listed(const std::vector<Text>& offered, const Text& word) {
  for (const Text& w : offered)
    if (SameButJoiners(w, word)) return true;
  return false;
}

struct Bound {
  float base;
  float perLetter;
};

}  // namespace

int main(int argc, char** argv) {
  std::string model = "data";
  std::string language = "data/code.txt";
  std::vector<std::string> sets;
  std::size_t showRefused = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--refused" && i + 1 < argc) {
      showRefused = std::stoul(argv[++i]);
    } else if (arg == "--model" && i + 1 < argc) {
      model = argv[++i];
    } else if (arg == "--language" && i + 1 < argc) {
      language = argv[++i];
    } else {
      sets.push_back(arg);
    }
  }
  if (sets.empty()) {
    std::fputs("usage: retype-bench SET.tsv... [--model DIR] [--language FILE]\n", stderr);
    return 2;
  }
  LoadLanguageFile(Utf8ToText(language));
  const auto decoder = LoadEverydayDecoder(Utf8ToText(model));

  std::vector<Retype> corrections;
  std::vector<Retype> changes;
  std::vector<Retype> near;
  std::mt19937 random(1);
  for (const std::string& set : sets) {
    const std::vector<Sentence> sentences = ReadSet(set);
    std::vector<Text> all;
    for (const Sentence& s : sentences)
      for (const Token& t : s)
        if (!t.word.empty()) all.push_back(t.word);
    const auto vocabulary = decoder->IndexWords(all);
    std::vector<WordDecoder::Fit> spelled;
    std::vector<WordDecoder::Fit> begun;
    for (const Sentence& sentence : sentences) {
      EverydayStyle style(decoder);
      style.Memory().SetLearning(false);
      for (std::size_t i = 0; i < sentence.size(); ++i) {
        const Token& token = sentence[i];
        for (const char c : token.letters) style.AddLetter(Text(1, static_cast<char16_t>(c)));
        if (token.word.empty()) {
          style.EndWord(WordEnd::Kept);
          continue;
        }
        const std::vector<Text> offered = style.Candidates();
        const Text letters = Utf8ToText(token.letters);
        const auto retype = [&](const Text& word) {
          return Retype{letters, offered, word, decoder->SpellingCost(letters, word),
                        Listed(offered, word)};
        };
        if (!Listed(offered, token.word)) corrections.push_back(retype(token.word));
        std::vector<Text> others;
        if (i + 1 < sentence.size() && !sentence[i + 1].word.empty())
          others.push_back(sentence[i + 1].word);
        others.push_back(all[random() % all.size()]);
        for (const Text& other : others)
          if (!SameButJoiners(other, token.word)) changes.push_back(retype(other));
        decoder->MatchWords(*vocabulary, letters, 30, 0, spelled, begun);
        for (const WordDecoder::Fit& fit : spelled) {
          if (SameButJoiners(fit.word, token.word) || Listed(offered, fit.word)) continue;
          near.push_back(retype(fit.word));
          break;
        }
        style.EndWord(WordEnd::Kept);
      }
    }
  }

  std::size_t listedCorrections = 0;
  std::size_t listedChanges = 0;
  for (const Retype& r : corrections) listedCorrections += r.listed;
  for (const Retype& r : changes) listedChanges += r.listed;
  std::printf(
      "corrections=%zu changes_of_mind=%zu near_changes=%zu listed: corrections=%zu changes=%zu\n",
      corrections.size(), changes.size(), near.size(), listedCorrections, listedChanges);
  const Bound bounds[] = {{0, 0}, {1, 0.25f}, {2, 0.25f}, {1, 0.5f}, {2, 0.5f}, {3, 0.5f},
                          {2, 1}, {4, 0.5f},  {4, 1},     {6, 1},    {1e9f, 0}};
  std::printf("%-14s %-18s %-18s %-18s\n", "bound", "corrections kept", "changes refused",
              "near refused");
  for (const Bound& b : bounds) {
    const auto teaches = [&](const Retype& r) {
      const float bound = b.base + b.perLetter * static_cast<float>(r.letters.size());
      return r.listed || r.cost <= bound;
    };
    std::size_t kept = 0;
    std::size_t refused = 0;
    std::size_t nearRefused = 0;
    for (const Retype& r : corrections) kept += teaches(r);
    for (const Retype& r : changes) refused += !teaches(r);
    for (const Retype& r : near) nearRefused += !teaches(r);
    std::printf("%5g+%-5g/l    %6zu (%.3f)     %6zu (%.3f)     %6zu (%.3f)\n",
                static_cast<double>(b.base), static_cast<double>(b.perLetter), kept,
                static_cast<double>(kept) / static_cast<double>(corrections.size()), refused,
                static_cast<double>(refused) / static_cast<double>(changes.size()), nearRefused,
                static_cast<double>(nearRefused) / static_cast<double>(near.size()));
  }
  std::size_t kept = 0;
  std::size_t refused = 0;
  std::size_t nearRefused = 0;
  for (const Retype& r : near)
    nearRefused += !RetypeTeaches(decoder.get(), r.letters, r.offered, r.word);
  for (const Retype& r : corrections) {
    const bool teaches = RetypeTeaches(decoder.get(), r.letters, r.offered, r.word);
    kept += teaches;
    if (!teaches && showRefused > 0) {
      --showRefused;
      std::printf("refused: %s\t%s\t%g\n", TextToUtf8(r.letters).c_str(),
                  TextToUtf8(r.word).c_str(), static_cast<double>(r.cost));
    }
  }
  for (const Retype& r : changes)
    refused += !RetypeTeaches(decoder.get(), r.letters, r.offered, r.word);
  std::printf(
      "the rule (%.1f + %.2f/letter): corrections kept %.3f, changes refused %.3f, near %.3f\n",
      static_cast<double>(RetypeCostBound(0)),
      static_cast<double>(RetypeCostBound(1) - RetypeCostBound(0)),
      static_cast<double>(kept) / static_cast<double>(corrections.size()),
      static_cast<double>(refused) / static_cast<double>(changes.size()),
      static_cast<double>(nearRefused) / static_cast<double>(near.size()));
  return 0;
}
