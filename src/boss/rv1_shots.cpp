// Rv1's shots of its first two phases and the roles every Rv1 shot goes
// through: the bursting volley shot that splits into generations and ends
// in blasts, the beam's bolts, and the orbs behind the beam with the rings,
// aimed spreads and blasts they fire. The satellites of the last phase are
// in rv1_satellites.cpp. A shot's kind is the image Rv1 showed when it was
// fired; its hit values and launch come from that image's row.
#include <cmath>

#include "boss/rv1.h"
#include "boss/stage5_common.h"
#include "enemy/enemy_types.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/specials.h"

using namespace stage5;

namespace {

// Per-kind stages of a shot that does not hit.
enum : uint8_t { SHOT_PARKED = 2 };
enum { FLASH_KIND = EFFECT_RV1_FLASH, FLASH_B_KIND = EFFECT_RV1_FLASH_B };
// With the bias a target as far left as x = -40 is stored as 960, a positive int16.
enum { TARGET_BIAS = 1000 }; // targets are stored as x + 1000, y + 1000
enum { BURST_AGE = 48 };
// What an orb's child is (its parameter / 100).
enum { ORB_RING = 1, ORB_AIMED = 2, ORB_BLAST = 3 };

constexpr double kTurnStep = 0.0245436875; // radians per 1/256 of a turn

int Wrap(int d) {
    return ((d % 256) + 256) % 256;
}

SpriteCell* Cell(int sheet, int cell) {
    return &g_spriteSheets[sheet][((cell % SHEET_CELLS) + SHEET_CELLS) % SHEET_CELLS];
}

void Sprite(int x, int y, double scale, int steps, int sheet, int cell, int alpha) {
    SetBlendMode(BLEND_MODE_ADD, alpha);
    DrawSpriteRotatedCam(x, y, scale, steps * kTurnStep, Cell(sheet, cell), 1, 0, 1);
}

void Move(AttackObject* o) {
    o->x += o->vx;
    o->y += o->vy;
}

void Aim(AttackObject* o) {
    o->vx = o->speed * g_cosTable[o->angle] / 256;
    o->vy = o->speed * g_negSinTable[o->angle] / 256;
}

// The direction back along slot 0's velocity (a parent shot's, during the
// spawn of its children).
int BackAlongSlot0() {
    // The velocity is scaled by 100 so small fractional speeds survive the cast to int. 385 - d is
    // AimAtPlayer's 257 - d plus half a turn, hence the direction back along the motion.
    const EnemySlot& s = g_enemySlots[0];
    const int d = GetDirectionBetween(0, 0, (int)(100 * s.vx), (int)(100 * s.vy));
    return Wrap(385 - d);
}

// 257 - d turns GetDirectionBetween's result into the angle the cos and sin tables and Aim take.
int AimAtPlayer(const AttackObject* o) {
    const PlayerState& p = ActivePlayer();
    return Wrap(257 - GetDirectionBetween((int)o->x, (int)o->y, (int)p.x, (int)p.y));
}

// A spread of 3 (difficulty 0) or 5 around e, the first on e.
int SpreadDirection(int e, int b) {
    // On difficulty 0, b = 0, 1, 2 give offsets 0, 85, 171, thirds of a turn. Otherwise b = 0..4
    // give 0, 51, 102, 154, 205, fifths.
    return Wrap(g_difficulty == 0 ? e + 85 * b + b / 2 : e + 51 * b + b / 3);
}

// ---------------------------------------------------------------- kind 7

void InitBurst(AttackObject* o, int p) {
    // The angle field holds the generation parameter p, not a heading. HeadForTarget and Burst
    // read it back.
    o->persistsOnHit = 1;
    o->round = 1;
    o->angle = (uint8_t)p;
    float tx = 0, ty = 0;
    if (p < 10) {
        tx = ActivePlayer().x;
        ty = ActivePlayer().y;
    } else if (p < 20 && g_enemySlots[0].work0 % 2 == 1) {
        // From an aimed shot: spread around the line to the player, 280 out.
        const int b = p - 10;
        const int k = SpreadDirection(AimAtPlayer(o), b);
        tx = (float)(o->x + 1.09375 * g_cosTable[k]);
        ty = (float)(o->y + 1.09375 * g_negSinTable[k]);
        if (b == 0) SpawnEffect(o->x, o->y, FLASH_KIND, 16, k, 0);
    } else if (p < 20) {
        // The fan of an even volley, 300 to 540 out on the facing side.
        const int b = p - 10;
        int k = Wrap(10 * b + 224);
        if (o->facing == 1) k = Wrap(128 - k);
        // 60 × (b + 5) / 256 times a table value scaled by 256 gives 300 px for b = 0 up to 540 px
        // for b = 4.
        const double reach = 60.0 * (b + 5) / 256;
        tx = (float)(o->x + reach * g_cosTable[k]);
        ty = (float)(o->y + reach * g_negSinTable[k]);
    } else if (p < 30) {
        const int b = p - 20;
        const int k = SpreadDirection(BackAlongSlot0(), b);
        // Times 256 these reach 130, 160 or 220 px.
        const double f = g_difficulty <= 1 ? 0.5078125 : g_difficulty == 2 ? 0.625 : 0.859375;
        tx = (float)(o->x + f * g_cosTable[k]);
        ty = (float)(o->y + f * g_negSinTable[k]);
        if (b == 0) SpawnEffect(o->x, o->y, FLASH_KIND, 16, k, 0);
    } else {
        const int b = p - 30;
        const int e = BackAlongSlot0();
        int k;
        double f;
        // Each difficulty's spacing matches the count Burst fires: thirds at 60 px for 3 shots,
        // quarters at 80 px for 4, and fifths at 100 px for 5.
        switch (g_difficulty) {
        case 2:
            k = e + 85 * b + b / 2;
            f = 0.234375;
            break;
        case 3:
            k = e + 64 * b;
            f = 0.3125;
            break;
        default:
            k = e + 51 * b + b / 3;
            f = 0.390625;
            break;
        }
        k = Wrap(k);
        tx = (float)(o->x + f * g_cosTable[k]);
        ty = (float)(o->y + f * g_negSinTable[k]);
        if (b == 0) SpawnEffect(o->x, o->y, FLASH_KIND, 16, k, 0);
    }
    o->param0 = (int16_t)((int)tx + TARGET_BIAS);
    o->param1 = (int16_t)((int)ty + TARGET_BIAS);
    // Each generation is drawn and hits narrower: 0.75, 0.5, then 0.35 of its starting width.
    if (p >= 10 && p < 20) o->width = (uint16_t)(o->width * 0.75);
    if (p >= 20 && p < 30) o->width = (uint16_t)(o->width * 0.5);
    if (p >= 30) o->width = (uint16_t)(o->width * 0.35);
}

// Each frame covers 1/T of the way left to the target.
void HeadForTarget(AttackObject* o) {
    // The velocity is recomputed from the current position every frame, so the gap shrinks by a
    // factor (T - 1) / T each frame. For p < 10 on difficulty 2, T = 11 and about 1% of the way is
    // left at age 48, since (10/11)^48 ≈ 0.010.
    const int p = o->angle;
    const double T = 3 * (p / 10) + 12 - 0.5 * g_difficulty;
    o->vx = (float)(((float)(o->param0 - TARGET_BIAS) - o->x) / T);
    o->vy = (float)(((float)(o->param1 - TARGET_BIAS) - o->y) / T);
}

// Children copy this shot's position and velocity, so BackAlongSlot0 in their init sees the
// parent's heading. Their parameters start at 10, 20 or 30, and InitBurst takes p minus that base
// as the place in the spread. A 20s shot on difficulty 0 or 1, or any 30s shot, ends in a single
// blast.
void Burst(AttackObject* o) {
    const int p = o->angle;
    const int spread = g_difficulty == 0 ? 3 : 5;
    Rv1Spawn how{o, RV1_ACTION_VOLLEY, RV1_SHOT_BURST, true, false, true};
    if (p < 10) {
        Rv1FireFromShot(how, 10, spread);
    } else if (p < 20) {
        Rv1FireFromShot(how, 20, spread);
    } else if (p < 30 && g_difficulty >= 2) {
        Rv1FireFromShot(how, 30, g_difficulty == 2 ? 3 : g_difficulty == 3 ? 4 : 5);
    } else {
        how.action = RV1_ACTION_BLAST;
        how.image = RV1_SHOT_BLAST;
        Rv1FireFromShot(how, 0, 1);
        Flash(8, 12);
        g_shakeTimer = 18;
    }
    o->state = ATTACK_STATE_FREE;
}

// ---------------------------------------------------------------- kind 11

void InitOrbShot(AttackObject* o, int param) {
    const int d = g_difficulty;
    if (param < 100) {
        // An orb, on an upright ellipse behind the boss.
        const int i = param;
        // For difficulty 2 and i = 1 the ellipse angle is 32 × 3 = 96.
        const int k = Wrap(d == 0 ? 60 * i + 68 : d == 1 ? 40 * i + 68 : d == 2 ? 32 * (i + 2) : 24 * i + 68);
        // 0.046875 × 256 = 12 and 0.625 × 256 = 160, so the ellipse is 24 px wide and 320 px tall,
        // centred 58 px away. It lies on the left for facing 0 and the right for facing 1.
        o->x -= (float)((58 - 0.046875 * g_cosTable[k]) * (1 - 2 * o->facing));
        o->y += (float)(0.625 * g_negSinTable[k]);
        o->state = SHOT_PARKED;
        o->param0 = (int16_t)i;
        return;
    }
    o->y += 20;
    // A parameter such as 203 gives an aimed child with index 3 in its spread.
    o->param0 = (int16_t)(param % 100);
    o->param1 = (int16_t)(param / 100);
    const int a = AimAtPlayer(o);
    switch (o->param1) {
    case ORB_RING: {
        // With the counts in MoveOrb's kFar each row covers a full turn: 16 × 16 = 32 × 8 = 64 × 4
        // = 256.
        static const int kStep[5] = {16, 8, 8, 4, 4};
        o->angle = (uint8_t)Wrap(a + o->param0 * kStep[DifficultyRow()]);
        o->speed = 12;
        break;
    }
    case ORB_AIMED: {
        // With kNear's counts, row 2's five shots fall 2 steps apart from a - 4 to a + 4.
        static const int kOffset[5] = {0, -2, -4, -4, -6};
        o->angle = (uint8_t)Wrap(a + 2 * o->param0 + kOffset[DifficultyRow()]);
        o->speed = 9;
        break;
    }
    // Any role other than ring or aimed is a standing blast of width 128 that speed 0 keeps in
    // place.
    default:
        o->persistsOnHit = 1;
        o->round = 1;
        o->width = 128;
        o->angle = (uint8_t)GetRandomUpTo(255);
        o->speed = 0;
        break;
    }
    Aim(o);
}

void MoveOrb(AttackObject* o) {
    const int period = 20 * o->param0 + 64;
    // Orb 0 fires at ages 48, 112, 176 and 240, and orb 1 (period 84) at 68, 152 and 236.
    // Distances are measured from the boss, while the children start at the orb.
    if (o->age <= 240 && o->age % period == 20 * o->param0 + 48) {
        const EnemySlot& boss = g_enemySlots[0];
        const PlayerState& p = ActivePlayer();
        Rv1Spawn how{o, RV1_ACTION_ORB, RV1_SHOT_ORB, true, false, false};
        if (std::fabs(boss.x - p.x) < 128 && std::fabs(boss.y - p.y) < 300) Rv1FireFromShot(how, 300, 1);
        const int32_t d2 = GetDistanceSquared((int)boss.x, (int)boss.y, (int)p.x, (int)p.y);
        static const int kNear[5] = {3, 3, 5, 5, 7}, kFar[5] = {16, 32, 32, 64, 64};
        if (d2 <= 480 * 480)
            Rv1FireFromShot(how, 200, kNear[DifficultyRow()]);
        else
            Rv1FireFromShot(how, 100, kFar[DifficultyRow()]);
    }
    if (o->age >= 256) o->state = ATTACK_STATE_FREE;
}

void MoveOrbChild(AttackObject* o) {
    switch (o->param1) {
    case ORB_BLAST:
        // The growth truncates: 4 at age 0, and nothing from age 20 on.
        if (o->age < 24) o->width = (uint16_t)(o->width + (int)((24 - o->age) * 0.2));
        if (o->age >= 40) o->state = ATTACK_STATE_FREE;
        break;
    case ORB_AIMED:
        // The aimed shots slow to about 0.44 of their speed (0.95^16), coast, then speed up again
        // from age 41, or 57 on difficulty 3 and up.
        if (o->age < 16) {
            o->vx = (float)(o->vx * 0.95);
            o->vy = (float)(o->vy * 0.95);
        } else if (g_difficulty >= 3 ? o->age >= 57 : o->age >= 41) {
            const double f = g_difficulty >= 3 ? 1.05 : 1.03;
            o->vx = (float)(o->vx * f);
            o->vy = (float)(o->vy * f);
        }
        break;
    default: break; // the ring flies straight on
    }
    if (o->x < -64 || o->x > 864 || o->y < -64 || o->y > 664 || o->age >= 180) o->state = ATTACK_STATE_FREE;
}

// ---------------------------------------------------------------- drawing

void DrawBlast(const AttackObject* o, int s) {
    const int a = o->age;
    const int x = (int)o->x, y = (int)o->y + s;
    // The active blast pulses its core and throws a ring every 4 frames with alpha 64, 48, 32, 16.
    // After Rv1MoveShot parks it with age 0, it shrinks from scale 2 to 0.25 over 8 frames while
    // spinning.
    if (o->state == ATTACK_STATE_ACTIVE) {
        Sprite(x, y, 1.7 + 0.1 * ((a / 2) % 2) + 0.008 * a, 256 - o->angle, 136, 0, 255);
        Sprite(x, y, 1.8 + 0.5 * (a % 4) + 0.008 * a, 256 - o->angle, 136, 0, (4 - a % 4) * 16);
        return;
    }
    Sprite(x, y, 0.25 * (8 - a), 256 - (o->angle + 24 * a) % 256, 136, 0, 255 * (8 - a) / 8);
}

// The muzzle: 40 px along the bolt's direction from the boss's middle.
void MuzzlePoint(const AttackObject* o, const EnemySlot& boss, int s, int* x, int* y) {
    *x = (int)(boss.x + 40 * g_cosTable[o->angle] / 256);
    *y = (int)(boss.y + 40 * g_negSinTable[o->angle] / 256 - 16) + s;
}

void DrawBolt(const AttackObject* o, const EnemySlot& boss, int s) {
    const int a = o->age;
    if (a <= 1 || boss.age > 174) return;
    // The bolt fades over boss ages 151..174, for example to alpha 112 at age 162.
    const int alpha = boss.age > 150 ? (174 - boss.age) * 224 / 24 : 224;
    // param1 is 0..7, and 32 × param1 samples the table around a full turn, so scale stays within
    // 1.5 ± 0.5.
    double scale = 1.5 + 0.5 * g_negSinTable[(32 * o->param1) % 256] / 256;
    if (boss.frame >= 8) scale += 0.05 * a;
    Sprite((int)o->x, (int)o->y + s, scale, 256 - o->angle, 61, o->param1, alpha);
    if (a < 16) {
        int mx, my;
        MuzzlePoint(o, boss, s, &mx, &my);
        Sprite(mx, my, 1 + 0.05 * a, 256 - o->angle, 62, o->param1 % 4, 10 * (16 - a));
    }
}

void DrawWideBolt(const AttackObject* o, const EnemySlot& boss, int s) {
    const int a = o->age;
    // Only the muzzle flash is drawn, and only for the first 12 frames.
    if (a >= 12) return;
    int mx, my;
    MuzzlePoint(o, boss, s, &mx, &my);
    Sprite(mx, my, 0.8 + 0.2 * a, 256 - o->param1, 134, o->param1 % 3, (12 - a) * 128 / 12);
    Sprite(mx, my, 0.83 + 0.4 * a, 256 - o->param1, 134, o->param1 % 3, (12 - a) * 64 / 12);
}

void DrawOrbShot(const AttackObject* o, int s) {
    const int a = o->age;
    const int x = (int)o->x, y = (int)o->y + s;
    // An orb shrinks from scale 2.0 to 0.5 as it fades in over 16 frames, wobbling ±0.03 (0.000117
    // × 256). After age 240 it shrinks to nothing by 256, the age at which MoveOrb frees it.
    if (o->param1 == 0) {
        const int steps = 255 - (8 * a) % 256;
        const double w = 0.000117187497 * g_negSinTable[(3 * a) % 256];
        if (a < 16)
            Sprite(x, y, 0.4 + 0.1 * (16 - a) + w, steps, 139, 0, 8 * a);
        else if (a < 240)
            Sprite(x, y, 0.4 + w, steps, 139, 0, 128 + 2 * (a % 8));
        else
            Sprite(x, y, (0.4 + w) * (256 - a) * 0.0625, steps, 139, 0, 8 * (256 - a));
        return;
    }
    if (o->param1 == ORB_BLAST) {
        const int alpha = a < 32 ? 224 : (40 - a) * 224 / 8;
        const double left = 40 - a;
        // At age 0 the scale is 2.1 - 8e-7 × 40^4 ≈ 0.05, and it rises to 2.1 by age 40. Alpha
        // holds at 224 until 32, then falls to 0.
        Sprite(x, y, 2.0999999 - 8e-07 * left * left * left * left, 255 - (8 * a) % 256, 140, 0, alpha);
        return;
    }
    if (a == 0) return;
    const double scale = 1 + 0.01 * ((a / 2) % 2);
    const int steps = 255 - (16 * a) % 256;
    for (int k = 0; k < 8; k++)
        if (a > k) Sprite(o->xHistory[k], o->yHistory[k] + s, scale, steps, 137, o->param0 % 5, 16 - 2 * k);
    Sprite(x, y, scale, steps, 137, o->param0 % 5, 255);
}

// A bolt's hit: a short immunity, and a character knocked down is swept
// along the beam.
void BoltHit(PlayerState* player) {
    // The boss's hit stop is cancelled. Shake is cleared on half the frames (frame % 4 of 0 or 1),
    // so rapid bolts do not build up shake. A downed character gets the heavy reaction and is
    // pushed 5 px a frame, its sign set by facing.
    player->invulnerableTimer = 2;
    SpawnHitEffect(player, 2, 0);
    g_enemySlots[0].hitStop = 0;
    if (g_modeFrame % 4 == 0 || g_modeFrame % 4 == 1) g_shakeTimer = 0;
    if (player->state >= PLAYER_STATE_DOWN) {
        SpawnHitEffect(player, 2, 0);
        SpawnHitRing(player);
        player->hitStop = 28;
        player->vx = (float)((2 * player->facing - 1) * 5);
        g_shakeTimer = 28;
        Flash(10, 12);
    }
}

} // namespace

