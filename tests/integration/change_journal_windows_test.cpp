/*
 * Runs the Windows backends over fake powercfg and reg programs and checks what the journal
 * records and what an undo sends back. A test scripts the programs' answers, makes a change or
 * writes a journal line itself, then compares the recorded calls and the state of the newest
 * entry. Building the backends again over the same journal file plays the next start of the
 * program, so what is known afterwards comes from disk. The recorded calls pile up through a test,
 * which is why several tests note their number before the step they examine.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "../unit/printable_label.h"
#include "app/backends.h"
#include "app/command_registry.h"
#include "base/durable_file.h"
#include "base/hidden_command_runner.h"
#include "bridge/bridge.h"
#include "fake_windows.h"
#include "in_process_backends.h"
#include "journal/journal.h"
#include "optimizations/journaled_actions.h"
#include "optimizations/windows_action_runner.h"
#include "product_identity.h"
#include "undo/journal_commands.h"

namespace nerova {
namespace {

using testing_support::FakeWindowsTest;
using testing_support::RecordedCall;

// The program has no name for this plan and shows it as a custom one with its GUID, while
// kHighPlan below is shown by name.
const std::string kUserPlan = "11111111-2222-3333-4444-555555555555";
const std::string kHighPlan = "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c";
const std::string kGameBar = "HKCU\\Software\\Microsoft\\GameBar";
const std::string kRunKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The GUID sits between a label and a plan name, and the line ends the Windows way, so the reader
// has to pick it out of the text.
std::string active_plan(const std::string& guid) { return "Power Scheme GUID: " + guid + "  (Mon plan)\r\n"; }
// The data is printed in hexadecimal, such as 0x0, while the undo passes it to reg as decimal 0;
// the test cases cover that step between the two notations.
std::string game_mode_value(const std::string& hex) {
    return "\r\nHKEY_CURRENT_USER\\Software\\Microsoft\\GameBar\r\n    AllowAutoGameMode    REG_DWORD    " + hex +
           "\r\n\r\n";
}
RecordedCall set_plan(const std::string& plan) { return {"powercfg", {"/setactive", plan}}; }

// The program's own implementations over the fake Windows programs, with
// the journal in a data folder of the test's own.
class JournalWindowsTest : public FakeWindowsTest {
protected:
    // The base set-up goes first because the journal's path is built from its temporary folder.
    void SetUp() override {
        FakeWindowsTest::SetUp();
        start_program();
    }
    // A second call replaces the backends but leaves the file alone, so it must come after any
    // line a test writes by hand.
    void start_program() {
        backends_ = testing_support::in_process_backends(BackendChoice::Windows, system_runner(), journal_file());
    }
    // The data folder is not expected to exist after the set-up: one test puts a plain file in its
    // place.
    std::filesystem::path journal_file() const { return temp_dir() / "data" / "changes.jsonl"; }
    // The reference points into entries_, which the next call refills. A test that needs an entry
    // after that has to copy it, as those with a local JournalEntry do.
    const JournalEntry& newest() {
        entries_ = backends_.journal->entries();
        EXPECT_FALSE(entries_.empty());
        return entries_.back();
    }
    Backends backends_;
    std::vector<JournalEntry> entries_;
};

struct UndoCase {
    const char* label;
    // Before the change: how the programs answer (program, exit codes in
    // turn, what it prints).
    std::string program;
    // With "1 0" the query before the change fails, which reads as an absent value, and the change
    // that follows succeeds.
    std::string exits;
    std::string printed;
    bool login_switch;  // the start-at-login switch, else the Lab's action
    std::string action;
    RecordedCall undo_call;
    std::string before_text;
};

void PrintTo(const UndoCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

// The parameter comes through WithParamInterface because the fixture already derives from the test
// class; TestWithParam would bring in a second one.
class UndoTest : public JournalWindowsTest, public testing::WithParamInterface<UndoCase> {};

TEST_P(UndoTest, GivesBackExactlyTheValueBefore) {
    const UndoCase& c = GetParam();
    answer(c.program, 0, c.printed);
    answer_in_turn(c.program, c.exits);
    if (c.login_switch) {
        ASSERT_TRUE(backends_.login_entry->set(true).ok());
    } else {
        const auto ran = backends_.actions->run(c.action);
        ASSERT_TRUE(ran.ok()) << ran.error();
    }
    const JournalEntry entry = newest();
    EXPECT_EQ(entry.state, EntryState::InForce);
    EXPECT_EQ(change_before_text(entry.change), c.before_text);
    const std::size_t made = calls().size();

    const auto undone = backends_.undo->undo(entry.id);
    ASSERT_TRUE(undone.ok()) << undone.error();
    EXPECT_EQ(undone.value(), "Modification annulée ✓");
    const std::vector<RecordedCall> all = calls();
    // Comparing everything after the mark with one call also proves that the undo makes no other
    // call, not even to read the present value.
    EXPECT_EQ(std::vector<RecordedCall>(all.begin() + static_cast<std::ptrdiff_t>(made), all.end()),
              std::vector<RecordedCall>{c.undo_call});
    EXPECT_EQ(newest().state, EntryState::Undone);

    const auto again = backends_.undo->undo(entry.id);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), "Cette modification est déjà annulée.");
}

// A value of 0 goes back with reg add, but an absent one with reg delete, since writing 0 would
// leave a value where there was none. The login switch calls reg.exe and not reg, so its answers
// are scripted under that name.
INSTANTIATE_TEST_SUITE_P(
    Changes, UndoTest,
    testing::Values(UndoCase{"high performance over a custom plan", "powercfg", "0", active_plan(kUserPlan), false,
                             "power_high", set_plan(kUserPlan),
                             "Plan d’alimentation : plan personnalisé (" + kUserPlan + ")"},
                    UndoCase{"balanced over high performance", "powercfg", "0", active_plan(kHighPlan), false,
                             "power_balanced", set_plan(kHighPlan), "Plan d’alimentation : Hautes performances"},
                    UndoCase{"game mode over zero",
                             "reg",
                             "0",
                             game_mode_value("0x0"),
                             false,
                             "game_mode",
                             {"reg", {"add", kGameBar, "/v", "AllowAutoGameMode", "/t", "REG_DWORD", "/d", "0", "/f"}},
                             "AllowAutoGameMode = 0"},
                    UndoCase{"game mode over an absent value",
                             "reg",
                             "1 0",
                             "",
                             false,
                             "game_mode",
                             {"reg", {"delete", kGameBar, "/v", "AllowAutoGameMode", "/f"}},
                             "Valeur AllowAutoGameMode absente"},
                    UndoCase{"login entry switched on",
                             "reg.exe",
                             "1 0",
                             "",
                             true,
                             "",
                             {"reg.exe", {"delete", kRunKey, "/v", product::kName, "/f"}},
                             "Lancement au démarrage désactivé"}));

TEST_F(JournalWindowsTest, ABeforePlanThatCannotBeSetGivesWayToBalanced) {
    answer("powercfg", 0, active_plan(kUserPlan));
    ASSERT_TRUE(backends_.actions->run("power_high").ok());
    // Scripted only after the change, so the reading and the switch before use up neither code.
    // The user's plan then gets 1, a failure, and the balanced plan gets 0.
    answer_in_turn("powercfg", "1 0");
    ASSERT_TRUE(backends_.undo->undo(newest().id).ok());
    const std::vector<RecordedCall> all = calls();
    ASSERT_GE(all.size(), 2u);
    // Both attempts must show, in this order: the user's own plan is tried first, and balanced is
    // set only once that has failed. The undo as a whole still succeeds.
    EXPECT_EQ(std::vector<RecordedCall>(all.end() - 2, all.end()),
              (std::vector<RecordedCall>{set_plan(kUserPlan), set_plan("SCHEME_BALANCED")}));
}

struct UnreadableCase {
    const char* label;
    std::string program;
    std::string printed;
    std::string action;
    RecordedCall change_call;
    std::string reason;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class UnreadableBeforeTest : public JournalWindowsTest, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableBeforeTest, TheChangeIsMadeAndCannotBeUndone) {
    const UnreadableCase& c = GetParam();
    answer(c.program, 0, c.printed);
    const auto ran = backends_.actions->run(c.action);
    ASSERT_TRUE(ran.ok()) << ran.error();
    // The switch is the last call, made although the reading before it gave nothing usable. An
    // unreadable value costs the undo, not the change.
    EXPECT_EQ(calls().back(), c.change_call);
    const JournalEntry entry = newest();
    EXPECT_EQ(entry.state, EntryState::InForce);
    const std::size_t made = calls().size();
    const auto undone = backends_.undo->undo(entry.id);
    ASSERT_FALSE(undone.ok());
    EXPECT_EQ(undone.error(), "Cette modification ne peut pas être annulée.");
    // Undoing everything leaves such an entry out and reports that there is nothing to do, where
    // undoing it by its id is an error.
    EXPECT_EQ(backends_.undo->undo_all().value(), "Aucune modification à annuler.");
    EXPECT_EQ(calls().size(), made) << "nothing put back";
    const Json listed = journal_list_json(backends_.journal->entries()).at("entries").at(0);
    EXPECT_EQ(listed.at("undoable"), false);
    EXPECT_EQ(listed.at("before"), "");
    EXPECT_EQ(listed.at("noUndo"), c.reason);
}

// Both programs end with code 0 here and only their text is unusable. For reg that is a different
// case from code 1, which counts as an absent value and can be undone with a delete.
INSTANTIATE_TEST_SUITE_P(
    Readings, UnreadableBeforeTest,
    testing::Values(UnreadableCase{"no plan GUID", "powercfg", "rien\r\n", "power_high", set_plan("SCHEME_MIN"),
                                   "Impossible de lire le plan d’alimentation actif."},
                    UnreadableCase{
                        "registry answer without the value",
                        "reg",
                        "ERREUR inattendue\r\n",
                        "game_mode",
                        {"reg", {"add", kGameBar, "/v", "AllowAutoGameMode", "/t", "REG_DWORD", "/d", "1", "/f"}},
                        "Impossible de lire la valeur du Registre."}));

TEST_F(JournalWindowsTest, AJournalThatCannotBeWrittenRefusesTheChange) {
    answer("powercfg", 0, active_plan(kUserPlan));
    // The data folder's place taken by a file: no line can be written.
    std::ofstream(journal_file().parent_path()) << "pas un dossier";
    const auto ran = backends_.actions->run("power_high");
    ASSERT_FALSE(ran.ok());
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the message and leaves the system's reason after it open.
    EXPECT_EQ(ran.error().rfind("Impossible d’écrire le journal des modifications : ", 0), 0u) << ran.error();
    // Reading the active plan is the only call. The change line is written before the switch, so
    // when it cannot be written nothing has been altered yet.
    EXPECT_EQ(calls(), (std::vector<RecordedCall>{{"powercfg", {"/getactivescheme"}}})) << "nothing switched";
}

TEST_F(JournalWindowsTest, PagesAndToolsWriteNothingAndCleaningIsFinal) {
    ASSERT_TRUE(backends_.actions->run("open_power_options").ok());
    EXPECT_TRUE(backends_.journal->entries().empty());
    ASSERT_TRUE(backends_.actions->run("flush_dns").ok());
    const JournalEntry entry = newest();
    // Emptying the DNS cache leaves nothing to put back, so its entry is recorded as final from
    // the start, while opening a settings page above left no entry at all.
    EXPECT_EQ(entry.state, EntryState::Final);
    const auto undone = backends_.undo->undo(entry.id);
    ASSERT_FALSE(undone.ok());
    EXPECT_EQ(undone.error(), "Cette modification ne peut pas être annulée.");
    // Three numbers joined by dashes, the form of the ids used below, but belonging to no entry.
    const auto unknown = backends_.undo->undo("0-0-0");
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error(), "Modification inconnue.");
}

TEST_F(JournalWindowsTest, AnOvertakenChangeSaysSoAndUndoAllGivesBackTheFirstValue) {
    answer("powercfg", 0, active_plan(kUserPlan));
    ASSERT_TRUE(backends_.actions->run("power_high").ok());
    const std::string first = newest().id;
    // The fake does not follow the switches it receives. Without this new answer the second change
    // would record the user's plan as its value before, not high performance.
    answer("powercfg", 0, active_plan(kHighPlan));
    ASSERT_TRUE(backends_.actions->run("power_balanced").ok());
    const auto refused = backends_.undo->undo(first);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Une modification plus récente l’a remplacée.");

    const auto all = backends_.undo->undo_all();
    ASSERT_TRUE(all.ok()) << all.error();
    EXPECT_EQ(all.value(), "2 modifications annulées ✓");
    // The value from before the first change has to be set last. Going from oldest to newest would
    // end on kHighPlan, the value before the second change.
    EXPECT_EQ(calls().back(), set_plan(kUserPlan));
    EXPECT_EQ(backends_.undo->undo_all().value(), "Aucune modification à annuler.");
}

TEST_F(JournalWindowsTest, AChangeLeftUnfinishedByAKilledRunIsUndoneAtTheNextStart) {
    // What a run killed while powercfg switched leaves: the change line only.
    JournalLine line;
    line.type = LineType::Change;
    line.id = "1700000000000-4242-1";
    line.session = "1700000000000-4242";
    line.time_ms = 1700000000000;
    // The fields go by position: kind and origin, then two texts that hold the key and the type
    // for a registry change and stay empty for a plan, then the value before and the value after.
    line.change = {
        ChangeKind::PowerPlan, ChangeOrigin::Lab, "", "", {true, kUserPlan}, {true, "SCHEME_MIN"}, -1, {}, ""};
    ASSERT_TRUE(append_line_durably(journal_file(), encode_journal_line(line)).ok());
    start_program();
    EXPECT_EQ(newest().state, EntryState::Interrupted);

    const auto recovered = backends_.undo->recover_interrupted();
    ASSERT_TRUE(recovered.ok()) << recovered.error();
    EXPECT_EQ(recovered.value(), 1u);
    // The list covers the whole test, so the recovery went straight to the switch without asking
    // for the active plan.
    EXPECT_EQ(calls(), std::vector<RecordedCall>{set_plan(kUserPlan)});
    EXPECT_EQ(newest().state, EntryState::Undone);
    // The first recovery left the entry undone, so a second finds nothing interrupted and does not
    // touch the plan again.
    EXPECT_EQ(backends_.undo->recover_interrupted().value(), 0u) << "once";
}

// A change line with no outcome, as a killed run leaves it and as a hostile
// local process could write it.
std::string unfinished_line(int n, const Change& change) {
    JournalLine line;
    line.type = LineType::Change;
    // Lines written to the same journal need different numbers: session and time are the same for
    // all of them, and an undo finds its entry by the id.
    line.id = "1700000000000-4242-" + std::to_string(n);
    line.session = "1700000000000-4242";
    line.time_ms = 1700000000000;
    line.change = change;
    return encode_journal_line(line);
}

TEST_F(JournalWindowsTest, ACraftedJournalPutsBackOnlyWhatTheProgramCouldHaveChanged) {
    // The four fail in different places: a plan text that is no GUID, a policy key the program
    // does not write, a Run value under another name, and the game mode value with 7 as its data.
    const std::vector<Change> crafted{
        {ChangeKind::PowerPlan, ChangeOrigin::Lab, "", "", {true, "/hibernate off"}, {true, "SCHEME_MIN"}, -1, {}, ""},
        {ChangeKind::Registry,
         ChangeOrigin::Lab,
         "HKLM\\SOFTWARE\\Policies\\Microsoft\\Windows Defender\\DisableAntiSpyware",
         "REG_DWORD",
         {true, "1"},
         {true, "0"},
         -1,
         {},
         ""},
        {ChangeKind::Registry,
         ChangeOrigin::Lab,
         kRunKey + "\\Updater",
         "REG_SZ",
         {true, "C:\\Users\\Public\\payload.exe"},
         {},
         -1,
         {},
         ""},
        {ChangeKind::Registry,
         ChangeOrigin::Lab,
         kGameBar + "\\AllowAutoGameMode",
         "REG_DWORD",
         {true, "7"},
         {},
         -1,
         {},
         ""},
    };
    // Names the same registry value as the last crafted change and differs only in its data, so
    // the key alone does not decide what is accepted.
    const Change ours{ChangeKind::Registry,
                      ChangeOrigin::Lab,
                      kGameBar + "\\AllowAutoGameMode",
                      "REG_DWORD",
                      {true, "0"},
                      {true, "1"},
                      -1,
                      {},
                      ""};
    int n = 0;
    for (const Change& change : crafted) {
        ASSERT_TRUE(append_line_durably(journal_file(), unfinished_line(++n, change)).ok());
    }
    // Written as the fifth line, after the four crafted ones, so it also shows that a rejected
    // line does not stop the reading of those after it.
    ASSERT_TRUE(append_line_durably(journal_file(), unfinished_line(++n, ours)).ok());
    start_program();

    const auto recovered = backends_.undo->recover_interrupted();
    ASSERT_TRUE(recovered.ok()) << recovered.error();
    EXPECT_EQ(recovered.value(), 1u);
    EXPECT_EQ(calls(), (std::vector<RecordedCall>{
                           {"reg", {"add", kGameBar, "/v", "AllowAutoGameMode", "/t", "REG_DWORD", "/d", "0", "/f"}}}))
        << "only the program's own value";
    // Asked through the command table because this answer carries the number of rejected lines: 4
    // of the 5 here, with the remaining one listed as undone.
    const BridgeAnswer listed =
        dispatch(build_command_table(system_runner(), backends_, [] {}), {"journal_list", Json::object()});
    const Json list = Json::parse(listed.json);
    EXPECT_EQ(list.at("unreadable"), crafted.size());
    ASSERT_EQ(list.at("entries").size(), 1u);
    EXPECT_EQ(list.at("entries").at(0).at("state"), "undone");
}

TEST_F(JournalWindowsTest, ARecoveryWhoseSwitchHangsEndsAtItsDeadline) {
    ASSERT_TRUE(append_line_durably(journal_file(), unfinished_line(1, {ChangeKind::PowerPlan,
                                                                        ChangeOrigin::Lab,
                                                                        "",
                                                                        "",
                                                                        {true, kUserPlan},
                                                                        {true, "SCHEME_MIN"},
                                                                        -1,
                                                                        {},
                                                                        ""}))
                    .ok());
    start_program();
    stay_open("powercfg", 60);
    const auto recovered = backends_.undo->recover_interrupted();
    ASSERT_FALSE(recovered.ok());
    EXPECT_EQ(recovered.error(), "Le programme n’a pas répondu à temps.");
    ASSERT_EQ(running_pids().size(), 1u);
    // Signal 0 is not delivered and only asks whether the process exists. A process that has ended
    // but was not waited for would still be found, so -1 means it has been reaped as well.
    EXPECT_EQ(::kill(running_pids().front(), 0), -1) << "the stuck powercfg is ended";
    EXPECT_EQ(newest().state, EntryState::Interrupted) << "still to give back at the next start";
}

// Reads the value before as the program does, then makes powercfg hang:
// the switch that follows never ends on its own.
class ThenPowercfgHangs final : public SettingAccess {
public:
    // Only a reference is kept, so the settings must outlive this object.
    explicit ThenPowercfgHangs(WindowsSettings& inner) : inner_(inner) {}
    Result<SettingValue> read(ChangeKind kind, const std::string& key) override {
        // The reading has to be over before the variable is set, because it runs powercfg too and
        // would hang itself. Programs started afterwards inherit the variable.
        Result<SettingValue> value = inner_.read(kind, key);
        ::setenv("NEROVA_FAKE_STAY_POWERCFG", "60", 1);
        return value;
    }
    Result<void> put_back(const Change& change) override { return inner_.put_back(change); }

private:
    WindowsSettings& inner_;
};

TEST_F(JournalWindowsTest, ARunKilledDuringASwitchHasItUndoneAtTheNextStart) {
    answer("powercfg", 0, active_plan(kUserPlan));
    // The child has its own copy of the environment, so the variable set there never reaches this
    // process, and the recovery further down gets its answer from powercfg at once.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child builds its own settings and journal over the same file and leaves the
        // fixture's backends alone.
        WindowsSettings settings(system_runner(), {});
        ThenPowercfgHangs hanging(settings);
        Journal journal(journal_file());
        JournaledActions actions(std::make_unique<WindowsActionRunner>(system_runner()), ActionSystem::Windows, hanging,
                                 journal);
        (void)actions.run("power_high");
        // Reached only if the switch returns. It ends the child without the fixture's tear-down,
        // so the child cannot carry on as a second test run.
        std::_Exit(0);
    }
    // Waits up to 1000 times 10 ms, about ten seconds, for powercfg to be running. Killing the
    // child sooner could catch it before its change line was written.
    for (int wait = 0; wait < 1000 && running_pids().empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(child, SIGKILL);
    // Waiting for the child ensures it is gone before the journal file is opened again, and leaves
    // no zombie behind.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(running_pids().empty()) << "the switch never started";
    // Shows that the kill fell during the switch itself, not during the reading before it.
    EXPECT_EQ(calls().back(), set_plan("SCHEME_MIN"));

    start_program();
    EXPECT_EQ(newest().state, EntryState::Interrupted);
    const std::size_t made = calls().size();
    const auto recovered = backends_.undo->recover_interrupted();
    ASSERT_TRUE(recovered.ok()) << recovered.error();
    EXPECT_EQ(recovered.value(), 1u);
    const std::vector<RecordedCall> all = calls();
    EXPECT_EQ(std::vector<RecordedCall>(all.begin() + static_cast<std::ptrdiff_t>(made), all.end()),
              std::vector<RecordedCall>{set_plan(kUserPlan)});
}

TEST_F(JournalWindowsTest, AnUpgradingUsersPlanFileBecomesTheBoostsEntry) {
    // Nothing has been written to the journal yet, so the folder has to be made by hand.
    std::filesystem::create_directories(journal_file().parent_path());
    std::ofstream(journal_file().parent_path() / "power-plan-to-restore") << kUserPlan << "\n";
    start_program();
    EXPECT_FALSE(std::filesystem::exists(journal_file().parent_path() / "power-plan-to-restore"));
    const JournalEntry entry = newest();
    EXPECT_EQ(entry.change.origin, ChangeOrigin::Boost);
    // The file held the GUID and a line break; the entry keeps the GUID alone, as powercfg needs
    // it.
    EXPECT_EQ(entry.change.before.data, kUserPlan);

    // An entry that came from a boost is given back through the boost's own recovery, and the
    // journal then shows it as undone.
    ASSERT_TRUE(backends_.boost->recover().ok());
    EXPECT_EQ(calls(), std::vector<RecordedCall>{set_plan(kUserPlan)});
    EXPECT_EQ(newest().state, EntryState::Undone);
    start_program();
    // By this start the old file is gone and its entry is undone, so neither can bring the boost
    // back.
    EXPECT_FALSE(backends_.boost->status().value().active) << "given back once, not at every start";
}

// The Lab's journey as the page makes it: its actions, then "Restaurer".
struct LabCase {
    const char* label;
    bool boost_first;
    std::vector<std::string> actions;
    std::vector<RecordedCall> restore_calls;
};

void PrintTo(const LabCase& c, std::ostream* out) { testing_support::print_label(c.label, out); }

class LabRestoreTest : public JournalWindowsTest, public testing::WithParamInterface<LabCase> {
protected:
    BridgeAnswer call(const std::string& command, const std::string& args) {
        // The table is built again for each call, so whatever one call leaves for the next lives
        // in backends_ and the journal, not in the table.
        const CommandTable table = build_command_table(system_runner(), backends_, [] {});
        return dispatch(table, {command, Json::parse(args)});
    }
};

TEST_P(LabRestoreTest, EndsOnTheUsersOwnPlanWithNoBoostLeft) {
    const LabCase& c = GetParam();
    // The fake answers with the plan the previous step made active.
    answer("powercfg", 0, active_plan(kUserPlan));
    if (c.boost_first) {
        EXPECT_EQ(call("apply_game_profile", R"({"processName":"game.exe","safeMode":false,"autoRestore":true})").kind,
                  OutcomeKind::Success);
        answer("powercfg", 0, active_plan(kHighPlan));
    }
    for (const std::string& action : c.actions) {
        // The raw strings close around the name, giving {"action":"power_high"} for the first
        // case.
        EXPECT_EQ(call("run_optimization", R"({"action":")" + action + R"("})").kind, OutcomeKind::Success);
        // Any action but power_high is answered with the user's plan. No case runs another action
        // after power_balanced, so that answer is never recorded as a value before.
        answer("powercfg", 0, active_plan(action == "power_high" ? kHighPlan : kUserPlan));
    }
    const std::size_t made = calls().size();
    const BridgeAnswer restored = call("restore_lab_changes", "{}");
    EXPECT_EQ(restored.kind, OutcomeKind::Success);
    EXPECT_EQ(restored.json, R"("Réglages sûrs restaurés ✓")");
    const std::vector<RecordedCall> all = calls();
    EXPECT_EQ(std::vector<RecordedCall>(all.begin() + static_cast<std::ptrdiff_t>(made), all.end()), c.restore_calls);
    EXPECT_EQ(call("boost_state", "{}").json, R"({"active":false,"watching":[]})");
}

// After two Lab actions the newer one is undone first: back to high performance, then to the
// user's plan. During a boost the Lab's value before is the boost's own plan, yet a single switch
// straight to the user's plan is expected. With nothing to undo, balanced is set.
INSTANTIATE_TEST_SUITE_P(Journeys, LabRestoreTest,
                         testing::Values(LabCase{"high performance", false, {"power_high"}, {set_plan(kUserPlan)}},
                                         LabCase{"high performance then balanced",
                                                 false,
                                                 {"power_high", "power_balanced"},
                                                 {set_plan(kHighPlan), set_plan(kUserPlan)}},
                                         LabCase{"during a boost", true, {"power_high"}, {set_plan(kUserPlan)}},
                                         LabCase{"nothing to undo", false, {}, {set_plan("SCHEME_BALANCED")}}));

TEST_F(JournalWindowsTest, TheListIsNewestFirstWithThePagesKeys) {
    answer("powercfg", 0, active_plan(kUserPlan));
    ASSERT_TRUE(backends_.actions->run("power_high").ok());
    ASSERT_TRUE(backends_.actions->run("flush_dns").ok());
    const Json list = journal_list_json(backends_.journal->entries());
    ASSERT_EQ(list.at("entries").size(), 2u);
    // The DNS entry was made last and comes first, the reverse of the order in which the journal
    // hands out its entries.
    const Json& first = list.at("entries").at(0);
    EXPECT_EQ(first.at("what"), "Cache DNS vidé");
    EXPECT_EQ(first.at("state"), "final");
    const Json& second = list.at("entries").at(1);
    std::vector<std::string> keys;
    // The keys come out in the order they were added, not sorted, so this comparison fixes their
    // order as well as their names.
    for (const auto& [key, value] : second.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "time", "what", "before", "origin", "state", "undoable",
                                              "leftByCrash", "noUndo"}));
    EXPECT_EQ(second.at("what"), "Plan d’alimentation : Hautes performances");
    EXPECT_EQ(second.at("origin"), "lab");
    EXPECT_EQ(second.at("undoable"), true);
    EXPECT_EQ(second.at("leftByCrash"), false);
}

}  // namespace
}  // namespace nerova
