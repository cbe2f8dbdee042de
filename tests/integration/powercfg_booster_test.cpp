/*
 * Tests how a boost switches the Windows power plan and the game's priority, and how the user's
 * own plan is given back. Fake powercfg and powershell programs record their calls and answer with
 * set exit codes and text. A boost reads the active plan, keeps it in the journal, switches the
 * plan and then sets the priority; a restore sets the kept plan, or Balanced when there is none.
 * The journal file is the state shared between booster objects, so a second booster on the same
 * file plays the next program start.
 */
#include "boost/powercfg_booster.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "../unit/printable_label.h"
#include "base/hidden_command_runner.h"
#include "boost/power_plan.h"
#include "fake_windows.h"
#include "journal/journal.h"

namespace nerova {
namespace {

using testing_support::FakeWindowsTest;
using testing_support::RecordedCall;

// Two different plans, so that a test can tell the user's plan from one read after a boost has
// already switched.
const std::string kUserPlan = "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c";
const std::string kOtherPlan = "a1841308-3541-4fab-bc81-f71556f20b4a";

// Imitates powercfg's answer, with the GUID between other words and a Windows line ending, so the
// booster has to find it inside the line.
std::string active_scheme_answer(const std::string& guid) {
    return "Power Scheme GUID: " + guid + "  (High performance)\r\n";
}

RecordedCall read_scheme() { return {"powercfg", {"/getactivescheme"}}; }
RecordedCall set_scheme(const std::string& scheme) { return {"powercfg", {"/setactive", scheme}}; }
// `names`: every executable the game table lists for the game, in its order.
RecordedCall priority(const std::vector<std::string>& names, const std::string& priority_class) {
    // Joins the names with -or: RainbowSix and RainbowSix_Vulkan give one condition that matches
    // either process. Names are placed between quotes as given, so a caller that expects doubled
    // quotes has to pass them doubled.
    std::string matches;
    for (const std::string& name : names) {
        if (!matches.empty()) matches += " -or ";
        matches += "$_.ProcessName -ieq '" + name + "'";
    }
    // The script has three results. It exits with 2 when no such process runs, and with 1 when the
    // change throws or the class read back after Refresh is not the one asked for. It ends
    // normally only when the new priority really holds. The text must equal the booster's
    // character for character.
    return {"powershell",
            {"-NoProfile", "-Command",
             "$p=Get-Process | Where-Object {" + matches +
                 "} | Select-Object -First 1; if(-not $p){exit 2}; try{$p.PriorityClass='" + priority_class +
                 "'; $p.Refresh()}catch{exit 1}; if($p.PriorityClass -ne '" + priority_class + "'){exit 1}"}};
}

// Shorthand for a game with a single executable.
RecordedCall priority(const std::string& name, const std::string& priority_class) {
    return priority(std::vector<std::string>{name}, priority_class);
}

// Each test has its own booster and journal, as a freshly started program
// would.
class PowercfgBoosterTest : public FakeWindowsTest {
protected:
    // The base class has to be set up first, because the booster needs its runner and its
    // temporary folder.
    void SetUp() override {
        FakeWindowsTest::SetUp();
        booster_ = std::make_unique<PowercfgBooster>(system_runner(), journal_file());
    }
    std::filesystem::path journal_file() { return temp_dir() / "data" / "changes.jsonl"; }
    // Where an earlier version kept the plan.
    std::filesystem::path legacy_file() { return temp_dir() / "data" / "power-plan-to-restore"; }
    // The plan the journal holds for the next start.
    std::optional<std::string> kept_plan() {
        // Reads through a new object, so the result is what the file holds and not what booster_
        // remembers.
        SavedPowerPlan next_start;
        next_start.keep_in(journal_file());
        return next_start.held();
    }
    Result<std::string> apply(const std::string& name, bool safe) { return booster_->apply(name, safe); }
    Result<std::string> restore() { return booster_->restore(); }

