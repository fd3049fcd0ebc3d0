// Kdg, the floating lightning caller: its tables, the bob, the one look at
// idle age 12, its random draws frame by frame, the spin that holds it still,
// a bolt's warning, strike and fade with what ends them early, and the cell
// it shows (with the spin cue it leaves in knockback).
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
#include "support/enemy_world.h"

namespace {

class Kdg : public EnemyWorld {
  protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        InitTrigTables();
        RunEnemyInitActions(ENEMY_TYPE_KDG, 0);
        RunEnemyInitFrames(ENEMY_TYPE_KDG, 0);
        std::memset(g_effects, 0, sizeof g_effects);
    }
    void TearDown() override {
        std::memset(g_effects, 0, sizeof g_effects);
        EnemyWorld::TearDown();
    }
    // A bolt in its warning as the spin's call leaves it, owned by slot 0.
    static AttackObject Bolt(float x) {
        AttackObject b{};
        b.ownerType = ENEMY_TYPE_KDG;
        b.owner = ATTACK_OWNER_ENEMY;
        b.ownerAction = 7;
        b.freeFlying = 1;
        b.state = 2;
        b.flagA = 1;
        b.persistsOnHit = 1;
        b.x = x;
        b.y = 264.0f;
        b.width = 32;
        b.height = 1200;
        return b;
    }
    // One frame of a bolt as the shot pass runs it: the trail, the motion,
    // the age.
    static void Step(AttackObject& b) {
        b.xHistory[0] = (int16_t)b.x;
        b.yHistory[0] = (int16_t)b.y;
        KdgMoveShot(&b);
        b.age++;
    }
    static int Sparks() {
        int n = 0;
        for (int kind : ActiveEffectKinds())
            n += kind == EFFECT_SHOT_SPARK;
        return n;
    }
};

TEST_F(Kdg, TablesAsWritten) {
    const int cells[8] = {1, 2, 1, 3, 6, 1, 6, 6};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(g_enemyActions[0][i].cellCount, cells[i]) << i;
    const ActionRecord& spin = g_enemyActions[0][6];
    const ActionRecord& bolt = g_enemyActions[0][7];
    EXPECT_EQ(spin.hurtTime, 32);
    EXPECT_EQ(spin.hitStop, 24);
    EXPECT_EQ(spin.damage, 90);
    EXPECT_EQ(spin.gauge, 100);
    EXPECT_EQ(spin.reaction, 2);
    EXPECT_EQ(spin.freeFlying, 0);
    EXPECT_EQ(bolt.hurtTime, 36);
    EXPECT_EQ(bolt.hitStop, 28);
    EXPECT_EQ(bolt.damage, 90);
    EXPECT_EQ(bolt.reaction, 2);
    EXPECT_EQ(bolt.freeFlying, 1);
    EXPECT_FLOAT_EQ(bolt.launchSpeed, 0.0f);
    const int spinDurations[6] = {48, 2, 2, 2, 90, 90}, boltDurations[6] = {16, 2, 2, 2, 60, 60};
    for (int f = 0; f < 6; f++) {
        EXPECT_EQ(g_enemyFrames[0][6][f].duration, spinDurations[f]);
        EXPECT_EQ(g_enemyFrames[0][6][f].spawnsAttack, f == 1 ? 1 : 0);
        EXPECT_EQ(g_enemyFrames[0][6][f].boxWidth, f == 1 ? 56 : 0);
        EXPECT_EQ(g_enemyFrames[0][7][f].duration, boltDurations[f]);
        EXPECT_EQ(g_enemyFrames[0][7][f].spawnsAttack, 0);
        EXPECT_EQ(g_enemyFrames[0][7][f].boxWidth, 32) << "every frame of the bolt";
        EXPECT_EQ(g_enemyFrames[0][7][f].boxHeight, 1200);
    }
    EXPECT_EQ(g_enemyFrames[0][6][1].spawnTick, 1);
    EXPECT_EQ(g_enemyFrames[0][6][1].attackLife, 64);
    EXPECT_EQ(g_enemyFrames[0][6][1].boxHeight, 56);
    EXPECT_EQ(g_enemyFrames[0][3][0].anchorY, 60);
    EXPECT_EQ(g_enemyFrames[0][4][0].cellWidth, 72);
    EXPECT_EQ(g_enemyFrames[0][8][0].cellWidth, 0);
}

