// The journal's file under faults: short writes, torn lines.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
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

// The name carries the process id and the case, so test processes running side by side do not
// share a folder. Leftovers under the same name are removed first, so a test starts with an empty
// one.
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
// A short write that defeats a retry loop too: of 13 bytes it takes 6, then 3 of 7, 2 of 4, 1 of
// 2, and for the last byte 1 / 2 = 0, so the line never completes.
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

    // Only this append goes through the case's write call; the next one uses the default, as if
    // the fault had passed.
    const Result<void> appended = append_line_durably(file, "{\"faulty\":1}", GetParam().write_call);
    EXPECT_EQ(appended.ok(), GetParam().ok);
    if (!appended.ok()) {
        EXPECT_FALSE(appended.error().empty());
    }
    // Asserted rather than expected, because lines.back() below needs at least one line.
    ASSERT_TRUE(append_line_durably(file, "{\"next\":2}").ok());

    const std::vector<std::string> lines = read_lines(file);
    EXPECT_EQ(lines.back(), "{\"next\":2}") << contents(file);
    if (!GetParam().before.empty()) {
        EXPECT_EQ(lines.front(), "{\"kept\":0}");
    }
    if (GetParam().ok) {
        // Counted from the end, so the check holds whether or not read_lines gives back the torn
        // text: the next line is last and the faulty one comes just before it.
        EXPECT_EQ(lines[lines.size() - 2], "{\"faulty\":1}") << "on a line of its own";
    } else {
        EXPECT_EQ(contents(file).find("{\"faulty"), std::string::npos)
            << "a refused line leaves nothing behind: " << contents(file);
    }
    std::filesystem::remove_all(file.parent_path());
}

// The two torn cases start from a file whose last line has no newline, so an append that simply
// wrote at the end would run into it. The empty case has no kept line, and the test skips that
// check.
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

// What another local user, or a crash, may leave where the journal lives.
struct HostileCase {
    const char* name;
    void (*plant)(const std::filesystem::path& file, const std::filesystem::path& victim);
    std::vector<std::string> read;  // read_lines of the journal afterwards
    bool appends;                   // an append goes through
};

// Were the link followed, reading would give the victim's text and appending would change it; the
// case expects no lines and a refusal.
void link_journal(const std::filesystem::path& file, const std::filesystem::path& victim) {
    std::filesystem::create_symlink(victim, file);
}
// The journal itself is a regular file here. The link sits at changes.jsonl.partial, where code
// that opened that name and followed links would overwrite the victim; appending and rewriting
// must still succeed.
void link_partial(const std::filesystem::path& file, const std::filesystem::path& victim) {
    std::ofstream(file) << "{\"a\":1}\n";
    std::filesystem::create_symlink(victim, file.string() + ".partial");
}
// Opening a FIFO normally blocks until its other end is opened, which nobody does here, so a plain
// open would hang the test. ASSERT_EQ returns from this helper only, not from the test.
void fifo_journal(const std::filesystem::path& file, const std::filesystem::path& /*victim*/) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
}
// The middle line is three times the limit. The reader must drop it whole and pick up again after
// its newline, giving the a and b lines.
void huge_line(const std::filesystem::path& file, const std::filesystem::path& /*victim*/) {
    std::ofstream(file) << "{\"a\":1}\n" << std::string(3 * kLongestLine, 'x') << "\n{\"b\":2}\n";
}

class HostileJournalTest : public testing::TestWithParam<HostileCase> {};

// Nothing outside the journal is ever written, nothing blocks, and a
// journal that cannot be ours refuses appends.
TEST_P(HostileJournalTest, WritesOnlyARegularFileOfItsOwn) {
    const std::filesystem::path folder = scratch_folder(GetParam().name);
    const std::filesystem::path file = folder / "changes.jsonl";
    const std::filesystem::path victim = folder / "notes.txt";
    std::ofstream(victim) << "mes notes\n";
    GetParam().plant(file, victim);

    EXPECT_EQ(read_lines(file), GetParam().read);
    EXPECT_EQ(append_line_durably(file, "{\"c\":3}").ok(), GetParam().appends);
    // Writes back the lines it is given, so the appended line must still be last afterwards.
    const Result<void> rewritten = rewrite_lines_durably(file, [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return std::optional<std::string>(text);
    });
    EXPECT_EQ(rewritten.ok(), GetParam().appends);
    EXPECT_EQ(contents(victim), "mes notes\n");
    if (GetParam().appends) {
        // symlink_status looks at the entry itself; plain status would follow a link and accept
        // one that had taken the journal's place.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        EXPECT_EQ(read_lines(file).back(), "{\"c\":3}");
    }
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Journal, HostileJournalTest,
                         testing::Values(HostileCase{"link", link_journal, {}, false},
                                         HostileCase{"partial_link", link_partial, {"{\"a\":1}"}, true},
                                         HostileCase{"fifo", fifo_journal, {}, false},
                                         HostileCase{"huge_line", huge_line, {"{\"a\":1}", "{\"b\":2}"}, true}),
                         [](const testing::TestParamInfo<HostileCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

// Two processes append while the file is rewritten over and over: every
// line is there once at the end.
TEST(JournalRewriteTest, LosesNoLineAppendedMeanwhile) {
    const std::filesystem::path file = scratch_folder("rewrite") / "changes.jsonl";
    std::vector<std::string> expected;
    // Lines are unique, 200 old ones plus 2 * 150 from the writers, 500 in all, so the final
    // comparison shows a doubled line as well as a lost one.
    for (int i = 0; i < 200; ++i) expected.push_back("old-" + std::to_string(i));
    for (const std::string& line : expected) ASSERT_TRUE(append_line_durably(file, line).ok());
    constexpr int kWriters = 2;
    constexpr int kLinesEach = 150;
    std::vector<pid_t> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        for (int i = 0; i < kLinesEach; ++i) expected.push_back("w" + std::to_string(writer) + "-" + std::to_string(i));
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        // The child leaves through _Exit, which skips exit handlers and buffers copied from the
        // parent, and it never goes on to run the rest of the test. Its exit code tells the parent
        // whether an append failed.
        if (child == 0) {
            for (int i = 0; i < kLinesEach; ++i) {
                if (!append_line_durably(file, "w" + std::to_string(writer) + "-" + std::to_string(i)).ok())
                    std::_Exit(1);
            }
            std::_Exit(0);
        }
        writers.push_back(child);
    }
    const auto keep_all = [](const std::vector<std::string>& lines) -> std::optional<std::string> {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    };
    int running = kWriters;
    while (running > 0) {
        ASSERT_TRUE(rewrite_lines_durably(file, keep_all).ok());
        for (pid_t& writer : writers) {
            int status = 0;
            // WNOHANG keeps the rewrites going while writers run. A reaped writer is set to 0 and
            // then skipped, because waitpid with 0 would wait for any child in the process group.
            if (writer > 0 && ::waitpid(writer, &status, WNOHANG) == writer) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                writer = 0;
                --running;
            }
        }
    }
    std::vector<std::string> lines = read_lines(file);
    // The writers interleave in no fixed order, so both lists are sorted before they are compared.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
    std::filesystem::remove_all(file.parent_path());
}

}  // namespace
}  // namespace nerova
