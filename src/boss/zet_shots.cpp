// Zet's attacks. Most are boxes that hang on Zet for a few frames (spawned
// by the frame marks); three fly free: the lunge beam across the whole
// arena and the fans of three and seven shots. In phase 1 the aide repeats
// Zet's close blows: the second box of a blow becomes a copy at the aide,
// late by 16 frames while the aide shadows Zet, at once and turned about
// while it mirrors Zet.
#include <cmath>

#include "boss/boss.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/stage.h"

namespace {

// Shot kinds: the image Zet showed when the shot was spawned.
enum : uint8_t {
    KIND_SLASH = 8,
    KIND_BEAM = 9,
    KIND_COMBO = 13,
    KIND_FOLLOW_UP = 14,
    KIND_UPPERCUT = 15,
    KIND_DASH_STRIKE = 16,
    KIND_JUMP_ATTACK = 20,
    KIND_THREE_WAY = 22,
    KIND_SEVEN_WAY = 23,
};
enum { AIDE_SLOT = 2 };
enum { COPY_PARAM = 10, COPY_MARK = 9 }; // the second spawn; its mark in param0
enum { SHOT_WAITING = 2 };
enum { BEAM_ARMS_AT = 8, BEAM_ENDS_AT = 160, FAN_ENDS_AT = 64 };
constexpr double kTurnStep = 0.0245436875;

int Wrap(int d) {
    return ((d % 256) + 256) % 256;
}

PlayerState& ActivePlayer() {
    return g_players[g_activePlayer];
}

void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

void AimAlong(AttackObject* o, int d) {
    o->angle = (uint8_t)Wrap(d);
    o->vx = o->speed * g_cosTable[o->angle] / 256;
    o->vy = o->speed * g_negSinTable[o->angle] / 256;
}

// The lunge itself: Zet is thrown across the arena by the blow's set-up.
void Lunge(EnemySlot* z) {
    z->vx = z->facing ? -80.0f : 80.0f;
    z->vy = 0;
    g_shakeTimer = 24;
}

void SpawnSweep(const EnemySlot* z) {
    SpawnEffect(z->x, z->y - 16, z->facing ? EFFECT_ZET_SWEEP_MIRRORED : EFFECT_ZET_SWEEP, 24, 0, 0);
}

// The second box of a close blow: a copy that hangs on the aide.
void MakeCopy(AttackObject* o) {
    o->param0 = COPY_MARK;
    if (g_enemySlots[AIDE_SLOT].work0 == 0)
        o->state = SHOT_WAITING; // the shadow strikes 16 frames late
    else
        o->facing = (uint8_t)(1 - o->facing); // the mirror strikes the other way
}

float FanSpeed(float tableSpeed) {
    switch (g_difficulty) {
    case DIFFICULTY_EASY: return 10;
    case DIFFICULTY_HARD: return 16;
    case DIFFICULTY_VERY_HARD: return 20;
    case DIFFICULTY_EXTRA: return 24;
    default: return tableSpeed;
    }
}

void SetUpFan(AttackObject* o, int param, const EnemySlot* z) {
    const PlayerState& p = ActivePlayer();
    const int a = Wrap(257 - GetDirectionBetween((int)o->x, (int)o->y, (int)p.x, (int)p.y));
    o->speed = FanSpeed(o->speed);
    const bool three = o->ownerAction == KIND_THREE_WAY;
    AimAlong(o, three ? a - 28 + 28 * param : a - 96 + 32 * param);
    o->persistsOnHit = 1;
    o->param0 = (int16_t)param;
    Flash(8, 10);
    if (three && param == 1) {
        SpawnEffect(z->x, z->y - 16, EFFECT_RING_CENTRE, 16, 0, 0);
        SpawnEffect(z->x, z->y - 16, EFFECT_ZET_FLASH, 12, 0, 0);
    } else if (!three && param == 3) {
        SpawnEffect(o->x, o->y - 16, EFFECT_RING_CENTRE, 16, 0, 0);
        SpawnEffect(o->x, o->y - 16, EFFECT_ZET_FLASH, 12, 0, 0);
    }
}

// The shots of a fan bend in toward its middle shot.
int FanTurn(const AttackObject* o) {
    const int middle = o->ownerAction == KIND_THREE_WAY ? 1 : 3;
    if (o->param0 < middle) return 1;
    if (o->param0 > middle) return -1;
    return 0;
}

} // namespace

