// Rv1's satellites of the last phase (kind 12 parked in state 2), the
// bullets they fire (kind 12 in state 1) and the companions that ride on
// them (kind 13). A satellite orbits the boss, or in the middle third the
// beacon thrown at the player, in one of three patterns by the third of the
// boss's life it was released in.
#include <cmath>

#include "boss/rv1.h"
#include "boss/stage5_common.h"
#include "enemy/enemy_types.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/specials.h"

using namespace stage5;

namespace {

// Rv1InitSatelliteShot sorts each new shot by its parameter. A companion gets its satellite's pool
// index. A value under 100 makes a parked satellite whose tens digit picks its pattern. Anything
// larger is a child packed by ChildParam. Each frame Rv1MoveSatelliteShot sends parked satellites
// to MoveSatellite, where a pattern sets the radius, steps the angle and fires children through
// Rv1FireFromShot before the satellite is placed on its circle. MoveChild steers the children, and
// companions copy their host's position in MoveCompanion.
enum : uint8_t { SHOT_PARKED = 2 };
enum { PATTERN_TOP = 0, PATTERN_MIDDLE = 1, PATTERN_BOTTOM = 2 };
enum { COMPANION_AGE = 64 };

constexpr double kTurnStep = 0.0245436875;

// The double modulo keeps any cell index, negative ones included, inside 0..SHEET_CELLS - 1, so -1
// picks the last cell.
SpriteCell* Cell(int sheet, int cell) {
    return &g_spriteSheets[sheet][((cell % SHEET_CELLS) + SHEET_CELLS) % SHEET_CELLS];
}

void Sprite(int x, int y, double scale, int steps, int sheet, int cell, int alpha) {
    SetBlendMode(BLEND_MODE_ADD, alpha);
    DrawSpriteRotatedCam(x, y, scale, steps * kTurnStep, Cell(sheet, cell), 1, 0, 1);
}

// Rv1InitSatelliteShot splits this back with / and % by the same step, and only a packed value of
// 100 or more reaches its child branch.
int ChildParam(int selector, int code) {
    return selector * RV1_CHILD_SELECTOR_STEP + code;
}

// A child flies outward along the satellite's angle.
void FireChild(const AttackObject* sat, int selector, int code) {
    // The flags copy the satellite's position and angle into the lent boss slot, but not its
    // velocity or facing. The child's init reads that angle back from g_enemySlots[0] as its
    // heading.
    Rv1Spawn how{sat, RV1_ACTION_SATELLITES, RV1_SHOT_SATELLITE, false, true, false};
    Rv1FireFromShot(how, ChildParam(selector, code), 1);
}

void FireCompanion(const AttackObject* sat) {
    Rv1Spawn how{sat, RV1_ACTION_BEACON, RV1_SHOT_COMPANION, false, true, false};
    Rv1FireFromShot(how, sat->selfIndex, 1);
    Flash(12, 16);
}

// The breathing orbit radius: grows from 8 to `reach` over the first 64
// frames, then swings by `swing` around it.
float OrbitRadius(int age, int reach, int swing) {
    // Integer maths: 64 × 64 = 4096, so the radius is exactly reach at age 64. For reach 96 at age
    // 32 it is 8 + 88 × 1024 / 4096 = 30.
    if (age < 64) return (float)(8 + (reach - 8) * age * age / 4096);
    return (float)(reach + swing * g_negSinTable[(age - 64) % 256] / 256);
}

// The beacon the boss threw, while it is alive; null otherwise.
const Effect* LiveBeacon() {
    const int index = g_enemySlots[0].work1;
    if (index >= EFFECT_POOL_SIZE) return nullptr; // a link outside the pool: no beacon
    const Effect& b = g_effects[index];
    return b.kind == EFFECT_RV1_ANCHOR && b.active ? &b : nullptr;
}

float DifficultyPick(const float (&values)[5]) {
    return values[DifficultyRow()];
}

// Radius 96 ± 8, one angle step a frame. From age 129 time runs in cycles of S + 3P frames. For
// the first S frames a homing child leaves whenever u % P is 1 (also at 8 from difficulty 2). The
// next 96 frames fire one every P / 8, and the rest are quiet.
void TopPattern(AttackObject* o, float* r) {
    const int age = o->age;
    *r = OrbitRadius(age, 96, 8);
    o->angle = (uint8_t)(o->angle + 1);
    if (age < 129) return;
    static const int kPeriod[5] = {160, 128, 108, 96, 80}, kSpan[5] = {9999, 384, 432, 480, 480};
    // Row 2: P = 108 and S = 432 give a 756-frame cycle, and in the first cycle u = 432..527 fire
    // every 13 frames. Row 0's span of 9999 keeps it in the steady part.
    const int P = kPeriod[DifficultyRow()], S = kSpan[DifficultyRow()];
    const int u = age - 128;
    const int m = u % (S + 3 * P);
    if (m < S) {
        if (u % P == 1) FireChild(o, RV1_CHILD_HOMING, o->param1);
        if (g_difficulty >= 2 && u % P == 8) FireChild(o, RV1_CHILD_HOMING, o->param1);
    } else if (m < S + 96) {
        if (u % (P / 8) == 1) FireChild(o, RV1_CHILD_HOMING, o->param1);
    }
}

// Radius 128 ± 8 with four angle steps a frame. The companion leaves at age 64, and from age 97
// the orbit centres on a live beacon instead of the boss.
void MiddlePattern(AttackObject* o, float* r, float* cx, float* cy) {
    const int age = o->age;
    *r = OrbitRadius(age, 128, 8);
    o->angle = (uint8_t)(o->angle + 4);
    if (age == COMPANION_AGE) FireCompanion(o);
    const Effect* beacon = age >= 97 ? LiveBeacon() : nullptr;
    if (beacon == nullptr) return;
    *cx = beacon->x;
    *cy = beacon->y;
    const int L = beacon->life;
    static const float kHold[5] = {20, 20, 30, 40, 50};
    static const double kCloseRate[5] = {0.2, 0.2, 0.3, 0.4, 0.5}, kOpenRate[5] = {0.8, 0.8, 1.2, 1.6, 2};
    // The radius cut follows the beacon's life L, and the three ranges meet without a jump. For
    // row 2 the cut is 99 × 0.3 = 29.7 just above 300 and holds at 30 through 131..300. At 130 it
    // is 25 × 1.2 = 30, falling to 0 at 105.
    if (L > 300 && L <= 400) *r = (float)(*r - (400 - L) * kCloseRate[DifficultyRow()]);
    if (L > 130 && L <= 300) *r -= DifficultyPick(kHold);
    if (L > 105 && L <= 130) *r = (float)(*r - (L - 105) * kOpenRate[DifficultyRow()]);
    if (L > 180 && L < 300 && age % 2 == 1) FireChild(o, RV1_CHILD_SPRAY, o->selfIndex);
    if (L == 180 && g_difficulty >= 2) FireChild(o, RV1_CHILD_HOMING, o->selfIndex);
}

// Radius 180 ± 32. The angle turns four steps a frame while the radius grows, then one step every
// other frame. After age 128 a homing child leaves once per P frames (twice from difficulty 2),
// and a spray leaves every fourth frame.
void BottomPattern(AttackObject* o, float* r) {
    const int age = o->age;
    *r = OrbitRadius(age, 180, 32);
    if (age < 64)
        o->angle = (uint8_t)(o->angle + 4);
    else if (age % 2 == 1)
        o->angle = (uint8_t)(o->angle + 1);
    if (age == COMPANION_AGE) FireCompanion(o);
    if (age < 129) return;
    static const int kPeriod[5] = {480, 384, 324, 288, 240};
    const int u = age - 128, P = kPeriod[DifficultyRow()];
    if (u % P == 1) FireChild(o, RV1_CHILD_HOMING, o->param1);
    if (g_difficulty >= 2 && u % P == 8) FireChild(o, RV1_CHILD_HOMING, o->param1);
    if (age % 4 == 1) FireChild(o, RV1_CHILD_SPRAY, o->selfIndex);
}

// The centre starts on the boss and only the middle pattern moves it. Any param0 other than 0 or 1
// takes the bottom pattern.
void MoveSatellite(AttackObject* o) {
    const EnemySlot& boss = g_enemySlots[0];
    float r = 0, cx = boss.x, cy = boss.y;
    switch (o->param0) {
    case PATTERN_TOP: TopPattern(o, &r); break;
    case PATTERN_MIDDLE: MiddlePattern(o, &r, &cx, &cy); break;
    default: BottomPattern(o, &r); break;
    }
    o->x = cx + r * g_cosTable[o->angle] / 256;
    o->y = cy + r * g_negSinTable[o->angle] / 256 - 16;
}

void MoveChild(AttackObject* o) {
    switch (o->param0) {
    case RV1_CHILD_HOMING:
        // For 24 frames the launch velocity shrinks by 0.91 a frame, to about a tenth of itself
        // (0.91^24 ≈ 0.104). The speed field keeps its 9 until it starts rising.
        if (o->age < 24) {
            o->vx = (float)(o->vx * 0.91);
            o->vy = (float)(o->vy * 0.91);
            break;
        }
        o->speed += 0.25f;
        if (o->age < 72) {
            // The steering value grows from 16 at age 24 to 16 + 940 / 48 = 35 at age 71. Coming
            // within 48 px of the player sets the age to 72, which ends the steering.
            SteerShotToTarget(o, 24, 72, 16 + (20 * o->age - 480) / 48, 1);
            const PlayerState& p = ActivePlayer();
            if (GetDistanceSquared((int)o->x, (int)o->y, (int)p.x, (int)p.y) <= 48 * 48) o->age = 72;
        } else {
            BlendVector(&o->vx, &o->vy, o->speed * g_cosTable[o->angle] / 256,
                        o->speed * g_negSinTable[o->angle] / 256, 16, 1);
        }
        if (o->age >= 108) o->state = ATTACK_STATE_FREE;
        break;
    case RV1_CHILD_SPRAY: {
        const double f = g_difficulty == 2 ? 1.03 : g_difficulty >= 3 ? 1.06 : 1.01;
        o->vx = (float)(o->vx * f);
        o->vy = (float)(o->vy * f);
        if (o->age >= 20) {
            const int direction = GetRandomUpTo(255);
            SpawnEffect(o->x, o->y, EFFECT_RV1_SPARK, 16, o->param1, direction);
            o->state = ATTACK_STATE_FREE;
        }
        break;
    }
    default: break; // no rule: it flies straight on
    }
}

// The companion rides its satellite, turned the way it last stepped.
void MoveCompanion(AttackObject* o) {
    // Mended: a satellite index outside the pool ends the companion.
    if (o->param0 < 0 || o->param0 >= ATTACK_OBJECT_COUNT) {
        o->state = ATTACK_STATE_FREE;
        return;
    }
    const AttackObject& sat = g_attackObjects[o->param0];
    o->x = sat.x;
    o->y = sat.y;
    const int d = GetDirectionBetween(sat.xHistory[0], sat.yHistory[0], (int)sat.x, (int)sat.y);
    // This is the same 257 - d conversion AimAtPlayer uses, and the double modulo keeps the result
    // in 0..255 for any d.
    o->angle = (uint8_t)(((257 - d) % 256 + 256) % 256);
}

// Homing children add a ribbon and a halo whose alpha steps 160, 140 … 20 over each 8 frames.
// Afterimages are drawn only for history entries the age has filled, fading from alpha 16 to 2.
void DrawChild(const AttackObject* o, int s) {
    const int a = o->age;
    if (a == 0) return;
    const int x = (int)o->x, y = (int)o->y + s;
    const int steps = 255 - (16 * a) % 256;
    const int cell = o->param1 % 5;
    if (o->param0 == RV1_CHILD_HOMING) {
        SetBlendMode(BLEND_MODE_ADD, 128);
        DrawShotTrailRibbon(o, s, 12, 32, Cell(141, 0), 1, 1);
        Sprite(x, y, 1.5 + 0.05 * (a % 8), steps, 137, cell, 20 * (8 - a % 8));
    }
    const double scale = 1.5 + 0.02 * ((a / 2) % 2);
    for (int k = 0; k < 8; k++)
        if (a > k) Sprite(o->xHistory[k], o->yHistory[k] + s, scale, steps, 137, cell, 16 - 2 * k);
    Sprite(x, y, scale, steps, 137, cell, 255);
}

void DrawCompanion(const AttackObject* o, int s) {
    const int a = o->age;
    const int x = (int)o->x, y = (int)o->y + s;
    if (a < 12) Sprite(x, y, 0.8 + 0.2 * a, 256 - o->angle, 134, 0, 128);
    SetBlendMode(BLEND_MODE_ADD, 224);
    DrawShotTrailRibbon(o, s, 24, 32, Cell(141, 0), 1, 1);
    Sprite(x, y, 1.4, 256 - (o->angle + 8 * a) % 256, 142, 0, 224);
}

} // namespace

