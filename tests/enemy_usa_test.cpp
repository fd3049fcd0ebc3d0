// Usa, the hunter, and Usb, its gunner kin: sightings and attacks by
// difficulty, the random draws of each state frame by frame, the chase and
// the retreat, the change of floor (crouch and leap, drop through a
// platform), the lunge's motion and the cells they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/enemy_world.h"

namespace {

class Usa : public EnemyWorld {
  protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        g_difficulty = 0;
        // Usa's tables in resource slot 1, Usb's in 2, and Fad's and Faf's in
        // 3 and 4, for the crouch count they share with these two.
        const int types[] = {ENEMY_TYPE_USA, ENEMY_TYPE_USB, ENEMY_TYPE_FAD, ENEMY_TYPE_FAF};
        for (int slot = 1; slot <= 4; slot++) {
            RunEnemyInitActions(types[slot - 1], slot);
            RunEnemyInitFrames(types[slot - 1], slot);
            g_enemyResourceSlot[types[slot - 1]] = slot;
        }
    }
    static EnemySlot& Hunter(int type, uint8_t state, uint16_t work0, int age, uint8_t facing = 0,
                             float x = 400.0f) {
        EnemySlot& e = Place(0, type, x, kFloorY, state, facing);
        e.work0 = work0;
        e.age = age;
        return e;
    }
};

// The first seed whose draws make `draws` true (it makes the draws the step
// under test will make, in order).
uint32_t SeedWhere(const std::function<bool()>& draws) {
    for (uint32_t seed = 1; seed < 1000000; seed++) {
        SeedRandom(seed);
        if (draws()) return seed;
    }
    ADD_FAILURE() << "no seed gives the draws asked for";
    return 0;
}

const char* Name(int type) {
    switch (type) {
    case ENEMY_TYPE_USA: return "Usa";
    case ENEMY_TYPE_USB: return "Usb";
    case ENEMY_TYPE_FAD: return "Fad";
    case ENEMY_TYPE_FAF: return "Faf";
    default: return "?";
    }
}

// Idle: the looks at ages 16 and 24 while patrolling, the give-up draw in
// the window 4-24 while alert, and from age 28 the walk's.
TEST_F(Usa, IdleDrawsByAgeAndMode) {
    struct Case {
        uint16_t work0;
        int age, draws;
    };
    const Case cases[] = {
        {0, 3, 0},  {0, 4, 0},  {0, 15, 0}, {0, 16, 1}, {0, 17, 0}, {0, 24, 1},
        {0, 25, 0}, {0, 27, 0}, {0, 28, 1}, {0, 90, 1}, {1, 3, 0},  {1, 4, 1},
        {1, 16, 1}, {1, 24, 1}, {1, 25, 0}, {1, 27, 0}, {1, 28, 1},
    };
    for (int type : {ENEMY_TYPE_USA, ENEMY_TYPE_USB})
        for (const Case& c : cases) {
            Hunter(type, ENEMY_STATE_IDLE, c.work0, c.age);
            EXPECT_EQ(CountDraws([] { Frame(); }), c.draws)
                << Name(type) << " work0 " << c.work0 << " age " << c.age;
        }
}

// The looks: a 1 of GetRandomUpTo(2) turns the patroller around.
TEST_F(Usa, PatrollerLooksAroundAtAges16And24) {
    for (int age : {16, 24}) {
        EnemySlot& e = Hunter(ENEMY_TYPE_USA, ENEMY_STATE_IDLE, 0, age, 0);
        SeedRandom(SeedGiving({{2, 1}}));
        Frame();
        EXPECT_EQ(e.facing, 1) << age;
        SeedRandom(SeedGiving({{2, 0}}));
        Frame();
        EXPECT_EQ(e.facing, 1) << "no look at age " << age + 1;
    }
}

