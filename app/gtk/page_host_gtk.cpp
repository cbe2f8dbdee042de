// The WebKitGTK page host: what the view shows and what its page may do.

#include <string>
#include <string_view>
#include <utility>

#include "app/app_identity.h"
#include "app/boot_report.h"
#include "app/gtk/page_host.h"
#include "app/stderr_line.h"
#include "assets/asset_request.h"
#include "assets/private_origin.h"
#include "bridge/page_bridge.h"

namespace nerova {
namespace {

// The message handler of the development report, and the function that
// posts to it.
constexpr const char* kReportHandlerName = "nerovaReport";
// The handler name is spelled out inside the script, so it must change together with
// kReportHandlerName.
constexpr const char* kReportScript =
    "window.__NEROVA_REPORT__ = function (text) {"
    " window.webkit.messageHandlers.nerovaReport.postMessage(String(text)); };";

void report(std::string_view what) { write_stderr_line(std::string(product::kShortName) + ": " + std::string(what)); }

}  // namespace

PageHost::PageHost(PageHostSettings settings, CallDispatcher dispatcher)
    : settings_(std::move(settings)), delivery_(std::make_unique<CallDelivery>(std::move(dispatcher))) {}

// Has to run before the view is made: the view takes content() when it is constructed, and
// content_ is empty until then.
Result<void> PageHost::prepare(WebKitWebContext* context) {
    // The host goes in as a bare pointer, so it must stay alive as long as a page can ask for this
    // scheme.
    webkit_web_context_register_uri_scheme(context, kPrivateScheme, &PageHost::on_uri_request, this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    // Without these two registrations WebKit would not count the pages as a secure context and
    // would refuse cross-origin requests to the scheme.
    webkit_security_manager_register_uri_scheme_as_secure(security, kPrivateScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kPrivateScheme);

    // The bridge exists only on the program's own pages.
    content_.reset(webkit_user_content_manager_new());
    WebKitUserContentManager* content = content_.get();
    const std::string own_pages = std::string(kPrivateOrigin) + "/*";
    const std::string dev_pages = settings_.development_url.empty() ? std::string() : settings_.development_url + "*";
    // WebKit reads the list up to the first null, so without a development address it holds the
    // private origin alone.
    const gchar* allow_list[] = {own_pages.c_str(), dev_pages.empty() ? nullptr : dev_pages.c_str(), nullptr};
    const std::string script = page_bridge_script(settings_.call_key);
    WebKitUserScript* user_script =
        webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
    webkit_user_content_manager_add_script(content, user_script);
    webkit_user_script_unref(user_script);
    // The signal is connected before the handler name is registered, so no message can arrive
    // without a receiver.
    const std::string signal = std::string("script-message-with-reply-received::") + kBridgeHandlerName;
    g_signal_connect(content, signal.c_str(), G_CALLBACK(&PageHost::on_script_message), this);
    if (!webkit_user_content_manager_register_script_message_handler_with_reply(content, kBridgeHandlerName, nullptr)) {
        return failure("the page bridge could not be registered");
    }
    // allow_list points into this function's strings, so add_report has to use it before prepare
    // returns.
    if (settings_.report_to_stderr) return add_report(allow_list);
    return {};
}

// Must come before the first load, or that navigation would not pass on_decide_policy. The create
// handler returns null, so no page gets a second view.
void PageHost::attach(WebKitWebView* view) {
    g_signal_connect(view, "decide-policy", G_CALLBACK(&PageHost::on_decide_policy), this);
    g_signal_connect(view, "create", G_CALLBACK(&PageHost::on_create), this);
    target_->view = view;
}

// Injects the report function at document start, so the page's own code can already call it, and
// the extra script at document end, when the document has been parsed. Both follow the same allow
// list as the bridge.
Result<void> PageHost::add_report(const gchar* const* allow_list) {
    WebKitUserContentManager* content = content_.get();
    const auto add_script = [&](const std::string& source, WebKitUserScriptInjectionTime when) {
        WebKitUserScript* script =
            webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, when, allow_list, nullptr);
        webkit_user_content_manager_add_script(content, script);
        webkit_user_script_unref(script);
    };
    add_script(kReportScript, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
    if (!settings_.page_script.empty()) add_script(settings_.page_script, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END);
    const std::string signal = std::string("script-message-received::") + kReportHandlerName;
    g_signal_connect(content, signal.c_str(), G_CALLBACK(&PageHost::on_report_message), nullptr);
    if (!webkit_user_content_manager_register_script_message_handler(content, kReportHandlerName)) {
        return failure("the development report could not be registered");
    }
    return {};
}

// Needs no host, so its signal is connected with null data.
void PageHost::on_report_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value)) return;
    GTextOwner text(jsc_value_to_string(value));
    const auto elapsed = milliseconds_since_process_start();
    // An unknown start time is printed as -1, so the report itself is not lost.
    write_stderr_line(std::string(product::kShortName) + " report: " + text.get() + " at " +
                      std::to_string(elapsed ? static_cast<long long>(*elapsed) : -1LL) + " ms");
}

