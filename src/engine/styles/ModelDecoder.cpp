#include "engine/styles/ModelDecoder.h"

#include <utility>

namespace tivolen {

namespace {

class ModelDecoder final : public WordDecoder {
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
