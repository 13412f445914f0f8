#include "app/ui/HandlerError.h"

#include <windows.h>

#include "app/ui/Application.h"
#include "app/ui/WideText.h"

namespace tivolen::ui {

UiError::UiError(const std::wstring& text) : std::runtime_error(WideToUtf8(text)) {}

void ReportCurrentError() noexcept {
  try {
    std::wstring text;
    try {
      throw;
    } catch (const std::exception& e) {
      text = Utf8ToWide(e.what());
    } catch (...) {
      text = L"Unknown error.";
    }
    // Task-modal: the program's windows wait for the OK, as they would for
    // a box owned by the main window, even while that window is hidden.
    MessageBoxW(nullptr, text.c_str(), App().Title().c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
  } catch (...) {
    // Nothing more can be told; the program goes on.
  }
}

}  // namespace tivolen::ui
