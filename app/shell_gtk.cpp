// The WebKitGTK 4.1 shell. Every GTK and WebKit type stays in this file.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app/app_identity.h"
#include "app/boot_report.h"
#include "app/shell.h"
#include "app/window_tasks.h"
#include "assets/asset_request.h"
#include "assets/private_origin.h"
#include "base/unique_resource.h"
#include "bridge/call_pool.h"
#include "bridge/page_bridge.h"

namespace nerova {
namespace {

// One GObject reference, and one string GLib allocated.
template <typename T>
using GObjectPtr = UniqueResource<T*, FreePointer<T*, g_object_unref>>;
using GCharPtr = UniqueResource<gchar*, FreePointer<gchar*, g_free>>;

// Where answers go; touched on the main thread only. Pending answers hold a
// share, so one that arrives after the window is gone finds no view.
// The message handler of the development report, and the function that
// posts to it.
constexpr const char* kReportHandlerName = "nerovaReport";
// The handler name inside this text must stay equal to kReportHandlerName, or posts reach no
// handler. String(text) matters because on_report_message drops whatever is not a string.
constexpr const char* kReportScript =
    "window.__NEROVA_REPORT__ = function (text) {"
    " window.webkit.messageHandlers.nerovaReport.postMessage(String(text)); };";

// Shared by the shell and each PendingAnswer. The shell sets `view` to null when the window goes,
// and the queued answer checks it before it touches the view.
struct AnswerTarget {
    WebKitWebView* view = nullptr;
};

// A task another thread waits for; settled once, by running or by the
// window going away first.
GdkPixbuf* load_icon_pixbuf(std::span<const unsigned char> png) {
    if (png.empty()) return nullptr;
    GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
    if (!loader.get()) return nullptr;
    const bool written = gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), nullptr);
    // Closed even after a failed write, as a loader must be closed before its last reference is
    // dropped.
    const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    // The loader owns the pixbuf it returns and is released at the end of this function, so the
    // caller gets a reference of its own to drop.
    return pixbuf ? GDK_PIXBUF(g_object_ref(pixbuf)) : nullptr;
}

// One window with one web view on GTK's main loop. A page message arrives in on_script_message,
// runs through dispatcher_ on a CallPool thread, and its answer returns to the main thread as an
// idle callback. GTK and WebKit callbacks hold the shell as a raw pointer, so the destructor takes
// things down in a fixed order. build() must succeed before run() or quit(), which both use the
// loop made there.
class GtkShell final : public Shell {
public:
    // The call key is made once per shell: build() puts it into the bridge script, and each
    // message from the page is checked against it.
    GtkShell(const ShellSettings& settings, CallDispatcher dispatcher)
        : settings_(settings), dispatcher_(std::move(dispatcher)), call_key_(new_call_key()) {}

    ~GtkShell() override {
        // The calls go first: none may outlive the shell it answers through,
        // and none may wait for a window task that will never run.
        tasks_->close();
        calls_.reset();
        // Does nothing more when run() already released the window, but is needed when build()
        // failed halfway or run() was never called.
        release_window();
        context_.reset();
        // Last, because destroying the window in release_window() runs on_window_destroy, which
        // still calls g_main_loop_quit on this loop.
        if (loop_) g_main_loop_unref(loop_);
    }

