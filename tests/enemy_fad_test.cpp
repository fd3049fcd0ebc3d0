// Fad, the grenadier: its tables, its random draws frame by frame, how a
// calm one keeps near home and turns at walls and ledges, the crouch and the
// backward hop, the guard's counter-jump and the jump attack, and the cell it
// shows in each state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/enemy_world.h"

namespace {

class Fad : public EnemyWorld {
  protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        RunEnemyInitActions(ENEMY_TYPE_FAD, 0);
        RunEnemyInitFrames(ENEMY_TYPE_FAD, 0);
    }
    // A Fad whose home (its layout entry's x + 16) is `home`.
    static EnemySlot& PlaceFad(float x, uint8_t state, uint8_t facing, int alert, float home = -1.0f) {
        EnemySlot& e = Place(0, ENEMY_TYPE_FAD, x, kFloorY, state, facing);
        e.work0 = (uint16_t)alert;
        e.layoutIndex = 7;
        g_layoutX[0][7] = (int32_t)(home < 0.0f ? x : home) - 16;
        return e;
    }
};

// Values taken from the written tables.
TEST_F(Fad, TablesAsWritten) {
    const ActionRecord* a = g_enemyActions[0];
    struct Row {
        int image, cells, hurtTime, hitStop, damage, gauge, reaction, freeFlying;
        float speed;
    };
    const Row rows[] = {
        {0, 6, 24, 2, 4, 0, 0, 0, 0.0f},     {2, 3, 24, 2, 4, 0, 0, 0, 0.0f},
        {5, 1, 24, 2, 4, 0, 0, 0, 0.0f},     {6, 5, 18, 14, 16, 20, 0, 1, 18.0f},
        {7, 6, 24, 24, 70, 100, 3, 1, 0.0f}, {8, 4, 16, 12, 30, 30, 0, 1, 18.0f},
        {9, 5, 16, 12, 30, 30, 0, 1, 6.0f},  {10, 0, 0, 0, 0, 0, 0, 0, 0.0f},
    };
    for (const Row& r : rows) {
        const ActionRecord& x = a[r.image];
        EXPECT_EQ(x.cellCount, r.cells) << r.image;
        EXPECT_EQ(x.columns * x.rows >= x.cellCount, true) << r.image;
        EXPECT_EQ(x.hurtTime, r.hurtTime) << r.image;
        EXPECT_EQ(x.hitStop, r.hitStop) << r.image;
        EXPECT_EQ(x.damage, r.damage) << r.image;
        EXPECT_EQ(x.gauge, r.gauge) << r.image;
        EXPECT_EQ(x.reaction, r.reaction) << r.image;
        EXPECT_EQ(x.freeFlying, r.freeFlying) << r.image;
        EXPECT_EQ(x.hitsMap, 0) << r.image;
        EXPECT_EQ(x.launchAngle, 0) << r.image;
        EXPECT_FLOAT_EQ(x.launchSpeed, r.speed) << r.image;
    }
    struct Image {
        int image;
        std::vector<int> durations;
        int width, anchorX, anchorY, boxX, boxY, boxW, boxH;
    };
    const Image images[] = {
        {1, {1, 1, 1, 1, 1, 1}, 72, 36, 72, 0, 0, 0, 0},
        {4, {1}, 72, 36, 64, 0, 0, 0, 0},
        {6, {4, 36, 3, 3, 42}, 72, 36, 72, 8, -16, 18, 18},
        {7, {2, 4, 4, 4, 4, 16}, 88, 44, 72, 0, 0, 28, 28},
        {8, {28, 3, 4, 56}, 72, 36, 72, 8, 0, 32, 24},
        {9, {6, 48, 2, 96, 56}, 72, 36, 72, 16, -16, 50, 50},
    };
    for (const Image& im : images) {
        for (int f = 0; f < 32; f++) {
            const FrameRecord& r = g_enemyFrames[0][im.image][f];
            if (f >= (int)im.durations.size()) {
                EXPECT_EQ(r.cellWidth, 0) << im.image << "/" << f;
                continue;
            }
            EXPECT_EQ(r.duration, im.durations[f]) << im.image << "/" << f;
            EXPECT_EQ(r.cellWidth, im.width);
            EXPECT_EQ(r.cellHeight, 72);
            EXPECT_EQ(r.anchorX, im.anchorX);
            EXPECT_EQ(r.anchorY, im.anchorY) << im.image;
            EXPECT_EQ(r.boxX, im.boxX);
            EXPECT_EQ(r.boxY, im.boxY);
            EXPECT_EQ(r.boxWidth, im.boxW);
            EXPECT_EQ(r.boxHeight, im.boxH);
            EXPECT_EQ(r.spawnsAttack, 0) << "every shot is fired by the code";
        }
    }
    EXPECT_EQ(g_enemyFrames[0][10][0].cellWidth, 0) << "the image list ends at 10";
}

