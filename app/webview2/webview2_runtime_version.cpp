/*
 * Rejects an empty version as well as the all-zero one.
 */
#include "app/webview2/webview2_runtime_version.h"

namespace nerova {

bool is_installed_runtime_version(std::string_view version) { return !version.empty() && version != "0.0.0.0"; }

}  // namespace nerova
