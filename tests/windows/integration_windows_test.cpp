// Own executable path and the start of a new instance, under wine.

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "base/hidden_command_runner.h"
#include "base/windows_text.h"
#include "integration/own_executable.h"

namespace nerova {
namespace {

TEST(OwnExecutable, IsTheFullPathOfThisTestProgram) {
    const auto path = own_executable_path();
    ASSERT_TRUE(path.ok());
    const std::filesystem::path file(to_wide(path.value()));
    EXPECT_TRUE(file.is_absolute());
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    // Lowered before comparing, as Windows file names ignore case. The lambda takes an unsigned
    // char because tolower is undefined for negative values.
    std::string name = file.filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_EQ(name, "nerova_windows_tests.exe");
}

TEST(NewInstance, GetsTheSameArgumentsInTheSameOrder) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("nerova-relaunch-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::string report = to_utf8((folder / "arguments.txt").wstring());

    // The exit code is the first process's; the instance it launches writes the report and may
    // still be running when this call returns.
    const auto run =
        system_runner().run_hidden(NEROVA_TEST_CHILD, {"relaunch-once", report, "a", "b c", "", "été\\\""});
    ASSERT_TRUE(run.ok());
    EXPECT_EQ(run.value(), 0U);

    // The new instance runs on its own: give it up to a minute to report.
    for (int attempt = 0; attempt < 600 && !std::filesystem::exists(folder / "arguments.txt"); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::ifstream file(folder / "arguments.txt", std::ios::binary);
    std::stringstream seen;
    seen << file.rdbuf();
    // Windows does not delete a file that is open without delete sharing, so the stream is closed
    // before the folder goes; this remove_all throws on failure.
    file.close();
    std::filesystem::remove_all(folder);
    // One argument per line, mode and report path first. The empty argument shows as the blank
    // line between "b c" and the last one. If no report ever came, the text is empty and the
    // comparison fails.
    EXPECT_EQ(seen.str(), "relaunch-once\n" + report + "\na\nb c\n\nété\\\"\n");
}

}  // namespace
}  // namespace nerova
