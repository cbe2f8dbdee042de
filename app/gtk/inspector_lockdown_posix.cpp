/*
 * Removes the variables from this process's environment; unsetting an absent one does nothing.
 */
#include <cstdlib>
#include <initializer_list>

#include "app/gtk/inspector_lockdown.h"

namespace nerova {

void disable_remote_inspector() {
    for (const char* name : {"WEBKIT_INSPECTOR_SERVER", "WEBKIT_INSPECTOR_HTTP_SERVER"}) ::unsetenv(name);
}

}  // namespace nerova
