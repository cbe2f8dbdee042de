/*
 * Checks a URL against the allowed prefix before a process starts, then turns a failed start or a
 * nonzero exit code into a failure text.
 */
#include "integration/rundll32_link_opener.h"

namespace nerova {

Result<void> Rundll32LinkOpener::open(const std::string& url) {
    if (!is_allowed_external_url(url, allowed_prefix_)) return failure(std::string("Lien externe non autorisé."));
    const auto result = runner_.run_hidden("rundll32.exe", {"url.dll,FileProtocolHandler", url});
    if (!result.ok()) return failure(start_error_text(result.error()));
    if (result.value() != 0) return failure(std::string("Impossible d'ouvrir le lien."));
    return {};
}

}  // namespace nerova