// The bob: while |vy| <= 0.3, vy = 0.3 × −sin of k/256 of a turn with
// k = trunc((mode frame + 8 × slot) × 2.6666666) mod 256; else vy × 0.9.
TEST_F(Kdg, BobsBySlotAndModeFrame) {
    struct Case {
        int modeFrame, slot;
        float vy;
        int k;
    };
    // 36 × 2.6666666 falls just short of 96.
    const Case cases[] = {{10, 0, 0.0f, 26}, {100, 3, 0.0f, 74}, {36, 0, 0.25f, 95}, {95, 1, -0.29f, 18}};
    for (const Case& c : cases) {
        EnemySlot& e = Place(c.slot, ENEMY_TYPE_KDG, 400.0f, 200.0f, ENEMY_STATE_IDLE);
        e.vy = c.vy;
        g_modeFrame = c.modeFrame;
        Frame();
        EXPECT_FLOAT_EQ(e.vy, (float)(0.3 * g_negSinTable[c.k] / 256)) << c.modeFrame << " slot " << c.slot;
        g_enemySlots[c.slot] = EnemySlot{};
    }
    EnemySlot& e = Place(0, ENEMY_TYPE_KDG, 400.0f, 200.0f, ENEMY_STATE_IDLE);
    e.vy = (float)(0.3 * g_negSinTable[64] / 256); // the top of the swing, 0.3 as a float
    Frame();
    EXPECT_FLOAT_EQ(e.vy, (float)((float)(0.3 * g_negSinTable[64] / 256) * 0.9))
        << "just above the double 0.3: slowed, not set again";
    EXPECT_EQ(e.airborne, 1);
}

// The idle look happens at age 12 alone: d 3-4 within 200 × 230 on either
// side with a turn; d 0-2 ahead within 100 × 200.
TEST_F(Kdg, IdleLooksOnlyAtAge12) {
    struct Case {
        int difficulty, age;
        uint8_t facing;
        float dx, dy;
        bool spins;
        uint8_t facingAfter;
    };
    const Case cases[] = {
        {1, 12, 0, 99, 199, true, 0},   {1, 11, 0, 50, 0, false, 0},   {1, 13, 0, 50, 0, false, 0},
        {1, 12, 0, 100, 0, false, 0},   {2, 12, 0, 50, 200, false, 0}, {2, 12, 1, 50, 0, false, 1},
        {3, 12, 1, 199, -229, true, 0}, {4, 12, 0, -150, 0, true, 1},  {4, 12, 0, 0, 0, true, 0},
        {3, 12, 0, 200, 0, false, 0},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Place(0, ENEMY_TYPE_KDG, 400.0f, 250.0f, ENEMY_STATE_IDLE, c.facing);
        e.age = c.age;
        PutTarget(400.0f + c.dx, 250.0f + c.dy);
        Frame();
        EXPECT_EQ(e.state, c.spins ? ENEMY_STATE_ACTION : ENEMY_STATE_IDLE)
            << "d" << c.difficulty << " age " << c.age << " dx " << c.dx << " dy " << c.dy;
        EXPECT_EQ(e.facing, c.facingAfter) << "d" << c.difficulty << " dx " << c.dx;
    }
}

TEST_F(Kdg, DrawsPerFrame) {
    struct Case {
        const char* what;
        uint8_t state;
        int age, difficulty;
        int draws;
    };
    const Case cases[] = {
        {"hover before 24", ENEMY_STATE_IDLE, 23, 1, 0},
        {"hover from 24", ENEMY_STATE_IDLE, 24, 1, 1},
        {"glide, young", ENEMY_STATE_MOVE, 24, 1, 1},
        {"glide", ENEMY_STATE_MOVE, 25, 1, 2},
        {"glide d2", ENEMY_STATE_MOVE, 25, 2, 3},
        {"glide d4, young", ENEMY_STATE_MOVE, 3, 4, 2},
        {"drift", ENEMY_STATE_AIR, 5, 1, 1},
        {"entrance", ENEMY_STATE_APPEAR, 40, 1, 0},
    };
    const uint32_t quiet = SeedGiving({{8, 0}, {120, 120}}); // a glide that goes on
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Place(0, ENEMY_TYPE_KDG, 400.0f, 250.0f, c.state, 0);
        e.age = c.age;
        e.vx = 1.75f;
        EXPECT_EQ(CountDraws([] { Frame(); }, quiet), c.draws) << c.what;
    }
}

