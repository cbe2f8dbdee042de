/*
 * Turns changes to the system into single JSON lines and back, and folds a sequence of such lines
 * into entries with a state. Decoding checks the shape of a line; whether its values are ones the
 * program could have written is a separate question, answered by change_is_ours. The fold derives
 * each state from outcomes, undos and the order of changes to the same thing, and the undo
 * refusals and live ids build on that state. Nothing is remembered between calls, so results
 * depend on the lines passed in and on their order.
 */
#include "journal/change_journal.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>

namespace nerova {
namespace {

// Pairs an enum value with its word. Kinds, origins and line types are read back through the same
// tables, so renaming one of those words makes lines already written with it undecodable.
template <class E>
struct Named {
    E value;
    std::string_view name;
};

constexpr std::array<Named<ChangeKind>, 6> kKinds{{{ChangeKind::PowerPlan, "power_plan"},
                                                   {ChangeKind::PowerProfile, "power_profile"},
                                                   {ChangeKind::Registry, "registry"},
                                                   {ChangeKind::LoginEntry, "login_entry"},
                                                   {ChangeKind::Final, "final"},
                                                   {ChangeKind::GameRegistration, "game_registration"}}};
constexpr std::array<Named<ChangeOrigin>, 3> kOrigins{
    {{ChangeOrigin::Lab, "lab"}, {ChangeOrigin::Boost, "boost"}, {ChangeOrigin::Settings, "settings"}}};
constexpr std::array<Named<LineType>, 5> kLineTypes{{{LineType::Change, "change"},
                                                     {LineType::Outcome, "outcome"},
                                                     {LineType::Undo, "undo"},
                                                     {LineType::SessionStart, "session_start"},
                                                     {LineType::SessionEnd, "session_end"}}};
// States are worked out by fold_journal and not stored in a line, so this table is read from value
// to name only.
constexpr std::array<Named<EntryState>, 6> kStates{{{EntryState::InForce, "in_force"},
                                                    {EntryState::Undone, "undone"},
                                                    {EntryState::Overtaken, "overtaken"},
                                                    {EntryState::Failed, "failed"},
                                                    {EntryState::Interrupted, "interrupted"},
                                                    {EntryState::Final, "final"}}};

// A value without a row gives an empty name. A new enumerator therefore needs its row, or its
// lines would be written with a word that value_of cannot match.
template <class E, std::size_t N>
std::string_view name_of(const std::array<Named<E>, N>& table, E value) {
    for (const auto& named : table) {
        if (named.value == value) return named.name;
    }
    return {};
}

// An unknown word gives nothing, which is how decoding rejects a kind, origin or line type it does
// not know.
template <class E, std::size_t N>
std::optional<E> value_of(const std::array<Named<E>, N>& table, std::string_view name) {
    for (const auto& named : table) {
        if (named.name == name) return named.value;
    }
    return std::nullopt;
}

// A missing key and a value of the wrong type both read as nothing; the caller decides whether
// that rejects the line or means a default.
std::optional<std::string> string_at(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// A number written with a fraction, such as 5.0, is not an integer to the JSON library and gives
// nothing.
std::optional<std::int64_t> integer_at(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<std::int64_t>();
}

std::optional<bool> boolean_at(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_boolean()) return std::nullopt;
    return found->get<bool>();
}

// Absent becomes null instead of a left-out key, so it stays distinct from present but empty (""),
// and value_from can tell it from a damaged line.
Json value_json(const SettingValue& value) {
    if (!value.present) return nullptr;
    return value.data;
}

// Has three results: nothing for a missing key or a wrong type, an absent value for null, a
// present one for a string.
std::optional<SettingValue> value_from(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    if (found->is_null()) return SettingValue{};
    if (!found->is_string()) return std::nullopt;
    return SettingValue{true, found->get<std::string>()};
}

// Kind, origin, key, before and after are required. The other fields fall back to the defaults
// that encode_journal_line leaves out, so an optional field of the wrong type reads as missing: a
// count of "3" in quotes gives -1.
std::optional<Change> change_from(const Json& object) {
    const auto kind_name = string_at(object, "kind");
    const auto origin_name_text = string_at(object, "origin");
    const auto key = string_at(object, "key");
    const auto before = value_from(object, "before");
    const auto after = value_from(object, "after");
    if (!kind_name || !origin_name_text || !key || !before || !after) return std::nullopt;
    const auto kind = value_of(kKinds, *kind_name);
    const auto origin = value_of(kOrigins, *origin_name_text);
    if (!kind || !origin) return std::nullopt;
    return Change{*kind,
                  *origin,
                  *key,
                  string_at(object, "type").value_or(""),
                  *before,
                  *after,
                  integer_at(object, "count").value_or(-1),
                  {string_at(object, "trigger").value_or(""), string_at(object, "game").value_or("")},
                  string_at(object, "unreadableBefore").value_or("")};
}

// Windows' built-in plans, by alias and by GUID.
struct KnownPlan {
    std::string_view alias;
    std::string_view guid;
    std::string_view name;
};
// The aliases speak of power saving, not of power: SCHEME_MIN saves least and is the high
// performance plan, SCHEME_MAX saves most.
constexpr std::array<KnownPlan, 3> kKnownPlans{{
    {"SCHEME_MIN", "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c", "Hautes performances"},
    {"SCHEME_BALANCED", "381b4222-f694-41f0-9685-ff5bb260df2e", "Équilibré"},
    {"SCHEME_MAX", "a1841308-3541-4fab-bc81-f71556f20b4a", "Économie d’énergie"},
}};

// Folds A to Z only, whatever the locale; other bytes must match exactly. Passing both ends to
// std::equal makes texts of different lengths unequal, so a mere prefix does not match.
bool same_ascii_letters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

std::string plan_name(std::string_view plan) {
    for (const KnownPlan& known : kKnownPlans) {
        if (same_ascii_letters(plan, known.alias) || same_ascii_letters(plan, known.guid)) {
            return std::string(known.name);
        }
    }
    // A plan outside the table keeps its raw value in the text, which tells one custom plan from
    // another.
    return "plan personnalisé (" + std::string(plan) + ")";
}

std::string profile_name(std::string_view profile) {
    if (profile == "performance") return "Performance";
    if (profile == "balanced") return "Équilibré";
    if (profile == "power-saver") return "Économie d’énergie";
    return std::string(profile);
}

// The value's name: what follows the key's last backslash.
std::string registry_value_name(std::string_view key) {
    // A key without a backslash is returned whole.
    const auto slash = key.rfind('\\');
    return std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
}

// -1 stands for no count, while 0 is a real one: emptying an empty bin reads "Corbeille vidée
// (0)".
std::string with_count(std::string text, std::int64_t count) {
    if (count >= 0) text += " (" + std::to_string(count) + ")";
    return text;
}

std::string final_text(const Change& change) {
    // The keeper's own notes carry their sentence.
    if ((change.key == kAutoBoostListKey || change.key == kBoostWithoutGameKey) && change.after.present)
        return change.after.data;
    if (change.key == "temp_clean") return with_count("Fichiers temporaires supprimés", change.count);
    if (change.key == "shader_cache_clean") return with_count("Caches de shaders vidés", change.count);
    if (change.key == "recycle_clean") return with_count("Corbeille vidée", change.count);
    if (change.key == "flush_dns") return with_count("Cache DNS vidé", change.count);
    if (change.key == kGamePriorityKey) return "Boost : priorité de " + change.after.data;
    // An action without a sentence of its own is still shown, under its key.
    return with_count("Action « " + change.key + " »", change.count);
}

// An empty text passes, so the caller has to check the length first, as guid_syntax does.
bool hex_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// 8-4-4-4-12 hexadecimal digits.
bool guid_syntax(std::string_view text) {
    // Text is consumed from the front: each of the first four groups must be followed by a dash,
    // the last by nothing. Exactly 36 characters can pass, so a GUID in braces is refused.
    constexpr std::array<std::size_t, 5> kGroups{8, 4, 4, 4, 12};
    for (std::size_t group = 0; group < kGroups.size(); ++group) {
        const std::size_t width = kGroups.at(group);
        if (text.size() < width || !hex_digits(text.substr(0, width))) return false;
        text.remove_prefix(width);
        if (group + 1 == kGroups.size()) break;
        if (text.empty() || text.front() != '-') return false;
        text.remove_prefix(1);
    }
    return text.empty();
}

// Absent passes on both sides: the value before may have been unreadable, and an absent value
// after is how change_what_text recognises a boost.
bool plan_value(const SettingValue& value) {
    if (!value.present) return true;
    if (guid_syntax(value.data)) return true;
    return std::any_of(kKnownPlans.begin(), kKnownPlans.end(),
                       [&value](const KnownPlan& known) { return same_ascii_letters(value.data, known.alias); });
}

bool profile_value(const SettingValue& value) {
    return !value.present || value.data == "performance" || value.data == "balanced" || value.data == "power-saver";
}

// The data is compared as text, so another spelling of the same number, such as "0x1", fails.
bool game_mode_value(const SettingValue& value) { return !value.present || value.data == "0" || value.data == "1"; }

// Absent with no data, or there as "1".
bool login_value(const SettingValue& value) { return value.present ? value.data == "1" : value.data.empty(); }

// A new cleaning needs its key here, or change_is_ours refuses it; without a sentence in
// final_text it gets the general one.
bool known_cleaning(std::string_view key) {
    return key == "temp_clean" || key == "shader_cache_clean" || key == "recycle_clean" || key == "flush_dns";
}

}  // namespace

// The kind decides which fields may be filled and with what; a field the kind has no use for, such
// as a type on a power plan, makes the change fail as surely as a wrong value.
bool change_is_ours(const Change& change) {
    // A reason is a sentence of ours, and stands for the value before.
    constexpr std::size_t kLongestReason = 512;
    // A reason and a value before exclude each other. Final changes and registrations have no
    // value before to explain, so a reason on one of them is refused too. The length is counted in
    // bytes, where an accented letter in UTF-8 takes more than one.
    if (!change.unreadable_before.empty() &&
        (change.before.present || change.unreadable_before.size() > kLongestReason ||
         change.kind == ChangeKind::Final || change.kind == ChangeKind::GameRegistration)) {
        return false;
    }
    // Plan, profile and login entry are a single thing each, identified by the kind alone. An
    // extra key would also put the change on a separate stack in fold_journal.
    const bool plain = change.key.empty() && change.type.empty();
    switch (change.kind) {
        case ChangeKind::PowerPlan: return plain && plan_value(change.before) && plan_value(change.after);
        case ChangeKind::PowerProfile: return plain && profile_value(change.before) && profile_value(change.after);
        case ChangeKind::Registry:
            return change.key == kGameModeValueKey && change.type == "REG_DWORD" && game_mode_value(change.before) &&
                   game_mode_value(change.after);
        case ChangeKind::LoginEntry: return plain && login_value(change.before) && login_value(change.after);
        case ChangeKind::Final:
            // Notes need a value after of at most 512 bytes and their own origin: Settings for the
            // automatic boost list, Boost for the other two. A cleaning must have no value after.
            if (!change.type.empty() || change.before.present) return false;
            // The boost's and the keeper's notes carry a sentence or a
            // process name, only ever shown: a final change is never undone.
            if (change.key == kGamePriorityKey || change.key == kBoostWithoutGameKey || change.key == kAutoBoostListKey)
                return change.origin ==
                           (change.key == kAutoBoostListKey ? ChangeOrigin::Settings : ChangeOrigin::Boost) &&
                       change.after.present && change.after.data.size() <= kLongestReason;
            return known_cleaning(change.key) && !change.after.present;
        case ChangeKind::GameRegistration:
            // The key is parsed again here, so a malformed list such as "12,,34" is refused.
            return change.origin == ChangeOrigin::Boost && registered_processes(change.key).has_value() &&
                   change.type.empty() && !change.before.present && !change.after.present;
    }
    // Reached only by a kind that is none of the enumerators.
    return false;
}

std::string_view state_name(EntryState state) { return name_of(kStates, state); }
std::string_view origin_name(ChangeOrigin origin) { return name_of(kOrigins, origin); }

// Writes the fields the line's type uses: the change for a Change, ok for an Outcome. Optional
// fields holding their default are left out, and decoding restores that same default.
std::string encode_journal_line(const JournalLine& line) {
    Json out;
    out["line"] = name_of(kLineTypes, line.type);
    if (!line.id.empty()) out["id"] = line.id;
    out["session"] = line.session;
    out["time"] = line.time_ms;
    if (line.type == LineType::Change) {
        const Change& change = line.change;
        out["kind"] = name_of(kKinds, change.kind);
        out["origin"] = name_of(kOrigins, change.origin);
        out["key"] = change.key;
        if (!change.type.empty()) out["type"] = change.type;
        out["before"] = value_json(change.before);
        out["after"] = value_json(change.after);
        if (change.count >= 0) out["count"] = change.count;
        // A manual boost's line reads as before: no trigger.
        if (!change.boost.trigger.empty()) out["trigger"] = change.boost.trigger;
        if (!change.boost.game.empty()) out["game"] = change.boost.game;
        if (!change.unreadable_before.empty()) out["unreadableBefore"] = change.unreadable_before;
    }
    if (line.type == LineType::Outcome) out["ok"] = line.ok;
    return encode_json(out);
}

// Accepts a line on its shape alone, so a decoded change may still fail change_is_ours. Keys it
// does not know are ignored.
std::optional<JournalLine> decode_journal_line(std::string_view text) {
    // The last argument turns parse exceptions off; a torn line then comes back as a discarded
    // value, tested next.
    Json object = Json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return std::nullopt;
    const auto type_name = string_at(object, "line");
    const auto session = string_at(object, "session");
    const auto time = integer_at(object, "time");
    if (!type_name || !session || !time) return std::nullopt;
    const auto type = value_of(kLineTypes, *type_name);
    if (!type) return std::nullopt;
    JournalLine line;
    line.type = *type;
    line.session = *session;
    line.time_ms = *time;
    // Session lines need no id, and one found there is not taken over. Their empty id keeps them
    // from matching an entry in fold_journal, since other lines must have a nonempty one.
    if (*type == LineType::SessionStart || *type == LineType::SessionEnd) return line;
    const auto id = string_at(object, "id");
    if (!id || id->empty()) return std::nullopt;
    line.id = *id;
    if (*type == LineType::Change) {
        auto change = change_from(object);
        if (!change) return std::nullopt;
        line.change = std::move(*change);
    }
    if (*type == LineType::Outcome) {
        const auto ok = boolean_at(object, "ok");
        if (!ok) return std::nullopt;
        line.ok = *ok;
    }
    return line;
}

// Reads the lines twice because a change's outcome comes after it, and stacking needs to know
// which changes failed. Take A then B on the same plan, both successful: A is overtaken and B in
// force. Undoing B puts A back in force; undoing A instead leaves A undone and B overtaken.
std::vector<JournalEntry> fold_journal(const std::vector<JournalLine>& lines, std::string_view current_session) {
    std::vector<JournalEntry> entries;
    // Maps an id to its position in entries. Marks grows together with entries, so one position
    // serves both.
    std::map<std::string, std::size_t, std::less<>> index;
    std::set<std::string, std::less<>> started;
    std::set<std::string, std::less<>> ended;
    // First: what each entry's own lines say.
    struct Marks {
        // Empty means that no outcome line was found, which differs from an outcome that reported
        // failure.
        std::optional<bool> outcome;
        bool undone = false;
    };
    std::vector<Marks> marks;
    for (const JournalLine& line : lines) {
        if (line.type == LineType::SessionStart) started.insert(line.session);
        if (line.type == LineType::SessionEnd) ended.insert(line.session);
        // The first change line of an id makes the entry; a repeated one changes nothing, and
        // counted keeps it from being stacked twice below.
        if (line.type == LineType::Change && !index.contains(line.id)) {
            index.emplace(line.id, entries.size());
            entries.push_back({line.id, line.session, line.time_ms, line.change, EntryState::Interrupted, false});
            marks.emplace_back();
        }
        // Skips session lines as well as outcomes and undos whose change has not been seen so far.
        const auto found = index.find(line.id);
        if (found == index.end()) continue;
        if (line.type == LineType::Outcome && !marks[found->second].outcome) marks[found->second].outcome = line.ok;
        if (line.type == LineType::Undo) marks[found->second].undone = true;
    }
    // Then the changes and undos in the order they happened, thing by
    // thing: the newest change still standing is the one in force; an undo
    // puts the value before back, so the changes made since then are gone.
    std::map<std::pair<ChangeKind, std::string>, std::vector<std::size_t>> standing;
    std::vector<bool> counted(entries.size(), false);
    for (const JournalLine& line : lines) {
        const auto found = index.find(line.id);
        if (found == index.end()) continue;
        const std::size_t at = found->second;
        JournalEntry& entry = entries[at];
        // A final change cannot be given back and overtakes nothing, so it has no place on a
        // stack.
        if (entry.change.kind == ChangeKind::Final) continue;
        auto& stack = standing[{entry.change.kind, entry.change.key}];
        if (line.type == LineType::Change && !counted[at]) {
            counted[at] = true;
            // A failed change must not overtake the one before it. One without an outcome may have
            // taken effect, so it is stacked.
            if (marks[at].outcome != std::optional<bool>(false)) stack.push_back(at);
        }
        if (line.type == LineType::Undo) {
            // If the change is not standing, the search gives the end, and both the loop and the
            // erase do nothing. Otherwise the undone change is marked overtaken along with the
            // later ones; the last pass corrects its own state.
            const auto mine = std::find(stack.begin(), stack.end(), at);
            for (auto later = mine; later != stack.end(); ++later) entries[*later].state = EntryState::Overtaken;
            stack.erase(mine, stack.end());
        }
    }
    for (std::size_t at = 0; at < entries.size(); ++at) {
        JournalEntry& entry = entries[at];
        const Marks& mark = marks[at];
        // The order of these tests matters. Failure wins over everything else, and undone must be
        // tested before overtaken, because the stacking pass also marks an undone entry as
        // overtaken.
        if (mark.outcome == std::optional<bool>(false)) {
            entry.state = EntryState::Failed;
        } else if (entry.change.kind == ChangeKind::Final) {
            entry.state = EntryState::Final;
        } else if (mark.undone) {
            entry.state = EntryState::Undone;
        } else if (entry.state != EntryState::Overtaken) {
            const auto& stack = standing[{entry.change.kind, entry.change.key}];
            // Still standing but not on top: a later change to the same thing replaced it.
            if (!stack.empty() && stack.back() != at) {
                entry.state = EntryState::Overtaken;
            } else {
                // A failed outcome was dealt with above, so an outcome found here is a success.
                entry.state = mark.outcome ? EntryState::InForce : EntryState::Interrupted;
            }
        }
        // Needs proof of a crash: the session wrote a start line and no end line. A session
        // without a start line is not counted.
        entry.left_by_crash = entry.state == EntryState::InForce && entry.session != current_session &&
                              started.contains(entry.session) && !ended.contains(entry.session);
    }
    return entries;
}

// The pointer leads into the caller's vector and lasts only until that vector changes. An unknown
// id gives null, which undo_refusal accepts.
const JournalEntry* find_entry(const std::vector<JournalEntry>& entries, std::string_view id) {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [id](const JournalEntry& entry) { return entry.id == id; });
    return found == entries.end() ? nullptr : &*found;
}

