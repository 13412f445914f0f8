#include "app/EverydayLoader.h"

#include <chrono>
#include <exception>
#include <fstream>

#include "engine/TextFile.h"
#include "engine/styles/ModelDecoder.h"

namespace tivolen {

EverydayLoader::~EverydayLoader() {
  if (thread_.joinable()) thread_.join();
}

void EverydayLoader::Report(double milliseconds, const std::string& error) {
  wchar_t path[MAX_PATH];
  const DWORD n = GetEnvironmentVariableW(L"TIVOLEN_EVERYDAY_REPORT", path, MAX_PATH);
  if (!n || n >= MAX_PATH) return;
  std::ofstream out(path, std::ios::trunc);
  if (error.empty()) {
    out << static_cast<long long>(milliseconds + 0.5) << '\n';
  } else {
    out << "failed: " << error << '\n';
  }
}

void EverydayLoader::Start(std::function<void()> first) {
  if (thread_.joinable()) return;
  thread_ = std::thread([this, first = std::move(first)] {
    Result result;
    const auto start = std::chrono::steady_clock::now();
    try {
      if (first) first();
      // The working folder is the program's (EnterProgramFolder).
      result.decoder = LoadEverydayDecoder(u"");
    } catch (const std::exception& error) {
      result.error = error.what();
    } catch (...) {
      result.error = "The everyday model could not be loaded.";
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    result.milliseconds = took.count();
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      result_ = std::move(result);
    }
    PostMessageW(window_, message_, 0, 0);
  });
}

EverydayLoader::Result EverydayLoader::Take() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return std::move(result_);
}

}  // namespace tivolen
