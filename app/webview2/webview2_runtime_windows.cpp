/*
 * Looks for a runtime in a folder named by an environment variable, then for the installer's
 * version record in the registry, machine-wide before per user. The first hit ends the search.
 */
#include <windows.h>

#include <string>

#include "app/webview2/webview2_runtime.h"
#include "app/webview2/webview2_runtime_version.h"
#include "base/windows_text.h"

namespace nerova {
namespace {

constexpr const wchar_t* kClientKey =
    L"SOFTWARE\\Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";

bool registry_has_runtime(HKEY root, DWORD view) {
    wchar_t version[64] = {};
    DWORD bytes = sizeof(version);
    // Fails on a missing key, on a value that is not a string and on one too long for the buffer;
    // each counts as no runtime in this view.
    if (RegGetValueW(root, kClientKey, L"pv", RRF_RT_REG_SZ | view, nullptr, version, &bytes) != ERROR_SUCCESS) {
        return false;
    }
    return is_installed_runtime_version(to_utf8(version));
}

// A fixed-version runtime shipped beside the program is announced this way.
bool fixed_version_runtime_present() {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", folder, MAX_PATH);
    // 0 means unset or empty. A folder that does not fit yields the size needed, so `folder` then
    // holds no usable path.
    if (length == 0 || length >= MAX_PATH) {
        return false;
    }
    std::wstring executable(folder, length);
    // `length` is not 0 here, so back() has a character to read.
    if (executable.back() != L'\\' && executable.back() != L'/') {
        executable += L'\\';
    }
    executable += L"msedgewebview2.exe";
    const DWORD attributes = GetFileAttributesW(executable.c_str());
    // A directory of that name does not count.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

bool webview2_runtime_available() {
    return fixed_version_runtime_present() || registry_has_runtime(HKEY_LOCAL_MACHINE, RRF_SUBKEY_WOW6432KEY) ||
           registry_has_runtime(HKEY_LOCAL_MACHINE, RRF_SUBKEY_WOW6464KEY) ||
           registry_has_runtime(HKEY_CURRENT_USER, 0);
}

}  // namespace nerova