    // The helpers return nothing because ASSERT requires it. A failed ASSERT leaves only the
    // helper, so the calling test goes on.
    static void expect_success(const Result<std::string>& outcome, const std::string& text) {
        ASSERT_TRUE(outcome.ok()) << outcome.error();
        EXPECT_EQ(outcome.value(), text);
    }
    static void expect_failure(const Result<std::string>& outcome, const std::string& text) {
        ASSERT_FALSE(outcome.ok()) << outcome.value();
        EXPECT_EQ(outcome.error(), text);
    }

    // Built in SetUp and not in a constructor, once the fake environment exists.
    std::unique_ptr<PowercfgBooster> booster_;
};

// The second apply adds no /getactivescheme call, and the restore sets kUserPlan although powercfg
// now reports kOtherPlan. The normal boost pairs SCHEME_MIN with High, the safe one
// SCHEME_BALANCED with AboveNormal.
TEST_F(PowercfgBoosterTest, RestoreReturnsToThePlanActiveBeforeTheFirstBoost) {
    answer("powercfg", 0, active_scheme_answer(kUserPlan));
    expect_success(apply("Cyberpunk2077.exe", false), "Profil performance appliqué.");
    // The plan now active is ours, not the user's: it must not be read again.
    answer("powercfg", 0, active_scheme_answer(kOtherPlan));
    expect_success(apply("RainbowSix.exe", true), "Profil sûr appliqué.");
    expect_success(restore(), "Réglages restaurés.");

    EXPECT_EQ(calls(), (std::vector<RecordedCall>{
                           read_scheme(), set_scheme("SCHEME_MIN"), priority("Cyberpunk2077", "High"),
                           set_scheme("SCHEME_BALANCED"),
                           priority(std::vector<std::string>{"RainbowSix", "RainbowSix_Vulkan"}, "AboveNormal"),
                           set_scheme(kUserPlan)}));
}

// With nothing held, restore still switches, to Balanced, and neither reads nor records the active
// plan.
TEST_F(PowercfgBoosterTest, RestoreWithoutBoostUsesBalancedAndRemembersNoPlan) {
    expect_success(restore(), "Réglages restaurés.");
    EXPECT_EQ(calls(), std::vector<RecordedCall>{set_scheme("SCHEME_BALANCED")});
    EXPECT_EQ(kept_plan(), std::nullopt) << "a restore before any boost remembers no plan";
    EXPECT_FALSE(booster_->state().held);
}

// A second boost replaces the name of the first without a restore in between; one restore then
// ends the hold.
TEST_F(PowercfgBoosterTest, StateSaysWhichGameIsBoostedUntilRestored) {
    answer("powercfg", 0, active_scheme_answer(kUserPlan));
    EXPECT_FALSE(booster_->state().held);
    expect_success(apply("game.exe", false), "Profil performance appliqué.");
    EXPECT_TRUE(booster_->state().held);
    EXPECT_EQ(booster_->state().process_name, "game.exe");
    expect_success(apply("other.exe", true), "Profil sûr appliqué.");
    EXPECT_EQ(booster_->state().process_name, "other.exe");
    expect_success(restore(), "Réglages restaurés.");
    EXPECT_FALSE(booster_->state().held);
}

TEST_F(PowercfgBoosterTest, AFailedFirstSwitchHoldsNoPlan) {
    for (const bool safe : {false, true}) {
        // Clears the journal between the two modes, so a plan kept by the first round cannot show
        // up in the second.
        std::filesystem::remove(journal_file());
        PowercfgBooster booster(system_runner(), journal_file());
        // The exit code applies to every powercfg call, the query as well as the switch.
        answer("powercfg", 1, active_scheme_answer(kUserPlan));
        expect_failure(booster.apply("game.exe", safe), "Impossible d'appliquer le plan d'alimentation.");
        EXPECT_FALSE(booster.state().held) << "nothing was switched, nothing to give back";
        EXPECT_EQ(kept_plan(), std::nullopt) << "nor for the next start";
    }
}

// A later boost that cannot switch leaves the plan of the first one held:
// ours is still active and the user's still to give back.
TEST_F(PowercfgBoosterTest, AFailedLaterSwitchKeepsThePlanOfTheFirstBoost) {
    answer("powercfg", 0, active_scheme_answer(kUserPlan));
    expect_success(apply("game.exe", false), "Profil performance appliqué.");
    // From here on powercfg fails, so the second boost is refused while the first one's plan stays
    // both in memory and in the journal.
    answer("powercfg", 1);
    expect_failure(apply("game.exe", true), "Impossible d'appliquer le plan d'alimentation.");
    EXPECT_TRUE(booster_->state().held);
    EXPECT_EQ(kept_plan(), kUserPlan);
}

TEST_F(PowercfgBoosterTest, SecondRestoreFallsBackToBalanced) {
    answer("powercfg", 0, active_scheme_answer(kUserPlan));
    expect_success(apply("game.exe", false), "Profil performance appliqué.");
    expect_success(restore(), "Réglages restaurés.");
    expect_success(restore(), "Réglages restaurés.");
    // The first three calls are the boost: query, switch, priority. Index 3 is the restore to the
    // user's plan. That success forgets the plan, so the next restore at index 4 goes to Balanced.
    const auto recorded = calls();
    ASSERT_EQ(recorded.size(), 5u);
    EXPECT_EQ(recorded[3], set_scheme(kUserPlan));
    EXPECT_EQ(recorded[4], set_scheme("SCHEME_BALANCED"));
}

TEST_F(PowercfgBoosterTest, FailedSwitchSkipsThePriority) {
    answer("powercfg", 1, active_scheme_answer(kUserPlan));
    expect_failure(apply("game.exe", true), "Impossible d'appliquer le plan d'alimentation.");
    EXPECT_EQ(calls(), (std::vector<RecordedCall>{read_scheme(), set_scheme("SCHEME_BALANCED")}));
}

// Laptops without High performance: the fastest plan they list, or none,
// and the answer says which. Each powercfg call ends with the next code.
TEST_F(PowercfgBoosterTest, WithoutHighPerformanceTheBestListedPlanStandsIn) {
    const std::string balanced = "381b4222-f694-41f0-9685-ff5bb260df2e";
    const std::string ultimate = "e9a42b02-d5df-448d-aa00-03f14749eb61";
    const std::string high = "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c";
    // /getactivescheme reads the first GUID: the active Balanced plan.
    const auto listing = [&](const std::vector<std::string>& others) {
        std::string out =
            "Modes de gestion de l\xE2\x80\x99"
            "alimentation existants (* Actif)\r\n"
            "-----------------------------------\r\n"
            "GUID du mode de gestion de l\xE2\x80\x99"
            "alimentation : " +
            balanced + "  (Utilisation normale) *\r\n";
        for (const std::string& guid : others)
            out +=
                "GUID du mode de gestion de l\xE2\x80\x99"
                "alimentation : " +
                guid + "  (Autre)\r\n";
        return out;
    };
    const std::string ultimate_text =
        "Profil performance appliqué avec le plan Performances optimales (ce PC n’a pas de plan Hautes performances).";
    const std::string kept_text =
        "Profil performance appliqué sans changer de plan : ce PC n’a ni Hautes performances ni Performances "
        "optimales, son plan actuel est conservé.";
    // Each case ties the exit codes of successive powercfg calls to the calls expected. The
    // priority call is not in plan_calls; the loop adds it for the successful cases.
    struct Case {
        const char* label;
        std::string listed;
        const char* exits;    // /getactivescheme, SCHEME_MIN, /list, the stand-in
        std::string outcome;  // the success text, or empty for the failure
        std::vector<RecordedCall> plan_calls;
    };
    const std::vector<Case> cases = {
        {"ultimate",
         listing({ultimate}),
         "0 1 0 0",
         ultimate_text,
         {read_scheme(), set_scheme("SCHEME_MIN"), {"powercfg", {"/list"}}, set_scheme(ultimate)}},
        {"balanced only",
         listing({}),
         "0 1 0",
         kept_text,
         {read_scheme(), set_scheme("SCHEME_MIN"), {"powercfg", {"/list"}}}},
        {"high performance refused",
         listing({ultimate, high}),
         "0 1 0",
         "",
         {read_scheme(), set_scheme("SCHEME_MIN"), {"powercfg", {"/list"}}}},
        {"ultimate refused",
         listing({ultimate}),
         "0 1 0 1",
         "",
         {read_scheme(), set_scheme("SCHEME_MIN"), {"powercfg", {"/list"}}, set_scheme(ultimate)}},
        {"list failed",
         listing({ultimate}),
         "0 1 1",
         "",
         {read_scheme(), set_scheme("SCHEME_MIN"), {"powercfg", {"/list"}}}},
    };
    for (const Case& c : cases) {
        // The journal, the call log and the fake's turn counter are all reset, so that each case
        // starts at its first exit code with an empty record.
        std::filesystem::remove(journal_file());
        std::filesystem::remove(temp_dir() / "calls.log");
        std::filesystem::remove(temp_dir() / "calls.log.turn.POWERCFG");
        answer("powercfg", 0, c.listed);
        answer_in_turn("powercfg", c.exits);
        PowercfgBooster booster(system_runner(), journal_file());
        const Result<std::string> applied = booster.apply("game.exe", false);
        std::vector<RecordedCall> expected = c.plan_calls;
        if (c.outcome.empty()) {
            // A refused boost leaves nothing held, in memory or in the journal, although the plan
            // had been read before the switch failed.
            expect_failure(applied, "Impossible d'appliquer le plan d'alimentation.");
            EXPECT_FALSE(booster.state().held) << c.label;
            EXPECT_EQ(kept_plan(), std::nullopt) << c.label;
        } else {
            expect_success(applied, c.outcome);
            expected.push_back(priority("game", "High"));
            EXPECT_EQ(booster.state().process_name, "game.exe") << c.label;
            // The plan is kept even when no switch took place, so a later restore sets the same
            // Balanced plan again.
            EXPECT_EQ(kept_plan(), balanced) << c.label;
        }
        EXPECT_EQ(calls(), expected) << c.label;
    }
}

// The plan is held through two different failures, an exit code of 1 and a powercfg that cannot be
// started. The third restore still sets kUserPlan, and only after that success does the next one
// use Balanced.
TEST_F(PowercfgBoosterTest, FailedRestoreKeepsThePlanForARetry) {
    answer("powercfg", 0, active_scheme_answer(kUserPlan));
    expect_success(apply("game.exe", true), "Profil sûr appliqué.");
    answer("powercfg", 1);
    expect_failure(restore(), "Impossible de restaurer le plan d'alimentation.");
    // With no program available the start itself fails, so the error is the system's text and not
    // the booster's.
    only_programs({});
    expect_failure(restore(), "No such file or directory (os error 2)");
    answer("powercfg", 0);
    only_programs({"powercfg"});
    expect_success(restore(), "Réglages restaurés.");
    EXPECT_EQ(calls().back(), set_scheme(kUserPlan));
    expect_success(restore(), "Réglages restaurés.");
    EXPECT_EQ(calls().back(), set_scheme("SCHEME_BALANCED"));
}

// The first boost could not read the plan and switched to High performance:
// the second boost must not record that as the user's plan.
TEST_F(PowercfgBoosterTest, AnUnreadPlanIsNeverReplacedByOurOwn) {
    // An empty answer holds no GUID, so the boost goes on without a plan to remember.
    answer("powercfg", 0, "");
    expect_success(apply("game.exe", false), "Profil performance appliqué.");
    answer("powercfg", 0, active_scheme_answer(kOtherPlan));
    expect_success(apply("game.exe", false), "Profil performance appliqué.");
    expect_success(restore(), "Réglages restaurés.");
    const auto recorded = calls();
    // The query ran once although it found nothing: a failed read is not tried again while the
    // boost is active, since it would then return the booster's own plan.
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), read_scheme()), 1);
    EXPECT_EQ(recorded.back(), set_scheme("SCHEME_BALANCED"));
}

