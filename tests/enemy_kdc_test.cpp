// Kdc, the charger: which attack it picks by distance and difficulty, its
// random draws idle and walking, the charge across the arena with the
// rebound at the far side, the hop where the charge meets rising ground,
// and the skid that ends it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/enemy_world.h"

namespace {

class Kdc : public EnemyWorld {
  protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        g_difficulty = 0;
        RunEnemyInitActions(ENEMY_TYPE_KDC, 1);
        RunEnemyInitFrames(ENEMY_TYPE_KDC, 1);
        g_enemyResourceSlot[ENEMY_TYPE_KDC] = 1;
    }
    static EnemySlot& Charger(uint8_t state, int age, uint8_t facing = 0, float x = 400.0f) {
        EnemySlot& e = Place(0, ENEMY_TYPE_KDC, x, kFloorY, state, facing);
        e.age = age;
        return e;
    }
};

// The leap for |dx| < 180 and |dy| < 128, else the charge for |dx| < 640
// and |dy| < 48; difficulties 0-2 only ahead, 3-4 turning to either side.
TEST_F(Kdc, AttackByDistanceAndDifficulty) {
    struct Case {
        int difficulty;
        uint8_t facing;
        float dx, dy;
        int action; // -1: none
        uint8_t facingAfter;
    };
    const Case cases[] = {
        {0, 0, 179, 127, 0, 0}, {0, 0, 180, 0, 2, 0},    {0, 0, 639, 47, 2, 0},   {0, 0, 640, 0, -1, 0},
        {0, 0, 300, 48, -1, 0}, {0, 0, 179, 128, -1, 0}, {0, 0, 100, 47, 0, 0},   {2, 1, 300, 0, -1, 1},
        {1, 1, -300, 0, 2, 1},  {2, 1, -100, 0, 0, 1},   {0, 0, 0, 0, 0, 0},      {1, 1, 0, 0, -1, 1},
        {3, 1, 300, 0, 2, 0},   {4, 0, -100, 100, 0, 1}, {4, 0, -1000, 0, -1, 0}, {3, 0, -639, -47, 2, 1},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Charger(ENEMY_STATE_IDLE, 10, c.facing);
        PutTarget(400.0f + c.dx, kFloorY + c.dy);
        Frame();
        const std::string what = "d" + std::to_string(c.difficulty) + " facing " + std::to_string(c.facing) +
                                 " dx " + std::to_string((int)c.dx) + " dy " + std::to_string((int)c.dy);
        if (c.action < 0) {
            EXPECT_EQ(e.state, ENEMY_STATE_IDLE) << what;
        } else {
            EXPECT_EQ(e.state, ENEMY_STATE_ACTION) << what;
            EXPECT_EQ(e.action, c.action) << what;
            EXPECT_EQ(e.image, c.action + 6) << what;
        }
        EXPECT_EQ(e.facing, c.facingAfter) << what;
    }
}

// Idle draws a walk start from age 16 and, only when the walk starts, a
// 1-in-5 turn; walking, a stop check after age 24, then its end draw.
TEST_F(Kdc, DrawsFrameByFrame) {
    struct Case {
        uint8_t state;
        int age, first; // the value given to the first draw
        int draws;
    };
    const Case cases[] = {
        {ENEMY_STATE_IDLE, 15, 1, 0}, {ENEMY_STATE_IDLE, 16, 0, 1}, {ENEMY_STATE_IDLE, 16, 1, 2},
        {ENEMY_STATE_IDLE, 60, 2, 1}, {ENEMY_STATE_MOVE, 0, 0, 1},  {ENEMY_STATE_MOVE, 24, 0, 1},
        {ENEMY_STATE_MOVE, 25, 0, 2}, {ENEMY_STATE_MOVE, 25, 1, 2},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Charger(c.state, c.age);
        e.vx = c.state == ENEMY_STATE_MOVE ? 3.5f : 0.0f;
        EXPECT_EQ(CountDraws([] { Frame(); }, SeedGiving({{16, c.first}})), c.draws)
            << (int)c.state << " age " << c.age << " first " << c.first;
    }
    // A 1 of the stop check with the target ahead within 600 x 80 stops
    // the walk before its end draw.
    EnemySlot& e = Charger(ENEMY_STATE_MOVE, 25);
    e.vx = 3.5f;
    PutTarget(999.0f, kFloorY - 79.0f);
    EXPECT_EQ(CountDraws([] { Frame(); }, SeedGiving({{16, 1}})), 1);
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
}

