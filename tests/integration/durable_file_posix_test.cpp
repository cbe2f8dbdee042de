// The journal's file under faults: short writes, torn lines.

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/durable_file.h"
#include "base/process_id.h"

namespace nerova {
namespace {

std::filesystem::path scratch_folder(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nerova-durable-" + std::to_string(own_process_id()) + "-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

long full_write(int fd, const void* data, unsigned long size) { return ::write(fd, data, size); }
long half_write(int fd, const void* data, unsigned long size) { return ::write(fd, data, size / 2); }
long disk_full(int /*fd*/, const void* /*data*/, unsigned long /*size*/) {
    errno = ENOSPC;
    return -1;
}

struct AppendCase {
    const char* name;
    std::string before;  // the file's contents before the append
    WriteCall write_call;
    bool ok;
};

class AppendFaultTest : public testing::TestWithParam<AppendCase> {};

// Whatever the faulty append left, the next one reads back as a line of its
// own and nothing written before is lost.
TEST_P(AppendFaultTest, LeavesEveryOtherLineWhole) {
    const std::filesystem::path file = scratch_folder(GetParam().name) / "changes.jsonl";
    std::ofstream(file, std::ios::binary) << GetParam().before;

    const Result<void> appended = append_line_durably(file, "{\"faulty\":1}", GetParam().write_call);
    EXPECT_EQ(appended.ok(), GetParam().ok);
    if (!appended.ok()) {
        EXPECT_FALSE(appended.error().empty());
    }
    ASSERT_TRUE(append_line_durably(file, "{\"next\":2}").ok());

    const std::vector<std::string> lines = read_lines(file);
    EXPECT_EQ(lines.back(), "{\"next\":2}") << contents(file);
    if (!GetParam().before.empty()) {
        EXPECT_EQ(lines.front(), "{\"kept\":0}");
    }
    if (GetParam().ok) {
        EXPECT_EQ(lines[lines.size() - 2], "{\"faulty\":1}") << "on a line of its own";
    } else {
        EXPECT_EQ(contents(file).find("{\"faulty"), std::string::npos)
            << "a refused line leaves nothing behind: " << contents(file);
    }
    std::filesystem::remove_all(file.parent_path());
}

INSTANTIATE_TEST_SUITE_P(Journal, AppendFaultTest,
                         testing::Values(AppendCase{"whole", "{\"kept\":0}\n", full_write, true},
                                         AppendCase{"short", "{\"kept\":0}\n", half_write, false},
                                         AppendCase{"full", "{\"kept\":0}\n", disk_full, false},
                                         AppendCase{"torn", "{\"kept\":0}\n{\"torn", full_write, true},
                                         AppendCase{"torn_then_short", "{\"kept\":0}\n{\"torn", half_write, false},
                                         AppendCase{"empty", "", half_write, false}),
                         [](const testing::TestParamInfo<AppendCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace nerova
