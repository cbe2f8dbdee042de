#pragma once
// The message box shown when the Windows program cannot start its window.
// Windows builds only (start_failure_dialog_windows.cpp).

#include <string>

#include "app/webview2/start_failure_text.h"

namespace nerova {

// Modal, without an owner: the window is already gone or never was.
void show_start_failure_dialog(StartFailureKind kind, const std::string& reason);

}  // namespace nerova
