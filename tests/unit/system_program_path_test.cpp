/*
 * Checks how a bare program name becomes a full path inside the given system folder, so that the
 * outcome does not depend on a search path. The rows cover the added extension, the separate
 * PowerShell folder, and the inputs that must come back unchanged.
 */
#include "base/system_program_path.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

struct PathCase {
    const char* program;
    const char* system_folder;
    const char* path;
};

class SystemProgramPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SystemProgramPath, ResolvesInTheSystemFolder) {
    EXPECT_EQ(system_program_path(GetParam().program, GetParam().system_folder), GetParam().path);
}

// A bare name gets ".exe" unless it has it, and a folder ending in a backslash gets no second one.
// PowerShell is matched without regard to case and takes its fixed lowercase path:
// "PowerShell.EXE" ends in "powershell.exe". A name that already contains a slash or backslash,
// even a relative one such as ".\powercfg.exe", is left alone. With an empty folder the name comes
// back bare, without an extension, and an empty name stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemProgramPath,
    ::testing::Values(PathCase{"powercfg", "C:\\Windows\\system32", "C:\\Windows\\system32\\powercfg.exe"},
                      PathCase{"reg", "C:\\Windows\\system32", "C:\\Windows\\system32\\reg.exe"},
                      PathCase{"reg.exe", "C:\\Windows\\system32", "C:\\Windows\\system32\\reg.exe"},
                      PathCase{"rundll32.exe", "C:\\Windows\\system32", "C:\\Windows\\system32\\rundll32.exe"},
                      PathCase{"ipconfig", "C:\\Windows\\system32", "C:\\Windows\\system32\\ipconfig.exe"},
                      PathCase{"cleanmgr.exe", "C:\\Windows\\system32", "C:\\Windows\\system32\\cleanmgr.exe"},
                      PathCase{"mmc.exe", "D:\\WIN\\System32", "D:\\WIN\\System32\\mmc.exe"},
                      PathCase{"powershell", "C:\\Windows\\system32",
                               "C:\\Windows\\system32\\WindowsPowerShell\\v1.0\\powershell.exe"},
                      PathCase{"powershell.exe", "C:\\Windows\\system32",
                               "C:\\Windows\\system32\\WindowsPowerShell\\v1.0\\powershell.exe"},
                      PathCase{"PowerShell.EXE", "C:\\Windows\\system32",
                               "C:\\Windows\\system32\\WindowsPowerShell\\v1.0\\powershell.exe"},
                      PathCase{"powercfg", "C:\\Windows\\system32\\", "C:\\Windows\\system32\\powercfg.exe"},
                      PathCase{"C:\\Games\\tool.exe", "C:\\Windows\\system32", "C:\\Games\\tool.exe"},
                      PathCase{"Z:/build/child.exe", "C:\\Windows\\system32", "Z:/build/child.exe"},
                      PathCase{".\\powercfg.exe", "C:\\Windows\\system32", ".\\powercfg.exe"},
                      PathCase{"powercfg", "", "powercfg"}, PathCase{"", "C:\\Windows\\system32", ""}));

}  // namespace
}  // namespace nerova
