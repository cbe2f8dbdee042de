#pragma once
// Owners for the GLib values the Linux code holds: objects, variants, errors
// and GLib-allocated text, each released exactly once. Linux only: include it
// from *_linux.cpp and *_gtk.cpp files.

#include <glib.h>

#include <glib-object.h>

#include "base/unique_resource.h"

namespace nerova {

// Any GObject (a connection, an app launch, a dialog): one reference held.
template <class T>
using GObjectOwner = UniqueResource<T*, FreePointer<T*, g_object_unref>>;

using GVariantOwner = UniqueResource<GVariant*, FreePointer<GVariant*, g_variant_unref>>;
using GErrorOwner = UniqueResource<GError*, FreePointer<GError*, g_error_free>>;
// Text GLib allocated (g_strdup, g_find_program_in_path...).
using GTextOwner = UniqueResource<gchar*, FreePointer<gchar*, g_free>>;

}  // namespace nerova
