// Kdf, the armoured slope-roller: its tables, when it rolls or slams, the
// slam with its armour, blast and shake, the roll on level ground (slowing,
// resting, uncurling and standing up) and down a long slope (up to 12 px per
// frame, then the rebound at the arena's side), its walk and its random
// draws frame by frame, and the cell it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/effect_log.h"
#include "support/enemy_table_check.h"
#include "support/stage3_enemy_world.h"

namespace {

class Kdf : public Stage3EnemyWorld {
  protected:
    static EnemySlot& Roller(float x, float y, uint8_t state, uint8_t facing, int age) {
        EnemySlot& e = Place(0, ENEMY_TYPE_KDF, x, y, state, facing);
        e.age = age;
        return e;
    }
    // A 45° slope falling to the right from (256, 32) to the arena's right
    // side (17 cells, from column 8 row 1 to column 24 row 17), with its
    // segments built as the map loader builds them, and nothing else.
    static void LongSlope() {
        ClearMap();
        std::memset(g_slopeTileUsed, 0, sizeof g_slopeTileUsed);
        for (int k = 0; k <= 16; k++)
            g_tileMap[1 + k][8 + k] = TILE_SLOPE_RISING;
        for (int c = 0; c < MAP_COLUMNS; c++)
            for (int r = 0; r < MAP_ROWS; r++)
                if (g_slopeTileUsed[r][c] != 1) BuildSlopeSegment(c, r, MAP_COLUMNS, MAP_ROWS, 0);
        for (int c = MAP_COLUMNS - 1; c >= 0; c--)
            for (int r = 0; r < MAP_ROWS; r++)
                if (g_slopeTileUsed[r][c] != 1) BuildSlopeSegment(c, r, MAP_COLUMNS, MAP_ROWS, 1);
    }
    // Standing on the long slope at x, as a walk onto it leaves it.
    static EnemySlot& OnSlope(float x, uint8_t state, uint8_t facing, int age) {
        EnemySlot& e = Roller(x, 32.0f + (x - 256.0f) - 16.0f, state, facing, age);
        e.onGround = 1;
        return e;
    }
    static void StartAction(EnemySlot& e, int action) {
        StartEnemyAction(&e, action);
        e.age = 1; // as after a start in the behaviour step
    }
};

TEST_F(Kdf, TablesAsWritten) {
    // The slam's frame 2 and the roll's frame 4 carry the spawn mark their
    // boxes need, which the written frame table leaves out.
    ExpectEnemyTables(
        kKdfBank,
        {
            {0, 3, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {1, 1, 1}},
            {1, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {1, 1}},
            {2, 3, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {1, 1, 1}},
            {3, 3, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 60, {1, 1, 1}},
            {4, 6, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 72, 40, 36, 36, {3, 3, 3, 3, 3, 3}},
            {5, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 48, 48, 24, 48, {1}},
            {6, 5, 5, 1, 24, 16, 70, 60, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {3, 48, 9, 6, 320}},
            {7, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {6, 48}},
            {8, 5, 5, 1, 24, 16, 100, 100, 4, 0, 0, 0, 0.0f, 64, 64, 32, 64, {18, 3, 3, 3, 320}},
            {9, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 48, 48, 24, 48, {999}},
            {10, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {12, 50}},
        },
        {{6, 2, 1, 96, 8, 4, 32, 32}, {8, 4, 1, 96, 8, 6, 34, 34}});
}

// Idle ages 4-24: the roll needs a slope under it and the target lower
// (within 640 × 224); otherwise the slam takes a target within 380 × 128.
// Difficulties 0-2 need the target ahead; 3-4 turn to it.
TEST_F(Kdf, RollsOnlyOnASlopeWithTheTargetBelow) {
    struct Case {
        const char* what;
        bool slope;
        int difficulty;
        uint8_t facing;
        float dx, dy;
        int age;
        int action; // -1 none
        uint8_t facingAfter;
    };
    const Case cases[] = {
        {"level ground, target below and near: a slam", false, 4, 0, 200, 100, 10, 0, 0},
        {"level ground, target far below: nothing", false, 4, 0, 200, 200, 10, -1, 0},
        {"slope, target below: a roll", true, 0, 0, 300, 200, 10, 2, 0},
        {"slope, target far below", true, 0, 0, 300, 224, 10, -1, 0},
        {"slope, target level: a slam", true, 0, 0, 300, 0, 10, 0, 0},
        {"slope, target above: a slam", true, 0, 0, 300, -100, 10, 0, 0},
        {"slope, target 640 away", true, 0, 0, 640, 100, 10, -1, 0},
        {"slope, target behind, normal", true, 2, 1, 300, 100, 10, -1, 1},
        {"slope, target behind, very hard", true, 3, 1, 300, 100, 10, 2, 0},
        {"slope, target behind close, extra", true, 4, 1, 100, 100, 10, 2, 0},
        {"slope, age 3", true, 0, 0, 300, 100, 3, -1, 0},
        {"slope, age 4", true, 0, 0, 300, 100, 4, 2, 0},
        {"slope, age 24", true, 0, 0, 300, 100, 24, 2, 0},
        {"slope, age 25", true, 0, 0, 300, 100, 25, -1, 0},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        float x = 400.0f, y = kFloorY;
        if (c.slope) {
            LongSlope();
            y = 32.0f + (x - 256.0f) - 16.0f;
        } else {
            ClearMap();
            SetFloor(15, 0, MAP_COLUMNS - 1);
        }
        EnemySlot& e = Roller(x, y, ENEMY_STATE_IDLE, c.facing, c.age);
        e.onGround = c.slope ? 1 : 0;
        e.angle = 77;
        PutTarget(x + c.dx, y + c.dy);
        SeedRandom(SeedGiving({{16, 0}}));
        Frame();
        SCOPED_TRACE(c.what);
        if (c.action < 0) {
            EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
        } else {
            EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
            EXPECT_EQ(e.action, c.action);
            if (c.action == 2) {
                EXPECT_EQ(e.angle, 0);
            }
        }
        EXPECT_EQ(e.facing, c.facingAfter);
        EXPECT_FLOAT_EQ(e.y, y) << "the probe leaves it where it stood";
        EXPECT_FLOAT_EQ(e.vy, 0.0f);
    }
}

// The slam: armoured at every update, a 51-tick crouch, the jump, and on
// landing a floor blast, a shake of at least 18 and the slide (6 + 48).
TEST_F(Kdf, SlamIsArmouredAndLandsWithABlastAndAShake) {
    for (int shakeBefore : {5, 30}) {
        ClearEffects();
        EnemySlot& e = Roller(300.0f, kFloorY, ENEMY_STATE_IDLE, 0, 5);
        StartAction(e, 0);
        int updates = 0, jumpAt = -1;
        while (e.action == 0 && updates < 200) {
            g_shakeTimer = shakeBefore;
            Frame();
            updates++;
            if (e.airborne && jumpAt < 0) jumpAt = updates;
            if (e.action == 0) {
                ASSERT_LT(e.hitWindow, 0) << "armoured, update " << updates;
            }
        }
        EXPECT_EQ(jumpAt, 3 + 48 + 1);
        ASSERT_EQ(e.action, 1) << "slides after landing";
        EXPECT_EQ(e.image, 7);
        EXPECT_EQ(g_shakeTimer, shakeBefore < 18 ? 18 : shakeBefore);
        EXPECT_NE(FindEffect(EFFECT_FLOOR_BLAST), nullptr);
        EXPECT_FLOAT_EQ(e.y, kFloorY);
        int slide = 0;
        while (e.state == ENEMY_STATE_ACTION && slide < 100) {
            Frame();
            slide++;
        }
        EXPECT_EQ(slide, 6 + 48);
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
        EXPECT_EQ(e.hitWindow, 0) << "the armour ends with the slam";
    }
}

// A roll started on level ground: curled 27 ticks, off at 1 px per frame,
// slowing by 5 % per update from age 9 until below 0.2, then at rest: the
// angle turns back upright, the body uncurls, and 49 ticks after it came to
// rest it stands idle. Armoured while it rolls, not at rest.
TEST_F(Kdf, RollOnLevelGroundStopsAndStandsUp49TicksLater) {
    EnemySlot& e = Roller(300.0f, kFloorY, ENEMY_STATE_IDLE, 0, 5);
    e.angle = 99;
    StartAction(e, 2);
    e.angle = 0;
    int updates = 0;
    while (e.frame < 4 && updates < 100) {
        Frame();
        updates++;
        ASSERT_LT(e.hitWindow, 0);
        ASSERT_FLOAT_EQ(e.x, 300.0f) << "curling up in place";
    }
    EXPECT_EQ(updates, 27);
    Frame(); // frame 4, age 1: off it goes
    EXPECT_FLOAT_EQ(e.vx, 1.0f);
    EXPECT_FLOAT_EQ(e.x, 301.0f);
    int rolling = 1;
    while (e.work0 == 0 && rolling < 200) {
        const float vx = e.vx;
        const int age = e.age;
        Frame();
        rolling++;
        ASSERT_LT(e.hitWindow, 0) << rolling;
        if (e.work0 == 0) {
            ASSERT_FLOAT_EQ(e.vx, age >= 9 ? (float)(vx * 0.95) : vx) << "age " << age;
        }
    }
    ASSERT_EQ(e.work0, 1);
    EXPECT_FLOAT_EQ(e.vx, 0.0f);
    EXPECT_EQ(e.age, 1) << "the rest clock restarted";
    EXPECT_EQ(rolling, 1 + 7 + 32) << "ages 2-8 at 1 px, then 0.95^32 is the first speed below 0.2";
    EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
    EXPECT_EQ(e.frame, 4);
    const uint8_t restAngle = e.angle;
    EXPECT_NE(restAngle, 0) << "it spun on odd ages";
    int rest = 0;
    while (e.state == ENEMY_STATE_ACTION && rest < 100) {
        EXPECT_EQ(GetEnemyAnimFrame(&e), std::max(4 - e.age / 4, 0)) << "uncurling, age " << e.age;
        const uint8_t angle = e.angle;
        Frame();
        rest++;
        if (e.state == ENEMY_STATE_ACTION) {
            EXPECT_GE(e.hitWindow, 0) << "not armoured at rest";
            EXPECT_EQ(e.angle, angle == 0 ? 0 : angle >= 244 ? 0 : (uint8_t)(angle + 12));
        }
    }
    EXPECT_EQ(rest, 49);
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    EXPECT_EQ(e.work0, 0);
    EXPECT_EQ(e.angle, 0);
}

// Down a long 45° slope falling to the right it gains 0.2 px per update up
// to 12, spinning by 16 steps on odd ages at full speed, and at the right
// side of the arena it bounces back up with a 12-frame freeze and a shake
// of 12, tumbles, lands and skids to a stop.
TEST_F(Kdf, RollDownASlopeReaches12AndRebounds) {
    LongSlope();
    EnemySlot& e = OnSlope(272.0f, ENEMY_STATE_IDLE, 0, 5);
    StartAction(e, 2);
    float top = 0.0f;
    int updates = 0;
    while (e.action == 2 && updates < 400) {
        const uint8_t angle = e.angle;
        const int age = e.age;
        Frame();
        updates++;
        top = std::max(top, e.vx);
        if (e.action == 2 && e.vx == 12.0f && age % 2 == 1) {
            ASSERT_EQ((uint8_t)(angle - e.angle), 16) << "the spin is capped at 16 steps";
        }
        if (e.action == 2) {
            ASSERT_EQ(e.airborne, 0) << "it keeps to the slope, update " << updates;
        }
    }
    EXPECT_FLOAT_EQ(top, 12.0f);
    ASSERT_EQ(e.action, 3) << "rebounded";
    EXPECT_EQ(e.image, 9);
    EXPECT_FLOAT_EQ(e.vx, -2.0f);
    EXPECT_FLOAT_EQ(e.vy, -5.0f);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.hitStop, 11) << "12, one of it spent";
    EXPECT_EQ(g_shakeTimer, 12);
    const float x = e.x, y = e.y;
    for (int k = 0; k < 11; k++) {
        Frame();
        ASSERT_FLOAT_EQ(e.x, x) << "frozen " << k;
        ASSERT_FLOAT_EQ(e.y, y);
    }
    Frame();
    EXPECT_FLOAT_EQ(e.x, x - 2.0f) << "moving again";
    EXPECT_FLOAT_EQ(e.y, y - 5.0f);
    int flight = 0;
    while (e.action == 3 && flight < 200) {
        Frame();
        flight++;
        if (e.action == 3 && e.age <= 12) {
            ASSERT_FLOAT_EQ(e.vy, -5.0f) << "rising before age 13";
        }
    }
    ASSERT_EQ(e.action, 4) << "skids after landing";
    EXPECT_EQ(e.image, 10);
    int skid = 0;
    while (e.state == ENEMY_STATE_ACTION && skid < 200) {
        Frame();
        skid++;
    }
    EXPECT_EQ(skid, 12 + 50);
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
}

