#include "tools/CliRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace tivolen::test {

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
