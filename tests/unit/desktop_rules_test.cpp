/*
 * Checks two rules that only compute a result: whether a link may be opened, given an allowed
 * prefix, and which reg arguments add or delete the start entry. Nothing is launched and no
 * registry is touched.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "integration/link_opener.h"
#include "integration/run_key_entry.h"
#include "printable_label.h"
#include "product_identity.h"

namespace nerova {
namespace {

struct LinkCase {
    std::string url;
    bool allowed;
};

void PrintTo(const LinkCase& c, std::ostream* out) { testing_support::print_label(c.url, out); }

class ExternalLinkRuleTest : public testing::TestWithParam<LinkCase> {};

TEST_P(ExternalLinkRuleTest, OnlyTheExactPrefixPasses) {
    EXPECT_EQ(is_allowed_external_url(GetParam().url, "https://discord.gg/"), GetParam().allowed) << GetParam().url;
}

// The match is case-sensitive and starts at the first character, so a leading space or an
// upper-case host is refused. The prefix's final slash keeps out discord.gg.evil.example. Text
// after the prefix does not change the answer.
INSTANTIATE_TEST_SUITE_P(
    Links, ExternalLinkRuleTest,
    testing::Values(LinkCase{"https://discord.gg/nerova", true}, LinkCase{"https://discord.gg/", true},
                    LinkCase{"https://discord.gg/  a b ", true}, LinkCase{"https://discord.gg/../../evil", true},
                    LinkCase{"https://discord.gg", false}, LinkCase{"HTTPS://DISCORD.GG/nerova", false},
                    LinkCase{"https://Discord.gg/nerova", false}, LinkCase{"http://discord.gg/nerova", false},
                    LinkCase{"https://discord.gg.evil.example/x", false},
                    LinkCase{"https://example.com/https://discord.gg/", false},
                    LinkCase{" https://discord.gg/nerova", false}, LinkCase{"", false}));

// Every string starts with the empty string, so a bare prefix test would accept this link.
TEST(ExternalLinkRuleTest, EmptyPrefixRefusesEverything) {
    EXPECT_FALSE(is_allowed_external_url("https://example.com/", ""));
}

TEST(StartEntryArgsTest, AddQuotesThePathAndDeleteNamesTheValue) {
    const std::string key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    // The quotes belong to the stored value, because the path contains a space. /f makes reg
    // overwrite without asking.
    EXPECT_EQ(run_key_reg_args(true, "/opt/Nerova Frameforge/nerova_frameforge"),
              (std::vector<std::string>{"add", key, "/v", product::kName, "/t", "REG_SZ", "/d",
                                        "\"/opt/Nerova Frameforge/nerova_frameforge\"", "/f"}));
    EXPECT_EQ(run_key_reg_args(false, "/ignored"),
              (std::vector<std::string>{"delete", key, "/v", product::kName, "/f"}));
}

}  // namespace
}  // namespace nerova
