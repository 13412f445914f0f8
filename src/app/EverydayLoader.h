// Loads the everyday model off the user-interface thread: reading and
// building it takes a good part of a second on a slow machine, and the
// keyboard must not wait for it. Until it is there the exact keys type.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/styles/WordDecoder.h"

namespace tivolen {

class EverydayLoader {
 public:
  // When loading ends, `message` is posted to `window`; Take then gives the result.
  EverydayLoader(HWND window, UINT message) : window_(window), message_(message) {}
  // Waits for a load still running.
  ~EverydayLoader();
  EverydayLoader(const EverydayLoader&) = delete;
  EverydayLoader& operator=(const EverydayLoader&) = delete;

  // Starts loading from the program's folder, unless a load has started
  // before; `first` runs on the loading thread before the model loads (what
  // the writer taught loads with the model).
  void Start(std::function<void()> first = {});

  struct Result {
    std::shared_ptr<const WordDecoder> decoder;  // nullptr when loading failed
    std::string error;                           // why, naming the file (UTF-8)
    double milliseconds = 0;                     // how long loading took
  };
  Result Take();

  // With TIVOLEN_EVERYDAY_REPORT=path in the environment, writes to path the
  // time the load took in milliseconds, or its error: called once the
  // decoder types (or has failed), so that whoever waits for the report
  // can type everyday spelling at once.
  static void Report(double milliseconds, const std::string& error);

 private:
  HWND window_;
  UINT message_;
  std::thread thread_;
  std::mutex mutex_;
  Result result_;
};

}  // namespace tivolen
