#pragma once
// Reading what the Linux services answer, whatever type a peer sent: an
// answer of an unexpected type reads as nothing offered, never as a crash.
// Linux only: include it from *_linux.cpp files and Linux tests.

#include <glib.h>

namespace nerova {

// power-profiles-daemon's Profiles property (aa{sv}): whether one entry's
// "Profile" is the string "performance". Null or any other type: false.
bool offers_performance_profile(GVariant* profiles);

}  // namespace nerova
