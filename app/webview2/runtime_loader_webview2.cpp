#include <memory>

#include "app/webview2/runtime_loader.h"
#include "base/windows_text.h"
#include "integration/own_executable.h"

namespace nerova {
namespace {

using CreateEnvironment = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
                                                   ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);

// The loader's full path in the running executable's folder; empty when
// that folder is unknown (the search path is never tried).
std::wstring loader_path() {
    const Result<std::string, StartFailure> executable = own_executable_path();
    if (!executable.ok()) return {};
    const std::wstring path = to_wide(executable.value());
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"WebView2Loader.dll";
}

}  // namespace

bool webview2_loader_present() {
    const std::wstring path = loader_path();
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

EnvironmentFactory loader_environment_factory() {
    // Loaded once and never freed: the runtime's objects may call into it
    // until the process ends, even after COM is gone from the thread.
    auto loader = std::make_shared<HMODULE>(nullptr);
    return [loader](const std::wstring& user_data_folder, ICoreWebView2EnvironmentOptions* options,
                    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done) -> HRESULT {
        if (*loader == nullptr) {
            const std::wstring path = loader_path();
            if (path.empty()) return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
            *loader =
                LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
            if (*loader == nullptr) return HRESULT_FROM_WIN32(GetLastError());
        }
        auto create = reinterpret_cast<CreateEnvironment>(
            reinterpret_cast<void*>(GetProcAddress(*loader, "CreateCoreWebView2EnvironmentWithOptions")));
        if (create == nullptr) return HRESULT_FROM_WIN32(GetLastError());
        return create(nullptr, user_data_folder.c_str(), options, done);
    };
}

}  // namespace nerova
