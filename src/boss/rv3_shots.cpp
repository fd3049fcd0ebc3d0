// Rv3's shots and its satellites': the homing darts its emitter sprays out
// of it, the volley of action 2 (an unseen core on the boss, orbs that
// bounce round the arena, falling orbs, a widening spiral), the satellites'
// bullets that fly out and return into the boss, and the rays whose box
// covers the arena. A shot's kind is the image slot 0 showed when it was
// fired; its hit values and launch come from that image's row.
#include <cmath>

#include "boss/rv3.h"
#include "boss/stage5_common.h"
#include "enemy/enemy_types.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/specials.h"

using namespace stage5;

namespace {

enum : uint8_t { SHOT_FADING = 2, SHOT_RETURNING = 2 };
enum { ORB_CORE = 0, ORB_BOUNCING = 1, ORB_FALLING = 2, ORB_SPIRAL = 3 };

constexpr double kTurnStep = 0.0245436875;

// Maps any integer, negatives included, into 0..255: -3 gives 253 and 300 gives 44.
int Wrap(int d) {
    return ((d % 256) + 256) % 256;
}

// Wraps the cell index into the sheet the same way, so a negative or oversized index still picks a
// cell of that sheet.
SpriteCell* Cell(int sheet, int cell) {
    return &g_spriteSheets[sheet][((cell % SHEET_CELLS) + SHEET_CELLS) % SHEET_CELLS];
}

// A sprite at an 8-bit angle a (drawn turned by 256 − a steps).
void Sprite(int mode, int alpha, int x, int y, double scale, int a, int sheet, int cell) {
    SetBlendMode(mode, alpha);
    // The turn passed is (256 - a) steps of kTurnStep, so an angle of 64 is drawn turned by 192
    // steps.
    DrawSpriteRotatedCam(x, y, scale, (256 - a) * kTurnStep, Cell(sheet, cell), 1, 0, 1);
}

// Speed is split into vx and vy through the two 256-scaled tables at the shot's 8-bit angle.
void Aim(AttackObject* o) {
    o->vx = o->speed * g_cosTable[o->angle] / 256;
    o->vy = o->speed * g_negSinTable[o->angle] / 256;
}

// Every shot here aims, orbits and returns relative to slot 0, even when a satellite fired it.
const EnemySlot& Boss() {
    return g_enemySlots[0];
}

// Shared by orbs and rays against a downed player; the push is +5 when the player faces 1 and -5
// when facing 0.
void HeavyHit(PlayerState* p) {
    SpawnHitEffect(p, 2, 0);
    SpawnHitRing(p);
    p->hitStop = 28;
    p->vx = (float)(5 * (2 * p->facing - 1));
    g_shakeTimer = 28;
    Flash(10, 12);
}

// ---------------------------------------------------------------- kind 7

void InitDart(AttackObject* o, int p) {
    const EnemySlot& s = Boss();
    // param0 copies the boss's work1 and param1 its work0; param1 later selects the record the
    // dart homes on.
    o->param0 = (int16_t)s.work1;
    o->param1 = (int16_t)s.work0;
    int c = g_modeFrame % 256;
    // When param0 is 0, the frame-driven base angle runs the other way.
    if (o->param0 == 0) c = (256 - c) % 256;
    int angle;
    double speed = 9;
    switch (DifficultyRow()) {
    // Three darts a third of a turn apart: p = 0, 1, 2 give offsets 0, 85 and 170.
    case 0: angle = c + 256 * p / 3; break;
    case 1: angle = c + 64 * p; break;
    case 2: {
        // Each later group of three sits one step back and is 70% faster: p = 3 gives q = 1, angle
        // c + 255 and speed 15.3.
        const int q = p / 3;
        angle = c + 256 * p / 3 - q;
        speed = 9 * (1 + 0.7 * q);
        break;
    }
    case 3: {
        const int q = p / 4;
        angle = c + 64 * p - q;
        speed = 9 * (1 + 0.7 * q);
        break;
    }
    default: {
        const int q = p / 4;
        angle = c + 64 * p - 2 * q;
        speed = 9 * (1 + 0.7 * q);
        break;
    }
    }
    o->angle = (uint8_t)Wrap(angle);
    o->speed = (float)speed;
    Aim(o);
    // The dart starts 56 units out along its heading from the point 16 above the boss.
    o->x = s.x + 56 * g_cosTable[o->angle] / 256;
    o->y = s.y - 16 + 56 * g_negSinTable[o->angle] / 256;
}

// Reading: one stage a frame; the frame whose homing ends near the target
// does not yet speed along its heading.
void MoveDart(AttackObject* o) {
    // For 24 frames the launch speed decays by 12% a frame, so the darts spread and hang before
    // homing.
    if (o->age < 24) {
        o->vx = (float)(o->vx * 0.88);
        o->vy = (float)(o->vy * 0.88);
    } else if (o->age < 72) {
        o->speed += 0.25f;
        // The owner is switched only for the steering call and restored at once, so hits still
        // count as the enemy's.
        o->owner = ATTACK_STEER_PLAYER;
        // The turn argument grows from 18 at age 24 to 33 at age 71.
        SteerShotToTarget(o, 24, 72, 18 + 16 * (o->age - 24) / 48, 1);
        o->owner = ATTACK_OWNER_ENEMY;
        // A target link outside the records steers nothing and ends no homing.
        if (o->param1 >= 0 && o->param1 < 3) {
            const PlayerState& p = g_players[o->param1];
            // 9216 is 96 squared: within 96 units of its target the dart skips to age 72 and
            // leaves homing.
            if (GetDistanceSquared((int)o->x, (int)o->y, (int)p.x, (int)p.y) <= 9216) o->age = 72;
        }
    } else {
        // After homing the dart keeps gaining speed and blends its velocity toward its current
        // heading.
        o->speed += 0.25f;
        BlendVector(&o->vx, &o->vy, o->speed * g_cosTable[o->angle] / 256,
                    o->speed * g_negSinTable[o->angle] / 256, 16, 1);
    }
    if (o->age >= 108) o->state = ATTACK_STATE_FREE;
}

// ---------------------------------------------------------------- kind 8

void InitOrb(AttackObject* o, int p) {
    const EnemySlot& s = Boss();
    const int d = DifficultyRow();
    o->persistsOnHit = 1;
    o->round = 1;
    // The spawn parameter packs the orb's kind in its tens and its index in its units: 23 is the
    // fourth falling orb.
    o->param0 = (int16_t)(p / 10);
    o->param1 = 0;
    const int r = p % 10;
    const PlayerState& pl = ActivePlayer();
    // Aims at the active player, measured from the position the orb already holds.
    const int e = Wrap(257 - GetDirectionBetween((int)o->x, (int)o->y, (int)pl.x, (int)pl.y));
    static const int kSpread[5] = {2, 3, 4, 6, 8};
    // Spreads the volley evenly round the circle; kSpread matches the volley's shot counts, so
    // with four orbs the offsets are 0, 64, 128 and 192.
    const int spread = Wrap(e + 256 * r / kSpread[d]);
    switch (o->param0) {
    case ORB_CORE:
        o->angle = 0;
        o->speed = 0;
        o->vx = o->vy = 0.0f;
        o->x = s.x;
        o->y = s.y - 16;
        // The core is wide but has no speed; MoveOrb pins it to the boss each frame.
        o->width = 128;
        break;
    case ORB_BOUNCING:
    case ORB_FALLING: {
        static const double kBounce[5] = {4, 5, 5, 5.5, 5.5}, kFall[5] = {3, 3.5, 4, 5, 6};
        o->angle = (uint8_t)spread;
        o->speed = (float)(o->param0 == ORB_BOUNCING ? kBounce[d] : kFall[d]);
        Aim(o);
        // Falling orbs get an extra upward kick of 5 before gravity pulls them down.
        if (o->param0 == ORB_FALLING) o->vy -= 5;
        // Starts the orb two frames along its path.
        o->x += 2 * o->vx;
        o->y += 2 * o->vy;
        o->width = 64;
        break;
    }
    default:
        o->angle = (uint8_t)spread;
        // For the spiral the speed is the radius gained per frame.
        o->speed = 0.6f;
        o->x = (float)(s.x + 1.2 * g_cosTable[o->angle] / 256);
        o->y = (float)(s.y - 16 + 1.2 * g_negSinTable[o->angle] / 256);
        o->width = 96;
        break;
    }
}

// Reflects only a shot moving outward past the 40..760 by 40..444 box, so a shot already turned
// back is left alone; the flash appears 30 units beyond the edge.
void Bounce(AttackObject* o) {
    bool bounced = false;
    if (o->x < 40 && o->vx < 0) {
        o->x = 40;
        o->vx = -o->vx;
        SpawnEffect(10, o->y, EFFECT_RV3_SHOT_FLASH, 16, 0, 0);
        bounced = true;
    }
    if (o->x > 760 && o->vx > 0) {
        o->x = 760;
        o->vx = -o->vx;
        SpawnEffect(790, o->y, EFFECT_RV3_SHOT_FLASH, 16, 0, 0);
        bounced = true;
    }
    if (o->y < 40 && o->vy < 0) {
        o->y = 40;
        o->vy = -o->vy;
        SpawnEffect(o->x, 10, EFFECT_RV3_SHOT_FLASH, 16, 0, 0);
        bounced = true;
    }
    if (o->y > 444 && o->vy > 0) {
        o->y = 444;
        o->vy = -o->vy;
        SpawnEffect(o->x, 474, EFFECT_RV3_SHOT_FLASH, 16, 0, 0);
        bounced = true;
    }
    // One sound per frame even when two walls are struck at once.
    if (bounced) PlaySoundEffect(SE_SHOT13, SOUND_PLAY_BACKGROUND);
}

void Fade(AttackObject* o) {
    // Shares state 2 with returning bullets; the kind decides which it means. Age restarts so the
    // fade is timed from zero, and velocity stops so it holds still.
    o->state = SHOT_FADING;
    o->age = 0;
    o->vx = o->vy = 0.0f;
}

void MoveOrb(AttackObject* o) {
    const EnemySlot& s = Boss();
    if (o->state == SHOT_FADING) {
        if (o->age >= 8) o->state = ATTACK_STATE_FREE;
        return;
    }
    switch (o->param0) {
    case ORB_CORE:
        o->x = s.x;
        o->y = s.y - 16;
        break;
    case ORB_FALLING:
    case ORB_BOUNCING:
        if (o->param0 == ORB_FALLING) o->vy = (float)(o->vy + 0.05);
        if (o->age >= 840)
            Fade(o);
        else
            Bounce(o);
        break;
    default:
        // One angle step a frame makes a full turn in 256 frames; the radius (age + 1) * 0.6
        // reaches about 360 at age 600, when it fades.
        o->angle = (uint8_t)(o->angle + 1);
        o->x = s.x + (o->age + 1) * o->speed * g_cosTable[o->angle] / 256;
        o->y = s.y - 16 + (o->age + 1) * o->speed * g_negSinTable[o->angle] / 256;
        if (o->age >= 600) Fade(o);
        break;
    }
}

// ---------------------------------------------------------------- kinds 10 and 11

void InitBullet(AttackObject* o, int p) {
    const int spread = GetRandomUpTo(63);
    // A random offset plus a quarter turn per index, so four bullets cover all four quadrants.
    o->angle = (uint8_t)Wrap(spread + 64 * p);
    double speed;
    switch (DifficultyRow()) {
    case 0: speed = 6.5 + 0.1 * GetRandomUpTo(24); break;
    case 1: speed = 7 + 0.15 * GetRandomUpTo(24); break;
    case 2: speed = 8 + 0.15 * GetRandomUpTo(24); break;
    case 3: speed = 9 + 0.2 * GetRandomUpTo(24); break;
    default: speed = 9 + 0.2 * GetRandomUpTo(32); break;
    }
    o->speed = (float)speed;
    Aim(o);
    // A random spin direction read by SpinAngle.
    o->param0 = (int16_t)GetRandomUpTo(1);
}

void MoveBullet(AttackObject* o) {
    const EnemySlot& s = Boss();
    if (o->state == ATTACK_STATE_ACTIVE) {
        // For 48 frames the bullet slows by 10% a frame before turning home.
        o->vx = (float)(o->vx * 0.9);
        o->vy = (float)(o->vy * 0.9);
        if (o->age >= 48) o->state = SHOT_RETURNING;
    }
    if (o->state == SHOT_RETURNING) {
        // Each frame the velocity is a twelfth of the gap to the point 16 above the boss, so it
        // closes ever more slowly.
        o->vx = (float)((s.x - o->x) * 0.0833333358);
        o->vy = (float)((s.y - 16 - o->y) * 0.0833333358);
    }
    // 576 is 24 squared: a bullet within 24 units of that point, or aged 72, is freed.
    if (GetDistanceSquared((int)o->x, (int)o->y, (int)s.x, (int)(s.y - 16)) < 576 || o->age >= 72)
        o->state = ATTACK_STATE_FREE;
}

// ---------------------------------------------------------------- drawing

int SpinAngle(const AttackObject* o) {
    // Eight steps a frame turn the sprite once every 32 frames; param0 0 spins it the other way.
    const int a = (8 * o->age) % 256;
    return o->param0 == 0 ? (256 - a) % 256 : a;
}

void DrawDart(const AttackObject* o, int s) {
    const int a = SpinAngle(o), m = o->age % 8;
    const int x = (int)o->x, y = (int)o->y + s;
    Sprite(BLEND_MODE_ADD, 255, x, y, 2.5, a, 144, o->param0);
    Sprite(BLEND_MODE_ADD, 6 * (8 - m), x, y, 2.5 + 0.1 * m, a, 144, o->param0);
}

void DrawOrb(const AttackObject* o, int s) {
    if (o->param0 == ORB_CORE) return; // the core is never drawn
    const int age = o->age, b = (12 * age) % 256;
    const int x = (int)o->x, y = (int)o->y + s;
    if (o->state == SHOT_FADING) {
        // Opacity falls from 224 by 28 a frame while the sprite grows by 0.2 a frame.
        Sprite(BLEND_MODE_ALPHA, 28 * (8 - age), x, y, o->width * 0.009375 + 0.2 * age, b, 44, 0);
        return;
    }
    // Trail ghosts drawn in the first ten frames are 6 units narrower.
    const int w = age < 10 ? o->width - 6 : o->width;
    // Five trail ghosts at opacities 64, 51, 38, 25 and 12, each drawn only once its history slot
    // has been filled.
    for (int k = 0; k <= 4; k++)
        if (age >= k + 1)
            Sprite(BLEND_MODE_ADD, (320 - 64 * k) / 5, o->xHistory[k], o->yHistory[k] + s, w / 102.4, b, 44,
                   0);
    Sprite(BLEND_MODE_ALPHA, 224, x, y, o->width * 0.009765625, b, 44, 0);
    // A faint larger glow blinks on every other pair of frames.
    if ((age / 2) % 2 == 1) Sprite(BLEND_MODE_ADD, 32, x, y, o->width * 0.01171875, b, 44, 0);
}

void DrawBullet(const AttackObject* o, int s) {
    const int age = o->age, a = SpinAngle(o), m = age % 8;
    const int x = (int)o->x, y = (int)o->y + s;
    if (o->state == ATTACK_STATE_ACTIVE) {
        for (int k = 0; k <= 4; k++)
            if (age >= k + 1)
                Sprite(BLEND_MODE_ADD, (320 - 64 * k) / 5, o->xHistory[k], o->yHistory[k] + s, (5 - k) * 0.2,
                       a + 8 * (k + 1), 144, 2);
        Sprite(BLEND_MODE_ADD, 192, x, y, 1, a, 144, 2);
        Sprite(BLEND_MODE_ADD, 4 * (8 - m), x, y, 1 + 0.03 * m, a, 144, 2);
        return;
    }
    // The trail scale is a division of integers, so it truncates.
    for (int k = 0; k <= 4; k++)
        if (age >= k + 1)
            Sprite(BLEND_MODE_ADD, (160 - 32 * k) / 5, o->xHistory[k], o->yHistory[k] + s,
                   (72 - age) * (5 - k) / 120, a + 8 * (k + 1), 144, 2);
    // The head shrinks from scale 1 at age 48 to 0 at age 72.
    Sprite(BLEND_MODE_ADD, 128, x, y, (72 - age) * 0.0416666679, a, 144, 2);
}

void DrawRay(const AttackObject* o, int s) {
    const EnemySlot& boss = Boss();
    const int age = o->age;
    // The ray's thickness swings between 24 and 40 with the boss's phase tick.
    const double width = 32 + 8 * g_negSinTable[(g_bossPhase.tick / 2 + 64) % 256] / 256;
    const int h = age < 8 ? (int)(width * age * 0.125) : (int)(width * (24 - age) * 0.0625);
    // Opacity alternates between 64 and 192 every two frames, scaled down by (24 - age) / 24.
    SetBlendMode(BLEND_MODE_ADD, (64 + 128 * ((age / 2) % 2)) * (24 - age) / 24);
    // The 1024-long rectangle is centred 480 units out along the ray's angle from the point 16
    // above the boss.
    DrawSpriteRotatedRect(boss.x + 480 * g_cosTable[o->angle] / 256,
                          boss.y - 16 + 480 * g_negSinTable[o->angle] / 256 + s, 1024, (float)h, o->angle,
                          Cell(88, 2), 1);
}

} // namespace

