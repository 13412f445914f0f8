#include "platform/win32/FocusAutomation.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/win32/WinApi.h"

// After windows.h: COM and VARIANT.
#include <objbase.h>
#include <oleauto.h>

namespace tivolen::win32 {

namespace {

// MinGW-w64's headers carry UI Automation's property ids but not its client
// interfaces: the two used here are declared up to the methods called, in
// the order of UIAutomationClient.idl (the vtable's order). COM objects are
// released, never deleted: no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
struct IUIAutomationElement : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFirst(int, void*, void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAll(int, void*, void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache(int, void*, void*, void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache(int, void*, void*, void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache(void*, void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(int property, VARIANT* value) = 0;
};

struct IUIAutomation : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CompareElements(void*, void*, BOOL*) = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(void*, void*, BOOL*) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRootElement(IUIAutomationElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND, IUIAutomationElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT, IUIAutomationElement**) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(IUIAutomationElement** element) = 0;
};
#pragma GCC diagnostic pop

constexpr CLSID ClsidCuiAutomation = {
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr IID IidIuiAutomation = {
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
constexpr int IsPasswordProperty = 30019;  // UIA_IsPasswordPropertyId
constexpr int StopWaitMs = 200;

bool FocusedElementIsPassword(IUIAutomation* automation) {
  if (automation == nullptr) return false;
  IUIAutomationElement* element = nullptr;
  if (FAILED(automation->GetFocusedElement(&element)) || element == nullptr) return false;
  VARIANT value;
  VariantInit(&value);
  const bool password = SUCCEEDED(element->GetCurrentPropertyValue(IsPasswordProperty, &value)) &&
                        value.vt == VT_BOOL && value.boolVal == VARIANT_TRUE;
  VariantClear(&value);
  element->Release();
  return password;
}

}  // namespace

struct FocusAutomation::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  std::optional<Answer> question;  // the latest, not yet taken
  bool stopping = false;
  bool ended = false;
  Deliver deliver;
};

FocusAutomation::FocusAutomation(Deliver deliver) : shared_(std::make_shared<Shared>()) {
  shared_->deliver = std::move(deliver);
}

FocusAutomation::~FocusAutomation() { Stop(); }

void FocusAutomation::Ask(Answer answer) {
  {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->stopping) return;
    shared_->question = std::move(answer);
  }
  shared_->wake.notify_one();
  if (thread_.joinable()) return;
  // The thread holds the shared part, not this object: it may outlive it.
  thread_ = std::thread([shared = shared_] {
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    IUIAutomation* automation = nullptr;
    if (com) {
      CoCreateInstance(ClsidCuiAutomation, nullptr, CLSCTX_INPROC_SERVER, IidIuiAutomation,
                       reinterpret_cast<void**>(&automation));
    }
    for (;;) {
      Answer next;
      {
        std::unique_lock<std::mutex> lock(shared->mutex);
        shared->wake.wait(lock, [&] { return shared->stopping || shared->question.has_value(); });
        if (shared->stopping) break;
        next = std::move(*shared->question);
        shared->question.reset();
      }
      const bool password = FocusedElementIsPassword(automation);
      // Under the lock: once Stop has returned, nothing is delivered.
      const std::lock_guard<std::mutex> lock(shared->mutex);
      if (shared->stopping) break;
      shared->deliver(std::move(next), password);
    }
    if (automation != nullptr) automation->Release();
    if (com) CoUninitialize();
    const std::lock_guard<std::mutex> lock(shared->mutex);
    shared->ended = true;
    shared->wake.notify_all();
  });
}

void FocusAutomation::Stop() {
  if (!thread_.joinable()) return;
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->stopping = true;
  shared_->question.reset();
  shared_->wake.notify_all();
  // A program that never answers would keep the thread, and the program's
  // end, waiting: after a moment it ends with the process instead.
  const bool ended = shared_->wake.wait_for(lock, std::chrono::milliseconds(StopWaitMs),
                                            [&] { return shared_->ended; });
  lock.unlock();
  if (ended) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

}  // namespace tivolen::win32
