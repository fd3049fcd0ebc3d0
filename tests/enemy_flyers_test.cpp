// The flyers Faa and Fab: their entrance without motion, hovering without
// gravity, when they attack by difficulty, Fab's watch, the patrols' stops
// and turns, the glide after an action, Faa's recoil and Fab's guard slide,
// their random draws frame by frame and the cells they show.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "shell/shell.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "support/enemy_world.h"

namespace {

class Flyers : public EnemyWorld {
  protected:
    static constexpr float kHoverY = 300.0f; // well above the floor

    void SetUp() override {
        EnemyWorld::SetUp();
        Load(ENEMY_TYPE_FAA, 1);
        Load(ENEMY_TYPE_FAB, 2);
    }
    static void Load(int type, int bank) {
        g_enemyResourceSlot[type] = bank;
        RunEnemyInitActions(type, bank);
        RunEnemyInitFrames(type, bank);
    }
};

const char* Name(int type) {
    return type == ENEMY_TYPE_FAA ? "Faa" : "Fab";
}

// Both flyers declare themselves airborne and able to pass platforms in the
// entrance, which neither moves them nor meets the map (x stays outside the
// arena's 24..775).
TEST_F(Flyers, EntranceDeclaresFlightWithoutMovingOrMeetingTheMap) {
    for (int type : {ENEMY_TYPE_FAA, ENEMY_TYPE_FAB}) {
        EnemySlot& e = Place(0, type, 10.0f, kHoverY, ENEMY_STATE_APPEAR);
        e.vx = 2.0f;
        e.age = 50;
        Frame();
        EXPECT_EQ(e.airborne, 1) << Name(type);
        EXPECT_EQ(e.passPlatforms, 1) << Name(type);
        EXPECT_FLOAT_EQ(e.x, 10.0f) << Name(type);
        EXPECT_FLOAT_EQ(e.y, kHoverY) << Name(type);
        e.age = 90;
        g_modeFrame = PLAY_FRAME_START;
        Frame();
        EXPECT_EQ(e.state, ENEMY_STATE_IDLE) << Name(type);
        EXPECT_FLOAT_EQ(e.x, 10.0f) << Name(type) << ": it leaves without moving";
        // Hovering: no gravity, the map now holds it in the arena.
        Frames(20);
        EXPECT_FLOAT_EQ(e.y, kHoverY) << Name(type);
        EXPECT_FLOAT_EQ(e.x, 24.0f) << Name(type);
        EXPECT_EQ(e.airborne, 1) << Name(type);
    }
}

// Faa looks only at the twelfth frame of an idle spell: ahead within
// 400 x 56 on difficulties 0-2, either side within 400 x 128 with a turn on
// 3-4.
TEST_F(Flyers, FaaFiresOnlyAtIdleAge12ByDifficulty) {
    struct Case {
        int difficulty;
        uint8_t facing;
        float dx, dy;
        int age;
        bool fires;
        uint8_t facingAfter;
    };
    const Case cases[] = {
        {0, 0, 300, 0, 12, true, 0},     {0, 0, -300, 0, 12, false, 0},  {2, 1, 300, 0, 12, false, 1},
        {1, 1, -399, 55, 12, true, 1},   {1, 1, -400, 0, 12, false, 1},  {1, 1, -100, -56, 12, false, 1},
        {0, 0, 100, 0, 11, false, 0},    {0, 0, 100, 0, 13, false, 0},   {0, 1, 0, 0, 12, false, 1},
        {3, 0, -300, 127, 12, true, 1},  {4, 1, 300, -100, 12, true, 0}, {3, 1, 0, 0, 12, true, 1},
        {4, 0, -100, 128, 12, false, 0}, {3, 0, -400, 0, 12, false, 0},  {4, 0, -100, 0, 13, false, 0},
    };
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Place(0, ENEMY_TYPE_FAA, 400.0f, kHoverY, ENEMY_STATE_IDLE, c.facing);
        e.age = c.age;
        PutTarget(400.0f + c.dx, kHoverY + c.dy);
        Frame();
        EXPECT_EQ(e.state, c.fires ? ENEMY_STATE_ACTION : ENEMY_STATE_IDLE)
            << "d" << c.difficulty << " facing " << (int)c.facing << " dx " << c.dx << " dy " << c.dy
            << " age " << c.age;
        EXPECT_EQ(e.facing, c.facingAfter) << "d" << c.difficulty << " dx " << c.dx;
        if (c.fires) {
            EXPECT_EQ(e.image, 6);
        }
    }
}

