// Kdd, the bomb thrower: when it throws, its random draws idle and walking,
// and the throw's puff and recoil.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "shell/shell.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "support/effect_log.h"
#include "support/enemy_world.h"

namespace {

class Kdd : public EnemyWorld {
  protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        g_difficulty = 0;
        RunEnemyInitActions(ENEMY_TYPE_KDD, 1);
        RunEnemyInitFrames(ENEMY_TYPE_KDD, 1);
        g_enemyResourceSlot[ENEMY_TYPE_KDD] = 1;
    }
    static EnemySlot& Thrower(uint8_t state, int age, uint8_t facing = 0, float x = 400.0f) {
        EnemySlot& e = Place(0, ENEMY_TYPE_KDD, x, kFloorY, state, facing);
        e.age = age;
        return e;
    }
};

// A target in front within 300 x 160, in the idle window 4-24, on every
// difficulty; behind or beyond, never.
TEST_F(Kdd, ThrowsOnlyAtATargetInFrontWithin300) {
    struct Case {
        int difficulty, age;
        uint8_t facing;
        float dx, dy;
        bool throws;
    };
    const Case cases[] = {
        {0, 10, 0, 299, 159, true},  {4, 10, 0, 299, -159, true}, {0, 10, 0, 300, 0, false},
        {0, 10, 0, 100, 160, false}, {4, 10, 0, -100, 0, false},  {3, 10, 1, -100, 0, true},
        {0, 10, 0, 0, 0, true},      {0, 10, 1, 0, 0, false},     {0, 3, 0, 100, 0, false},
        {0, 4, 0, 100, 0, true},     {0, 24, 0, 100, 0, true},    {0, 25, 0, 100, 0, false},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Thrower(ENEMY_STATE_IDLE, c.age, c.facing);
        PutTarget(400.0f + c.dx, kFloorY + c.dy);
        const int draws = CountDraws([] { Frame(); });
        const std::string what = "d" + std::to_string(c.difficulty) + " age " + std::to_string(c.age) +
                                 " dx " + std::to_string((int)c.dx) + " dy " + std::to_string((int)c.dy);
        EXPECT_EQ(e.state, c.throws ? ENEMY_STATE_ACTION : ENEMY_STATE_IDLE) << what;
        EXPECT_EQ(e.facing, c.facing) << what << ": it never turns to throw";
        if (c.throws) {
            EXPECT_EQ(draws, 0) << what;
        }
    }
}

// Idle draws a walk start from age 32; walking, a stop check after age 24,
// then its end draw (the stop check's 1 ends it only with the target in
// range).
TEST_F(Kdd, DrawsFrameByFrame) {
    struct Case {
        uint8_t state;
        int age, first;
        bool targetInRange;
        int draws;
    };
    const Case cases[] = {
        {ENEMY_STATE_IDLE, 31, 1, false, 0}, {ENEMY_STATE_IDLE, 32, 0, false, 1},
        {ENEMY_STATE_IDLE, 32, 1, false, 1}, {ENEMY_STATE_MOVE, 0, 0, false, 1},
        {ENEMY_STATE_MOVE, 24, 1, true, 1},  {ENEMY_STATE_MOVE, 25, 0, true, 2},
        {ENEMY_STATE_MOVE, 25, 1, false, 2}, {ENEMY_STATE_MOVE, 25, 1, true, 1},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Thrower(c.state, c.age);
        e.vx = c.state == ENEMY_STATE_MOVE ? 1.5f : 0.0f;
        PutTarget(c.targetInRange ? 600.0f : 2000.0f, kFloorY);
        EXPECT_EQ(CountDraws([] { Frame(); }, SeedGiving({{16, c.first}})), c.draws)
            << (int)c.state << " age " << c.age << " first " << c.first;
        if (c.state == ENEMY_STATE_IDLE && c.age == 32 && c.first == 1) {
            EXPECT_EQ(e.state, ENEMY_STATE_MOVE);
            EXPECT_FLOAT_EQ(e.x, 401.5f);
        }
    }
}

// The throw: 32 + 4 ticks of wind-up; at frame 2 age 1 a puff (effect 15,
// life 16) and a step back at 1 px, braked by 0.85 every update of the
// action, that one included.
TEST_F(Kdd, ThrowPuffsAndRecoils) {
    for (uint8_t facing : {0, 1}) {
        std::memset(g_effects, 0, sizeof g_effects);
        EnemySlot& e = Thrower(ENEMY_STATE_IDLE, 0, facing);
        StartEnemyAction(&e, 0);
        e.age = 1;
        int update = 0;
        while (e.vx == 0.0f && update < 60) {
            Frame();
            update++;
        }
        EXPECT_EQ(update, 37);
        EXPECT_EQ(e.frame, 2);
        const float back = facing ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(e.vx, (float)(back * 0.85));
        EXPECT_FLOAT_EQ(e.x, 400.0f + e.vx);
        const Effect* puff = FindEffect(15);
        ASSERT_NE(puff, nullptr);
        EXPECT_EQ(puff->life, 16);
        while (e.state == ENEMY_STATE_ACTION)
            Frame();
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
        EXPECT_EQ(e.frame, 0);
    }
}

} // namespace