std::string change_what_text(const Change& change) {
    // A power change with no value after is a boost. Without a game, or with a trigger other than
    // the two below, it gets the general boost text from the switch.
    const bool is_boost = (change.kind == ChangeKind::PowerPlan || change.kind == ChangeKind::PowerProfile) &&
                          !change.after.present && !change.boost.game.empty();
    if (is_boost && change.boost.trigger == "automatic") return "Boost automatique : " + change.boost.game;
    if (is_boost && change.boost.trigger == "launch") return "Boost au lancement : " + change.boost.game;
    switch (change.kind) {
        case ChangeKind::PowerPlan:
            if (!change.after.present) return "Boost : plan d’alimentation du jeu";
            return "Plan d’alimentation : " + plan_name(change.after.data);
        case ChangeKind::PowerProfile:
            if (!change.after.present) return "Boost : profil d’énergie du jeu";
            return "Profil d’énergie : " + profile_name(change.after.data);
        case ChangeKind::Registry:
            if (registry_value_name(change.key) == "AllowAutoGameMode") {
                // An absent value reads as off here, while change_before_text calls it absent.
                return change.after.present && change.after.data != "0" ? "Mode Jeu activé" : "Mode Jeu désactivé";
            }
            if (!change.after.present) return "Registre : " + registry_value_name(change.key) + " supprimé";
            return "Registre : " + registry_value_name(change.key) + " = " + change.after.data;
        case ChangeKind::LoginEntry:
            return change.after.present ? "Lancement au démarrage activé" : "Lancement au démarrage désactivé";
        case ChangeKind::Final: return final_text(change);
        case ChangeKind::GameRegistration: {
            // Decoding does not check this key, so one that cannot be parsed is shown as 0
            // processes.
            const auto pids = registered_processes(change.key);
            return "Boost : jeu inscrit à GameMode (" + std::to_string(pids ? pids->size() : 0) + " processus)";
        }
    }
    return {};
}