    Result<void> build();
    void run() override {
        g_main_loop_run(loop_);
        // Once the loop has ended nobody serves queued tasks, so a call waiting in
        // run_on_window_thread has to be let go here.
        tasks_->close();
        // After quit() the window still exists and is destroyed here; after the user closed it,
        // window_ is already null and this only clears pointers.
        release_window();
    }
    void quit() override { g_main_loop_quit(loop_); }
    bool run_on_window_thread(const std::function<void()>& task) override;

private:
    static void on_uri_request(WebKitURISchemeRequest* request, gpointer self);
    static void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
    static void on_report_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer);
    Result<void> add_report(WebKitUserContentManager* content, const gchar* const* allow_list);
    static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                     gpointer self);
    // Returning null refuses the page a second view, so no window opens outside the rules set up
    // in build().
    static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }
    static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
    static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer self);
    static void on_view_close(WebKitWebView*, gpointer self);
    static void on_window_destroy(GtkWidget*, gpointer self);

    bool allowed_address(const char* uri) const;
    void load_start_page() {
        const std::string start =
            settings_.development_url.empty() ? std::string(kPrivateOrigin) + "/index.html" : settings_.development_url;
        webkit_web_view_load_uri(view_, start.c_str());
    }
    // Can be called repeatedly. The view pointers are cleared first, so an answer that is still
    // queued finds no view instead of a destroyed one.
    void release_window() {
        target_->view = nullptr;
        view_ = nullptr;
        // window_ is made null before the destroy call, because that call runs on_window_destroy
        // at once and a nested or later release must not destroy the same widget twice.
        if (window_) gtk_widget_destroy(std::exchange(window_, nullptr));
    }
    void answer_on_main_thread(const std::string& page, std::uint64_t id, const BridgeAnswer& answer);

    ShellSettings settings_;
    CallDispatcher dispatcher_;
    std::string call_key_;
    GMainLoop* loop_ = nullptr;
    GObjectPtr<WebKitWebContext> context_;
    GtkWidget* window_ = nullptr;    // owned by GTK's toplevel list until destroyed
    WebKitWebView* view_ = nullptr;  // owned by window_
    std::shared_ptr<AnswerTarget> target_ = std::make_shared<AnswerTarget>();
    // Null until build() has nearly finished and again during destruction; on_script_message
    // checks it before posting.
    std::unique_ptr<CallPool> calls_;
    // Shared with the queued callbacks, which may still hold it when the shell is gone.
    std::shared_ptr<WindowTasks> tasks_ = std::make_shared<WindowTasks>();
};

// Called from a call thread: registers the task, queues it for the window thread and blocks until
// it is settled. A null from add() means the task was not accepted, so there is nothing to wait
// for.
bool GtkShell::run_on_window_thread(const std::function<void()>& task) {
    const std::shared_ptr<WindowTask> waiting = tasks_->add(task);
    if (!waiting) return false;
    // Holds shares of both objects, so the callback never reaches through the shell, which may be
    // gone by the time the queue entry is run or dropped.
    struct Queued {
        std::shared_ptr<WindowTasks> tasks;
        std::shared_ptr<WindowTask> task;
    };
    // While the loop runs, the window thread owns the default context, so a call from another
    // thread is queued there. The last argument frees the entry whether or not the callback ran.
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            auto* queued = static_cast<Queued*>(data);
            queued->tasks->run(queued->task);
            return G_SOURCE_REMOVE;
        },
        new Queued{tasks_, waiting}, [](gpointer data) { delete static_cast<Queued*>(data); });
    // Blocks the calling thread; the result tells whether the task ran.
    return waiting->done.get();
}

