#pragma once
// What the program changed on the system, as lines of a journal: each change
// with the value before it, its outcome and its undo, folded into entries
// with a state. Pure logic; the file is appended to durably (base/durable_file.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/json_encoding.h"

namespace nerova {

// Where the journal lives in the data folder.
inline constexpr const char* kChangeJournalFileName = "changes.jsonl";

// What a change touches. Two changes of the same kind and key touch the
// same thing: the later one overtakes the earlier.
enum class ChangeKind {
    PowerPlan,     // key empty; values are plan GUIDs or powercfg aliases
    PowerProfile,  // key empty; values are power-profiles-daemon names
    Registry,      // key "<path>\\<value name>"; values are the data
    LoginEntry,    // key empty; values "1" (there) or "" (absent)
    Final,         // key: the action's name; cannot be given back
    // key: the game's process ids GameMode registered, "123,456"; values
    // absent. The registration outlives the process that made it.
    GameRegistration,
};

// A boost's priority change the game refused, recorded as failed; `after`
// holds the game's name.
inline constexpr const char* kGamePriorityKey = "game_priority";
// The keeper's own notes: the chosen games of the automatic boost, and a
// boost given back because its game never showed a process.
inline constexpr const char* kAutoBoostListKey = "auto_boost";
inline constexpr const char* kBoostWithoutGameKey = "boost_without_game";

enum class ChangeOrigin { Lab, Boost, Settings };

enum class EntryState { InForce, Undone, Overtaken, Failed, Interrupted, Final };

// A value as it was or as it is set: absent (no registry value, no login
// entry) or present with its data.
struct SettingValue {
    bool present = false;
    std::string data;
    bool operator==(const SettingValue&) const = default;
};

// Who asked for a boost ("automatic", "launch"; empty: the window's button)
// and for which game.
struct BoostMark {
    std::string trigger;
    std::string game;
    bool operator==(const BoostMark&) const = default;
};

// A change about to be made, as its first line says.
struct Change {
    ChangeKind kind = ChangeKind::PowerPlan;
    ChangeOrigin origin = ChangeOrigin::Lab;
    std::string key;
    std::string type;  // a registry value's type (REG_DWORD…); else empty
    SettingValue before;
    SettingValue after;
    std::int64_t count = -1;  // a final change's count, -1 when none
    BoostMark boost;          // a boost's; empty for every other change
    // Why the value before could not be read; the change is made all the
    // same and cannot be undone. Empty when it was read.
    std::string unreadable_before;
    bool operator==(const Change&) const = default;
};

enum class LineType { Change, Outcome, Undo, SessionStart, SessionEnd };

// One line of the journal. `session` is the writing process's id
// ("<epoch-ms>-<pid>"); an entry's id is "<session>-<n>".
struct JournalLine {
    LineType type = LineType::Change;
    std::string id;
    std::string session;
    std::int64_t time_ms = 0;
    Change change;    // LineType::Change
    bool ok = false;  // LineType::Outcome
    bool operator==(const JournalLine&) const = default;
};

// The one registry value the Lab changes.
inline constexpr const char* kGameModeValueKey = "HKCU\\Software\\Microsoft\\GameBar\\AllowAutoGameMode";

// Whether a change is one the program itself could have made, so that its
// undo puts back nothing else: AllowAutoGameMode absent, 0 or 1; a plan by
// GUID or built-in alias; a power-profiles-daemon profile; the program's own
// start entry; a cleaning it knows. A hand-edited line fails this.
bool change_is_ours(const Change& change);

std::string encode_journal_line(const JournalLine& line);
// Nothing for a line that is not one of ours (torn, edited, unknown).
std::optional<JournalLine> decode_journal_line(std::string_view text);

struct JournalEntry {
    std::string id;
    std::string session;
    std::int64_t time_ms = 0;
    Change change;
    EntryState state = EntryState::InForce;
    // In force, made by a window session that never said it ended.
    bool left_by_crash = false;
};

// Entries in the order they were made. `current_session` is never taken for
// crashed.
std::vector<JournalEntry> fold_journal(const std::vector<JournalLine>& lines, std::string_view current_session);

// The folded entry of that id, if any.
const JournalEntry* find_entry(const std::vector<JournalEntry>& entries, std::string_view id);

// French texts the history shows: what was set, and what an undo gives back
// ("" when nothing).
std::string change_what_text(const Change& change);
std::string change_before_text(const Change& change);

std::string_view state_name(EntryState state);
std::string_view origin_name(ChangeOrigin origin);

// {"id","time","what","before","origin","state","undoable","leftByCrash","noUndo"};
// noUndo: why the change can never be undone, "" when it can.
Json entry_to_json(const JournalEntry& entry);

// Why an entry cannot be undone in its state; nothing when it can.
std::optional<std::string> undo_refusal(const JournalEntry* entry);

inline constexpr const char* kUnknownChangeText = "Modification inconnue.";
inline constexpr const char* kAlreadyUndoneText = "Cette modification est déjà annulée.";
inline constexpr const char* kOvertakenText = "Une modification plus récente l’a remplacée.";
inline constexpr const char* kNotUndoableText = "Cette modification ne peut pas être annulée.";

// Line numbers to keep when the journal is rewritten smaller: every line of
// the newest `keep` entries, of the entries named in `also`, and their
// sessions' lines, in their order.
std::vector<std::size_t> lines_to_keep(const std::vector<JournalLine>& lines, std::size_t keep,
                                       const std::vector<std::string>& also = {});

// A boost's change that was never given back (the keeper that made it was
// killed): the next keeper's start gives it back.
bool boost_left_held(const std::vector<JournalEntry>& entries);

// The process ids of a GameRegistration key; nothing when it is not one.
std::optional<std::vector<std::uint32_t>> registered_processes(std::string_view key);
std::string registered_processes_key(const std::vector<std::uint32_t>& pids);

// Entries a rewrite must never drop: in force, unfinished, or a boost's
// plan still to give back.
std::vector<std::string> live_entry_ids(const std::vector<JournalEntry>& entries);

}  // namespace nerova