// The plan survives the program: written before the switch, kept while a
// restore fails, gone once one succeeded.
TEST_F(PowercfgBoosterTest, ThePlanToRestoreIsKeptInTheJournalUntilRestored) {
    const auto file = journal_file();
    answer("powercfg", 0, active_scheme_answer(kUserPlan));
    expect_success(apply("game.exe", false), "Profil performance appliqué.");
    EXPECT_EQ(kept_plan(), kUserPlan);
    answer("powercfg", 1);
    expect_failure(restore(), "Impossible de restaurer le plan d'alimentation.");
    EXPECT_EQ(kept_plan(), kUserPlan);

    // A program started after a crash finds it and restores it.
    PowercfgBooster next_run(system_runner(), file);
    EXPECT_TRUE(next_run.state().held) << "a plan left by a crash is a boost still held";
    // The plan alone tells the new run that a boost is held; the game's name is not known to it
    // and stays empty.
    EXPECT_EQ(next_run.state().process_name, "");
    answer("powercfg", 0);
    expect_success(next_run.restore(), "Réglages restaurés.");
    EXPECT_EQ(calls().back(), set_scheme(kUserPlan));
    EXPECT_EQ(kept_plan(), std::nullopt);
    EXPECT_FALSE(next_run.state().held);
}

// Text that is no plain plan name must not end up as an argument of powercfg. The samples are an
// empty file, a lone newline, a name followed by a command, 65 letters in a row, and a name with a
// zero byte inside.
TEST_F(PowercfgBoosterTest, AnUnusableLeftFileHoldsNoPlan) {
    std::filesystem::create_directories(journal_file().parent_path());
    // The zero byte needs the explicit length of 7, otherwise the string would end after "plan".
    const std::vector<std::string> unusable = {"", "\n", "SCHEME_MIN; rm -rf /\n", std::string(65, 'a'),
                                               std::string("plan\0x\n", 7)};
    for (const std::string& text : unusable) {
        // Left by an earlier version, or in the journal itself.
        std::ofstream(legacy_file(), std::ios::binary) << text;
        std::ofstream(journal_file(), std::ios::binary) << text;
        // keep_in loads what is on disk, so a new object per sample shows how exactly these two
        // files are read.
        SavedPowerPlan cell;
        cell.keep_in(journal_file());
        EXPECT_EQ(cell.held(), std::nullopt) << text;
    }
}