TEST_F(Kdc, WalksAt3Point5AndSometimesTurnsAsItSetsOff) {
    for (int flip : {0, 1}) {
        EnemySlot& e = Charger(ENEMY_STATE_IDLE, 16, 1);
        SeedRandom(SeedGiving({{16, 1}, {4, flip}}));
        Frame();
        ASSERT_EQ(e.state, ENEMY_STATE_MOVE);
        EXPECT_EQ(e.facing, flip ? 0 : 1);
        EXPECT_FLOAT_EQ(e.vx, flip ? 3.5f : -3.5f);
        EXPECT_FLOAT_EQ(e.x, flip ? 403.5f : 396.5f);
    }
}

// A walk ends once its age reaches 24 + the draw: as early as 24, at the
// latest at 88.
TEST_F(Kdc, WalksEndByAge88) {
    struct Case {
        int age, draw;
        bool ends;
    };
    const Case cases[] = {{23, 0, false}, {24, 0, true}, {87, 64, false}, {88, 64, true}, {50, 26, true}};
    for (const Case& c : cases) {
        EnemySlot& e = Charger(ENEMY_STATE_MOVE, c.age);
        e.vx = 3.5f;
        if (c.age > 24)
            SeedRandom(SeedGiving({{16, 0}, {64, c.draw}}));
        else
            SeedRandom(SeedGiving({{64, c.draw}}));
        Frame();
        EXPECT_EQ(e.state, c.ends ? ENEMY_STATE_IDLE : ENEMY_STATE_MOVE) << c.age << " " << c.draw;
    }
}

// The charge: 38 ticks of wind-up, then level flight at 14 px a frame a
// pixel above the floor; at the far side it rebounds (vx -2, vy -5) with a
// 12-frame hit-stop and a shake of 12, rising at 5 px a frame for 14 moves
// (the rebound's own update included) before gravity, and skids on landing.
TEST_F(Kdc, ChargeCrossesTheArenaAndRebounds) {
    EnemySlot& e = Charger(ENEMY_STATE_IDLE, 0, 0, 100.0f);
    StartEnemyAction(&e, 2);
    e.age = 1; // as after a start in the behaviour step
    int update = 0;
    while (!e.airborne && update < 60) {
        Frame();
        update++;
        if (!e.airborne) {
            ASSERT_FLOAT_EQ(e.x, 100.0f) << "winding up, update " << update;
        }
    }
    EXPECT_EQ(update, 39);
    EXPECT_EQ(e.frame, 6);
    EXPECT_FLOAT_EQ(e.vx, 14.0f);
    EXPECT_FLOAT_EQ(e.x, 114.0f);
    EXPECT_FLOAT_EQ(e.y, kFloorY - 1.0f);
    float lastX = e.x;
    int flight = 0;
    while (e.action == 2 && flight < 100) {
        Frame();
        flight++;
        if (e.action == 2) {
            ASSERT_FLOAT_EQ(e.y, kFloorY - 1.0f) << "level flight";
            ASSERT_GE(e.x, lastX);
        }
        lastX = e.x;
    }
    ASSERT_EQ(e.action, 3) << "rebound";
    EXPECT_EQ(e.image, 9);
    EXPECT_EQ(g_shakeTimer, 12);
    EXPECT_EQ(e.hitStop, 11) << "12, counted down once after its own update";
    EXPECT_FLOAT_EQ(e.vx, -2.0f);
    EXPECT_FLOAT_EQ(e.x, 773.0f) << "775 and its own update's move";
    EXPECT_FLOAT_EQ(e.y, kFloorY - 6.0f) << "moved in its own update";
    int frozen = 0, fiveUp = 1; // the rebound's own update rose 5 px
    float y = e.y;
    while (frozen + fiveUp < 40) {
        Frame();
        if (e.y == y)
            frozen++;
        else if (y - e.y == 5.0f)
            fiveUp++;
        else
            break;
        y = e.y;
    }
    EXPECT_EQ(frozen, 11);
    EXPECT_EQ(fiveUp, 14) << "70 px at 5 a frame";
    EXPECT_FLOAT_EQ(e.vy, (float)(-5 + 0.4)) << "then gravity 0.4";
    int air = 0;
    while (e.action == 3 && air < 200) {
        Frame();
        air++;
    }
    EXPECT_EQ(e.action, 4) << "skid";
    EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
    EXPECT_FLOAT_EQ(e.y, kFloorY);
    while (e.state == ENEMY_STATE_ACTION && air < 400) {
        Frame();
        air++;
    }
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
}

