// Kdh, the small leaper: its tables, its random draws frame by frame, the
// idle window from age 2, walks of at most 84 frames, the random leap out of
// a walk wherever the character is, Kda's leap played with Kdh's rows, and
// the cell it shows in each state.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "support/enemy_world.h"

namespace {

class Kdh : public EnemyWorld {
  protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        RunEnemyInitActions(ENEMY_TYPE_KDH, 0);
        RunEnemyInitFrames(ENEMY_TYPE_KDH, 0);
    }
    // The first seed of a walking frame that neither stops for the
    // character (r16 not 1, drawn only when `looks`) nor leaps (r512 not
    // 0), with r60 = 60 so that only the age can end the walk.
    static uint32_t LongWalkSeed(bool looks) {
        for (uint32_t seed = 1; seed < 1000000; seed++) {
            SeedRandom(seed);
            if (looks && GetRandomUpTo(16) == 1) continue;
            if (GetRandomUpTo(60) != 60) continue;
            if (GetRandomUpTo(512) == 0) continue;
            return seed;
        }
        ADD_FAILURE() << "no seed";
        return 0;
    }
};

TEST_F(Kdh, TablesAsWritten) {
    const int cells[8] = {1, 2, 1, 3, 6, 1, 5, 2};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(g_enemyActions[0][i].cellCount, cells[i]) << i;
    const ActionRecord& leap = g_enemyActions[0][6];
    EXPECT_EQ(leap.hurtTime, 20);
    EXPECT_EQ(leap.hitStop, 16);
    EXPECT_EQ(leap.damage, 25);
    EXPECT_EQ(leap.gauge, 20);
    EXPECT_EQ(leap.freeFlying, 0);
    EXPECT_EQ(g_enemyActions[0][0].damage, 0) << "rows 0-5 carry no attack";
    EXPECT_EQ(g_enemyActions[0][8].cellCount, 0);
    EXPECT_EQ(g_enemyFrames[0][0][0].cellWidth, 48);
    EXPECT_EQ(g_enemyFrames[0][4][5].duration, 3);
    EXPECT_EQ(g_enemyFrames[0][4][0].cellWidth, 54);
    EXPECT_EQ(g_enemyFrames[0][4][0].anchorY, 24);
    EXPECT_EQ(g_enemyFrames[0][5][0].anchorX, 18);
    const int leapDurations[5] = {3, 24, 9, 6, 320};
    for (int f = 0; f < 5; f++)
        EXPECT_EQ(g_enemyFrames[0][6][f].duration, leapDurations[f]);
    const FrameRecord& jump = g_enemyFrames[0][6][2];
    EXPECT_EQ(jump.spawnsAttack, 1);
    EXPECT_EQ(jump.spawnTick, 1);
    EXPECT_EQ(jump.attackLife, 96);
    EXPECT_EQ(jump.boxX, 8);
    EXPECT_EQ(jump.boxY, 4);
    EXPECT_EQ(jump.boxWidth, 32);
    EXPECT_EQ(g_enemyFrames[0][6][1].boxWidth, 0) << "the box is on the spawn frame alone";
    EXPECT_EQ(g_enemyFrames[0][7][1].duration, 32);
    EXPECT_EQ(g_enemyFrames[0][8][0].cellWidth, 0);
}

TEST_F(Kdh, DrawsPerFrame) {
    struct Case {
        const char* what;
        uint8_t state;
        int age;
        int draws;
    };
    const Case cases[] = {
        {"idle before 16", ENEMY_STATE_IDLE, 15, 0},
        {"idle from 16", ENEMY_STATE_IDLE, 16, 1},
        {"walk, young", ENEMY_STATE_MOVE, 12, 2},
        {"walk after 12", ENEMY_STATE_MOVE, 13, 3},
        {"air", ENEMY_STATE_AIR, 13, 0},
        {"entrance", ENEMY_STATE_APPEAR, 40, 0},
    };
    for (const Case& c : cases) {
        EnemySlot& e =
            Place(0, ENEMY_TYPE_KDH, 400.0f, c.state == ENEMY_STATE_AIR ? 300.0f : kFloorY, c.state);
        e.age = c.age;
        e.vx = 2.0f;
        e.airborne = c.state == ENEMY_STATE_AIR;
        EXPECT_EQ(CountDraws([] { Frame(); }, LongWalkSeed(c.age > 12)), c.draws) << c.what;
    }
}