// The fields are written before FireFromBossSlot so the new shots' init sees the parent's pose in
// the lent slot. ReturnBossSlot closes the loan after all count shots are made.
void Rv1FireFromShot(const Rv1Spawn& how, int firstParam, int count) {
    BossSlotLoan loan;
    EnemySlot* s = BorrowBossSlot(&loan);
    s->x = how.from->x;
    s->y = how.from->y;
    if (how.velocity) {
        s->vx = how.from->vx;
        s->vy = how.from->vy;
    }
    if (how.angle) s->angle = how.from->angle;
    s->action = (uint8_t)how.action;
    s->image = (uint8_t)how.image;
    s->frame = 0;
    s->age = 0;
    if (how.facingLeftOff) s->facing = 0;
    FireFromBossSlot(firstParam, count);
    ReturnBossSlot(&loan);
}

void Rv1InitShot(AttackObject* o, int param) {
    switch (o->ownerAction) {
    case RV1_SHOT_BURST:
        InitBurst(o, param);
        HeadForTarget(o);
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
        break;
    case RV1_SHOT_BLAST:
        o->persistsOnHit = 1;
        o->round = 1;
        o->angle = (uint8_t)GetRandomUpTo(255);
        SpawnEffect(o->x, o->y, FLASH_B_KIND, 16, BackAlongSlot0(), 0);
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_HIT03, SOUND_PLAY_BACKGROUND);
        break;
    case RV1_SHOT_BOLT:
        o->persistsOnHit = 1;
        o->param1 = (int16_t)((g_modeFrame / 3) % 8);
        PlaySoundEffect(SE_ACT03, SOUND_PLAY_BACKGROUND);
        break;
    case RV1_SHOT_WIDE_BOLT:
        o->round = 1;
        o->param1 = (int16_t)GetRandomUpTo(255);
        Aim(o);
        Move(o);
        // The flash is limited to half of each 6-frame cycle and only while no flash is already
        // running.
        if (g_modeFrame % 6 < 3 && g_flashTimer <= 1) Flash(3, 32);
        break;
    case RV1_SHOT_ORB:
        InitOrbShot(o, param);
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
        break;
    case RV1_SHOT_SATELLITE:
    case RV1_SHOT_COMPANION: Rv1InitSatelliteShot(o, param); break;
    default: break;
    }
}

