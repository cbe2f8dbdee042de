#pragma once
// The commands of the journal of changes: the list, one undo, every undo,
// and the Lab's restore.

#include "bridge/command_table.h"
#include "journal/journal.h"
#include "undo/change_undo.h"

namespace nerova {

// Entries listed newest first, at most this many.
inline constexpr std::size_t kListedEntries = 200;

// {"entries":[...],"unreadable":N}: entries newest first, and how many
// lines were left out as unreadable.
Json journal_list_json(const std::vector<JournalEntry>& entries, std::size_t unreadable = 0);

// journal_list, journal_undo, journal_undo_all and restore_lab_changes. Both
// objects must outlive the table.
void register_journal_commands(CommandTable& table, Journal& journal, ChangeUndo& undo);

}  // namespace nerova
