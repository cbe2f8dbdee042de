#pragma once
// The keeper's copy of the chosen games, in the data folder beside the
// journal: read at start, rewritten the durable way on each change, and
// each change said in the journal.

#include <filesystem>

#include "boost/auto_boost_list.h"
#include "keeper/daemon/boost_keeper.h"
#include "keeper/daemon/keeper_server.h"

namespace nerova {

// What the file holds; off and empty when it is missing or unreadable.
AutoBoostList read_auto_boost_file(const std::filesystem::path& file);

// Writes each list that differs from the one before (`start`), then
// journals its sentence; the page sends the same list at every start.
KeepAutoBoostList keep_auto_boost_in(std::filesystem::path file, std::filesystem::path journal_file,
                                     AutoBoostList start);

// What the keeper watches with: the list beside `journal_file` (none: kept
// in memory only), and the user's processes through one scan kept for the
// keeper's life.
AutoBoostParts keeper_auto_boost_parts(const std::filesystem::path& journal_file, bool started_to_watch);

}  // namespace nerova