// The rebound's gravity is 0.4 added in double precision, as Kdc's: from
// -5 the 14th step gives 0.60000056 where a single-precision 0.4 would give
// 0.60000062.
TEST_F(Kdf, ReboundFallsByADouble04) {
    EnemySlot& e = Roller(400.0f, 100.0f, ENEMY_STATE_ACTION, 0, 0);
    e.action = 3;
    e.image = 9;
    e.airborne = 1;
    e.vy = -5.0f;
    e.age = 13; // past the rise
    float vy = -5.0f;
    for (int step = 1; step <= 20; step++) {
        Frame();
        vy = (float)(vy + 0.4);
        ASSERT_EQ(e.action, 3);
        ASSERT_EQ(e.vy, vy) << "step " << step;
    }
}

// Starting a roll sets a running shake below 18 to 12 (raising a weaker one
// too) and leaves a stronger one alone; a roll started in the air does not
// move off.
TEST_F(Kdf, RollStartShake) {
    struct Case {
        int before, after;
    };
    for (const Case& c : {Case{0, 12}, Case{11, 12}, Case{17, 12}, Case{18, 18}, Case{30, 30}}) {
        EnemySlot& e = Roller(300.0f, kFloorY, ENEMY_STATE_ACTION, 1, 1);
        e.action = 2;
        e.image = 8;
        e.frame = 4;
        g_shakeTimer = c.before;
        RunEnemyActionHandler(&e);
        EXPECT_EQ(g_shakeTimer, c.after) << c.before;
        EXPECT_FLOAT_EQ(e.vx, -1.0f);
    }
    EnemySlot& e = Roller(300.0f, 200.0f, ENEMY_STATE_ACTION, 0, 1);
    e.action = 2;
    e.image = 8;
    e.frame = 4;
    e.airborne = 1;
    g_shakeTimer = 3;
    RunEnemyActionHandler(&e);
    EXPECT_FLOAT_EQ(e.vx, 0.0f);
    EXPECT_EQ(g_shakeTimer, 3);
}

