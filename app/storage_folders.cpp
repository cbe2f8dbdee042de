/*
 * Builds the data and cache folder paths from values the caller passes in; nothing here reads the
 * environment or creates a folder.
 */
#include "app/storage_folders.h"

#include "app/app_identity.h"

namespace nerova {

namespace {
std::string base_folder(const char* variable, const char* home, const char* fallback_below_home) {
    // A relative value is passed over: with "data" and home "/home/a", the data base becomes
    // "/home/a/.local/share".
    if (variable && variable[0] == '/') return variable;
    if (home && home[0] == '/') return std::string(home) + fallback_below_home;
    return {};
}
}  // namespace

Result<StorageFolders> storage_folders(const char* xdg_data_home, const char* xdg_cache_home, const char* home) {
    const std::string data = base_folder(xdg_data_home, home, "/.local/share");
    const std::string cache = base_folder(xdg_cache_home, home, "/.cache");
    // One missing base fails the whole call, even when the other was found.
    if (data.empty() || cache.empty())
        return failure(
            std::string("Dossier personnel introuvable : HOME n’est pas défini (ni XDG_DATA_HOME et "
                        "XDG_CACHE_HOME). Le programme ne range pas vos données dans un dossier partagé."));
    const std::string name = std::string("/") + identity::kDataFolderName;
    return StorageFolders{data + name, cache + name};
}

StorageFolders windows_storage_folders(std::string_view local_app_data) {
    std::string folder(local_app_data);
    // "C:\Local" gains a backslash, "C:\Local\" does not; an empty input gets none, so the result
    // never becomes a path from the drive's root.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    folder += identity::kWindowsDataFolderName;
    return {folder, folder};
}

}  // namespace nerova