// Fab looks every frame of ages 2-11: ahead within 150 x 56 on difficulties
// 0-2, either side within 180 x 128 with a turn on 3-4. (The watch's draw
// is a 0 here, so it turns nothing.)
TEST_F(Flyers, FabAttacksInIdleAges2To11ByDifficulty) {
    struct Case {
        int difficulty;
        uint8_t facing;
        float dx, dy;
        int age;
        bool fires;
        uint8_t facingAfter;
    };
    const Case cases[] = {
        {0, 0, 149, 55, 2, true, 0},  {0, 0, 150, 0, 5, false, 0},   {2, 0, 100, -56, 5, false, 0},
        {1, 1, -100, 0, 11, true, 1}, {1, 1, -100, 0, 12, false, 1}, {1, 1, -100, 0, 1, false, 1},
        {2, 1, 100, 0, 5, false, 1},  {3, 1, 179, 127, 5, true, 0},  {4, 0, -100, -100, 2, true, 1},
        {4, 0, -180, 0, 5, false, 0}, {3, 0, 100, 128, 5, false, 0}, {3, 1, 0, 0, 5, true, 1},
    };
    const uint32_t noWatch = SeedGiving({{7, 0}});
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        EnemySlot& e = Place(0, ENEMY_TYPE_FAB, 400.0f, kHoverY, ENEMY_STATE_IDLE, c.facing);
        e.age = c.age;
        PutTarget(400.0f + c.dx, kHoverY + c.dy);
        SeedRandom(noWatch);
        Frame();
        EXPECT_EQ(e.state, c.fires ? ENEMY_STATE_ACTION : ENEMY_STATE_IDLE)
            << "d" << c.difficulty << " facing " << (int)c.facing << " dx " << c.dx << " dy " << c.dy
            << " age " << c.age;
        EXPECT_EQ(e.facing, c.facingAfter) << "d" << c.difficulty << " dx " << c.dx;
    }
}

// The watch: within 250 px, a draw of 7 that is not 0 turns Fab to the
// character; beyond, nothing is drawn. It also runs in the frame a burst
// starts.
TEST_F(Flyers, FabWatchTurnsTowardACharacterWithin250) {
    struct Case {
        float dx;
        int age, r7;
        int draws;
        uint8_t facingAfter;
    };
    const Case cases[] = {
        {-249, 2, 1, 1, 1}, {-249, 11, 7, 1, 1}, {-249, 5, 0, 1, 0},  {-250, 5, 7, 0, 0},
        {249, 5, 3, 1, 0},  {-200, 1, 7, 0, 0},  {-200, 12, 7, 0, 0},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Place(0, ENEMY_TYPE_FAB, 400.0f, kHoverY, ENEMY_STATE_IDLE, 0);
        e.age = c.age;
        PutTarget(400.0f + c.dx, kHoverY + 200.0f); // too low to attack
        const uint32_t seed = SeedGiving({{7, c.r7}});
        EXPECT_EQ(CountDraws([] { Frame(); }, seed), c.draws) << c.dx << " age " << c.age;
        Place(0, ENEMY_TYPE_FAB, 400.0f, kHoverY, ENEMY_STATE_IDLE, 0).age = c.age;
        SeedRandom(seed);
        Frame();
        EXPECT_EQ(e.facing, c.facingAfter) << c.dx << " age " << c.age << " r " << c.r7;
    }
    // The burst starts and the watch still draws.
    EnemySlot& e = Place(0, ENEMY_TYPE_FAB, 400.0f, kHoverY, ENEMY_STATE_IDLE, 0);
    e.age = 4;
    PutTarget(500.0f, kHoverY);
    EXPECT_EQ(CountDraws([] { Frame(); }), 1);
    EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
}

