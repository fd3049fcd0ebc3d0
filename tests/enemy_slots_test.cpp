// The per-frame update of the enemy slots: when the first wave comes and
// leaves its entrance, the countdowns after each step, hit-stop, the trail,
// practice runs, StartEnemyAction and the action step's frame advance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "enemy/enemy.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/enemy_world.h"

namespace {

using EnemySlots = EnemyWorld;

void OneKdaInTheLayout() {
    g_layoutCount[0] = 1;
    g_layoutType[0][0] = ENEMY_TYPE_KDA;
    g_layoutX[0][0] = 256;
    g_layoutY[0][0] = 448; // stands on the floor at 464
}

// Play frame 128 spawns, intro or not; the entrance ends at play frame 260
// (the walker's age 132).
TEST_F(EnemySlots, FirstWaveAtPlayFrame128IdleAt260) {
    OneKdaInTheLayout();
    g_bossIntroFrame = 40;
    g_modeFrame = 40 + 127;
    Frame();
    EXPECT_EQ(g_enemySlots[0].state, ENEMY_STATE_FREE);
    Frame();
    const EnemySlot& e = g_enemySlots[0];
    ASSERT_EQ(e.state, ENEMY_STATE_APPEAR);
    EXPECT_EQ(e.age, 1) << "the new enemy's first step ran in the spawn frame";
    EXPECT_FLOAT_EQ(e.x, 272.0f);
    while (g_modeFrame - g_bossIntroFrame < 260) {
        Frame();
        ASSERT_EQ(e.state, ENEMY_STATE_APPEAR) << "play frame " << g_modeFrame - g_bossIntroFrame - 1;
    }
    EXPECT_EQ(e.age, 132);
    Frame();
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE) << "play frame 260";
    EXPECT_EQ(e.age, 1);
}

TEST_F(EnemySlots, NoWaveInABossArea) {
    OneKdaInTheLayout();
    g_bossStage = 1;
    g_modeFrame = 128;
    Frame();
    EXPECT_EQ(g_enemySlots[0].state, ENEMY_STATE_FREE);
}

TEST_F(EnemySlots, CountdownsAfterTheStep) {
    EnemySlot& a = Place(0, ENEMY_TYPE_KDA, 300.0f, kFloorY, ENEMY_STATE_APPEAR);
    EnemySlot& b = Place(1, ENEMY_TYPE_KDA, 400.0f, kFloorY, ENEMY_STATE_APPEAR);
    EnemySlot& idle = Place(2, ENEMY_TYPE_KDA, 500.0f, kFloorY, ENEMY_STATE_FREE);
    a.hitWindow = 3;
    b.hitWindow = -3;
    a.damageTrailTimer = 2;
    idle.hitWindow = 5;
    idle.age = 7;
    const int expectA[] = {2, 1, 0, 0};
    const int expectB[] = {-2, -1, 0, 0};
    for (int k = 0; k < 4; k++) {
        Frame();
        EXPECT_EQ(a.hitWindow, expectA[k]) << k;
        EXPECT_EQ(a.prevHitWindow, k == 0 ? 3 : expectA[k - 1]) << "taken before the countdown";
        EXPECT_EQ(b.hitWindow, expectB[k]) << k;
        EXPECT_EQ(a.age, k + 1);
    }
    EXPECT_EQ(a.damageTrailTimer, 0);
    EXPECT_EQ(idle.hitWindow, 5) << "a free slot counts nothing down";
    EXPECT_EQ(idle.age, 7);
}

// Hit-stop holds the position, the age and the frame, but the trail still
// shifts: every entry ends up holding the frozen values.
TEST_F(EnemySlots, HitStopFreezesAllButTheTrail) {
    for (uint8_t state : {ENEMY_STATE_MOVE, ENEMY_STATE_ACTION}) {
        EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.7f, kFloorY, state, 0);
        e.vx = 1.5f;
        e.image = state == ENEMY_STATE_ACTION ? 6 : 1;
        e.frame = 1;
        e.age = 5;
        e.angle = 9;
        for (int k = 0; k < 16; k++) {
            e.xHistory[k] = (int16_t)(100 + k);
            e.frameHistory[k] = 0;
        }
        e.hitStop = 16;
        const int before = CountDraws([] { Frames(16); });
        EXPECT_EQ(before, 0) << "no behaviour runs, so nothing is drawn";
        EXPECT_EQ(e.hitStop, 0);
        EXPECT_FLOAT_EQ(e.x, 300.7f);
        EXPECT_EQ(e.age, 5);
        EXPECT_EQ(e.frame, 1);
        for (int k = 0; k < 16; k++) {
            EXPECT_EQ(e.xHistory[k], 300) << "entry " << k;
            EXPECT_EQ(e.yHistory[k], 464) << "entry " << k;
            EXPECT_EQ(e.frameHistory[k], 1) << "entry " << k;
            EXPECT_EQ(e.angleHistory[k], 9) << "entry " << k;
        }
        Frame();
        EXPECT_FLOAT_EQ(e.x, 302.2f) << "moves again";
    }
}