// Random draws per frame, on level ground with the target out of reach.
TEST_F(Kdf, DrawsPerFrame) {
    struct Case {
        const char* what;
        uint8_t state;
        int age, draws;
    };
    const Case cases[] = {
        {"entrance", ENEMY_STATE_APPEAR, 10, 0},   {"idle before 16", ENEMY_STATE_IDLE, 15, 0},
        {"idle from 16", ENEMY_STATE_IDLE, 16, 1}, {"walk to 24", ENEMY_STATE_MOVE, 24, 1},
        {"walk past 24", ENEMY_STATE_MOVE, 25, 2}, {"air", ENEMY_STATE_AIR, 5, 0},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Roller(400.0f, kFloorY, c.state, 0, c.age);
        if (c.state == ENEMY_STATE_MOVE) e.vx = 3.5f;
        if (c.state == ENEMY_STATE_AIR) {
            e.y = 200.0f;
            e.airborne = 1;
        }
        EXPECT_EQ(CountDraws([] { Frame(); }, SeedGiving({{16, 0}, {64, 64}})), c.draws) << c.what;
    }
    // The turn is drawn only when the walk starts: r16 = 1, then r4.
    for (int flip : {0, 1}) {
        EnemySlot& e = Roller(400.0f, kFloorY, ENEMY_STATE_IDLE, 0, 16);
        EXPECT_EQ(CountDraws([] { Frame(); }, SeedGiving({{16, 1}, {4, flip}})), 2);
        EXPECT_EQ(e.state, ENEMY_STATE_MOVE);
        EXPECT_EQ(e.facing, flip == 1 ? 1 : 0);
        EXPECT_FLOAT_EQ(e.vx, flip == 1 ? -3.5f : 3.5f);
        EXPECT_FLOAT_EQ(e.x, flip == 1 ? 396.5f : 403.5f);
    }
}

