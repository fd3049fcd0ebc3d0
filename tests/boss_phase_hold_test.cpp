// The phase hold the timedemo measures boss fights with, on the real game
// frame: it plays each fight on to the phase asked for and then keeps that
// phase running while the fight driver lands a full blow in every window it
// can (blows that end a phase when nothing holds it), with the team alive.
#include "support/fight_harness.h"

#include "player/characters.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

struct Case {
    int stage, first, second;
    int phase;
};

// The phases the timedemo's scenes measure that come after a fight's first:
// phases won by full hits, by the last-phase rule (Rv3), and stage 3's, where
// Ibb waits off the arena while Zet fights.
const Case kCases[] = {
    {1, CHARACTER_KO, CHARACTER_VE, 2},
    {3, CHARACTER_KO, CHARACTER_VE, 2},
    {4, CHARACTER_KO, CHARACTER_VE, 3},
    {5, CHARACTER_KO, CHARACTER_VE, 2},
};

class BossPhaseHoldTest : public FightHarness, public ::testing::WithParamInterface<Case> {};

TEST_P(BossPhaseHoldTest, ReachesThePhaseAndKeepsItUnderBlows) {
    const Case& c = GetParam();
    StartAtBossArea(c.stage, c.first, c.second, DIFFICULTY_EASY);
    driver.landHits = false; // the hold's own driver plays the fight on
    driver.keepTeamAlive = false;
    // Past the intro the area is set up afresh (an earlier test's phase
    // slot may linger until then).
    ASSERT_TRUE(RunIntro());
    BossPhaseHold hold(c.phase);
    ASSERT_TRUE(RunUntil(
        [&] {
            hold.AfterFrame();
            return BossPhaseRunningNow(c.phase) && g_bossPhase.hold == 0;
        },
        12000));
    EXPECT_EQ(driver.phaseStarts.size(), (size_t)c.phase + 1) << "every earlier phase was won";

    // From here the harness's driver strikes in every window.
    driver.landHits = true;
    const int hitsBefore = driver.hitsLaid;
    int left = -1, knockedOut = -1;
    for (int n = 0; n < 4000 && left < 0; n++) {
        Frame();
        hold.AfterFrame();
        if (!BossPhaseRunningNow(c.phase)) left = n;
        if (g_players[0].hp <= 0 || g_players[1].hp <= 0) knockedOut = n;
    }
    EXPECT_EQ(left, -1) << "the phase ended after " << left << " frames";
    EXPECT_EQ(knockedOut, -1);
    EXPECT_GT(driver.hitsLaid, hitsBefore) << "no blow landed: the hold was not tried";
    EXPECT_EQ(g_gameMode, GAME_MODE_GAME);
}

INSTANTIATE_TEST_SUITE_P(TimedemoPhases, BossPhaseHoldTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "Stage" + std::to_string(info.param.stage) + "Phase" +
                                    std::to_string(info.param.phase);
                         });

} // namespace