// The order matters: the scheme and the bridge must be in place before the view exists, and
// signals, answer target and call pool before the first page loads. On an error the caller drops
// the shell, and the destructor copes with the parts that are still null.
Result<void> GtkShell::build() {
    loop_ = g_main_loop_new(nullptr, FALSE);

    // The context takes its own reference to the data manager, so the local one may end with this
    // function.
    GObjectPtr<WebKitWebsiteDataManager> data_manager(
        webkit_website_data_manager_new("base-data-directory", settings_.data_directory.c_str(), "base-cache-directory",
                                        settings_.cache_directory.c_str(), nullptr));
    context_.reset(webkit_web_context_new_with_website_data_manager(data_manager.get()));
    if (!context_.get()) return failure("the web view environment could not be created");
    WebKitWebContext* context = context_.get();

    // The handler gets `this` without any ownership, so the shell has to outlive the requests made
    // through this context.
    webkit_web_context_register_uri_scheme(context, kPrivateScheme, &GtkShell::on_uri_request, this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    // Pages of a custom scheme are otherwise not treated as secure, and web features reserved for
    // secure pages would be missing.
    webkit_security_manager_register_uri_scheme_as_secure(security, kPrivateScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kPrivateScheme);

    if (settings_.allow_automation) {
        webkit_web_context_set_automation_allowed(context, TRUE);
        g_signal_connect(context, "automation-started", G_CALLBACK(&GtkShell::on_automation_started), this);
    }

    // The bridge exists only on the program's own pages.
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    const std::string own_pages = std::string(kPrivateOrigin) + "/*";
    const std::string dev_pages = settings_.development_url.empty() ? std::string() : settings_.development_url + "*";
    // The list ends at its first null. Without a development address the second entry is null, so
    // it holds own_pages alone; with one it holds two patterns. The entries point into the two
    // strings above, which must live until the last script is made, including those in
    // add_report().
    const gchar* allow_list[] = {own_pages.c_str(), dev_pages.empty() ? nullptr : dev_pages.c_str(), nullptr};
    const std::string script = page_bridge_script(call_key_);
    // Injected at document start so the bridge exists before the page's own scripts run, and in
    // the top frame only, so an embedded frame gets neither the bridge nor the call key.
    WebKitUserScript* user_script =
        webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list, nullptr);
    webkit_user_content_manager_add_script(content, user_script);
    webkit_user_script_unref(user_script);
    // The part after "::" limits the signal to messages of this one handler; the report handler
    // has its own. It is connected before the handler is registered, so no message can come in
    // between.
    const std::string signal = std::string("script-message-received::") + kBridgeHandlerName;
    g_signal_connect(content, signal.c_str(), G_CALLBACK(&GtkShell::on_script_message), this);
    if (!webkit_user_content_manager_register_script_message_handler(content, kBridgeHandlerName)) {
        // Until the view holds its own reference, each early return has to give this one back by
        // hand.
        g_object_unref(content);
        return failure("the page bridge could not be registered");
    }

    if (settings_.report_to_stderr) {
        if (const Result<void> added = add_report(content, allow_list); !added.ok()) {
            g_object_unref(content);
            return added;
        }
    }

    // The view is a floating widget until the window takes it.
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content,
                                         "is-controlled-by-automation", settings_.allow_automation ? TRUE : FALSE,
                                         nullptr));
    // The view keeps the content manager alive from here on.
    g_object_unref(content);
    if (!view_) return failure("the web view could not be created");
    g_signal_connect(view_, "decide-policy", G_CALLBACK(&GtkShell::on_decide_policy), this);
    g_signal_connect(view_, "create", G_CALLBACK(&GtkShell::on_create), this);
    g_signal_connect(view_, "close", G_CALLBACK(&GtkShell::on_view_close), this);

    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (!window_) return failure("the window could not be created");
    GtkWindow* window = GTK_WINDOW(window_);
    gtk_window_set_title(window, settings_.title.c_str());
    gtk_window_set_default_size(window, settings_.inner_width, settings_.inner_height);
    gtk_window_set_resizable(window, TRUE);
    // Only the minimum size is filled in, and GDK_HINT_MIN_SIZE tells GTK to read only those two
    // fields.
    GdkGeometry geometry{};
    geometry.min_width = settings_.min_inner_width;
    geometry.min_height = settings_.min_inner_height;
    gtk_window_set_geometry_hints(window, nullptr, &geometry, GDK_HINT_MIN_SIZE);
    // A missing or unreadable icon leaves the system's default; not fatal.
    GObjectPtr<GdkPixbuf> icon(load_icon_pixbuf(settings_.icon_png));
    if (icon.get()) gtk_window_set_icon(window, icon.get());
    // The window takes over the view's floating reference, so destroying the window also ends the
    // view; view_ is never released separately.
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    g_signal_connect(window_, "destroy", G_CALLBACK(&GtkShell::on_window_destroy), this);
    // From here answers can reach the page.
    target_->view = view_;

    // Made before the page loads, so the first message already finds a pool.
    calls_ = std::make_unique<CallPool>();

    load_start_page();
    gtk_widget_show_all(window_);
    gtk_window_present(window);
    return {};
}

