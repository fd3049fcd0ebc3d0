// Stage 6's fight played by the real game frame on the sample set, from a
// run started at the area: the four phases won through the real hit code,
// the refills, the last phase worn below half its life by armoured hits, the
// survival waited out, and the finale that ends the area.
#include "support/fight_harness.h"

#include <string>

#include "boss/boss.h"
#include "boss/lst.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

void PlayStage6(FightHarness* fight, int difficulty, int refill, int lastHp) {
    fight->StartAtBossArea(6, CHARACTER_KO, CHARACTER_VE, difficulty);
    ASSERT_TRUE(fight->RunIntro(6000));
    EnemySlot& lst = g_enemySlots[0];
    int survivalFrom = -1, survivalHp = -1, survivalFrames = 0, lowestArmouredHp = 32767, waitHp = -1;
    int64_t survivalBonus = -1, lastSurvivalBonus = -1;
    ASSERT_TRUE(fight->RunUntil(
        [&] {
            if (lst.state == ENEMY_STATE_ACTION && lst.action == LST_ACTION_LAST_PHASE &&
                lst.hp < lowestArmouredHp)
                lowestArmouredHp = lst.hp;
            if (lst.state == ENEMY_STATE_ACTION && lst.action == LST_ACTION_SURVIVAL && lst.work0 == 0 &&
                waitHp < 0)
                waitHp = lst.hp;
            if (lst.state == ENEMY_STATE_ACTION && lst.action == LST_ACTION_SURVIVAL && lst.work0 == 1 &&
                lst.work1 == 0) {
                if (survivalFrom < 0) {
                    survivalFrom = lst.age;
                    survivalBonus = g_bossPhase.bonus;
                }
                lastSurvivalBonus = g_bossPhase.bonus;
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
    // Armour damage alone took the last phase below half: never to 0, and
    // the survival waits at exactly half.
    EXPECT_GT(d.armouredHitsLaid, 0);
    EXPECT_GE(lowestArmouredHp, lastHp / 2);
    EXPECT_LT(lowestArmouredHp, lastHp);
    EXPECT_EQ(waitHp, lastHp / 2);
    EXPECT_EQ(survivalFrom, 195) << "frame 11 is 195 ticks old when the stage event starts the survival";
    EXPECT_EQ(survivalFrames, 3806) << "ticks 195 to 4000";
    EXPECT_EQ(survivalHp, (lastHp / 2) * 3805 / 4000);
    // The cut-in froze the last phase's bonus; the survival's end pays it.
    EXPECT_GT(survivalBonus, 0);
    EXPECT_EQ(lastSurvivalBonus, survivalBonus);
    EXPECT_EQ(g_phaseBonusPopupValue, survivalBonus);
    EXPECT_EQ(d.scoreAtDefeat - d.scoreBeforeDefeat, 7000u) << "the finale's score";
    EXPECT_EQ(lst.state, ENEMY_STATE_FREE);
    EXPECT_EQ(lst.phasesLeft, 0);
    EXPECT_LT(g_phaseCardTimer, -240) << "the white defeat card";
    EXPECT_EQ(g_areaClearTime, d.defeatFrame - 260);
}

struct Stage6Case {
    int difficulty, refill, lastHp;
};

class LstFightAt : public FightHarness, public ::testing::WithParamInterface<Stage6Case> {};

TEST_P(LstFightAt, Stage6PlayedToItsFinale) {
    PlayStage6(this, GetParam().difficulty, GetParam().refill, GetParam().lastHp);
}

// The refills are scaled by difficulty; the last phase's life is not.
INSTANTIATE_TEST_SUITE_P(EveryDifficulty, LstFightAt,
                         ::testing::Values(Stage6Case{0, 4800, 5000}, Stage6Case{1, 6000, 5000},
                                           Stage6Case{2, 6600, 4250}, Stage6Case{3, 6899, 3249},
                                           Stage6Case{4, 6000, 5000}),
                         [](const ::testing::TestParamInfo<Stage6Case>& info) {
                             return "Difficulty" + std::to_string(info.param.difficulty);
                         });

} // namespace