// Patrolling, in the window 4-24: Usa turns alert with its age restarted,
// Usb with age 24 (so it skips this spell's alert checks); on difficulties
// 3-4 a near target on either side is faced.
TEST_F(Usa, SightingsByDifficulty) {
    struct Case {
        int type, difficulty;
        uint8_t facing;
        float dx, dy;
        bool alert;
        uint8_t facingAfter;
    };
    const Case cases[] = {
        {ENEMY_TYPE_USA, 0, 0, 399, 127, true, 0},  {ENEMY_TYPE_USA, 0, 0, 400, 0, false, 0},
        {ENEMY_TYPE_USA, 2, 0, 100, 128, false, 0}, {ENEMY_TYPE_USA, 2, 1, 100, 0, false, 1},
        {ENEMY_TYPE_USA, 3, 0, 399, -159, true, 0}, {ENEMY_TYPE_USA, 3, 0, 399, 160, false, 0},
        {ENEMY_TYPE_USA, 4, 0, -199, 95, true, 1},  {ENEMY_TYPE_USA, 4, 0, -200, 0, false, 0},
        {ENEMY_TYPE_USA, 3, 1, 0, 96, false, 1},    {ENEMY_TYPE_USA, 3, 1, 0, 95, true, 1},
        {ENEMY_TYPE_USB, 0, 0, 199, 127, true, 0},  {ENEMY_TYPE_USB, 1, 0, 200, 0, false, 0},
        {ENEMY_TYPE_USB, 2, 1, 100, 0, false, 1},   {ENEMY_TYPE_USB, 3, 0, 299, 159, true, 0},
        {ENEMY_TYPE_USB, 4, 0, -149, -95, true, 1}, {ENEMY_TYPE_USB, 4, 0, -150, 0, false, 0},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Hunter(c.type, ENEMY_STATE_IDLE, 0, 10, c.facing);
        PutTarget(400.0f + c.dx, kFloorY + c.dy);
        const int draws = CountDraws([] { Frame(); });
        const std::string what = std::string(Name(c.type)) + " d" + std::to_string(c.difficulty) + " dx " +
                                 std::to_string((int)c.dx) + " dy " + std::to_string((int)c.dy);
        EXPECT_EQ(e.work0, c.alert ? 1 : 0) << what;
        EXPECT_EQ(e.facing, c.facingAfter) << what;
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE) << what;
        if (c.alert) {
            EXPECT_EQ(e.age, c.type == ENEMY_TYPE_USA ? 1 : 25) << what;
            EXPECT_EQ(draws, 0) << what << ": no alert checks in the sighting frame";
        }
    }
}

// Alert Usa in the window: a re-aim every 8 frames, the lunge for a target
// within 96 x 128 (ahead on difficulties 0-2, turning on 3-4), and the
// give-up draw made even in the frame the lunge starts.
TEST_F(Usa, AlertUsaLungesByDifficulty) {
    struct Case {
        int difficulty, age;
        uint8_t facing;
        float dx, dy;
        bool lunges;
        uint8_t facingAfter;
    };
    const Case cases[] = {
        {0, 10, 0, 95, 127, true, 0},  {0, 10, 0, 96, 0, false, 0}, {2, 10, 0, -50, 0, false, 0},
        {2, 9, 0, -100, 0, false, 1},  {1, 9, 0, -50, 0, true, 1},  {3, 10, 0, -95, 0, true, 1},
        {4, 10, 1, 50, -127, true, 0}, {4, 10, 1, 0, 0, true, 1},   {4, 10, 1, 50, 128, false, 1},
        {0, 17, 0, 0, 0, false, 1},    {0, 3, 0, 10, 0, false, 0},  {0, 25, 0, 10, 0, false, 0},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Hunter(ENEMY_TYPE_USA, ENEMY_STATE_IDLE, 1, c.age, c.facing);
        PutTarget(400.0f + c.dx, kFloorY + c.dy);
        const int draws = CountDraws([] { Frame(); }, SeedGiving({{32, 32}}));
        const std::string what = "d" + std::to_string(c.difficulty) + " age " + std::to_string(c.age) +
                                 " dx " + std::to_string((int)c.dx);
        EXPECT_EQ(e.state, c.lunges ? ENEMY_STATE_ACTION : ENEMY_STATE_IDLE) << what;
        EXPECT_EQ(e.facing, c.facingAfter) << what;
        if (c.lunges) {
            EXPECT_EQ(e.image, 6) << what;
            EXPECT_EQ(e.work0, 0) << what << ": the start clears the work words";
            EXPECT_EQ(draws, 1) << what;
        }
    }
}

