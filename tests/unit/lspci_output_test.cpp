/*
 * Checks the two steps that turn lspci text into one graphics card name: parse_lspci_adapters
 * picks the display adapters with their largest memory region, and preferred_adapter_name chooses
 * one of them. The first is tested on a laptop listing, the second on hand-made adapters whose
 * memory figures need only compare, not be real sizes.
 */
#include "monitoring/lspci_output.h"

#include <ostream>

#include <gtest/gtest.h>

namespace nerova {
namespace {

constexpr const char* kLaptop =
    "00:00.0 Host bridge: Intel Corporation Device 9b61 (rev 0c)\n"
    "\tMemory at a0000000 (64-bit, prefetchable) [size=1G]\n\n"
    "00:02.0 VGA compatible controller: Intel Corporation UHD Graphics 620 (rev 07) (prog-if 00 [VGA controller])\n"
    "\tSubsystem: Lenovo UHD Graphics 620\n"
    "\tMemory at e0000000 (64-bit, non-prefetchable) [size=16M]\n"
    "\tMemory at c0000000 (64-bit, prefetchable) [size=512M]\n"
    "\tI/O ports at e000 [size=64]\n\n"
    "01:00.0 3D controller: NVIDIA Corporation GP108M [GeForce MX150] (rev a1)\n"
    "\tMemory at d0000000 (64-bit, prefetchable) [size=256M]\n\n";

// The host bridge is left out though its 1G region is the largest. For the first adapter 512M wins
// over 16M, giving 512 << 20 bytes; the name loses its "(rev 07)" and what follows but keeps
// square brackets, as in "[GeForce MX150]".
TEST(Lspci, DisplayAdaptersWithTheirLargestRegion) {
    auto adapters = parse_lspci_adapters(kLaptop);
    ASSERT_EQ(adapters.size(), 2U);
    EXPECT_EQ(adapters[0].name, "Intel Corporation UHD Graphics 620");
    EXPECT_EQ(adapters[0].memory_bytes, 512ULL << 20);
    EXPECT_EQ(adapters[1].name, "NVIDIA Corporation GP108M [GeForce MX150]");
    EXPECT_EQ(adapters[1].memory_bytes, 256ULL << 20);
}

struct ChoiceCase {
    const char* label;
    std::vector<DisplayAdapter> adapters;
    const char* expected;
};

// Cases show by label in test output.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.label; }

class AdapterChoice : public ::testing::TestWithParam<ChoiceCase> {};
TEST_P(AdapterChoice, PrefersDedicatedThenMemory) {
    EXPECT_EQ(preferred_adapter_name(GetParam().adapters), GetParam().expected);
}

// Labels become test names, so each must be unique and use just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdapterChoice,
    ::testing::Values(
        ChoiceCase{"dedicated_beats_more_memory", {{"Intel UHD 620", 512}, {"NVIDIA GP108M", 256}}, "NVIDIA GP108M"},
        ChoiceCase{"most_memory_among_dedicated",
                   {{"AMD Radeon RX 6600", 8}, {"nvidia geforce gtx 1060", 6}, {"Intel Arc A770", 16}},
                   "Intel Arc A770"},
        ChoiceCase{"none_dedicated_most_memory",
                   {{"Matrox G200eR2", 16}, {"ASPEED Graphics Family", 64}},
                   "ASPEED Graphics Family"},
        ChoiceCase{"tie_keeps_the_first", {{"Virtio GPU", 0}, {"QXL paravirtual", 0}}, "Virtio GPU"},
        ChoiceCase{"radeon_without_rx_is_not_dedicated", {{"AMD Radeon Vega 8", 2}, {"Other", 4}}, "Other"},
        ChoiceCase{"none", {}, ""}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

}  // namespace
}  // namespace nerova
