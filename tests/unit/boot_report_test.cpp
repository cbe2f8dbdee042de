#include "app/boot_report.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

// A real line with its start time (field 22) set to `start`.
std::string stat_line(const std::string& name, const std::string& start) {
    return "4242 (" + name + ") S 1 4242 4242 0 -1 4194560 2170 0 0 0 12 3 0 0 20 0 4 0 " + start +
           " 1012854784 14720 18446744073709551615 1 1 0 0 0 0 0 4096 0 0 0 0 17 1 0 0 0 0 0\n";
}

TEST(BootReport, MillisecondsFromTheStartTicksToNow) {
    const struct {
        std::string line;
        double now;
        std::optional<std::uint64_t> expected;
    } cases[] = {
        {stat_line("nerova_frameforge", "1000"), 10.75, 750U},
        {stat_line("a b) (c", "1000"), 10.75, 750U},  // a name with spaces and parentheses
        {stat_line("x", "1000"), 10.0, 0U},
        {stat_line("x", "1000"), 9.99, std::nullopt},  // start after now
        {stat_line("x", "12ab"), 20.0, std::nullopt},
        {"4242 (x) S 1 2 3", 20.0, std::nullopt},  // cut short
        {"no parenthesis", 20.0, std::nullopt},
        {"", 20.0, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(milliseconds_since_start(c.line, c.now, 100), c.expected) << c.line;
}

}  // namespace
}  // namespace nerova
