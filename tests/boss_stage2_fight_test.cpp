// Stage 2's boss area played by the real game frame on the sample set, from
// a run started there: the intro, Dru and Pav's four phases won through the
// real hit code (the fight driver lands a full hit whenever a window opens
// on either of them), the refills between the phases, the finale's rush and
// the defeat that frees both slots, pays the score and ends the area.
#include "support/fight_harness.h"

#include "boss/dru.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

using Stage2Fight = FightHarness;

TEST_F(Stage2Fight, FourPhasesAndTheFinale) {
    StartAtBossArea(2, CHARACTER_KO, CHARACTER_VE, 1);
    ASSERT_TRUE(RunIntro());
    int finaleAt = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (finaleAt < 0 && g_enemySlots[0].state == ENEMY_STATE_ACTION &&
                g_enemySlots[0].action == DRU_ACTION_WITHDRAW)
                finaleAt = PlayFrame();
            return g_areaEndCounter > 0;
        },
        12000))
        << "the fight did not end";
    const BossFightDriver& d = driver;

    // Four phases in order with the stage's table; phase 0 from Pav's call
    // at play frame 282 (Dru's, a frame later, restarts the record).
    ASSERT_EQ(d.phaseStarts.size(), 4u);
    const int limits[4] = {5400, 5400, 7200, 7200};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(d.phaseStarts[k].index, k);
        EXPECT_EQ(d.phaseStarts[k].timeLimit, limits[k]);
        EXPECT_EQ(d.phaseStarts[k].phasesLeft, 4 - k);
    }
    EXPECT_EQ(d.phaseStarts[0].frame, 282);

    // Refilled between phases: 3500, 3500, then 4000.
    ASSERT_EQ(d.phaseEnds.size(), 4u);
    ASSERT_EQ(d.refills.size(), 3u);
    const int life[3] = {3500, 3500, 4000};
    for (int k = 0; k < 3; k++) {
        EXPECT_GT(d.refills[k].frame, d.phaseEnds[k]);
        EXPECT_LT(d.refills[k].frame, d.phaseStarts[k + 1].frame);
        EXPECT_EQ(d.refills[k].hp, life[k]);
    }

    // The finale after the last phase; the defeat frees both slots and pays
    // the boss's score.
    EXPECT_GT(finaleAt, d.phaseEnds[3]);
    EXPECT_GT(d.defeatFrame, finaleAt + 282 + 65);
    EXPECT_EQ(g_enemySlots[0].state, ENEMY_STATE_FREE);
    EXPECT_EQ(g_enemySlots[1].state, ENEMY_STATE_FREE);
    EXPECT_EQ(d.scoreAtDefeat - d.scoreBeforeDefeat, 5000u);
    EXPECT_GT(d.areaEndAtDefeat, 0);
    EXPECT_EQ(g_areaClearTime, d.defeatFrame - 260);
}

} // namespace
