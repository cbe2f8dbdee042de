/*
 * Accepts a link only when it starts with a prefix that is not empty.
 */
#include "integration/link_opener.h"

namespace nerova {

bool is_allowed_external_url(std::string_view url, std::string_view allowed_prefix) {
    return !allowed_prefix.empty() && url.starts_with(allowed_prefix);
}

}  // namespace nerova