// PowerShell stays available here, so the empty call log shows that the priority step was skipped
// and not just impossible.
TEST_F(PowercfgBoosterTest, MissingPowercfgRejectsWithTheSystemText) {
    only_programs({"powershell"});
    expect_failure(apply("game.exe", false), "No such file or directory (os error 2)");
    expect_failure(restore(), "No such file or directory (os error 2)");
    EXPECT_TRUE(calls().empty()) << "no priority change after a failed plan switch";
}

// The plan is applied whatever the priority does; the answer says when the
// game kept its own, and the history shows it as a failed change.
TEST_F(PowercfgBoosterTest, APriorityTheGameRefusesIsSaidAndJournaled) {
    const std::string refused = " Priorité inchangée : le jeu refuse la modification (lancé en administrateur ?)";
    struct Case {
        const char* label;
        int powershell_exit;  // -1: PowerShell cannot be started
        bool safe;
        std::string text;
    };
    // Exit code 2 means the game is not running, so there was nothing to refuse and the plain text
    // is kept. Code 1, an unexpected code such as 255 and a PowerShell that cannot start all add
    // the refusal sentence, yet the boost itself still succeeds.
    const std::vector<Case> cases = {
        {"changed", 0, false, "Profil performance appliqué."},
        {"no such game running", 2, false, "Profil performance appliqué."},
        {"refused", 1, false, "Profil performance appliqué." + refused},
        {"refused in safe mode", 1, true, "Profil sûr appliqué." + refused},
        {"killed by a driver", 255, false, "Profil performance appliqué." + refused},
        {"no PowerShell", -1, false, "Profil performance appliqué." + refused},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(journal_file());
        PowercfgBooster booster(system_runner(), journal_file());
        // Removes the fake programs of the previous round, so that the "no PowerShell" case does
        // not find the one left there.
        std::filesystem::remove_all(temp_dir() / "bin");
        if (c.powershell_exit < 0)
            only_programs({"powercfg"});
        else
            only_programs({"powercfg", "powershell"});
        answer("powercfg", 0, active_scheme_answer(kUserPlan));
        answer("powershell", c.powershell_exit, "", "Exception lors de la définition de « PriorityClass »\n");
        expect_success(booster.apply("game.exe", c.safe), c.text);
        EXPECT_EQ(booster.state().process_name, "game.exe") << c.label;

        const auto entries = Journal(journal_file()).entries();
        const auto priority_entry = std::find_if(entries.begin(), entries.end(), [](const JournalEntry& entry) {
            return entry.change.key == kGamePriorityKey;
        });
        // The expected text decides what the journal must show: a failed priority entry when the
        // refusal is mentioned, and no priority entry at all when it is not.
        const bool refusal = c.text.ends_with(refused);
        ASSERT_EQ(priority_entry != entries.end(), refusal) << c.label;
        if (refusal) {
            EXPECT_EQ(priority_entry->state, EntryState::Failed) << c.label;
            EXPECT_EQ(change_what_text(priority_entry->change), "Boost : priorité de game.exe") << c.label;
        }
    }
}

