// Ibb's shots: the spray that rises harmless, hovers and then falls as it
// pleases; the shots that rise from the floor under the player; the ring
// bursts that spin round the centre before they fly out; and the volleys,
// two fans that brake, come back and curl. A shot's kind is the image slot 0
// showed when it was fired; its hit values come from that image's row.
#include <algorithm>
#include <cmath>

#include "boss/ibb.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/stage.h"

namespace {

// Two states beyond the shared active and free ones: parked is the spray's rise and hover and the
// ring's spin before release; fading is the spray after it reaches the floor.
enum : uint8_t { SHOT_PARKED = 2, SHOT_FADING = 3 };
// Centre of the ring bursts and radius of their spin; volleys start on a circle of VOLLEY_RADIUS
// round the same centre, in their direction of travel.
constexpr int RING_X = 400, RING_Y = 210, RING_RADIUS = 80, VOLLEY_RADIUS = 48;
// A falling spray shot whose y reaches this line bursts and starts to fade.
constexpr float FLOOR_LINE = 522.0f;
enum { SHEET_SHOTS = 112, SHEET_RING_RAY = 115, SHEET_RING_CORE = 116 };

// Multiplies an 8-bit angle step count into the turn DrawSpriteRotatedCam takes.
constexpr double kTurnStep = 0.0245436875;

// Maps any int, negatives included, into 0-255: -3 gives 253, 300 gives 44.
int Wrap(int d) {
    return ((d % 256) + 256) % 256;
}

// Owner slot of a shot; an ownerIndex past the slot count falls back to slot 0.
const EnemySlot& Ibb(const AttackObject* o) {
    return g_enemySlots[o->ownerIndex < ENEMY_SLOT_COUNT ? o->ownerIndex : 0];
}

// Velocity from speed and angle through the 256-scaled tables, so a table value of 256 gives the
// full speed; must be called again whenever speed or angle changes.
void Aim(AttackObject* o) {
    o->vx = o->speed * g_cosTable[o->angle] / 256;
    o->vy = o->speed * g_negSinTable[o->angle] / 256;
}

// ---------------------------------------------------------------- kind 7, the spray

void InitSpray(AttackObject* o, int p) {
    // facing picks the higher base direction; p % 4 splits a throw into four sub-fans. Default
    // difficulty, p = 5, facing nonzero: d = GetRandomUpTo(5) + 6 + 62.
    const bool left = o->facing != 0;
    int d;
    switch (g_difficulty) {
    case 3: d = GetRandomUpTo(7) + 8 * (p % 4) + (left ? 58 : 38); break;
    case 4: d = GetRandomUpTo(9) + 10 * (p % 4) + (left ? 52 : 36); break;
    default: d = GetRandomUpTo(5) + 6 * (p % 4) + (left ? 62 : 42); break;
    }
    o->angle = (uint8_t)Wrap(d);
    // 8.5 plus 0.2 per random unit.
    o->speed = (float)(GetRandomUpTo(16) * 0.2 + 8.5);
    Aim(o);
    // Scatters the start sideways round the spawn point and only upward.
    o->x += GetRandomUpTo(48) - 24;
    o->y -= GetRandomUpTo(24);
    // Picks the cell: 4 + param0 while parked, param0 afterwards.
    o->param0 = (int16_t)GetRandomUpTo(3);
    o->state = SHOT_PARKED;
    PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
}

// Every m frames, one chance in c, the fall leans one step nearer straight down.
void LeanDown(AttackObject* o) {
    int m = 4, c = 9;
    switch (g_difficulty) {
    case 0: m = 4, c = 5; break;
    case 2:
    case 3: m = 6, c = 11; break;
    case 4: m = 8, c = 13; break;
    default: break;
    }
    // Only every m-th frame of age may lean, and then with one chance in c.
    if (o->age % m != 0) return;
    if (GetRandomUpTo(c - 1) != 1) return;
    // At exactly 192 the angle steps to 191, so a fully leaned shot wobbles by one step.
    o->angle = (uint8_t)(o->angle < 192 ? o->angle + 1 : o->angle - 1);
}

void MoveSpray(AttackObject* o) {
    switch (o->state) {
    case SHOT_PARKED:
        // Brakes from age 8, vertical faster than horizontal, so the throw slows to a hover.
        if (o->age >= 8) {
            o->vx = (float)(o->vx * 0.95);
            o->vy = (float)(o->vy * 0.9);
        }
        // Age 64 starts the fall: a new direction 184 and up, slow start, and age reset so
        // LeanDown's frame gate counts from the fall.
        if (o->age == 64) {
            o->state = ATTACK_STATE_ACTIVE;
            o->age = 0;
            o->angle = (uint8_t)(GetRandomUpTo(16) + 184);
            o->speed = 0.2f;
            Aim(o);
        }
        break;
    case ATTACK_STATE_ACTIVE:
        // Gains 0.02 a frame up to 4; from 0.2 that takes 190 frames.
        o->speed = (float)std::min(o->speed + 0.02, 4.0);
        LeanDown(o);
        // Re-aimed every frame so the new speed and any lean take effect.
        Aim(o);
        // On the floor: a burst, then fading at half velocity.
        if (o->y >= FLOOR_LINE) {
            SpawnEffect(o->x, o->y, EFFECT_SHOT_BURST, 16, 0, 0);
            o->state = SHOT_FADING;
            o->age = 0;
            o->vx = (float)(o->vx * 0.5);
            o->vy = (float)(o->vy * 0.5);
        }
        break;
    // The fading state: slows further and frees at age 48, the age at which DrawSpray's fade
    // alphas reach 0.
    default:
        o->vx = (float)(o->vx * 0.95);
        o->vy = (float)(o->vy * 0.95);
        if (o->age == 48) o->state = ATTACK_STATE_FREE;
        break;
    }
}

// ---------------------------------------------------------------- kind 8, the rising shots

void InitRising(AttackObject* o, int p) {
    // p % 2 picks one of two halves of the fan, each as wide as the random spread.
    int d;
    switch (g_difficulty) {
    case 2: d = GetRandomUpTo(15) + 16 * (p % 2) + 48; break;
    case 3: d = GetRandomUpTo(19) + 20 * (p % 2) + 44; break;
    case 4: d = GetRandomUpTo(23) + 24 * (p % 2) + 40; break;
    default: d = GetRandomUpTo(11) + 12 * (p % 2) + 52; break;
    }
    o->angle = (uint8_t)Wrap(d);
    o->speed = (float)(GetRandomUpTo(16) * 0.2 + 10);
    Aim(o);
    // x lands within the random spread round the owner's work1; y starts at 514 or lower on
    // screen.
    const int across = GetRandomUpTo(32);
    o->x = (float)(Ibb(o).work1 + across - 16);
    o->y = (float)(514 + GetRandomUpTo(16));
    // Stays alive after hitting the player.
    o->persistsOnHit = 1;
}

// A spark under every rising shot: its direction, then its speed.
void MoveRising(AttackObject* o) {
    // Spawns one spark every frame; the shot frees at age 64.
    const int direction = GetRandomUpTo(12) + 58;
    const int speed = GetRandomUpTo(10);
    SpawnMovingEffect(o->x, o->y, (float)(speed * 0.35 + 1.5), direction, EFFECT_SHOT_TRAIL, 12, true, 0);
    if (o->age >= 64) o->state = ATTACK_STATE_FREE;
}

// ---------------------------------------------------------------- kind 10, the ring bursts

void PutOnRing(AttackObject* o, int d, int radius) {
    // Position on the ring circle at direction d, with tables scaled by 256.
    o->x = (float)(RING_X + radius * g_cosTable[d] / 256);
    o->y = (float)(RING_Y + radius * g_negSinTable[d] / 256);
}

// Two rings, the second between the first's shots and turned by the
// burst's random 0-16; spinning, the ring angle is kept in `speed`.
void InitRing(AttackObject* o, int p) {
    // Parked and still; PutOnRing alone sets the position while parked.
    o->state = SHOT_PARKED;
    o->speed = 0.0f;
    o->vx = o->vy = 0.0f;
    int d = o->angle;
    switch (g_difficulty) {
    case 0:
        // Difficulty 0: ring index p / 4 and four shots 64 steps apart, the second ring offset by
        // 32, halfway between. p = 5 gives param0 1 and d = 32 + 64, plus work1.
        o->param0 = (int16_t)(p / 4);
        d = 32 * o->param0 + 64 * (p % 4);
        break;
    case 1:
    case 2:
        o->param0 = (int16_t)(p / 8);
        d = 16 * o->param0 + 32 * (p % 8);
        break;
    case 3:
    case 4:
        o->param0 = (int16_t)(p / 16);
        d = 8 * o->param0 + 16 * (p % 16);
        break;
    // Any other difficulty keeps the incoming angle and leaves param0 as it was.
    default: break;
    }
    if (o->param0 == 1) d += Ibb(o).work1;
    o->angle = (uint8_t)Wrap(d);
    PutOnRing(o, o->angle, RING_RADIUS);
    o->ownerFrame = 0;
    o->persistsOnHit = 1;
    // speed keeps the unwrapped d, so MoveRing can keep adding to it or subtracting from it past
    // 0-255.
    o->speed = (float)d;
    PlaySoundEffect(SE_ACT03, SOUND_PLAY_BACKGROUND);
    PlaySoundEffect(SE_CHRG00, SOUND_PLAY_BACKGROUND);
}

void MoveRing(AttackObject* o) {
    if (o->state == SHOT_PARKED) {
        if (o->age < 64) {
            // Turn per frame is (64 − age) / 16, at least 0.5: 4 at age 0, 1 at age 48; the first
            // ring turns one way, the second the other.
            const double s = std::max((64 - o->age) * 0.0625, 0.5);
            o->speed = (float)(o->param0 == 0 ? o->speed + s : o->speed - s);
        }
        // The second ring turns below zero: the direction wraps into 0-255.
        o->angle = (uint8_t)Wrap((int)o->speed);
        PutOnRing(o, o->angle, RING_RADIUS);
        o->vx = o->vy = 0.0f;
        // At age 96 the shot leaves along its current direction at 28 a frame.
        if (o->age == 96) {
            o->state = ATTACK_STATE_ACTIVE;
            o->age = 0;
            o->speed = 28.0f;
        }
        return;
    }
    // Once active, speed is held at 28 and facing follows the sign of vx; the shot frees at age
    // 48.
    o->speed = 28.0f;
    Aim(o);
    o->facing = o->vx > 0 ? 0 : 1;
    if (o->age >= 48) o->state = ATTACK_STATE_FREE;
}

// ---------------------------------------------------------------- kind 11, the volleys

void InitVolley(AttackObject* o, int p) {
    const EnemySlot& ibb = Ibb(o);
    // The owner's work1 adds to every shot's speed.
    const int n = ibb.work1;
    int d = o->angle;
    int r = -1;
    switch (g_difficulty) {
    // r is the fan, fans 128 steps apart, and shots 6 steps apart within a fan. Difficulty 0, p =
    // 7: r = 1, d = 128 + 6 + 49 = 183.
    case 0: r = p / 6, d = 128 * r + 6 * (p % 6) + 49; break;
    case 1: r = p / 8, d = 128 * r + 6 * (p % 8) + 43; break;
    case 2:
    case 3: r = p / 10, d = 128 * r + 6 * (p % 10) + 37; break;
    case 4: r = p / 14, d = 128 * r + 6 * (p % 14) + 25; break;
    default: break;
    }
    // On an unknown difficulty r stays -1 and param1 keeps its value.
    if (r >= 0) o->param1 = (int16_t)r;
    if (ibb.work0 == 1) {
        // The second stage: both fans turned, curling by turns, a little slower.
        d += 128;
        // param1 sets the curl direction; here it alternates shot by shot instead of by fan.
        o->param1 = (int16_t)(p % 2);
        o->speed = (float)(o->speed + n * 1.5);
    } else {
        o->speed = (float)(o->speed + n * 1.7);
    }
    // An owner showing frame 1 turns the whole volley half round as well.
    o->ownerFrame = ibb.frame;
    if (o->ownerFrame == 1) d += 128;
    o->angle = (uint8_t)Wrap(d);
    Aim(o);
    // The start sits 48 px from the centre, in the direction of travel.
    o->x = (float)(RING_X + VOLLEY_RADIUS * g_cosTable[o->angle] / 256);
    o->y = (float)(RING_Y + VOLLEY_RADIUS * g_negSinTable[o->angle] / 256);
    o->param0 = (int16_t)(p % 4);
    PlaySoundEffect(SE_SHOT14, SOUND_PLAY_BACKGROUND);
}

void MoveVolley(AttackObject* o) {
    ScaleShotVelocityInWindow(o, 0.87f, 4, 72);
    // Age 72 reverses the shot at speed 6, so it comes back.
    if (o->age == 72) {
        o->angle = (uint8_t)(o->angle + 128);
        o->speed = 6.0f;
        Aim(o);
    }
    // Curls one step every fourth frame, ages 1 to 141: 36 steps in all, the direction set by
    // param1.
    if (o->age <= 144 && o->age % 4 == 1) {
        o->angle = (uint8_t)(o->param1 == 0 ? o->angle + 1 : o->angle - 1);
        Aim(o);
    }
    // Frees after age 224.
    if (o->age > 224) o->state = ATTACK_STATE_FREE;
}

// ---------------------------------------------------------------- drawing

SpriteCell* Cell(int sheet, int cell) {
    // Wraps any cell index, negatives included, into the sheet.
    return &g_spriteSheets[sheet][((cell % SHEET_CELLS) + SHEET_CELLS) % SHEET_CELLS];
}

// An additive sprite at an 8-bit angle a (drawn turned by 256 − a steps).
void Sprite(int alpha, int x, int y, double scale, int a, int sheet, int cell) {
    SetBlendMode(BLEND_MODE_ADD, alpha);
    DrawSpriteRotatedCam(x, y, scale, (256 - a) * kTurnStep, Cell(sheet, cell), 1, 0, 1);
}

// Alternates low and 255 every `every` frames: with 4, ages 0-3 give low and ages 4-7 give 255.
int Blink(int age, int every, int low) {
    return (age / every) % 2 == 0 ? low : 255;
}

// Trail sprites k = 0.. along the position history, each once the shot is
// old enough to have left it.
void Trail(const AttackObject* o, int s, int count, const int* alphas) {
    // History entry k is drawn only from age k + 1.
    for (int k = 0; k < count; k++)
        if (o->age >= k + 1)
            Sprite(alphas[k], o->xHistory[k], o->yHistory[k] + s, 0.9, o->angleHistory[k], SHEET_SHOTS,
                   o->param0);
}

void DrawSpray(const AttackObject* o, int s) {
    const int age = o->age, x = (int)o->x, y = (int)o->y + s;
    // Parked: blinks between 192 and 255 and fades in over 32 frames; scale grows with age and
    // pulses every 2 frames, 0.4 at age 64 and about 0.59 at age 62.
    if (o->state == SHOT_PARKED) {
        int a = Blink(age, 4, 192);
        if (age < 32) a = a * age / 32;
        const double scale = 0.2 + 0.2 * ((age / 2) % 2 + 1) * age / 64;
        Sprite(a, x, y, scale, o->angle, SHEET_SHOTS, 4 + o->param0);
        return;
    }
    int alphas[8];
    const bool fading = o->state == SHOT_FADING;
    // Trail alphas 16, 14, …, 2; fading scales them by (48 − age) / 48 with integer division.
    for (int k = 0; k < 8; k++)
        alphas[k] = fading ? (48 - age) * (16 - 2 * k) / 48 : 16 - 2 * k;
    Trail(o, s, 8, alphas);
    if (fading) {
        // Main sprite alpha runs from 128 at age 0 of the fade down to 0 at age 48.
        Sprite((48 - age) * 128 / 48, x, y, 0.9, o->angle, SHEET_SHOTS, o->param0);
        return;
    }
    // In the first 8 frames of the fall a flash grows from scale 0.9 while its alpha drops from
    // 160 to 20.
    if (age < 8) Sprite(20 * (8 - age), x, y, 0.9 + 0.08 * age, o->angle, SHEET_SHOTS, o->param0);
    Sprite(Blink(age, 4, 224), x, y, 0.9, o->angle, SHEET_SHOTS, o->param0);
}

void DrawRising(const AttackObject* o, int s) {
    // Alpha pulses 16 either way round 108, the phase advancing 3 table steps a frame.
    const int alpha = (int)(16 * g_negSinTable[(3 * o->age) % 256] / 256.0 + 108);
    SetBlendMode(BLEND_MODE_ADD, alpha);
    // Cells 6 and 7 are both drawn, unrotated, at the same point.
    for (int cell = 6; cell <= 7; cell++)
        DrawSpriteRotatedCam((int)o->x, (int)o->y + s, 0.8, 0.0, Cell(SHEET_SHOTS, cell), 1, 0, 1);
}

// The spinning core at a radius from the ring's centre.
void DrawRingCore(const AttackObject* o, int s, int x, int y, int fadeNumerator, int fadeDenominator) {
    const int age = o->age;
    // Alpha is 240 or 241, then scaled by the fade fraction.
    const int alpha = (240 + (age / 2) % 2) * fadeNumerator / fadeDenominator;
    SetBlendMode(BLEND_MODE_ADD, alpha);
    // This turn is passed as it is, not as 256 − d.
    DrawSpriteRotatedCam(x, y + s, 0.4 + 0.01 * ((13 * age) % 7), ((26 * age) % 256) * kTurnStep,
                         Cell(SHEET_RING_CORE, o->param0), 1, 0, 1);
}

void DrawRing(const AttackObject* o, int s) {
    const int age = o->age, d = o->angle;
    const double c = g_cosTable[d] / 256.0, n = g_negSinTable[d] / 256.0;
    if (o->state == SHOT_PARKED) {
        // Parked: the ray sprite sits 256 px out along the ring direction and fades in over 16
        // frames.
        const int alpha = age < 16 ? age * 224 / 16 : 224;
        Sprite(alpha, (int)(o->x + 256 * c), (int)(o->y + 256 * n) + s, 1, d, SHEET_RING_RAY, 2 + o->param0);
        DrawRingCore(o, s, (int)o->x, (int)o->y, 1, 1);
        return;
    }
    // From age 37 the ray and core fade out over the 12 frames before the shot frees at 48: alpha
    // 205 at age 37, 18 at age 47.
    const bool late = age >= 37;
    Sprite(late ? (48 - age) * 224 / 12 : 224, (int)(RING_X + 336 * c), (int)(RING_Y + 336 * n) + s, 1, d,
           SHEET_RING_RAY, 2 + o->param0);
    // The core stays on the ring circle rather than following the shot.
    DrawRingCore(o, s, (int)(RING_X + RING_RADIUS * c), (int)(RING_Y + RING_RADIUS * n), late ? 48 - age : 1,
                 late ? 12 : 1);
    // The beam runs ahead of the shot's box: 64 px a frame against 28.
    SetBlendMode(BLEND_MODE_ADD, Blink(age, 2, 223));
    // The beam's far end: at age 10 it lies 80 + 640 = 720 px from the centre.
    const double far = RING_RADIUS + 64.0 * age;
    DrawSpriteBetweenPoints((float)(RING_X + RING_RADIUS * c), (float)(RING_Y + RING_RADIUS * n + s),
                            (float)(RING_X + far * c), (float)(RING_Y + far * n + s),
                            (float)((48 - age) * 245 / 48), d, Cell(SHEET_RING_RAY, o->param0), 1);
}

void DrawVolley(const AttackObject* o, int s) {
    static const int kAlphas[5] = {16, 12, 9, 6, 3};
    Trail(o, s, 5, kAlphas);
    Sprite(Blink(o->age, 4, 224), (int)o->x, (int)o->y + s, 0.9, o->angle, SHEET_SHOTS, o->param0);
}

} // namespace

