/*
 * Picks the window's first address; a development address is taken whole, without adding
 * /index.html.
 */
#include "app/shell.h"

namespace nerova {

std::string start_address(const ShellSettings& settings, std::string_view origin) {
    return settings.development_url.empty() ? std::string(origin) + "/index.html" : settings.development_url;
}

}  // namespace nerova
