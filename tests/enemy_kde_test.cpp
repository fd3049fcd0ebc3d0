// Kde, the familiar: its tables, the life it gets back every flying frame,
// the guard and hunt modes its master picks, the facing that turns only at
// 1.2 px per frame, its attacks with the work words kept, the flight's
// steering, the lunge and the orb's recoil, the orb's wobble and life, and
// its random draws frame by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "shell/shell.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "support/effect_log.h"
#include "support/enemy_table_check.h"
#include "support/stage3_enemy_world.h"

namespace {

class Kde : public Stage3EnemyWorld {
  protected:
    // The master: a Fac in slot 0 hovering at (400, 500).
    static EnemySlot& Master(uint8_t state, uint16_t firing) {
        EnemySlot& m = Place(0, ENEMY_TYPE_FAC, 400.0f, 500.0f, state, 0);
        m.work0 = firing;
        m.image = state == ENEMY_STATE_ACTION ? 8 : 0;
        m.action = 2;
        m.age = 5;
        return m;
    }
    // A familiar of slot 0's master in slot 1, at (400, 300).
    static EnemySlot& Familiar(uint8_t state, int age, uint8_t facing = 0) {
        EnemySlot& e = Place(1, ENEMY_TYPE_KDE, 400.0f, 300.0f, state, facing);
        e.age = age;
        e.airborne = 1;
        e.hp = 9999;
        e.work0 = 0;
        return e;
    }
    // A full background pool: the aura starts nothing and draws nothing,
    // so a seed only needs to give the behaviour's own draws.
    static void NoAura() {
        for (Effect& fx : g_backgroundEffects)
            fx.active = 1;
    }
};

TEST_F(Kde, TablesAsWritten) {
    const std::vector<int> one = {1};
    ExpectEnemyTables(
        kKdeBank,
        {
            {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 60, one},
            {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 60, one},
            {2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 60, one},
            {3, 3, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 60, {1, 1, 1}},
            {4, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 72, 40, 36, 40, {3, 3}},
            {5, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 72, 40, 36, 40, one},
            {6, 8, 8, 1, 24, 16, 55, 40, 0, 0, 0, 0, 0.0f, 64, 64, 32, 60, {6, 3, 3, 3, 3, 8, 3, 64}},
            {7, 8, 8, 1, 24, 16, 30, 30, 0, 1, 0, 0, 4.0f, 64, 64, 32, 60, {6, 3, 3, 3, 3, 3, 3, 56}},
        },
        {{6, 6, 1, 16, 0, 0, 36, 36}, {7, 6, 1, 16, 0, 0, 22, 22}});
}

// Its life is topped up to 9999 in every frame of states 1-4, whatever the
// difficulty gave it, and it renews its aura.
TEST_F(Kde, LifeBackTo9999EveryFlyingFrame) {
    for (uint8_t state : {ENEMY_STATE_APPEAR, ENEMY_STATE_IDLE, ENEMY_STATE_MOVE, ENEMY_STATE_AIR}) {
        for (Effect& fx : g_backgroundEffects)
            fx = Effect{};
        EnemySlot& e = Familiar(state, 40);
        e.hp = 13;
        e.airborne = 0;
        e.onGround = 1;
        Frame();
        EXPECT_EQ(e.hp, 9999) << (int)state;
        EXPECT_EQ(e.onGround, 0) << (int)state;
        int auras = 0;
        for (const Effect& fx : g_backgroundEffects)
            if (fx.active && fx.kind == BACKGROUND_EFFECT_KDE_AURA) auras++;
        EXPECT_EQ(auras, 1) << (int)state;
    }
}

// One frame in nine it looks at its master: while the master is in an
// action, its `work0` picks guard (0) or hunt (1); a master within 96 px of
// the target always means guard.
TEST_F(Kde, ModeFollowsTheMastersActionAndDistance) {
    struct Case {
        uint8_t masterState;
        uint16_t masterWork0;
        float targetX;
        int look;
        uint16_t before, after;
    };
    const Case cases[] = {
        {ENEMY_STATE_ACTION, 1, 2000, 0, 0, 1}, {ENEMY_STATE_ACTION, 0, 2000, 0, 1, 0},
        {ENEMY_STATE_IDLE, 1, 2000, 0, 1, 1},   {ENEMY_STATE_IDLE, 0, 2000, 0, 0, 0},
        {ENEMY_STATE_ACTION, 1, 2000, 1, 0, 0}, {ENEMY_STATE_ACTION, 1, 496, 0, 0, 0},
        {ENEMY_STATE_ACTION, 1, 497, 0, 0, 1},  {ENEMY_STATE_IDLE, 0, 304, 0, 1, 0},
        {ENEMY_STATE_IDLE, 0, 304, 5, 1, 1},    {ENEMY_STATE_ACTION, 2, 2000, 0, 1, 1},
    };
    for (const Case& c : cases) {
        Master(c.masterState, c.masterWork0);
        EnemySlot& e = Familiar(ENEMY_STATE_IDLE, 30);
        e.work1 = c.before;
        PutTarget(c.targetX, 500.0f);
        NoAura();
        SeedRandom(SeedGiving({{8, c.look}}));
        RunEnemyBehaviour(&e, 1);
        EXPECT_EQ(e.work1, c.after) << (int)c.masterState << " " << c.masterWork0 << " x " << c.targetX
                                    << " look " << c.look;
    }
}

// The facing turns right at vx >= 1.2 and left at vx <= -1.2, after the
// frame's move; between them it stays.
TEST_F(Kde, FacingTurnsOnlyAt1Point2) {
    struct Case {
        float vx;
        int drift;
        uint8_t facing, after;
    };
    const Case cases[] = {
        {1.3f, 24, 1, 0},  // (12 × 1.3 + 1.2) / 13 = 1.29
        {1.3f, 0, 1, 1},   // (12 × 1.3 − 1.2) / 13 = 1.11
        {-1.3f, 0, 0, 1},  // −1.29
        {-1.3f, 24, 0, 0}, // −1.11
        {0.0f, 24, 1, 1},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Familiar(ENEMY_STATE_IDLE, 30, c.facing);
        e.vx = c.vx;
        NoAura();
        SeedRandom(SeedGiving({{8, 1}, {24, c.drift}}));
        Frame();
        EXPECT_EQ(e.facing, c.after) << c.vx << " drift " << c.drift;
    }
}

// Idle ages 2-20: a target ahead within 96 × 80 starts the lunge, within
// 160 × 96 the orb; both work words survive the start.
TEST_F(Kde, IdleAttacksKeepTheWorkWords) {
    struct Case {
        uint8_t facing;
        float dx, dy;
        int age;
        int action; // -1 none
    };
    const Case cases[] = {
        {0, 95, 79, 10, 0},  {0, 96, 0, 10, 1},  {0, 159, 95, 10, 1}, {0, 160, 0, 10, -1},
        {0, 50, 96, 10, -1}, {1, 50, 0, 10, -1}, {1, -50, 0, 10, 0},  {0, 0, 0, 2, 0},
        {0, 50, 0, 20, 0},   {0, 50, 0, 21, -1}, {0, 50, 0, 1, -1},
    };
    for (const Case& c : cases) {
        Master(ENEMY_STATE_IDLE, 0);
        EnemySlot& e = Familiar(ENEMY_STATE_IDLE, c.age, c.facing);
        e.work0 = 0;
        e.work1 = 1;
        // The hover's drift is nil (both draws 12), so the position stays.
        PutTarget(400.0f + c.dx, 300.0f + c.dy);
        NoAura();
        SeedRandom(SeedGiving({{8, 1}, {24, 12}, {24, 12}}));
        RunEnemyBehaviour(&e, 1);
        if (c.action < 0) {
            EXPECT_EQ(e.state, ENEMY_STATE_IDLE) << c.dx << " " << c.dy << " age " << c.age;
        } else {
            EXPECT_EQ(e.state, ENEMY_STATE_ACTION) << c.dx << " " << c.dy << " age " << c.age;
            EXPECT_EQ(e.action, c.action);
            EXPECT_EQ(e.image, c.action + 6);
            EXPECT_EQ(e.age, 0);
        }
        EXPECT_EQ(e.work0, 0);
        EXPECT_EQ(e.work1, 1) << "the mode survives the start";
    }
}

// The flight steers, every third frame from age 1, to a spot above the
// master in guard mode and to one around the target in hunt mode.
TEST_F(Kde, FlightSteersToTheMasterOrTheTarget) {
    for (uint16_t mode : {0, 1}) {
        Master(ENEMY_STATE_IDLE, 0);
        EnemySlot& e = Familiar(ENEMY_STATE_MOVE, 1);
        e.work1 = mode;
        PutTarget(100.0f, 300.0f);
        NoAura();
        SeedRandom(SeedGiving({{8, 1}, {mode ? 64 : 128, 0}, {mode ? 64 : 128, 0}}));
        RunEnemyBehaviour(&e, 1);
        // Guard: (400, 500 − 160) straight below; hunt: (100 − 32, 300 − 32) up and left.
        const int expected = mode ? (1 - GetDirectionBetween(400, 300, 68, 268)) & 255
                                  : (1 - GetDirectionBetween(400, 300, 400, 340)) & 255;
        EXPECT_EQ(e.angle, expected) << "mode " << mode;
        EXPECT_GT(mode ? -e.vx : e.vy, 0.0f) << "heading that way";
    }
}

// Lunge: 9 px per frame forward from frame 6 age 1 (with its box), braked
// by 0.88 in frame 0 and from age 12 of any frame. Orb: a recoil of 1 away
// from the shot, braked by 0.85 every update.
TEST_F(Kde, LungeAndOrbRecoil) {
    EnemySlot& e = Familiar(ENEMY_STATE_ACTION, 1, 1);
    e.action = 0;
    e.image = 6;
    e.frame = 6;
    e.vx = 0.5f;
    RunEnemyActionHandler(&e);
    EXPECT_FLOAT_EQ(e.vx, -9.0f);
    EXPECT_FLOAT_EQ(e.vy, 0.0f);
    e.age = 5;
    RunEnemyActionHandler(&e);
    EXPECT_FLOAT_EQ(e.vx, -9.0f) << "no braking before age 12";
    e.age = 12;
    RunEnemyActionHandler(&e);
    EXPECT_FLOAT_EQ(e.vx, (float)(-9.0f * 0.88));
    e.frame = 0;
    e.age = 3;
    e.vx = 2.0f;
    RunEnemyActionHandler(&e);
    EXPECT_FLOAT_EQ(e.vx, (float)(2.0f * 0.88)) << "the drift into it fades in frame 0";
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.passPlatforms, 1);