void ZetInitShot(AttackObject* o, int param) {
    EnemySlot* z = GetShotOwnerSlot(o);
    switch (o->ownerAction) {
    case KIND_SLASH:
        Lunge(z);
        g_freezeTimer = 8;
        Flash(4, 4);
        SpawnBackgroundEffect(9, 0, 0);
        SpawnSweep(z);
        SpawnEffect(z->x, z->y - 16, 59, 8, 0, 0);
        break;
    case KIND_BEAM:
        Lunge(z);
        o->state = SHOT_WAITING; // harmless while it flares up
        o->x = 400;
        o->persistsOnHit = 1;
        Flash(2, 3);
        SpawnSweep(z);
        break;
    case KIND_THREE_WAY:
    case KIND_SEVEN_WAY: SetUpFan(o, param, z); break;
    default:
        if (o->ownerAction >= KIND_COMBO && o->ownerAction <= KIND_JUMP_ATTACK && param == COPY_PARAM)
            MakeCopy(o);
        // Zet hangs in the air while a jump attack started in mid-air strikes.
        if (o->ownerAction == KIND_JUMP_ATTACK && z->work1 == 1 && z->vy > 0) z->vy = 0;
        break;
    }
    switch (o->ownerAction) {
    case KIND_SLASH:
    case KIND_BEAM:
    case 19:
    case KIND_THREE_WAY:
    case KIND_SEVEN_WAY: PlaySoundEffect(SE_ACT07, 1); break;
    case KIND_COMBO:
    case KIND_FOLLOW_UP: PlaySoundEffect(SE_ACT00, 1); break;
    case KIND_UPPERCUT:
    case KIND_DASH_STRIKE:
    case KIND_JUMP_ATTACK: PlaySoundEffect(SE_ACT01, 1); break;
    default: break;
    }
}

void ZetMoveShot(AttackObject* o) {
    switch (o->ownerAction) {
    case KIND_BEAM:
        if (o->state == SHOT_WAITING && o->age >= BEAM_ARMS_AT) o->state = ATTACK_STATE_ACTIVE;
        if (o->state == ATTACK_STATE_ACTIVE && o->age >= BEAM_ENDS_AT) o->state = ATTACK_STATE_FREE;
        break;
    case KIND_THREE_WAY:
    case KIND_SEVEN_WAY:
        if (o->age % 2 == 0 || g_difficulty >= DIFFICULTY_VERY_HARD)
            o->angle = (uint8_t)Wrap(o->angle + FanTurn(o));
        AimAlong(o, o->angle);
        if (o->age >= FAN_ENDS_AT) o->state = ATTACK_STATE_FREE;
        break;
    default: break;
    }
    o->x += o->vx;
    o->y += o->vy;
}