// Charging left, the side is x - 10 <= 14 (x is held at 24 by the map).
TEST_F(Kdc, ReboundsOffTheLeftSideToo) {
    EnemySlot& e = Charger(ENEMY_STATE_ACTION, 2, 1, 200.0f);
    e.action = 2;
    e.image = 8;
    e.frame = 6;
    e.airborne = 1;
    e.y = kFloorY - 1.0f;
    e.vx = -14.0f;
    for (int k = 0; k < 20 && e.action == 2; k++)
        Frame();
    EXPECT_EQ(e.action, 3);
    EXPECT_FLOAT_EQ(e.vx, 2.0f);
}

// Rising ground under the charge clears `airborne`: it hops (vx x 0.1, vy
// -8) into the rebound, with the same freeze and shake.
TEST_F(Kdc, HopsWhereTheChargeMeetsRisingGround) {
    g_slopeSegments[0] = SlopeSegment{1, TILE_SLOPE_FALLING, 500, 400, 420, 480};
    EnemySlot& e = Charger(ENEMY_STATE_ACTION, 2, 0, 300.0f);
    e.action = 2;
    e.image = 8;
    e.frame = 6;
    e.airborne = 1;
    e.y = kFloorY - 1.0f;
    e.vx = 14.0f;
    for (int k = 0; k < 20 && e.action == 2; k++)
        Frame();
    ASSERT_EQ(e.action, 3);
    EXPECT_FLOAT_EQ(e.vx, 1.4f);
    EXPECT_FLOAT_EQ(e.vy, -8.0f);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.hitStop, 11);
    EXPECT_EQ(g_shakeTimer, 12);
    EXPECT_GT(e.x, 420.0f);
}

TEST_F(Kdc, AnimFrameIsTheWalkersTable) {
    struct Case {
        uint8_t state;
        int age, frame, cell;
    };
    const Case cases[] = {{ENEMY_STATE_IDLE, 13, 0, 2},  {ENEMY_STATE_MOVE, 5, 0, 1},
                          {ENEMY_STATE_AIR, 7, 0, 1},    {ENEMY_STATE_ACTION, 9, 6, 6},
                          {ENEMY_STATE_HURT, 30, 0, 2},  {ENEMY_STATE_DOWN, 30, 0, 5},
                          {ENEMY_STATE_APPEAR, 40, 0, 0}};
    for (const Case& c : cases)
        for (int type : {ENEMY_TYPE_KDC, ENEMY_TYPE_KDD}) {
            EnemySlot e{};
            e.type = (uint8_t)type;
            e.state = c.state;
            e.age = c.age;
            e.frame = (uint8_t)c.frame;
            EXPECT_EQ(GetEnemyAnimFrame(&e), c.cell) << type << " state " << (int)c.state;
        }
}

} // namespace