// From difficulty 2 a glide may end in a spin on r512 = 0, the character
// anywhere; below it never draws for one.
TEST_F(Kdg, RandomSpinWhileGliding) {
    for (int d = 0; d <= 4; d++) {
        g_difficulty = (uint8_t)d;
        EnemySlot& e = Place(0, ENEMY_TYPE_KDG, 400.0f, 250.0f, ENEMY_STATE_MOVE, 0);
        e.vx = 1.75f;
        e.age = 3;
        SeedRandom(SeedGiving({{120, 120}, {512, 0}}));
        Frame();
        EXPECT_EQ(e.state, d >= 2 ? ENEMY_STATE_ACTION : ENEMY_STATE_MOVE) << "d" << d;
    }
}

// A Kdg bobbing up under a platform by a fraction of a pixel reads as
// falling (the map compares y with its last whole pixel) and is set onto
// the platform: first inside its row, then on its top, where it hovers on.
TEST_F(Kdg, BobbingUpIntoAPlatformSettlesOnItsTop) {
    SetFloor(6, 10, 14, 20); // a platform, y 192 to 224
    g_modeFrame = 10;        // the bob rises here
    EnemySlot& e = Place(0, ENEMY_TYPE_KDG, 400.0f, 236.9f, ENEMY_STATE_IDLE, 0);
    float lowest = 0.0f;
    for (int i = 0; i < 8; i++) {
        Frame();
        lowest = std::max(lowest, e.y);
    }
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    EXPECT_LE(e.y, 176.0f) << "above the platform's top";
    EXPECT_GT(e.y, 168.0f) << "hovering just over it";
    EXPECT_LE(lowest, 236.9f);
}

// The spin holds the slot still through its 234 ticks, then the Kdg drifts
// in the air state (it is always airborne).
TEST_F(Kdg, SpinHoldsStillThenDrifts) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDG, 400.0f, 250.0f, ENEMY_STATE_IDLE, 0);
    e.vx = 1.0f;
    e.vy = 0.2f;
    e.airborne = 1;
    StartEnemyAction(&e, 0);
    e.age = 1;
    int updates = 0;
    while (e.state == ENEMY_STATE_ACTION && updates < 400) {
        Frame();
        updates++;
        ASSERT_FLOAT_EQ(e.x, 400.0f) << updates;
        ASSERT_FLOAT_EQ(e.y, 250.0f) << updates;
    }
    EXPECT_EQ(updates, 48 + 2 + 2 + 2 + 90 + 90);
    EXPECT_EQ(e.state, ENEMY_STATE_AIR);
    EXPECT_EQ(e.image, 2);
}

// A bolt's warning falls 12 px a frame from y 264 and rests on a platform
// floor; at age 32 it strikes with a shake and a flash, sparks on every age
// not a multiple of 4 for 48 frames, then fades for 16.
TEST_F(Kdg, BoltWarnsStrikesAndFades) {
    SetFloor(13, 0, MAP_COLUMNS - 1, 20); // a platform floor at y 416
    Place(0, ENEMY_TYPE_KDG, 400.0f, 250.0f, ENEMY_STATE_ACTION, 0);
    AttackObject b = Bolt(400.0f);
    for (int age = 0; age < 32; age++) {
        Step(b);
        ASSERT_EQ(b.state, 2) << age;
        ASSERT_FLOAT_EQ(b.y, std::min(264.0f + 12.0f * (age + 1), 402.0f)) << age;
    }
    EXPECT_EQ(b.age, 32);
    Step(b);
    EXPECT_EQ(b.state, 1);
    EXPECT_EQ(b.age, 1);
    EXPECT_EQ(g_shakeTimer, 24);
    EXPECT_EQ(g_flashTimer, 4);
    EXPECT_EQ(g_flashLength, 8);
    int striking = 1;
    while (b.state == 1 && striking < 100) {
        Step(b);
        striking++;
    }
    EXPECT_EQ(striking, 49) << "ages 0-47 strike, age 48 starts the fade";
    EXPECT_EQ(Sparks(), 36);
    EXPECT_EQ(b.state, 3);
    int fading = 0;
    while (b.state == 3 && fading < 100) {
        Step(b);
        fading++;
    }
    EXPECT_EQ(fading, 16);
    EXPECT_EQ(b.state, 0);
}