void ZetShotHitsPlayer(AttackObject* o, PlayerState* p) {
    EnemySlot* z = GetShotOwnerSlot(o);
    const bool left = o->facing == 1;
    switch (o->ownerAction) {
    case KIND_SLASH: {
        // The effects rise from the body's middle.
        const float y = p->y;
        p->y -= 16;
        SpawnHitRing(p);
        SpawnHitFan(p, left ? 124 : 4);
        p->facing = left ? 0 : 1; // turned toward Zet
        const int s = left ? 114 : 14;
        SpawnDirectedSpark(p, s);
        const int r = GetRandomUpTo(4);
        SpawnDirectedSpark(p, (s + 62 + r) % 256);
        SpawnFountainBurst(p);
        p->y = y;
        Flash(12, 12);
        g_slowMotionFrames = 24;
        g_shakeTimer = 28;
        p->vy = -0.2f;
        p->hitStop = 72;
        z->hitStop = 0; // Zet slides on
        SpawnBackgroundEffect(z->y > 300 ? 8 : 7, 0, 0);
        break;
    }
    case KIND_BEAM:
        SpawnHitEffect(p, 2, 0);
        SpawnHitRing(p);
        SpawnHitFan(p, left ? 124 : 4);
        SpawnDirectedSpark(p, left ? 114 : 14);
        Flash(10, 12);
        g_shakeTimer = 28;
        p->vy = -0.2f;
        p->hitStop = 42;
        z->hitStop = 0;
        break;
    case KIND_COMBO: {
        const int r = GetRandomUpTo(8);
        SpawnHitEffect(p, 1, p->facing == 1 ? r + 8 : r + 112);
        Flash(6, 10);
        break;
    }
    case KIND_FOLLOW_UP: {
        const int r = GetRandomUpTo(8);
        SpawnHitEffect(p, 1, p->facing == 0 ? r + 8 : r + 112);
        Flash(6, 10);
        p->vx = (float)(-12 * (1 - 2 * p->facing)); // pushed back
        break;
    }
    case KIND_UPPERCUT:
    case KIND_DASH_STRIKE:
    case KIND_JUMP_ATTACK:
        SpawnHitEffect(p, 2, 0);
        SpawnHitRing(p);
        SpawnHitFan(p, left ? 72 : 56);
        SpawnDirectedSpark(p, left ? 44 : 84);
        Flash(14, 18);
        g_shakeTimer = 28;
        p->vy = -15; // thrown up
        break;
    case KIND_THREE_WAY:
    case KIND_SEVEN_WAY: {
        SpawnHitEffect(p, 2, 0);
        SpawnHitRing(p);
        SpawnHitFan(p, o->angle);
        const int r = GetRandomUpTo(255);
        SpawnHitEffect(p, 1, r);
        Flash(6, 10);
        break;
    }
    default: break;
    }
    switch (o->ownerAction) {
    case KIND_SLASH:
    case KIND_BEAM: PlaySoundEffect(SE_HIT01, 1); break;
    case KIND_COMBO:
    case KIND_FOLLOW_UP:
    case KIND_UPPERCUT:
    case KIND_DASH_STRIKE:
    case 18:
    case KIND_JUMP_ATTACK:
    case KIND_THREE_WAY:
    case KIND_SEVEN_WAY: PlaySoundEffect(p->state >= PLAYER_STATE_DOWN ? SE_HIT01 : SE_HIT03, 1); break;
    default: PlaySoundEffect(SE_DMG, 1); break;
    }
}

void ZetDrawShots(AttackObject* o) {
    SetDrawFilterMode(1);
    const int s = GetScreenShakeOffset();
    switch (o->ownerAction) {
    case KIND_BEAM: {
        // The beam spans the screen, drawn in screen coordinates; it
        // narrows slowly, flickers a wider band, and closes in 8 frames.
        SpriteCell* cell = &g_spriteSheets[110][0];
        const int age = o->age;
        SetBlendMode(BLEND_MODE_ADD, 224);
        if (age < 152) {
            DrawSpriteRotatedRect(o->x, o->y + s, 1400, (float)(48 - 0.03 * age), 0, cell, 0);
            if (age % 6 <= 1) {
                SetBlendMode(BLEND_MODE_ADD, 64);
                DrawSpriteRotatedRect(o->x, o->y + s, 1400, (float)(54 - 0.03 * age), 0, cell, 0);
            }
        } else {
            DrawSpriteRotatedRect(o->x, o->y + s, 1400, (float)((160 - age) * 48 / 8), 0, cell, 0);
        }
        break;
    }
    case KIND_THREE_WAY:
    case KIND_SEVEN_WAY: {
        SpriteCell* cell = &g_spriteSheets[113][0];
        for (int k = 0; k < 8; k++) {
            if (o->age < k + 1) continue;
            SetBlendMode(BLEND_MODE_ADD, 64 - 8 * k);
            DrawSpriteRotatedCam(o->xHistory[k], o->yHistory[k] + s, 1.0,
                                 (256 - o->angleHistory[k]) * kTurnStep, cell, 1, 0, 1);
        }
        SetBlendMode(BLEND_MODE_ADD, 255);
        const double turn = (256 - o->angle) * kTurnStep;
        DrawSpriteRotatedCam((int)o->x, (int)o->y + s, 1.0, turn, cell, 1, 0, 1);
        DrawSpriteRotatedCam((int)o->x, (int)o->y + s, 1.0, turn, cell, 1, 0, 1);
        break;
    }
    default: break;
    }
}
