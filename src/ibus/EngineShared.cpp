#include "ibus/EngineShared.h"

#include <exception>

#include "engine/FileErrorText.h"
#include "engine/LanguageFile.h"
#include "engine/TextFile.h"
#include "engine/Utf8.h"
#include "engine/styles/ModelDecoder.h"
#include "ibus/UserFolders.h"

namespace tivolen::ibus {

namespace {

std::string OptionsPath() { return ConfigFolder() + "/options.ini"; }

}  // namespace

EngineShared::EngineShared() {
  options_ = LoadEngineOptions(OptionsPath());
  LoadLanguage();
  LoadModel();
  LoadMemory();
  memory_->SetLearning(options_.learn);
  writer_ = std::make_unique<MemoryWriter>(*folder_, memory_);
}

void EngineShared::SetOptions(const EngineOptions& options) {
  options_ = options;
  memory_->SetLearning(options.learn);
  if (!SaveEngineOptions(OptionsPath(), options))
    problems_.push_back("Could not write the options: " + OptionsPath());
}

void EngineShared::LoadLanguage() {
  for (const std::string& path : LanguageFileCandidates()) {
    const Text name = Utf8ToText(path);
    // A missing user's copy is the usual case: the installed one is next.
    if (!FileExists(name)) continue;
    try {
      LoadLanguageFile(name);
      exactReady_ = true;
      return;
    } catch (const std::exception& error) {
      problems_.push_back(ErrorTextNamingFile(error.what(), name));
    }
  }
  if (problems_.empty())
    problems_.push_back("File not found: code.txt (looked in " + ConfigFolder() + " and " +
                        InstalledDataFolder() + ")");
}

void EngineShared::LoadModel() {
  try {
    decoder_ = LoadEverydayDecoder(Utf8ToText(InstalledDataFolder() + "/"));
  } catch (const std::exception& error) {
    // The model's errors name the file; everyday spelling types exact keys.
    problems_.push_back(std::string(error.what()) + " (in " + InstalledDataFolder() +
                        "); typing exact keys");
  }
}

void EngineShared::LoadMemory() {
  const std::string folder = DataFolder();
  folder_ = std::make_unique<LearningFolder>(PathInFolder(folder, LearnedFileName),
                                             PathInFolder(folder, WordListFileName), files_);
  LearningFolder::LoadReport report;
  try {
    report = folder_->Load(*memory_);
  } catch (const std::exception& error) {
    problems_.push_back(std::string("learned.txt could not be read (") + error.what() +
                        "); typing untaught");
    return;
  }
  // The engine's message line, once, in the same words as the Windows balloon.
  if (const auto notice = report.TellWriter()) {
    std::string text = notice->text;
    if (!text.empty() && text.back() == '.') text.pop_back();
    problems_.push_back(notice->title + ": " + text);
  }
  if (report.skippedWords != 0)
    problems_.push_back("words.txt: " + std::to_string(report.skippedWords) +
                        " lines are not one Sinhala word");
}

}  // namespace tivolen::ibus