// Dispatch on the image slot 0 showed at firing; other kinds are left untouched.
void IbbInitShot(AttackObject* o, int param) {
    switch (o->ownerAction) {
    case IBB_SHOT_SPRAY: InitSpray(o, param); break;
    case IBB_SHOT_RISING: InitRising(o, param); break;
    case IBB_SHOT_RING: InitRing(o, param); break;
    case IBB_SHOT_VOLLEY: InitVolley(o, param); break;
    default: break;
    }
}

// Kind handlers set velocity first, so changes apply this frame; a parked ring's zeroed velocity
// keeps PutOnRing's position.
void IbbMoveShot(AttackObject* o) {
    switch (o->ownerAction) {
    case IBB_SHOT_SPRAY: MoveSpray(o); break;
    case IBB_SHOT_RISING: MoveRising(o); break;
    case IBB_SHOT_RING: MoveRing(o); break;
    case IBB_SHOT_VOLLEY: MoveVolley(o); break;
    default: break;
    }
    o->x += o->vx;
    o->y += o->vy;
}

// Rising and ring shots flash the screen; rings and volleys add a hit ring.
void IbbShotHitsPlayer(AttackObject* o, PlayerState* p) {
    SpawnHitEffect(p, 2, 0);
    switch (o->ownerAction) {
    case IBB_SHOT_RISING:
        g_flashTimer = 4;
        g_flashLength = 8;
        break;
    case IBB_SHOT_RING:
        SpawnHitRing(p);
        g_flashTimer = 4;
        g_flashLength = 8;
        break;
    case IBB_SHOT_VOLLEY: SpawnHitRing(p); break;
    default: break;
    }
    // Rising and ring shots pick their sound by whether the player's state has reached
    // PLAYER_STATE_DOWN.
    if (o->ownerAction == IBB_SHOT_RISING || o->ownerAction == IBB_SHOT_RING)
        PlaySoundEffect(p->state >= PLAYER_STATE_DOWN ? SE_HIT01 : SE_HIT04, SOUND_PLAY_BACKGROUND);
    else
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
}

// Every kind adds the shake offset s to its y.
void IbbDrawShots(AttackObject* o) {
    SetDrawFilterMode(1);
    const int s = GetScreenShakeOffset();
    switch (o->ownerAction) {
    case IBB_SHOT_SPRAY: DrawSpray(o, s); break;
    case IBB_SHOT_RISING: DrawRising(o, s); break;
    case IBB_SHOT_RING: DrawRing(o, s); break;
    case IBB_SHOT_VOLLEY: DrawVolley(o, s); break;
    default: break;
    }
}
