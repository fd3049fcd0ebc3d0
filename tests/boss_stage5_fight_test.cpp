// The three stage-5 fights played by the real game frame on the sample set,
// from a run started at stage 5's boss area with the pair that meets each
// boss: the intro, the three phases won through the real hit code (the fight
// driver lands a full hit in every open window and, in the last phase, at
// 1 HP by the last-phase rule), the refills between the phases with the
// unscaled last-phase life, and the defeat that frees the boss, pays its
// score and ends the area.
#include "support/fight_harness.h"

#include "boss/boss.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

using Stage5Fight = FightHarness;

struct Expectation {
    const char* name;
    int first, second, difficulty, bossType;
    int limits[3];
    int refills[2]; // ScaleBossHp(6000), then the last phase's own life
};

void PlayStage5(Stage5Fight* fight, const Expectation& want) {
    SCOPED_TRACE(want.name);
    fight->StartAtBossArea(5, want.first, want.second, want.difficulty);
    ASSERT_TRUE(fight->RunIntro());
    EXPECT_EQ(g_enemySlots[0].type, want.bossType);
    const bool ended = fight->RunUntil([] { return g_areaEndCounter > 0; }, 40000);
    const EnemySlot& b = g_enemySlots[0];
    ASSERT_TRUE(ended) << "the fight did not end: phases started " << fight->driver.phaseStarts.size()
                       << ", ended " << fight->driver.phaseEnds.size() << "; boss state " << (int)b.state
                       << " action " << (int)b.action << " frame " << (int)b.frame << " age " << b.age
                       << " phasesLeft " << (int)b.phasesLeft << " hp " << b.hp << " window " << b.hitWindow
                       << " work0 " << b.work0 << " tick " << g_bossPhase.tick << " active "
                       << (int)g_bossPhase.active << " y " << b.y << " airborne " << (int)b.airborne;
    const BossFightDriver& d = fight->driver;

    ASSERT_EQ(d.phaseStarts.size(), 3u);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(d.phaseStarts[k].index, k);
        EXPECT_EQ(d.phaseStarts[k].timeLimit, want.limits[k]);
        EXPECT_EQ(d.phaseStarts[k].phasesLeft, 3 - k);
    }
    ASSERT_EQ(d.phaseEnds.size(), 3u);
    ASSERT_EQ(d.refills.size(), 2u);
    for (int k = 0; k < 2; k++) {
        EXPECT_GT(d.refills[k].frame, d.phaseEnds[k]);
        EXPECT_LT(d.refills[k].frame, d.phaseStarts[k + 1].frame);
        EXPECT_EQ(d.refills[k].hp, want.refills[k]) << k;
    }
    EXPECT_GT(d.defeatFrame, d.phaseEnds[2]);
    EXPECT_EQ(g_enemySlots[0].state, ENEMY_STATE_FREE);
    EXPECT_EQ(d.scoreAtDefeat - d.scoreBeforeDefeat, 5000u);
    EXPECT_GT(d.areaEndAtDefeat, 0);
}

TEST_F(Stage5Fight, Rv1WonAtNormal) {
    PlayStage5(this,
               {"Rv1", CHARACTER_VE, CHARACTER_DU, 1, ENEMY_TYPE_RV1, {5400, 5400, 9800}, {6000, 3000}});
}

TEST_F(Stage5Fight, Rv1WonAtVeryHard) {
    PlayStage5(this,
               {"Rv1", CHARACTER_VE, CHARACTER_DU, 3, ENEMY_TYPE_RV1, {5400, 5400, 9800}, {6899, 1949}});
}

TEST_F(Stage5Fight, Rv2WonAtNormal) {
    PlayStage5(this,
               {"Rv2", CHARACTER_KO, CHARACTER_DU, 1, ENEMY_TYPE_RV2, {5400, 5400, 9600}, {6000, 3300}});
}

TEST_F(Stage5Fight, Rv2WonAtEasy) {
    PlayStage5(this,
               {"Rv2", CHARACTER_KO, CHARACTER_DU, 0, ENEMY_TYPE_RV2, {5400, 5400, 9600}, {4800, 3300}});
}

TEST_F(Stage5Fight, Rv3WonAtNormal) {
    PlayStage5(this,
               {"Rv3", CHARACTER_KO, CHARACTER_VE, 1, ENEMY_TYPE_RV3, {5400, 6400, 8800}, {6000, 2500}});
}

TEST_F(Stage5Fight, Rv3WonAtHard) {
    PlayStage5(this,
               {"Rv3", CHARACTER_KO, CHARACTER_VE, 2, ENEMY_TYPE_RV3, {5400, 6400, 8800}, {6600, 2125}});
}

} // namespace
