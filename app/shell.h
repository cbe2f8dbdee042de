#pragma once
// The web-view shell: one window whose client area is a web view showing the
// private origin. Platform types stay in each shell's folder (gtk/,
// webview2/), each cut the same way: the window, and the page host.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_table.h"
#include "base/result.h"
#include "bridge/call_delivery.h"

namespace nerova {

struct ShellSettings {
    std::string title;
    int inner_width = 0;
    int inner_height = 0;
    int min_inner_width = 0;
    int min_inner_height = 0;
    std::span<const unsigned char> icon_png;  // the window icon
    const AssetTable* assets = nullptr;
    // Where the web view keeps local storage and its cache.
    std::string data_directory;
    std::string cache_directory;
    // Empty: the embedded start page; else an address to load instead (the
    // development server).
    std::string development_url;
    bool allow_automation = false;
    // The page may call window.__NEROVA_REPORT__(text) and the host prints
    // the text on stderr with the milliseconds since the process started;
    // `page_script` (development builds only) is added to the page after it
    // loaded.
    bool report_to_stderr = false;
    std::string page_script;
    // Developer tools and the web view's own context menu and keys: never in
    // a release build.
    bool developer_tools = false;
};

// The first page the window opens: the start page of the private `origin`,
// or the development server's address when there is one.
std::string start_address(const ShellSettings& settings, std::string_view origin);

class Shell {
public:
    virtual ~Shell() = default;
    // Runs the event loop until the window closes or quit() is asked for;
    // returns after the window and web view are released.
    virtual void run() = 0;
    // Safe from any thread.
    virtual void quit() = 0;
    // Runs `task` on the window thread and returns once it has run: true; or
    // false when the window is gone and the task never runs. For commands
    // that show a window of the desktop's (the file chooser); never call it
    // from the window thread itself.
    virtual bool run_on_window_thread(const std::function<void()>& task) = 0;
};

// The window and web view, or the description of why they cannot be made.
// `dispatcher` runs the page's calls, several at once, off the window
// thread; answers go back to the page on the window thread.
Result<std::unique_ptr<Shell>> create_shell(const ShellSettings& settings, CallDispatcher dispatcher);

}  // namespace nerova
