/*
 * Puts the text for a failed start and the program's name into wide strings, then shows them in an
 * error box that holds the caller until the user closes it.
 */
#include <windows.h>

#include "app/app_identity.h"
#include "app/webview2/start_failure_dialog.h"
#include "base/windows_text.h"

namespace nerova {

void show_start_failure_dialog(StartFailureKind kind, const std::string& reason) {
    const std::wstring text = to_wide(start_failure_text(kind, reason));
    const std::wstring title = to_wide(product::kName);
    MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace nerova
