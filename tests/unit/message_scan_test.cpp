/*
 * Checks two scans over raw message text: one tells whether the objects in it hold more than a
 * given number of members, the other reads the key, page and id and tells whether the text is one
 * whole object. The cases mix plain JSON with awkward text such as escaped quotes and missing
 * braces.
 */
#include "bridge/message_scan.h"

#include <string>

#include <gtest/gtest.h>

namespace nerova {
namespace {

struct MembersCase {
    const char* text;
    std::size_t limit;
    bool more;
};

class MembersTest : public ::testing::TestWithParam<MembersCase> {};

TEST_P(MembersTest, CountsTheMembersOfEveryObjectOutsideStrings) {
    EXPECT_EQ(has_more_members_than(GetParam().text, GetParam().limit), GetParam().more) << GetParam().text;
}

// The first text has three members, a, b and the nested c: not more than 3, but more than 2.
// Colons inside strings, even after an escaped quote, and array elements count for nothing.
INSTANTIATE_TEST_SUITE_P(Texts, MembersTest,
                         ::testing::Values(MembersCase{R"({"a":1,"b":{"c":2}})", 3, false},
                                           MembersCase{R"({"a":1,"b":{"c":2}})", 2, true},
                                           MembersCase{R"({"a":"x:y:z"})", 1, false},
                                           MembersCase{R"({"a":"\":\"","b":1})", 2, false},
                                           MembersCase{R"({"a":"\\","b":1,"c":2})", 2, true},
                                           MembersCase{"[1,2,3,[4,5]]", 0, false}, MembersCase{"", 0, false}));

struct WholeCase {
    const char* text;
    bool whole;
};

class WholeObjectTest : public ::testing::TestWithParam<WholeCase> {};

// Without its key, page and id, a message is known to be one object only
// when the scan follows it to its closing brace.
TEST_P(WholeObjectTest, IsSeenToItsClosingBrace) {
    EXPECT_EQ(scan_message_header(GetParam().text).whole_object, GetParam().whole) << GetParam().text;
}

// A closing brace inside a string ends nothing, and text after the final brace, as in "{} x",
// makes the answer false.
INSTANTIATE_TEST_SUITE_P(Texts, WholeObjectTest,
                         ::testing::Values(WholeCase{"{}", true}, WholeCase{" { } ", true},
                                           WholeCase{R"({"id":-1,"a":[{"b":"}"}],"c":null})", true},
                                           WholeCase{R"({"id":1.5})", true}, WholeCase{"{} x", false},
                                           WholeCase{"{", false}, WholeCase{R"({"a":[1,2)", false},
                                           WholeCase{"{not json}", false}, WholeCase{"[{}]", false}));

// The bad id leaves header.id empty without ending the scan, so the key and page after it are
// still read.
TEST(MessageHeader, AnIdThatIsNoUnsignedIntegerIsSkipped) {
    const MessageHeader header = scan_message_header(R"({"id":1.5,"key":"k","page":"p"})");
    EXPECT_FALSE(header.id);
    EXPECT_EQ(header.key, "k");
    EXPECT_EQ(header.page, "p");
}

}  // namespace
}  // namespace nerova