// Uses the same allow list as the bridge, so the report function exists on the same pages only.
// The caller still owns `content` and releases it if this fails.
Result<void> GtkShell::add_report(WebKitUserContentManager* content, const gchar* const* allow_list) {
    const auto add_script = [&](const std::string& source, WebKitUserScriptInjectionTime when) {
        WebKitUserScript* script =
            webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, when, allow_list, nullptr);
        webkit_user_content_manager_add_script(content, script);
        webkit_user_script_unref(script);
    };
    add_script(kReportScript, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START);
    // Added at document end, after the report function was defined at document start, so this
    // script can call window.__NEROVA_REPORT__ straight away.
    if (!settings_.page_script.empty()) add_script(settings_.page_script, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END);
    const std::string signal = std::string("script-message-received::") + kReportHandlerName;
    g_signal_connect(content, signal.c_str(), G_CALLBACK(&GtkShell::on_report_message), nullptr);
    if (!webkit_user_content_manager_register_script_message_handler(content, kReportHandlerName)) {
        return failure("the development report could not be registered");
    }
    return {};
}

void GtkShell::on_report_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value)) return;
    GCharPtr text(jsc_value_to_string(value));
    // The time may be unknown; the line then shows -1, as in "at -1 ms", rather than being left
    // out.
    const auto elapsed = milliseconds_since_process_start();
    std::fprintf(stderr, "%s report: %s at %lld ms\n", product::kShortName, text.get(),
                 elapsed ? static_cast<long long>(*elapsed) : -1LL);
}

// Serves a request for the private scheme from the embedded asset table, on the main thread and
// without touching disk or network. Errors take the same path: whatever status the answer carries
// is sent with its body.
void GtkShell::on_uri_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    AssetResponse answer =
        answer_asset_request(*self->settings_.assets, webkit_uri_scheme_request_get_uri(request), kPrivateOrigin);
    // The body moves into the stream's bytes without a copy.
    auto* body = new std::string(std::move(answer.body));
    const gsize length = body->size();
    // The string must outlive this function, because WebKit reads the stream later. GBytes owns it
    // and deletes it when the last reference goes.
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), length, [](gpointer text) { delete static_cast<std::string*>(text); }, body);
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    // The stream holds its own reference, so the body now lives exactly as long as the stream.
    g_bytes_unref(bytes);
    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(length)));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), nullptr);
    webkit_uri_scheme_response_set_content_type(response.get(), answer.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", answer.content_type.c_str());
    for (const auto& [name, value] : answer.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Runs on the main thread and must not block it. A message without the right key is dropped
// unanswered, a refused call is answered here, and a valid one goes to the pool.
void GtkShell::on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value)) return;  // not ours: dropped without an answer
    GCharPtr text(jsc_value_to_string(value));
    PageMessage message = parse_page_message(text.get(), self->call_key_);
    if (std::holds_alternative<WrongCallKey>(message)) {
        std::fprintf(stderr, "%s: a page call without the call key was dropped\n", product::kShortName);
        return;
    }
    if (const auto* refused = std::get_if<RefusedCall>(&message)) {
        // A refusal needs no work, so it skips the pool; the page still gets an answer under the
        // same id.
        self->answer_on_main_thread(refused->page, refused->id, refusal_answer(*refused));
        return;
    }
    auto* call = std::get_if<PageCall>(&message);
    if (!call || !self->calls_) return;
    // The lambda runs on a pool thread and calls dispatcher_, possibly beside other calls, so
    // commands must cope with running at once. `self` is a raw pointer; it holds because the
    // destructor resets calls_ before anything else the lambda uses. `page` and `id` travel along
    // to match the answer to its question.
    self->calls_->post([self, page = std::move(call->page), id = call->id, bridge_call = std::move(call->call)] {
        self->answer_on_main_thread(page, id, self->dispatcher_(bridge_call));
    });
}

// One answer on its way to the main thread. The idle source owns it and deletes it through the
// destroy callback, also when it is removed without running.
struct PendingAnswer {
    std::shared_ptr<AnswerTarget> target;
    std::string script;
};

