#include "base/utf8_path.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

// The text comes back byte for byte and its last part is the last name, on
// every system.
TEST(Utf8Path, KeepsAccentsAndNonLatinLettersBothWays) {
    for (const char* text : {"/home/hélène/Téléchargements", "/jeux/Zoë Ж 游戏/cs2.exe", "plain"}) {
        const std::filesystem::path path = path_from_utf8(text);
        EXPECT_EQ(utf8_from_path(path), text);
    }
    EXPECT_EQ(utf8_from_path(path_from_utf8("/jeux/Zoë Ж/cs2.exe").parent_path().filename()), "Zoë Ж");
}

}  // namespace
}  // namespace nerova