// The draws one frame makes, by state (seed 12345 unless the case asks).
TEST_F(Fad, DrawsPerFrame) {
    struct Case {
        const char* what;
        uint8_t state;
        int alert, age, difficulty;
        float dx, dy;
        int draws;
    };
    const Case cases[] = {
        {"calm idle before its looks", ENEMY_STATE_IDLE, 0, 10, 1, 1000, 0, 0},
        {"calm idle, look at 16", ENEMY_STATE_IDLE, 0, 16, 1, 1000, 0, 1},
        {"calm idle, look at 24", ENEMY_STATE_IDLE, 0, 24, 1, 1000, 0, 1},
        {"calm idle, 25-27 nothing", ENEMY_STATE_IDLE, 0, 26, 1, 1000, 0, 0},
        {"calm idle, walk draw from 28", ENEMY_STATE_IDLE, 0, 28, 1, 1000, 0, 1},
        {"alert idle, far test", ENEMY_STATE_IDLE, 1, 10, 1, 1000, 0, 1},
        {"alert idle, attack then far test", ENEMY_STATE_IDLE, 1, 10, 1, 100, 0, 2},
        {"alert idle, character behind on d1", ENEMY_STATE_IDLE, 1, 10, 1, -100, 0, 1},
        {"alert idle d3, far below: the volley without a draw", ENEMY_STATE_IDLE, 1, 10, 3, -100, 210, 1},
        {"alert idle d3, either side", ENEMY_STATE_IDLE, 1, 10, 3, -100, 0, 2},
        {"alert idle, crouch", ENEMY_STATE_IDLE, 1, 10, 1, 30, 0, 0},
        {"alert idle, 25-27 nothing", ENEMY_STATE_IDLE, 1, 26, 1, 1000, 0, 0},
        {"calm walk, young", ENEMY_STATE_MOVE, 0, 3, 1, 1000, 0, 1},
        {"calm walk", ENEMY_STATE_MOVE, 0, 10, 1, 1000, 0, 2},
        {"alert walk, young", ENEMY_STATE_MOVE, 1, 3, 1, 200, 0, 2},
        {"alert walk", ENEMY_STATE_MOVE, 1, 10, 1, 200, 0, 3},
        {"air", ENEMY_STATE_AIR, 1, 10, 1, 1000, 0, 0},
        {"entrance", ENEMY_STATE_APPEAR, 0, 10, 1, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = PlaceFad(400.0f, c.state, 0, c.alert);
        e.age = c.age;
        if (c.state == ENEMY_STATE_MOVE) e.vx = 2.5f;
        if (c.state == ENEMY_STATE_AIR) {
            e.y = 300.0f;
            e.airborne = 1;
        }
        PutTarget(400.0f + c.dx, kFloorY + c.dy);
        EXPECT_EQ(CountDraws([] { Frame(); }), c.draws) << c.what;
    }
}

// The alert look: the character in front within 64 px makes it crouch 8
// frames on the ground, then hop backward (away from an arena side it faces
// first), rising 4 px a frame until gravity takes over at age 8.
TEST_F(Fad, CrouchThenBackwardHop) {
    struct Case {
        float x;
        uint8_t facing;
        float dx;
        float hopVx;
    };
    const Case cases[] = {{400, 0, 30, -8}, {400, 1, -63, 8}, {30, 0, 30, 8}, {770, 1, -30, -8}};
    for (const Case& c : cases) {
        EnemySlot& e = PlaceFad(c.x, ENEMY_STATE_IDLE, c.facing, 1);
        e.age = 10;
        PutTarget(c.x + c.dx, kFloorY);
        Frame();
        ASSERT_EQ(e.state, ENEMY_STATE_AIR) << c.x;
        EXPECT_EQ(e.work1, 8);
        for (int k = 0; k < 7; k++) {
            Frame();
            ASSERT_EQ(e.airborne, 0) << "crouching " << k;
            ASSERT_EQ(e.state, ENEMY_STATE_AIR);
            ASSERT_FLOAT_EQ(e.y, kFloorY);
        }
        Frame();
        EXPECT_EQ(e.work1, 0);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_FLOAT_EQ(e.vy, -4.0f);
        EXPECT_FLOAT_EQ(e.vx, c.hopVx) << c.x;
        const float x0 = e.x;
        for (int k = 1; k <= 7; k++) {
            Frame();
            EXPECT_FLOAT_EQ(e.y, kFloorY - 4.0f * k) << "the rise holds through age 7, frame " << k;
        }
        EXPECT_FLOAT_EQ(e.x, x0 + 7 * c.hopVx);
        Frame();
        EXPECT_FLOAT_EQ(e.vy, -3.5f) << "gravity from age 8";
        PutTarget(2000.0f, 0.0f); // nothing to attack once down
        Frames(30);
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE) << "landed";
        EXPECT_FLOAT_EQ(e.y, kFloorY);
    }
}

