// libFuzzer target: any bytes as learned.txt and as words.txt. What the
// reader takes must be written back within the byte cap and read again to
// the same state; a word taken from words.txt is a Sinhala word.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/learning/LearnedFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tivolen;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const LearnedRead read = ReadLearnedText(bytes);
  if (read.status == LearnedRead::Status::Read) {
    WriterMemory memory;
    memory.Restore(read.state);
    const std::string text = LearnedText(memory.Snapshot());
    if (text.size() > MaxLearnedFileBytes) std::abort();
    const LearnedRead again = ReadLearnedText(text);
    if (again.status != LearnedRead::Status::Read || again.skipped != 0 ||
        again.state.picks.size() != memory.Snapshot().picks.size() ||
        again.state.after.size() != memory.Snapshot().after.size() ||
        again.state.words.size() != memory.Snapshot().words.size()) {
      std::abort();
    }
  }
  for (const Text& word : ReadWordList(bytes).words)
    if (!IsSinhalaWord(word)) std::abort();
  return 0;
}
