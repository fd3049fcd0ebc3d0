// Faf, the strong walker: its tables, its random draws frame by frame, the
// strike with its lunge and the frames it cannot be hit in, the guard's
// counter strike, the crouch and straight jump to a higher floor, the drop
// through a floor, and the cell it shows in each state.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/enemy_world.h"

namespace {

class Faf : public EnemyWorld {
  protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        RunEnemyInitActions(ENEMY_TYPE_FAF, 0);
        RunEnemyInitFrames(ENEMY_TYPE_FAF, 0);
    }
    static EnemySlot& PlaceFaf(float x, uint8_t state, uint8_t facing, int alert, float y = kFloorY) {
        EnemySlot& e = Place(0, ENEMY_TYPE_FAF, x, y, state, facing);
        e.work0 = (uint16_t)alert;
        e.layoutIndex = 3;
        g_layoutX[0][3] = (int32_t)x - 16; // at home
        return e;
    }
};

TEST_F(Faf, TablesAsWritten) {
    struct Row {
        int image, cells, hurtTime, hitStop, damage, gauge, freeFlying;
        float speed;
    };
    const Row rows[] = {
        {0, 6, 24, 2, 4, 0, 0, 0.0f},    {1, 6, 24, 2, 4, 0, 0, 0.0f},    {2, 3, 24, 2, 4, 0, 0, 0.0f},
        {4, 1, 24, 2, 4, 0, 0, 0.0f},    {6, 9, 18, 14, 18, 20, 0, 0.0f}, {7, 2, 16, 12, 48, 30, 0, 0.0f},
        {8, 3, 16, 12, 12, 10, 1, 3.0f}, {9, 0, 0, 0, 0, 0, 0, 0.0f},
    };
    for (const Row& r : rows) {
        const ActionRecord& a = g_enemyActions[0][r.image];
        EXPECT_EQ(a.cellCount, r.cells) << r.image;
        EXPECT_EQ(a.hurtTime, r.hurtTime) << r.image;
        EXPECT_EQ(a.hitStop, r.hitStop) << r.image;
        EXPECT_EQ(a.damage, r.damage) << r.image;
        EXPECT_EQ(a.gauge, r.gauge) << r.image;
        EXPECT_EQ(a.reaction, 0) << r.image;
        EXPECT_EQ(a.freeFlying, r.freeFlying) << r.image;
        EXPECT_EQ(a.hitsMap, 0);
        EXPECT_FLOAT_EQ(a.launchSpeed, r.speed) << r.image;
    }
    struct Image {
        int image;
        std::vector<int> durations;
        int anchorY, boxX, boxY, boxW, boxH;
    };
    const Image images[] = {
        {0, {1, 1, 1, 1, 1, 1}, 72, 32, 32, 32, 32},
        {5, {1}, 64, 32, 32, 32, 32},
        {6, {4, 4, 36, 3, 3, 3, 3, 48, 56}, 72, 8, 0, 32, 24},
        {7, {6, 42}, 72, 8, -4, 24, 24},
        {8, {16, 64, 16}, 72, 16, -16, 50, 50},
    };
    for (const Image& im : images)
        for (int f = 0; f < 32; f++) {
            const FrameRecord& r = g_enemyFrames[0][im.image][f];
            if (f >= (int)im.durations.size()) {
                EXPECT_EQ(r.cellWidth, 0) << im.image << "/" << f;
                continue;
            }
            EXPECT_EQ(r.duration, im.durations[f]) << im.image << "/" << f;
            EXPECT_EQ(r.cellWidth, 72);
            EXPECT_EQ(r.anchorY, im.anchorY);
            EXPECT_EQ(r.boxX, im.boxX) << im.image;
            EXPECT_EQ(r.boxY, im.boxY) << im.image;
            EXPECT_EQ(r.boxWidth, im.boxW);
            EXPECT_EQ(r.boxHeight, im.boxH);
            const bool mark = im.image == 6 && f == 3;
            EXPECT_EQ(r.spawnsAttack, mark ? 1 : 0) << im.image << "/" << f;
            EXPECT_EQ(r.spawnTick, mark ? 1 : 0);
            EXPECT_EQ(r.attackLife, mark ? 64 : 0);
        }
    EXPECT_EQ(g_enemyFrames[0][9][0].cellWidth, 0) << "the image list ends at 9";
}

