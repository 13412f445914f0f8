// Errors raised in window handlers end that handler and are shown to the
// user in an error message box; the program goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace tivolen::ui {

// An error of the window layer; what() is UTF-8 text for the user.
class UiError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  explicit UiError(const std::wstring& text);
};

// Call from a catch block: shows the caught error's text with an error icon
// and an OK button. Never throws.
void ReportCurrentError() noexcept;

// Runs handler, reporting anything it raises.
template <typename F>
void RunHandler(F&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    ReportCurrentError();
  }
}

}  // namespace tivolen::ui
