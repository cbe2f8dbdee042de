/*
 * Follows a change through the journal, from its encoded line to the entry a user can undo.
 * Helpers build lines in the order they would be written, and fold_journal reduces them to one
 * entry per change, with a state taken from the outcome, undo and session lines. Undo refusals,
 * trimming and the search for a boost still held all work on those entries. Other tables cover the
 * French texts and change_is_ours, which decides whether a line read from the file may be acted
 * on. One test writes a real file, in the temporary folder.
 */
#include "journal/change_journal.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "journal/journal.h"
#include "optimizations/journaled_actions.h"
#include "optimizations/setting_access.h"
#include "printable_label.h"

namespace nerova {
namespace {

// Lines as a test writes them: the change of `id` on `key` (a power plan
// when the key is empty) by `origin` in `session`.
std::string change_line(const std::string& id, const std::string& session = "s1", const std::string& key = "",
                        ChangeOrigin origin = ChangeOrigin::Lab, ChangeKind kind = ChangeKind::PowerPlan) {
    JournalLine line;
    line.type = LineType::Change;
    line.id = id;
    line.session = session;
    // All changes carry the same time, so the fold has only the position of the lines to tell
    // which came first.
    line.time_ms = 1000;
    // A key always makes this a registry change and `kind` is then ignored; two changes with the
    // same kind and key concern the same setting.
    line.change.kind = key.empty() ? kind : ChangeKind::Registry;
    line.change.origin = origin;
    line.change.key = key;
    line.change.before = {true, "before-" + id};
    line.change.after = {true, "after-" + id};
    return encode_journal_line(line);
}

// Builds the lines that carry no change. The session stays `s1` by default even when the change
// belongs to another one, as in the `running session` case, so an outcome has to find its change
// by id alone.
std::string marker_line(LineType type, const std::string& id, bool ok = true, const std::string& session = "s1") {
    JournalLine line;
    line.type = type;
    line.id = id;
    line.session = session;
    line.time_ms = 2000;
    line.ok = ok;
    return encode_journal_line(line);
}

std::string ok(const std::string& id) { return marker_line(LineType::Outcome, id, true); }
std::string failed(const std::string& id) { return marker_line(LineType::Outcome, id, false); }
std::string undo(const std::string& id) { return marker_line(LineType::Undo, id); }
// Session lines concern no single change, so their id is empty.
std::string started(const std::string& session) { return marker_line(LineType::SessionStart, "", true, session); }
std::string ended(const std::string& session) { return marker_line(LineType::SessionEnd, "", true, session); }

struct FoldCase {
    const char* label;
    // Encoded texts and not JournalLine values, so a case can also hold garbage or a line cut in
    // the middle.
    std::vector<std::string> lines;
    // "<id>:<state>" per entry in order, "+" after the state when left by a crash.
    std::string states;
};

// GoogleTest finds PrintTo through the type's namespace. The cases below are numbered, not named,
// so this label is what tells them apart in the output, and it may contain spaces.
void PrintTo(const FoldCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

// Drops the lines that do not decode before folding, then writes the entries in one text such as
// `a:in_force+ r:undone`, so that a failed comparison shows the order, the states and the crash
// marks together.
std::string fold_text(const std::vector<std::string>& texts, const std::string& current_session) {
    std::vector<JournalLine> lines;
    for (const std::string& text : texts) {
        if (auto line = decode_journal_line(text)) lines.push_back(*line);
    }
    std::string out;
    for (const JournalEntry& entry : fold_journal(lines, current_session)) {
        if (!out.empty()) out += " ";
        out += entry.id + ":" + std::string(state_name(entry.state)) + (entry.left_by_crash ? "+" : "");
    }
    return out;
}

class JournalFoldTest : public testing::TestWithParam<FoldCase> {};

// `now` is the running session: its entries are not marked as left by a crash although it has no
// end line yet.
TEST_P(JournalFoldTest, GivesEachEntryItsState) { EXPECT_EQ(fold_text(GetParam().lines, "now"), GetParam().states); }

// A later change of the same setting overtakes an earlier one, whatever their origins, unless it
// failed or was undone. One without an outcome overtakes too, since it may have taken effect.
// Undoing `x` also overtakes the later `l`, because the value from before `x` replaces what `l`
// had set. When an id appears twice, the first change and its first outcome count. The crash mark
// needs a session that started, never ended and is not the running one; an undone entry does not
// get it.
INSTANTIATE_TEST_SUITE_P(
    Sequences, JournalFoldTest,
    testing::Values(
        FoldCase{"succeeded", {change_line("a"), ok("a")}, "a:in_force"},
        FoldCase{"refused", {change_line("a"), failed("a")}, "a:failed"},
        FoldCase{"no outcome", {change_line("a")}, "a:interrupted"},
        FoldCase{"undone", {change_line("a"), ok("a"), undo("a")}, "a:undone"},
        FoldCase{
            "later change overtakes", {change_line("a"), ok("a"), change_line("b"), ok("b")}, "a:overtaken b:in_force"},
        FoldCase{"overtaken then the later undone",
                 {change_line("a"), ok("a"), change_line("b"), ok("b"), undo("b")},
                 "a:in_force b:undone"},
        FoldCase{"an undo takes back what came after",
                 {change_line("x", "s1", "", ChangeOrigin::Boost), ok("x"), change_line("l"), ok("l"), undo("x")},
                 "x:undone l:overtaken"},
        FoldCase{"a refused change overtakes nothing",
                 {change_line("a"), ok("a"), change_line("b"), failed("b")},
                 "a:in_force b:failed"},
        FoldCase{"an unfinished later change overtakes",
                 {change_line("a"), ok("a"), change_line("b")},
                 "a:overtaken b:interrupted"},
        FoldCase{"other things stay in force",
                 {change_line("a"), ok("a"), change_line("r", "s1", "HKCU\\G\\V"), ok("r")},
                 "a:in_force r:in_force"},
        FoldCase{"cleaning is final",
                 {change_line("a"), ok("a"), change_line("f", "s1", "", ChangeOrigin::Lab, ChangeKind::Final), ok("f")},
                 "a:in_force f:final"},
        FoldCase{"garbage skipped",
                 {"{not json", change_line("a"), "", R"({"line":"change","session":"s1","time":1})",
                  R"({"line":"change","id":"z","session":"s1","time":1,"kind":"disk","origin":"lab","key":"",)"
                  R"("before":null,"after":null})",
                  R"([1,2])", ok("a"), R"({"line":"undo","session":"s1","time":1})"},
                 "a:in_force"},
        FoldCase{"torn last line", {change_line("a"), ok("a"), change_line("b").substr(0, 30)}, "a:in_force"},
        FoldCase{
            "an id used twice is one entry", {change_line("a"), ok("a"), change_line("a"), failed("a")}, "a:in_force"},
        FoldCase{"left by a session that never ended",
                 {started("s1"), change_line("a"), ok("a"), change_line("r", "s1", "HKCU\\G\\V"), ok("r"), undo("r")},
                 "a:in_force+ r:undone"},
        FoldCase{"a session that ended", {started("s1"), change_line("a"), ok("a"), ended("s1")}, "a:in_force"},
        FoldCase{"the running session", {started("now"), change_line("a", "now"), ok("a")}, "a:in_force"},
        FoldCase{"a process without sessions (the keeper)", {change_line("a", "k"), ok("a")}, "a:in_force"}));

TEST(JournalLineTest, ReadsBackWhatItWrites) {
    JournalLine line;
    line.type = LineType::Change;
    line.id = "17-4-2";
    line.session = "17-4";
    // This time needs more than 32 bits, so a narrower integer on either side would not give it
    // back.
    line.time_ms = 1700000000123;
    // The fields are positional: kind, origin, key, registry type, value before, value after,
    // count, boost trigger with its game, and the error met when reading the value before. A count
    // of -1 means there is none.
    line.change = {ChangeKind::Registry,
                   ChangeOrigin::Lab,
                   "HKCU\\Software\\Microsoft\\GameBar\\AllowAutoGameMode",
                   "REG_DWORD",
                   SettingValue{},
                   SettingValue{true, "1"},
                   -1,
                   {},
                   ""};
    EXPECT_EQ(decode_journal_line(encode_journal_line(line)), line);
    // Exercises the count, which the registry change above leaves at -1.
    line.change = {ChangeKind::Final, ChangeOrigin::Lab, "temp_clean", "", {}, {}, 12, {}, ""};
    EXPECT_EQ(decode_journal_line(encode_journal_line(line)), line);
    line.change = {ChangeKind::PowerProfile, ChangeOrigin::Boost, "", "", {}, {}, -1, {"automatic", "Elden Ring"}, ""};
    EXPECT_EQ(decode_journal_line(encode_journal_line(line)), line);
    const std::string text = encode_journal_line(line);
    // The journal holds one record per line, so a line break inside the text would split the
    // record into two pieces that no longer decode.
    EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
}

// A boost's line written before boosts had a trigger reads as the window's.
TEST(JournalLineTest, ABoostLineWithoutTriggerReadsAsManual) {
    const auto line = decode_journal_line(
        R"({"line":"change","id":"1-2-1","session":"1-2","time":5,"kind":"power_profile","origin":"boost",)"
        R"("key":"","before":null,"after":null})");
    // Stops before the optional is read, which would be undefined if the older form no longer
    // decoded.
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->change.boost, BoostMark{});
    EXPECT_EQ(change_what_text(line->change), "Boost : profil d’énergie du jeu");
}

struct TextCase {
    const char* label;
    Change change;
    std::string what;
    // Empty when there is no earlier value to tell, as for a cleaning. An absent value can still
    // have a text: for the login entry it reads as disabled.
    std::string before;
};

void PrintTo(const TextCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class ChangeTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ChangeTextTest, SaysWhatChangedAndWhatAnUndoGivesBack) {
    EXPECT_EQ(change_what_text(GetParam().change), GetParam().what);
    EXPECT_EQ(change_before_text(GetParam().change), GetParam().before);
}

// Key path and value name in one text; registry_path_and_name cuts it at the last backslash.
const std::string kGameMode = "HKCU\\Software\\Microsoft\\GameBar\\AllowAutoGameMode";

// A power plan is named from its alias or its GUID, in either letter case, and an unknown GUID is
// shown as a custom plan. A boost names its trigger and game only when the trigger is filled in:
// `{"", "Elden Ring"}` gives the same general text as no mark at all. A count of 12 is added in
// parentheses and -1 is left out. For `auto_boost` the sentence stored as the value after is shown
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeTextTest,
    testing::Values(
        TextCase{"high performance over a custom plan",
                 {ChangeKind::PowerPlan,
                  ChangeOrigin::Lab,
                  "",
                  "",
                  {true, "11111111-2222-3333-4444-555555555555"},
                  {true, "SCHEME_MIN"},
                  -1,
                  {},
                  ""},
                 "Plan d’alimentation : Hautes performances",
                 "Plan d’alimentation : plan personnalisé (11111111-2222-3333-4444-555555555555)"},
        TextCase{"balanced over power saver by guid",
                 {ChangeKind::PowerPlan,
                  ChangeOrigin::Lab,
                  "",
                  "",
                  {true, "A1841308-3541-4FAB-BC81-F71556F20B4A"},
                  {true, "SCHEME_BALANCED"},
                  -1,
                  {},
                  ""},
                 "Plan d’alimentation : Équilibré",
                 "Plan d’alimentation : Économie d’énergie"},
        TextCase{"boost plan",
                 {ChangeKind::PowerPlan, ChangeOrigin::Boost, "", "", {true, "SCHEME_BALANCED"}, {}, -1, {}, ""},
                 "Boost : plan d’alimentation du jeu",
                 "Plan d’alimentation : Équilibré"},
        TextCase{"profile",
                 {ChangeKind::PowerProfile,
                  ChangeOrigin::Lab,
                  "",
                  "",
                  {true, "power-saver"},
                  {true, "performance"},
                  -1,
                  {},
                  ""},
                 "Profil d’énergie : Performance",
                 "Profil d’énergie : Économie d’énergie"},
        TextCase{"game mode over an absent value",
                 {ChangeKind::Registry, ChangeOrigin::Lab, kGameMode, "REG_DWORD", {}, {true, "1"}, -1, {}, ""},
                 "Mode Jeu activé",
                 "Valeur AllowAutoGameMode absente"},
        TextCase{
            "game mode over zero",
            {ChangeKind::Registry, ChangeOrigin::Lab, kGameMode, "REG_DWORD", {true, "0"}, {true, "1"}, -1, {}, ""},
            "Mode Jeu activé",
            "AllowAutoGameMode = 0"},
        TextCase{"login entry on",
                 {ChangeKind::LoginEntry, ChangeOrigin::Settings, "", "", {}, {true, "1"}, -1, {}, ""},
                 "Lancement au démarrage activé",
                 "Lancement au démarrage désactivé"},
        TextCase{"temporary files with their count",
                 {ChangeKind::Final, ChangeOrigin::Lab, "temp_clean", "", {}, {}, 12, {}, ""},
                 "Fichiers temporaires supprimés (12)",
                 ""},
        TextCase{"dns without a count",
                 {ChangeKind::Final, ChangeOrigin::Lab, "flush_dns", "", {}, {}, -1, {}, ""},
                 "Cache DNS vidé",
                 ""},
        TextCase{"a boost the keeper's watch started",
                 {ChangeKind::PowerProfile, ChangeOrigin::Boost, "", "", {}, {}, -1, {"automatic", "Elden Ring"}, ""},
                 "Boost automatique : Elden Ring",
                 ""},
        TextCase{"a boost the launch option started, on Windows",
                 {ChangeKind::PowerPlan,
                  ChangeOrigin::Boost,
                  "",
                  "",
                  {true, "SCHEME_BALANCED"},
                  {},
                  -1,
                  {"launch", "Elden Ring"},
                  ""},
                 "Boost au lancement : Elden Ring",
                 "Plan d’alimentation : Équilibré"},
        TextCase{"a boost from the window names no trigger",
                 {ChangeKind::PowerProfile, ChangeOrigin::Boost, "", "", {}, {}, -1, {"", "Elden Ring"}, ""},
                 "Boost : profil d’énergie du jeu",
                 ""},
        TextCase{"the chosen games, as the keeper said them",
                 {ChangeKind::Final,
                  ChangeOrigin::Settings,
                  "auto_boost",
                  "",
                  {},
                  {true, "Boost automatique activé pour 2 jeux."},
                  -1,
                  {},
                  ""},
                 "Boost automatique activé pour 2 jeux.",
                 ""}));

TEST(JournalUndoTest, RefusesWithTheStatesOwnText) {
    // One entry serves all the cases and only its state changes, so the refusal is shown to come
    // from the state alone. An interrupted change may be undone, because it may have taken effect
    // before its outcome was written.
    JournalEntry entry;
    const std::vector<std::pair<EntryState, std::optional<std::string>>> cases{
        {EntryState::InForce, std::nullopt},
        {EntryState::Interrupted, std::nullopt},
        {EntryState::Undone, "Cette modification est déjà annulée."},
        {EntryState::Overtaken, "Une modification plus récente l’a remplacée."},
        {EntryState::Final, "Cette modification ne peut pas être annulée."},
        {EntryState::Failed, "Cette modification n’a pas abouti : rien à annuler."}};
    for (const auto& [state, refusal] : cases) {
        entry.state = state;
        EXPECT_EQ(undo_refusal(&entry), refusal) << state_name(state);
        // The flag sent with the entry must agree with undo_refusal, or an undo would be offered
        // and then refused.
        EXPECT_EQ(entry_to_json(entry).at("undoable"), !refusal.has_value()) << state_name(state);
    }
    // A null entry stands for an id that was not found.
    EXPECT_EQ(undo_refusal(nullptr), "Modification inconnue.");
}

// The positions in `texts` are the expected results. Keeping 2 of the entries a, b and c leaves b
// (3, 4) and c (7) with both session lines (0, 6); the undo at 5 goes together with its change
// `a`. A limit above the number of entries keeps every line.
TEST(JournalTrimTest, KeepsTheNewestEntriesWithAllTheirLines) {
    const std::vector<std::string> texts{started("s1"), change_line("a"), ok("a"),       change_line("b"),
                                         ok("b"),       undo("a"),        started("s2"), change_line("c", "s2")};
    std::vector<JournalLine> lines;
    // These texts all come from the encoder, so each one decodes and needs no check, unlike in
    // fold_text.
    for (const std::string& text : texts) lines.push_back(*decode_journal_line(text));
    EXPECT_EQ(lines_to_keep(lines, 2), (std::vector<std::size_t>{0, 3, 4, 6, 7}));
    EXPECT_EQ(lines_to_keep(lines, 5).size(), texts.size());
    // Only c is among the newest 1, and naming `a` brings back its change, outcome and undo (1, 2,
    // 5) while b is dropped.
    EXPECT_EQ(lines_to_keep(lines, 1, {"a"}), (std::vector<std::size_t>{0, 1, 2, 5, 6, 7})) << "a named entry stays";
}

TEST(JournalTrimTest, NeverDropsWhatIsStillToGiveBack) {
    const std::vector<std::string> texts{change_line("x", "s1", "", ChangeOrigin::Boost),
                                         ok("x"),
                                         change_line("a"),
                                         ok("a"),
                                         change_line("r", "s1", "HKCU\\G\\V"),
                                         ok("r"),
                                         undo("r"),
                                         change_line("f", "s1", "", ChangeOrigin::Lab, ChangeKind::Final),
                                         ok("f")};
    std::vector<JournalLine> lines;
    for (const std::string& text : texts) lines.push_back(*decode_journal_line(text));
    // The boost `x` is listed although `a` has overtaken it, because its earlier value has not
    // been given back. `r` is already undone and `f` is final, so neither has anything left to
    // restore.
    EXPECT_EQ(live_entry_ids(fold_journal(lines, "now")), (std::vector<std::string>{"x", "a"}));
}

// A journal and whether it shows a boost whose earlier setting still has to be restored.
struct HeldCase {
    const char* label;
    std::vector<std::string> lines;
    bool held;
};

void PrintTo(const HeldCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class BoostLeftHeldTest : public testing::TestWithParam<HeldCase> {};

// What makes the window start a keeper at its own start, to give it back.
TEST_P(BoostLeftHeldTest, OnlyABoostNeverGivenBackCounts) {
    std::vector<JournalLine> lines;
    for (const std::string& text : GetParam().lines) lines.push_back(*decode_journal_line(text));
    EXPECT_EQ(boost_left_held(fold_journal(lines, "now")), GetParam().held);
}

// A boost without an outcome counts, because the process may have been killed after the switch.
// One overtaken by a lab change counts as well, since it was never given back. A failed boost
// changed nothing and a lab change is no boost, so neither counts.
INSTANTIATE_TEST_SUITE_P(
    Journal, BoostLeftHeldTest,
    testing::Values(
        HeldCase{"nothing", {}, false},
        HeldCase{"boost_in_force", {change_line("b", "s1", "", ChangeOrigin::Boost), ok("b")}, true},
        HeldCase{"boost_killed_mid_switch", {change_line("b", "s1", "", ChangeOrigin::Boost)}, true},
        HeldCase{"boost_given_back", {change_line("b", "s1", "", ChangeOrigin::Boost), ok("b"), undo("b")}, false},
        HeldCase{"boost_that_failed", {change_line("b", "s1", "", ChangeOrigin::Boost), failed("b")}, false},
        HeldCase{"boost_overtaken_by_the_lab",
                 {change_line("b", "s1", "", ChangeOrigin::Boost), ok("b"), change_line("l"), ok("l")},
                 true},
        HeldCase{"lab_change_in_force", {change_line("l"), ok("l")}, false}));

TEST(JournalTrimTest, RewritesTheFileWithItsNewestEntriesOnlyPastTheLimit) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nerova-journal-" + process_session());
    // A run that stopped before its last line could leave a file here, and its entries would upset
    // the counts. It also means that the journal starts without its folder.
    std::filesystem::remove_all(folder);
    Journal journal(folder / "changes.jsonl");
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i) {
        Change change;
        // The first alone on its setting; the others each overtake the one before.
        change.kind = i == 0 ? ChangeKind::LoginEntry : ChangeKind::PowerPlan;
        // No outcome is added by hand, yet the first entry is expected in force below: record
        // leaves a complete entry, not an interrupted one.
        ids.push_back(journal.record(change).value());
    }
    // Five entries with a limit of 5: only more than the limit sets off a rewrite, so the 2 has no
    // effect yet.
    ASSERT_TRUE(journal.trim(5, 2).ok());
    EXPECT_EQ(journal.entries().size(), 5u) << "not past the limit";
    // Five entries are now past the limit of 4. The newest two stay, ids[3] and ids[4], and ids[0]
    // stays as well because it is still in force; the overtaken ids[1] and ids[2] go, which leaves
    // three.
    ASSERT_TRUE(journal.trim(4, 2).ok());
    const std::vector<JournalEntry> kept = journal.entries();
    // The checks below index `kept`, so a wrong size has to end the test here.
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].id, ids[0]) << "still in force";
    EXPECT_EQ(kept[0].state, EntryState::InForce) << "with its outcome";
    EXPECT_EQ(kept[1].id, ids[3]);
    EXPECT_EQ(kept[1].state, EntryState::Overtaken);
    EXPECT_EQ(kept[2].id, ids[4]);
    std::filesystem::remove_all(folder);
}