// Once the .exe endings and wildcard characters are taken off, these names are empty. A condition
// built from them could match no game or the wrong process, so the plan is switched but PowerShell
// is not started.
TEST_F(PowercfgBoosterTest, NameWithNothingLeftChangesNoPriority) {
    answer("powercfg", 0, active_scheme_answer(kUserPlan));
    for (const char* name : {"", ".exe", ".exe.exe", "*", "*?[]*.exe"}) {
        expect_success(apply(name, false), "Profil performance appliqué.");
    }
    for (const auto& call : calls()) EXPECT_EQ(call.program, "powercfg");
}

// PowerShell treats the typographic apostrophe as a single quote too, so both kinds must be
// doubled, or the name would end its string early and the rest would run as script.
TEST_F(PowercfgBoosterTest, QuotesReachPowerShellDoubledInOneArgument) {
    answer("powercfg", 0);
    expect_success(apply("Assassin\xE2\x80\x99s Creed 'Odyssey'.exe", false), "Profil performance appliqué.");
    EXPECT_EQ(calls().back(), priority("Assassin\xE2\x80\x99\xE2\x80\x99s Creed ''Odyssey''", "High"));
}

// powercfg's answer as printed in one display language, around the same GUID.
struct LanguageCase {
    const char* language;
    std::string output;
};

