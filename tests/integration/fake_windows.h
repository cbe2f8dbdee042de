#pragma once
// A test whose Windows programs are the fakes of tests/fixtures/fake-programs:
// they record every call in a log and answer as the test scripts them.

#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace nerova::testing_support {

struct RecordedCall {
    std::string program;
    std::vector<std::string> args;
    bool operator==(const RecordedCall&) const = default;
};

inline void PrintTo(const RecordedCall& call, std::ostream* out) {
    *out << call.program;
    for (const auto& arg : call.args) *out << " [" << arg << "]";
}

class FakeWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (std::filesystem::temp_directory_path() / "nerova-fake-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        clear_fake_variables();
        log_ = dir_ / "calls.log";
        ::setenv("NEROVA_FAKE_LOG", log_.c_str(), 1);
        const char* path = std::getenv("PATH");
        had_path_ = path != nullptr;
        if (had_path_) old_path_ = path;
        set_path(std::string(NEROVA_FAKE_PROGRAMS_DIR) + (had_path_ ? ":" + old_path_ : ""));
    }

    void TearDown() override {
        for (const pid_t pid : running_pids()) ::kill(pid, SIGKILL);
        if (had_path_)
            ::setenv("PATH", old_path_.c_str(), 1);
        else
            ::unsetenv("PATH");
        clear_fake_variables();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // How `program` answers from now on.
    static void answer(const std::string& program, int exit_code, const std::string& out = "",
                       const std::string& err = "") {
        const std::string key = variable_key(program);
        ::setenv(("NEROVA_FAKE_EXIT_" + key).c_str(), std::to_string(exit_code).c_str(), 1);
        ::setenv(("NEROVA_FAKE_STDOUT_" + key).c_str(), out.c_str(), 1);
        ::setenv(("NEROVA_FAKE_STDERR_" + key).c_str(), err.c_str(), 1);
    }

    // `program` stays open `seconds` after answering, like a window left open.
    static void stay_open(const std::string& program, int seconds) {
        ::setenv(("NEROVA_FAKE_STAY_" + variable_key(program)).c_str(), std::to_string(seconds).c_str(), 1);
    }
    // Programs that stayed open, in the order they started; and those of
    // them that ended on their own.
    std::vector<pid_t> running_pids() const { return read_pids(log_.string() + ".running"); }
    std::vector<pid_t> ended_pids() const { return read_pids(log_.string() + ".ended"); }

    // `program` ends with these codes, one per call in turn, the last repeating.
    static void answer_in_turn(const std::string& program, const std::string& exit_codes) {
        ::setenv(("NEROVA_FAKE_EXITS_" + variable_key(program)).c_str(), exit_codes.c_str(), 1);
    }

    // Every program without its own answer ends with this code.
    static void answer_all(int exit_code) { ::setenv("NEROVA_FAKE_EXIT", std::to_string(exit_code).c_str(), 1); }

    // PATH holds only these fakes: every other program cannot be found.
    void only_programs(std::initializer_list<const char*> programs) {
        const auto bin = dir_ / "bin";
        std::filesystem::create_directories(bin);
        for (const char* program : programs)
            std::filesystem::create_symlink(std::filesystem::path(NEROVA_FAKE_PROGRAMS_DIR) / "fake-windows-program",
                                            bin / program);
        set_path(bin.string());
    }

    std::vector<RecordedCall> calls() const {
        std::ifstream in(log_, std::ios::binary);
        const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<RecordedCall> out;
        std::size_t at = 0;
        while (at < log.size()) {
            const auto line_end = log.find('\n', at);
            if (line_end == std::string::npos) break;
            std::istringstream header(log.substr(at, line_end - at));
            std::string word;
            RecordedCall call;
            std::size_t count = 0;
            header >> word >> call.program >> count;
            at = line_end + 1;
            for (std::size_t i = 0; i < count; ++i) {
                const auto end = log.find('\0', at);
                if (end == std::string::npos) return out;  // still being written
                call.args.push_back(log.substr(at, end - at));
                at = end + 1;
            }
            out.push_back(std::move(call));
        }
        return out;
    }

    // The calls, once `count` are recorded: a program started and left
    // running records its call in its own time.
    std::vector<RecordedCall> calls_once(std::size_t count) const {
        for (int attempt = 0; attempt < 1000 && calls().size() < count; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return calls();
    }

    const std::filesystem::path& temp_dir() const { return dir_; }

private:
    static std::vector<pid_t> read_pids(const std::string& file) {
        std::ifstream in(file);
        std::vector<pid_t> pids;
        pid_t pid = 0;
        while (in >> pid) pids.push_back(pid);
        return pids;
    }

    static std::string variable_key(const std::string& program) {
        std::string key;
        for (char c : program) {
            if (c >= 'a' && c <= 'z')
                key.push_back(static_cast<char>(c - 'a' + 'A'));
            else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
                key.push_back(c);
            else
                key.push_back('_');
        }
        return key;
    }

    static void clear_fake_variables() {
        std::vector<std::string> names;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (text.starts_with("NEROVA_FAKE_")) names.push_back(text.substr(0, text.find('=')));
        }
        for (const auto& name : names) ::unsetenv(name.c_str());
    }

    static void set_path(const std::string& path) { ::setenv("PATH", path.c_str(), 1); }

    std::filesystem::path dir_;
    std::filesystem::path log_;
    std::string old_path_;
    bool had_path_ = false;
};

}  // namespace nerova::testing_support
