#include "data/LanguageTestSupport.h"

#include <gtest/gtest.h>

#include "engine/LanguageFile.h"
#include "engine/MessageBox.h"
#include "engine/SmileyGuard.h"

namespace tivolen::test {

void LoadShippedLanguageFile() {
  const auto previous = SetMessageBoxHandler([](const Text&, const Text& caption) {
    ADD_FAILURE() << "message box at start-up: " << std::string(caption.begin(), caption.end());
  });
  LoadLanguage(u"" TIVOLEN_SHIPPED_DATA_DIR "/code.txt");
  SetMessageBoxHandler(previous);
}

void LoadLanguage(const Text& path, const Text& smileysFile) {
  ResetEngineState();
  LoadLanguageFile(path);
  // A file that does not exist gives the built-in list.
  LoadSmileysFrom(smileysFile.empty() ? Text(u"/nonexistent/smileys.txt") : smileysFile);
}

}  // namespace tivolen::test