// A calm walker more than 120 + 20 d from home turns toward it; a turn ends
// the walk at once, and the next walk leads home.
TEST_F(Fad, CalmFarFromHomeWalksBack) {
    struct Case {
        int difficulty;
        float home;
        uint8_t facing;
        bool walksOn;
        uint8_t facingAfter;
        float vx;
    };
    const Case cases[] = {
        {1, 250, 1, true, 1, -2.5f}, // 150 > 140, already heading home
        {1, 250, 0, false, 1, 0},    // turned round: it stops
        {1, 270, 0, true, 0, 3.0f},  // 130: the walk goes on as it was
        {4, 210, 0, true, 0, 3.0f},  // 190 is within 200 on difficulty 4
        {4, 600, 1, false, 0, 0},    // home to the right
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = PlaceFad(400.0f, ENEMY_STATE_MOVE, c.facing, 0, c.home);
        e.vx = c.facing ? -3.0f : 3.0f;
        e.age = 1;
        SeedRandom(SeedGiving({{120, 120}}));
        Frame();
        EXPECT_EQ(e.state, c.walksOn ? ENEMY_STATE_MOVE : ENEMY_STATE_IDLE) << c.home << " d" << c.difficulty;
        EXPECT_EQ(e.facing, c.facingAfter) << c.home;
        EXPECT_FLOAT_EQ(e.vx, c.vx) << c.home;
        if (!c.walksOn) {
            // The idle state then walks toward home.
            e.age = 28;
            SeedRandom(SeedGiving({{16, 1}}));
            Frame();
            EXPECT_EQ(e.state, ENEMY_STATE_MOVE);
            EXPECT_FLOAT_EQ(e.vx, c.home < 400 ? -2.5f : 2.5f);
        }
    }
}