void Rv1MoveShot(AttackObject* o) {
    switch (o->ownerAction) {
    case RV1_SHOT_BURST:
        HeadForTarget(o);
        if (o->age >= BURST_AGE) Burst(o);
        break;
    case RV1_SHOT_BLAST:
        // A blast lives 48 frames active, then 8 parked with its age restarted, the phase
        // DrawBlast uses for its shrink.
        if (o->state == ATTACK_STATE_ACTIVE && o->age >= 48) {
            o->state = SHOT_PARKED;
            o->age = 0;
        } else if (o->state == SHOT_PARKED && o->age >= 8) {
            o->state = ATTACK_STATE_FREE;
        }
        break;
    case RV1_SHOT_BOLT:
        if (o->age >= 24) o->state = ATTACK_STATE_FREE;
        break;
    case RV1_SHOT_WIDE_BOLT: {
        // Reading: the boss's age over 12 is a real fraction, so the bolt
        // widens smoothly as the last frame of the beam begins.
        const int bossAge = g_enemySlots[0].age;
        // With boss age 6 and shot age 4 the width grows by 20 × 0.5 × 2.2 = 22, truncated to an
        // int.
        const double f = bossAge < 12 ? bossAge / 12.0 : 1.0;
        o->width = (uint16_t)(o->width + (int)((24 - o->age) * f * 2.2));
        if (o->age > 24) o->state = ATTACK_STATE_FREE;
        break;
    }
    case RV1_SHOT_ORB:
        if (o->param1 == 0)
            MoveOrb(o);
        else
            MoveOrbChild(o);
        break;
    case RV1_SHOT_SATELLITE:
    case RV1_SHOT_COMPANION: Rv1MoveSatelliteShot(o); break;
    default: break;
    }
    // Every kind, freed or not, moves by its velocity last.
    Move(o);
}