// One change as it could be read from the file, and whether the program accepts it as its own.
struct OursCase {
    const char* label;
    Change change;
    bool ours;
};

void PrintTo(const OursCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class ChangeIsOursTest : public testing::TestWithParam<OursCase> {};

// What an undo at start would set, if a hand-edited line were taken.
TEST_P(ChangeIsOursTest, TakesOnlyWhatTheProgramCouldHaveChanged) {
    EXPECT_EQ(change_is_ours(GetParam().change), GetParam().ours);
}

const std::string kGuid = "381b4222-f694-41f0-9685-ff5bb260df2e";
// No value at all, which is not the same as a value that is present with empty data.
const SettingValue kAbsent{};
SettingValue there(const std::string& data) { return {true, data}; }
// `after` may be left out because a boost records nothing there. The value before is what an undo
// would set, so only a known alias, in any letter case, or a well-formed GUID is taken: one
// character too many or a digit that is not hexadecimal refuses it, and so does text that looks
// like a command switch.
Change plan(SettingValue before, SettingValue after = {}) {
    return {ChangeKind::PowerPlan, ChangeOrigin::Lab, "", "", std::move(before), std::move(after), -1, {}, ""};
}
// The value after is always a valid one, so the result depends on `before` alone.
Change profile(SettingValue before) {
    return {ChangeKind::PowerProfile, ChangeOrigin::Lab, "", "", std::move(before), there("performance"), -1, {}, ""};
}
// Only the Game Mode value is accepted, as a REG_DWORD whose earlier data is 0, 1 or absent. Other
// keys are refused even when their type and data look ordinary, so an edited line cannot make an
// undo write elsewhere in the registry.
Change registry(const std::string& key, const std::string& type, SettingValue before) {
    return {ChangeKind::Registry, ChangeOrigin::Lab, key, type, std::move(before), there("1"), -1, {}, ""};
}
// A login entry is either absent or `1`. It holds no program path and no key, so a line cannot
// choose what would start at login.
Change login(SettingValue before, const std::string& key = "") {
    return {ChangeKind::LoginEntry, ChangeOrigin::Settings, key, "", std::move(before), there("1"), -1, {}, ""};
}
Change cleaning(const std::string& key) { return {ChangeKind::Final, ChangeOrigin::Lab, key, "", {}, {}, 3, {}, ""}; }
// A final entry that carries a sentence in its value after. The key, the origin and the presence
// of that sentence must fit together: the same key is refused from the lab, and so is a cleaning
// that has a value after.
Change note(const std::string& key, ChangeOrigin origin, SettingValue after) {
    return {ChangeKind::Final, origin, key, "", {}, std::move(after), -1, {}, ""};
}
// The key is a list of process ids separated by commas. Each must be from 1 to 4294967295, the
// largest 32-bit value, so 0 and 4294967296 are refused, as are an empty item, an empty list and a
// list of seventeen. Only a boost may have made the registration.
Change registration(const std::string& key, ChangeOrigin origin = ChangeOrigin::Boost) {
    return {ChangeKind::GameRegistration, origin, key, "", {}, {}, -1, {}, ""};
}

// Each refused case departs from an accepted form in one respect where it can, to show which check
// catches it. When reading the value before failed, the last field holds the error and `before`
// has to be absent: an error together with a value contradicts itself and is refused.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeIsOursTest,
    testing::Values(
        OursCase{"plan_by_guid", plan(there(kGuid), there("SCHEME_MIN")), true},
        OursCase{"plan_by_alias_any_case", plan(there("scheme_max"), there("SCHEME_BALANCED")), true},
        OursCase{"boost_plan_with_nothing_after", plan(there("SCHEME_BALANCED")), true},
        OursCase{"plan_with_a_switch", plan(there("/hibernate off")), false},
        OursCase{"plan_guid_not_hexadecimal", plan(there("zzzzzzzz-f694-41f0-9685-ff5bb260df2e")), false},
        OursCase{"plan_guid_too_long", plan(there(kGuid + "0")), false},
        OursCase{"plan_with_a_key",
                 {ChangeKind::PowerPlan, ChangeOrigin::Lab, "x", "", there(kGuid), {}, -1, {}, ""},
                 false},
        OursCase{"profile_of_the_daemon", profile(there("power-saver")), true},
        OursCase{"profile_absent", profile(kAbsent), true},
        OursCase{"profile_unknown", profile(there("turbo; rm -rf ~")), false},
        OursCase{"game_mode_zero", registry(kGameModeValueKey, "REG_DWORD", there("0")), true},
        OursCase{"game_mode_absent", registry(kGameModeValueKey, "REG_DWORD", kAbsent), true},
        OursCase{"game_mode_two", registry(kGameModeValueKey, "REG_DWORD", there("2")), false},
        OursCase{"game_mode_as_text", registry(kGameModeValueKey, "REG_SZ", there("1")), false},
        OursCase{"defender_policy",
                 registry("HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows Defender\\DisableAntiSpyware", "REG_DWORD",
                          there("1")),
                 false},
        OursCase{"run_key_payload",
                 registry("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Updater", "REG_SZ",
                          there("C:\\Users\\Public\\payload.exe")),
                 false},
        OursCase{"login_entry_absent", login(kAbsent), true}, OursCase{"login_entry_there", login(there("1")), true},
        OursCase{"login_entry_with_a_program", login(there("C:\\payload.exe")), false},
        OursCase{"login_entry_with_a_key", login(kAbsent, "Updater"), false},
        OursCase{"known_cleaning", cleaning("temp_clean"), true},
        OursCase{"unknown_cleaning", cleaning("format_c"), false},
        OursCase{"refused_priority", note(kGamePriorityKey, ChangeOrigin::Boost, there("cs2.exe")), true},
        OursCase{"watched_games", note(kAutoBoostListKey, ChangeOrigin::Settings, there("Boost automatique : A")),
                 true},
        OursCase{"boost_without_game", note(kBoostWithoutGameKey, ChangeOrigin::Boost, there("Boost rendu")), true},
        OursCase{"note_from_the_lab", note(kGamePriorityKey, ChangeOrigin::Lab, there("cs2.exe")), false},
        OursCase{"note_without_its_sentence", note(kBoostWithoutGameKey, ChangeOrigin::Boost, kAbsent), false},
        OursCase{"cleaning_with_a_value_after", note("temp_clean", ChangeOrigin::Lab, there("x")), false},
        OursCase{"plan_whose_value_before_was_unreadable",
                 {ChangeKind::PowerPlan, ChangeOrigin::Lab, "", "", kAbsent, there("SCHEME_MIN"), -1, {}, "illisible"},
                 true},
        OursCase{
            "unreadable_value_before_with_a_value",
            {ChangeKind::PowerPlan, ChangeOrigin::Lab, "", "", there(kGuid), there("SCHEME_MIN"), -1, {}, "illisible"},
            false},
        OursCase{"registration_of_two_processes", registration("41,4294967295"), true},
        OursCase{"registration_by_the_lab", registration("41", ChangeOrigin::Lab), false},
        OursCase{"registration_with_an_empty_pid", registration("41,,42"), false},
        OursCase{"registration_of_pid_zero", registration("0"), false},
        OursCase{"registration_past_32_bits", registration("4294967296"), false},
        OursCase{"registration_of_nothing", registration(""), false},
        OursCase{"registration_of_seventeen", registration("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"), false}));

