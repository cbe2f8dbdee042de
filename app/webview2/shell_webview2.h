#pragma once
// The WebView2 shell with its environment handed in, so that tests can drive
// it with fakes of the web view's COM interfaces. Windows builds with the
// WebView2 SDK only (shell_webview2.cpp); create_shell uses the real loader
// and the missing-runtime dialog.

#include <functional>

#include "app/shell.h"
#include "app/webview2/runtime_loader.h"
#include "base/result.h"

namespace nerova {

struct WebView2Parts {
    EnvironmentFactory create_environment;
    // Shown when the environment cannot find a WebView2 runtime.
    std::function<void()> runtime_missing;
};

Result<std::unique_ptr<Shell>> create_webview2_shell(const ShellSettings& settings, CallDispatcher dispatcher,
                                                     WebView2Parts parts);

}  // namespace nerova