// A calm Fad turns at a wall (the arena's side) and at a ledge; an alert one
// keeps following the character past both.
TEST_F(Fad, OnlyCalmTurnsAtWallsAndLedges) {
    for (int alert = 0; alert <= 1; alert++) {
        EnemySlot& e = PlaceFad(25.0f, ENEMY_STATE_MOVE, 1, alert);
        e.vx = -2.5f;
        PutTarget(100.0f, kFloorY - 200.0f); // out of the walk's looks
        for (int k = 0; k < 2; k++) {
            e.age = 2; // before the walk's stops and turns to the character
            Frame();
        }
        EXPECT_FLOAT_EQ(e.x, 24.0f) << "held by the arena's side";
        EXPECT_EQ(e.facing, alert ? 1 : 0) << "alert " << alert;
        EXPECT_FLOAT_EQ(e.vx, alert ? -2.5f : 2.5f);

        ClearMap();
        SetFloor(15, 0, 10); // ends at x 352
        EnemySlot& w = PlaceFad(330.0f, ENEMY_STATE_MOVE, 0, alert);
        w.vx = 2.5f;
        PutTarget(500.0f, kFloorY - 200.0f);
        for (int k = 0; k < 20 && w.state == ENEMY_STATE_MOVE; k++) {
            w.age = 2;
            Frame();
        }
        if (alert) {
            EXPECT_EQ(w.state, ENEMY_STATE_AIR) << "walked off the ledge";
            EXPECT_EQ(w.facing, 0);
        } else {
            EXPECT_EQ(w.state, ENEMY_STATE_MOVE);
            EXPECT_EQ(w.facing, 1) << "turned at the ledge";
            EXPECT_EQ(w.airborne, 0);
        }
        ClearMap();
        SetFloor(15, 0, MAP_COLUMNS - 1);
    }
}

// A guard (started by a guarded hit) is answered on difficulties 1-4 by the
// counter-jump in its last frame at age 4: 23 updates after a start at age
// 0 (3 + 4 × 4 + 4). Never on difficulty 0 nor in practice runs; in the air
// the guard ends into the air state instead.
TEST_F(Fad, GuardCounterJump) {
    struct Case {
        int difficulty;
        bool practice, airborne;
        bool jumps;
    };
    const Case cases[] = {{0, false, false, false},
                          {1, false, false, true},
                          {4, false, false, true},
                          {2, true, false, false},
                          {2, false, true, false}};
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        g_practiceMode = c.practice;
        if (c.airborne) ClearMap();
        EnemySlot& e = PlaceFad(400.0f, ENEMY_STATE_IDLE, 1, 1);
        e.airborne = c.airborne;
        e.vx = 4.0f;
        StartEnemyAction(&e, 1);
        int jumpAt = -1, airAt = -1;
        for (int update = 1; update <= 40 && jumpAt < 0 && airAt < 0; update++) {
            Frame();
            if (e.state == ENEMY_STATE_ACTION && e.action == 2) jumpAt = update;
            if (e.state == ENEMY_STATE_AIR) airAt = update;
        }
        if (c.jumps) {
            EXPECT_EQ(jumpAt, 23) << "d" << c.difficulty;
            EXPECT_EQ(e.image, 8);
            EXPECT_EQ(e.airborne, 1);
            EXPECT_EQ(e.onGround, 0);
            EXPECT_FLOAT_EQ(e.vx, 9.0f) << "backward, facing left";
            EXPECT_FLOAT_EQ(e.vy, -6.0f);
            EXPECT_FLOAT_EQ(e.y, kFloorY - 6.0f);
        } else {
            EXPECT_EQ(jumpAt, -1) << "d" << c.difficulty << " practice " << c.practice;
            if (c.airborne) {
                EXPECT_EQ(airAt, 23) << "the guard ends in the air";
            }
        }
        g_practiceMode = 0;
        SetFloor(15, 0, MAP_COLUMNS - 1);
    }
}

