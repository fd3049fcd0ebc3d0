// Camera follow and easing, the shake offset, and the seam scale.
#include <gtest/gtest.h>

#include "player/player_types.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "player/player.h"
#include "enemy/enemy.h"
#include "boss/boss.h"
#include "frontend/frontend.h"
#include "stage/loading_indicator.h"
#include "stage/stage.h"
#include "support/stage_fixture.h"

namespace {

// Fixture only; every test here writes camera and shake globals directly, so ResetStageState runs
// before each one to keep values from leaking between tests.
class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetStageState(); }
};

// The magnitude is the timer halved (timer 7 gives 3); the sign flips each frame at full rate but
// every two frames at half rate, so timers 7 and 6 both give -3.
TEST_F(CameraTest, ShakeOffsetsAlternate) {
    struct Case {
        int halfRate;
        int offsets[8]; // for timers 8 down to 1
    };
    const Case cases[] = {
        {0, {4, -3, 3, -2, 2, -1, 1, 0}},
        {1, {4, -3, -3, 2, 2, -1, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.halfRate);
        g_displayConfig.halfRate = c.halfRate;
        for (int k = 0; k < 8; k++) {
            g_shakeTimer = 8 - k;
            EXPECT_EQ(GetScreenShakeOffset(), c.offsets[k]) << "timer " << g_shakeTimer;
        }
    }
    // Restores the full-rate pattern; an active area-end counter then silences even timer 8, and a
    // negative timer also gives zero.
    g_displayConfig.halfRate = 0;
    g_shakeTimer = 8;
    g_areaEndCounter = 120;
    EXPECT_EQ(GetScreenShakeOffset(), 0);
    g_areaEndCounter = 0;
    g_shakeTimer = -3;
    EXPECT_EQ(GetScreenShakeOffset(), 0);
}

// The cases show the target clamped to 0..(zoom-1)*800 across and 0..(zoom-1)*600 down, so 900,650
// becomes 800,600 at zoom 2 and zoom 1 pins it at the origin.
TEST_F(CameraTest, FollowedPointsAndClamps) {
    struct Case {
        const char* name;
        int mode;
        double zoom;
        float px, py; // the followed body
        double targetX, targetY;
        double cameraX, cameraY; // after one update from (0, 0)
    };
    const Case cases[] = {
        {"fixed at zoom 1.5 snaps", CAMERA_MODE_FIXED, 1.5, 0, 0, 200, 150, 200, 150},
        {"fixed at zoom 2 eases", CAMERA_MODE_FIXED, 2.0, 0, 0, 400, 300, 400.0 / 12, 300.0 / 12},
        {"active player at zoom 2 eases faster", CAMERA_MODE_ACTIVE_PLAYER, 2.0, 300, 240, 300, 240, 50, 40},
        {"enemy far right", CAMERA_MODE_ENEMY0, 2.0, 900, 650, 800, 600, 800.0 / 12, 600.0 / 12},
        {"enemy above the world", CAMERA_MODE_ENEMY1, 2.0, 100, -20, 100, 0, 100.0 / 12, 0},
        {"zoom above 2 is capped first", CAMERA_MODE_FIXED, 3.0, 0, 0, 400, 300, 400.0 / 12, 300.0 / 12},
        {"zoom 1 shows the world one to one", CAMERA_MODE_ACTIVE_PLAYER, 1.0, 300, 240, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_cameraMode = c.mode;
        g_zoom = c.zoom;
        // Starting from the origin, the camera equals one easing step: a twelfth of the target in
        // fixed and enemy modes, a sixth for the active player (300/6 = 50).
        g_cameraX = g_cameraY = 0;
        g_players[g_activePlayer].x = c.px;
        g_players[g_activePlayer].y = c.py;
        // Both enemy slots get the player's point, so each mode follows the same body.
        g_enemySlots[0].x = g_enemySlots[1].x = c.px;
        g_enemySlots[0].y = g_enemySlots[1].y = c.py;
        UpdateCamera();
        EXPECT_DOUBLE_EQ(g_cameraTargetX, c.targetX);
        EXPECT_DOUBLE_EQ(g_cameraTargetY, c.targetY);
        EXPECT_DOUBLE_EQ(g_cameraX, c.cameraX);
        EXPECT_DOUBLE_EQ(g_cameraY, c.cameraY);
        EXPECT_LE(g_zoom, 2.0);
    }
}

// Within one pixel the camera snaps (399 becomes 400); at 1.5 pixels it eases, giving 398.5 +
// 1.5/12 or 398.5 + 1.5/6.
TEST_F(CameraTest, EasingSnapsWithinOnePixel) {
    struct Case {
        int mode;
        double start;
        double after;
    };
    const Case cases[] = {
        {CAMERA_MODE_ACTIVE_PLAYER, 399.0, 400.0},
        {CAMERA_MODE_FIXED, 398.5, 398.625},
        {CAMERA_MODE_ACTIVE_PLAYER, 398.5, 398.75},
    };
    for (const Case& c : cases) {
        g_cameraMode = c.mode;
        g_zoom = 2.0;
        g_players[g_activePlayer].x = 400;
        g_players[g_activePlayer].y = 300;
        g_cameraX = c.start;
        g_cameraY = 300;
        UpdateCamera();
        EXPECT_DOUBLE_EQ(g_cameraX, c.after);
    }
}

// Hold mode leaves the camera untouched even at an out-of-range y of -600.
TEST_F(CameraTest, HoldAndPointModes) {
    g_cameraMode = CAMERA_MODE_HOLD;
    g_cameraX = 12;
    g_cameraY = -600;
    g_zoom = 1.5;
    UpdateCamera();
    EXPECT_DOUBLE_EQ(g_cameraX, 12);
    EXPECT_DOUBLE_EQ(g_cameraY, -600);
    // The stored point is used as it stands, so below zoom 2 it drifts.
    g_cameraMode = CAMERA_MODE_POINT;
    g_cameraTargetX = 400;
    g_cameraTargetY = 464;
    // At zoom 1.5 each update halves the stored target, 400 to 200 to 100.
    UpdateCamera();
    EXPECT_DOUBLE_EQ(g_cameraTargetX, 200);
    UpdateCamera();
    EXPECT_DOUBLE_EQ(g_cameraTargetX, 100);
}

TEST_F(CameraTest, SeamScaleOnlyBetweenTheWholeZooms) {
    struct Case {
        double zoom;
        int seamFix;
        double scale;
    };
    // Only seam fix 1 between the whole zooms adds 0.035 (1.5 gives 1.535); zooms 1 and 2 and
    // fixes 0 and 2 return the zoom itself.
    const Case cases[] = {{1.5, 1, 1.535}, {1.0, 1, 1.0}, {2.0, 1, 2.0}, {1.5, 0, 1.5}, {1.5, 2, 1.5}};
    for (const Case& c : cases) {
        g_zoom = c.zoom;
        EXPECT_DOUBLE_EQ(GetSpriteCamScale(c.seamFix), c.scale);
    }
}

} // namespace
