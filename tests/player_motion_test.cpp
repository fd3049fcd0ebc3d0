// Walking, jumping, dashing and running on the flat test arena.
#include <cmath>
#include <string>

#include "support/player_world.h"

TEST_F(PlayerWorld, AreaStartPlacesThePair) {
    EXPECT_EQ(g_activePlayer, 0);
    EXPECT_EQ(g_partnerPlayer, 1);
    const float expected[2][2] = {{128.0f, 400.0f}, {80.0f, 400.0f}};
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(P(i).x, expected[i][0]);
        EXPECT_EQ(P(i).y, expected[i][1]);
        EXPECT_EQ(P(i).hp, 500);
        EXPECT_EQ(P(i).state, PLAYER_STATE_STAND);
    }
    EXPECT_EQ(P(2).character, CHARACTER_LAUNCH);
    EXPECT_EQ(P(2).index, 2);
    // A run that leaned on record 1 starts the area with it.
    g_teamBalance[0] = -1;
    ResetPlayersForArea();
    EXPECT_EQ(g_activePlayer, 1);
    EXPECT_EQ(g_partnerPlayer, 0);
}

TEST_F(PlayerWorld, StandingStillStaysOnTheFloor) {
    Frames(30);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(P(i).y, 400.0f);
        EXPECT_EQ(P(i).airborne, 0);
        EXPECT_EQ(P(i).state, PLAYER_STATE_STAND);
    }
}

