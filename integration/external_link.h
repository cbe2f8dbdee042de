#pragma once
// Opening the community invitation link in the default browser; every other
// link is refused.

#include <string>
#include <string_view>

#include "base/hidden_command_runner.h"
#include "base/result.h"

namespace nerova {

// Byte for byte, case-sensitive: only what follows the prefix is free.
bool is_allowed_external_url(std::string_view url, std::string_view allowed_prefix);

Result<void> open_external_url(HiddenCommandRunner& runner, const std::string& url, std::string_view allowed_prefix);

// The same check, then the desktop's default handler (external_link_linux.cpp).
Result<void> open_external_url_with_desktop(const std::string& url, std::string_view allowed_prefix);

}  // namespace nerova