// Alert Usa gives up once the target is lost (450 across or 350 up or down)
// and its age has reached 16 + the draw; it stays idle.
TEST_F(Usa, AlertGivesUpWhenTheTargetIsLost) {
    struct Case {
        int type;
        float dx, dy;
        int age, draw;
        bool calms;
    };
    const Case cases[] = {
        {ENEMY_TYPE_USA, 451, 0, 20, 4, true},    {ENEMY_TYPE_USA, 450, 0, 20, 4, false},
        {ENEMY_TYPE_USA, 0, -351, 20, 4, true},   {ENEMY_TYPE_USA, 451, 0, 20, 5, false},
        {ENEMY_TYPE_USB, 651, 0, 24, 8, true},    {ENEMY_TYPE_USB, 650, 0, 24, 8, false},
        {ENEMY_TYPE_USB, -100, 351, 24, 8, true},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Hunter(c.type, ENEMY_STATE_IDLE, 1, c.age, 1);
        PutTarget(400.0f + c.dx, kFloorY + c.dy);
        SeedRandom(SeedGiving({{32, c.draw}}));
        Frame();
        EXPECT_EQ(e.work0, c.calms ? 0 : 1) << Name(c.type) << " dx " << c.dx << " dy " << c.dy;
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
    }
}

// Usb keeps its distance: in the idle window it fires only at a target more
// than 350 px away on its level, or when cornered at a side of the arena.
TEST_F(Usa, UsbFiresFarAwayOrCornered) {
    struct Case {
        int difficulty;
        float x;
        uint8_t facing;
        float dx, dy;
        bool fires;
        uint8_t facingAfter;
    };
    const Case cases[] = {
        {0, 400, 0, 351, 127, true, 0}, {0, 400, 0, 350, 0, false, 0},  {0, 400, 0, 351, 128, false, 0},
        {2, 400, 1, 351, 0, false, 1},  {3, 400, 1, 351, 0, true, 0},   {4, 400, 0, -360, -100, true, 1},
        {0, 400, 0, 200, 0, false, 0},  {4, 400, 0, -200, 0, false, 0}, {0, 771, 1, -100, 0, true, 1},
        {0, 771, 1, 5, 0, true, 0},     {0, 770, 1, -100, 0, false, 1}, {0, 29, 0, 100, 0, true, 0},
        {0, 29, 0, -100, 300, true, 1}, {0, 30, 0, 100, 0, false, 0},   {0, 771, 0, 100, 0, false, 0},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Hunter(ENEMY_TYPE_USB, ENEMY_STATE_IDLE, 1, 10, c.facing, c.x);
        PutTarget(c.x + c.dx, kFloorY + c.dy);
        Frame();
        const std::string what = "d" + std::to_string(c.difficulty) + " x " + std::to_string((int)c.x) +
                                 " dx " + std::to_string((int)c.dx);
        EXPECT_EQ(e.state, c.fires ? ENEMY_STATE_ACTION : ENEMY_STATE_IDLE) << what;
        EXPECT_EQ(e.facing, c.facingAfter) << what;
    }
}