void Rv3InitShot(AttackObject* o, int param) {
    // ownerAction is the image slot 0 showed at firing, which picks the kind.
    switch (o->ownerAction) {
    case RV3_SHOT_DART: InitDart(o, param); break;
    case RV3_SHOT_ORB:
        InitOrb(o, param);
        PlaySoundEffect(SE_ACT02, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_SHOT13, SOUND_PLAY_BACKGROUND);
        break;
    case RV3_SHOT_BULLET:
        InitBullet(o, param);
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
        break;
    case RV3_SHOT_RAY:
        o->angle = (uint8_t)GetRandomUpTo(255);
        o->vx = o->vy = 0.0f;
        o->persistsOnHit = 1;
        break;
    default: break;
    }
}

void Rv3MoveShot(AttackObject* o) {
    switch (o->ownerAction) {
    case RV3_SHOT_DART: MoveDart(o); break;
    case RV3_SHOT_ORB: MoveOrb(o); break;
    case RV3_SHOT_BULLET: MoveBullet(o); break;
    case RV3_SHOT_RAY:
        if (o->age >= 8) o->state = ATTACK_STATE_FREE;
        break;
    default: break;
    }
    // Velocity applies after each kind's own step, so fading and stopped shots stay put.
    o->x += o->vx;
    o->y += o->vy;
}

