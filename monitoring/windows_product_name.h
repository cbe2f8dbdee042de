#pragma once
// Windows 11 still calls itself "Windows 10" in ProductName; the build number tells.

#include <optional>
#include <string>

namespace nerova {

// Every "Windows 10 " becomes "Windows 11 " when build_number reads as a
// decimal number of 22000 or more.
std::string windows_product_name(std::string product_name, const std::optional<std::string>& build_number);

}  // namespace nerova