    EnemySlot& o = Familiar(ENEMY_STATE_ACTION, 1, 0);
    o.action = 1;
    o.image = 7;
    o.frame = 6;
    o.vy = 3.0f;
    RunEnemyActionHandler(&o);
    EXPECT_FLOAT_EQ(o.vx, (float)(-1.0f * 0.85)) << "facing right, pushed left";
    EXPECT_FLOAT_EQ(o.vy, 0.0f);
}

// The orb: straight at 4 px per frame, a wobble of at most one step every
// second frame, rising sparks on even ages above 8 (direction drawn first),
// and its end at age 48 or as soon as its Kde is hurt or down.
TEST_F(Kde, OrbWobblesAndLives48Frames) {
    Familiar(ENEMY_STATE_IDLE, 5);
    AttackObject orb{};
    orb.state = 1;
    orb.ownerType = ENEMY_TYPE_KDE;
    orb.ownerIndex = 1;
    orb.freeFlying = 1;
    orb.x = 400.0f;
    orb.y = 300.0f;
    orb.speed = 4.0f;
    orb.vx = 4.0f;
    for (int age : {0, 1, 8, 9, 10, 11, 30}) {
        AttackObject copy = orb;
        copy.age = age;
        EXPECT_EQ(CountDraws([&] { KdeMoveShot(&copy); }), age % 2 == 0 ? (age > 8 ? 3 : 1) : 0) << age;
    }
    int lived = 0, sparks = 0;
    float travelled = 0.0f;
    SeedRandom(7);
    while (orb.state == 1 && lived < 100) {
        const uint8_t angle = orb.angle;
        const int before = (int)ActiveEffectKinds().size();
        const float x = orb.x;
        KdeMoveShot(&orb);
        const int delta = (int)(uint8_t)(orb.angle - angle);
        if (orb.age % 2 == 0)
            EXPECT_TRUE(delta == 0 || delta == 1 || delta == 255) << orb.age;
        else
            EXPECT_EQ(delta, 0);
        const int spawned = (int)ActiveEffectKinds().size() - before;
        sparks += spawned;
        travelled += orb.x - x;
        if (orb.state == 1) lived++;
        orb.age++;
    }
    EXPECT_EQ(lived, 48);
    EXPECT_EQ(sparks, 20) << "ages 10, 12, ... 48";
    EXPECT_NEAR(travelled, 196.0f, 4.0f);
    ASSERT_NE(FindEffect(EFFECT_SHOT_TRAIL), nullptr);

    for (uint8_t ownerState : {ENEMY_STATE_HURT, ENEMY_STATE_DOWN, ENEMY_STATE_FREE, ENEMY_STATE_ACTION}) {
        g_enemySlots[1].state = ownerState;
        orb.state = 1;
        orb.age = 3;
        KdeMoveShot(&orb);
        EXPECT_EQ(orb.state, ownerState >= ENEMY_STATE_HURT ? 0 : 1)
            << (int)ownerState << ": a freed Kde's orb flies on";
    }
}

