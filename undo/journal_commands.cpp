/*
 * Connects the journal's commands to the table: the list is built from the journal's lines, and
 * the three undo commands pass on ChangeUndo's sentence as JSON.
 */
#include "undo/journal_commands.h"

namespace nerova {
namespace {

Json sentence_answer(const std::string& sentence) { return sentence; }

}  // namespace

Json journal_list_json(const std::vector<JournalEntry>& entries, std::size_t unreadable) {
    Json list = Json::array();
    // Walks back from the newest entry: of 250 entries, those at indexes 249 down to 50 are
    // listed.
    for (auto it = entries.rbegin(); it != entries.rend() && list.size() < kListedEntries; ++it) {
        list.push_back(entry_to_json(*it));
    }
    Json out;
    out["entries"] = std::move(list);
    out["unreadable"] = unreadable;
    return out;
}

void register_journal_commands(CommandTable& table, Journal& journal, ChangeUndo& undo) {
    table.add("journal_list", {}, [&journal](const DecodedArgs&) -> Result<Json> {
        std::size_t unreadable = 0;
        // The lines are read again on each call, and the unreadable ones are counted through the
        // pointer during that same read.
        const std::vector<JournalLine> lines = journal.lines(&unreadable);
        return journal_list_json(fold_journal(lines, process_session()), unreadable);
    });
    table.add("journal_undo", {{"id", ArgType::String}},
              [&undo](const DecodedArgs& args) { return undo.undo(args.string("id")).map(sentence_answer); });
    table.add("journal_undo_all", {}, [&undo](const DecodedArgs&) { return undo.undo_all().map(sentence_answer); });
    table.add("restore_lab_changes", {},
              [&undo](const DecodedArgs&) { return undo.restore_lab().map(sentence_answer); });
}

}  // namespace nerova
