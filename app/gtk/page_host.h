#pragma once
// The program's side of the WebKitGTK view, named and cut like the WebView2
// page host (app/webview2/page_host.h): the private origin answered from the
// embedded table, the page bridge and the development report, and the
// navigation locks. Everything here runs on the window thread except the
// calls themselves. GTK builds only (page_host_gtk.cpp).

#include <memory>
#include <string>

#include <webkit2/webkit2.h>

#include "app/shell.h"
#include "assets/asset_table.h"
#include "base/glib_owner.h"
#include "base/result.h"
#include "base/unique_resource.h"
#include "bridge/call_delivery.h"

namespace nerova {

struct PageHostSettings {
    const AssetTable* assets = nullptr;
    std::string call_key;
    // Empty, or the development server's address, whose pages get the
    // bridge and may be navigated to.
    std::string development_url;
    // The development report (ShellSettings::report_to_stderr) and the
    // script a development build adds after the page loaded.
    bool report_to_stderr = false;
    std::string page_script;
};

class PageHost {
public:
    PageHost(PageHostSettings settings, CallDispatcher dispatcher);
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // The private scheme on `context`, and the bridge (and the development
    // report) on the content manager the view is to be made with.
    Result<void> prepare(WebKitWebContext* context);
    WebKitUserContentManager* content() const { return content_.get(); }
    // The navigation locks on `view`, which answers go to from then on.
    void attach(WebKitWebView* view);
    // No answer reaches a view any more; calls still run. Before the view goes.
    void detach() { target_->view = nullptr; }
    // Lets a running call finish and drops the waiting ones; later messages
    // are not delivered.
    void stop_calls() { delivery_.reset(); }

private:
    // Where answers go; touched on the window thread only. Pending answers
    // hold a share, so one that arrives after the view is gone finds none.
    struct AnswerTarget {
        WebKitWebView* view = nullptr;
    };

    Result<void> add_report(const gchar* const* allow_list);
    static void on_uri_request(WebKitURISchemeRequest* request, gpointer self);
    static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                      gpointer self);
    static void on_report_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer);
    static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                     gpointer self);
    static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }
    bool allowed_address(const char* uri) const;
    // A call's reply, kept until its answer is ready. Used on the window
    // thread only: the pool's thread only moves the share along.
    class PendingReply {
    public:
        PendingReply(WebKitScriptMessageReply* reply, JSCContext* context);
        // Settles the page's call with the answer message; nothing when empty.
        void send(const std::string& answer);
        // The shared pointer's deleter: whichever thread lets go last, the
        // reply is released on the window thread.
        static void release_on_window_thread(PendingReply* pending);

    private:
        UniqueResource<WebKitScriptMessageReply*,
                       FreePointer<WebKitScriptMessageReply*, webkit_script_message_reply_unref>>
            reply_;
        GObjectOwner<JSCContext> context_;
    };
    // Any thread: queued for the window thread, never run in place.
    void queue_answer(std::shared_ptr<PendingReply> pending, std::string answer);

    PageHostSettings settings_;
    GObjectOwner<WebKitUserContentManager> content_;
    std::shared_ptr<AnswerTarget> target_ = std::make_shared<AnswerTarget>();
    std::unique_ptr<CallDelivery> delivery_;
};

}  // namespace nerova
