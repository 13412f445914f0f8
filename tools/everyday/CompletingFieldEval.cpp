// completing-field-eval: held-out sentences typed in everyday spelling into
// a one-line edit box that completes what is typed (Windows' autocomplete
// object in append mode) over the sentence's own words, as a writer meets
// it when the box remembers what was typed before.
//
//   completing-field-eval SET.tsv... [--data DIR]     (DIR: data, the shipped model)
//
// A set is one of tools/everyday/build_model.py --eval-out: a token a line,
// "letters TAB word", a blank line after each sentence. Each sentence's
// letters are typed (unless a US keyboard lacks a key for one), a space after
// each word, into notepad (what the writer
// wants), into the completing box, and into the same box where Tivolen
// cannot tell that it completes (the program before it guarded its erasing
// there). A word that differs from notepad's is garbled. Keys: the events
// sent per word in notepad, in a one-line edit box that completes nothing,
// and in the completing box.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/LanguageFile.h"
#include "engine/MessageBox.h"
#include "engine/SmileyGuard.h"
#include "engine/Utf8.h"
#include "engine/styles/ModelDecoder.h"
#include "harness/Typist.h"
#include "input/output/CompletingFields.h"

namespace {

using tivolen::Text;
namespace sim = tivolen::sim;

std::vector<std::string> ReadSentences(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> sentences(1);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) {
      if (!sentences.back().empty()) sentences.emplace_back();
      continue;
    }
    const std::string letters = line.substr(0, line.find('\t'));
    if (!letters.empty()) sentences.back() += letters + " ";
  }
  if (sentences.back().empty()) sentences.pop_back();
  return sentences;
}

std::vector<Text> Words(const Text& text) {
  std::vector<Text> words;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u' ', start);
    if (end == Text::npos) end = text.size();
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

struct Typed {
  Text text;
  std::size_t events = 0;
};

Typed TypeInto(const std::string& letters, const sim::WindowKind& window,
               const std::shared_ptr<const tivolen::WordDecoder>& decoder) {
  // Each box is new to the program, as a box of another program is.
  tivolen::ForgetCompletingFields();
  sim::TypistOptions options;
  options.everyday = decoder;
  options.window = window;
  sim::Typist typist(options);
  typist.Type(std::u32string(letters.begin(), letters.end()));
  return {typist.WindowText(), typist.EventsSent()};
}

// Words of a that b does not have in the same place.
std::size_t Garbled(const std::vector<Text>& a, const std::vector<Text>& b) {
  std::size_t garbled = a.size() > b.size() ? a.size() - b.size() : 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) garbled += a[i] != b[i];
  return garbled;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> sets;
  std::string data = "data";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      data = argv[++i];
    } else {
      sets.push_back(arg);
    }
  }
  if (sets.empty()) {
    std::cerr << "usage: completing-field-eval SET.tsv... [--data DIR]\n";
    return 2;
  }
  tivolen::SetMessageBoxHandler(
      [](const Text& text, const Text&) { std::cerr << tivolen::TextToUtf8(text) << '\n'; });
  tivolen::LoadLanguageFile(tivolen::Utf8ToText(data + "/code.txt"));
  tivolen::LoadSmileysFrom(u"no-such-smiley-file.txt");
  const auto decoder = tivolen::LoadEverydayDecoder(tivolen::Utf8ToText(data));

  sim::WindowKind plainBox;
  plainBox.fieldStyle = 0;
  sim::WindowKind completingBox = plainBox;
  completingBox.completion.style = sim::FieldCompletion::Style::AutoCompleteObject;
  // A box of a class the program does not look at: its erasing as it was.
  sim::WindowKind unknownBox = completingBox;
  unknownBox.fieldClass = u"RichEdit20W";

  for (const std::string& set : sets) {
    std::size_t sentences = 0, words = 0, before = 0, after = 0;
    std::size_t notepadEvents = 0, plainEvents = 0, completingEvents = 0;
    for (const std::string& letters : ReadSentences(set)) {
      // Letters a US keyboard has no key for: not typed (a few of the sets' tokens).
      if (std::any_of(letters.begin(), letters.end(),
                      [](char c) { return c < 0x20 || c > 0x7E; })) {
        continue;
      }
      const Typed notepad = TypeInto(letters, {}, decoder);
      const std::vector<Text> wanted = Words(notepad.text);
      completingBox.completion.entries = wanted;
      unknownBox.completion.entries = wanted;
      const Typed unguarded = TypeInto(letters, unknownBox, decoder);
      const Typed guarded = TypeInto(letters, completingBox, decoder);
      const Typed plain = TypeInto(letters, plainBox, decoder);
      if (plain.text != notepad.text) throw std::logic_error("a plain box differs from notepad");
      ++sentences;
      words += wanted.size();
      before += Garbled(wanted, Words(unguarded.text));
      after += Garbled(wanted, Words(guarded.text));
      notepadEvents += notepad.events;
      plainEvents += plain.events;
      completingEvents += guarded.events;
    }
    const auto perWord = [words](std::size_t events) {
      std::ostringstream out;
      out.precision(3);
      out << static_cast<double>(events) / static_cast<double>(words ? words : 1);
      return out.str();
    };
    std::cout << set << ": " << sentences << " sentences, " << words << " words; garbled " << before
              << " unguarded, " << after << " guarded; events per word: notepad "
              << perWord(notepadEvents) << ", box completing nothing " << perWord(plainEvents)
              << ", completing box " << perWord(completingEvents) << '\n';
  }
  return 0;
}
