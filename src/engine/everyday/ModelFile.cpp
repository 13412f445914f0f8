/*
 * Loads the two kinds of model file into memory, a WordList or a SpellingTable. Both go the same
 * way: the bytes are read whole, Body checks the header and hands on what follows it, and a parser
 * takes that apart field by field through a ByteReader. The parsers must read the fields in
 * exactly the order they are stored, as nothing in the body marks where a section begins. Broken
 * rules are thrown as Damage, which ReadModelFile turns into a FileError, so no half-read table is
 * returned.
 */
#include "engine/everyday/ModelFile.h"

#include <cstring>
#include <stdexcept>

#include "engine/FileErrorText.h"
#include "engine/TextFile.h"

namespace tivolen::everyday {

namespace {

// Far above the shipped files (a few MB); a bigger file is not ours.
constexpr std::size_t MaxFileBytes = 64u << 20;
// Eight bytes of magic, four of body length, four of checksum.
constexpr std::size_t HeaderBytes = 16;
constexpr std::uint32_t MaxWords = 4'000'000;
constexpr std::uint32_t MaxWordUnits = 64;
// Counts are stored in whole sixteenths: a stored 24 is read as 1.5.
constexpr double CountScale = 16.0;
constexpr std::uint32_t MaxParams = 256;
// Spelling::letters in Model.h has room for just three letters, so the two must change together.
constexpr std::uint32_t MaxLetters = 3;
constexpr std::uint32_t MaxSpellings = 16384;
constexpr std::uint32_t MaxTypedLetters = 40;

// A damaged file: the reason, turned into a FileError naming the file.
struct Damage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An empty folder gives the bare name; adding a separator there would point at the root instead.
Text PathIn(const Text& folder, const Text& name) {
  if (folder.empty()) return name;
  if (folder.back() == u'/' || folder.back() == u'\\') return folder + name;
#ifdef _WIN32
  return folder + u'\\' + name;
#else
  return folder + u'/' + name;
#endif
}

// "File not found." and the like become "File not found: name".
[[noreturn]] void ThrowNaming(const std::string& reason, const Text& name) {
  throw FileError(ErrorTextNamingFile(reason, name));
}

// FNV-1a in 32 bits; the product is meant to wrap. Without the cast to unsigned char, a byte from
// 0x80 up could be sign-extended and change the upper bits of the hash.
std::uint32_t Fnv1a(std::string_view bytes) {
  std::uint32_t h = 0x811C9DC5u;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x01000193u;
  return h;
}

// A cursor over bytes it does not own. Numbers are stored low byte first, and each read checks
// that enough bytes are left before it moves; "what" names the section in the error.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - pos_; }

