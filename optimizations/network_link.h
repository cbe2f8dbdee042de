#pragma once
// The first network interface that is up and its speed, read from the
// kernel's class folder (/sys/class/net, or a test's copy of it).

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"

namespace nerova {

// A `speed` file's content (Mbit/s) as shown: "1 Gbit/s", "100 Mbit/s",
// or "débit inconnu" when the driver gives none (-1, empty, garbage).
std::string link_speed_text(std::string_view speed_file);

// "<name> - <speed>" for the first interface in name order whose operstate
// is "up", a device's before a virtual one's, the loopback never.
// "Aucune carte réseau active détectée." when none is.
Result<std::string> first_link_up(const std::filesystem::path& net_class);

}  // namespace nerova
