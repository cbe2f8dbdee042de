/*
 * Supplies the desktop name, the program lookup and the temporary directory as functions, so each
 * is read when called.
 */
#include <glib.h>

#include <cstdlib>

#include "actions/linux_action_runner.h"
#include "base/glib_owner.h"

namespace nerova {

LinuxSystem this_linux_system() {
    return {[] {
                const char* value = std::getenv("XDG_CURRENT_DESKTOP");
                // Building a std::string from a null pointer is undefined, so an unset variable
                // becomes empty text.
                return std::string(value != nullptr ? value : "");
            },
            [](const std::string& program) {
                const GTextOwner found(g_find_program_in_path(program.c_str()));
                return found.valid();
            },
            [] { return std::string(g_get_tmp_dir()); }};
}

}  // namespace nerova