std::string change_before_text(const Change& change) {
    // Here the value before is unknown, not absent; going on would claim, for instance, that a
    // registry value was not there.
    if (!change.unreadable_before.empty()) return "";
    switch (change.kind) {
        case ChangeKind::PowerPlan:
            return change.before.present ? "Plan d’alimentation : " + plan_name(change.before.data) : "";
        case ChangeKind::PowerProfile:
            return change.before.present ? "Profil d’énergie : " + profile_name(change.before.data) : "";
        case ChangeKind::Registry:
            if (!change.before.present) return "Valeur " + registry_value_name(change.key) + " absente";
            return registry_value_name(change.key) + " = " + change.before.data;
        case ChangeKind::LoginEntry:
            return change.before.present ? "Lancement au démarrage activé" : "Lancement au démarrage désactivé";
        case ChangeKind::Final:
        case ChangeKind::GameRegistration: return "";
    }
    return {};
}

Json entry_to_json(const JournalEntry& entry) {
    Json out;
    out["id"] = entry.id;
    out["time"] = entry.time_ms;
    out["what"] = change_what_text(entry.change);
    out["before"] = change_before_text(entry.change);
    out["origin"] = origin_name(entry.change.origin);
    out["state"] = state_name(entry.state);
    // This follows the state as well, so it can be false while noUndo is empty, as for an
    // overtaken entry.
    out["undoable"] = !undo_refusal(&entry).has_value();
    out["leftByCrash"] = entry.left_by_crash;
    out["noUndo"] = entry.change.unreadable_before;
    return out;
}

