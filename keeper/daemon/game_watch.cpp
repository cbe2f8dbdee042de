/*
 * Turns a game's name into owned waitables; the name is kept between look-ups, so a rescan can
 * find processes started later, until clear() drops both.
 */
#include "keeper/daemon/game_watch.h"

#include "boost/booster.h"

namespace nerova {

bool GameWatch::watch(const std::string& exe) {
    exe_ = exe;
    return rescan();
}

bool GameWatch::watch(const std::string& exe, const std::vector<std::uint32_t>& found) {
    exe_ = exe;
    open_all(found);
    // False still leaves the name set: a later rescan() can pick the game up.
    return !watched_.empty();
}

void GameWatch::clear() {
    exe_.clear();
    watched_.clear();
}

bool GameWatch::rescan() {
    watched_.clear();
    if (exe_.empty()) return false;
    open_all(find_(exe_));
    return !watched_.empty();
}

void GameWatch::open_all(const std::vector<std::uint32_t>& pids) {
    watched_.clear();
    for (const std::uint32_t pid : pids) {
        // Only processes actually opened count towards the cap; a pid already gone takes no place.
        if (watched_.size() == kMostRegisteredProcesses) break;
        if (UniqueProcessWaitable process = open_(pid); process.valid()) watched_.push_back(std::move(process));
    }
}

std::vector<ProcessWaitable> GameWatch::waitables() const {
    std::vector<ProcessWaitable> out;
    out.reserve(watched_.size());
    // Borrowed, not owned: the next watch, rescan or clear closes them.
    for (const UniqueProcessWaitable& process : watched_) out.push_back(process.get());
    return out;
}

}  // namespace nerova
