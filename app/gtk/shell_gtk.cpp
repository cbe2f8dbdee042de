// The WebKitGTK shell's window: a GTK window whose client area is the web
// view, its main loop, and the tasks other threads run on it. What the view
// shows and what its page may do is the page host's (page_host_gtk.cpp);
// every GTK and WebKit type stays in this folder.

#include <memory>
#include <string>
#include <utility>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app/app_identity.h"
#include "app/gtk/page_host.h"
#include "app/gtk/web_memory.h"
#include "app/shell.h"
#include "app/window_tasks.h"
#include "assets/private_origin.h"
#include "base/glib_owner.h"
#include "bridge/page_bridge.h"

namespace nerova {
namespace {

// A new reference to the icon, or null when `png` cannot be read.
GdkPixbuf* load_icon_pixbuf(std::span<const unsigned char> png) {
    if (png.empty()) return nullptr;
    GObjectOwner<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
    if (!loader.get()) return nullptr;
    // The loader is closed even when the write failed, because it must not be released while still
    // open.
    const bool written = gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), nullptr);
    const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    // The loader owns its pixbuf and goes at the end of this function, so the caller gets a
    // reference of its own.
    return pixbuf ? GDK_PIXBUF(g_object_ref(pixbuf)) : nullptr;
}

// Goes through build, run and destruction in that order, on the window thread. GTK owns the window
// and the window owns the view, so both are plain pointers here that must be cleared as soon as
// the window is destroyed.
class GtkShell final : public Shell {
public:
    // The settings are copied, but the asset table is only pointed to and must outlive the shell.
    // Every shell gets a fresh call key.
    GtkShell(const ShellSettings& settings, CallDispatcher dispatcher)
        : settings_(settings),
          page_host_(std::make_unique<PageHost>(PageHostSettings{.assets = settings.assets,
                                                                 .call_key = new_call_key(),
                                                                 .development_url = settings.development_url,
                                                                 .report_to_stderr = settings.report_to_stderr,
                                                                 .page_script = settings.page_script},
                                                std::move(dispatcher))) {}

    ~GtkShell() override {
        // The calls go first: none may outlive the shell it answers through,
        // and none may wait for a window task that will never run.
        tasks_->close();
        // Waits for a running call. That call may itself be blocked in run_on_window_thread,
        // waiting for this very thread, so closing the tasks has to come first.
        page_host_->stop_calls();
        // Does nothing new after a normal run, but is needed when build failed halfway or run was
        // never called.
        release_window();
        page_host_.reset();
        context_.reset();
        if (loop_) g_main_loop_unref(loop_);
    }

    Result<void> build();
    // Needs a successful build, which makes the loop. Once the loop ends no task can run, so
    // waiting callers are released before the window goes.
    void run() override {
        g_main_loop_run(loop_);
        tasks_->close();
        release_window();
    }
    void quit() override { g_main_loop_quit(loop_); }
    bool run_on_window_thread(const std::function<void()>& task) override;

private:
    static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
    static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer self);
    static void on_view_close(WebKitWebView*, gpointer self);
    static void on_window_destroy(GtkWidget*, gpointer self);

    // May be called repeatedly. The host is detached first, so no answer reaches a view that is
    // being destroyed.
    void release_window() {
        page_host_->detach();
        view_ = nullptr;
        // window_ is cleared before the destroy call because GTK emits "destroy" from inside it,
        // and on_window_destroy then runs before it returns.
        if (window_) gtk_widget_destroy(std::exchange(window_, nullptr));
    }

    ShellSettings settings_;
    GMainLoop* loop_ = nullptr;
    GObjectOwner<WebKitWebContext> context_;
    GtkWidget* window_ = nullptr;    // owned by GTK's toplevel list until destroyed
    WebKitWebView* view_ = nullptr;  // owned by window_
    std::unique_ptr<PageHost> page_host_;
    std::shared_ptr<WindowTasks> tasks_ = std::make_shared<WindowTasks>();
};

// Blocks the calling thread until the task is done. Returns false without queuing anything once
// the tasks are closed.
bool GtkShell::run_on_window_thread(const std::function<void()>& task) {
    const std::shared_ptr<WindowTask> waiting = tasks_->add(task);
    if (!waiting) return false;
    struct Queued {
        std::shared_ptr<WindowTasks> tasks;
        std::shared_ptr<WindowTask> task;
    };
    // Called from inside the main loop, this runs the task in place, so the wait below cannot
    // block the window thread on itself. From another thread the task is queued for the loop. The
    // queued shares keep the task and its list alive even if the shell goes first.
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            auto* queued = static_cast<Queued*>(data);
            queued->tasks->run(queued->task);
            return G_SOURCE_REMOVE;
        },
        new Queued{tasks_, waiting}, [](gpointer data) { delete static_cast<Queued*>(data); });
    return waiting->done.get();
}

