// Stage 6's fight played by the real game frame on the sample set, from a
// run started at the area: the four phases won through the real hit code,
// the refills, the last phase brought below half its life, the survival
// waited out, and the finale that ends the area.
#include "support/fight_harness.h"

#include "boss/boss.h"
#include "boss/lst.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

using LstFight = FightHarness;

void PlayStage6(LstFight* fight, int difficulty, int refill, int lastHp) {
    fight->StartAtBossArea(6, CHARACTER_KO, CHARACTER_VE, difficulty);
    ASSERT_TRUE(fight->RunIntro(6000));
    EnemySlot& lst = g_enemySlots[0];
    int survivalFrom = -1, survivalHp = -1, survivalFrames = 0;
    ASSERT_TRUE(fight->RunUntil(
        [&] {
            // The last phase cannot be won by hits: the test takes its life
            // below half once its volleys have started.
            if (lst.state == ENEMY_STATE_ACTION && lst.action == LST_ACTION_LAST_PHASE && lst.frame == 11 &&
                lst.age == 200)
                lst.hp = (int16_t)(lst.maxHp / 2 - 1);
            if (lst.state == ENEMY_STATE_ACTION && lst.action == LST_ACTION_SURVIVAL && lst.work0 == 1 &&
                lst.work1 == 0) {
                if (survivalFrom < 0) survivalFrom = lst.age;
                if (lst.age == 196) survivalHp = lst.hp; // as the handler at tick 195 drained it
                survivalFrames++;
            }
            return g_areaEndCounter > 0;
        },
        40000))
        << "the fight did not end";
    const BossFightDriver& d = fight->driver;
    // Five phases, then the survival's cut-in (kind 5) that the stage event
    // plays at its start.
    ASSERT_EQ(d.phaseStarts.size(), 6u);
    EXPECT_EQ(d.phaseStarts[5].index, 5);
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(d.phaseStarts[k].index, k);
        EXPECT_EQ(d.phaseStarts[k].timeLimit, k < 4 ? 7000 : 9900);
        EXPECT_EQ(d.phaseStarts[k].phasesLeft, 5 - k);
    }
    ASSERT_GE(d.refills.size(), 4u);
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(d.refills[k].hp, refill) << k;
    EXPECT_EQ(d.refills[3].hp, lastHp);
    EXPECT_EQ(survivalFrom, 195) << "frame 11 is 195 ticks old when the stage event starts the survival";
    EXPECT_EQ(survivalFrames, 3806) << "ticks 195 to 4000";
    EXPECT_EQ(survivalHp, (lastHp / 2) * 3805 / 4000);
    EXPECT_EQ(lst.state, ENEMY_STATE_FREE);
    EXPECT_EQ(lst.phasesLeft, 0);
    EXPECT_LT(g_phaseCardTimer, -240) << "the white defeat card";
    EXPECT_EQ(g_areaClearTime, d.defeatFrame - 260);
}

TEST_F(LstFight, Stage6PlayedToItsFinaleOnVeryHard) {
    PlayStage6(this, 3, 6899, 3249);
}

} // namespace
