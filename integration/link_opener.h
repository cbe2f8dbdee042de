#pragma once
// Opening the community invitation link in the default browser; every other
// link is refused. The contract each system implements
// (rundll32_link_opener.h, gio_link_opener.h).

#include <string>
#include <string_view>

#include "base/result.h"

namespace nerova {

// Byte for byte, case-sensitive: only what follows the prefix is free.
bool is_allowed_external_url(std::string_view url, std::string_view allowed_prefix);

class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // "Lien externe non autorisé." for a link outside the prefix the
    // implementation was given; nothing starts then.
    virtual Result<void> open(const std::string& url) = 0;
};

}  // namespace nerova