TEST(RegistryQueryTest, ReadsTheValuesData) {
    // The blank line and the key's own line come before the value, so the reader has to find the
    // line by the value's name.
    const std::string dword =
        "\r\nHKEY_CURRENT_USER\\Software\\Microsoft\\GameBar\r\n    AllowAutoGameMode    "
        "REG_DWORD    0x1f\r\n\r\n";
    // A REG_DWORD is printed in hexadecimal and returned in decimal: 0x1f is 1 * 16 + 15 = 31.
    // That is the form the journal compares with, such as `0` or `1`.
    EXPECT_EQ(registry_query_data(dword, "AllowAutoGameMode"), "31");
    EXPECT_EQ(registry_query_data("    Name    REG_SZ    texte\r\n", "Name"), "texte");
    EXPECT_EQ(registry_query_data("    Other    REG_DWORD    0x1\r\n", "Name"), std::nullopt);
    // Digits that are not hexadecimal give no value at all, and not a zero that an undo could
    // later write back.
    EXPECT_EQ(registry_query_data("    Name    REG_DWORD    0xzz\r\n", "Name"), std::nullopt);
    EXPECT_EQ(registry_path_and_name(kGameMode),
              (std::pair<std::string, std::string>{"HKCU\\Software\\Microsoft\\GameBar", "AllowAutoGameMode"}));
}