// Random draws per frame of each state, against the seeded sequence, with
// the draws arranged so that nothing changes state.
TEST_F(Flyers, DrawsPerFrameByState) {
    struct Case {
        int type;
        uint8_t state;
        int age;
        bool targetNear;
        int draws;
    };
    const Case cases[] = {
        {ENEMY_TYPE_FAA, ENEMY_STATE_APPEAR, 50, true, 0}, {ENEMY_TYPE_FAA, ENEMY_STATE_IDLE, 12, false, 0},
        {ENEMY_TYPE_FAA, ENEMY_STATE_IDLE, 23, true, 0},   {ENEMY_TYPE_FAA, ENEMY_STATE_IDLE, 24, true, 1},
        {ENEMY_TYPE_FAA, ENEMY_STATE_MOVE, 24, true, 1},   {ENEMY_TYPE_FAA, ENEMY_STATE_MOVE, 25, true, 2},
        {ENEMY_TYPE_FAA, ENEMY_STATE_AIR, 3, true, 1},     {ENEMY_TYPE_FAB, ENEMY_STATE_APPEAR, 50, true, 0},
        {ENEMY_TYPE_FAB, ENEMY_STATE_IDLE, 1, true, 0},    {ENEMY_TYPE_FAB, ENEMY_STATE_IDLE, 2, true, 1},
        {ENEMY_TYPE_FAB, ENEMY_STATE_IDLE, 11, false, 0},  {ENEMY_TYPE_FAB, ENEMY_STATE_IDLE, 12, true, 0},
        {ENEMY_TYPE_FAB, ENEMY_STATE_IDLE, 24, false, 1},  {ENEMY_TYPE_FAB, ENEMY_STATE_MOVE, 48, true, 1},
        {ENEMY_TYPE_FAB, ENEMY_STATE_MOVE, 49, true, 2},   {ENEMY_TYPE_FAB, ENEMY_STATE_AIR, 3, true, 1},
    };
    // The first draws: 16 and 7 give no patrol or turn, 8 and 4 no stop,
    // 120 and 32 no end.
    for (const Case& c : cases) {
        EnemySlot& e = Place(0, c.type, 400.0f, kHoverY, c.state, 1);
        e.age = c.age;
        e.vx = c.state == ENEMY_STATE_MOVE ? -1.5f : 0.0f;
        PutTarget(c.targetNear ? 300.0f : 1000.0f, kHoverY + 200.0f);
        uint32_t seed = 1;
        switch (c.state) {
        case ENEMY_STATE_IDLE: seed = SeedGiving({{c.type == ENEMY_TYPE_FAA ? 16 : 7, 0}, {16, 0}}); break;
        case ENEMY_STATE_MOVE: seed = SeedGiving({{c.type == ENEMY_TYPE_FAA ? 8 : 4, 0}, {120, 120}}); break;
        case ENEMY_STATE_AIR: seed = SeedGiving({{32, 0}}); break;
        default: break;
        }
        if (c.state == ENEMY_STATE_MOVE && c.age <= (c.type == ENEMY_TYPE_FAA ? 24 : 48))
            seed = SeedGiving({{120, 120}});
        EXPECT_EQ(CountDraws([] { Frame(); }, seed), c.draws)
            << Name(c.type) << " state " << (int)c.state << " age " << c.age;
        EXPECT_EQ(e.state, c.state) << Name(c.type) << " age " << c.age;
    }
}

// A patrol stops for a character ahead and level (Faa: a draw of 8 that is
// 1 and |dy| < 48; Fab: a draw of 4 that is not 0 and |dy| < 96); the stop's
// own draw is then not made. Otherwise the draw of 120 ends it at age
// 100 + r.
TEST_F(Flyers, PatrolStopsForTheCharacterOrAfterItsTime) {
    struct Case {
        int type;
        int age;
        float dx, dy;
        int first, r120;
        bool stops;
        int draws;
    };
    const Case cases[] = {
        {ENEMY_TYPE_FAA, 25, -100, 47, 1, 120, true, 1}, {ENEMY_TYPE_FAA, 25, -100, 48, 1, 120, false, 2},
        {ENEMY_TYPE_FAA, 25, 100, 0, 1, 120, false, 2},  {ENEMY_TYPE_FAA, 25, -100, 0, 2, 120, false, 2},
        {ENEMY_TYPE_FAA, 130, 900, 0, 0, 30, true, 2},   {ENEMY_TYPE_FAA, 129, 900, 0, 0, 30, false, 2},
        {ENEMY_TYPE_FAB, 49, -100, 95, 4, 120, true, 1}, {ENEMY_TYPE_FAB, 49, -100, 96, 4, 120, false, 2},
        {ENEMY_TYPE_FAB, 49, -100, 0, 0, 120, false, 2}, {ENEMY_TYPE_FAB, 49, 100, 0, 1, 120, false, 2},
        {ENEMY_TYPE_FAB, 100, 900, 0, 0, 0, true, 2},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Place(0, c.type, 400.0f, kHoverY, ENEMY_STATE_MOVE, 1);
        e.vx = -1.5f;
        e.age = c.age;
        PutTarget(400.0f + c.dx, kHoverY + c.dy);
        const uint32_t seed = SeedGiving({{c.type == ENEMY_TYPE_FAA ? 8 : 4, c.first}, {120, c.r120}});
        EXPECT_EQ(CountDraws([] { Frame(); }, seed), c.draws) << Name(c.type) << " age " << c.age;
        Place(0, c.type, 400.0f, kHoverY, ENEMY_STATE_MOVE, 1).age = c.age;
        e.vx = -1.5f;
        SeedRandom(seed);
        Frame();
        EXPECT_EQ(e.state, c.stops ? ENEMY_STATE_IDLE : ENEMY_STATE_MOVE) << Name(c.type) << " age " << c.age;
        if (c.stops) {
            EXPECT_FLOAT_EQ(e.vx, 0.0f);
        }
        EXPECT_FLOAT_EQ(e.x, 398.5f) << "it moved before it stopped";
    }
}