// A hurt, downed (or any later state) owner ends its warnings at once and
// cuts its strikes short into the fade.
TEST_F(Kdg, AStruckOwnerCancelsWarningsAndCutsStrikes) {
    EnemySlot& e = Place(0, ENEMY_TYPE_KDG, 400.0f, 250.0f, ENEMY_STATE_ACTION, 0);
    AttackObject w = Bolt(300.0f), s = Bolt(500.0f);
    for (int k = 0; k < 33; k++)
        Step(s);
    ASSERT_EQ(s.state, 1);
    Step(w);
    ASSERT_EQ(w.state, 2);
    e.state = ENEMY_STATE_HURT;
    Step(w);
    EXPECT_EQ(w.state, 0);
    Step(s);
    EXPECT_EQ(s.state, 3);
    EXPECT_EQ(s.age, 1);
    e.state = ENEMY_STATE_DOWN;
    AttackObject w2 = Bolt(300.0f);
    Step(w2);
    EXPECT_EQ(w2.state, 0);
}

// A side bolt far left of the arena queries tiles off the grid: they read
// empty, so it falls on through the floor row and still strikes at age 32.
TEST_F(Kdg, ABoltOffTheGridFallsAndStrikes) {
    Place(0, ENEMY_TYPE_KDG, 40.0f, 250.0f, ENEMY_STATE_ACTION, 0);
    AttackObject b = Bolt(-100.0f);
    for (int k = 0; k < 33; k++)
        Step(b);
    EXPECT_EQ(b.state, 1);
    EXPECT_FLOAT_EQ(b.y, 264.0f + 12.0f * 33) << "never landed";
    EXPECT_FLOAT_EQ(b.x, -100.0f);
}

TEST_F(Kdg, AnimFrameAndTheSpinCue) {
    struct Case {
        uint8_t state;
        int frame, age, modeFrame;
        int cell;
        uint8_t knockback;
    };
    const uint8_t none = 99;
    const Case cases[] = {
        {ENEMY_STATE_IDLE, 0, 13, 0, 0, none},
        {ENEMY_STATE_MOVE, 0, 6, 0, 1, none},
        {ENEMY_STATE_MOVE, 0, 12, 0, 0, none},
        {ENEMY_STATE_AIR, 0, 12, 0, 0, none},
        {ENEMY_STATE_ACTION, 0, 5, 8, 0, none},
        {ENEMY_STATE_ACTION, 1, 1, 8, 3, KNOCKBACK_STUN_2},
        {ENEMY_STATE_ACTION, 4, 1, 19, 5, KNOCKBACK_STUN_2},
        {ENEMY_STATE_ACTION, 5, 1, 19, 2, KNOCKBACK_STUN},
        {ENEMY_STATE_HURT, 0, 9, 0, 2, none},
        {ENEMY_STATE_DOWN, 0, 17, 0, 4, none},
    };
    for (const Case& c : cases) {
        EnemySlot e{};
        e.type = ENEMY_TYPE_KDG;
        e.state = c.state;
        e.frame = (uint8_t)c.frame;
        e.age = c.age;
        e.knockback = none;
        g_modeFrame = c.modeFrame;
        EXPECT_EQ(GetEnemyAnimFrame(&e), c.cell) << (int)c.state << " frame " << c.frame;
        EXPECT_EQ(e.knockback, c.knockback) << (int)c.state << " frame " << c.frame;
    }
}

} // namespace
