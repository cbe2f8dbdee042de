#include "keeper/daemon/auto_boost_store.h"

#include <memory>
#include <vector>

#include "base/durable_file.h"
#include "journal/journal.h"
#include "keeper/daemon/process_scan.h"

namespace nerova {

AutoBoostList read_auto_boost_file(const std::filesystem::path& file) {
    std::string text;
    for (const std::string& line : read_lines(file)) text += line;
    const Json json = Json::parse(text, nullptr, false);
    Result<AutoBoostList> list = auto_boost_list_from_json(json);
    return list.ok() ? std::move(list).value() : AutoBoostList{};
}

namespace {

// What a list makes the keeper watch: none while switched off.
std::vector<AutoBoostGame> watched(const AutoBoostList& list) {
    return list.enabled ? list.games : std::vector<AutoBoostGame>{};
}

}  // namespace

KeepAutoBoostList keep_auto_boost_in(std::filesystem::path file, std::filesystem::path journal_file,
                                     AutoBoostList start) {
    auto before = std::make_shared<AutoBoostList>(std::move(start));
    auto journal = std::make_shared<Journal>(std::move(journal_file));
    return [file = std::move(file), before, journal](const AutoBoostList& list) -> Result<void> {
        if (list == *before) return {};
        if (const Result<void> written = write_file_durably(file, encode_json(to_json(list)) + "\n"); !written.ok())
            return failure("Impossible d’enregistrer les jeux du boost automatique : " + written.error());
        // Only a change of what is watched is the user's to read: a switch
        // turned on over no chosen game (a first start) says nothing.
        const bool watch_changed = watched(list) != watched(*before);
        *before = list;
        if (!watch_changed) return {};
        Change change;
        change.kind = ChangeKind::Final;
        change.origin = ChangeOrigin::Settings;
        change.key = kAutoBoostListKey;
        change.after = {true, auto_boost_sentence(list)};
        // The list is kept: a journal that cannot be written only loses its line.
        (void)journal->record(change);
        return {};
    };
}

AutoBoostParts keeper_auto_boost_parts(const std::filesystem::path& journal_file, bool started_to_watch) {
    AutoBoostParts parts;
    parts.started_to_watch = started_to_watch;
    auto scan = std::make_shared<ProcessScan>();
    parts.own_processes = [scan] { return scan->own_processes(); };
    if (journal_file.empty()) return parts;
    const std::filesystem::path file = journal_file.parent_path() / kAutoBoostFileName;
    parts.list = read_auto_boost_file(file);
    parts.keep = keep_auto_boost_in(file, journal_file, parts.list);
    parts.note = [journal = std::make_shared<Journal>(journal_file)](const std::string& sentence) {
        Change change;
        change.kind = ChangeKind::Final;
        change.origin = ChangeOrigin::Boost;
        change.key = kBoostWithoutGameKey;
        change.after = {true, sentence};
        (void)journal->record(change);
    };
    return parts;
}

}  // namespace nerova