void Rv1InitSatelliteShot(AttackObject* o, int a) {
    if (o->ownerAction == RV1_SHOT_COMPANION) {
        o->persistsOnHit = 1;
        o->param0 = (int16_t)a;
        if (a >= 0 && a < ATTACK_OBJECT_COUNT) {
            const AttackObject& sat = g_attackObjects[a];
            o->angle = sat.angle;
            o->x = sat.x;
            o->y = sat.y;
        }
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
        return;
    }
    // A value under 100 is a satellite, so a = 23 gives pattern 2 and code 23. Angles spread by
    // fifths of a turn on difficulty 1 and 2, sixths from 3 and quarters on 0. On difficulty 1, a
    // = 23 gives 1177 % 256 = 153. The long-lived glow effect shows the parked satellite.
    if (a < 100) {
        o->state = SHOT_PARKED;
        o->param0 = (int16_t)((a % 100) / 10);
        o->param1 = (int16_t)(a % 100);
        const int d = g_difficulty;
        o->angle = (uint8_t)(d == 1 || d == 2 ? (256 * a / 5) % 256
                             : d >= 3         ? (256 * a / 6) % 256
                                              : (64 * a) % 256);
        o->x += 8 * g_cosTable[o->angle] / 256;
        o->y += 8 * g_negSinTable[o->angle] / 256 - 16;
        SpawnEffect(o->x, o->y, EFFECT_RV1_SHOT_GLOW, 9999, o->selfIndex, a % 100);
        PlaySoundEffect(SE_CHRG00, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_SHOT17, SOUND_PLAY_BACKGROUND);
        return;
    }
    // Mended: the selector and the code are packed as selector × 1000 +
    // code, so the code (a satellite's index in the pool, up to 511) never
    // spills into the selector.
    o->param0 = (int16_t)(a / RV1_CHILD_SELECTOR_STEP);
    // The child starts at speed 9 along slot 0's angle, which FireChild filled in from the
    // satellite.
    o->param1 = (int16_t)(a % RV1_CHILD_SELECTOR_STEP);
    o->speed = 9;
    o->angle = g_enemySlots[0].angle;
    o->vx = 9 * g_cosTable[o->angle] / 256;
    o->vy = 9 * g_negSinTable[o->angle] / 256;
    PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
}

void Rv1MoveSatelliteShot(AttackObject* o) {
    if (o->ownerAction == RV1_SHOT_COMPANION)
        MoveCompanion(o);
    else if (o->state == SHOT_PARKED)
        MoveSatellite(o);
    else
        MoveChild(o);
}

void Rv1SatelliteShotHitsPlayer(AttackObject* o, PlayerState* player) {
    if (o->ownerAction == RV1_SHOT_COMPANION) {
        SpawnHitEffect(player, 0, 0);
        SpawnHitRing(player);
        Flash(10, 12);
        PlaySoundEffect(player->state >= PLAYER_STATE_DOWN ? SE_HIT01 : SE_HIT04, SOUND_PLAY_BACKGROUND);
        return;
    }
    SpawnHitEffect(player, 0, 0);
    const int variant = GetRandomUpTo(255);
    SpawnEffect(o->x, o->y, EFFECT_RV1_FLASH, 16, variant, 0);
    PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
}

void Rv1DrawSatelliteShot(AttackObject* o, int shake) {
    if (o->ownerAction == RV1_SHOT_COMPANION)
        DrawCompanion(o, shake);
    else if (o->state != SHOT_PARKED)
        DrawChild(o, shake); // a parked satellite is drawn by its glow effect
}