// The jump attack: no hits for 8 frames, a rise slowed by 0.3 per update,
// a hang from age 16, the throw at frame 1 age 1 (vy −8, then +0.3) and the
// landing into idle with vx × 0.3.
TEST_F(Fad, JumpAttackHangsThrowsAndLands) {
    g_difficulty = 1;
    EnemySlot& e = PlaceFad(400.0f, ENEMY_STATE_ACTION, 0, 0);
    StartEnemyAction(&e, 1);
    e.frame = 5;
    e.age = 4;
    Frame(); // the counter-jump
    ASSERT_EQ(e.action, 2);
    for (int age = 1; age < 16; age++) {
        const float vy = e.vy;
        Frame();
        EXPECT_EQ(e.hitWindow, age < 8 ? 1 : 0) << "set to 2 before the countdown, age " << age;
        EXPECT_FLOAT_EQ(e.vy, (float)(vy + 0.3)) << age;
    }
    for (int age = 16; age <= 28; age++) {
        const float vx = e.vx, vy = e.vy;
        Frame();
        const float hang = (float)(vx * 0.2);
        EXPECT_FLOAT_EQ(e.vx, std::fabs(hang) < 0.2f ? 0.0f : hang) << "hangs, age " << age;
        EXPECT_FLOAT_EQ(e.vy, (float)(vy * 0.2)) << age;
    }
    ASSERT_EQ(e.frame, 1);
    Frame(); // frame 1 age 1: the throw
    EXPECT_FLOAT_EQ(e.vy, (float)(-8.0f + 0.3));
    EXPECT_FLOAT_EQ(e.vx, -3.0f) << "backward, facing right";
    EXPECT_EQ(e.action, 2);
    EXPECT_EQ(e.image, 8);
    EXPECT_EQ(e.work0, 1) << "the throw's downward mark";
    int updates = 0;
    while (e.state == ENEMY_STATE_ACTION && updates < 200) {
        Frame();
        updates++;
    }
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    EXPECT_FLOAT_EQ(e.y, kFloorY);
    EXPECT_FLOAT_EQ(e.vy, 0.0f);
}

TEST_F(Fad, AnimFrameByState) {
    struct Case {
        uint8_t state, action;
        int frame, age, modeFrame;
        float vy;
        int cell, imageAfter;
    };
    const Case cases[] = {
        {ENEMY_STATE_IDLE, 0, 0, 13, 0, 0, 2, 1},   {ENEMY_STATE_MOVE, 0, 0, 40, 0, 0, 0, 1},
        {ENEMY_STATE_APPEAR, 0, 0, 35, 0, 0, 5, 1}, {ENEMY_STATE_AIR, 0, 0, 3, 0, 0.9f, 1, 1},
        {ENEMY_STATE_AIR, 0, 0, 3, 0, 1.0f, 2, 1},  {ENEMY_STATE_ACTION, 1, 5, 3, 0, 0, 5, 1},
        {ENEMY_STATE_ACTION, 1, 5, 4, 0, 0, 0, 0},  {ENEMY_STATE_ACTION, 1, 4, 9, 0, 0, 4, 1},
        {ENEMY_STATE_ACTION, 3, 2, 1, 3, 0, 3, 1},  {ENEMY_STATE_ACTION, 3, 3, 1, 6, 0, 2, 1},
        {ENEMY_STATE_ACTION, 3, 1, 1, 3, 0, 1, 1},  {ENEMY_STATE_ACTION, 0, 3, 1, 3, 0, 3, 1},
        {ENEMY_STATE_HURT, 0, 0, 30, 0, 0, 0, 1},   {ENEMY_STATE_DOWN, 0, 0, 30, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        EnemySlot e{};
        e.type = ENEMY_TYPE_FAD;
        e.state = c.state;
        e.action = c.action;
        e.frame = (uint8_t)c.frame;
        e.age = c.age;
        e.vy = c.vy;
        e.image = 1;
        g_modeFrame = c.modeFrame;
        EXPECT_EQ(GetEnemyAnimFrame(&e), c.cell)
            << (int)c.state << " action " << (int)c.action << " frame " << c.frame << " age " << c.age;
        EXPECT_EQ(e.image, c.imageAfter) << "the guard's last frame shows the stand";
    }
}

} // namespace