// The walk stops for a target ahead on the draw: within 360 × 128, or
// within 600 × 214 and lower while it stands on a slope.
TEST_F(Kdf, WalkStopsForATargetAhead) {
    struct Case {
        float dx, dy;
        uint8_t onGround;
        bool stops;
    };
    const Case cases[] = {
        {359, 127, 0, true}, {360, 0, 0, false},    {500, 100, 0, false}, {500, 100, 1, true},
        {599, 213, 1, true}, {500, -100, 1, false}, {-100, 0, 0, false},
    };
    for (const Case& c : cases) {
        LongSlope();
        if (!c.onGround) SetFloor(15, 0, MAP_COLUMNS - 1);
        EnemySlot& e = c.onGround ? OnSlope(300.0f, ENEMY_STATE_MOVE, 0, 30)
                                  : Roller(100.0f, kFloorY, ENEMY_STATE_MOVE, 0, 30);
        e.vx = 3.5f;
        PutTarget(e.x + 3.5f + c.dx, e.y + c.dy);
        SeedRandom(SeedGiving({{16, 1}, {64, 64}}));
        Frame();
        EXPECT_EQ(e.state, c.stops ? ENEMY_STATE_IDLE : ENEMY_STATE_MOVE)
            << c.dx << " " << c.dy << " slope " << (int)c.onGround;
    }
}