void PrintTo(const LanguageCase& c, std::ostream* out) { testing_support::print_label(c.language, out); }

// Inherits the booster fixture and adds the language parameter, so the same helpers serve here.
class ActiveSchemeLanguageTest : public PowercfgBoosterTest, public testing::WithParamInterface<LanguageCase> {};

// The GUID is checked through its effect: the restore can only set kUserPlan if the boost found it
// in the translated line.
TEST_P(ActiveSchemeLanguageTest, GuidIsFoundInEveryLanguage) {
    answer("powercfg", 0, GetParam().output);
    expect_success(apply("game.exe", false), "Profil performance appliqué.");
    expect_success(restore(), "Réglages restaurés.");
    EXPECT_EQ(calls().back(), set_scheme(kUserPlan));
}

// The words around the GUID differ, and the French line even has a no-break space before the
// colon, so the reader cannot rely on a label or on a fixed position.
INSTANTIATE_TEST_SUITE_P(
    Languages, ActiveSchemeLanguageTest,
    testing::Values(
        LanguageCase{"french", "GUID du mode de gestion de l\xE2\x80\x99\xC3\xA9nergie\xC2\xA0: " + kUserPlan +
                                   "  (Performances \xC3\xA9lev\xC3\xA9"
                                   "es)\r\n"},
        LanguageCase{"german", "GUID des Energieschemas: " + kUserPlan +
                                   "  (H\xC3\xB6"
                                   "chstleistung)\r\n"},
        // A legacy code page: the accents turn into U+FFFD, the GUID survives.
        LanguageCase{"french_cp850", "GUID du mode de gestion de l'\x82nergie : " + kUserPlan + "  (Utilisation)\r\n"}),
    [](const testing::TestParamInfo<LanguageCase>& param_info) { return std::string(param_info.param.language); });