// A patrol starts at 1.75 (Faa) or 1.25 (Fab) toward the facing with one
// step at once, and turns back at the side of the arena once x stops
// changing.
TEST_F(Flyers, PatrolStartsAndTurnsAtTheArenaSide) {
    for (int type : {ENEMY_TYPE_FAA, ENEMY_TYPE_FAB}) {
        const float speed = type == ENEMY_TYPE_FAA ? 1.75f : 1.25f;
        EnemySlot& e = Place(0, type, 27.0f, kHoverY, ENEMY_STATE_IDLE, 1);
        e.age = 30;
        SeedRandom(SeedGiving({{16, 1}}));
        Frame();
        ASSERT_EQ(e.state, ENEMY_STATE_MOVE) << Name(type);
        EXPECT_FLOAT_EQ(e.vx, -speed);
        EXPECT_FLOAT_EQ(e.x, 27.0f - speed);
        const uint32_t goOn = SeedGiving({{120, 120}});
        int turnedAt = -1;
        for (int k = 0; k < 5 && turnedAt < 0; k++) {
            SeedRandom(goOn);
            Frame();
            if (e.facing == 0) turnedAt = k;
        }
        EXPECT_FLOAT_EQ(e.x, 24.0f) << Name(type);
        EXPECT_FLOAT_EQ(e.vx, speed) << Name(type);
        EXPECT_EQ(turnedAt, 1) << Name(type) << ": the first blocked frame";
    }
}

// The glide after an action: speeds fade by 0.85, it hovers again once its
// age reaches 64 minus a draw of 32, and turns at an obstacle only while
// still moving at 1 or more.
TEST_F(Flyers, GlideFadesEndsAndTurnsOnlyWhileFast) {
    struct EndCase {
        int age, r;
        bool ends;
    };
    for (const EndCase& c : {EndCase{32, 32, true}, EndCase{31, 32, false}, EndCase{63, 0, false},
                             EndCase{64, 0, true}, EndCase{50, 14, true}}) {
        EnemySlot& e = Place(0, ENEMY_TYPE_FAB, 400.0f, kHoverY, ENEMY_STATE_AIR, 0);
        e.age = c.age;
        e.vy = -0.2f;
        SeedRandom(SeedGiving({{32, c.r}}));
        Frame();
        EXPECT_EQ(e.state, c.ends ? ENEMY_STATE_IDLE : ENEMY_STATE_AIR) << c.age << " r " << c.r;
        EXPECT_FLOAT_EQ(e.vy, 0.0f) << "0.17 is below 0.2";
    }
    struct TurnCase {
        float vx;
        bool turns;
    };
    for (const TurnCase& c : {TurnCase{-2.0f, true}, TurnCase{-1.1f, false}}) {
        EnemySlot& e = Place(0, ENEMY_TYPE_FAA, 25.0f, kHoverY, ENEMY_STATE_AIR, 1);
        e.vx = c.vx;
        e.vy = 3.0f;
        e.age = 2;
        const uint32_t goOn = SeedGiving({{32, 0}});
        SeedRandom(goOn);
        Frame();
        EXPECT_FLOAT_EQ(e.vx, (float)(c.vx * 0.85));
        EXPECT_FLOAT_EQ(e.y, kHoverY + (float)(3.0f * 0.85));
        EXPECT_EQ(e.facing, 1) << "x still changed";
        SeedRandom(goOn);
        Frame();
        EXPECT_EQ(e.facing, c.turns ? 0 : 1) << c.vx;
        EXPECT_EQ(e.vx > 0.0f, c.turns) << c.vx;
    }
}

