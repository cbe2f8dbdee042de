#pragma once
// The WebView2 shell with its environment handed in, so that tests can drive
// it with fakes of the web view's COM interfaces. Windows builds with the
// WebView2 SDK only (shell_webview2.cpp); create_shell uses the real loader
// the missing-runtime dialog and the start-failure message.

#include <functional>
#include <memory>
#include <string>

#include "app/shell.h"
#include "app/webview2/runtime_loader.h"
#include "app/webview2/start_failure_text.h"
#include "base/result.h"

namespace nerova {

struct WebView2Parts {
    EnvironmentFactory create_environment;
    // Shown when the environment cannot find a WebView2 runtime.
    std::function<void()> runtime_missing;
    // Asked before the window is made; unset: present.
    std::function<bool()> loader_present;
    // Shown for every other reason the window or web view cannot be made.
    std::function<void(StartFailureKind kind, const std::string& reason)> start_failed;
};

Result<std::unique_ptr<Shell>> create_webview2_shell(const ShellSettings& settings, CallDispatcher dispatcher,
                                                     WebView2Parts parts);

}  // namespace nerova