TEST_F(Faf, DrawsPerFrame) {
    struct Case {
        const char* what;
        uint8_t state;
        int alert, age, difficulty;
        float dx, dy;
        bool airborne;
        int draws;
        uint32_t seed;
    };
    const uint32_t lookAtFloors = SeedGiving({{16, 0}, {16, 1}});
    const Case cases[] = {
        {"calm idle", ENEMY_STATE_IDLE, 0, 10, 1, 1000, 0, false, 0, 12345},
        {"calm idle, look at 16", ENEMY_STATE_IDLE, 0, 16, 1, 1000, 0, false, 1, 12345},
        {"calm idle, walk draw from 28", ENEMY_STATE_IDLE, 0, 30, 1, 1000, 0, false, 1, 12345},
        {"alert idle, far test", ENEMY_STATE_IDLE, 1, 10, 1, 1000, 0, false, 1, 12345},
        {"alert idle, strike or orb", ENEMY_STATE_IDLE, 1, 10, 1, 50, 0, false, 2, 12345},
        {"alert idle, orb for a character below, no draw", ENEMY_STATE_IDLE, 1, 10, 1, 50, 150, false, 1,
         12345},
        {"alert idle d4, behind", ENEMY_STATE_IDLE, 1, 10, 4, -100, 0, false, 2, 12345},
        {"calm walk, young", ENEMY_STATE_MOVE, 0, 3, 1, 1000, 0, false, 1, 12345},
        {"calm walk", ENEMY_STATE_MOVE, 0, 10, 1, 1000, 0, false, 2, 12345},
        {"alert walk, young", ENEMY_STATE_MOVE, 1, 3, 1, 200, 0, false, 2, 12345},
        {"alert walk on the ground", ENEMY_STATE_MOVE, 1, 10, 1, 200, 0, false, 4,
         SeedGiving({{16, 0}, {16, 0}})},
        {"alert walk, the floor look skips the far tests", ENEMY_STATE_MOVE, 1, 10, 1, 200, 0, false, 2,
         lookAtFloors},
        {"alert walk in the air", ENEMY_STATE_MOVE, 1, 10, 1, 200, 0, true, 3, 12345},
        {"air", ENEMY_STATE_AIR, 1, 10, 1, 1000, 0, true, 0, 12345},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = PlaceFaf(400.0f, c.state, 0, c.alert, c.airborne ? 300.0f : kFloorY);
        e.age = c.age;
        e.airborne = c.airborne;
        if (c.state == ENEMY_STATE_MOVE) e.vx = c.alert ? 3.0f : 2.5f;
        PutTarget(400.0f + c.dx, e.y + c.dy);
        EXPECT_EQ(CountDraws([] { Frame(); }, c.seed), c.draws) << c.what;
    }
}

// Hit windows through the strike: on difficulties 2-4 frames 3-7 cannot be
// hit (2 each update, 1 after the countdown); frame 8 opens it again. The
// lunge is 7 px a frame from frame 3 age 1.
TEST_F(Faf, StrikeCannotBeHitInItsFrames3To7OnDifficulty2) {
    for (int d : {1, 2, 4}) {
        g_difficulty = (uint8_t)d;
        EnemySlot& e = PlaceFaf(300.0f, ENEMY_STATE_IDLE, 0, 1);
        StartEnemyAction(&e, 0);
        e.age = 1; // as after a start in the behaviour step
        int updates = 0;
        while (e.state == ENEMY_STATE_ACTION && updates < 200) {
            const int frame = e.frame, age = e.age;
            const float x = e.x;
            Frame();
            updates++;
            if (frame == 3 && age == 1) {
                EXPECT_FLOAT_EQ(e.x, x + 7.0f) << "the lunge";
            }
            const bool shielded = d >= 2 && frame >= 3 && frame <= 7;
            ASSERT_EQ(e.hitWindow, shielded ? 1 : 0) << "d" << d << " frame " << frame << " age " << age;
        }
        EXPECT_EQ(updates, 4 + 4 + 36 + 3 * 4 + 48 + 56) << "the strike ran its course";
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    }
}

// A lunge that carries it off its floor ends the strike at once: the air
// state with vx × 0.8.
TEST_F(Faf, ALungeOffALedgeEndsTheStrike) {
    ClearMap();
    SetFloor(15, 0, 10); // ends at x 352
    EnemySlot& e = PlaceFaf(336.0f, ENEMY_STATE_ACTION, 0, 1);
    StartEnemyAction(&e, 0);
    e.frame = 3;
    e.age = 1;
    Frame(); // the lunge
    ASSERT_FLOAT_EQ(e.vx, 7.0f);
    int updates = 0;
    while (e.state == ENEMY_STATE_ACTION && updates < 20) {
        Frame();
        updates++;
    }
    EXPECT_EQ(e.state, ENEMY_STATE_AIR);
    EXPECT_EQ(e.age, 1);
    EXPECT_FLOAT_EQ(e.vx, (float)(7.0f * 0.8));
    EXPECT_LT(updates, 5);
}

// The counter strike comes 30 updates after the guard began (6 + 24), on
// the ground only and never in practice runs.
TEST_F(Faf, GuardCounterStrike) {
    struct Case {
        bool practice, airborne, strikes;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        g_practiceMode = c.practice;
        if (c.airborne) ClearMap();
        EnemySlot& e = PlaceFaf(400.0f, ENEMY_STATE_IDLE, 1, 0);
        e.airborne = c.airborne;
        StartEnemyAction(&e, 1); // as the guarded hit does, before the enemies' update
        int strikeAt = -1;
        for (int update = 0; update <= 60 && strikeAt < 0; update++) {
            Frame();
            if (e.state == ENEMY_STATE_ACTION && e.action == 0) strikeAt = update;
        }
        EXPECT_EQ(strikeAt, c.strikes ? 30 : -1) << "practice " << c.practice << " airborne " << c.airborne;
        g_practiceMode = 0;
        SetFloor(15, 0, MAP_COLUMNS - 1);
    }
}