// Walk speed reached on the ground, the first jump speed, gravity per frame
// after the lift (single precision), the fall cap and the dash launch speed.
TEST_F(PlayerWorld, MotionConstantsPerCharacter) {
    struct Case {
        uint8_t character;
        float walk, jump, gravity, dash;
    };
    const Case cases[] = {
        {CHARACTER_KO, 5.0f, 7.5f, 0.6f, 15.0f},
        {CHARACTER_VE, 4.5f, 7.25f, 0.6f, 12.5f},
        {CHARACTER_DU, 3.5f, 6.25f, 0.35f, 11.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        SetUpPair(c.character, c.character == CHARACTER_KO ? CHARACTER_VE : CHARACTER_KO);
        Frames(40, PAD_RIGHT);
        EXPECT_NEAR(P(0).vx, c.walk, 1e-4);
        EXPECT_EQ(P(0).state, PLAYER_STATE_WALK);
        Frames(5);

        // Tapped jump: four pre-jump frames, then the impulse.
        Frame(PAD_JUMP);
        Frames(3);
        EXPECT_EQ(P(0).airborne, 0);
        Frame();
        EXPECT_EQ(P(0).airborne, 1);
        EXPECT_EQ(P(0).vy, -c.jump);
        float before = P(0).vy;
        Frame();
        EXPECT_EQ(P(0).vy, before + c.gravity);
        for (int i = 0; i < 200 && P(0).airborne; i++) {
            Frame();
            EXPECT_LE(P(0).vy, c.jump);
        }
        EXPECT_EQ(P(0).airborne, 0);
        EXPECT_EQ(P(0).y, 400.0f);

        // Air dash: launched at tick 4 at the dash speed.
        P(0).y = 200.0f;
        P(0).airborne = 1;
        P(0).state = PLAYER_STATE_AIR;
        Frame(PAD_JUMP | PAD_RIGHT);
        ASSERT_EQ(P(0).state, PLAYER_STATE_DASH);
        Frames(5, PAD_JUMP | PAD_RIGHT);
        EXPECT_NEAR(P(0).vx, c.dash, 1e-4);
    }
}

// Ko's jump from the floor at y 400, pressed on frame 1. The impulse comes on
// frame 5 (four pre-jump frames) at -7.5 and the position moves before the
// gravity of the same frame.
// Held: twelve frames without gravity (5-16), so y = 400 - 7.5 (k - 4) through
// frame 17 (302.5); from then vy rises by 0.6 a frame: -6.9 ... -0.3, +0.3, so
// the top is reached on frame 29 at 302.5 - 0.3 (1 + 3 + ... + 23) = 259.3.
// Falling, y = 259.3 + 0.3 j² until vy reaches the cap 7.5 at j = 12 (302.5),
// then 7.5 a frame: 400.0 on frame 54, 407.5 on frame 55, where the box meets
// the floor and lands.
// Tapped: the lift ends on frame 5 (released), so everything comes 11 frames
// earlier from 385 on frame 6: top on frame 18 at 341.8, landing on frame 33.
TEST_F(PlayerWorld, HeldAndTappedJumpApexAndLanding) {
    struct Case {
        bool held;
        int apexFrame;
        float apexY;
        int landingFrame;
    };
    const Case cases[] = {{true, 29, 259.3f, 55}, {false, 18, 341.8f, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held ? "held" : "tapped");
        SetUpPair(CHARACTER_KO, CHARACTER_VE);
        float minY = 1000.0f;
        int apexFrame = 0, landingFrame = 0;
        for (int frame = 1; frame <= 80 && landingFrame == 0; frame++) {
            Frame((frame == 1 || c.held) ? (uint32_t)PAD_JUMP : 0u);
            if (P(0).y < minY) {
                minY = P(0).y;
                apexFrame = frame;
            }
            if (frame > 5 && P(0).airborne == 0) landingFrame = frame;
        }
        EXPECT_EQ(apexFrame, c.apexFrame);
        EXPECT_NEAR(minY, c.apexY, 0.01);
        EXPECT_EQ(landingFrame, c.landingFrame);
        EXPECT_EQ(P(0).y, 400.0f);
        EXPECT_EQ(P(0).state, PLAYER_STATE_STAND);
    }
}

TEST_F(PlayerWorld, AttackPressDuringPreJumpStartsNothing) {
    Frame(PAD_JUMP);
    Frame(PAD_ATTACK);
    EXPECT_EQ(P(0).state, PLAYER_STATE_AIR);
    EXPECT_EQ(P(0).preJumpTimer, 3);
}

// The air dash: 26 frames of invulnerability from its start, launched at tick
// 4, and over after 32 ticks (Ko 36) while the button is held, or from tick 8
// once it is released.
TEST_F(PlayerWorld, AirDashTimingAndInvulnerability) {
    struct Case {
        uint8_t character;
        int releaseAfter; // frames the button is held, 0 = throughout
        int dashFrames;   // frames that end in the dash state
    };
    const Case cases[] = {
        {CHARACTER_KO, 0, 36},
        {CHARACTER_VE, 0, 32},
        {CHARACTER_KO, 3, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character * 100 + c.releaseAfter);
        SetUpPair(c.character, c.character == CHARACTER_KO ? CHARACTER_VE : CHARACTER_KO);
        P(0).y = 200.0f;
        P(0).airborne = 1;
        P(0).state = PLAYER_STATE_AIR;
        int dashFrames = 0;
        for (int frame = 1; frame <= 60; frame++) {
            bool held = c.releaseAfter == 0 || frame <= c.releaseAfter;
            Frame(held ? (uint32_t)(PAD_JUMP | PAD_RIGHT) : 0u);
            if (P(0).state == PLAYER_STATE_DASH) dashFrames++;
            if (frame == 3) {
                EXPECT_EQ(P(0).invulnerableTimer, 25);
            }
        }
        EXPECT_EQ(dashFrames, c.dashFrames);
        EXPECT_EQ(P(0).invulnerableTimer, 0);
    }
}

// A double tap right starts the run, which keeps going while right is held
// and stops on release from tick 8.
TEST_F(PlayerWorld, DoubleTapStartsRun) {
    Frame(PAD_RIGHT);
    Frame();
    Frame(PAD_RIGHT);
    EXPECT_EQ(P(0).state, PLAYER_STATE_RUN);
    EXPECT_EQ(P(0).facing, 0);
    Frames(10, PAD_RIGHT);
    EXPECT_EQ(P(0).state, PLAYER_STATE_RUN);
    EXPECT_GT(P(0).x, 200.0f);
    Frame();
    EXPECT_NE(P(0).state, PLAYER_STATE_RUN);
    Frames(20);
    EXPECT_EQ(P(0).state, PLAYER_STATE_STAND);
    EXPECT_EQ(P(0).y, 400.0f);
}

TEST_F(PlayerWorld, DropThroughPlatformOnlyWithDownHeld) {
    // Ko on a floor that can be dropped through, at y 304 over the floor.
    SetFloor(10, 0, 8, 1);
    P(0).y = 304.0f;
    Frames(2);
    ASSERT_EQ(P(0).y, 304.0f);
    Frame(PAD_JUMP); // a plain jump press only prepares a jump
    EXPECT_EQ(P(0).airborne, 0);
    Frames(60);
    ASSERT_EQ(P(0).y, 304.0f);
    Frame(PAD_DOWN | PAD_JUMP);
    EXPECT_EQ(P(0).airborne, 1);
    Frames(40);
    EXPECT_EQ(P(0).y, 400.0f);
    EXPECT_EQ(P(0).airborne, 0);
}

// A scripted stretch of play for every pair: walk, jump, run, air dash and
// tag back and forth. The records stay inside the arena, the partner keeps up
// and the pair ends on the floor.
TEST_F(PlayerWorld, ScriptedPlayStaysInsideTheArena) {
    struct Step {
        int frames;
        uint32_t pad;
    };
    const Step script[] = {
        {40, PAD_RIGHT},
        {1, PAD_RIGHT | PAD_JUMP},
        {20, PAD_RIGHT | PAD_JUMP},
        {30, 0},
        {1, PAD_RIGHT},
        {1, 0},
        {1, PAD_RIGHT},
        {30, PAD_RIGHT},
        {1, 0},
        {1, PAD_JUMP},
        {10, PAD_JUMP},
        {1, PAD_JUMP | PAD_LEFT},
        {20, PAD_JUMP | PAD_LEFT},
        {40, 0},
        {1, PAD_TAG},
        {30, 0},
        {60, PAD_LEFT},
        {1, PAD_TAG},
        {120, 0},
    };
    const uint8_t pairs[3][2] = {
        {CHARACTER_KO, CHARACTER_VE}, {CHARACTER_KO, CHARACTER_DU}, {CHARACTER_VE, CHARACTER_DU}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0] * 10 + pair[1]);
        SetUpPair(pair[0], pair[1]);
        int swaps = 0;
        int32_t active = g_activePlayer;
        for (const Step& s : script)
            for (int i = 0; i < s.frames; i++) {
                Frame(s.pad);
                if (g_activePlayer != active) {
                    swaps++;
                    active = g_activePlayer;
                }
                for (int k = 0; k < 2; k++) {
                    ASSERT_GE(P(k).x, 24.0f);
                    ASSERT_LT(P(k).x, 776.0f);
                    ASSERT_GE(P(k).y, 16.0f);
                    ASSERT_LE(P(k).y, 615.0f);
                    ASSERT_LE(P(k).state, PLAYER_STATE_KO);
                }
            }
        EXPECT_EQ(swaps, 2);
        for (int k = 0; k < 2; k++) {
            EXPECT_EQ(P(k).y, 400.0f);
            EXPECT_EQ(P(k).airborne, 0);
        }
        EXPECT_LE(std::fabs(P(0).x - P(1).x), 64.0f);
    }
}

