// The partner AI: following, catching up, jumping up, dropping down, stay.
#include <cmath>

#include "support/player_world.h"

// With nothing moved, thirty frames leave the partner at x 80 in follow mode with both direction
// hold counters at zero.
TEST_F(PlayerWorld, PartnerWithin64StandsStill) {
    Frames(30);
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_FOLLOW);
    EXPECT_EQ(P(1).x, 80.0f);
    EXPECT_EQ(g_holdRight[1], 0);
    EXPECT_EQ(g_holdLeft[1], 0);
}

TEST_F(PlayerWorld, PartnerCatchesUp) {
    P(0).x = 300.0f;
    Frame();
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_CATCH_UP);
    EXPECT_EQ(g_holdRight[1], 0);
    // The mode switches on the first frame, but the right hold counter starts on the next frame
    // and then rises by one each frame (0, 1, 2).
    Frame();
    EXPECT_EQ(g_holdRight[1], 1);
    Frame();
    EXPECT_EQ(g_holdRight[1], 2);
    EXPECT_GT(P(1).x, 80.0f);
    // After 80 more frames the partner is back within 64 of the active character, in follow mode,
    // with right released.
    Frames(80);
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_FOLLOW);
    EXPECT_LE(std::fabs(P(1).x - P(0).x), 64.0f);
    EXPECT_EQ(g_holdRight[1], 0);
    // Never faster than the character it follows: Ve 4.5 behind Ko.
    EXPECT_LE(std::fabs(P(1).vx), 4.5f);
}

TEST_F(PlayerWorld, PartnerJumpsUpToAHigherFloor) {
    SetFloor(10, 0, 8, 1);
    P(0).y = 304.0f;
    Frame();
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_JUMP_UP);
    // The partner may leave the ground on any of the 80 frames and is back down at y 304 by the
    // end, so takeoff is latched here.
    bool leftGround = false;
    for (int i = 0; i < 80; i++) {
        Frame();
        leftGround = leftGround || P(1).airborne;
    }
    EXPECT_TRUE(leftGround);
    EXPECT_EQ(P(1).y, 304.0f);
    EXPECT_EQ(P(1).airborne, 0);
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_FOLLOW);
    EXPECT_EQ(g_holdJump[1], 0);
}

TEST_F(PlayerWorld, PartnerDropsDownToALowerFloor) {
    SetFloor(10, 0, 3, 1);
    P(1).y = 304.0f;
    Frame();
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_DROP_DOWN);
    Frames(60);
    EXPECT_EQ(P(1).y, 400.0f);
    EXPECT_EQ(P(1).airborne, 0);
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_FOLLOW);
}

TEST_F(PlayerWorld, PartnerWaitsWhileTheActiveCharacterIsInTheAir) {
    P(0).y = 200.0f;
    P(0).airborne = 1;
    P(0).state = PLAYER_STATE_AIR;
    // Called without a frame step, so only the mode choice is checked.
    UpdatePartnerAi(&P(1));
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_FOLLOW);
}

TEST_F(PlayerWorld, PartnerAirSteerDashesTowardTheActiveCharacter) {
    // Below and to the left of its target, in the air and falling.
    P(1).y = 500.0f;
    P(1).x = 80.0f;
    P(1).airborne = 1;
    P(1).state = PLAYER_STATE_AIR;
    P(1).vy = 1.0f;
    P(0).x = 300.0f;
    P(0).y = 300.0f;
    g_partnerMode = PARTNER_MODE_AIR_STEER;
    UpdatePartnerAi(&P(1));
    EXPECT_EQ(g_holdJump[1], 1);
    EXPECT_EQ(g_holdRight[1], 1);
    EXPECT_EQ(g_holdUp[1], 1);
    EXPECT_EQ(g_holdLeft[1], 0);
    // The three holds set by the AI feed the ground handler, which starts a dash at angle 32
    // toward the active character, right and above.
    UpdatePlayerGround(&P(1));
    EXPECT_EQ(P(1).state, PLAYER_STATE_DASH);
    EXPECT_EQ(P(1).dashAngle, 32);
}

TEST_F(PlayerWorld, StayModeEndsWithoutStock) {
    g_partnerMode = PARTNER_MODE_STAY;
    g_holdRight[1] = 5;
    g_stockGauge = 100;
    UpdatePartnerAi(&P(1));
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_STAY);
    EXPECT_EQ(g_holdRight[1], 0);
    // A gauge of 100 keeps stay mode but still clears the hold; 99 ends it and sets a 30-frame tag
    // cooldown.
    g_stockGauge = 99;
    UpdatePartnerAi(&P(1));
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_FOLLOW);
    EXPECT_EQ(g_tagCooldown, 30);
}

TEST_F(PlayerWorld, InputLockSilencesThePartner) {
    P(0).x = 400.0f;
    g_partnerMode = PARTNER_MODE_CATCH_UP;
    g_holdRight[1] = 4;
    g_holdJump[1] = 2;
    // The lock zeroes the partner's holds but keeps its mode.
    g_inputLock = 1;
    UpdatePartnerAi(&P(1));
    EXPECT_EQ(g_holdRight[1], 0);
    EXPECT_EQ(g_holdJump[1], 0);
    EXPECT_EQ(g_partnerMode, PARTNER_MODE_CATCH_UP);
}
