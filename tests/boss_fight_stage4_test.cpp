// Stage 4's boss area played by the real game frame on the sample set: the
// intro, Vau's four phases won through the real hit code (the fight driver
// lands a full hit whenever Vau or Sug stands open), each phase's limit and
// bonus, the refills to the difficulty's life between them, and the defeat
// that ends the area.
#include "support/fight_harness.h"

#include <string>

#include "boss/boss.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

using BossFight = FightHarness;

struct Expectation {
    int difficulty, life;
    double bonusFactor;
};

void PlayStage4(BossFight* fight, const Expectation& want) {
    fight->StartAtBossArea(4, CHARACTER_KO, CHARACTER_VE, want.difficulty);
    ASSERT_TRUE(fight->RunIntro());
    EXPECT_EQ(g_enemySlots[0].hp, want.life);
    g_cpTotal = 1000; // so that every phase is worth something
    ASSERT_TRUE(fight->RunUntil([] { return g_areaEndCounter > 0; }, 30000)) << "the fight did not end";
    const BossFightDriver& d = fight->driver;
    ASSERT_EQ(d.phaseStarts.size(), 4u);
    const int limits[4] = {5400, 5400, 7200, 7200}, multipliers[4] = {30, 30, 30, 35};
    for (int k = 0; k < 4; k++) {
        const BossFightDriver::PhaseStart& s = d.phaseStarts[k];
        EXPECT_EQ(s.index, k);
        EXPECT_EQ(s.timeLimit, limits[k]);
        EXPECT_EQ(s.phasesLeft, 4 - k);
        ASSERT_GT(s.cpTotal, 0);
        EXPECT_EQ(s.bonus, (uint32_t)((uint32_t)(multipliers[k] * s.cpTotal) * want.bonusFactor)) << k;
    }
    ASSERT_EQ(d.refills.size(), 3u);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(d.refills[k].hp, want.life);
        EXPECT_GT(d.refills[k].frame, d.phaseEnds[k]);
        EXPECT_LT(d.refills[k].frame, d.phaseStarts[k + 1].frame);
    }
    EXPECT_GT(d.defeatFrame, d.phaseEnds[3]);
    EXPECT_EQ(g_enemySlots[0].state, ENEMY_STATE_FREE);
    EXPECT_EQ(g_enemySlots[1].state, ENEMY_STATE_FREE);
}

TEST_F(BossFight, Stage4WonOnEasy) {
    PlayStage4(this, {0, 4000, 0.75});
}

TEST_F(BossFight, Stage4WonOnVeryHard) {
    PlayStage4(this, {3, 5749, 2.0});
}

class Stage4ByDifficulty : public FightHarness, public ::testing::WithParamInterface<Expectation> {};

TEST_P(Stage4ByDifficulty, Won) {
    PlayStage4(this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(OtherDifficulties, Stage4ByDifficulty,
                         ::testing::Values(Expectation{1, 5000, 1.0}, Expectation{2, 5500, 1.5},
                                           Expectation{4, 5000, 2.5}),
                         [](const ::testing::TestParamInfo<Expectation>& info) {
                             return "Difficulty" + std::to_string(info.param.difficulty);
                         });

} // namespace