// Draws of one walking frame. Usa and Usb draw the stop check from age 5;
// alert on the ground from age 5 the floor check follows, and when that
// check is not made Usa draws the give-up (r32) and the run's end (r120),
// Usb only the end. A patroller draws its walk's end.
TEST_F(Usa, WalkDrawsFrameByFrame) {
    struct Case {
        int type;
        uint16_t work0;
        uint8_t airborne;
        int age;
        int stopDraw, checkDraw; // values given to the first two draws
        int draws;
    };
    const Case cases[] = {
        {ENEMY_TYPE_USA, 0, 0, 4, 0, 0, 1}, {ENEMY_TYPE_USA, 0, 0, 5, 0, 0, 2},
        {ENEMY_TYPE_USA, 1, 0, 4, 0, 0, 2}, {ENEMY_TYPE_USA, 1, 0, 5, 0, 0, 4},
        {ENEMY_TYPE_USA, 1, 0, 5, 0, 1, 2}, {ENEMY_TYPE_USA, 1, 1, 5, 0, 1, 3},
        {ENEMY_TYPE_USA, 1, 1, 4, 0, 0, 2}, {ENEMY_TYPE_USB, 0, 0, 4, 0, 0, 1},
        {ENEMY_TYPE_USB, 0, 0, 5, 0, 0, 2}, {ENEMY_TYPE_USB, 1, 0, 4, 0, 0, 1},
        {ENEMY_TYPE_USB, 1, 0, 5, 0, 0, 3}, {ENEMY_TYPE_USB, 1, 0, 5, 0, 1, 2},
        {ENEMY_TYPE_USB, 1, 1, 5, 0, 1, 2}, {ENEMY_TYPE_USB, 1, 1, 40, 0, 0, 2},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Hunter(c.type, ENEMY_STATE_MOVE, c.work0, c.age, 0);
        e.airborne = c.airborne;
        e.vx = 2.5f;
        // Not lost, out of every sighting and stop range, on its level.
        PutTarget(400.0f + 420.0f, kFloorY);
        const int draws = CountDraws([] { Frame(); }, SeedGiving({{16, c.stopDraw}, {16, c.checkDraw}}));
        EXPECT_EQ(draws, c.draws) << Name(c.type) << " work0 " << c.work0 << " airborne " << (int)c.airborne
                                  << " age " << c.age << " check " << c.checkDraw;
    }
}

// A walk runs at 4.5 alert and 2.5 patrolling, its first step at once;
// alert Usa re-aims every 16 frames, alert Usb turns away.
TEST_F(Usa, WalkStartsAndReAims) {
    for (int type : {ENEMY_TYPE_USA, ENEMY_TYPE_USB})
        for (uint16_t work0 : {0, 1}) {
            EnemySlot& e = Hunter(type, ENEMY_STATE_IDLE, work0, 28, 1);
            PutTarget(2000.0f, 0.0f);
            SeedRandom(SeedGiving({{16, 1}}));
            Frame();
            const float speed = work0 ? 4.5f : 2.5f;
            ASSERT_EQ(e.state, ENEMY_STATE_MOVE) << Name(type);
            EXPECT_FLOAT_EQ(e.vx, -speed) << Name(type);
            EXPECT_FLOAT_EQ(e.x, 400.0f - speed) << Name(type);
            EXPECT_EQ(e.age, 1);
        }
    // At age 1 the alert runner turns: Usa toward the target, Usb away.
    for (int type : {ENEMY_TYPE_USA, ENEMY_TYPE_USB}) {
        EnemySlot& e = Hunter(type, ENEMY_STATE_MOVE, 1, 17, 1);
        e.vx = -4.5f;
        PutTarget(600.0f, kFloorY);
        SeedRandom(SeedWhere([] {
            GetRandomUpTo(16);
            return GetRandomUpTo(16) != 1; // no floor check
        }));
        Frame();
        const bool usa = type == ENEMY_TYPE_USA;
        EXPECT_EQ(e.facing, usa ? 0 : 1) << Name(type);
        EXPECT_FLOAT_EQ(e.vx, usa ? 4.5f : -4.5f) << Name(type);
        EXPECT_FLOAT_EQ(e.x, 395.5f) << Name(type) << ": the step was taken before the turn";
    }
}

