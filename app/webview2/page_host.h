#pragma once
// The program's side of one WebView2 view: its settings and locks, the
// private origin answered from the embedded table, and the page bridge.
// Everything here runs on the window thread except the calls themselves.
// Windows builds with the WebView2 SDK only (page_host_webview2.cpp).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell.h"
#include "app/webview2/com_object.h"
#include "assets/asset_table.h"
#include "bridge/call_delivery.h"

namespace nerova {

struct PageHostSettings {
    const AssetTable* assets = nullptr;
    std::string call_key;
    // Origins whose pages get the bridge and may be navigated to: the
    // private origin, and the development server's in a development build.
    std::vector<std::string> origins;
    bool developer_tools = false;
};

// Takes a message for the page on a call thread; the shell brings it to
// the window thread, which hands it to PageHost::post_answer.
using AnswerMailbox = std::function<void(std::string message)>;

class PageHost {
public:
    PageHost(PageHostSettings settings, CallDispatcher dispatcher, AnswerMailbox mailbox);
    // Lets a running call finish; no handler of this object runs afterwards.
    ~PageHost();
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // Settings, locks, the private origin and the bridge script on `view`.
    HRESULT attach(ICoreWebView2Environment* environment, ICoreWebView2* view);
    // Window thread only.
    void post_answer(const std::string& message);

private:
    HRESULT apply_settings();
    HRESULT add_handlers();
    HRESULT on_resource_requested(ICoreWebView2WebResourceRequestedEventArgs* args);
    HRESULT on_message(ICoreWebView2WebMessageReceivedEventArgs* args);
    HRESULT on_navigation(ICoreWebView2NavigationStartingEventArgs* args);
    bool allowed_address(const std::string& address) const;

    PageHostSettings settings_;
    AnswerMailbox mailbox_;
    ComPtr<ICoreWebView2Environment> environment_;
    ComPtr<ICoreWebView2> view_;
    std::vector<std::function<void()>> removals_;  // of the event handlers added
    std::unique_ptr<CallDelivery> delivery_;
};

}  // namespace nerova