std::optional<std::string> undo_refusal(const JournalEntry* entry) {
    if (entry == nullptr) return std::string(kUnknownChangeText);
    // An unreadable value before rules out an undo, but entries already undone, overtaken or
    // failed keep the more exact text of their state.
    if (!entry->change.unreadable_before.empty() && entry->state != EntryState::Undone &&
        entry->state != EntryState::Overtaken && entry->state != EntryState::Failed) {
        return std::string(kNotUndoableText);
    }
    switch (entry->state) {
        case EntryState::InForce:
        // An interrupted change may have taken effect, so it can be undone like one in force.
        case EntryState::Interrupted: return std::nullopt;
        case EntryState::Undone: return std::string(kAlreadyUndoneText);
        case EntryState::Overtaken: return std::string(kOvertakenText);
        case EntryState::Final: return std::string(kNotUndoableText);
        case EntryState::Failed: return std::string("Cette modification n’a pas abouti : rien à annuler.");
    }
    return std::string(kUnknownChangeText);
}

std::vector<std::string> live_entry_ids(const std::vector<JournalEntry>& entries) {
    std::vector<std::string> ids;
    for (const JournalEntry& entry : entries) {
        // An overtaken boost still has something to give back; an overtaken change from the Lab or
        // the settings does not and may be dropped.
        const bool boost_held = entry.change.origin == ChangeOrigin::Boost && entry.state == EntryState::Overtaken;
        if (entry.state == EntryState::InForce || entry.state == EntryState::Interrupted || boost_held) {
            ids.push_back(entry.id);
        }
    }
    return ids;
}

