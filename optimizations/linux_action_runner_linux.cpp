/*
 * Supplies the three callbacks of a LinuxSystem from the running session: the desktop's name out
 * of the environment, whether a program is on the PATH, and the folders for the host's own work.
 * The sweep it hands over turns a minimum age into a cut-off at the moment it is called, not when
 * the places are built.
 */
#include <glib.h>

#include <cstdlib>
#include <filesystem>

#include "base/glib_owner.h"
#include "optimizations/linux_action_runner.h"
#include "optimizations/own_file_sweep.h"

namespace nerova {

LinuxSystem this_linux_system() {
    return {[] {
                const char* value = std::getenv("XDG_CURRENT_DESKTOP");
                // An unset variable gives null, which std::string must not be built from, so it
                // becomes an empty name.
                return std::string(value != nullptr ? value : "");
            },
            [](const std::string& program) {
                const GTextOwner found(g_find_program_in_path(program.c_str()));
                return found.valid();
            },
            [] {
                // g_get_tmp_dir reads $TMPDIR and falls back to /tmp.
                const std::filesystem::path data(g_get_user_data_dir());
                return LinuxPlaces{std::string(g_get_tmp_dir()),
                                   (data / "Steam" / "steamapps" / "shadercache").string(), "/sys/class/net",
                                   [](const std::string& root, std::chrono::seconds min_age) {
                                       return sweep_own_files(root, own_files_older_than(min_age));
                                   }};
            }};
}

}  // namespace nerova
