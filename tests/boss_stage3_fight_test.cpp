// Stage 3's fight played by the real game frame on the sample set at every
// difficulty, from a run started at stage 3's boss area: Zet and the aide
// fight the first two phases while Ibb waits off the arena's right edge,
// Ibb returns for the third beside Zet, and after Zet has gone down for good
// Ibb fights the last alone. The fight driver wins every phase through the
// real hit code (a full hit in every open window, and in the last phase at
// 1 HP by the last-phase rule); the family's own defeat ends the fight.
#include "support/fight_harness.h"

#include "boss/boss.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

using Stage3Fight = FightHarness;

struct Expectation {
    int difficulty;
    int placedHp;   // ScaleBossHp(4000)
    int zetRefill;  // ScaleBossHp(4500), after phases 0 and 1
    int lastRefill; // after phase 2, not scaled
};

void PlayStage3(Stage3Fight* fight, const Expectation& want) {
    SCOPED_TRACE(want.difficulty);
    fight->StartAtBossArea(3, CHARACTER_KO, CHARACTER_VE, want.difficulty);
    ASSERT_TRUE(fight->RunIntro());
    const EnemySlot& ibb = g_enemySlots[0];
    const EnemySlot& zet = g_enemySlots[1];
    const EnemySlot& aide = g_enemySlots[2];
    EXPECT_EQ(ibb.type, ENEMY_TYPE_IBB);
    EXPECT_EQ(zet.type, ENEMY_TYPE_ZET);
    EXPECT_EQ(aide.type, ENEMY_TYPE_AIDE18);
    EXPECT_EQ(ibb.hp, want.placedHp);

    const BossFightDriver& d = fight->driver;
    float nearestWhileAway = 99999;
    int zetUpAfterPhase2 = 0, frames = 0, defeatedAt = -1, aideFreedAt = -1;
    const bool ended = fight->RunUntil(
        [&] {
            frames++;
            // From the end of its entrance, when it has flown off to wait.
            const bool waiting = ibb.state != ENEMY_STATE_APPEAR && ibb.state != ENEMY_STATE_FREE;
            if (g_bossPhase.active && ibb.phasesLeft >= 3 && waiting && ibb.x < nearestWhileAway)
                nearestWhileAway = ibb.x;
            if (d.phaseEnds.size() >= 3 && zet.state != ENEMY_STATE_DOWN && zet.state != ENEMY_STATE_FREE)
                zetUpAfterPhase2++;
            if (defeatedAt < 0 && ibb.state == ENEMY_STATE_FREE) defeatedAt = frames;
            if (aideFreedAt < 0 && aide.state == ENEMY_STATE_FREE) aideFreedAt = frames;
            return aideFreedAt >= 0;
        },
        40000);
    ASSERT_TRUE(ended) << "the fight did not end: phases started " << d.phaseStarts.size() << ", ended "
                       << d.phaseEnds.size() << "; Ibb state " << (int)ibb.state << " action "
                       << (int)ibb.action << " frame " << (int)ibb.frame << " age " << ibb.age
                       << " phasesLeft " << (int)ibb.phasesLeft << " hp " << ibb.hp << " window "
                       << ibb.hitWindow << " x " << ibb.x << "; Zet state " << (int)zet.state << " action "
                       << (int)zet.action << " age " << zet.age;

    const int limits[4] = {5400, 5400, 7200, 7200};
    ASSERT_EQ(d.phaseStarts.size(), 4u);
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(d.phaseStarts[k].index, k);
        EXPECT_EQ(d.phaseStarts[k].timeLimit, limits[k]);
        EXPECT_EQ(d.phaseStarts[k].phasesLeft, 4 - k);
        EXPECT_EQ(g_bossPhaseTable[k].value, k < 3 ? 30 : 35);
    }
    ASSERT_EQ(d.phaseEnds.size(), 4u);
    ASSERT_EQ(d.refills.size(), 3u);
    const int refills[3] = {want.zetRefill, want.zetRefill, want.lastRefill};
    for (int k = 0; k < 3; k++) {
        EXPECT_GT(d.refills[k].frame, d.phaseEnds[k]);
        EXPECT_LT(d.refills[k].frame, d.phaseStarts[k + 1].frame);
        EXPECT_EQ(d.refills[k].hp, refills[k]) << k;
    }
    EXPECT_GE(nearestWhileAway, 1600.0f) << "Ibb waits off the arena while Zet fights";
    EXPECT_EQ(zetUpAfterPhase2, 0) << "Zet stays down from phase 2 on";

    EXPECT_GT(d.defeatFrame, d.phaseEnds[3]);
    EXPECT_EQ(ibb.state, ENEMY_STATE_FREE);
    EXPECT_EQ(zet.state, ENEMY_STATE_FREE);
    // The aide's step follows Ibb's in the slot order: it finds Zet's slot
    // free within the frame of the defeat.
    EXPECT_EQ(aideFreedAt, defeatedAt) << "the aide leaves with Zet";
    EXPECT_EQ(d.scoreAtDefeat - d.scoreBeforeDefeat, 5000u);
    EXPECT_GT(d.areaEndAtDefeat, 0);
}

TEST_F(Stage3Fight, WonAtEasy) {
    PlayStage3(this, {0, 3200, 3600, 1500});
}

TEST_F(Stage3Fight, WonAtNormal) {
    PlayStage3(this, {1, 4000, 4500, 1500});
}

TEST_F(Stage3Fight, WonAtHard) {
    PlayStage3(this, {2, 4400, 4950, 1275});
}

TEST_F(Stage3Fight, WonAtVeryHard) {
    PlayStage3(this, {3, 4599, 5174, 974});
}

TEST_F(Stage3Fight, WonAtExtra) {
    PlayStage3(this, {4, 4000, 4500, 1500});
}

} // namespace