// Returns positions in lines, counted from 0. Entries named in also are kept on top of the newest
// ones and do not use up their number.
std::vector<std::size_t> lines_to_keep(const std::vector<JournalLine>& lines, std::size_t keep,
                                       const std::vector<std::string>& also) {
    std::vector<std::string> change_ids;
    for (const JournalLine& line : lines) {
        if (line.type == LineType::Change) change_ids.push_back(line.id);
    }
    // Compared first because the sizes are unsigned: 5 changes with keep 3 drop 2, but with 2
    // changes and keep 3 the subtraction would wrap to a huge number.
    const std::size_t drop = change_ids.size() > keep ? change_ids.size() - keep : 0;
    std::set<std::string, std::less<>> kept_ids(change_ids.begin() + static_cast<std::ptrdiff_t>(drop),
                                                change_ids.end());
    kept_ids.insert(also.begin(), also.end());
    std::set<std::string, std::less<>> kept_sessions;
    for (const JournalLine& line : lines) {
        // Needs the complete set of kept ids, since a session's start line comes before its
        // changes. An undo written by a later session keeps that session's lines too.
        if (kept_ids.contains(line.id)) kept_sessions.insert(line.session);
    }
    std::vector<std::size_t> out;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const JournalLine& line = lines[at];
        const bool session_line = line.type == LineType::SessionStart || line.type == LineType::SessionEnd;
        // Session lines go by session, the others by id. Losing a kept entry's end line would make
        // its session look crashed, and losing the start line would hide a real crash.
        if (session_line ? kept_sessions.contains(line.session) : kept_ids.contains(line.id)) out.push_back(at);
    }
    return out;
}