void Rv1ShotHitsPlayer(AttackObject* o, PlayerState* player) {
    const bool floored = player->state >= PLAYER_STATE_DOWN;
    switch (o->ownerAction) {
    case RV1_SHOT_BURST:
        SpawnHitEffect(player, 2, 0);
        player->invulnerableTimer = 4;
        g_shakeTimer = 16;
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
        break;
    case RV1_SHOT_BLAST:
        SpawnHitEffect(player, 0, 0);
        SpawnHitRing(player);
        player->vx = (float)((2 * player->facing - 1) * 3);
        g_shakeTimer = 36;
        Flash(10, 12);
        PlaySoundEffect(floored ? SE_HIT01 : SE_HIT04, SOUND_PLAY_BACKGROUND);
        break;
    case RV1_SHOT_BOLT:
        BoltHit(player);
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
        break;
    case RV1_SHOT_WIDE_BOLT:
        BoltHit(player);
        PlaySoundEffect(player->state >= PLAYER_STATE_DOWN ? SE_HIT01 : SE_HIT04, SOUND_PLAY_BACKGROUND);
        break;
    case RV1_SHOT_ORB:
        SpawnHitEffect(player, 2, 0);
        if (o->param1 == ORB_BLAST) {
            SpawnHitRing(player);
            player->hitStop = 8;
            player->invulnerableTimer = 16;
            player->vx = (float)((2 * player->facing - 1) * 16);
            g_shakeTimer = 20;
        }
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
        break;
    case RV1_SHOT_SATELLITE:
    case RV1_SHOT_COMPANION: Rv1SatelliteShotHitsPlayer(o, player); break;
    default: break;
    }
}

void Rv1DrawShots(AttackObject* o) {
    SetDrawFilterMode(1);
    const int s = GetScreenShakeOffset();
    const EnemySlot& boss = g_enemySlots[0];
    switch (o->ownerAction) {
    case RV1_SHOT_BURST:
        // Width / 64 lets the drawn size follow each generation's narrower width.
        Sprite((int)o->x, (int)o->y + s, o->width / 64.0, (8 * o->age) % 256, 135, 0, 255);
        break;
    case RV1_SHOT_BLAST: DrawBlast(o, s); break;
    case RV1_SHOT_BOLT: DrawBolt(o, boss, s); break;
    case RV1_SHOT_WIDE_BOLT: DrawWideBolt(o, boss, s); break;
    case RV1_SHOT_ORB: DrawOrbShot(o, s); break;
    case RV1_SHOT_SATELLITE:
    case RV1_SHOT_COMPANION: Rv1DrawSatelliteShot(o, s); break;
    default: break;
    }
}
