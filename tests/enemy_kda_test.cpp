// Kda, the ground walker: its entrance, when it attacks by difficulty, its
// walks, turns and falls, the leap and the slide, its random draws frame by
// frame, and the cell it shows in each state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/enemy_world.h"

namespace {

using Kda = EnemyWorld;

TEST_F(Kda, EntranceEndsFromAge90OncePlayHasBegun) {
    struct Case {
        int age, playFrame;
        bool idle;
    };
    const Case cases[] = {{89, 300, false}, {90, 259, false}, {90, 260, true}, {400, 260, true}};
    for (const Case& c : cases) {
        EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.0f, 100.0f, ENEMY_STATE_APPEAR);
        e.image = 3;
        e.age = c.age;
        g_modeFrame = c.playFrame;
        Frame();
        EXPECT_EQ(e.state, c.idle ? ENEMY_STATE_IDLE : ENEMY_STATE_APPEAR) << c.age << " " << c.playFrame;
        EXPECT_EQ(e.image, c.idle ? 0 : 3);
        EXPECT_FLOAT_EQ(e.y, 100.0f) << "nothing moves in the entrance, nor meets the map";
        EXPECT_EQ(e.airborne, 0);
    }
}

// Difficulties 0-2 attack only ahead; 3-4 turn to a target on either side
// (dx 0 keeping the facing). Reach is |dx| < 180 and |dy| < 128.
TEST_F(Kda, IdleAttacksByDifficulty) {
    struct Case {
        int difficulty;
        uint8_t facing;
        float dx, dy;
        int age;
        bool leaps;
        uint8_t facingAfter;
    };
    const Case cases[] = {
        {0, 0, 100, 0, 10, true, 0},   {0, 0, -100, 0, 10, false, 0},   {2, 1, 100, 0, 10, false, 1},
        {0, 0, 0, 0, 10, true, 0},     {1, 1, 0, 0, 10, false, 1},      {2, 1, -179, 127, 10, true, 1},
        {2, 1, -180, 0, 10, false, 1}, {2, 1, -100, 128, 10, false, 1}, {2, 1, -100, -127, 10, true, 1},
        {0, 0, 100, 0, 3, false, 0},   {0, 0, 100, 0, 4, true, 0},      {0, 0, 100, 0, 24, true, 0},
        {0, 0, 100, 0, 25, false, 0},  {3, 0, -100, 0, 10, true, 1},    {4, 1, 50, 0, 10, true, 0},
        {4, 1, 0, 0, 10, true, 1},     {3, 0, 0, 0, 10, true, 0},       {3, 0, -200, 0, 10, false, 0},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 400.0f, kFloorY, ENEMY_STATE_IDLE, c.facing);
        e.age = c.age;
        PutTarget(400.0f + c.dx, kFloorY + c.dy);
        Frame();
        EXPECT_EQ(e.state, c.leaps ? ENEMY_STATE_ACTION : ENEMY_STATE_IDLE)
            << "d" << c.difficulty << " facing " << (int)c.facing << " dx " << c.dx << " dy " << c.dy
            << " age " << c.age;
        if (c.leaps) {
            EXPECT_EQ(e.action, 0);
            EXPECT_EQ(e.image, 6);
        }
        EXPECT_EQ(e.facing, c.facingAfter) << "d" << c.difficulty << " dx " << c.dx;
    }
}

// Idle: no draw before age 32, then one a frame; a 1 starts the walk, one
// step taken at once.
TEST_F(Kda, IdleWalksOnlyFromAge32) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 400.0f, kFloorY, ENEMY_STATE_IDLE, 1);
    for (int age = 0; age < 32; age++)
        ASSERT_EQ(CountDraws([] { Frame(); }, SeedGiving({{16, 1}})), 0) << age;
    ASSERT_EQ(e.age, 32);
    EXPECT_EQ(CountDraws([] { Frame(); }, SeedGiving({{16, 0}})), 1);
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    SeedRandom(SeedGiving({{16, 1}}));
    Frame();
    EXPECT_EQ(e.state, ENEMY_STATE_MOVE);
    EXPECT_FLOAT_EQ(e.vx, -1.5f);
    EXPECT_FLOAT_EQ(e.x, 398.5f);
    EXPECT_EQ(e.age, 1);
}

