#pragma once
// The task dialog shown when the WebView2 runtime is missing: modal, no
// owner, closed by OK or Escape; its link opens the download page.
// Windows builds only (missing_runtime_dialog_windows.cpp).

namespace nerova {

void show_missing_runtime_dialog();

}  // namespace nerova
