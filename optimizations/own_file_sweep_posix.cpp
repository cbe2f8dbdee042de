/*
 * Walks a folder tree depth first and deletes the files that match a rule, counting them in a Walk
 * shared by the whole recursion. Every step below the root works relative to an open folder
 * descriptor, not a path, so renaming a parent during the walk cannot redirect it. Trouble with a
 * single entry or inner folder skips it; only failing to open or examine the root is reported.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "optimizations/own_file_sweep.h"

namespace nerova {
namespace {

constexpr int kDeepest = 64;

struct Walk {
    SweepRule rule;
    // The root's own file system; an entry with another device number is a mount point and is
    // passed over.
    dev_t device = 0;
    std::uint64_t removed = 0;
};

bool is_dot(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// `folder` is an open folder; it is closed here, whatever happens.
void sweep_folder(int folder, Walk& walk, int depth) {
    // On success the listing owns the descriptor and closedir closes it; only on failure must it
    // be closed by hand.
    DIR* listing = fdopendir(folder);
    if (listing == nullptr) {
        close(folder);
        return;
    }
    while (const dirent* entry = readdir(listing)) {
        if (is_dot(entry->d_name)) continue;
        struct stat info {};
        // The entry itself, never what a link points at.
        if (fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (info.st_uid != walk.rule.owner || info.st_dev != walk.device) continue;
        if (S_ISREG(info.st_mode)) {
            // Counts only when the removal succeeded, so a file that is refused does not inflate
            // the total.
            if (info.st_mtime < walk.rule.changed_before && unlinkat(folder, entry->d_name, 0) == 0) ++walk.removed;
        } else if (S_ISDIR(info.st_mode) && depth < kDeepest) {
            // O_NOFOLLOW: a folder swapped for a link since fstatat is refused.
            const int inner = openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner < 0) continue;
            struct stat opened {};
            // O_NOFOLLOW refuses a link but not another real folder put in its place, so owner and
            // device are checked again on what was actually opened.
            if (fstat(inner, &opened) != 0 || opened.st_uid != walk.rule.owner || opened.st_dev != walk.device) {
                close(inner);
                continue;
            }
            // The root has depth 0, so files at depth 64 are still handled but folders below that
            // are not entered. This also bounds the descriptors held open, one for each level.
            sweep_folder(inner, walk, depth + 1);
        }
    }
    closedir(listing);
}

}  // namespace

Result<std::uint64_t> sweep_own_files(const std::string& root, const SweepRule& rule) {
    const int folder = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        // Saved at once, because later calls such as close may overwrite errno.
        const int error = errno;
        if (error == ENOENT) return std::uint64_t{0};
        return failure(root + " : " + std::strerror(error));
    }
    struct stat info {};
    if (fstat(folder, &info) != 0) {
        const int error = errno;
        close(folder);
        return failure(root + " : " + std::strerror(error));
    }
    Walk walk{rule, info.st_dev, 0};
    sweep_folder(folder, walk, 0);
    return walk.removed;
}

SweepRule own_files_older_than(std::chrono::seconds min_age) {
    // With a clock at 1,000,000 and a minimum age of 24 hours (86,400 seconds), the cut-off is
    // 913,600.
    return {static_cast<std::uint32_t>(getuid()), static_cast<std::int64_t>(std::time(nullptr)) - min_age.count()};
}

}  // namespace nerova
