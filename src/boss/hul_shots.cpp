// Hul's shots: the invisible box of its lunging strike (carried along by the
// enemy framework) and the rings of sixteen shots that spiral out, drift the
// way Hul faced, and burst out again.
#include "boss/hul.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/stage.h"

namespace {

constexpr double kTurnStep = 0.0245436875; // radians per 1/256 of a turn

void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

} // namespace

void HulInitShot(AttackObject* o, int param) {
    if (o->ownerAction == HUL_SHOT_RING) {
        // The sixteen directions of a ring are the same whichever way Hul faces.
        o->angle = (uint8_t)((16 * param) & 255);
        AimShotVelocity(o);
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
    } else {
        PlaySoundEffect(SE_ACT01, SOUND_PLAY_BACKGROUND);
    }
}

void HulMoveShot(AttackObject* o) {
    const int a = o->age;
    if (a < 32) {
        // The spiral: slowing and turning while the ring drifts forward.
        o->speed = (float)(o->speed * 0.9);
        if (o->speed < 0.2) o->speed = 0.0f;
        if (o->speed > 0.0f) o->angle = (uint8_t)(o->angle + 2);
        AimShotVelocity(o);
        o->x += (1 - 2 * o->facing) * o->speed;
    } else if (a >= 48 && a < 96) {
        // The second burst.
        o->speed = 9.0f;
        o->angle = (uint8_t)(o->angle + 1);
        AimShotVelocity(o);
    } else if (a >= 128) {
        o->state = ATTACK_STATE_FREE; // after this frame's move
    }
    o->x += o->vx;
    o->y += o->vy;
}

void HulShotHitsPlayer(AttackObject* o, PlayerState* player) {
    switch (o->ownerAction) {
    case HUL_SHOT_STRIKE:
        SpawnHitEffect(player, 1, o->angle);
        SpawnHitRing(player);
        g_shakeTimer = 28;
        Flash(12, 16);
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
        break;
    case HUL_SHOT_RING:
        SpawnHitEffect(player, 0, 0);
        PlaySoundEffect(SE_HIT03, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_HIT01, SOUND_PLAY_BACKGROUND);
        break;
    default: PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND); break;
    }
}

// Only the ring shots are seen; the strike's box is invisible.
void HulDrawShots(AttackObject* o) {
    SetDrawFilterMode(1);
    if (o->ownerAction != HUL_SHOT_RING) return;
    const int x = (int)o->x, y = (int)o->y + GetScreenShakeOffset();
    const double turn = ((4 * o->age) % 256) * kTurnStep;
    SetBlendMode(BLEND_MODE_NONE, 255);
    DrawSpriteRotatedCam(x, y, 1.0, turn, &g_spriteSheets[93][0], 1, 1, 1);
    if (o->age % 4 == 1) {
        SetBlendMode(BLEND_MODE_ADD, 96);
        DrawSpriteRotatedCam(x, y, 1.05, turn, &g_spriteSheets[93][0], 1, 1, 1);
    }
}