TEST_F(EnemySlots, PracticeRunsLeaveIdleEnemiesStanding) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.0f, kFloorY, ENEMY_STATE_IDLE);
    e.vx = 3.0f;
    e.age = 40;
    g_practiceMode = 1;
    const uint32_t noWalk = SeedGiving({{16, 0}});
    EXPECT_EQ(CountDraws([] { Frame(); }, noWalk), 0);
    EXPECT_FLOAT_EQ(e.vx, 3.0f) << "the idle behaviour did not run";
    g_practiceMode = 0;
    EXPECT_EQ(CountDraws([] { Frame(); }, noWalk), 1);
    EXPECT_FLOAT_EQ(e.vx, 0.0f);
}

TEST_F(EnemySlots, StartEnemyAction) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.0f, kFloorY, ENEMY_STATE_MOVE, 1);
    e.vx = -1.5f;
    e.age = 40;
    e.frame = 3;
    e.work0 = 4;
    e.work1 = 5;
    e.image = 1;
    const EnemySlot before = e;
    StartEnemyAction(&e, INDEX_NONE);
    EXPECT_EQ(std::memcmp(&e, &before, sizeof e), 0) << "999 is no action";
    StartEnemyAction(&e, 1);
    EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
    EXPECT_EQ(e.action, 1);
    EXPECT_EQ(e.image, 7);
    EXPECT_EQ(e.age, 0);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.work0, 0);
    EXPECT_EQ(e.work1, 0);
    EXPECT_FLOAT_EQ(e.vx, -1.5f) << "velocity and facing are kept";
    EXPECT_EQ(e.facing, 1);
}

// Image 8 (action 2, which Kda's handler leaves alone) with a first frame
// of duration 0 and a second of 2.
void TwoFrameAction(int firstDuration) {
    g_enemyActions[0][8].cellCount = 2;
    g_enemyFrames[0][8][0].duration = (uint16_t)firstDuration;
    g_enemyFrames[0][8][1].duration = 2;
}

TEST_F(EnemySlots, AFirstFrameOfDurationZeroAdvancesAtOnce) {
    TwoFrameAction(0);
    EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.0f, kFloorY, ENEMY_STATE_IDLE);
    StartEnemyAction(&e, 2);
    e.age = 0;
    UpdateEnemyAction(&e);
    EXPECT_EQ(e.frame, 1);
    EXPECT_EQ(e.age, 0);
}

// The update that passes the image's last frame ends the action: idle or
// airborne, and neither a shot nor the map collision in that update.
TEST_F(EnemySlots, TheEndingUpdateSkipsTheMapCollision) {
    for (uint8_t airborne : {0, 1}) {
        TwoFrameAction(1);
        EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.0f, kFloorY, ENEMY_STATE_IDLE);
        StartEnemyAction(&e, 2);
        e.age = 1; // as after a start in the behaviour step
        e.airborne = airborne;
        e.passPlatforms = 1;
        Frame(); // frame 0 at age 1: on to frame 1
        EXPECT_EQ(e.frame, 1);
        EXPECT_EQ(e.passPlatforms, 0) << "an ordinary update collides";
        Frame(); // frame 1 at age 1
        e.passPlatforms = 1;
        Frame(); // frame 1 at age 2: past the last frame
        EXPECT_EQ(e.state, airborne ? ENEMY_STATE_AIR : ENEMY_STATE_IDLE);
        EXPECT_EQ(e.image, airborne ? ENEMY_IMAGE_AIR : ENEMY_IMAGE_STAND);
        EXPECT_EQ(e.frame, 0);
        EXPECT_EQ(e.age, 1);
        EXPECT_EQ(e.passPlatforms, 1) << "no collision in the ending update";
    }
}

TEST_F(EnemySlots, SlowSlidesComeToRest) {
    TwoFrameAction(50);
    for (float vx : {0.19f, -0.19f, 0.2f, -0.25f}) {
        EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.0f, kFloorY, ENEMY_STATE_IDLE);
        StartEnemyAction(&e, 2);
        e.vx = vx;
        Frame();
        const bool rests = std::fabs(vx) < 0.2f;
        EXPECT_FLOAT_EQ(e.vx, rests ? 0.0f : vx) << vx;
        EXPECT_FLOAT_EQ(e.x, rests ? 300.0f : 300.0f + vx) << vx;
    }
}

// An image outside the tables ends the action at once instead of reading
// past them.
TEST_F(EnemySlots, AnActionPastTheTablesEndsAtOnce) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.0f, kFloorY, ENEMY_STATE_IDLE);
    StartEnemyAction(&e, 200);
    Frame();
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    EXPECT_EQ(e.image, ENEMY_IMAGE_STAND);
}

} // namespace
