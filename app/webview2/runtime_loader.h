#pragma once
// How the WebView2 environment is made. The real one comes from
// WebView2Loader.dll beside the executable; tests hand in fakes. Windows
// builds with the WebView2 SDK only (runtime_loader_webview2.cpp).

#include <windows.h>

#include <functional>
#include <string>

#include "WebView2.h"

namespace nerova {

// Starts creating the environment; `done` is invoked once when it is made
// or has failed. A failure may also be returned at once.
using EnvironmentFactory =
    std::function<HRESULT(const std::wstring& user_data_folder, ICoreWebView2EnvironmentOptions* options,
                          ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done)>;

// The loader by full path from the running executable's folder, never from
// the search path; the factory answers the load failure as an HRESULT.
EnvironmentFactory loader_environment_factory();

// Whether WebView2Loader.dll is beside the running executable.
bool webview2_loader_present();

}  // namespace nerova
