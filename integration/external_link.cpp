/*
 * Checks a link against the allowed prefix, then hands it to rundll32 through the runner; a failed
 * start and a non-zero exit code give different messages.
 */
#include "integration/external_link.h"

namespace nerova {

bool is_allowed_external_url(std::string_view url, std::string_view allowed_prefix) {
    // Every string starts with an empty prefix, so an empty one allows nothing.
    return !allowed_prefix.empty() && url.starts_with(allowed_prefix);
}

Result<void> open_external_url(HiddenCommandRunner& runner, const std::string& url, std::string_view allowed_prefix) {
    if (!is_allowed_external_url(url, allowed_prefix)) return failure("Lien externe non autorisé.");
    const auto result = runner.run_hidden("rundll32.exe", {"url.dll,FileProtocolHandler", url});
    if (!result.ok()) return failure(start_error_text(result.error()));
    if (result.value() != 0) return failure("Impossible d'ouvrir le lien.");
    return {};
}

}  // namespace nerova
