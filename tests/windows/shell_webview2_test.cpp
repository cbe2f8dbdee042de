// The WebView2 shell, driven through fakes of the web view's COM objects in
// a real window under wine: what it registers, how it answers the page's
// requests and messages, its locks and its failures.

#include "app/webview2/shell_webview2.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <regex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../unit/asset_fixture.h"
#include "assets/asset_request.h"
#include "base/windows_text.h"
#include "bridge/page_bridge.h"
#include "fake_webview2.h"

namespace nerova {
namespace {

using test::FakeController;
using test::FakeEnvironment;
using test::FakeWebView;
using test::make_fake;
using test::pump_until;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Drives a real window and message loop against fake web view objects and checks what the shell
// asks of them and how it answers. The fixture's open() hands the shell a fake environment
// factory, and the fakes then record scripts, filters, bounds, navigations and posted replies for
// the tests to read. Page messages go in through the fake view, reach dispatch_call and come back
// as posted JSON once the message loop is pumped. The factory reads the fixture's current
// environment when it is called, so a test that swaps that member first decides which fake the
// next web view is built on.
constexpr const wchar_t* kOwnPage = L"http://frameforge.localhost/index.html";

// Other test processes may have windows of their own open at the same time.
int windows_of_this_thread() {
    int count = 0;
    // The callback has no captures, as a plain Windows callback requires, so the counter travels
    // through the LPARAM. Returning TRUE keeps the enumeration going to the last top-level window
    // of this thread.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND, LPARAM counter) {
            ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// How the fake factory answers: at once, or later through the message loop.
struct EnvironmentPlan {
    // Result of the factory call itself. A failure here ends the attempt at once, and the
    // completion handler is not invoked.
    HRESULT returned = S_OK;
    // Result passed to the completion handler later. It matters only when `returned` is a success.
    HRESULT completed = S_OK;
};

// Shared fixture that holds the fakes, the shell settings and the records of what the shell did.
// Callbacks given to the shell write into these members through `this`, so the shell has to be
// gone before the fixture is.
class WebView2ShellTest : public ::testing::Test {
protected:
    // Opens the shell on the fakes; the error text when it cannot.
    std::string open(EnvironmentPlan plan = {}) {
        WebView2Parts parts;
        // `plan` is captured by value because the shell may call the factory again after open()
        // has returned, when it replaces an ended browser process. `this` gives access to the
        // environment member as it stands at that later moment.
        parts.create_environment = [this, plan](const std::wstring& folder, ICoreWebView2EnvironmentOptions* options,
                                                ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* done) {
            // Counted before the early return below, so refused attempts are included.
            ++environments_asked;
            user_data_folder = folder;
            LPWSTR text = nullptr;
            // The language string is allocated for the caller, so it goes straight into an owner
            // that also covers the copy into the member.
            if (SUCCEEDED(options->get_Language(&text))) language = CoTaskString(text).get();
            if (FAILED(plan.returned)) return plan.returned;
            // The raw handler pointer is only sure to be valid during this call. The extra
            // reference keeps it alive until the posted callback has run.
            ComPtr<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> keep(done);
            // A failed completion delivers a null environment, so the shell must look at the
            // result before using the pointer.
            ComPtr<FakeEnvironment> made = SUCCEEDED(plan.completed) ? environment : nullptr;
            // Invoking from the message loop rather than from inside the factory makes the shell
            // cope with an answer that arrives after the call has returned.
            test::run_later([keep, made, result = plan.completed] { keep->Invoke(result, made.Get()); });
            return S_OK;
        };
        parts.runtime_missing = [this] { ++runtime_dialogs; };
        parts.loader_present = [this] { return loader_present; };
        // Records the failure instead of showing a message box, which would block the test until
        // someone closed it.
        parts.start_failed = [this](StartFailureKind kind, const std::string& reason) {
            start_failures.emplace_back(kind, reason);
        };
        auto created = create_webview2_shell(
            settings, [this](const BridgeCall& call) { return dispatch_call(call); }, std::move(parts));
        // On failure `shell` keeps its former value, null in a fresh fixture, and the caller gets
        // the reason as a non-empty string.
        if (!created.ok()) return created.error();
        shell = std::move(created).value();
        return {};
    }

    // Echoes the arguments back as the value of a successful answer, whatever the command is, so a
    // test can recognise its own call in the reply. Arguments that do not hold a Json are answered
    // with a default Json. The lock allows this to run on another thread than the test's.
    BridgeAnswer dispatch_call(const BridgeCall& call) {
        std::lock_guard lock(calls_mutex);
        calls.push_back(call.command);
        const Json* args = std::get_if<Json>(&call.args);
        return {OutcomeKind::Success, encode_json(args ? *args : Json())};
    }
    // Returns a copy made under the lock, so the test can compare it while further calls may still
    // be arriving.
    std::vector<std::string> dispatched() {
        std::lock_guard lock(calls_mutex);
        return calls;
    }

    // Resolved through `environment` on each use. After a test swaps that member, view() means the
    // new fake, and the old one has to be reached through a saved pointer.
    FakeWebView& view() { return *environment->controller->view.Get(); }
    // Reads the key out of the first script registered with the view, since the shell puts it
    // there for the page. Throws when no script was registered, and returns an empty string when
    // the script has no such line.
    std::string call_key() {
        std::smatch found;
        const std::string script = to_utf8(view().scripts.at(0));
        return std::regex_search(script, found, std::regex(R"re(var key = "([0-9a-f]+)";)re")) ? found[1].str() : "";
    }
    // Builds a page message as JSON text without escaping anything. `rest` must be empty or begin
    // with a comma: key "ab", page "p1", id 1 and rest `,"args":{}` give
    // `{"key":"ab","page":"p1","id":1,"args":{}}`.
    std::wstring call(const std::string& key, const std::string& page, int id, const std::string& rest) {
        return to_wide(R"({"key":")" + key + R"(","page":")" + page + R"(","id":)" + std::to_string(id) + rest + "}");
    }

    void TearDown() override {
        // Closing the shell first lets its shutdown still use the fakes and records of the
        // fixture. It also means that the messages its shutdown leaves behind are drained by the
        // loop below.
        shell.reset();
        // Nothing of one test may reach the next one's window.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }

    // The order of the next three members matters, because members are initialised as declared:
    // the table is made from the fixture, and the settings take the table's address.
    asset_fixture::FixtureTable fixture;
    AssetTable table = fixture.table();
    ShellSettings settings = [this] {
        ShellSettings made;
        // Not the program's own title: the dialog tests look for that one.
        made.title = "Nerova Frameforge PRO (fakes)";
        made.inner_width = 1280;
        made.inner_height = 820;
        made.min_inner_width = 1050;
        made.min_inner_height = 700;
        // The shell gets a pointer to the member. A test can therefore assign another table to
        // `table` before open() and leave the settings alone.
        made.assets = &table;
        made.data_directory = "C:\\users\\Public\\Nerova Test";
        return made;
    }();
    ComPtr<FakeEnvironment> environment = make_fake<FakeEnvironment>();
    // The mutex and the call list are declared after this member and so are destroyed before it.
    // TearDown resets the shell explicitly, while both still exist.
    std::unique_ptr<Shell> shell;
    std::wstring user_data_folder;
    std::wstring language;
    int runtime_dialogs = 0;
    int environments_asked = 0;
    bool loader_present = true;
    std::vector<std::pair<StartFailureKind, std::string>> start_failures;
    std::mutex calls_mutex;
    std::vector<std::string> calls;
};

RECT work_area_of(HWND window) {
    MONITORINFO info{};
    // GetMonitorInfoW needs the structure's size filled in before the call.
    info.cbSize = sizeof(info);
    // The nearest monitor is used even when the window lies outside the display, so there is a
    // monitor to ask about in that case too.
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

// The client size of a window asked for `width` × `height` at 96 dpi, its
// outer size kept within the monitor's work area.
SIZE client_within_work_area(HWND window, LONG width, LONG height) {
    // Adjusting an empty rectangle yields the borders and caption alone. With a result of (-8,
    // -31, 8, 8) the frame is 16 wide and 39 high, so on a work area of 1200 × 800 a request for
    // 1280 × 820 gives 1184 × 761.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, FALSE, 0);
    const RECT work = work_area_of(window);
    const LONG frame_width = frame.right - frame.left;
    const LONG frame_height = frame.bottom - frame.top;
    return {std::min(width, work.right - work.left - frame_width),
            std::min(height, work.bottom - work.top - frame_height)};
}

TEST_F(WebView2ShellTest, OpensTheStartPageInAWindowOfTheDescribedSize) {
    ASSERT_EQ(open(), "");
    EXPECT_EQ(user_data_folder, L"C:\\users\\Public\\Nerova Test");
    // The settings above name no language, so this value comes from the shell itself.
    EXPECT_EQ(language, L"fr-FR");

    const HWND window = environment->parent;
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindowVisible(window));
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    EXPECT_STREQ(title, L"Nerova Frameforge PRO (fakes)");
    // The described client size, unless the display's work area is smaller.
    const SIZE expected = client_within_work_area(window, 1280, 820);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, expected.cx);
    EXPECT_EQ(client.bottom, expected.cy);
    RECT outer{};
    GetWindowRect(window, &outer);
    // Compared with the work area rather than the full screen, so a window reaching under the
    // taskbar fails here.
    const RECT work = work_area_of(window);
    EXPECT_GE(outer.left, work.left);
    EXPECT_GE(outer.top, work.top);
    EXPECT_LE(outer.right, work.right);
    EXPECT_LE(outer.bottom, work.bottom);

    const FakeController& controller = *environment->controller.Get();
    // Asserted, not just expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(controller.bounds.empty());
    EXPECT_EQ(controller.bounds.back().right, expected.cx);
    EXPECT_EQ(controller.bounds.back().bottom, expected.cy);
    EXPECT_TRUE(controller.visible);

    // A single wildcard filter has to cover the whole private origin in every resource context.
    // Requests that match no filter would not be raised to the shell.
    ASSERT_EQ(view().filters.size(), 1U);
    EXPECT_EQ(view().filters[0].first, L"http://frameforge.localhost/*");
    EXPECT_EQ(view().filters[0].second, COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
    ASSERT_EQ(view().scripts.size(), 1U);
    EXPECT_THAT(to_utf8(view().scripts[0]), HasSubstr(R"(["http://frameforge.localhost"].indexOf)"));
    // The pattern in call_key accepts hexadecimal digits only, so 64 characters stand for a key of
    // 32 bytes.
    EXPECT_EQ(call_key().size(), 64U);
    EXPECT_EQ(view().navigations, std::vector<std::wstring>{kOwnPage});
}

// The window's client size after asking for a client of `width` × `height`.
SIZE resized_client(HWND window, int width, int height) {
    // Grows the wanted client size by the frame, because SetWindowPos takes outer sizes.
    // SWP_NOMOVE makes it ignore the two zero coordinates.
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

TEST_F(WebView2ShellTest, TheWebViewFollowsTheWindowAndTheWindowKeepsItsMinimum) {
    ASSERT_EQ(open(), "");
    const HWND window = environment->parent;
    // Sizes that fit the test display: the system keeps a window on it.
    const SIZE larger = resized_client(window, 1200, 760);
    EXPECT_EQ(larger.cx, 1200);
    EXPECT_EQ(larger.cy, 760);
    // The window belongs to this thread, so SetWindowPos has delivered its size messages before
    // returning and the new bounds can be read without pumping.
    const RECT bounds = environment->controller->bounds.back();
    EXPECT_EQ(bounds.right - bounds.left, 1200);
    EXPECT_EQ(bounds.bottom - bounds.top, 760);

    // Both dimensions lie below the minimum of 1050 × 700 from the settings, so the window must
    // stop there, and the web view with it.
    const SIZE smallest = resized_client(window, 400, 300);
    EXPECT_EQ(smallest.cx, 1050);
    EXPECT_EQ(smallest.cy, 700);
    EXPECT_EQ(environment->controller->bounds.back().right, 1050);
}

TEST_F(WebView2ShellTest, AMinimisedWindowHidesThePageUntilItIsRestored) {
    ASSERT_EQ(open(), "");
    const HWND window = environment->parent;
    FakeController& controller = *environment->controller.Get();
    ASSERT_TRUE(controller.visible);
    // Forgets the changes made while opening, so the exact comparisons below see only what the
    // size messages cause.
    controller.visibility.clear();

    // Sent straight to the window procedure. The window is not really minimised, which keeps the
    // test independent of how the display treats minimised windows.
    SendMessageW(window, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(controller.visibility, std::vector<BOOL>{FALSE});
    const std::size_t bounds_before = controller.bounds.size();
    SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(1100, 720));
    EXPECT_EQ(controller.visibility, (std::vector<BOOL>{FALSE, TRUE}));
    EXPECT_GT(controller.bounds.size(), bounds_before) << "the restored page fills the window again";
    // Maximising must count as visible too, not just the restored state.
    SendMessageW(window, WM_SIZE, SIZE_MAXIMIZED, 0);
    EXPECT_EQ(controller.visibility.back(), TRUE);
}

TEST_F(WebView2ShellTest, RequestsOfThePrivateOriginGetTheHandlersAnswer) {
    ASSERT_EQ(open(), "");
    for (const char* path : {"", "/", "/index.html", "/game-covers/fortnite.svg", "/games/roblox.jpg",
                             "/missing/file.js", "/index.html?x=1#top"}) {
        SCOPED_TRACE(path);
        const std::string address = std::string("http://frameforge.localhost") + path;
        // The expected answer comes from the asset handler itself, called with the same address.
        // The test thus checks that the shell carries status, type and body over unchanged, not
        // which file a path leads to.
        const AssetResponse expected = answer_asset_request(table, address, "http://frameforge.localhost");
        const auto response = view().request(to_wide(address));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, expected.status);
        // The reason phrase is expected to be the same for all these paths, including the missing
        // file.
        EXPECT_EQ(response->reason, L"OK");
        EXPECT_EQ(response->headers, to_wide("Content-Type: " + expected.content_type +
                                             "\r\nAccess-Control-Allow-Origin: http://frameforge.localhost"));
        EXPECT_EQ(response->body, expected.body);
    }
}

TEST_F(WebView2ShellTest, WithoutAStartPageARequestIsAnswered500) {
    asset_fixture::FixtureTable without_start(/*with_start_page=*/false);
    // Replaced before open(), through the pointer the settings already hold.
    table = without_start.table();
    ASSERT_EQ(open(), "");
    const auto response = view().request(L"http://frameforge.localhost/settings");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 500);
    EXPECT_EQ(response->headers, L"Content-Type: text/plain");
    // The text names the path without its leading slash, and this answer has no header that allows
    // an origin.
    EXPECT_EQ(response->body, "asset not found: settings");
}

TEST_F(WebView2ShellTest, OnlyOurOwnCallsAreDispatchedAndAnsweredWithThePagesToken) {
    ASSERT_EQ(open(), "");
    const std::string key = call_key();
    const std::string other_key(64, '0');
    // Six messages that must get neither a dispatch nor a reply: a wrong key, a foreign site, a
    // host that merely begins like ours, a message without text, broken JSON, and JSON that is not
    // an object. The valid call comes last, so one reply in total shows that the others were
    // dropped silently.
    view().message(kOwnPage, call(other_key, "p1", 1, R"(,"command":"echo","args":{"a":1})"));
    view().message(L"https://example.com/", call(key, "p1", 2, R"(,"command":"echo","args":{"a":2})"));
    view().message(L"http://frameforge.localhost.example.com/", call(key, "p1", 3, R"(,"command":"echo","args":{})"));
    view().message(kOwnPage, std::nullopt);
    view().message(kOwnPage, L"{not json");
    view().message(kOwnPage, L"[1,2]");
    view().message(kOwnPage, call(key, "p1", 9, R"(,"command":"echo","args":{"text":"été ✓"})"));

    // The reply is not there when message() returns. It is posted once the loop runs, so the test
    // has to pump.
    ASSERT_TRUE(pump_until([&] { return !view().posted.empty(); }));
    EXPECT_EQ(view().posted, std::vector<std::string>{R"({"page":"p1","id":9,"ok":true,"value":{"text":"été ✓"}})"});
    EXPECT_EQ(dispatched(), std::vector<std::string>{"echo"});
}

TEST_F(WebView2ShellTest, AMessageThatCannotBeACallIsRefusedWhenItsPageAndIdCanBeRead) {
    ASSERT_EQ(open(), "");
    const std::string key = call_key();
    // 100 nested arrays, well over the limit of 64 levels, yet balanced, so depth is the sole
    // reason to refuse it.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    view().message(kOwnPage, call(key, "p2", 4, R"(,"command":"echo","args":)" + deep));
    // The filler alone is as long as the largest message allowed, so the text around it pushes the
    // whole over the limit.
    view().message(
        kOwnPage,
        call(key, "p2", 5, R"(,"command":"echo","args":{"big":")" + std::string(kLargestMessageBytes, 'x') + "\"}"));
    // The raw string passes the escape on unchanged. It is the first half of a surrogate pair
    // without its second half, which stands for no character.
    view().message(kOwnPage, call(key, "p2", 6, R"(,"command":"echo","args":{"s":"\ud800"})"));
    view().message(kOwnPage, call(key, "p2", 7, R"(,"args":{})"));
    // Builds the members k0 to k69, 70 in all, against a limit of 64.
    std::string many = R"(,"command":"echo","args":{"k0":0)";
    for (int k = 1; k < 70; ++k) many += ",\"k" + std::to_string(k) + "\":0";
    view().message(kOwnPage, call(key, "p2", 8, many + "}"));

    ASSERT_TRUE(pump_until([&] { return view().posted.size() == 5; }));
    // The whole list is compared, so the refusals must also appear in the order in which the
    // messages were sent.
    EXPECT_EQ(view().posted,
              (std::vector<std::string>{
                  R"({"page":"p2","id":4,"ok":false,"value":"Appel refusé : plus de 64 niveaux d’imbrication."})",
                  R"({"page":"p2","id":5,"ok":false,"value":"Appel refusé : message de plus de 1 Mio."})",
                  R"({"page":"p2","id":6,"ok":false,"value":"Appel refusé : message JSON invalide."})",
                  R"({"page":"p2","id":7,"ok":false,"value":"Appel refusé : commande absente."})",
                  R"({"page":"p2","id":8,"ok":false,"value":"Appel refusé : plus de 64 membres."})"}));
    EXPECT_TRUE(dispatched().empty());
}

TEST_F(WebView2ShellTest, NavigationLeavesNeitherTheOriginNorTheWindow) {
    ASSERT_EQ(open(), "");
    struct Case {
        const wchar_t* address;
        BOOL cancelled;
    };
    // The allowed addresses are the two on the exact origin. A longer host name, another port, a
    // file, and even a blank page are cancelled, which a mere prefix comparison would not achieve
    // for the host and port cases.
    for (const Case& each :
         {Case{kOwnPage, FALSE}, Case{L"http://frameforge.localhost/", FALSE}, Case{L"https://example.com/", TRUE},
          Case{L"http://frameforge.localhost.example.com/", TRUE},
          Case{L"http://frameforge.localhost:8080/index.html", TRUE}, Case{L"file:///C:/windows/win.ini", TRUE},
          Case{L"about:blank", TRUE}}) {
        SCOPED_TRACE(to_utf8(each.address));
        EXPECT_EQ(view().navigation_cancelled(each.address), each.cancelled);
        // Frames follow the same rule as the main page, so embedded content cannot leave the
        // origin either.
        EXPECT_EQ(view().navigation_cancelled(each.address, /*in_frame=*/true), each.cancelled);
    }
    // A request for a new window that is marked as handled opens none by itself.
    EXPECT_TRUE(view().new_window_handled());
    EXPECT_EQ(view().permission(), COREWEBVIEW2_PERMISSION_STATE_DENY);
}

TEST_F(WebView2ShellTest, SettingsOfAReleaseBuildAndOfADevelopmentBuild) {
    for (const bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        environment = make_fake<FakeEnvironment>();
        // Set before open(), since the shell applies the settings to the web view while it is
        // being created.
        settings.developer_tools = developer;
        ASSERT_EQ(open(), "");
        const BOOL on = developer ? TRUE : FALSE;
        // Comparing the complete map means that a setting the shell stops making, or newly makes,
        // fails here as well. Only the first three values follow the developer flag.
        EXPECT_EQ(view().settings->values, (std::map<std::string, BOOL>{{"AreBrowserAcceleratorKeysEnabled", on},
                                                                        {"AreDefaultContextMenusEnabled", on},
                                                                        {"AreDevToolsEnabled", on},
                                                                        {"AreHostObjectsAllowed", FALSE},
                                                                        {"IsScriptEnabled", TRUE},
                                                                        {"IsStatusBarEnabled", FALSE},
                                                                        {"IsWebMessageEnabled", TRUE},
                                                                        {"IsZoomControlEnabled", FALSE},
                                                                        {"IsGeneralAutofillEnabled", FALSE},
                                                                        {"IsPasswordAutosaveEnabled", FALSE},
                                                                        {"IsPinchZoomEnabled", FALSE},
                                                                        {"IsSwipeNavigationEnabled", FALSE}}));
        // Without this the old shell would live on until open() assigns the next one, and two
        // windows would exist side by side.
        shell.reset();
    }
}

// Closed by its own button or by a quit: handlers removed first, then the web
// view closed, and only then the window destroyed.
TEST_F(WebView2ShellTest, ClosingRemovesTheHandlersThenClosesTheWebViewThenTheWindow) {
    for (const UINT message : {static_cast<UINT>(WM_CLOSE), static_cast<UINT>(WM_APP + 2)}) {
        SCOPED_TRACE(message);
        environment = make_fake<FakeEnvironment>();
        ASSERT_EQ(open(), "");
        const HWND window = environment->parent;
        // Posted before run(), so the message is already waiting when the loop starts, and run()
        // returns once the window has closed.
        PostMessageW(window, message, 0, 0);
        shell->run();
        const FakeController& controller = *environment->controller.Get();
        EXPECT_TRUE(controller.closed);
        EXPECT_EQ(controller.handlers_left_at_close, 0);
        EXPECT_TRUE(controller.parent_alive_at_close);
        EXPECT_FALSE(IsWindow(window));
        shell.reset();
    }
}

TEST_F(WebView2ShellTest, QuitFromAnotherThreadClosesTheWindowAndReleasesTheWebView) {
    ASSERT_EQ(open(), "");
    const HWND window = environment->parent;
    // The quit may arrive before run() has begun or while it is looping, and both must end it. The
    // join follows run() because this thread has to be processing messages in the meantime.
    std::thread asker([this] { shell->quit(); });
    shell->run();
    asker.join();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(environment->controller->closed);
    // Compares the two counts instead of a fixed number, so adding an event handler needs no
    // change here as long as it is removed again.
    EXPECT_EQ(view().handlers_removed, view().handlers_added);
}

TEST_F(WebView2ShellTest, TheStartPageOpensOnlyOnceTheBridgeScriptIsRegistered) {
    ASSERT_EQ(open(), "");
    // "script registered" marks the completion, not the request. Navigating between the two could
    // load the page without its bridge.
    EXPECT_EQ(view().journal,
              (std::vector<std::string>{"AddScriptToExecuteOnDocumentCreated", "script registered", "Navigate"}));
}

TEST_F(WebView2ShellTest, AnEndedPageProcessReloadsThePageAndOtherProcessesAreLeftToTheRuntime) {
    struct Case {
        COREWEBVIEW2_PROCESS_FAILED_KIND kind;
        int reloads;
    };
    ASSERT_EQ(open(), "");
    for (const Case& each : {Case{COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED, 1},
                             Case{COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE, 1},
                             Case{COREWEBVIEW2_PROCESS_FAILED_KIND_FRAME_RENDER_PROCESS_EXITED, 0},
                             Case{COREWEBVIEW2_PROCESS_FAILED_KIND_GPU_PROCESS_EXITED, 0},
                             Case{COREWEBVIEW2_PROCESS_FAILED_KIND_UTILITY_PROCESS_EXITED, 0}}) {
        SCOPED_TRACE(static_cast<int>(each.kind));
        // Cleared for each case, because the same view serves the whole loop and the expected
        // numbers are per failure.
        view().reloads = 0;
        view().process_failed(each.kind);
        EXPECT_EQ(view().reloads, each.reloads);
    }
    EXPECT_FALSE(environment->controller->closed);
    // Still the one request made by open(): a reload happens in the existing web view.
    EXPECT_EQ(environments_asked, 1);
}

TEST_F(WebView2ShellTest, AnEndedBrowserProcessIsReplacedByANewWebViewInTheSameWindow) {
    ASSERT_EQ(open(), "");
    const HWND window = environment->parent;
    // Holds on to the first fake, which would otherwise be released by the next line while the
    // shell and the checks below still need it.
    const ComPtr<FakeEnvironment> ended = environment;
    // Must be in place before the failure is raised, because the factory hands out whatever this
    // member holds when the shell asks again.
    environment = make_fake<FakeEnvironment>();
    ended->controller->view->process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED);
    ASSERT_TRUE(pump_until([&] { return !view().navigations.empty(); }));

    EXPECT_EQ(environments_asked, 2);
    EXPECT_TRUE(ended->controller->closed);
    EXPECT_EQ(ended->controller->view->handlers_removed, ended->controller->view->handlers_added);
    // The replacement controller is created on the same window handle, so the user sees the window
    // stay.
    EXPECT_EQ(environment->parent, window);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(view().journal,
              (std::vector<std::string>{"AddScriptToExecuteOnDocumentCreated", "script registered", "Navigate"}));
    EXPECT_EQ(view().navigations, std::vector<std::wstring>{kOwnPage});
    // The new page's calls are answered, with the same key.
    const std::string key = call_key();
    // The echo goes through the replacement view, which shows that the message handlers were
    // attached again and not just the page reloaded.
    view().message(kOwnPage, call(key, "p3", 1, R"(,"command":"echo","args":{"b":2})"));
    ASSERT_TRUE(pump_until([&] { return !view().posted.empty(); }));
    EXPECT_EQ(view().posted, std::vector<std::string>{R"({"page":"p3","id":1,"ok":true,"value":{"b":2}})"});
    EXPECT_TRUE(start_failures.empty());
}

TEST_F(WebView2ShellTest, ABrowserProcessThatKeepsEndingClosesTheWindowWithTheReason) {
    ASSERT_EQ(open(), "");
    // Three ends in a row are each answered with a new web view. Waiting for its navigation makes
    // sure the replacement is complete before it is ended in turn.
    for (int replaced = 1; replaced <= 3; ++replaced) {
        SCOPED_TRACE(replaced);
        const ComPtr<FakeEnvironment> ended = environment;
        environment = make_fake<FakeEnvironment>();
        ended->controller->view->process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED);
        ASSERT_TRUE(pump_until([&] { return !view().navigations.empty(); }));
    }
    const HWND window = environment->parent;
    // The fourth end is not replaced: the total stays at 4 environments, one from open() and three
    // replacements, and run() returns because the window closes.
    view().process_failed(COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED);
    shell->run();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(environments_asked, 4);
    ASSERT_EQ(start_failures.size(), 1U);
    EXPECT_EQ(start_failures[0].first, StartFailureKind::Other);
    EXPECT_THAT(start_failures[0].second, HasSubstr("browser process ended 3 times"));
}

// A restart starts the next instance once run() returns: by then the
// browser process of this one has ended, or the wait has run out.
TEST_F(WebView2ShellTest, ClosingWaitsForTheBrowserProcessToEnd) {
    for (const bool exits : {true, false}) {
        SCOPED_TRACE(exits);
        environment = make_fake<FakeEnvironment>();
        // Chooses whether the fake browser process reports its end. When it does not, run() must
        // still return.
        environment->browser_exits = exits;
        ASSERT_EQ(open(), "");
        PostMessageW(environment->parent, WM_CLOSE, 0, 0);
        shell->run();
        // Watching has to begin before the web view is closed, or an exit that follows at once
        // could be missed.
        EXPECT_TRUE(environment->exit_watched_at_close);
        EXPECT_EQ(environment->browser_exit_raised, exits);
        // The watch is taken down exactly once in both cases, whether the exit came or the wait
        // ran out.
        EXPECT_EQ(environment->exit_handler, nullptr);
        EXPECT_EQ(environment->exit_handlers_removed, 1);
        shell.reset();
    }
}

// One way for the start to fail and what must be seen of it. The members with defaults come last
// or can be left out, so a row lists just as much as it needs.
struct FailureCase {
    const char* name;
    EnvironmentPlan plan;
    HRESULT controller;
    const char* error_start;
    int dialogs;
    HRESULT script = S_OK;
    bool loader_present = true;
    // The message box for every reason but a missing runtime.
    std::optional<StartFailureKind> box;
    int environments_asked = 1;
};

// GoogleTest prints the parameter through this function, so a failing case shows its name rather
// than raw bytes.
void PrintTo(const FailureCase& failure_case, std::ostream* out) { *out << failure_case.name; }

class WebView2ShellFailureTest : public WebView2ShellTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebView2ShellFailureTest, EndsWithoutAWindowAndWithTheReason) {
    // The results are planted before open(), because the fakes answer while it is running.
    environment->controller_result = GetParam().controller;
    environment->controller->view->script_result = GetParam().script;
    loader_present = GetParam().loader_present;
    const std::string error = open(GetParam().plan);
    EXPECT_THAT(error, StartsWith(GetParam().error_start));
    EXPECT_EQ(runtime_dialogs, GetParam().dialogs);
    if (GetParam().box) {
        ASSERT_EQ(start_failures.size(), 1U);
        EXPECT_EQ(start_failures[0].first, *GetParam().box);
        // The message box and the returned error must carry the same text.
        EXPECT_EQ(start_failures[0].second, error);
    } else {
        EXPECT_TRUE(start_failures.empty());
    }
    EXPECT_EQ(environments_asked, GetParam().environments_asked);
    // The fake view exists even when the shell never got as far as using it, so it can be asked in
    // each case.
    EXPECT_TRUE(view().navigations.empty());
    EXPECT_EQ(shell, nullptr);
    // A start that fails after the window was made must destroy it again, since no shell is
    // returned that could do so later.
    EXPECT_EQ(windows_of_this_thread(), 0);
}

// The rows follow the start step by step: runtime, environment, controller, script, loader. The
// expected texts are only beginnings and stop after the error code, which leaves the wording that
// follows open. A missing runtime has its own dialog and therefore no message box, and a missing
// loader is noticed before the factory is asked, hence 0 environments.
INSTANTIATE_TEST_SUITE_P(Creation, WebView2ShellFailureTest,
                         ::testing::Values(FailureCase{"RuntimeMissingAtOnce",
                                                       {static_cast<HRESULT>(0x80070002), S_OK},
                                                       S_OK,
                                                       "Could not find the WebView2 Runtime.",
                                                       1,
                                                       S_OK,
                                                       true,
                                                       std::nullopt,
                                                       1},
                                           FailureCase{"RuntimeMissingLater",
                                                       {S_OK, static_cast<HRESULT>(0x80070002)},
                                                       S_OK,
                                                       "Could not find the WebView2 Runtime.",
                                                       1,
                                                       S_OK,
                                                       true,
                                                       std::nullopt,
                                                       1},
                                           FailureCase{"EnvironmentRefused",
                                                       {E_ACCESSDENIED, S_OK},
                                                       S_OK,
                                                       "the WebView2 environment could not be created (0x80070005",
                                                       0,
                                                       S_OK,
                                                       true,
                                                       StartFailureKind::Other},
                                           FailureCase{"ControllerRefused",
                                                       {S_OK, S_OK},
                                                       E_FAIL,
                                                       "the web view could not be created (0x80004005",
                                                       0,
                                                       S_OK,
                                                       true,
                                                       StartFailureKind::Other},
                                           FailureCase{"BridgeScriptRefused",
                                                       {S_OK, S_OK},
                                                       S_OK,
                                                       "the page bridge could not be added (0x80004005",
                                                       0,
                                                       E_FAIL,
                                                       true,
                                                       StartFailureKind::Other},
                                           FailureCase{"LoaderMissing",
                                                       {S_OK, S_OK},
                                                       S_OK,
                                                       "WebView2Loader.dll is missing beside the program",
                                                       0,
                                                       S_OK,
                                                       false,
                                                       StartFailureKind::LoaderMissing,
                                                       0}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST(WebView2Loader, ALoaderMissingBesideTheProgramIsAnErrorNotACrash) {
    // This test program's folder has no WebView2Loader.dll.
    EXPECT_FALSE(webview2_loader_present());
    const EnvironmentFactory factory = loader_environment_factory();
    // The error must come back as the return value, since a null handler leaves no other way to
    // report it.
    EXPECT_EQ(factory(L"C:\\unused", nullptr, nullptr), HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND));
}

}  // namespace
}  // namespace nerova
