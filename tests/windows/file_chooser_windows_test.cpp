// Windows' file-open dialog for adding a game, under wine: owned by the
// window, answered with the chosen path or nothing, and one at a time. A
// second thread plays the user.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/webview2/file_chooser.h"
#include "base/windows_text.h"
#include "fake_webview2.h"
#include "integration/game_picker.h"

namespace nerova {
namespace {

constexpr const wchar_t* kTitle = L"Ajouter un jeu";

struct DialogSearch {
    HWND owner = nullptr;
    HWND found = nullptr;
};

BOOL CALLBACK match_dialog(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<DialogSearch*>(data);
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    if (std::wstring(title) != kTitle) return TRUE;
    if (search->owner != nullptr && GetWindow(window, GW_OWNER) != search->owner) return TRUE;
    search->found = window;
    return FALSE;
}

HWND find_dialog(HWND owner) {
    DialogSearch search{owner};
    EnumWindows(&match_dialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// This test's own dialog: tests side by side in one wine desktop each have
// theirs. A dialog without the window as owner is still found, late, so that
// the test fails on its owner instead of waiting for ever.
HWND wait_for_dialog(HWND owner) {
    for (int tries = 0; tries < 600; ++tries) {
        if (HWND dialog = find_dialog(owner)) return dialog;
        Sleep(50);
    }
    return find_dialog(nullptr);
}

// The file name box: the dialog's own edit field, not one inside a combo box.
BOOL CALLBACK type_into_name_box(HWND child, LPARAM text) {
    wchar_t kind[16] = {};
    GetClassNameW(child, kind, 16);
    if (std::wstring(kind) == L"Edit" && GetParent(child) == GetAncestor(child, GA_ROOT)) {
        SendMessageW(child, WM_SETTEXT, 0, text);
    }
    return TRUE;
}

std::wstring lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

class WindowsFileChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        owner = CreateWindowExW(0, L"STATIC", L"Nerova test owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        DestroyWindow(owner);
        CoUninitialize();
    }

    // Shows the dialog; the user thread answers it with `file`, or cancels
    // when there is none.
    std::optional<std::string> answer_with(const std::optional<std::wstring>& file) {
        std::thread user([this, file] {
            const HWND dialog = wait_for_dialog(owner);
            if (dialog == nullptr) return;
            seen_owner = GetWindow(dialog, GW_OWNER);
            for (int tries = 0; !second_ask_done && tries < 600; ++tries) Sleep(20);
            if (file) {
                EnumChildWindows(dialog, &type_into_name_box, reinterpret_cast<LPARAM>(file->c_str()));
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            } else {
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            }
        });
        // Asked again from the open dialog's own message loop.
        test::run_later([this] {
            second_ask = choose_game_file(owner);
            second_ask_done = true;
        });
        std::optional<std::string> chosen = choose_game_file(owner);
        user.join();
        return chosen;
    }

    HWND owner = nullptr;
    std::atomic<HWND> seen_owner = nullptr;
    std::atomic<bool> second_ask_done = false;
    std::optional<std::string> second_ask = std::string("not asked");
};

TEST_F(WindowsFileChooserTest, AChosenFileIsAnsweredWithItsPath) {
    std::wstring file = to_wide(NEROVA_TEST_CHILD);
    std::replace(file.begin(), file.end(), L'/', L'\\');
    const std::optional<std::string> chosen = answer_with(file);
    EXPECT_EQ(seen_owner.load(), owner);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(lower(to_wide(*chosen)), lower(file));
    const PickedGame game = picked_game_from_path(*chosen);
    EXPECT_EQ(lower(to_wide(game.exe)), L"nerova_windows_test_child.exe");
    EXPECT_EQ(second_ask, std::nullopt) << "a second dialog opened over the first";
}

TEST_F(WindowsFileChooserTest, ACancelledDialogAnswersNothing) {
    EXPECT_EQ(answer_with(std::nullopt), std::nullopt);
    EXPECT_EQ(seen_owner.load(), owner);
    EXPECT_EQ(second_ask, std::nullopt);
}

}  // namespace
}  // namespace nerova