TEST_F(Kdf, AnimFrameByState) {
    struct Case {
        uint8_t state, action;
        uint16_t work0;
        int age, frame, cell;
    };
    const Case cases[] = {
        {ENEMY_STATE_IDLE, 0, 0, 13, 0, 2},   {ENEMY_STATE_MOVE, 0, 0, 5, 0, 1},
        {ENEMY_STATE_AIR, 0, 0, 20, 0, 0},    {ENEMY_STATE_ACTION, 0, 0, 9, 3, 3},
        {ENEMY_STATE_ACTION, 2, 0, 40, 4, 4}, {ENEMY_STATE_ACTION, 2, 1, 0, 4, 4},
        {ENEMY_STATE_ACTION, 2, 1, 7, 4, 3},  {ENEMY_STATE_ACTION, 2, 1, 16, 4, 0},
        {ENEMY_STATE_ACTION, 2, 1, 40, 4, 0}, {ENEMY_STATE_ACTION, 1, 1, 40, 1, 1},
        {ENEMY_STATE_HURT, 0, 0, 13, 0, 2},   {ENEMY_STATE_DOWN, 0, 0, 30, 0, 5},
        {ENEMY_STATE_APPEAR, 0, 0, 50, 0, 0},
    };
    for (const Case& c : cases) {
        EnemySlot e{};
        e.type = ENEMY_TYPE_KDF;
        e.state = c.state;
        e.action = c.action;
        e.work0 = c.work0;
        e.age = c.age;
        e.frame = (uint8_t)c.frame;
        EXPECT_EQ(GetEnemyAnimFrame(&e), c.cell)
            << (int)c.state << " action " << (int)c.action << " age " << c.age;
    }
}

} // namespace
