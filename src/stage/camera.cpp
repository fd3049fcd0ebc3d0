// Camera follow, zoom cap and easing, and the screen shake offset.
#include "stage/camera.h"

#include "player/player_types.h"
#include "shell/shell.h"
#include "player/player.h"
#include "enemy/enemy.h"
#include "boss/boss.h"
#include "frontend/frontend.h"
#include "stage/loading_indicator.h"
#include "stage/stage.h"

double g_zoom = 1.0;
double g_cameraX = 0.0, g_cameraY = 0.0;
double g_cameraTargetX = 0.0, g_cameraTargetY = 0.0;
int32_t g_cameraMode = CAMERA_MODE_FIXED;
int32_t g_cameraEnemy = 0;
int32_t g_shakeTimer = 0;

static void EaseAxis(double* camera, double target, double factor) {
    double d = target - *camera;
    if (d > 1.0 || d < -1.0)
        *camera = *camera + d * factor;
    else
        *camera = target; // a distance of exactly one pixel snaps
}

void UpdateCamera() {
    if (g_zoom > 2.0) g_zoom = 2.0;
    if (g_cameraMode == CAMERA_MODE_HOLD) return;

    double px = 400.0, py = 300.0;
    switch (g_cameraMode) {
    case CAMERA_MODE_ACTIVE_PLAYER:
        px = g_players[g_activePlayer].x;
        py = g_players[g_activePlayer].y;
        break;
    case CAMERA_MODE_ENEMY:
        px = g_enemySlots[g_cameraEnemy].x;
        py = g_enemySlots[g_cameraEnemy].y;
        break;
    case CAMERA_MODE_ENEMY0:
        px = g_enemySlots[0].x;
        py = g_enemySlots[0].y;
        break;
    case CAMERA_MODE_ENEMY1:
        px = g_enemySlots[1].x;
        py = g_enemySlots[1].y;
        break;
    case CAMERA_MODE_POINT:
        // The stored point is already scaled, so below zoom 2 it shrinks
        // by zoom − 1 on every frame; scripts rely on that drift.
        px = g_cameraTargetX;
        py = g_cameraTargetY;
        break;
    default: // CAMERA_MODE_FIXED and unknown modes look at the centre
        break;
    }

    g_cameraTargetX = (g_zoom - 1.0) * px;
    g_cameraTargetY = (g_zoom - 1.0) * py;
    if (g_cameraTargetX < 0.0) g_cameraTargetX = 0.0;
    if (g_cameraTargetX > 800.0) g_cameraTargetX = 800.0;
    if (g_cameraTargetY < 0.0) g_cameraTargetY = 0.0;
    if (g_cameraTargetY > 600.0) g_cameraTargetY = 600.0;

    if (g_zoom < 2.0) {
        g_cameraX = g_cameraTargetX;
        g_cameraY = g_cameraTargetY;
        return;
    }
    double factor = g_cameraMode == CAMERA_MODE_ACTIVE_PLAYER ? 1.0 / 6.0 : 1.0 / 12.0;
    EaseAxis(&g_cameraX, g_cameraTargetX, factor);
    EaseAxis(&g_cameraY, g_cameraTargetY, factor);
}

int32_t GetScreenShakeOffset() {
    int32_t t = g_shakeTimer;
    if (t <= 0 || g_areaEndCounter == 120) return 0;
    // Under the half-rate present only every other frame is shown, so the
    // sign follows t / 2 to keep alternating on the frames that are seen.
    int32_t parity = g_displayConfig.halfRate ? (t / 2) % 2 : t % 2;
    double sign = parity == 0 ? 1.0 : -1.0;
    return (int32_t)(t * 0.5 * sign);
}
