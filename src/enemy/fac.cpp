// Fac (type 9): not built yet; every role does nothing but the shot drawing,
// which Fab's shots use too.
#include <cmath>

#include "enemy/enemy_types.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effect_draw.h"

void FacInitActions(int) {}
void FacInitFrames(int) {}
void FacBehaviour(EnemySlot*, int) {}
void FacActionHandler(EnemySlot*) {}
int FacAnimFrame(EnemySlot*) {
    return 0;
}

// The shots of types 4 and 9: as Faa's orb, smaller. A trail of eight
// shrinking, fading copies along the path and the body over them, spinning a
// full turn every 64 frames. The additive blend stays set.
void FacDrawShots(AttackObject* obj) {
    const int s = GetScreenShakeOffset();
    SetDrawFilterMode(SAMPLING_BILINEAR);
    const double theta = FloorMod(4 * obj->age, 256) * (2.0 * M_PI / 256.0);
    SpriteCell* cell = &g_spriteSheets[SHEET_ENEMY_EFFECT + 3][0]; // e_ef_03
    for (int k = 1; k <= 8; k++) {
        if (obj->age < k) break;
        SetBlendMode(BLEND_MODE_ADD, 64 - 8 * (k - 1));
        DrawSpriteRotatedCam(obj->xHistory[k - 1], obj->yHistory[k - 1] + s, 0.025 * (9 - k), theta, cell, 1,
                             1, 1);
    }
    SetBlendMode(BLEND_MODE_ADD, 192);
    DrawSpriteRotatedCam((int)obj->x, (int)(obj->y + s), 0.2, theta, cell, 1, 1, 1);
}
