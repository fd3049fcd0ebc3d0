// Stage 1's boss area played by the real game frame on the sample set, from
// a run started there: the intro, Wix's three phases won through the real hit
// code (the fight driver lands a full hit whenever a window opens, and knocks
// Hul down once in the last phase), the refills between the phases, and the
// defeat that frees both slots, pays the boss's score and ends the area.
#include "support/fight_harness.h"

#include "boss/boss.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

using BossFight = FightHarness;

struct Expectation {
    int first, second, difficulty;
    double bonusFactor;
    int life;
};

void PlayStage1(BossFight* fight, const Expectation& want) {
    fight->StartAtBossArea(1, want.first, want.second, want.difficulty);
    ASSERT_TRUE(fight->RunIntro());
    ASSERT_TRUE(fight->RunUntil([] { return g_areaEndCounter > 0; }, 6000)) << "the fight did not end";
    const BossFightDriver& d = fight->driver;

    // Three phases in order, each with its table's limit and a bonus of
    // multiplier × CP × the difficulty's factor; phase 0 from play frame 283.
    ASSERT_EQ(d.phaseStarts.size(), 3u);
    const int limits[3] = {5400, 5400, 7200}, multipliers[3] = {10, 10, 15};
    for (int k = 0; k < 3; k++) {
        const BossFightDriver::PhaseStart& s = d.phaseStarts[k];
        EXPECT_EQ(s.index, k);
        EXPECT_EQ(s.timeLimit, limits[k]);
        EXPECT_EQ(s.phasesLeft, 3 - k);
        EXPECT_EQ(s.bonus, (uint32_t)((uint32_t)(multipliers[k] * s.cpTotal) * want.bonusFactor)) << k;
    }
    EXPECT_EQ(d.phaseStarts[0].frame, 283);

    // Each lost phase but the last is refilled before the next one opens.
    ASSERT_EQ(d.phaseEnds.size(), 3u);
    ASSERT_EQ(d.refills.size(), 2u);
    for (int k = 0; k < 2; k++) {
        EXPECT_GT(d.phaseEnds[k], d.phaseStarts[k].frame);
        EXPECT_GT(d.refills[k].frame, d.phaseEnds[k]);
        EXPECT_LT(d.refills[k].frame, d.phaseStarts[k + 1].frame);
        EXPECT_EQ(d.refills[k].hp, want.life);
        EXPECT_EQ(d.refills[k].phasesLeft, 3 - k);
    }
    EXPECT_GT(d.phaseEnds[2], d.phaseStarts[2].frame);
    EXPECT_GT(d.hulDownedAt, d.phaseStarts[2].frame) << "Hul knocked down in the last phase";
    EXPECT_LT(d.hulDownedAt, d.phaseEnds[2]);
    EXPECT_EQ(d.hitsLaid, 4);

    // The defeat: both slots free, the boss's score, the area end and its
    // clear time.
    EXPECT_GT(d.defeatFrame, d.phaseEnds[2]);
    EXPECT_EQ(g_enemySlots[0].state, ENEMY_STATE_FREE);
    EXPECT_EQ(g_enemySlots[1].state, ENEMY_STATE_FREE);
    EXPECT_EQ(g_enemySlots[0].phasesLeft, 0);
    EXPECT_EQ(d.scoreAtDefeat - d.scoreBeforeDefeat, 5000u);
    EXPECT_GT(d.areaEndAtDefeat, 0);
    EXPECT_EQ(g_areaClearTime, d.defeatFrame - 260);
    EXPECT_EQ(g_runTime, g_areaClearTime);
}

TEST_F(BossFight, Stage1WonThroughTheRealHitCode) {
    PlayStage1(this, {CHARACTER_KO, CHARACTER_VE, 1, 1.0, 3000});
}

TEST_F(BossFight, Stage1WonOnVeryHard) {
    PlayStage1(this, {CHARACTER_VE, CHARACTER_DU, 3, 2.0, 3449});
}

} // namespace
