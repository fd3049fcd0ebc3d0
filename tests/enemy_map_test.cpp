// Enemy map collision: landings on tiles and slopes, the arena's limits and
// floors, the ground probe and the flags it leaves.
#include <gtest/gtest.h>

#include "enemy/enemy.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/enemy_world.h"

namespace {

using EnemyMap = EnemyWorld;

// Each case picks one of these layouts; the loop below builds it after ClearMap. A floor on row 15
// has its top at y 480, and a Kda landing on it ends at y 464, 16 above that top.
enum Ground : uint8_t {
    GROUND_FLOOR,    // solid floor on row 15 (top at y 480)
    GROUND_NONE,     // no tiles at all
    GROUND_SLOPE,    // a 45° slope from (0, 400) down to (128, 528), nothing else
    GROUND_PLATFORM, // a platform on row 15 (top at y 480)
};

// The fields a case sets and checks.
struct Body {
    // Both the state before the call and the state the call must leave. The airborne and onGround
    // flags are set and checked on their own, apart from state, since a case can change one
    // without the other.
    uint8_t state;
    float x, y, vx, vy;
    uint8_t airborne, onGround, image;
};

// One collision case: the map and stage, the body before the call, the trail entry 0, the two
// collision switches, and the body, age and flash timer expected afterward.
struct Case {
    const char* what;
    Ground ground;
    int stage;
    uint8_t type;
    Body before;
    int16_t oldX, oldY; // the trail's entry 0: where the frame began
    uint8_t passPlatforms;
    int16_t noMapCollision;
    Body after;
    int age; // 50 before each case
    int flash;
};

// Short aliases so each row of the case table fits on one line.
constexpr uint8_t AIR = ENEMY_STATE_AIR, IDLE = ENEMY_STATE_IDLE, MOVE = ENEMY_STATE_MOVE,
                  APPEAR = ENEMY_STATE_APPEAR, ACTION = ENEMY_STATE_ACTION, DOWN = ENEMY_STATE_DOWN;

// clang-format off
const Case kCases[] = {
    {"no collision at all", GROUND_NONE, 1, ENEMY_TYPE_KDA,
     {AIR, 10, 700, 1, 2, 1, 0, 2}, 10, 690, 1, 1, {AIR, 10, 700, 1, 2, 1, 0, 2}, 50, 0},
    {"falls onto a floor", GROUND_FLOOR, 1, ENEMY_TYPE_KDA,
     {AIR, 300, 470, 0, 6, 1, 0, 2}, 300, 455, 0, 0, {IDLE, 300, 464, 0, 0, 0, 0, 0}, 50, 0},
    {"a type that keeps its air state", GROUND_FLOOR, 1, ENEMY_TYPE_HUL,
     {AIR, 300, 470, 0, 6, 1, 0, 2}, 300, 455, 0, 0, {AIR, 300, 464, 0, 0, 0, 0, 2}, 50, 0},
    {"an entrance landing restarts the age", GROUND_FLOOR, 1, ENEMY_TYPE_KDA,
     {APPEAR, 300, 470, 0, 6, 1, 0, 0}, 300, 455, 0, 0, {APPEAR, 300, 464, 0, 0, 0, 0, 0}, 0, 0},
    {"passing platforms does not land on a solid floor", GROUND_FLOOR, 1, ENEMY_TYPE_KDA,
     {AIR, 300, 470, 0, 6, 1, 0, 2}, 300, 455, 1, 0, {AIR, 300, 470, 0, 6, 1, 0, 2}, 50, 0},
    {"walking on the floor stays on it", GROUND_FLOOR, 1, ENEMY_TYPE_KDA,
     {MOVE, 301.5f, 464, 1.5f, 4, 0, 0, 1}, 300, 464, 0, 0, {MOVE, 301.5f, 464, 1.5f, 4, 0, 0, 1}, 50, 0},
    {"walking off into nothing takes to the air", GROUND_NONE, 1, ENEMY_TYPE_KDA,
     {MOVE, 301.5f, 464, 1.5f, 4, 0, 0, 1}, 300, 464, 0, 0, {MOVE, 301.5f, 464, 1.5f, 4, 1, 0, 1}, 50, 0},
    {"no probe while on a slope", GROUND_NONE, 1, ENEMY_TYPE_KDA,
     {MOVE, 301.5f, 464, 1.5f, 4, 0, 1, 1}, 300, 464, 0, 0, {MOVE, 301.5f, 464, 1.5f, 4, 0, 1, 1}, 50, 0},
    {"left side", GROUND_NONE, 1, ENEMY_TYPE_KDA,
     {AIR, 23.9f, 300, -2, 1, 1, 0, 2}, 25, 299, 0, 0, {AIR, 24, 300, -2, 1, 1, 0, 2}, 50, 0},
    {"right side", GROUND_NONE, 1, ENEMY_TYPE_KDA,
     {AIR, 776, 300, 2, 1, 1, 0, 2}, 774, 299, 0, 0, {AIR, 775, 300, 2, 1, 1, 0, 2}, 50, 0},
    // Carried past the map's last column while falling: the floor below the
    // right side still lands it there.
    {"falls against the right side onto a floor", GROUND_FLOOR, 1, ENEMY_TYPE_KDA,
     {AIR, 799, 470, 24, 6, 1, 0, 2}, 775, 455, 0, 0, {IDLE, 775, 464, 24, 0, 0, 0, 0}, 50, 0},
    {"falls against the right side onto a platform", GROUND_PLATFORM, 1, ENEMY_TYPE_HUL,
     {AIR, 830, 478, 30, 8, 1, 0, 2}, 775, 470, 0, 0, {AIR, 775, 464, 30, 0, 0, 0, 2}, 50, 0},
    {"a downed one thrown against it lands too", GROUND_FLOOR, 1, ENEMY_TYPE_KDA,
     {DOWN, 791, 466, 16, 4, 1, 0, 4}, 775, 462, 0, 0, {DOWN, 775, 464, 16, 0, 0, 0, 4}, 50, 0},
    {"just inside the right side", GROUND_NONE, 1, ENEMY_TYPE_KDA,
     {AIR, 775.5f, 300, 2, 1, 1, 0, 2}, 774, 299, 0, 0, {AIR, 775.5f, 300, 2, 1, 1, 0, 2}, 50, 0},
    {"the ceiling brakes", GROUND_NONE, 1, ENEMY_TYPE_KDA,
     {AIR, 300, 10, 0, -5, 1, 0, 2}, 300, 14, 0, 0, {AIR, 300, 16, 0, -5 * 0.9f, 1, 0, 2}, 50, 0},
    {"held at the arena floor without landing", GROUND_NONE, 1, ENEMY_TYPE_KDA,
     {AIR, 300, 640, 0, 8, 1, 0, 2}, 300, 632, 0, 0, {AIR, 300, 615, 0, 8, 1, 0, 2}, 50, 0},
    {"the final floor throws a walker back up", GROUND_NONE, 6, ENEMY_TYPE_KDA,
     {MOVE, 300, 770, 2, 8, 0, 0, 1}, 298, 762, 0, 0, {MOVE, 300, 766, 2 * 0.3f, -24, 0, 0, 1}, 50, 8},
    {"the final floor lands a downed enemy", GROUND_NONE, 6, ENEMY_TYPE_KDA,
     {DOWN, 300, 770, 2, 8, 1, 0, 4}, 298, 762, 0, 0, {DOWN, 300, 766, 2, 0, 0, 0, 4}, 0, 0},
    {"landing on a slope", GROUND_SLOPE, 1, ENEMY_TYPE_KDA,
     {AIR, 64, 470, 0, 2, 1, 0, 2}, 64, 468, 0, 0, {IDLE, 64, 447, 0, 0, 0, 1, 0}, 50, 0},
    {"an action lifted by a slope stands on it", GROUND_SLOPE, 1, ENEMY_TYPE_KDA,
     {ACTION, 64, 470, 3, 0, 1, 0, 7}, 61, 470, 0, 0, {ACTION, 64, 447, 3, 0, 0, 1, 7}, 50, 0},
    {"...but not in the down image", GROUND_SLOPE, 1, ENEMY_TYPE_KDA,
     {ACTION, 64, 470, 3, 0, 1, 0, 4}, 61, 470, 0, 0, {ACTION, 64, 447, 3, 0, 1, 0, 4}, 50, 0},
    {"off the slope in the air", GROUND_NONE, 1, ENEMY_TYPE_KDA,
     {AIR, 300, 300, 0, 2, 1, 1, 2}, 300, 298, 0, 0, {AIR, 300, 300, 0, 2, 1, 0, 2}, 50, 0},
};
// clang-format on

TEST_F(EnemyMap, Cases) {
    // The map is cleared for every case, so a floor or slope from an earlier case cannot hold up a
    // later body.
    for (const Case& c : kCases) {
        ClearMap();
        if (c.ground == GROUND_FLOOR) SetFloor(15, 0, MAP_COLUMNS - 1);
        if (c.ground == GROUND_PLATFORM) SetFloor(15, 0, MAP_COLUMNS - 1, 20);
        // The slope is written straight into segment 0 with the endpoints named in the enum. At x
        // 64 its surface is at y 464, and the landing cases there end at y 447.
        if (c.ground == GROUND_SLOPE)
            g_slopeSegments[0] = SlopeSegment{1, TILE_SLOPE_RISING, 0, 400, 128, 528};
        // The stage is set for each case because the two stage 6 cases meet the final floor at y
        // 766, which stage 1 does not have.
        g_stage = c.stage;
        // Cleared so the checks see only a flash started by this call. Only the stage 6 walker
        // sets one.
        g_flashTimer = g_flashLength = 0;
        const Body& b = c.before;
        EnemySlot& e = Place(0, c.type, b.x, b.y, b.state);
        e.vx = b.vx;
        e.vy = b.vy;
        e.airborne = b.airborne;
        e.onGround = b.onGround;
        e.image = b.image;
        // Where the frame began. In the falling case the body moves from 455 to 470 across the
        // floor top at 480 − 16, and the call puts it back at 464.
        e.xHistory[0] = c.oldX;
        e.yHistory[0] = c.oldY;
        e.passPlatforms = c.passPlatforms;
        e.noMapCollision = c.noMapCollision;
        // Each case starts at age 50, so a landing that restarts the age shows as an expected age
        // of 0.
        e.age = 50;
        // The only call under test. Nothing else moves the body, so every change checked below
        // comes from the collision alone.
        CollideEnemyWithMap(&e);
        const Body& a = c.after;
        EXPECT_EQ(e.state, a.state) << c.what;
        EXPECT_FLOAT_EQ(e.x, a.x) << c.what;
        EXPECT_FLOAT_EQ(e.y, a.y) << c.what;
        EXPECT_FLOAT_EQ(e.vx, a.vx) << c.what;
        EXPECT_FLOAT_EQ(e.vy, a.vy) << c.what;
        EXPECT_EQ(e.airborne, a.airborne) << c.what;
        EXPECT_EQ(e.onGround, a.onGround) << c.what;
        EXPECT_EQ(e.image, a.image) << c.what;
        EXPECT_EQ(e.age, c.age) << c.what;
        // After the call, passPlatforms must be 0 unless noMapCollision is set. Only the "no
        // collision at all" case sets it, and there the value 1 stays as it was.
        EXPECT_EQ(e.passPlatforms, c.noMapCollision ? c.passPlatforms : 0) << c.what << ": cleared last";
        EXPECT_EQ(g_flashTimer, c.flash) << c.what;
        // Whenever a case expects a flash, the length must be 24 while the timer is 8.
        EXPECT_EQ(g_flashLength, c.flash ? 24 : 0) << c.what;
    }
}

} // namespace