// The idle check runs over ages 2-16: a character ahead and in reach is
// leapt at from age 2 (d 0-2 ahead only; d 3-4 on either side, turning).
TEST_F(Kdh, LeapsFromIdleAge2) {
    struct Case {
        int difficulty, age;
        float dx;
        bool leaps;
        uint8_t facingAfter;
    };
    const Case cases[] = {{1, 1, 100, false, 0},  {1, 2, 100, true, 0},   {1, 16, 100, true, 0},
                          {1, 17, 100, false, 0}, {2, 5, -100, false, 0}, {3, 5, -100, true, 1},
                          {1, 5, 179, true, 0},   {1, 5, 180, false, 0}};
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Place(0, ENEMY_TYPE_KDH, 400.0f, kFloorY, ENEMY_STATE_IDLE, 0);
        e.age = c.age;
        PutTarget(400.0f + c.dx, kFloorY);
        SeedRandom(SeedGiving({{12, 0}}));
        Frame();
        EXPECT_EQ(e.state, c.leaps ? ENEMY_STATE_ACTION : ENEMY_STATE_IDLE)
            << "age " << c.age << " dx " << c.dx;
        EXPECT_EQ(e.facing, c.facingAfter);
    }
}

// A walk starts at 2 px a frame from idle age 16 on a 1 in 13 and stops at
// age 24 + r60 at the latest: 84 frames.
TEST_F(Kdh, AWalkLastsAtMost84Frames) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDH, 200.0f, kFloorY, ENEMY_STATE_IDLE, 0);
    e.age = 16;
    SeedRandom(SeedGiving({{12, 1}}));
    Frame();
    ASSERT_EQ(e.state, ENEMY_STATE_MOVE);
    EXPECT_FLOAT_EQ(e.vx, 2.0f);
    EXPECT_FLOAT_EQ(e.x, 202.0f);
    const uint32_t young = LongWalkSeed(false), older = LongWalkSeed(true);
    int frames = 0;
    while (e.state == ENEMY_STATE_MOVE && frames < 200) {
        SeedRandom(e.age > 12 ? older : young);
        Frame();
        frames++;
    }
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    EXPECT_EQ(frames, 84) << "ages 1 to 84 walked, the stop made at 84";
}

// r512 = 0 leaps out of a walk with the character far away behind it.
TEST_F(Kdh, RandomLeapWhileWalkingAnywhere) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDH, 400.0f, kFloorY, ENEMY_STATE_MOVE, 0);
    e.vx = 2.0f;
    e.age = 5;
    PutTarget(30.0f, 100.0f);
    SeedRandom(SeedGiving({{60, 60}, {512, 0}}));
    Frame();
    EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
    EXPECT_EQ(e.action, 0);
    EXPECT_EQ(e.image, 6);
    EXPECT_FLOAT_EQ(e.vx, 0.0f);
    EXPECT_EQ(e.age, 1);
}

// The leap is Kda's: the jump (±6, −5) at frame 2 tick 1, 28 updates after
// a start at age 1, and the slide after the landing.
TEST_F(Kdh, LeapsAndSlidesAsKda) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDH, 400.0f, kFloorY, ENEMY_STATE_IDLE, 1);
    StartEnemyAction(&e, 0);
    e.age = 1;
    int jumpAt = -1;
    for (int update = 1; update <= 40 && jumpAt < 0; update++) {
        Frame();
        if (e.airborne) jumpAt = update;
    }
    EXPECT_EQ(jumpAt, 28);
    EXPECT_FLOAT_EQ(e.vx, -6.0f);
    EXPECT_FLOAT_EQ(e.vy, -5.0f);
    for (int k = 0; k < 100 && e.action == 0; k++)
        Frame();
    EXPECT_EQ(e.action, 1);
    EXPECT_EQ(e.image, 7);
    EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
}

TEST_F(Kdh, AnimFrameByState) {
    struct Case {
        uint8_t state;
        int age, frame, cell;
    };
    const Case cases[] = {
        {ENEMY_STATE_IDLE, 13, 0, 0},   {ENEMY_STATE_MOVE, 5, 0, 1},   {ENEMY_STATE_MOVE, 8, 0, 0},
        {ENEMY_STATE_AIR, 13, 0, 0},    {ENEMY_STATE_ACTION, 9, 4, 4}, {ENEMY_STATE_HURT, 5, 0, 1},
        {ENEMY_STATE_HURT, 20, 0, 2},   {ENEMY_STATE_DOWN, 9, 0, 2},   {ENEMY_STATE_DOWN, 40, 0, 5},
        {ENEMY_STATE_APPEAR, 40, 0, 0},
    };
    for (const Case& c : cases) {
        EnemySlot e{};
        e.type = ENEMY_TYPE_KDH;
        e.state = c.state;
        e.age = c.age;
        e.frame = (uint8_t)c.frame;
        EXPECT_EQ(GetEnemyAnimFrame(&e), c.cell) << (int)c.state << " age " << c.age;
    }
}

} // namespace