// Faa's fire: the orb leaves at frame 2's first tick with a puff and a
// backward kick of 4 that fades by 0.85 an update and stops below 0.2 (18
// steps, about 21.5 px); then it glides.
TEST_F(Flyers, FaaRecoilsBackwardAbout21Px) {
    for (uint8_t facing : {0, 1}) {
        EnemySlot& e = Place(0, ENEMY_TYPE_FAA, 400.0f, kHoverY, ENEMY_STATE_IDLE, facing);
        e.age = 12;
        PutTarget(facing ? 300.0f : 500.0f, kHoverY);
        for (Effect& fx : g_effects)
            fx = Effect{};
        Frame();
        ASSERT_EQ(e.state, ENEMY_STATE_ACTION);
        int updates = 0, moving = 0, puffAt = -1;
        float lastX = e.x;
        while (e.state == ENEMY_STATE_ACTION && updates < 200) {
            Frame();
            updates++;
            if (e.x != lastX) moving++;
            lastX = e.x;
            if (puffAt < 0)
                for (const Effect& fx : g_effects)
                    if (fx.kind == 15) puffAt = updates;
        }
        EXPECT_EQ(puffAt, 4 + 20 + 1) << "frame 2, tick 1";
        EXPECT_EQ(moving, 18);
        const float moved = facing ? e.x - 400.0f : 400.0f - e.x;
        EXPECT_NEAR(moved, 21.45f, 0.02f) << "facing " << (int)facing;
        EXPECT_EQ(e.state, ENEMY_STATE_AIR) << "a flyer ends its action in the air";
    }
}

// Fab's guard pushes it back once: 6 × 0.8 in the first two updates of the
// guard's first frame, then slower by 0.8 an update until the slide stops
// below 0.2 px, about 28 px in all. The second frame (from update 8) does
// not push again. It ends in the glide.
TEST_F(Flyers, FabGuardSlidesBack) {
    EnemySlot& e = Place(0, ENEMY_TYPE_FAB, 400.0f, kHoverY, ENEMY_STATE_IDLE, 0);
    StartEnemyAction(&e, 1); // as the player's hit does it, before the enemy update
    float vx = 0.0f;
    float slide = 0.0f;
    int updates = 0;
    while (e.state == ENEMY_STATE_ACTION && updates < 100) {
        if (updates < 2) vx = -6.0f;
        vx = (float)(vx * 0.8);
        if (std::fabs(vx) < 0.2f) vx = 0.0f;
        const float x = e.x;
        Frame();
        updates++;
        ASSERT_EQ(e.x - x, (float)(x + vx) - x) << "update " << updates;
        slide += x - e.x;
    }
    EXPECT_GT(updates, 8) << "past the second frame's start";
    EXPECT_EQ(e.state, ENEMY_STATE_AIR);
    EXPECT_NEAR(slide, 27.96f, 0.01f);
}

TEST_F(Flyers, CellsByState) {
    struct Case {
        int type;
        uint8_t state;
        int age, frame;
        int cell;
    };
    const Case cases[] = {
        {ENEMY_TYPE_FAA, ENEMY_STATE_APPEAR, 40, 0, 2}, {ENEMY_TYPE_FAA, ENEMY_STATE_IDLE, 24, 0, 0},
        {ENEMY_TYPE_FAA, ENEMY_STATE_AIR, 15, 0, 1},    {ENEMY_TYPE_FAA, ENEMY_STATE_MOVE, 17, 0, 2},
        {ENEMY_TYPE_FAA, ENEMY_STATE_ACTION, 9, 3, 3},  {ENEMY_TYPE_FAA, ENEMY_STATE_HURT, 5, 0, 0},
        {ENEMY_TYPE_FAA, ENEMY_STATE_HURT, 40, 0, 1},   {ENEMY_TYPE_FAA, ENEMY_STATE_DOWN, 3, 0, 0},
        {ENEMY_TYPE_FAA, ENEMY_STATE_DOWN, 600, 0, 1},  {ENEMY_TYPE_FAA, 5, 20, 0, 0},
        {ENEMY_TYPE_FAB, ENEMY_STATE_ACTION, 2, 3, 4},  {ENEMY_TYPE_FAB, ENEMY_STATE_ACTION, 5, 3, 3},
        {ENEMY_TYPE_FAB, ENEMY_STATE_ACTION, 7, 3, 4},  {ENEMY_TYPE_FAB, ENEMY_STATE_ACTION, 7, 2, 2},
        {ENEMY_TYPE_FAB, ENEMY_STATE_MOVE, 6, 0, 1},    {ENEMY_TYPE_FAB, ENEMY_STATE_DOWN, 4, 0, 1},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Place(0, c.type, 400.0f, kHoverY, c.state);
        e.age = c.age;
        e.frame = (uint8_t)c.frame;
        EXPECT_EQ(GetEnemyAnimFrame(&e), c.cell)
            << Name(c.type) << " state " << (int)c.state << " age " << c.age;
    }
}

} // namespace