// Walking: the draw for the target only from age 25, the draw for the stop
// every frame; the fall speed builds up but y does not move.
TEST_F(Kda, WalkDrawsAndStops) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 200.0f, kFloorY, ENEMY_STATE_MOVE, 0);
    e.vx = 1.5f;
    for (int age = 0; age < 40; age++) {
        const int draws = CountDraws([] { Frame(); }, SeedGiving({{16, 0}, {120, 120}}));
        ASSERT_EQ(draws, age > 24 ? 2 : 1) << age;
        ASSERT_EQ(e.state, ENEMY_STATE_MOVE) << age;
    }
    EXPECT_FLOAT_EQ(e.vy, 8.0f);
    EXPECT_FLOAT_EQ(e.y, kFloorY);
    EXPECT_FLOAT_EQ(e.x, 260.0f);

    // A 1 stops the walk when the target is ahead and in reach; the stop's
    // own draw is then not made.
    PutTarget(300.0f, kFloorY);
    EXPECT_EQ(CountDraws([] { Frame(); }, SeedGiving({{16, 1}})), 1);
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    EXPECT_FLOAT_EQ(e.vx, 0.0f);
    EXPECT_EQ(e.age, 1);

    // Otherwise it stops once its age reaches 100 + the draw.
    EnemySlot& f = Place(1, ENEMY_TYPE_KDA, 500.0f, kFloorY, ENEMY_STATE_MOVE, 0);
    f.vx = 1.5f;
    f.age = 110;
    g_enemySlots[0] = EnemySlot{};
    PutTarget(2000.0f, 0.0f);
    SeedRandom(SeedGiving({{16, 0}, {120, 11}}));
    Frame();
    EXPECT_EQ(f.state, ENEMY_STATE_MOVE) << "110 < 111";
    SeedRandom(SeedGiving({{16, 0}, {120, 11}}));
    Frame();
    EXPECT_EQ(f.state, ENEMY_STATE_IDLE) << "111 >= 111";
}

// A wall (here the side of the arena) turns it once x stops changing; a
// ledge turns it before it walks off.
TEST_F(Kda, TurnsAtWallsAndLedges) {
    const uint32_t noStop = SeedGiving({{120, 120}});
    EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 25.0f, kFloorY, ENEMY_STATE_MOVE, 1);
    e.vx = -1.5f;
    e.age = 1;
    SeedRandom(noStop);
    Frame();
    EXPECT_FLOAT_EQ(e.x, 24.0f);
    EXPECT_EQ(e.facing, 1) << "x still changed this frame";
    SeedRandom(noStop);
    Frame();
    EXPECT_FLOAT_EQ(e.x, 24.0f);
    EXPECT_EQ(e.facing, 0);
    EXPECT_FLOAT_EQ(e.vx, 1.5f);

    ClearMap();
    SetFloor(15, 0, 10); // ends at x 352
    EnemySlot& w = Place(0, ENEMY_TYPE_KDA, 320.0f, kFloorY, ENEMY_STATE_MOVE, 0);
    w.vx = 1.5f;
    w.age = 1;
    float furthest = 0.0f;
    for (int k = 0; k < 30; k++) {
        SeedRandom(noStop);
        Frame();
        furthest = std::max(furthest, w.x);
        ASSERT_EQ(w.airborne, 0) << k;
    }
    EXPECT_EQ(w.facing, 1) << "turned at the ledge";
    EXPECT_LT(furthest, 341.0f) << "before the probe 24 px ahead left the floor";
    EXPECT_EQ(w.state, ENEMY_STATE_MOVE);
}

// With no floor under it or ahead, a walker turns back, takes to the air
// and lands idle on the ground below.
TEST_F(Kda, AWalkerWithNoFloorFallsAndLandsIdle) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.0f, 400.0f, ENEMY_STATE_MOVE, 0);
    e.vx = 1.5f;
    e.age = 1;
    SeedRandom(SeedGiving({{120, 120}}));
    Frame();
    EXPECT_EQ(e.state, ENEMY_STATE_AIR);
    EXPECT_EQ(e.facing, 1) << "no floor ahead";
    EXPECT_FLOAT_EQ(e.vx, -1.5f);
    EXPECT_FLOAT_EQ(e.y, 400.0f) << "the walk itself does not move y";
    EXPECT_EQ(e.age, 1);
    Frames(30);
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    EXPECT_EQ(e.image, ENEMY_IMAGE_STAND);
    EXPECT_FLOAT_EQ(e.y, kFloorY);
    EXPECT_EQ(e.airborne, 0);
    EXPECT_LT(e.x, 300.0f) << "it kept its way while falling";
}

