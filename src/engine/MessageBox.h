// The engine's one way to tell the user something: a message box with an OK
// button, no icon and no owner window.
#pragma once

#include <functional>

#include "Global.h"

namespace tivolen {

using MessageBoxHandler = std::function<void(const Text& text, const Text& caption)>;

// Installs the handler (an empty one drops messages). Returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

void ShowMessageBox(const Text& text, const Text& caption);

}  // namespace tivolen
