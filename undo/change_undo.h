#pragma once
// Giving changes back: one entry, every one still in force, the Lab's of
// this run (after ending a boost), and at start what a killed run left
// half made. The boost's own entries go back through the boost's restore.

#include <mutex>
#include <string>

#include "boost/boost_control.h"
#include "journal/journal.h"
#include "optimizations/setting_access.h"

namespace nerova {

inline constexpr const char* kUndoneText = "Modification annulée ✓";
inline constexpr const char* kNothingToUndoText = "Aucune modification à annuler.";
inline constexpr const char* kSafeSettingsRestoredText = "Réglages sûrs restaurés ✓";

// "1 modification annulée ✓", "3 modifications annulées ✓".
std::string undone_count_text(std::size_t count);

class ChangeUndo {
public:
    ChangeUndo(Journal& journal, SettingAccess& settings, BoostControl& boost)
        : journal_(journal), settings_(settings), boost_(boost) {}

    Result<std::string> undo(const std::string& id);
    // Newest first; stops at the first that fails.
    Result<std::string> undo_all();
    // Ends a boost, then gives back the Lab's changes of this run, newest
    // first; with neither, the boost's restore as before (Balanced when no
    // plan is held).
    Result<std::string> restore_lab();
    // Changes a previous run began and never finished: the value before is
    // put back. How many; the first failure's text otherwise.
    Result<std::size_t> recover_interrupted();

private:
    Result<void> give_back(const JournalEntry& entry);
    // Gives back, newest first, every entry `pick` takes while it can be
    // undone, the journal read again after each (an undo can put an older
    // change back in force).
    template <class Pick>
    Result<std::size_t> give_back_all(Pick pick);

    Journal& journal_;
    SettingAccess& settings_;
    BoostControl& boost_;
    std::mutex mutex_;  // one undo at a time
};

}  // namespace nerova