// Random draws per frame: the aura's two (while its pool has room), the
// look at the master, then the state's own.
TEST_F(Kde, DrawsPerFrame) {
    struct Case {
        const char* what;
        uint8_t state;
        int age, draws;
    };
    const Case cases[] = {
        {"entrance: master point and cruise", ENEMY_STATE_APPEAR, 10, 3 + 4},
        {"hover", ENEMY_STATE_IDLE, 10, 3 + 2},
        {"hover, flight chance", ENEMY_STATE_IDLE, 24, 3 + 3},
        {"flight, new point", ENEMY_STATE_MOVE, 4, 3 + 4 + 1},
        {"flight", ENEMY_STATE_MOVE, 5, 3 + 2 + 1},
        {"flight past 24, new point", ENEMY_STATE_MOVE, 25, 3 + 4 + 2},
        {"drift", ENEMY_STATE_AIR, 5, 3 + 3},
    };
    for (const Case& c : cases) {
        for (Effect& fx : g_backgroundEffects)
            fx = Effect{};
        Master(ENEMY_STATE_APPEAR, 0); // a master that draws nothing itself
        Familiar(c.state, c.age);
        EXPECT_EQ(CountDraws([] { Frame(); }), c.draws) << c.what;
    }
    // A full background pool starts no aura and draws nothing for it.
    for (Effect& fx : g_backgroundEffects)
        fx.active = 1;
    Master(ENEMY_STATE_APPEAR, 0);
    Familiar(ENEMY_STATE_AIR, 5);
    EXPECT_EQ(CountDraws([] { Frame(); }), 1 + 3);
    for (Effect& fx : g_backgroundEffects)
        fx = Effect{};
    // Its actions renew the aura too.
    EnemySlot& e = Familiar(ENEMY_STATE_ACTION, 3);
    e.action = 0;
    e.image = 6;
    EXPECT_EQ(CountDraws([] { Frame(); }), 2);
}

