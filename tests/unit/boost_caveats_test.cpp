/*
 * Checks the French sentences that tell a player why a boost may have little effect, and the
 * search for competing schedulers among process names. boost_caveats builds its list from the
 * BoostSituation alone, and scheduler_tools_among yields names of the kind that fill its
 * scheduler_tools field.
 */
#include "sessions/boost_caveats.h"

#include <gtest/gtest.h>

namespace nerova {
namespace {

TEST(BoostCaveats, NoneWhenTheBoostHasItsFullEffect) { EXPECT_TRUE(boost_caveats(BoostSituation{}).empty()); }

// Six fields are set but seven sentences come out, because each scheduler tool gets its own. The
// order is fixed and checked along with the wording.
TEST(BoostCaveats, OneSentencePerCaveatInOrder) {
    BoostSituation situation;
    situation.game_in_gamemode_already = true;
    situation.scheduler_tools = {"ananicy-cpp", "system76-scheduler"};
    situation.performance_degraded = "lap-detected";
    situation.laptop_with_integrated_graphics_only = true;
    situation.priority_refused = true;
    situation.never_waited = true;
    EXPECT_EQ(boost_caveats(situation),
              (std::vector<std::string>{
                  "GameMode s’occupe déjà de ce jeu (gamemoderun) : le boost n’y ajoute rien.",
                  "ananicy-cpp règle déjà les priorités : il peut défaire celle du boost.",
                  "system76-scheduler règle déjà les priorités : il peut défaire celle du boost.",
                  "Le mode performance est bridé par le système : l’ordinateur est posé sur les genoux.",
                  "Portable à graphique intégré : le profil performance peut coûter des images, le processeur "
                  "prenant l’énergie du graphique.",
                  "Priorité inchangée : le jeu refuse la modification.",
                  "Le jeu n’a jamais attendu le processeur : le boost ne change rien ici.",
              }));

    // Known reasons are put into words; one that is not known is shown as received, so the
    // sentence still says something useful.
    BoostSituation hot;
    hot.performance_degraded = "high-operating-temperature";
    EXPECT_EQ(boost_caveats(hot).at(0), "Le mode performance est bridé par le système : le processeur est trop chaud.");
    hot.performance_degraded = "some-future-reason";
    EXPECT_EQ(boost_caveats(hot).at(0), "Le mode performance est bridé par le système : some-future-reason.");
}

// Names must match in full, so "ananicy-cpp-helper" is not found, and a tool running twice is
// listed once. The result does not follow the order of the processes: tuned-ppd comes first in the
// input and last in the answer.
TEST(BoostCaveats, SchedulerToolsFoundByTheirProcessNames) {
    EXPECT_EQ(scheduler_tools_among({"bash", "tuned-ppd", "ananicy-cpp", "ananicy-cpp", "ananicy-cpp-helper"}),
              (std::vector<std::string>{"ananicy-cpp", "tuned-ppd"}));
    EXPECT_TRUE(scheduler_tools_among({"gamemoded", "steam", "cs2.exe"}).empty());
}

}  // namespace
}  // namespace nerova
