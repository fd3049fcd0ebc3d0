// Kdb, the spinner: the idle spin for a character ahead and in reach, the
// walk's look for the character by difficulty, the spins that come at the
// end of a walk or at random, the spin in place, its random draws frame by
// frame, and the cells it shows with the mark its spin leaves.
#include <gtest/gtest.h>

#include <initializer_list>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "support/enemy_world.h"

namespace {

// The first seed whose first draws fall in these ranges (max, lowest,
// highest).
struct DrawRange {
    int max, lo, hi;
};
uint32_t SeedWithin(std::initializer_list<DrawRange> draws) {
    for (uint32_t seed = 1; seed < 1000000; seed++) {
        SeedRandom(seed);
        bool all = true;
        for (const DrawRange& d : draws) {
            const int r = GetRandomUpTo(d.max);
            if (r < d.lo || r > d.hi) {
                all = false;
                break;
            }
        }
        if (all) return seed;
    }
    ADD_FAILURE() << "no seed gives the draws asked for";
    return 0;
}

class Kdb : public EnemyWorld {
  protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        g_enemyResourceSlot[ENEMY_TYPE_KDB] = 1;
        RunEnemyInitActions(ENEMY_TYPE_KDB, 1);
        RunEnemyInitFrames(ENEMY_TYPE_KDB, 1);
    }
};

// In idle ages 4-24 a character ahead and in reach (|dx| < 180, |dy| < 128)
// starts the spin on every difficulty; one behind never does. The frame
// that starts it skips the map: a slot left outside the arena stays there.
TEST_F(Kdb, IdleSpinsOnlyForACharacterAheadAndInReach) {
    struct Case {
        int difficulty;
        uint8_t facing;
        float dx, dy;
        int age;
        bool spins;
    };
    const Case cases[] = {
        {0, 0, 100, 0, 10, true},   {2, 1, -179, 127, 4, true},  {1, 1, -100, 0, 24, true},
        {0, 0, -100, 0, 10, false}, {3, 0, -100, 0, 10, false},  {4, 1, 100, 0, 10, false},
        {4, 1, -100, 0, 10, true},  {3, 0, 0, 0, 10, true},      {3, 1, 0, 0, 10, false},
        {0, 0, 180, 0, 10, false},  {0, 0, 100, 128, 10, false}, {0, 0, 100, 0, 3, false},
        {0, 0, 100, 0, 25, false},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Place(0, ENEMY_TYPE_KDB, 20.0f, kFloorY, ENEMY_STATE_IDLE, c.facing);
        e.age = c.age;
        PutTarget(20.0f + c.dx, kFloorY + c.dy);
        Frame();
        EXPECT_EQ(e.state, c.spins ? ENEMY_STATE_ACTION : ENEMY_STATE_IDLE)
            << "d" << c.difficulty << " facing " << (int)c.facing << " dx " << c.dx << " dy " << c.dy
            << " age " << c.age;
        EXPECT_EQ(e.facing, c.facing) << "never turns to spin";
        EXPECT_FLOAT_EQ(e.x, c.spins ? 20.0f : 24.0f) << "the map runs unless the spin started";
    }
}

// A walk looks for the character from age n + 1 with a draw of n: n is 24,
// 24, 16, 8 and 8 on difficulties 0-4. Before that a frame draws 120 and
// 512; from then on n, 120 and 512.
TEST_F(Kdb, WalkLooksForTheCharacterByDifficulty) {
    const int interval[] = {24, 24, 16, 8, 8};
    for (int d = 0; d <= 4; d++) {
        g_difficulty = (uint8_t)d;
        const int n = interval[d];
        for (int age : {n, n + 1}) {
            EnemySlot& e = Place(0, ENEMY_TYPE_KDB, 300.0f, kFloorY, ENEMY_STATE_MOVE, 0);
            e.vx = 1.0f;
            e.age = age;
            PutTarget(400.0f, kFloorY);
            const uint32_t seed = age > n ? SeedWithin({{n, 2, n}, {120, 120, 120}, {512, 1, 512}})
                                          : SeedWithin({{120, 120, 120}, {512, 1, 512}});
            EXPECT_EQ(CountDraws([] { Frame(); }, seed), age > n ? 3 : 2) << "d" << d << " age " << age;
            EXPECT_EQ(e.state, ENEMY_STATE_MOVE);
        }
        // A 1 stops the walk for the character ahead and in reach; the idle
        // window then spins.
        EnemySlot& e = Place(0, ENEMY_TYPE_KDB, 300.0f, kFloorY, ENEMY_STATE_MOVE, 0);
        e.vx = 1.0f;
        e.age = n + 1;
        PutTarget(400.0f, kFloorY);
        EXPECT_EQ(CountDraws([] { Frame(); }, SeedGiving({{n, 1}})), 1) << "d" << d;
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
        EXPECT_FLOAT_EQ(e.vx, 0.0f);
        Frames(3);
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE) << "idle ages 1-3";
        Frame();
        EXPECT_EQ(e.state, ENEMY_STATE_ACTION) << "spins at idle age 4";
    }
}