// The same kind of action maps to a different change on each system: a plan alias on Windows, a
// power profile name on Linux. An action that changes nothing has no change to record, so the
// result is empty.
TEST(JournaledActionTest, KnowsWhatEachActionChanges) {
    EXPECT_EQ(action_change(ActionSystem::Windows, "power_high")->after.data, "SCHEME_MIN");
    EXPECT_EQ(action_change(ActionSystem::Windows, "game_mode")->key, kGameMode);
    EXPECT_EQ(action_change(ActionSystem::Linux, "power_balanced")->after.data, "balanced");
    EXPECT_EQ(action_change(ActionSystem::Linux, "power_balanced")->kind, ChangeKind::PowerProfile);
    EXPECT_FALSE(action_change(ActionSystem::Linux, "game_mode")) << "GameMode's status only reads";
    EXPECT_FALSE(action_change(ActionSystem::Windows, "open_power_options")) << "a page changes nothing";
    EXPECT_TRUE(action_is_final("temp_clean"));
    EXPECT_FALSE(action_is_final("open_storage"));
    // The count is read from the action's French message. A message without a number gives -1, the
    // value that leaves the parentheses out of the change's text.
    EXPECT_EQ(message_count("Fichiers temporaires nettoyés — 3 fichiers supprimés ✓"), 3);
    EXPECT_EQ(message_count("Corbeille vidée ✓"), -1);
}

}  // namespace
}  // namespace nerova