// The leap: the jump 28 updates after the start (3 + 24 ticks of crouch,
// then age 1 of frame 2), the flight, the slide switched in place on the
// landing, and back to idle after image 7.
TEST_F(Kda, LeapSlideAndRest) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.0f, kFloorY, ENEMY_STATE_IDLE, 0);
    StartEnemyAction(&e, 0);
    e.age = 1; // as after a start in the behaviour step
    int jumpAt = -1;
    for (int update = 1; update <= 40 && jumpAt < 0; update++) {
        Frame();
        if (e.airborne) {
            jumpAt = update;
        } else {
            ASSERT_FLOAT_EQ(e.x, 300.0f) << "crouching, update " << update;
        }
    }
    EXPECT_EQ(jumpAt, 28);
    EXPECT_EQ(e.frame, 2);
    EXPECT_FLOAT_EQ(e.vx, 6.0f);
    EXPECT_FLOAT_EQ(e.vy, -5.0f) << "no gravity in the jump's own update";
    EXPECT_FLOAT_EQ(e.x, 306.0f);
    EXPECT_FLOAT_EQ(e.y, kFloorY - 5.0f);

    float lastVx = 0.0f;
    int flight = 0;
    while (e.action == 0 && flight < 200) {
        lastVx = e.vx;
        Frame();
        flight++;
    }
    ASSERT_EQ(e.action, 1) << "slides after landing";
    EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
    EXPECT_EQ(e.image, 7);
    EXPECT_EQ(e.frame, 0);
    EXPECT_FLOAT_EQ(e.vx, (float)(lastVx * 0.8)) << "× 0.8 at the switch";
    EXPECT_FLOAT_EQ(e.y, kFloorY);
    EXPECT_GT(flight, 15);

    int slide = 0;
    while (e.state == ENEMY_STATE_ACTION && slide < 100) {
        const float vx = e.vx;
        Frame();
        slide++;
        const float braked = vx * 12 / 13; // a thirteenth lost, at rest below 0.2
        if (e.state == ENEMY_STATE_ACTION) {
            ASSERT_FLOAT_EQ(e.vx, std::fabs(braked) < 0.2f ? 0.0f : braked) << slide;
        }
    }
    EXPECT_EQ(slide, 6 + 32) << "the slide's two frames after the update that switched";
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    EXPECT_EQ(e.image, 0);
    EXPECT_EQ(e.age, 1);
}

// Started in the air, there is no jump; it falls from frame 2 on and, over
// a pit, ends after the 320-tick frame in the air state.
TEST_F(Kda, ALeapOverAPitEndsInTheAir) {
    ClearMap();
    EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.0f, 200.0f, ENEMY_STATE_IDLE, 1);
    e.airborne = 1;
    StartEnemyAction(&e, 0);
    e.age = 1;
    int updates = 0;
    while (e.state == ENEMY_STATE_ACTION && updates < 500) {
        Frame();
        updates++;
        ASSERT_NE(e.vx, -6.0f) << "no jump while airborne";
    }
    EXPECT_EQ(updates, 3 + 24 + 9 + 6 + 320);
    EXPECT_EQ(e.state, ENEMY_STATE_AIR);
    EXPECT_EQ(e.image, ENEMY_IMAGE_AIR);
    EXPECT_FLOAT_EQ(e.y, 625.0f)
        << "held at the arena floor, never landed; the ending update moves it once more "
           "without meeting the map";
    EXPECT_FLOAT_EQ(e.vy, 10.0f);
}

TEST_F(Kda, AirFallsAndLandsIdle) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDA, 300.0f, 400.0f, ENEMY_STATE_AIR, 0);
    e.airborne = 1;
    e.vx = 1.0f;
    e.age = 9;
    Frame();
    EXPECT_FLOAT_EQ(e.vy, 0.5f);
    EXPECT_FLOAT_EQ(e.y, 400.5f);
    EXPECT_EQ(e.image, ENEMY_IMAGE_AIR);
    Frames(40);
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    EXPECT_FLOAT_EQ(e.y, kFloorY);
    EXPECT_LE(e.age, 40);
}

TEST_F(Kda, AnimFrameByState) {
    struct Case {
        uint8_t state;
        int age, frame, cell;
    };
    const Case cases[] = {
        {ENEMY_STATE_IDLE, 13, 0, 2},   {ENEMY_STATE_IDLE, 18, 0, 0}, {ENEMY_STATE_MOVE, 5, 0, 1},
        {ENEMY_STATE_MOVE, 8, 0, 0},    {ENEMY_STATE_AIR, 20, 0, 0},  {5, 7, 0, 1},
        {ENEMY_STATE_ACTION, 99, 3, 3}, {ENEMY_STATE_HURT, 5, 0, 1},  {ENEMY_STATE_HURT, 13, 0, 2},
        {ENEMY_STATE_DOWN, 9, 0, 2},    {ENEMY_STATE_DOWN, 30, 0, 5}, {ENEMY_STATE_APPEAR, 40, 0, 0},
        {ENEMY_STATE_FROZEN, 40, 2, 0},
    };
    for (const Case& c : cases) {
        EnemySlot e{};
        e.type = ENEMY_TYPE_KDI;
        e.state = c.state;
        e.age = c.age;
        e.frame = (uint8_t)c.frame;
        EXPECT_EQ(GetEnemyAnimFrame(&e), c.cell) << (int)c.state << " age " << c.age;
    }
}

} // namespace
