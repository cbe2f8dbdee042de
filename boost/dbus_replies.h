#pragma once
// Reading what the Linux services answer, whatever type a peer sent: an
// answer of an unexpected type reads as nothing offered, never as a crash.
// Linux only: include it from *_linux.cpp files and Linux tests.

#include <dbus/dbus.h>

namespace nerova {

// The Properties.Get reply for power-profiles-daemon's Profiles (a variant
// holding aa{sv}): whether one entry's "Profile" is the string
// "performance". Null, or any other shape: false.
bool offers_performance_profile(DBusMessage* reply);

}  // namespace nerova