// An error message printed with exit code 0 is not mistaken for a plan: it holds no GUID, so
// nothing is remembered and the restore uses Balanced.
TEST_F(PowercfgBoosterTest, UnreadablePlanFallsBackToBalanced) {
    answer("powercfg", 0, "Erreur : acc\xC3\xA8s refus\xC3\xA9.\r\n");
    expect_success(apply("game.exe", false), "Profil performance appliqué.");
    expect_success(restore(), "Réglages restaurés.");
    EXPECT_EQ(calls().back(), set_scheme("SCHEME_BALANCED"));
}

// Start-up undoes a boost the last run could not: the plan it left goes back
// first; a failed restore keeps it for the next start.
TEST_F(PowercfgBoosterTest, RecoverRestoresAPlanLeftByACrash) {
    std::filesystem::create_directories(journal_file().parent_path());
    std::ofstream(legacy_file()) << "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c\n";

    // Constructing the booster already moves the old file's plan into the journal, before recover
    // is called.
    PowercfgBooster failing_start(system_runner(), journal_file());
    EXPECT_FALSE(std::filesystem::exists(legacy_file())) << "read once into the journal";
    // Every powercfg call fails now, so Balanced cannot take the plan's place either and the plan
    // stays in the journal.
    answer("powercfg", 1);
    EXPECT_FALSE(failing_start.recover().ok());
    EXPECT_EQ(kept_plan(), "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c") << "kept for the next try";

    // The old file is gone by now, so this second start can only get the plan from the journal.
    PowercfgBooster start(system_runner(), journal_file());
    answer("powercfg", 0);
    EXPECT_TRUE(start.recover().ok());
    EXPECT_EQ(calls().back(), (RecordedCall{"powercfg", {"/setactive", "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c"}}));
    EXPECT_EQ(kept_plan(), std::nullopt);
}

