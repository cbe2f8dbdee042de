#pragma once
// Owners of what GLib hands out: one GObject reference, one string GLib
// allocated. GTK builds only.

#include <glib-object.h>

#include "base/unique_resource.h"

namespace nerova {

template <typename T>
using GObjectPtr = UniqueResource<T*, FreePointer<T*, g_object_unref>>;
using GCharPtr = UniqueResource<gchar*, FreePointer<gchar*, g_free>>;

}  // namespace nerova