// The crouch and leap: alert on the ground with the target 64-300 px higher
// and within 64 px ahead, a 1 of the floor check crouches it for 16 frames,
// then it leaps at -10, held until age 8, rising 165 px.
TEST_F(Usa, LeapsUpAfterACharacterAbove) {
    struct Case {
        float dx, dy;
        bool leaps;
    };
    const Case cases[] = {{30, -100, true},   {63, -299, true}, {0, -65, true},   {64, -100, false},
                          {-30, -100, false}, {30, -64, false}, {30, -300, false}};
    for (const Case& c : cases) {
        EnemySlot& e = Hunter(ENEMY_TYPE_USA, ENEMY_STATE_MOVE, 1, 5, 0);
        e.vx = 4.5f;
        PutTarget(404.5f + c.dx, kFloorY + c.dy);
        SeedRandom(SeedGiving({{16, 0}, {16, 1}}));
        Frame();
        EXPECT_EQ(e.state == ENEMY_STATE_AIR && e.work1 == 16, c.leaps) << c.dx << " " << c.dy;
    }
    EnemySlot& e = Hunter(ENEMY_TYPE_USA, ENEMY_STATE_MOVE, 1, 5, 0);
    e.vx = 4.5f;
    PutTarget(430.0f, kFloorY - 200.0f);
    SeedRandom(SeedGiving({{16, 0}, {16, 1}}));
    Frame();
    ASSERT_EQ(e.state, ENEMY_STATE_AIR);
    EXPECT_FLOAT_EQ(e.vx, 0.0f);
    int crouch = 0;
    while (!e.airborne && crouch < 40) {
        EXPECT_EQ(GetEnemyAnimFrame(&e), 0) << "crouching";
        Frame();
        crouch++;
        ASSERT_FLOAT_EQ(e.y, kFloorY) << crouch;
    }
    EXPECT_EQ(crouch, 16);
    EXPECT_FLOAT_EQ(e.vy, -10.0f);
    float top = e.y;
    int rising = 0;
    while (e.vy < 0.0f) {
        Frame();
        top = std::min(top, e.y);
        if (e.vy == -10.0f) rising++;
    }
    EXPECT_EQ(rising, 7) << "held at -10 for ages 1-7";
    EXPECT_FLOAT_EQ(kFloorY - top, 165.0f) << "70 px at full speed, then 95 against gravity";
    for (int k = 0; k < 60 && e.airborne; k++)
        Frame();
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE) << "back on the floor";
    EXPECT_FLOAT_EQ(e.y, kFloorY);
}

// The drop: for a target 64-300 px lower it falls through a floor of kind 1
// (a floor it may drop through) down to the ground; a kind-2 platform
// catches it again at once.
TEST_F(Usa, DropsThroughAFloorAfterACharacterBelow) {
    for (int code : {1, 20}) {
        ClearMap();
        SetFloor(15, 0, MAP_COLUMNS - 1);
        SetFloor(10, 8, 16, code); // y 320
        EnemySlot& e = Place(0, ENEMY_TYPE_USA, 400.0f, 304.0f, ENEMY_STATE_MOVE, 0);
        e.work0 = 1;
        e.age = 5;
        e.vx = 4.5f;
        PutTarget(420.0f, kFloorY);
        SeedRandom(SeedGiving({{16, 0}, {16, 1}}));
        Frame();
        ASSERT_EQ(e.state, ENEMY_STATE_AIR) << code;
        EXPECT_EQ(e.airborne, 1);
        EXPECT_FLOAT_EQ(e.y, 305.0f);
        PutTarget(700.0f, kFloorY); // out of the lunge's reach once down
        for (int k = 0; k < 60 && e.airborne; k++)
            Frame();
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE) << code;
        EXPECT_FLOAT_EQ(e.y, code == 1 ? kFloorY : 304.0f) << code;
    }
}

// An alert run ends at the latest at age 600 (480 + the draw); the slot
// stays alert.
TEST_F(Usa, AlertRunEndsByAge600) {
    // The floor check not made, the end's draw at its highest.
    const uint32_t latest = SeedWhere([] {
        GetRandomUpTo(16);
        if (GetRandomUpTo(16) == 1) return false;
        GetRandomUpTo(32);
        return GetRandomUpTo(120) == 120;
    });
    for (int age : {599, 600}) {
        EnemySlot& e = Hunter(ENEMY_TYPE_USA, ENEMY_STATE_MOVE, 1, age, 0);
        e.vx = 4.5f;
        PutTarget(700.0f, kFloorY);
        SeedRandom(latest);
        Frame();
        EXPECT_EQ(e.state, age == 600 ? ENEMY_STATE_IDLE : ENEMY_STATE_MOVE) << age;
        EXPECT_EQ(e.work0, 1);
    }
    EnemySlot& b = Hunter(ENEMY_TYPE_USB, ENEMY_STATE_MOVE, 1, 420, 1);
    b.vx = -4.5f;
    PutTarget(700.0f, kFloorY);
    SeedRandom(SeedWhere([] {
        GetRandomUpTo(16);
        return GetRandomUpTo(16) != 1;
    }));
    Frame();
    EXPECT_EQ(b.state, ENEMY_STATE_IDLE) << "Usb's retreat ends by age 420";
}

