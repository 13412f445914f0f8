#include "platform/win32/FocusAutomation.h"

#include "platform/win32/WinApi.h"

// After windows.h: COM, VARIANT, and UI Automation's client interfaces.
#include <objbase.h>
#include <oleauto.h>
#include <uiautomationclient.h>

namespace tivolen::win32 {

namespace {

template <typename Interface>
void Release(Interface*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

class FocusAutomation final : public AutomationThreads::Asker {
 public:
  FocusAutomation() {
    com_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    if (!com_) return;
    IUIAutomation2* newer = nullptr;
    if (SUCCEEDED(CoCreateInstance(__uuidof(CUIAutomation8), nullptr, CLSCTX_INPROC_SERVER,
                                   __uuidof(IUIAutomation2), reinterpret_cast<void**>(&newer))) &&
        newer != nullptr) {
      // Windows waits 2 s to connect to a program and 20 s for its answer;
      // an answer that late is of no use to the word being typed.
      newer->put_ConnectionTimeout(AutomationTimeoutMs);
      newer->put_TransactionTimeout(AutomationTimeoutMs);
      automation_ = newer;
    } else {
      CoCreateInstance(__uuidof(CUIAutomation), nullptr, CLSCTX_INPROC_SERVER,
                       __uuidof(IUIAutomation), reinterpret_cast<void**>(&automation_));
    }
    if (automation_ == nullptr || FAILED(automation_->CreateCacheRequest(&request_)) ||
        request_ == nullptr) {
      return;
    }
    // The one property, fetched with the element; no reference to the
    // element itself is kept (none is needed, and it costs round trips).
    if (FAILED(request_->AddProperty(UIA_IsPasswordPropertyId)) ||
        FAILED(request_->put_AutomationElementMode(AutomationElementMode_None))) {
      Release(request_);
    }
  }

  ~FocusAutomation() override {
    Release(request_);
    Release(automation_);
    if (com_) CoUninitialize();
  }

  FocusAutomation(const FocusAutomation&) = delete;
  FocusAutomation& operator=(const FocusAutomation&) = delete;

  bool FocusIsPassword() override {
    if (automation_ == nullptr || request_ == nullptr) return false;
    IUIAutomationElement* element = nullptr;
    if (FAILED(automation_->GetFocusedElementBuildCache(request_, &element)) || element == nullptr)
      return false;
    VARIANT value;
    VariantInit(&value);
    const bool password =
        SUCCEEDED(element->GetCachedPropertyValue(UIA_IsPasswordPropertyId, &value)) &&
        value.vt == VT_BOOL && value.boolVal == VARIANT_TRUE;
    VariantClear(&value);
    element->Release();
    return password;
  }

 private:
  bool com_ = false;
  IUIAutomation* automation_ = nullptr;
  IUIAutomationCacheRequest* request_ = nullptr;
};

}  // namespace

std::unique_ptr<AutomationThreads::Asker> MakeFocusAutomation() {
  return std::make_unique<FocusAutomation>();
}

}  // namespace tivolen::win32