// Called from pool threads as well as the main thread, so it only builds the script and queues it;
// the view is touched in the callback alone.
void GtkShell::answer_on_main_thread(const std::string& page, std::uint64_t id, const BridgeAnswer& answer) {
    std::string script = settle_script(page, id, answer);
    // An empty script means there is nothing to run on the page.
    if (script.empty()) return;
    auto* pending = new PendingAnswer{target_, std::move(script)};
    // Always queued, never run in place: g_main_context_invoke would run it on
    // the calling thread once the loop has ended and no one owns the context.
    // Queued answers left when the loop ends are never run.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            auto* answer_data = static_cast<PendingAnswer*>(data);
            // The window went away while the answer was queued: it is dropped. Clearing and
            // checking both happen on the main thread, so no lock is needed.
            if (!answer_data->target->view) return G_SOURCE_REMOVE;
            // The length is passed explicitly and no callback is given: nobody here waits for the
            // script's result.
            webkit_web_view_evaluate_javascript(answer_data->target->view, answer_data->script.c_str(),
                                                static_cast<gssize>(answer_data->script.size()), nullptr, nullptr,
                                                nullptr, nullptr, nullptr);
            return G_SOURCE_REMOVE;
        },
        pending, [](gpointer data) { delete static_cast<PendingAnswer*>(data); });
}

// A null address is treated as an empty one.
bool GtkShell::allowed_address(const char* uri) const {
    const std::string_view address = uri ? uri : "";
    if (within_origin(address, kPrivateOrigin)) return true;
    // The empty check is essential: every string starts with an empty prefix, so without it any
    // address would be allowed whenever no development address is set.
    return !settings_.development_url.empty() && address.starts_with(settings_.development_url);
}

// Returning TRUE tells WebKit the decision was made here; FALSE leaves it to WebKit's default
// handling, which lets an allowed navigation go on.
gboolean GtkShell::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                    gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    // Other decisions, such as those about a response, are not navigation decisions, and the cast
    // below would be wrong for them.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return FALSE;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // Only the program's own pages; outside links go through open_external_url.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || !self->allowed_address(uri)) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    return FALSE;
}

// The name given here is what an automation client sees as the application. The shell pointer is
// handed on so the session can be given its view.
void GtkShell::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, identity::kExecutableBaseName);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(&GtkShell::on_automation_create_view), data);
}

// Automation drives the view the window already shows instead of getting a new one; build() marked
// it as controlled by automation.
WebKitWebView* GtkShell::on_automation_create_view(WebKitAutomationSession*, gpointer data) {
    return static_cast<GtkShell*>(data)->view_;
}

// The page closed itself. Destroying the window then runs on_window_destroy, which ends the loop,
// so run() returns as it does when the user closes the window.
void GtkShell::on_view_close(WebKitWebView*, gpointer data) { static_cast<GtkShell*>(data)->release_window(); }

// Reached both when the user closes the window and from release_window(). GTK is already
// destroying the widgets, so the pointers are only forgotten here, and then the loop is told to
// end.
void GtkShell::on_window_destroy(GtkWidget*, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    self->window_ = nullptr;
    self->target_->view = nullptr;
    self->view_ = nullptr;
    g_main_loop_quit(self->loop_);
}

}  // namespace

Result<std::unique_ptr<Shell>> create_shell(const ShellSettings& settings, CallDispatcher dispatcher) {
    // The desktop ties the window to the program's entry by this name.
    g_set_prgname(identity::kApplicationId);
    // The checking form of gtk_init reports a missing display as false instead of ending the
    // process, so the caller can print the reason and choose the exit status.
    if (!gtk_init_check(nullptr, nullptr)) return failure("cannot open the display");
    auto shell = std::make_unique<GtkShell>(settings, std::move(dispatcher));
    // On failure the half-built shell is destroyed on return, and only the error text goes to the
    // caller.
    if (const Result<void> built = shell->build(); !built.ok()) return failure(built.error());
    return std::unique_ptr<Shell>(std::move(shell));
}

}  // namespace nerova
