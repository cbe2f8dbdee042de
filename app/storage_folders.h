#pragma once
// Where the web view keeps local storage and its cache, per the XDG rules:
// a variable that is unset, empty or not absolute falls back to $HOME.

#include <string>

namespace nerova {

struct StorageFolders {
    std::string data;   // $XDG_DATA_HOME/nerova-frameforge
    std::string cache;  // $XDG_CACHE_HOME/nerova-frameforge
};

StorageFolders storage_folders(const char* xdg_data_home, const char* xdg_cache_home, const char* home);

}  // namespace nerova
