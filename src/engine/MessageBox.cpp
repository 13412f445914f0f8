/*
 * Holds the handler in a function-local static, so it is constructed at first use, even when
 * another file's static initialisation installs one.
 */
#include "engine/MessageBox.h"

#include <utility>

namespace tivolen {

namespace {
MessageBoxHandler& CurrentHandler() {
  static MessageBoxHandler handler;
  return handler;
}
}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  return std::exchange(CurrentHandler(), std::move(handler));
}

void ShowMessageBox(const Text& text, const Text& caption) {
  if (CurrentHandler()) CurrentHandler()(text, caption);
}

}  // namespace tivolen