// The end of a walk (age 100 + a draw of 120) spins on a draw of 4 that is
// 0, wherever the character is; otherwise a draw of 512 that is 0 spins at
// once. Both stop it first, and the spin stays where it started.
TEST_F(Kdb, WalkEndsAndRandomSpinsStopItInPlace) {
    struct Case {
        int age;
        DrawRange r120, last; // the last draw: 4 at a walk's end, else 512
        bool endsWalk, spins;
    };
    const Case cases[] = {
        {100, {120, 0, 0}, {4, 0, 0}, true, true},          {100, {120, 0, 0}, {4, 1, 4}, true, false},
        {130, {120, 30, 30}, {4, 1, 4}, true, false},       {129, {120, 30, 120}, {512, 0, 0}, false, true},
        {129, {120, 30, 120}, {512, 1, 512}, false, false}, {20, {120, 0, 120}, {512, 0, 0}, false, true},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Place(0, ENEMY_TYPE_KDB, 300.0f, kFloorY, ENEMY_STATE_MOVE, 1);
        e.vx = -1.0f;
        e.age = c.age;
        PutTarget(2000.0f, 0.0f); // far away and behind
        // Ages past 24 first draw the look (24 on difficulty 0).
        const uint32_t seed =
            c.age > 24 ? SeedWithin({{24, 0, 24}, c.r120, c.last}) : SeedWithin({c.r120, c.last});
        SeedRandom(seed);
        Frame();
        const uint8_t expected = c.spins      ? ENEMY_STATE_ACTION
                                 : c.endsWalk ? ENEMY_STATE_IDLE
                                              : ENEMY_STATE_MOVE;
        EXPECT_EQ(e.state, expected) << "age " << c.age << " last " << c.last.max << " " << c.last.lo;
        if (!c.spins) continue;
        EXPECT_FLOAT_EQ(e.vx, 0.0f);
        EXPECT_FLOAT_EQ(e.vy, 0.0f);
        const float x = e.x;
        int updates = 0;
        while (e.state == ENEMY_STATE_ACTION && updates < 200) {
            Frame();
            updates++;
            ASSERT_FLOAT_EQ(e.x, x) << "spins in place";
        }
        EXPECT_EQ(updates, 16 + 2 + 2 + 2 + 60 + 40);
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    }
}

// Random draws per frame of each state, against the seeded sequence, with
// the draws arranged so that nothing changes state.
TEST_F(Kdb, DrawsPerFrameByState) {
    struct Case {
        uint8_t state;
        int age;
        int draws;
    };
    const Case cases[] = {
        {ENEMY_STATE_APPEAR, 50, 0}, {ENEMY_STATE_IDLE, 10, 0},  {ENEMY_STATE_IDLE, 31, 0},
        {ENEMY_STATE_IDLE, 32, 1},   {ENEMY_STATE_MOVE, 24, 2},  {ENEMY_STATE_MOVE, 25, 3},
        {ENEMY_STATE_AIR, 5, 0},     {ENEMY_STATE_ACTION, 5, 0},
    };
    for (const Case& c : cases) {
        EnemySlot& e =
            Place(0, ENEMY_TYPE_KDB, 300.0f, c.state == ENEMY_STATE_AIR ? 200.0f : kFloorY, c.state, 0);
        e.age = c.age;
        e.airborne = c.state == ENEMY_STATE_AIR;
        if (c.state == ENEMY_STATE_ACTION) e.image = 6; // the spin's wind-up
        uint32_t seed = SeedGiving({{16, 0}});
        if (c.state == ENEMY_STATE_MOVE)
            seed = c.age > 24 ? SeedWithin({{24, 2, 24}, {120, 120, 120}, {512, 1, 512}})
                              : SeedWithin({{120, 120, 120}, {512, 1, 512}});
        EXPECT_EQ(CountDraws([] { Frame(); }, seed), c.draws) << "state " << (int)c.state << " age " << c.age;
        EXPECT_EQ(e.state, c.state) << "age " << c.age;
    }
}

// The spin's cells run on the global frame counter, and picking them marks
// the slot: the stun-2 kind through frames 1-4, the plain stun in frame 5.
TEST_F(Kdb, CellsAndTheSpinMark) {
    struct Case {
        uint8_t state;
        int age, frame, modeFrame;
        int cell;
        uint8_t knockbackAfter;
    };
    const Case cases[] = {
        {ENEMY_STATE_IDLE, 13, 0, 0, 0, KNOCKBACK_BLOW_AWAY},
        {ENEMY_STATE_MOVE, 5, 0, 0, 1, KNOCKBACK_BLOW_AWAY},
        {ENEMY_STATE_ACTION, 9, 0, 40, 0, KNOCKBACK_BLOW_AWAY},
        {ENEMY_STATE_ACTION, 1, 1, 0, 1, KNOCKBACK_STUN_2},
        {ENEMY_STATE_ACTION, 1, 2, 19, 5, KNOCKBACK_STUN_2},
        {ENEMY_STATE_ACTION, 30, 4, 20, 1, KNOCKBACK_STUN_2},
        {ENEMY_STATE_ACTION, 9, 5, 19, 2, KNOCKBACK_STUN},
        {ENEMY_STATE_HURT, 9, 0, 0, 2, KNOCKBACK_BLOW_AWAY},
        {ENEMY_STATE_DOWN, 17, 0, 0, 4, KNOCKBACK_BLOW_AWAY},
        {ENEMY_STATE_DOWN, 500, 0, 0, 5, KNOCKBACK_BLOW_AWAY},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Place(0, ENEMY_TYPE_KDB, 300.0f, kFloorY, c.state);
        e.age = c.age;
        e.frame = (uint8_t)c.frame;
        e.knockback = KNOCKBACK_BLOW_AWAY;
        g_modeFrame = c.modeFrame;
        EXPECT_EQ(GetEnemyAnimFrame(&e), c.cell) << "state " << (int)c.state << " frame " << c.frame;
        EXPECT_EQ(e.knockback, c.knockbackAfter) << "state " << (int)c.state << " frame " << c.frame;
    }
}

} // namespace