TEST_F(Kde, EntranceEndsFromAge90OncePlayHasBegun) {
    Master(ENEMY_STATE_IDLE, 0);
    EnemySlot& e = Familiar(ENEMY_STATE_APPEAR, 90);
    g_modeFrame = 259;
    Frame();
    EXPECT_EQ(e.state, ENEMY_STATE_APPEAR);
    Frame();
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    EXPECT_EQ(e.image, 0);
    EXPECT_EQ(e.age, 1);
}

TEST_F(Kde, AnimFrameByState) {
    struct Case {
        uint8_t state;
        int age, frame, cell;
    };
    const Case cases[] = {
        {ENEMY_STATE_ACTION, 9, 5, 5}, {ENEMY_STATE_HURT, 5, 0, 1}, {ENEMY_STATE_HURT, 40, 0, 2},
        {ENEMY_STATE_DOWN, 5, 0, 1},   {ENEMY_STATE_DOWN, 9, 0, 0}, {ENEMY_STATE_IDLE, 9, 3, 0},
        {ENEMY_STATE_MOVE, 9, 0, 0},   {ENEMY_STATE_AIR, 9, 0, 0},  {ENEMY_STATE_APPEAR, 50, 0, 0},
    };
    for (const Case& c : cases) {
        EnemySlot e{};
        e.type = ENEMY_TYPE_KDE;
        e.state = c.state;
        e.age = c.age;
        e.frame = (uint8_t)c.frame;
        EXPECT_EQ(GetEnemyAnimFrame(&e), c.cell) << (int)c.state << " age " << c.age;
    }
}

} // namespace
