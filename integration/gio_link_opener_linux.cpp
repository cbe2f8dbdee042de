/*
 * Opens a link with GIO's default handler once it matches the prefix given at construction; the
 * returned flag decides the outcome.
 */
#include <gio/gio.h>

#include "base/glib_owner.h"
#include "integration/gio_link_opener.h"

namespace nerova {

Result<void> GioLinkOpener::open(const std::string& url) {
    if (!is_allowed_external_url(url, allowed_prefix_)) return failure(std::string("Lien externe non autorisé."));
    GError* error = nullptr;
    const gboolean launched = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error);
    // On failure GIO allocates the error and leaves it to the caller to free.
    const GErrorOwner owned(error);
    if (!launched) return failure(std::string("Impossible d'ouvrir le lien."));
    return {};
}

}  // namespace nerova