// An alert Faf on the ground with the character in front, less than 64 px
// across and 64-300 px higher, crouches 16 frames and jumps straight up
// onto the character's floor; with the character as far below it drops
// through its floor.
TEST_F(Faf, CrouchAndStraightJumpOrDrop) {
    SetFloor(10, 0, MAP_COLUMNS - 1); // a floor at y 320: standing on it is y 304
    const uint32_t look = SeedGiving({{16, 0}, {16, 1}});

    EnemySlot& e = PlaceFaf(400.0f, ENEMY_STATE_MOVE, 0, 1);
    e.vx = 3.0f;
    e.age = 10;
    PutTarget(430.0f, 304.0f); // dy −160
    SeedRandom(look);
    Frame();
    ASSERT_EQ(e.state, ENEMY_STATE_AIR);
    EXPECT_EQ(e.work1, 16);
    EXPECT_FLOAT_EQ(e.vx, 0.0f);
    const float x0 = e.x;
    for (int k = 0; k < 15; k++) {
        Frame();
        ASSERT_EQ(e.airborne, 0) << "crouching " << k;
    }
    Frame();
    EXPECT_FLOAT_EQ(e.vy, -10.0f);
    EXPECT_EQ(e.airborne, 1);
    for (int k = 1; k <= 7; k++) {
        Frame();
        EXPECT_FLOAT_EQ(e.y, kFloorY - 10.0f * k) << k;
    }
    for (int k = 0; k < 60 && e.airborne; k++)
        Frame();
    EXPECT_FLOAT_EQ(e.y, 304.0f) << "landed on the higher floor";
    EXPECT_FLOAT_EQ(e.x, x0) << "straight up";
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);

    // Out of reach in height, or behind it: the look finds nothing.
    for (float dy : {-64.0f, -300.0f}) {
        EnemySlot& f = PlaceFaf(400.0f, ENEMY_STATE_MOVE, 0, 1);
        f.vx = 3.0f;
        f.age = 10;
        PutTarget(430.0f, kFloorY + dy);
        SeedRandom(look);
        Frame();
        EXPECT_EQ(f.state, ENEMY_STATE_MOVE) << dy;
    }

    // From the higher floor down through it to the character below.
    EnemySlot& d = PlaceFaf(400.0f, ENEMY_STATE_MOVE, 1, 1, 304.0f);
    d.vx = -3.0f;
    d.age = 10;
    PutTarget(380.0f, kFloorY); // dy +160
    SeedRandom(look);
    Frame();
    ASSERT_EQ(d.state, ENEMY_STATE_AIR);
    EXPECT_EQ(d.airborne, 1);
    EXPECT_FLOAT_EQ(d.y, 305.0f);
    for (int k = 0; k < 60 && d.airborne; k++)
        Frame();
    EXPECT_FLOAT_EQ(d.y, kFloorY) << "fell through its floor to the one below";
    EXPECT_EQ(d.state, ENEMY_STATE_IDLE);
}

TEST_F(Faf, AnimFrameByState) {
    struct Case {
        uint8_t state, action;
        int frame, age, modeFrame;
        float vy;
        int cell;
    };
    const Case cases[] = {
        {ENEMY_STATE_IDLE, 0, 0, 13, 0, 0, 2},   {ENEMY_STATE_MOVE, 0, 0, 41, 0, 0, 0},
        {ENEMY_STATE_AIR, 0, 0, 0, 0, -3, 1},    {ENEMY_STATE_AIR, 0, 0, 0, 0, 1, 2},
        {ENEMY_STATE_ACTION, 0, 2, 5, 99, 0, 2}, {ENEMY_STATE_ACTION, 0, 3, 5, 27, 0, 8},
        {ENEMY_STATE_ACTION, 0, 7, 5, 30, 0, 3}, {ENEMY_STATE_ACTION, 0, 8, 5, 27, 0, 2},
        {ENEMY_STATE_ACTION, 2, 1, 5, 8, 0, 2},  {ENEMY_STATE_ACTION, 2, 1, 5, 16, 0, 1},
        {ENEMY_STATE_ACTION, 2, 2, 5, 8, 0, 2},  {ENEMY_STATE_ACTION, 1, 1, 5, 8, 0, 1},
        {ENEMY_STATE_HURT, 0, 0, 30, 0, 0, 0},   {ENEMY_STATE_DOWN, 0, 0, 30, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EnemySlot e{};
        e.type = ENEMY_TYPE_FAF;
        e.state = c.state;
        e.action = c.action;
        e.frame = (uint8_t)c.frame;
        e.age = c.age;
        e.vy = c.vy;
        g_modeFrame = c.modeFrame;
        EXPECT_EQ(GetEnemyAnimFrame(&e), c.cell)
            << (int)c.state << " action " << (int)c.action << " frame " << c.frame << " mode " << c.modeFrame;
    }
}

} // namespace