// A restore sent while an apply still reads the plan is carried out after
// it: the plan the apply read is the one given back.
TEST_F(PowercfgBoosterTest, ARestoreSentDuringAnApplyGivesBackTheUsersPlan) {
    answer("powercfg", 0, active_scheme_answer(kUserPlan));
    // Holds each powercfg call open for a while, which leaves time to send the restore before the
    // query has ended.
    stay_open("powercfg", 1);
    // Result needs a starting value; this one would make the check below fail if the thread did
    // not run the apply.
    Result<std::string> applied = failure(std::string("not run"));
    std::thread applying([&] { applied = apply("game.exe", false); });
    // The apply is under way once its query runs.
    for (int wait = 0; wait < 1000 && running_pids().empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(running_pids().empty()) << "the query never started";
    // Called while the apply is still busy. Were it not queued behind it, it would find no plan,
    // set Balanced and leave the boost in place.
    const Result<std::string> restored = restore();
    // The join comes before applied is read, because the other thread writes to it.
    applying.join();

    expect_success(applied, "Profil performance appliqué.");
    expect_success(restored, "Réglages restaurés.");
    EXPECT_EQ(calls().back(), set_scheme(kUserPlan));
    EXPECT_FALSE(booster_->state().held);
    EXPECT_EQ(kept_plan(), std::nullopt);
}

// The order is read, keep, switch. As keeping fails, the boost stops before the switch, since a
// plan that could not be recorded could not be given back after a crash.
TEST_F(PowercfgBoosterTest, APlanThatCannotBeKeptRefusesTheBoost) {
    // A file where the plan's folder should be: nothing can be written there.
    std::ofstream(temp_dir() / "blocked") << "x";
    PowercfgBooster blocked(system_runner(), temp_dir() / "blocked" / "changes.jsonl");
    answer("powercfg", 0, active_scheme_answer(kUserPlan));
    const auto applied = blocked.apply("game.exe", false);
    ASSERT_FALSE(applied.ok());
    const std::string prefix = "Impossible d’enregistrer le plan d’alimentation à restaurer : ";
    EXPECT_EQ(applied.error().substr(0, prefix.size()), prefix);
    // Only the fixed beginning is compared, because the reason after it comes from the system; the
    // size check makes sure that there is one.
    EXPECT_GT(applied.error().size(), prefix.size()) << "the reason follows";
    EXPECT_EQ(calls(), std::vector<RecordedCall>{read_scheme()}) << "nothing switched";
    EXPECT_FALSE(blocked.state().held);
}

// The user deleted the plan a killed run left: Balanced takes its place and
// the plan is forgotten, so later restores do not fail on it forever.
TEST_F(PowercfgBoosterTest, ASavedPlanThatCannotBeSetFallsBackToBalanced) {
    struct Case {
        const char* label;
        bool at_start;
    };
    // Both ways to give the plan back, at start-up and on request, must fall back in the same
    // manner.
    for (const Case& c : {Case{"recover", true}, Case{"restore", false}}) {
        std::filesystem::create_directories(journal_file().parent_path());
        std::ofstream(legacy_file()) << kUserPlan << "\n";
        std::filesystem::remove(temp_dir() / "calls.log");
        std::filesystem::remove(temp_dir() / "calls.log.turn.POWERCFG");
        // The first call, which sets the user's plan, fails and the second, which sets Balanced,
        // succeeds. When Balanced fails as well, the plan is kept for a retry, as
        // FailedRestoreKeepsThePlanForARetry shows.
        answer_in_turn("powercfg", "1 0");
        PowercfgBooster next_run(system_runner(), journal_file());
        if (c.at_start)
            EXPECT_TRUE(next_run.recover().ok()) << c.label;
        else
            expect_success(next_run.restore(), "Réglages restaurés.");
        EXPECT_EQ(calls(), (std::vector<RecordedCall>{set_scheme(kUserPlan), set_scheme("SCHEME_BALANCED")}))
            << c.label;
        EXPECT_EQ(kept_plan(), std::nullopt) << c.label;
        EXPECT_FALSE(next_run.state().held) << c.label;
    }
}

// The keeper serves one request at a time: a program that hangs is ended at
// its deadline instead of holding it.
TEST_F(PowercfgBoosterTest, AHungPowercfgIsEndedAtItsDeadline) {
    answer("powercfg", 0);
    // The fake would stay for 60 seconds and then end with code 0, so only a deadline shorter than
    // that can produce this failure.
    stay_open("powercfg", 60);
    // Without a deadline it would answer "Réglages restaurés." a minute later.
    expect_failure(restore(), "Le programme n’a pas répondu à temps.");
}

// Unlike restore, recover does not fall back to Balanced when no plan is kept: a normal start must
// leave the user's current plan alone.
TEST_F(PowercfgBoosterTest, RecoverWithNothingLeftStartsNothing) {
    EXPECT_TRUE(booster_->recover().ok());
    EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace nerova