// Only a patroller turns at ledges and walls; an alert runner runs off the
// ledge and falls.
TEST_F(Usa, OnlyPatrollersTurnAtLedges) {
    for (uint16_t work0 : {0, 1}) {
        ClearMap();
        SetFloor(15, 0, 10); // ends at x 352
        EnemySlot& e = Hunter(ENEMY_TYPE_USA, ENEMY_STATE_MOVE, work0, 1, 0, 320.0f);
        e.vx = work0 ? 4.5f : 2.5f;
        PutTarget(330.0f, kFloorY - 264.0f); // above, out of every range but not lost
        for (int k = 0; k < 20 && e.state == ENEMY_STATE_MOVE; k++) {
            SeedRandom(SeedGiving({{16, 0}, {16, 0}})); // no floor check
            Frame();
        }
        if (work0 == 0) {
            EXPECT_EQ(e.facing, 1) << "turned at the ledge";
            EXPECT_EQ(e.state, ENEMY_STATE_MOVE);
        } else {
            EXPECT_EQ(e.facing, 0);
            EXPECT_EQ(e.state, ENEMY_STATE_AIR) << "ran off the ledge";
            EXPECT_GT(e.x, 352.0f);
        }
    }
}

// Mended: a crouch count left over in the air (a crouch or burst cut short
// by a hit) must not hold gravity off; the slot falls and lands idle. Fad's
// crouch before its backward hop and Faf's before its straight jump keep
// the same count.
TEST_F(Usa, LeftoverCrouchCountInTheAirStillFalls) {
    for (int type : {ENEMY_TYPE_USA, ENEMY_TYPE_USB, ENEMY_TYPE_FAD, ENEMY_TYPE_FAF}) {
        EnemySlot& e = Place(0, type, 400.0f, 300.0f, ENEMY_STATE_AIR, 0);
        e.airborne = 1;
        e.work1 = 7;
        e.vx = 4.5f;
        for (int k = 0; k < 60 && e.state == ENEMY_STATE_AIR; k++)
            Frame();
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE) << Name(type);
        EXPECT_FLOAT_EQ(e.y, kFloorY) << Name(type);
        EXPECT_EQ(e.work1, 0) << Name(type);
        Frames(5);
        EXPECT_EQ(e.airborne, 0) << Name(type) << ": no leap on landing";
    }
}

// The lunge: 3 + 24 ticks of wind-up, then 6.5 px a frame that the action
// step applies twice; braked by 0.85 a frame on the ground.
TEST_F(Usa, LungeCoversTwiceItsSpeed) {
    EnemySlot& e = Hunter(ENEMY_TYPE_USA, ENEMY_STATE_IDLE, 0, 0, 1);
    StartEnemyAction(&e, 0);
    e.age = 1;
    int update = 0;
    while (e.vx == 0.0f && update < 40) {
        Frame();
        update++;
    }
    EXPECT_EQ(update, 28);
    EXPECT_EQ(e.frame, 2);
    EXPECT_FLOAT_EQ(e.vx, -6.5f);
    EXPECT_FLOAT_EQ(e.x, 400.0f - 13.0f);
    const float x = e.x;
    Frame();
    EXPECT_FLOAT_EQ(e.vx, (float)(-6.5 * 0.85));
    EXPECT_FLOAT_EQ(e.x, x + 2 * e.vx);
    while (e.state == ENEMY_STATE_ACTION)
        Frame();
    EXPECT_EQ(e.state, ENEMY_STATE_IDLE);
}

