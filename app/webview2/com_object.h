#pragma once
// COM pieces of the WebView2 shell: owned interface pointers, strings the
// web view hands out, handler objects made from a lambda, and the
// environment options. Windows builds with the WebView2 SDK only.

#include <windows.h>

#include <objbase.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>

#include <wrl/client.h>

#include "WebView2.h"
#include "base/unique_resource.h"

namespace nerova {

using Microsoft::WRL::ComPtr;

// A string the web view allocated for us.
using CoTaskString = UniqueResource<wchar_t*, FreePointer<wchar_t*, CoTaskMemFree>>;

// A copy of `text` the caller frees with CoTaskMemFree, as COM getters hand out.
inline HRESULT co_task_copy(const std::wstring& text, LPWSTR* out) {
    if (out == nullptr) return E_POINTER;
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    *out = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (*out == nullptr) return E_OUTOFMEMORY;
    std::copy(text.c_str(), text.c_str() + text.size() + 1, *out);
    return S_OK;
}

// Reference counting and QueryInterface for an object implementing one
// interface (mingw cannot take __uuidof of the SDK's interfaces: the IID is
// passed in).
template <typename Interface>
class ComObject : public Interface {
public:
    explicit ComObject(const IID& iid) : iid_(iid) {}
    virtual ~ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, iid_)) {
            *object = static_cast<Interface*>(this);
            this->AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

private:
    const IID& iid_;
    std::atomic<ULONG> references_{1};
};

template <typename Interface, typename Invoke = decltype(&Interface::Invoke)>
class ComCallback;

// A completion or event handler whose Invoke runs `body`. Nothing may unwind
// into the web view: an exception becomes E_FAIL.
template <typename Interface, typename... Args>
class ComCallback<Interface, HRESULT (Interface::*)(Args...)> final : public ComObject<Interface> {
public:
    ComCallback(const IID& iid, std::function<HRESULT(Args...)> body)
        : ComObject<Interface>(iid), body_(std::move(body)) {}

    HRESULT STDMETHODCALLTYPE Invoke(Args... args) override {
        try {
            return body_(args...);
        } catch (...) {
            return E_FAIL;
        }
    }

private:
    std::function<HRESULT(Args...)> body_;
};

template <typename Interface, typename Body>
ComPtr<Interface> make_callback(const IID& iid, Body&& body) {
    ComPtr<Interface> callback;
    callback.Attach(new ComCallback<Interface>(iid, std::forward<Body>(body)));
    return callback;
}

// Language of the web view's own texts and the SDK's browser version.
class EnvironmentOptions final : public ComObject<ICoreWebView2EnvironmentOptions> {
public:
    EnvironmentOptions(std::wstring language, std::wstring target_version)
        : ComObject(IID_ICoreWebView2EnvironmentOptions),
          language_(std::move(language)),
          target_version_(std::move(target_version)) {}

    HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override {
        return co_task_copy(arguments_, value);
    }
    HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR value) override {
        arguments_ = value ? value : L"";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override { return co_task_copy(language_, value); }
    HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR value) override {
        language_ = value ? value : L"";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override {
        return co_task_copy(target_version_, value);
    }
    HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR value) override {
        target_version_ = value ? value : L"";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* allow) override {
        if (allow == nullptr) return E_POINTER;
        *allow = single_sign_on_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL allow) override {
        single_sign_on_ = allow;
        return S_OK;
    }

private:
    std::wstring arguments_;
    std::wstring language_;
    std::wstring target_version_;
    BOOL single_sign_on_ = FALSE;
};

}  // namespace nerova
