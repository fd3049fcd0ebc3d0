// The stage camera: zoom, follow modes and the screen shake. Every layer of
// the stage scene is drawn through it (see draw_wrappers.h).
#pragma once

#include <cstdint>

enum : int32_t {
    CAMERA_MODE_ACTIVE_PLAYER = 0, // the active character
    CAMERA_MODE_ENEMY = 1,         // enemy slot g_cameraEnemy
    CAMERA_MODE_ENEMY0 = 2,        // enemy slot 0
    CAMERA_MODE_ENEMY1 = 3,        // enemy slot 1
    CAMERA_MODE_FIXED = 4,         // the screen centre (400, 300)
    CAMERA_MODE_HOLD = 5,          // camera left where a script put it
    CAMERA_MODE_POINT = 6,         // the point stored in the targets
};

// screen = world × g_zoom − camera, in double precision.
extern double g_zoom;
extern double g_cameraX, g_cameraY;
extern double g_cameraTargetX, g_cameraTargetY;
extern int32_t g_cameraMode;
extern int32_t g_cameraEnemy;
extern int32_t g_shakeTimer;

void UpdateCamera();
int32_t GetScreenShakeOffset();
