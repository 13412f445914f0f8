#include "platform/win32/HookThread.h"

#include <memory>

#include "platform/win32/WinApi.h"

namespace tivolen::win32 {

namespace {

constexpr UINT RunWork = WM_APP + 1;

void RunPostedWork(LPARAM lParam) {
  const std::unique_ptr<Work> work(reinterpret_cast<Work*>(lParam));
  try {
    if (work && *work) (*work)();
  } catch (...) {
    // Work posted here reports its own failures; nothing may end the loop.
  }
}

}  // namespace

HookThread::~HookThread() { Stop(); }

void HookThread::Start() {
  std::lock_guard<std::mutex> lock(startMutex_);
  if (thread_.joinable()) return;
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  thread_ = std::thread([this, ready] {
    // The queue exists once the thread has asked for a message; only then
    // can work be posted to it.
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    threadId_ = GetCurrentThreadId();
    SetEvent(ready);
    Loop();
  });
  WaitForSingleObject(ready, INFINITE);  // a few microseconds: the thread's first lines
  CloseHandle(ready);
}

void HookThread::Loop() {
  MSG msg;
  // The hook calls and the focus and caret events are dispatched inside
  // GetMessageW; what comes out of it is posted work.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == nullptr && msg.message == RunWork) {
      RunPostedWork(msg.lParam);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Work still queued is dropped, not run.
  while (PeekMessageW(&msg, nullptr, RunWork, RunWork, PM_REMOVE)) {
    delete reinterpret_cast<Work*>(msg.lParam);
  }
}

void HookThread::Post(Work work) {
  if (stopped_) return;
  if (!thread_.joinable()) Start();
  auto* posted = new Work(std::move(work));
  if (!PostThreadMessageW(threadId_, RunWork, 0, reinterpret_cast<LPARAM>(posted))) {
    delete posted;  // the queue is full or the thread has ended
  }
}

bool HookThread::IsCurrent() const { return threadId_ != 0 && GetCurrentThreadId() == threadId_; }

void HookThread::Stop() {
  stopped_ = true;
  if (!thread_.joinable()) return;
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  thread_.join();
}

}  // namespace tivolen::win32