// Answers one request for the private scheme from the asset table, in a single pass on the window
// thread: the table's answer becomes a stream, the stream a response, and the response finishes
// the request.
void PageHost::on_uri_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* self = static_cast<PageHost*>(data);
    AssetResponse answer =
        answer_asset_request(*self->settings_.assets, webkit_uri_scheme_request_get_uri(request), kPrivateOrigin);
    // The body moves into the stream's bytes without a copy.
    auto* body = new std::string(std::move(answer.body));
    // The string stays on the heap until the bytes are freed: a short string keeps its text inside
    // the object, so moving it would leave data() pointing at the old place.
    const gsize length = body->size();
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), length, [](gpointer text) { delete static_cast<std::string*>(text); }, body);
    GObjectOwner<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    // The stream holds its own reference to the bytes, so the string is deleted when the stream
    // lets go of them.
    g_bytes_unref(bytes);
    GObjectOwner<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(length)));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response.get(), answer.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", answer.content_type.c_str());
    for (const auto& [name, value] : answer.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Takes a page's call to the delivery and returns at once; the answer follows later through
// queue_answer. TRUE tells WebKit that the reply is handled here, possibly after the return, which
// works because PendingReply holds a reference to it.
gboolean PageHost::on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                     gpointer data) {
    auto* self = static_cast<PageHost*>(data);
    // Not ours, or calls stopped: left unanswered, WebKit replies undefined,
    // which settles no call.
    if (!jsc_value_is_string(value) || !self->delivery_) return TRUE;
    GTextOwner text(jsc_value_to_string(value));
    // The lambda and this function share the reply. The last share may go on a pool thread, hence
    // the custom deleter.
    std::shared_ptr<PendingReply> pending(new PendingReply(reply, jsc_value_get_context(value)),
                                          &PendingReply::release_on_window_thread);
    // The lambda keeps a bare self, so stop_calls has to finish with the running call before the
    // host is destroyed.
    const Delivered delivered = self->delivery_->deliver(
        text.get(), self->settings_.call_key,
        [self, pending](std::string answer) { self->queue_answer(pending, std::move(answer)); });
    // A call with the wrong key is only reported on stderr; its page gets no answer message.
    if (delivered.outcome == DeliveryOutcome::WrongKey) report(kWrongKeyDropped);
    // A refusal is known right here on the window thread, so it is sent directly instead of being
    // queued.
    if (delivered.outcome == DeliveryOutcome::Refused) pending->send(delivered.answer);
    return TRUE;
}

// WebKit only lends the reply and the context for the length of the signal, so both are referenced
// to last until the answer.
PageHost::PendingReply::PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
    : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}

// A thread owns the default context while it runs the main loop, so this test tells the window
// thread from the pool's threads. On the window thread the reply is deleted in place, elsewhere
// the deletion is posted to the loop.
void PageHost::PendingReply::release_on_window_thread(PendingReply* pending) {
    if (g_main_context_is_owner(g_main_context_default())) {
        delete pending;
        return;
    }
    // The callback does nothing; the deletion sits in the destroy notify, which also runs if the
    // source is removed before its turn.
    g_idle_add_full(
        G_PRIORITY_DEFAULT, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, pending,
        [](gpointer kept) { delete static_cast<PendingReply*>(kept); });
}

// The text is created in the context the message came from, as the value is handed back to that
// page.
void PageHost::PendingReply::send(const std::string& answer) {
    if (answer.empty()) return;
    const GObjectOwner<JSCValue> text(jsc_value_new_string(context_.get(), answer.c_str()));
    webkit_script_message_reply_return_value(reply_.get(), text.get());
}

// Carries an answer from a pool thread to the window thread. Copying target_ here is allowed
// because the pointer is never replaced; the view inside it changes on the window thread and is
// therefore read only in the callback.
void PageHost::queue_answer(std::shared_ptr<PendingReply> pending, std::string answer) {
    struct QueuedAnswer {
        std::shared_ptr<AnswerTarget> target;
        std::shared_ptr<PendingReply> pending;
        std::string answer;
    };
    // With nothing to say, the share is simply let go, which releases the reply unanswered.
    if (answer.empty()) return;
    auto* queued = new QueuedAnswer{target_, std::move(pending), std::move(answer)};
    // Always queued, never run in place: g_main_context_invoke would run it on
    // the calling thread once the loop has ended and no one owns the context.
    // Queued answers left when the loop ends are never run.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            auto* queued_answer = static_cast<QueuedAnswer*>(data);
            // Tested when the callback runs, not when the answer is queued: detach may have come
            // in between.
            if (queued_answer->target->view) queued_answer->pending->send(queued_answer->answer);
            return G_SOURCE_REMOVE;
        },
        queued, [](gpointer data) { delete static_cast<QueuedAnswer*>(data); });
}

// A null address is tested as an empty one.
bool PageHost::allowed_address(const char* uri) const {
    const std::string_view address = uri ? uri : "";
    if (within_origin(address, kPrivateOrigin)) return true;
    // The emptiness test is needed because an empty string is a prefix of every address, so
    // without it every navigation would be allowed.
    return !settings_.development_url.empty() && address.starts_with(settings_.development_url);
}

// Decides on navigations and new windows; FALSE leaves the decision to WebKit's default, which
// lets the load go on. Other decisions, such as those on responses, take that default too.
gboolean PageHost::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                    gpointer data) {
    auto* self = static_cast<PageHost*>(data);
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return FALSE;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // Only the program's own pages; outside links go through open_external_url.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || !self->allowed_address(uri)) {
        // A new window is turned down whatever its address. TRUE stops the default handler from
        // deciding a second time.
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    return FALSE;
}

}  // namespace nerova
