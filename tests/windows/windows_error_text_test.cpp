// System error texts under wine with a French user interface: the durable
// writer's reasons arrive as UTF-8, never in the ANSI code page.

#include <windows.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "base/durable_file.h"
#include "base/unicode_text.h"
#include "base/windows_text.h"

namespace nerova {
namespace {

class FrenchErrorText : public testing::Test {
protected:
    void SetUp() override {
        before_ = GetThreadUILanguage();
        SetThreadUILanguage(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH));
    }
    void TearDown() override { SetThreadUILanguage(before_); }
    LANGID before_ = 0;
};

TEST_F(FrenchErrorText, SystemCodesReadThroughTheWideMessage) {
    const std::string text = windows_error_text(std::error_code(ERROR_ACCESS_DENIED, std::system_category()));
    EXPECT_EQ(text, windows_error_message(ERROR_ACCESS_DENIED));
    EXPECT_EQ(lossy_text(text), text) << "not UTF-8";
}

TEST_F(FrenchErrorText, ARefusedDurableWriteGivesTheSystemsTextInUtf8) {
    // A folder in the file's place: CreateFileW refuses it.
    const std::filesystem::path taken =
        std::filesystem::temp_directory_path() / (L"nerova-taken-" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::create_directories(taken / L"inside");
    const Result<void> written = append_line_durably(taken, "x");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error(), windows_error_message(ERROR_ACCESS_DENIED));
    EXPECT_EQ(lossy_text(written.error()), written.error()) << "not UTF-8";
    std::error_code ignored;
    std::filesystem::remove_all(taken, ignored);
}

}  // namespace
}  // namespace nerova