// A character thrown hard against the right edge while it falls: the bound
// holds it at x 775 every frame, and it lands on the floor there (a solid
// floor, landed on only from above, and a platform) and stays on it; a downed
// one gets up. A throw of 16 px a frame or more carried the floor test past
// the map's last column, where it finds no floor: the character sank into a
// solid floor at the edge and fell on to the bottom of the world, where a
// downed one lay for good.
TEST_F(PlayerWorld, ThrownAgainstTheRightEdgeLandsOnTheFloor) {
    struct Case {
        uint8_t state;
        float vx, vy;
        int floorCode;
    };
    const Case cases[] = {
        {PLAYER_STATE_DOWN, 16.0f, -4.0f, 1},
        {PLAYER_STATE_DOWN, 25.0f, 0.0f, 1},
        {PLAYER_STATE_DOWN, 40.0f, -8.0f, 20},
        {PLAYER_STATE_HURT, 18.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " at " + std::to_string(c.vx) + " onto code " +
                     std::to_string(c.floorCode));
        SetUpPair(CHARACTER_KO, CHARACTER_DU);
        SetFloor(13, 0, 24, c.floorCode);
        PlayerState& p = P(0);
        p.x = 690.0f;
        p.y = 300.0f;
        p.vx = c.vx;
        p.vy = c.vy;
        p.airborne = 1;
        p.state = c.state;
        p.action = c.state == PLAYER_STATE_DOWN ? PLAYER_ACTION_DOWN : PLAYER_ACTION_HURT;
        p.hurtTime = 200;
        int landed = 0;
        for (int frame = 1; frame <= 120 && landed == 0; frame++) {
            Frame();
            ASSERT_LE(p.y, 400.0f) << "below the floor at frame " << frame;
            if (p.airborne == 0) landed = frame;
        }
        ASSERT_GT(landed, 0) << "landed";
        EXPECT_EQ(p.x, 775.0f);
        EXPECT_EQ(p.y, 400.0f);
        Frames(60);
        EXPECT_EQ(p.y, 400.0f);
        EXPECT_EQ(p.airborne, 0);
        EXPECT_EQ(p.state, c.state == PLAYER_STATE_DOWN ? PLAYER_STATE_STAND : PLAYER_STATE_HURT);
    }
}
