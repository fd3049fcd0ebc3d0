// Fac, the flying caster: its tables, the familiars it summons by difficulty
// and free slots, when it teleports, fires or watches, the teleport itself
// (out of reach, the jump at age 42), the patrol's teleport on the harder
// difficulties, its random draws frame by frame, and the cell it shows.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/enemy_table_check.h"
#include "support/stage3_enemy_world.h"

namespace {

class Fac : public Stage3EnemyWorld {
  protected:
    // A Fac hovering at (400, 300), well above the floor.
    static EnemySlot& Caster(int slot, uint8_t state, uint8_t facing, int age) {
        EnemySlot& e = Place(slot, ENEMY_TYPE_FAC, 400.0f, 300.0f, state, facing);
        e.age = age;
        e.airborne = 1;
        e.image = state == ENEMY_STATE_MOVE ? ENEMY_IMAGE_MOVE : ENEMY_IMAGE_STAND;
        return e;
    }
    static int CountKde() {
        int n = 0;
        for (const EnemySlot& e : g_enemySlots)
            if (e.state != ENEMY_STATE_FREE && e.type == ENEMY_TYPE_KDE) n++;
        return n;
    }
};

TEST_F(Fac, TablesAsWritten) {
    const std::vector<int> three = {1, 1, 1}, one = {1};
    // The fire action's shot carries its mark at tick 0 of the one-tick frame 2.
    ExpectEnemyTables(
        kFacBank,
        {
            {0, 3, 3, 1, 24, 2, 4, 0, 0, 0, 0, 0, 0.0f, 80, 80, 40, 76, three},
            {1, 3, 3, 1, 24, 2, 4, 0, 0, 0, 0, 0, 0.0f, 80, 80, 40, 76, three},
            {2, 3, 3, 1, 24, 2, 4, 0, 0, 0, 0, 0, 0.0f, 80, 80, 40, 76, three},
            {3, 1, 1, 1, 24, 2, 4, 0, 0, 0, 0, 0, 0.0f, 80, 80, 40, 76, one},
            {4, 1, 1, 1, 24, 2, 4, 0, 0, 0, 0, 0, 0.0f, 80, 80, 40, 76, one},
            {5, 1, 1, 1, 24, 2, 4, 0, 0, 0, 0, 0, 0.0f, 80, 80, 40, 76, one},
            {6, 4, 4, 1, 16, 12, 9, 16, 0, 1, 0, 0, 6.0f, 80, 80, 40, 76, {1, 1, 1, 64}},
            {7, 7, 4, 2, 16, 12, 9, 16, 0, 1, 0, 0, 6.0f, 80, 80, 40, 76, {4, 4, 4, 4, 4, 4, 4}},
            {8, 1, 1, 1, 16, 12, 9, 16, 0, 1, 0, 0, 6.0f, 80, 80, 40, 76, {96}},
            {9, 9, 6, 2, 16, 12, 9, 16, 0, 1, 0, 0, 6.0f, 80, 80, 40, 76, {4, 4, 4, 4, 4, 4, 4, 4, 4}},
        },
        {{6, 2, 0, 60, 12, -24, 20, 24}});
}

// At age 32 of its entrance: one familiar on difficulties 0-1, two on 2,
// three on 3-4, all at one point 32 px ahead and 64 px up, each with the
// Fac's slot as its master; a pool with few free slots gives fewer.
TEST_F(Fac, SummonsFamiliarsByDifficultyAndFreeSlots) {
    struct Case {
        int difficulty, slotCount;
        uint8_t facing;
        int familiars;
        float x;
        int16_t hp;
    };
    const Case cases[] = {
        {0, 32, 0, 1, 432, 9999},  {1, 32, 1, 1, 368, 9999},  {2, 32, 0, 2, 432, 11998},
        {3, 32, 1, 3, 368, 13498}, {4, 32, 0, 3, 432, 13498}, {4, 8, 0, 3, 432, 13498},
        {4, 7, 0, 2, 432, 13498},  {3, 6, 1, 1, 368, 13498},  {2, 5, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (EnemySlot& s : g_enemySlots)
            s = EnemySlot{};
        g_difficulty = (uint8_t)c.difficulty;
        g_enemySlotCount = (uint8_t)c.slotCount;
        for (int k = 0; k < 4; k++) // other enemies in the low slots
            Place(k, ENEMY_TYPE_KDA, 100.0f, kFloorY, ENEMY_STATE_IDLE);
        EnemySlot& e = Caster(4, ENEMY_STATE_APPEAR, c.facing, 32);
        e.work1 = 1; // pending since age 1
        RunEnemyBehaviour(&e, 4);
        EXPECT_EQ(CountKde(), c.familiars) << "d" << c.difficulty << " slots " << c.slotCount;
        EXPECT_EQ(e.work1, 0);
        for (int k = 5; k < 5 + c.familiars; k++) {
            const EnemySlot& kde = g_enemySlots[k];
            EXPECT_EQ(kde.state, ENEMY_STATE_APPEAR) << k;
            EXPECT_FLOAT_EQ(kde.x, c.x) << k;
            EXPECT_FLOAT_EQ(kde.y, 236.0f) << k;
            EXPECT_EQ(kde.work0, 4) << "the master's slot";
            EXPECT_EQ(kde.hp, c.hp) << "d" << c.difficulty;
        }
    }
}

// The summons are asked for at age 1 and made at age 32 only, once.
TEST_F(Fac, SummonsOnlyAtAge32OfItsEntrance) {
    g_difficulty = 3;
    EnemySlot& e = Caster(0, ENEMY_STATE_APPEAR, 0, 1);
    Frames(31);
    EXPECT_EQ(e.age, 32);
    EXPECT_EQ(e.work1, 1);
    EXPECT_EQ(CountKde(), 0);
    Frame();
    EXPECT_EQ(CountKde(), 3);
    Frames(100);
    EXPECT_EQ(CountKde(), 3);
    EXPECT_NE(e.state, ENEMY_STATE_APPEAR);

    // A Fac that has left its entrance by then never summons.
    for (EnemySlot& s : g_enemySlots)
        s = EnemySlot{};
    EnemySlot& f = Caster(0, ENEMY_STATE_IDLE, 0, 32);
    f.work1 = 1;
    Frame();
    EXPECT_EQ(CountKde(), 0);
}

// Idle ages 2-11: close in front it teleports (96 px, 128 on 3-4); else it
// fires (ahead within 256 × 144, or either side within 320 × 192 on 3-4
// after a turn); then, within 250 px, it turns to the character unless the
// seven-in-eight draw says no.
TEST_F(Fac, IdleTeleportsFiresOrWatches) {
    struct Case {
        int difficulty;
        uint8_t facing;
        float dx, dy;
        int age, watch;
        int action; // -1: none
        uint8_t facingAfter;
    };
    const Case cases[] = {
        {0, 0, 95, 95, 5, 0, 2, 0},   {0, 0, 96, 0, 5, 0, 0, 0},     {2, 1, 95, 0, 5, 0, -1, 1},
        {2, 1, 95, 0, 5, 1, -1, 0},   {3, 0, 127, -127, 5, 0, 2, 0}, {3, 1, 127, 0, 5, 0, 0, 0},
        {4, 0, 319, 191, 5, 0, 0, 0}, {4, 0, 320, 0, 5, 0, -1, 0},   {1, 0, 255, 143, 5, 0, 0, 0},
        {1, 0, 256, 0, 5, 0, -1, 0},  {1, 0, 100, 144, 5, 0, -1, 0}, {0, 0, 50, 0, 1, 0, -1, 0},
        {0, 0, 50, 0, 12, 0, -1, 0},  {0, 0, 50, 0, 2, 0, 2, 0},     {0, 0, 50, 0, 11, 0, 2, 0},
        {0, 1, 0, 0, 5, 1, -1, 1},    {0, 0, 0, 0, 5, 0, 2, 0},      {2, 1, -300, 0, 5, 7, -1, 1},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Caster(0, ENEMY_STATE_IDLE, c.facing, c.age);
        PutTarget(400.0f + c.dx, 300.0f + c.dy);
        SeedRandom(SeedGiving({{7, c.watch}}));
        Frame();
        SCOPED_TRACE(testing::Message() << "d" << c.difficulty << " facing " << (int)c.facing << " dx "
                                        << c.dx << " dy " << c.dy << " age " << c.age);
        if (c.action < 0) {
            EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
        } else {
            EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
            EXPECT_EQ(e.action, c.action);
            EXPECT_EQ(e.work0, c.action == 0 ? 1 : 0) << "set while it fires";
        }
        EXPECT_EQ(e.facing, c.facingAfter);
    }
}

// The teleport: out of reach at every update, a sound at 32, the jump at 42
// (x drawn before y) lifted 16 px at a time out of the floor, and the end
// after 96 updates in the air state.
TEST_F(Fac, TeleportIsOutOfReachAndJumpsAtAge42) {
    g_seVolume = 100;
    EnemySlot& e = Caster(0, ENEMY_STATE_IDLE, 0, 5);
    e.vx = 2.0f;
    StartEnemyAction(&e, 2);
    e.age = 1; // as after a start in the behaviour step
    int updates = 0;
    while (e.state == ENEMY_STATE_ACTION && updates < 200) {
        if (e.age == 42) SeedRandom(SeedGiving({{680, 336}, {380, 368}}));
        ClearSoundEffectFlags();
        Frame();
        updates++;
        if (e.state == ENEMY_STATE_ACTION) {
            ASSERT_GT(e.hitWindow, 0) << "update " << updates;
        }
        EXPECT_EQ(g_sePlayed[SE_ACT09], updates == 32 ? 1 : 0) << updates;
        if (updates == 42) {
            EXPECT_FLOAT_EQ(e.x, 400.0f) << "64 + 336, its speed braked away";
            EXPECT_FLOAT_EQ(e.y, 448.0f) << "96 + 368 = 464 meets the floor below: lifted once";
        }
    }
    EXPECT_EQ(updates, 96);
    EXPECT_EQ(e.state, ENEMY_STATE_AIR);
    EXPECT_EQ(e.hitWindow, 1) << "still out of reach in the frame after";
}

// The lift stops at 33 steps, or once the box has left the grid above.
TEST_F(Fac, TheJumpLiftsAtMost33Times) {
    for (int c = 0; c < MAP_COLUMNS; c++)
        for (int r = 0; r < MAP_ROWS; r++)
            g_tileMap[r][c] = 1;
    EnemySlot& e = Caster(0, ENEMY_STATE_ACTION, 0, 42);
    e.action = 2;
    e.image = 8;
    SeedRandom(SeedGiving({{680, 336}, {380, 380}}));
    RunEnemyActionHandler(&e);
    EXPECT_FLOAT_EQ(e.y, 476.0f - 33 * 16.0f);
    SeedRandom(SeedGiving({{680, 336}, {380, 0}}));
    e.age = 42;
    RunEnemyActionHandler(&e);
    EXPECT_FLOAT_EQ(e.y, 96.0f - 9 * 16.0f) << "reads empty once the box's bottom row is above the grid";
}

// A patrol teleports only on difficulties 2-4, and only at ages 15, 31,
// 47, ... (one chance in 17); the familiars' mode word is kept.
TEST_F(Fac, PatrolTeleportsOnlyOnHardAndAbove) {
    for (int d = 0; d <= 4; d++) {
        g_difficulty = (uint8_t)d;
        EnemySlot& e = Caster(0, ENEMY_STATE_MOVE, 0, 0);
        e.vx = 1.25f;
        PutTarget(2000.0f, 0.0f);
        for (int age = 0; age <= 48; age++) {
            const int draws = CountDraws([] { Frame(); }, SeedGiving({{120, 0}, {16, 0}}));
            const bool chance = d >= 2 && age % 16 == 15;
            ASSERT_EQ(draws, chance ? 2 : 1) << "d" << d << " age " << age;
            ASSERT_EQ(e.state, ENEMY_STATE_MOVE);
        }
        EnemySlot& f = Caster(0, ENEMY_STATE_MOVE, 0, 31);
        f.vx = 1.25f;
        f.work0 = 1;
        f.work1 = 1;
        SeedRandom(SeedGiving({{120, 0}, {16, 1}}));
        Frame();
        if (d >= 2) {
            EXPECT_EQ(f.state, ENEMY_STATE_ACTION) << d;
            EXPECT_EQ(f.action, 2);
            EXPECT_EQ(f.work0, 1) << "kept through the start";
            EXPECT_EQ(f.work1, 0);
        } else {
            EXPECT_EQ(f.state, ENEMY_STATE_MOVE) << d;
        }
    }
}

// The patrol: 1.25 px per frame, back to idle on the draws, and a turn when
// the side of the arena stops it.
TEST_F(Fac, PatrolStopsAndTurns) {
    EnemySlot& e = Caster(0, ENEMY_STATE_IDLE, 1, 24);
    PutTarget(2000.0f, 0.0f);
    SeedRandom(SeedGiving({{16, 1}}));
    Frame();
    EXPECT_EQ(e.state, ENEMY_STATE_MOVE);
    EXPECT_FLOAT_EQ(e.vx, -1.25f);
    EXPECT_FLOAT_EQ(e.x, 398.75f);

    // In front and within 248 px in height the four-in-five draw stops it after age 48.
    EnemySlot& f = Caster(0, ENEMY_STATE_MOVE, 0, 49);
    f.vx = 1.25f;
    PutTarget(600.0f, 300.0f + 247.0f);
    EXPECT_EQ(CountDraws([] { Frame(); }, SeedGiving({{4, 1}})), 1);
    EXPECT_EQ(f.state, ENEMY_STATE_IDLE);
    EXPECT_FLOAT_EQ(f.vx, 0.0f);

    EnemySlot& g = Caster(0, ENEMY_STATE_MOVE, 0, 1);
    g.x = 775.0f;
    g.xHistory[0] = 775;
    g.vx = 1.25f;
    SeedRandom(SeedGiving({{120, 120}}));
    Frame();
    EXPECT_FLOAT_EQ(g.x, 775.0f);
    EXPECT_EQ(g.facing, 1) << "the side of the arena left x unchanged";
    EXPECT_FLOAT_EQ(g.vx, -1.25f);
}

// Random draws per frame, by state, the target 300 px above (out of every reach).
TEST_F(Fac, DrawsPerFrame) {
    struct Case {
        const char* what;
        uint8_t state;
        int age, difficulty;
        float dx;
        int draws;
    };
    const Case cases[] = {
        {"entrance", ENEMY_STATE_APPEAR, 10, 0, 0, 0},
        {"idle before the watch", ENEMY_STATE_IDLE, 1, 0, -100, 0},
        {"idle watch within 250", ENEMY_STATE_IDLE, 5, 0, -100, 1},
        {"idle watch, too far", ENEMY_STATE_IDLE, 5, 0, -250, 0},
        {"idle between", ENEMY_STATE_IDLE, 12, 0, -100, 0},
        {"idle patrol chance", ENEMY_STATE_IDLE, 24, 0, -100, 1},
        {"patrol", ENEMY_STATE_MOVE, 10, 0, 1000, 1},
        {"patrol at 15, easy", ENEMY_STATE_MOVE, 15, 1, 1000, 1},
        {"patrol at 15, hard", ENEMY_STATE_MOVE, 15, 2, 1000, 2},
        {"patrol past 48", ENEMY_STATE_MOVE, 49, 0, 1000, 2},
        {"patrol past 48 at 63, extra", ENEMY_STATE_MOVE, 63, 4, 1000, 3},
        {"air", ENEMY_STATE_AIR, 3, 0, 1000, 1},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Caster(0, c.state, 0, c.age);
        if (c.state == ENEMY_STATE_MOVE) e.vx = 1.25f;
        PutTarget(400.0f + c.dx, 0.0f);
        EXPECT_EQ(CountDraws([] { Frame(); }), c.draws) << c.what;
    }
    for (int age : {41, 42, 43}) {
        EnemySlot& e = Caster(0, ENEMY_STATE_ACTION, 0, age);
        e.action = 2;
        e.image = 8;
        EXPECT_EQ(CountDraws([] { Frame(); }), age == 42 ? 2 : 0) << "teleport at " << age;
    }
}

// Fire: the sound at frame 1 age 1, the shot's frame next, braking all along;
// guard: pushed back at 6, braked by 0.8 in the same update.
TEST_F(Fac, FireAndGuardMotion) {
    g_seVolume = 100;
    EnemySlot& e = Caster(0, ENEMY_STATE_IDLE, 1, 5);
    e.vx = -2.0f;
    StartEnemyAction(&e, 0);
    e.age = 1;
    ClearSoundEffectFlags();
    Frame(); // frame 0 ends
    EXPECT_EQ(g_sePlayed[SE_ACT08], 0);
    EXPECT_EQ(e.frame, 1);
    Frame(); // frame 1, age 1
    EXPECT_EQ(g_sePlayed[SE_ACT08], 1);
    EXPECT_EQ(e.frame, 2) << "the shot's frame has begun";
    EXPECT_FLOAT_EQ(e.vx, (float)((float)(-2.0f * 0.85) * 0.85));

    EnemySlot& g = Caster(0, ENEMY_STATE_IDLE, 1, 5);
    StartEnemyAction(&g, 1);
    g.age = 1;
    Frame();
    EXPECT_FLOAT_EQ(g.vx, (float)(6.0f * 0.8)) << "backward is right for a left-facing Fac";
    EXPECT_FLOAT_EQ(g.x, 400.0f + (float)(6.0f * 0.8));
}

TEST_F(Fac, AnimFrameByState) {
    struct Case {
        uint8_t state, action, frame;
        int age;
        uint8_t airborne;
        int16_t hp;
        int cell, image;
    };
    const Case cases[] = {
        {ENEMY_STATE_APPEAR, 0, 0, 17, 1, 100, 2, 0}, {ENEMY_STATE_IDLE, 0, 0, 24, 1, 100, 0, 0},
        {ENEMY_STATE_AIR, 0, 0, 8, 1, 100, 1, 0},     {ENEMY_STATE_MOVE, 0, 0, 13, 1, 100, 2, 0},
        {ENEMY_STATE_ACTION, 0, 3, 9, 1, 100, 2, 0},  {ENEMY_STATE_ACTION, 2, 0, 50, 1, 100, 0, 0},
        {ENEMY_STATE_ACTION, 1, 5, 2, 1, 100, 5, 0},  {ENEMY_STATE_HURT, 0, 0, 30, 1, 100, 0, 0},
        {ENEMY_STATE_DOWN, 0, 0, 600, 1, 0, 0, 4},    {ENEMY_STATE_DOWN, 0, 0, 600, 0, 5, 0, 4},
        {ENEMY_STATE_DOWN, 0, 0, 0, 0, 0, 0, 9},      {ENEMY_STATE_DOWN, 0, 0, 512, 0, 0, 3, 9},
        {ENEMY_STATE_DOWN, 0, 0, 540, 0, -3, 8, 9},   {ENEMY_STATE_DOWN, 0, 0, 531, 0, 0, 7, 9},
    };
    for (const Case& c : cases) {
        EnemySlot e{};
        e.type = ENEMY_TYPE_FAC;
        e.state = c.state;
        e.action = c.action;
        e.frame = c.frame;
        e.age = c.age;
        e.airborne = c.airborne;
        e.hp = c.hp;
        e.image = c.state == ENEMY_STATE_DOWN ? ENEMY_IMAGE_DOWN : 0;
        EXPECT_EQ(GetEnemyAnimFrame(&e), c.cell) << (int)c.state << " age " << c.age;
        EXPECT_EQ(e.image, c.image) << (int)c.state << " age " << c.age;
    }
}

} // namespace
