#include "data/LanguageTestSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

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

CliRun RunCli(const std::filesystem::path& folder, const std::string& arguments,
              const std::string& input) {
  const auto inFile = folder / "stdin.txt";
  const auto errFile = folder / "stderr.txt";
  std::ofstream(inFile, std::ios::binary) << input;
  const std::string command = "cd '" + folder.string() + "' && '" TIVOLEN_CLI_PATH "' " +
                              arguments + " <'" + inFile.string() + "' 2>'" + errFile.string() +
                              "'";
  CliRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.out.append(buffer, got);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile, std::ios::binary);
  run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  return run;
}

}  // namespace tivolen::test