// Parses strictly and refuses the whole list for one bad part: "123,456" gives 123 and 456, while
// an empty key, "0", "12,,34" and "123," give nothing.
std::optional<std::vector<std::uint32_t>> registered_processes(std::string_view key) {
    // GameMode takes at most this many of a game's processes from us.
    constexpr std::size_t kMostProcesses = 16;
    constexpr std::size_t kLongestPid = 10;
    std::vector<std::uint32_t> pids;
    while (!key.empty()) {
        const std::size_t comma = key.find(',');
        // Without a comma the count is npos, and substr takes all that is left.
        const std::string_view digits = key.substr(0, comma);
        if (digits.empty() || digits.size() > kLongestPid || pids.size() == kMostProcesses ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        // At most ten digits, already checked, always fit 64 bits, so stoull cannot throw. The
        // range test then passes 4294967295 and refuses 4294967296.
        const std::uint64_t value = std::stoull(std::string(digits));
        if (value == 0 || value > UINT32_MAX) return std::nullopt;
        pids.push_back(static_cast<std::uint32_t>(value));
        if (comma == std::string_view::npos) break;
        key.remove_prefix(comma + 1);
        // A trailing comma would otherwise end the loop as if the list were complete.
        if (key.empty()) return std::nullopt;
    }
    if (pids.empty()) return std::nullopt;
    return pids;
}

// Gives back what registered_processes reads, for 1 to 16 nonzero ids. An empty list gives an
// empty key, which that function refuses.
std::string registered_processes_key(const std::vector<std::uint32_t>& pids) {
    std::string key;
    for (const std::uint32_t pid : pids) {
        if (!key.empty()) key += ',';
        key += std::to_string(pid);
    }
    return key;
}

// Overtaken counts as held, as in live_entry_ids; otherwise a later change to the same thing would
// hide a boost that was not given back.
bool boost_left_held(const std::vector<JournalEntry>& entries) {
    for (const JournalEntry& entry : entries) {
        const bool held = entry.state == EntryState::InForce || entry.state == EntryState::Overtaken ||
                          entry.state == EntryState::Interrupted;
        if (entry.change.origin == ChangeOrigin::Boost && held) return true;
    }
    return false;
}

}  // namespace nerova