  std::uint8_t U8(const char* what) {
    Need(1, what);
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }
  std::uint16_t U16(const char* what) {
    Need(2, what);
    const auto b0 = static_cast<std::uint8_t>(bytes_[pos_]);
    const auto b1 = static_cast<std::uint8_t>(bytes_[pos_ + 1]);
    pos_ += 2;
    return static_cast<std::uint16_t>(b0 | (b1 << 8));
  }
  std::uint32_t U32(const char* what) {
    Need(4, what);
    std::uint32_t v = 0;
    // Starts at the highest byte so that the first one ends up lowest: 01 02 00 00 gives 513.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes_[pos_ + i]);
    pos_ += 4;
    return v;
  }
  std::int32_t I32(const char* what) {
    const std::uint32_t u = U32(what);
    std::int32_t v;
    std::memcpy(&v, &u, sizeof v);
    return v;
  }
  // LEB128, at most 32 bits.
  std::uint32_t Varint(const char* what) {
    // Seven bits a byte, lowest first: AC 02 gives 44 + 2 * 128 = 300. The fifth byte can reach
    // bit 34, so the sum is kept in 64 bits and held against the 32-bit limit at the end.
    std::uint64_t v = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      const std::uint8_t b = U8(what);
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) {
        if (v > 0xFFFFFFFFu) break;
        return static_cast<std::uint32_t>(v);
      }
    }
    throw Damage(std::string("a number out of range in ") + what);
  }
  std::string_view Bytes(std::size_t n, const char* what) {
    Need(n, what);
    const std::string_view out = bytes_.substr(pos_, n);
    pos_ += n;
    return out;
  }

 private:
  void Need(std::size_t n, const char* what) {
    // Compared with what is left rather than as pos_ + n, which could wrap for a huge n. As pos_
    // never passes the end, Left() cannot wrap either.
    if (Left() < n) throw Damage(std::string(what) + " cut short");
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// The body of a file after its magic, length and checksum were checked.
std::string_view Body(std::string_view file, const char* magic) {
  // The size is tested first because the header fields below are cut out at fixed places. The
  // magic must point to at least eight characters.
  if (file.size() < HeaderBytes || file.substr(0, 8) != std::string_view(magic, 8))
    throw Damage("not an everyday model file of this version");
  ByteReader header(file.substr(8, 8));
  const std::uint32_t length = header.U32("header");
  const std::uint32_t checksum = header.U32("header");
  const std::string_view body = file.substr(HeaderBytes);
  if (body.size() != length) throw Damage("wrong length");
  if (Fnv1a(body) != checksum) throw Damage("wrong checksum");
  return body;
}

// The parser gets a view into the local bytes, which are gone on return, so its result must hold
// copies and no views. Exceptions other than FileError from reading and Damage from parsing pass
// through unchanged.
template <typename Parse>
auto ReadModelFile(const Text& folder, const Text& name, const char* magic, Parse&& parse) {
  std::string bytes;
  try {
    bytes = ReadFileBytes(PathIn(folder, name), MaxFileBytes);
  } catch (const FileError& e) {
    ThrowNaming(e.what(), name);
  }
  try {
    return parse(Body(bytes, magic));
  } catch (const Damage& e) {
    ThrowNaming(std::string("Damaged file (") + e.what() + ")", name);
  }
}

// A word stored as one byte a unit, after its length, appended to text.
void AppendSinhalaWord(ByteReader& in, const char* what, std::u16string& text) {
  const std::uint8_t length = in.U8(what);
  if (length == 0 || length > MaxWordUnits) throw Damage("a word of the wrong length");
  for (const char b : in.Bytes(length, what)) {
    const auto u = static_cast<std::uint8_t>(b);
    if (u > JoinerSymbol) throw Damage("a word that is not Sinhala");
    // A byte other than JoinerSymbol is an offset from U+0D80, the start of the Sinhala block in
    // Unicode.
    text += u == JoinerSymbol ? Joiner : static_cast<char16_t>(0x0D80 + u);
  }
}

// Words come sorted, each as the number of units it shares with the word before and the units that
// differ. Pairs and triples then name words by their index in this list, stored as steps from the
// entry before.
WordList ParseWords(std::string_view body) {
  ByteReader in(body);
  const std::uint32_t words = in.U32("word count");
  const std::uint32_t pairs = in.U32("pair count");
  // Each word takes at least three bytes, each pair three.
  if (words > MaxWords || words > in.Left() / 3) throw Damage("too many words");
  if (pairs > in.Left() / 3) throw Damage("too many word pairs");
  WordList list;
  list.start.reserve(words + 1);
  list.count.reserve(words);
  // One entry more than there are words: word i runs from start[i] to start[i + 1].
  list.start.push_back(0);
  std::size_t previousStart = 0;
  for (std::uint32_t i = 0; i < words; ++i) {
    const std::uint8_t shared = in.U8("word list");
    const std::uint8_t length = in.U8("word list");
    // This is 0 for the first word, which therefore cannot share anything.
    const std::size_t previousLength = list.text.size() - previousStart;
    if (shared > previousLength || shared + length == 0 || shared + length > MaxWordUnits)
      throw Damage("a word of the wrong length");
    const std::size_t start = list.text.size();
    // Copies the shared beginning from the word before: after "abcd", shared 2 and the one new
    // unit "e" make "abe".
    list.text.append(list.text, previousStart, shared);
    for (const char b : in.Bytes(length, "word list")) {
      const auto u = static_cast<std::uint8_t>(b);
      if (u > JoinerSymbol) throw Damage("a word that is not Sinhala");
      list.text += u == JoinerSymbol ? Joiner : static_cast<char16_t>(0x0D80 + u);
    }
    const std::u16string_view text(list.text);
    // Strictly rising, so a word listed twice is refused too.
    if (i > 0 && !(text.substr(previousStart, start - previousStart) < text.substr(start)))
      throw Damage("words out of order");
    list.count.push_back(static_cast<float>(in.Varint("word list") / CountScale));
    list.start.push_back(static_cast<std::uint32_t>(list.text.size()));
    previousStart = start;
  }
  list.pairs.reserve(pairs);
  std::uint32_t first = 0;
  // With -1 as "none yet", the stored number is the gap after the last second word. From the
  // start, (0, 2), (0, 0), (1, 0) read as the pairs 0-2, 0-3 and 1-0. A pair thus cannot be
  // repeated, and 64 bits keep the sum from wrapping.
  std::int64_t second = -1;
  for (std::uint32_t i = 0; i < pairs; ++i) {
    const std::uint32_t step = in.Varint("word pairs");
    // The first word may equal the word count, which stands for the sentence start: with 5 words,
    // 5 passes and 6 does not. It never goes beyond, so the subtraction cannot wrap. The second
    // word must be a real one.
    if (step > words - first) throw Damage("a word pair of no word");
    if (step > 0) second = -1;
    first += step;
    const std::int64_t next = second + 1 + in.Varint("word pairs");
    if (next >= words) throw Damage("a word pair of no word");
    second = next;
    const float count = static_cast<float>(in.Varint("word pairs") / CountScale);
    list.pairs.push_back({first, static_cast<std::uint32_t>(second), count});
  }
  if (in.AtEnd()) return list;  // no triples
  const std::uint32_t triples = in.U32("triple count");
  // Each triple takes at least four bytes.
  if (triples > in.Left() / 4) throw Damage("too many word triples");
  list.triples.reserve(triples);
  first = 0;
  std::uint32_t middle = 0;
  std::int64_t third = -1;
  for (std::uint32_t i = 0; i < triples; ++i) {
    const std::uint32_t step = in.Varint("word triples");
    if (step > words - first) throw Damage("a word triple of no word");
    // A new first word starts its middle words from 0 again. After the triple 2-5-7, the steps (0,
    // 0, 0), (0, 1, 0), (1, 3, 0) give 2-5-8, 2-6-0 and 3-3-0.
    if (step > 0) middle = 0;
    first += step;
    const std::uint32_t middleStep = in.Varint("word triples");
    if (static_cast<std::uint64_t>(middle) + middleStep >= words)
      throw Damage("a word triple of no word");
    // Both steps count here: a new first word may come with a middle step of 0, and its third
    // words still start afresh.
    if (step > 0 || middleStep > 0) third = -1;
    middle += middleStep;
    const std::int64_t next = third + 1 + in.Varint("word triples");
    if (next >= words) throw Damage("a word triple of no word");
    third = next;
    const float count = static_cast<float>(in.Varint("word triples") / CountScale);
    list.triples.push_back({first, middle, static_cast<std::uint32_t>(third), count});
  }
  if (!in.AtEnd()) throw Damage("bytes after the word triples");
  return list;
}

bool IsKnownSymbol(Symbol s) {
  const Symbol base = s & static_cast<Symbol>(~(FinalMark | GeminateMark));
  return s < SymbolLimit && base <= InherentSymbol;
}

// Four sections, each after its own count: settings, spellings, symbol pairs and typed words. The
// last three must be in strictly rising order, which also rules out duplicates.
SpellingTable ParseSpelling(std::string_view body) {
  ByteReader in(body);
  SpellingTable table;
  const std::uint32_t params = in.U32("settings");
  if (params > MaxParams) throw Damage("too many settings");
  for (std::uint32_t i = 0; i < params; ++i) {
    const std::uint8_t length = in.U8("settings");
    const std::string name(in.Bytes(length, "settings"));
    for (const char c : name)
      if (!((c >= 'a' && c <= 'z') || c == '_')) throw Damage("a setting's name");
    // Signed thousandths: 700 is 0.7 and -250 is -0.25. Spelling and pair costs below are
    // unsigned, so they run from 0 to 65.535.
    table.params.emplace_back(name, in.I32("settings") / 1000.0);
  }
  const std::uint32_t spellings = in.U32("spellings");
  // Five bytes is a spelling without letters: symbol, length and cost. Such an empty spelling is
  // allowed and means the symbol is silent.
  if (spellings > MaxSpellings || spellings > in.Left() / 5) throw Damage("too many spellings");
  for (std::uint32_t i = 0; i < spellings; ++i) {
    SpellingTable::Spelling s;
    s.symbol = in.U16("spellings");
    const std::uint8_t length = in.U8("spellings");
    if (!IsKnownSymbol(s.symbol) || length > MaxLetters) throw Damage("a spelling of no symbol");
    s.letters = std::string(in.Bytes(length, "spellings"));
    for (const char c : s.letters)
      if (c < 'a' || c > 'z') throw Damage("a spelling that is not Latin letters");
    s.cost = static_cast<float>(in.U16("spellings") / 1000.0);
    if (!table.spellings.empty()) {
      const auto& last = table.spellings.back();
      if (!(last.symbol < s.symbol || (last.symbol == s.symbol && last.letters < s.letters)))
        throw Damage("spellings out of order");
    }
    table.spellings.push_back(std::move(s));
  }
  const std::uint32_t pairs = in.U32("symbol pairs");
  if (pairs > in.Left() / 6) throw Damage("too many symbol pairs");
  for (std::uint32_t i = 0; i < pairs; ++i) {
    SpellingTable::SymbolPair p;
    p.before = in.U16("symbol pairs");
    p.symbol = in.U16("symbol pairs");
    p.cost = static_cast<float>(in.U16("symbol pairs") / 1000.0);
    // The word start can only come before a symbol, never follow one.
    if ((p.before != WordStartSymbol && !IsKnownSymbol(p.before)) || !IsKnownSymbol(p.symbol))
      throw Damage("a symbol pair of no symbol");
    if (!table.symbolPairs.empty()) {
      const auto& last = table.symbolPairs.back();
      if (!(last.before < p.before || (last.before == p.before && last.symbol < p.symbol)))
        throw Damage("symbol pairs out of order");
    }
    table.symbolPairs.push_back(p);
  }
  const std::uint32_t typed = in.U32("typed words");
  // At least five bytes each: two lengths, one letter, one unit of the word and a count of one
  // byte.
  if (typed > in.Left() / 5) throw Damage("too many typed words");
  table.typedWords.reserve(typed);
  for (std::uint32_t i = 0; i < typed; ++i) {
    SpellingTable::TypedWord t{};
    const std::uint8_t letters = in.U8("typed words");
    if (letters == 0 || letters > MaxTypedLetters) throw Damage("a typed word of the wrong length");
    // Letters and words go into two shared strings and are kept as offsets, which stay right when
    // the strings grow.
    t.lettersStart = static_cast<std::uint32_t>(table.typedLetters.size());
    t.lettersLength = letters;
    for (const char c : in.Bytes(letters, "typed words")) {
      if (c < 'a' || c > 'z') throw Damage("a typed word that is not Latin letters");
      table.typedLetters += c;
    }
    t.wordStart = static_cast<std::uint32_t>(table.typedText.size());
    AppendSinhalaWord(in, "typed words", table.typedText);
    t.wordLength = static_cast<std::uint32_t>(table.typedText.size() - t.wordStart);
    t.count = static_cast<float>(in.Varint("typed words") / CountScale);
    if (!table.typedWords.empty()) {
      const auto& last = table.typedWords.back();
      // The new entry's letters and word must already be appended here, as they are looked up
      // through its offsets. The same letters may return with another word, in word order.
      const auto lastLetters = table.Letters(last);
      if (!(lastLetters < table.Letters(t) ||
            (lastLetters == table.Letters(t) && table.Word(last) < table.Word(t))))
        throw Damage("typed words out of order");
    }
    table.typedWords.push_back(t);
  }
  if (!in.AtEnd()) throw Damage("bytes after the typed words");
  return table;
}

}  // namespace

// The parser lets a name appear twice; the first one wins.
double SpellingTable::Param(std::string_view name, double fallback) const {
  for (const auto& [key, value] : params)
    if (key == name) return value;
  return fallback;
}

WordList ReadWordsFile(const Text& folder, const Text& name) {
  return ReadModelFile(folder, name, "TVLNWRD1", ParseWords);
}

SpellingTable ReadSpellingFile(const Text& folder, const Text& name) {
  // The two magics differ, so a words file given here is refused before any parsing.
  return ReadModelFile(folder, name, "TVLNSPL1", ParseSpelling);
}

}  // namespace tivolen::everyday
