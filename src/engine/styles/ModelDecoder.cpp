#include "engine/styles/ModelDecoder.h"

#include <utility>

#include "engine/ThreadScratch.h"

namespace tivolen {

namespace {

class ModelDecoder final : public WordDecoder {
  struct Index final : WordIndex {
    explicit Index(everyday::WordTrie t) : trie(std::move(t)) {}
    everyday::WordTrie trie;
  };

 public:
  explicit ModelDecoder(std::shared_ptr<const everyday::Model> model) : model_(std::move(model)) {}
  std::vector<Text> Candidates(std::u16string_view letters, std::u16string_view previousWord,
                               std::size_t limit) const override {
    return everyday::Candidates(*model_, letters, previousWord, limit);
  }
  std::vector<Text> CandidatesInContext(std::u16string_view letters, const WritingContext& context,
                                        std::size_t limit) const override {
    return everyday::Candidates(*model_, letters, context, limit);
  }
  Words CandidatesAndCompletions(std::u16string_view letters, const WritingContext& context,
                                 std::size_t limit, std::size_t completionLimit) const override {
    Words words;
    words.candidates =
        everyday::Candidates(*model_, letters, context, limit, completionLimit, words.completions);
    return words;
  }
  bool Knows(std::u16string_view word) const override { return everyday::Knows(*model_, word); }
  float SpellingCost(std::u16string_view letters, std::u16string_view word) const override {
    return everyday::SpellingCost(*model_, letters, word);
  }
  std::shared_ptr<const WordIndex> IndexWords(const std::vector<Text>& words) const override {
    return std::make_shared<Index>(everyday::WordTrie(words));
  }
  void MatchWords(const WordIndex& index, std::u16string_view letters, float bound,
                  std::size_t completionLimit, std::vector<Fit>& spelled,
                  std::vector<Fit>& begun) const override {
    auto& spelledHere = ThreadScratch<std::vector<everyday::WordFit>, struct SpelledHereScratch>();
    auto& begunHere = ThreadScratch<std::vector<everyday::WordFit>, struct BegunHereScratch>();
    everyday::MatchWords(*model_, static_cast<const Index&>(index).trie, letters, bound,
                         completionLimit, spelledHere, begunHere);
    spelled.clear();
    begun.clear();
    for (everyday::WordFit& f : spelledHere) spelled.push_back({std::move(f.word), f.cost});
    for (everyday::WordFit& f : begunHere) begun.push_back({std::move(f.word), f.cost});
  }

 private:
  std::shared_ptr<const everyday::Model> model_;
};

}  // namespace

std::shared_ptr<const WordDecoder> LoadEverydayDecoder(const Text& folder) {
  return EverydayDecoder(everyday::LoadModel(folder));
}

std::shared_ptr<const WordDecoder> EverydayDecoder(std::shared_ptr<const everyday::Model> model) {
  return std::make_shared<ModelDecoder>(std::move(model));
}

}  // namespace tivolen