// May stop at any step with an error; the members made so far are then released by the destructor,
// which accepts those still null.
Result<void> GtkShell::build() {
    loop_ = g_main_loop_new(nullptr, FALSE);

    limit_network_process_memory();
    GObjectOwner<WebKitWebsiteDataManager> data_manager(
        webkit_website_data_manager_new("base-data-directory", settings_.data_directory.c_str(), "base-cache-directory",
                                        settings_.cache_directory.c_str(), nullptr));
    context_.reset(new_single_document_context(data_manager.get()));
    if (!context_.get()) return failure("the web view environment could not be created");
    WebKitWebContext* context = context_.get();
    if (settings_.allow_automation) {
        webkit_web_context_set_automation_allowed(context, TRUE);
        g_signal_connect(context, "automation-started", G_CALLBACK(&GtkShell::on_automation_started), this);
    }
    // The scheme and the bridge must be ready before the view, which accepts its context and
    // content manager only at construction.
    if (const Result<void> prepared = page_host_->prepare(context); !prepared.ok()) return prepared;

    // The view is a floating widget until the window takes it.
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                         page_host_->content(), "is-controlled-by-automation",
                                         settings_.allow_automation ? TRUE : FALSE, nullptr));
    if (!view_) return failure("the web view could not be created");
    page_host_->attach(view_);
    g_signal_connect(view_, "close", G_CALLBACK(&GtkShell::on_view_close), this);

    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (!window_) return failure("the window could not be created");
    GtkWindow* window = GTK_WINDOW(window_);
    gtk_window_set_title(window, settings_.title.c_str());
    gtk_window_set_default_size(window, settings_.inner_width, settings_.inner_height);
    gtk_window_set_resizable(window, TRUE);
    GdkGeometry geometry{};
    geometry.min_width = settings_.min_inner_width;
    geometry.min_height = settings_.min_inner_height;
    gtk_window_set_geometry_hints(window, nullptr, &geometry, GDK_HINT_MIN_SIZE);
    // A missing or unreadable icon leaves the system's default; not fatal.
    GObjectOwner<GdkPixbuf> icon(load_icon_pixbuf(settings_.icon_png));
    if (icon.get()) gtk_window_set_icon(window, icon.get());
    // From here on the window owns the view, and destroying the window destroys both.
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    g_signal_connect(window_, "destroy", G_CALLBACK(&GtkShell::on_window_destroy), this);

    // Loaded last, so the first page already finds the bridge, the navigation locks and the close
    // handlers in place.
    webkit_web_view_load_uri(view_, start_address(settings_, kPrivateOrigin).c_str());
    gtk_widget_show_all(window_);
    gtk_window_present(window);
    return {};
}

// The driver compares this name with the browser it was asked to start. The shell is passed on as
// data, so the next signal can find its view.
void GtkShell::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, identity::kExecutableBaseName);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(&GtkShell::on_automation_create_view), data);
}

// Hands the session the shell's existing view instead of a new one. WebKit requires such a view to
// be marked as controlled by automation, which build does under the same setting.
WebKitWebView* GtkShell::on_automation_create_view(WebKitAutomationSession*, gpointer data) {
    return static_cast<GtkShell*>(data)->view_;
}

// Follows window.close() in the page: releasing the window triggers on_window_destroy, which ends
// the loop and lets run return.
void GtkShell::on_view_close(WebKitWebView*, gpointer data) { static_cast<GtkShell*>(data)->release_window(); }

// Reached when the user closes the window as well as from release_window. GTK is already
// destroying the widgets, so the pointers are only cleared here.
void GtkShell::on_window_destroy(GtkWidget*, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    self->window_ = nullptr;
    self->page_host_->detach();
    self->view_ = nullptr;
    g_main_loop_quit(self->loop_);
}

}  // namespace

Result<std::unique_ptr<Shell>> create_shell(const ShellSettings& settings, CallDispatcher dispatcher) {
    // The desktop ties the window to the program's entry by this name.
    g_set_prgname(identity::kApplicationId);
    // Plain gtk_init would end the process when no display opens; this form lets the caller
    // receive an error.
    if (!gtk_init_check(nullptr, nullptr)) return failure("cannot open the display");
    auto shell = std::make_unique<GtkShell>(settings, std::move(dispatcher));
    // On failure the half-built shell is destroyed on return, and only its error text is passed
    // on.
    if (const Result<void> built = shell->build(); !built.ok()) return failure(built.error());
    return std::unique_ptr<Shell>(std::move(shell));
}

}  // namespace nerova
