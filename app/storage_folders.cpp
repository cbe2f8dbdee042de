#include "app/storage_folders.h"

#include "app/app_identity.h"

namespace nerova {

namespace {
std::string base_folder(const char* variable, const char* home, const char* fallback_below_home) {
    if (variable && variable[0] == '/') return variable;
    std::string base = home && home[0] ? home : "/tmp";
    return base + fallback_below_home;
}
}  // namespace

StorageFolders storage_folders(const char* xdg_data_home, const char* xdg_cache_home, const char* home) {
    const std::string name = std::string("/") + identity::kDataFolderName;
    return {base_folder(xdg_data_home, home, "/.local/share") + name,
            base_folder(xdg_cache_home, home, "/.cache") + name};
}

StorageFolders windows_storage_folders(std::string_view local_app_data) {
    std::string folder(local_app_data);
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    folder += identity::kWindowsDataFolderName;
    return {folder, folder};
}

}  // namespace nerova
