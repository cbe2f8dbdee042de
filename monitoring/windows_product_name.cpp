/*
 * Corrects the product name for builds of 22000 and up, and hands it back unchanged otherwise.
 */
#include "monitoring/windows_product_name.h"

#include <cstdint>
#include <string_view>

namespace nerova {
namespace {

constexpr std::uint64_t kFirstWindows11Build = 22000;

bool is_windows_11_build(std::string_view text) {
    // The whole text must be digits: "22000.1" or " 22000" does not count.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Leaving here keeps value below 22000 before each multiplication, so a long digit string
        // cannot overflow it.
        if (value >= kFirstWindows11Build) {
            return true;  // more digits only make it larger
        }
    }
    return false;
}

}  // namespace

std::string windows_product_name(std::string product_name, const std::optional<std::string>& build_number) {
    if (!build_number || !is_windows_11_build(*build_number)) {
        return product_name;
    }
    constexpr std::string_view from = "Windows 10 ";
    constexpr std::string_view to = "Windows 11 ";
    // The search resumes after the replacement. A name ending in "Windows 10" without the space
    // stays as it is.
    for (auto at = product_name.find(from); at != std::string::npos; at = product_name.find(from, at + to.size())) {
        product_name.replace(at, from.size(), to);
    }
    return product_name;
}

}  // namespace nerova
