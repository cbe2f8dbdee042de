#include "integration/external_link.h"

#include <variant>

namespace nerova {

bool is_allowed_external_url(std::string_view url, std::string_view allowed_prefix) {
    return !allowed_prefix.empty() && url.starts_with(allowed_prefix);
}

CommandOutcome open_external_url(HiddenCommandRunner& runner, const std::string& url, std::string_view allowed_prefix) {
    if (!is_allowed_external_url(url, allowed_prefix)) return CommandOutcome::failure("Lien externe non autorisé.");
    const RunResult result = runner.run_hidden("rundll32.exe", {"url.dll,FileProtocolHandler", url});
    if (const auto* failure = std::get_if<StartFailure>(&result)) return CommandOutcome::failure(start_error_text(*failure));
    if (std::get<std::uint32_t>(result) != 0) return CommandOutcome::failure("Impossible d'ouvrir le lien.");
    return CommandOutcome::success(nullptr);
}

}  // namespace nerova
