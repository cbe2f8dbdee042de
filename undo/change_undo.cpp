/*
 * Gives journalled changes back, one by id or many by a filter. Each public method of ChangeUndo
 * holds the mutex for its whole run and then works through give_back, directly or by way of
 * give_back_all. Those two helpers take no lock, and the mutex isn't recursive, so a public method
 * must not call another.
 */
#include "undo/change_undo.h"

#include <set>

namespace nerova {

std::string undone_count_text(std::size_t count) {
    if (count == 1) return "1 modification annulée ✓";
    return std::to_string(count) + " modifications annulées ✓";
}

Result<void> ChangeUndo::give_back(const JournalEntry& entry) {
    if (entry.change.origin == ChangeOrigin::Boost) {
        // The boost writes its own undo once its plan is back.
        const Result<std::string> restored = boost_.restore();
        if (!restored.ok()) return failure(restored.error());
        return {};
    }
    // The setting goes first and the journal second: if put_back fails, the entry isn't marked as
    // undone and can be tried again.
    if (auto put = settings_.put_back(entry.change); !put.ok()) return put;
    return journal_.undone(entry.id);
}

template <class Pick>
Result<std::size_t> ChangeUndo::give_back_all(Pick pick) {
    // Each id is tried once at most, so the loop ends even if an entry still looks undoable after
    // it was given back.
    std::set<std::string> tried;
    std::size_t count = 0;
    for (;;) {
        const std::vector<JournalEntry> entries = journal_.entries();
        const JournalEntry* next = nullptr;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (!undo_refusal(&*it) && !tried.contains(it->id) && pick(*it)) {
                next = &*it;
                break;
            }
        }
        if (next == nullptr) return count;
        tried.insert(next->id);
        // A failure drops the count, but the entries already given back stay so. With C, B, A from
        // newest to oldest and B failing, C is undone and A untouched.
        if (auto given = give_back(*next); !given.ok()) return failure(given.error());
        ++count;
    }
}

Result<std::string> ChangeUndo::undo(const std::string& id) {
    std::lock_guard lock(mutex_);
    const std::vector<JournalEntry> entries = journal_.entries();
    const JournalEntry* entry = find_entry(entries, id);
    // Must come before `*entry`, as the pointer from the lookup hasn't been checked.
    if (auto refused = undo_refusal(entry)) return failure(*refused);
    if (auto given = give_back(*entry); !given.ok()) return failure(given.error());
    return std::string(kUndoneText);
}

Result<std::string> ChangeUndo::undo_all() {
    std::lock_guard lock(mutex_);
    const Result<std::size_t> count = give_back_all([](const JournalEntry&) { return true; });
    if (!count.ok()) return failure(count.error());
    if (count.value() == 0) return std::string(kNothingToUndoText);
    return undone_count_text(count.value());
}

Result<std::string> ChangeUndo::restore_lab() {
    std::lock_guard lock(mutex_);
    const Result<BoostStatus> status = boost_.status();
    // A status that can't be read counts as no boost, so the Lab's changes are still given back.
    const bool boosted = status.ok() && status.value().active;
    if (boosted) {
        if (const Result<std::string> restored = boost_.restore(); !restored.ok()) return failure(restored.error());
    }
    const std::string session = process_session();
    const Result<std::size_t> count = give_back_all([&session](const JournalEntry& entry) {
        return entry.change.origin == ChangeOrigin::Lab && entry.session == session;
    });
    if (!count.ok()) return failure(count.error());
    // Runs only if nothing was done above: one Lab change given back, or a boost ended, is enough
    // to skip it.
    if (!boosted && count.value() == 0) {
        if (const Result<std::string> restored = boost_.restore(); !restored.ok()) return failure(restored.error());
    }
    return std::string(kSafeSettingsRestoredText);
}

Result<std::size_t> ChangeUndo::recover_interrupted() {
    std::lock_guard lock(mutex_);
    const std::string session = process_session();
    return give_back_all([&session](const JournalEntry& entry) {
        // Entries of the current session are left out because their change may still be under way.
        return entry.state == EntryState::Interrupted && entry.session != session &&
               entry.change.origin != ChangeOrigin::Boost;
    });
}

}  // namespace nerova
