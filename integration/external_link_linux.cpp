#include <gio/gio.h>

#include "base/unique_resource.h"
#include "integration/external_link.h"

namespace nerova {

Result<void> open_external_url_with_desktop(const std::string& url, std::string_view allowed_prefix) {
    if (!is_allowed_external_url(url, allowed_prefix)) return failure(std::string("Lien externe non autorisé."));
    GError* error = nullptr;
    // GIO's default handler for the scheme, through the desktop portal when
    // the program runs sandboxed.
    const gboolean launched = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error);
    UniqueResource<GError*, FreePointer<GError*, g_error_free>> owned(error);
    if (!launched) return failure(std::string("Impossible d'ouvrir le lien."));
    return {};
}

}  // namespace nerova