// A retreating Usb that reaches a side of the arena stops facing the target,
// and in its next idle window fires at once.
TEST_F(Usa, CorneredUsbTurnsAndFires) {
    EnemySlot& e = Hunter(ENEMY_TYPE_USB, ENEMY_STATE_MOVE, 1, 3, 0, 760.0f);
    e.vx = 4.5f;
    PutTarget(600.0f, kFloorY);
    Frames(3);
    ASSERT_EQ(e.state, ENEMY_STATE_IDLE);
    EXPECT_GT(e.x, 770.0f);
    EXPECT_EQ(e.facing, 1) << "faces the target";
    int frames = 0;
    while (e.state == ENEMY_STATE_IDLE && frames < 30) {
        Frame();
        frames++;
    }
    EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
    EXPECT_EQ(e.action, 0);
    EXPECT_EQ(frames, 4) << "at idle age 4";
}

TEST_F(Usa, AnimFrameByState) {
    struct Case {
        int type;
        uint8_t state;
        uint16_t work0;
        uint8_t airborne;
        float vy;
        int age, frame, modeFrame, cell;
    };
    const Case cases[] = {
        {ENEMY_TYPE_USA, ENEMY_STATE_IDLE, 0, 0, 0, 35, 0, 0, 5},
        {ENEMY_TYPE_USA, ENEMY_STATE_IDLE, 0, 0, 0, 36, 0, 0, 0},
        {ENEMY_TYPE_USA, ENEMY_STATE_MOVE, 1, 0, 0, 17, 0, 0, 5},
        {ENEMY_TYPE_USA, ENEMY_STATE_MOVE, 0, 0, 0, 17, 0, 0, 3},
        {ENEMY_TYPE_USA, ENEMY_STATE_AIR, 0, 0, 5, 9, 0, 0, 0},
        {ENEMY_TYPE_USA, ENEMY_STATE_AIR, 0, 1, 1.5f, 9, 0, 0, 2},
        {ENEMY_TYPE_USA, ENEMY_STATE_AIR, 0, 1, 1, 9, 0, 0, 1},
        {ENEMY_TYPE_USA, 5, 0, 0, 0, 13, 0, 0, 2},
        {ENEMY_TYPE_USA, ENEMY_STATE_ACTION, 0, 0, 0, 9, 4, 0, 4},
        {ENEMY_TYPE_USA, ENEMY_STATE_ACTION, 0, 0, 0, 9, 1, 0, 1},
        {ENEMY_TYPE_USA, ENEMY_STATE_HURT, 0, 0, 0, 13, 0, 0, 1},
        {ENEMY_TYPE_USA, ENEMY_STATE_DOWN, 0, 1, 0, 13, 0, 0, 1},
        {ENEMY_TYPE_USA, ENEMY_STATE_DOWN, 0, 1, 0, 9, 0, 0, 0},
        {ENEMY_TYPE_USA, ENEMY_STATE_DOWN, 0, 0, 0, 3, 0, 0, 0},
        {ENEMY_TYPE_USA, ENEMY_STATE_DOWN, 0, 0, 0, 90, 0, 0, 1},
        {ENEMY_TYPE_USA, ENEMY_STATE_APPEAR, 0, 0, 0, 90, 3, 0, 0},
        {ENEMY_TYPE_USB, ENEMY_STATE_IDLE, 0, 0, 0, 35, 0, 0, 5},
        {ENEMY_TYPE_USB, ENEMY_STATE_ACTION, 0, 0, 0, 9, 1, 5, 1},
        {ENEMY_TYPE_USB, ENEMY_STATE_ACTION, 0, 0, 0, 9, 2, 6, 2},
        {ENEMY_TYPE_USB, ENEMY_STATE_ACTION, 0, 0, 0, 9, 2, 12, 1},
        {ENEMY_TYPE_USB, ENEMY_STATE_ACTION, 0, 0, 0, 9, 3, 6, 3},
        {ENEMY_TYPE_USB, ENEMY_STATE_ACTION, 0, 0, 0, 9, 0, 6, 0},
    };
    for (const Case& c : cases) {
        EnemySlot e{};
        e.type = (uint8_t)c.type;
        e.state = c.state;
        e.work0 = c.work0;
        e.airborne = c.airborne;
        e.vy = c.vy;
        e.age = c.age;
        e.frame = (uint8_t)c.frame;
        g_modeFrame = c.modeFrame;
        EXPECT_EQ(GetEnemyAnimFrame(&e), c.cell)
            << Name(c.type) << " state " << (int)c.state << " age " << c.age;
    }
}

} // namespace