void Rv3ShotHitsPlayer(AttackObject* o, PlayerState* p) {
    switch (o->ownerAction) {
    case RV3_SHOT_DART:
        SpawnHitEffect(p, 0, 0);
        g_shakeTimer = 20;
        Flash(1, 10);
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
        break;
    case RV3_SHOT_ORB: {
        const int d = GetDirectionBetween((int)o->x, (int)o->y, (int)p->x, (int)p->y);
        // Orb hits cancel the boss's hit stop and, on two frames of every four, the screen shake.
        SpawnHitEffect(p, 1, Wrap(320 - d));
        g_enemySlots[0].hitStop = 0;
        if (g_modeFrame % 4 <= 1) g_shakeTimer = 0;
        const bool floored = p->state >= PLAYER_STATE_DOWN;
        if (floored) HeavyHit(p);
        PlaySoundEffect(floored ? SE_HIT01 : SE_HIT03, SOUND_PLAY_BACKGROUND);
        break;
    }
    case RV3_SHOT_BULLET:
        SpawnHitEffect(p, 2, 0);
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
        break;
    case RV3_SHOT_RAY:
        // Rays persist on hit; four frames of invulnerability space out their repeated hits.
        p->invulnerableTimer = 4;
        SpawnHitEffect(p, 2, 0);
        if (g_modeFrame % 4 <= 1) g_shakeTimer = 0;
        if (p->state >= PLAYER_STATE_DOWN) HeavyHit(p);
        break;
    default: break;
    }
}

void Rv3DrawShots(AttackObject* o) {
    SetDrawFilterMode(1);
    // The shake offset is added to y only.
    const int s = GetScreenShakeOffset();
    switch (o->ownerAction) {
    case RV3_SHOT_DART: DrawDart(o, s); break;
    case RV3_SHOT_ORB: DrawOrb(o, s); break;
    case RV3_SHOT_BULLET: DrawBullet(o, s); break;
    case RV3_SHOT_RAY: DrawRay(o, s); break;
    default: break;
    }
}
