/*
 * Checks the rule that corrects a Windows product name by its build number. From build 22000 on,
 * Windows 10 becomes Windows 11, while 21999 changes nothing. A build that is absent, empty or not
 * made of digits alone also leaves the name as it was.
 */
#include "monitoring/windows_product_name.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace nerova {
namespace {

struct ProductNameCase {
    const char* product_name;
    std::optional<std::string> build_number;
    const char* expected;
};

class WindowsProductName : public ::testing::TestWithParam<ProductNameCase> {};

TEST_P(WindowsProductName, AppliesTheBuildNumberRule) {
    EXPECT_EQ(windows_product_name(GetParam().product_name, GetParam().build_number), GetParam().expected);
}

// A build number too large for a 64-bit integer still counts as new enough. A name that ends right
// after Windows 10 stays unchanged even at 22631, whereas a name with two editions has both
// changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsProductName,
    ::testing::Values(ProductNameCase{"Windows 10 Pro", "22631", "Windows 11 Pro"},
                      ProductNameCase{"Windows 10 Pro", "22000", "Windows 11 Pro"},
                      ProductNameCase{"Windows 10 Pro", "21999", "Windows 10 Pro"},
                      ProductNameCase{"Windows 10 Pro", "19045", "Windows 10 Pro"},
                      ProductNameCase{"Windows 10 Pro", "99999999999999999999999", "Windows 11 Pro"},
                      ProductNameCase{"Windows 10 Pro", std::nullopt, "Windows 10 Pro"},
                      ProductNameCase{"Windows 10 Pro", "", "Windows 10 Pro"},
                      ProductNameCase{"Windows 10 Pro", "22631a", "Windows 10 Pro"},
                      ProductNameCase{"Windows 10 Pro", " 22631", "Windows 10 Pro"},
                      ProductNameCase{"Windows 10 Pro", "-22631", "Windows 10 Pro"},
                      ProductNameCase{"Windows 10", "22631", "Windows 10"},
                      ProductNameCase{"Windows 10 Home / Windows 10 Pro", "26100", "Windows 11 Home / Windows 11 Pro"},
                      ProductNameCase{"Windows Server 2022 Datacenter", "20348", "Windows Server 2022 Datacenter"}));

}  // namespace
}  // namespace nerova
