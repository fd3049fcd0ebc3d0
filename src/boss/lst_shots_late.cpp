// Lst's shots of the later phases: the orbs and their fast shots, the aimed
// shots that turn into bombs, the floor, the turning rings and the sprays,
// the wall, and the volleys of the last phase and of the survival.
#include <algorithm>
#include <cmath>

#include "boss/lst.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

// Sets up, moves, draws and resolves player hits for the boss's later attack objects, with the
// kind chosen by ownerAction in four public dispatchers. LstInitLateShot runs once per spawned
// object with an index param, and values of 100 and up pick a second variant for several kinds.
// LstMoveLateShot runs each tick and frees objects at fixed ages, LstDrawLateShot draws them with
// additive blending, and LstLateShotHitsPlayer applies knockback, hit-stop, shake and sound.
// Homing targets are packed into targetPoint as x*1000+y. An aimed shot spawns its bomb by
// borrowing the boss slot and calling SpawnEnemyShot with 100, which re-enters LstInitLateShot.
enum : uint8_t { SHOT_WAITING = 2 };
enum { RING_SPARK_KIND = EFFECT_LST_RING };

constexpr double kStep720 = 0.008726644444444445; // radians per 1/720 of a turn
constexpr double kTurnStep = 0.0245436875;        // radians per 1/256 of a turn

// LstDifficulty must return 0 to 4, or this reads past the five-entry table.
int Table5(const int (&values)[5]) {
    return values[LstDifficulty()];
}

// Gives a non-negative remainder for positive m, where % alone would not: FloorMod(-3, 256) is
// 253.
int FloorMod(int a, int m) {
    return ((a % m) + m) % m;
}

EnemySlot& Boss() {
    return g_enemySlots[0];
}

PlayerState& ActivePlayer() {
    return g_players[g_activePlayer];
}

// The cell index is wrapped into the sheet, so a negative or oversized cell still lands on a valid
// entry.
SpriteCell* Cell(int sheet, int cell) {
    return &g_spriteSheets[sheet][FloorMod(cell, SHEET_CELLS)];
}

// Both tables are indexed by the 256-step angle and the product is divided by 256, so table
// entries act as fixed-point values scaled by 256.
void SetVelocity(AttackObject* o) {
    o->vx = o->speed * g_cosTable[o->angle] / 256;
    o->vy = o->speed * g_negSinTable[o->angle] / 256;
}

// A volley shot of the last phase leaves the centre along a 720-step angle.
void LaunchFromCentre(AttackObject* o) {
    // Uses real cos and a positive sin, so y grows with the angle here, unlike the negSin table
    // used elsewhere; the shot starts one velocity step out from the centre.
    const double a = o->param1 * kStep720;
    o->vx = (float)(o->speed * std::cos(a));
    o->vy = (float)(o->speed * std::sin(a));
    o->x = 400 + o->vx;
    o->y = 284 + o->vy;
    o->persistsOnHit = 1;
    o->round = 1;
}

// A spark on the shot: its variant, direction and speed drawn in that order.
void ShotSpark(const AttackObject* o, double speed, double perDraw) {
    // Each call advances the same generator, so reordering these draws changes every later random
    // value; a bomb's spark speed ranges from 2.5 up to 2.5+0.3*24.
    const int variant = GetRandomUpTo(16);
    const int direction = GetRandomUpTo(255);
    const int r = GetRandomUpTo(24);
    SpawnMovingEffect(o->x, o->y, (float)(speed + perDraw * r), direction, RING_SPARK_KIND, 24, true,
                      variant);
}

bool IsDown(const PlayerState* p) {
    return p->state >= PLAYER_STATE_DOWN;
}

// ---------------------------------------------------------------- set-up

void InitOrb(AttackObject* o, int p) {
    // A param of 100 or more makes a fast shot along the boss's angle at speed 36, left active so
    // MoveOrb frees it at age 32; lower params make hovering orbs in SHOT_WAITING.
    if (p >= 100) {
        o->state = ATTACK_STATE_ACTIVE;
        o->param0 = (int16_t)p;
        o->param1 = 0;
        o->angle = Boss().angle;
        o->speed = 36.0f;
        SetVelocity(o);
        o->round = 1;
        return;
    }
    static const int kDivisor[5] = {3, 5, 5, 7, 7};
    static const int kAmplitude[5] = {80, 120, 120, 170, 170};
    static const int kBase[5] = {130, 170, 170, 220, 220};
    o->state = SHOT_WAITING;
    o->param0 = (int16_t)p;
    o->param1 = 0;
    // Orbs fan out by p*256/6 steps; orb 2 starts at angle 85.
    o->angle = (uint8_t)((p * 256 / 6) % 256);
    SetVelocity(o);
    // The orb starts one step out from the spawn point and 24 px higher.
    o->x += o->vx;
    o->y += o->vy;
    o->y -= 24;
    const int d = LstDifficulty();
    // Targets are spread across the screen by index: on difficulty 0, orb 1 aims for x 293; on 1-2
    // the spacing is 140 from 50; above that, 100 from 50.
    const int tx = d == 0 ? p * 640 / 3 + 80 : d <= 2 ? p * 700 / 5 + 50 : p * 700 / 7 + 50;
    // The target height follows a sine over the orbs: on difficulty 0, orb 1 reads index 42 and
    // lands kAmplitude[0]*negSin/256 away from kBase[0].
    const int index = (p * 128 / kDivisor[d]) & 255;
    // The sum is rounded to single precision before it is truncated.
    const float sum = (float)(kBase[d] + kAmplitude[d] * g_negSinTable[index] / 256.0);
    const int ty = (int)sum;
    // MoveOrb decodes this with /1000 and %1000, so the target must keep both coordinates in
    // 0-999.
    o->targetPoint = tx * 1000 + ty;
    LstFlash(6, 10);
}

void InitAimed(AttackObject* o, int p) {
    // A param of 100 or more is the bomb that MoveAimed spawns: param0 1, standing still at a
    // random angle with width 128, and MoveAimed treats it as live until it enters SHOT_WAITING.
    if (p >= 100) {
        o->param0 = 1;
        o->vx = o->vy = 0.0f;
        o->angle = (uint8_t)GetRandomUpTo(255);
        o->speed = 0.0f;
        o->width = 128;
        o->round = 1;
        o->persistsOnHit = 1;
        return;
    }
    static const int kSpread[5] = {20, 16, 16, 12, 12};
    const int delta = Table5(kSpread);
    const PlayerState& pl = ActivePlayer();
    const int base = LstAimAtPlayer(o);
    const int h = p / 2;
    // Shots pair up by parity: even p turns +delta, odd p turns -delta, times h+1; with delta 20
    // and p 3 the angle is base-40.
    o->angle = (uint8_t)FloorMod(base + (delta - 2 * delta * (p % 2)) * (h + 1) + 256, 256);
    // Later pairs are faster: p 3 gives 24*1.2 = 28.8.
    o->speed = (float)((0.2 * h + 1) * 24);
    const int32_t d2 = GetDistanceSquared((int)o->x, (int)o->y, (int)pl.x, (int)pl.y);
    // Nearer players get slower shots: within 50 px the speed is halved, within 100 px it is
    // multiplied by 0.7, within 200 px by 0.9.
    if (d2 <= 2500)
        o->speed = (float)(o->speed * 0.5);
    else if (d2 <= 10000)
        o->speed = (float)(o->speed * 0.7);
    else if (d2 <= 40000)
        o->speed = (float)(o->speed * 0.9);
    o->persistsOnHit = 1;
    SetVelocity(o);
    o->x += o->vx;
    o->y += o->vy;
    // param0 0 marks the homing shot for MoveAimed and DrawAimed.
    o->param0 = 0;
    // Mended: a player above the top edge (or past any edge) packed as it
    // stood decodes to a wrong point (y -20 reads as 980 one column left),
    // so the point is clamped into the 0-999 grid the packing can hold.
    const int px = std::clamp((int)pl.x, 0, 999), py = std::clamp((int)pl.y, 0, 999);
    // The player's position is taken once at launch, so the shot homes on where the player stood,
    // not where they go.
    o->targetPoint = px * 1000 + py;
    LstFlash(6, 10);
}

void InitRing(AttackObject* o, int p) {
    // Below 100, the shots form an even ring around the aim: 4, 6, 8, 12 or 16 of them by
    // difficulty; each added multiple of 256 is a whole turn and leaves the wrapped angle as is.
    if (p < 100) {
        const int base = LstAimAtPlayer(o);
        int angle;
        switch (LstDifficulty()) {
        case 0: angle = base + (p + 4) * 64; break;
        case 1: angle = base + p * 256 / 6 + 256; break;
        case 2: angle = base + (p + 8) * 32; break;
        case 3: angle = base + p * 256 / 12 + 256; break;
        default: angle = base + (p + 16) * 16; break;
        }
        o->angle = (uint8_t)FloorMod(angle, 256);
        o->speed = 12.0f;
        SetVelocity(o);
        o->x += o->vx;
        o->y += o->vy;
        o->y -= 12;
        o->round = 1;
        return;
    }
    static const int kScatter[5] = {4, 4, 6, 8, 12};
    // A spray shot leaves near the boss's angle, scattered by a random amount, with the sign taken
    // from p's parity; param1 keeps that parity so MoveRing turns it the same way.
    o->param0 = 1;
    const int r = GetRandomUpTo(Table5(kScatter));
    o->angle = (uint8_t)FloorMod(Boss().angle + r * (1 - 2 * (p % 2)) + 256, 256);
    o->speed = 12.0f;
    SetVelocity(o);
    // Spreads spray shots vertically by roughly 16 px either way.
    const int ry = GetRandomUpTo(32);
    o->y += ry - 16;
    o->param1 = (int16_t)(p % 2);
    o->round = 1;
}

void InitWall(AttackObject* o, int p) {
    o->angle = 0;
    o->vy = 0.0f;
    // Facing 0 starts off the left edge and moves right at 2; facing 1 starts off the right edge
    // and moves left.
    o->vx = (float)(2 * (1 - 2 * o->facing));
    o->x = o->facing == 1 ? 900.0f : -100.0f;
    o->param0 = (int16_t)p;
    // Rows stack 48 px upward from 600, so row 3 sits at y 456, and each row starts its sway 16
    // steps later.
    o->y = (float)(600 - 48 * p);
    o->param1 = (int16_t)((16 * p) % 256);
    o->persistsOnHit = 1;
}

void InitVolley(AttackObject* o, int p) {
    // A param of 100 or more leaves the object as spawned.
    if (p >= 100) return;
    static const int kBaseStep[5] = {120, 120, 120, 60, 60};
    static const int kBaseOffset[5] = {60, 60, 60, 0, 0};
    static const int kFanStep[5] = {12, 16, 20, 12, 16};
    // Params come in groups of 12: k 0-7 form a fan, k 8-11 a line along the group's base angle.
    const int g = p / 12, k = p % 12;
    // The base turns with the boss's work0 and the group: on difficulty 0 with work0 0, group 1
    // gives (240+60)%720 = 300, a 150-degree heading.
    const int base = ((Boss().work0 + 2 * g) * Table5(kBaseStep) + Table5(kBaseOffset)) % 720;
    if (k < 8) {
        const int sigma = k < 4 ? 1 : -1;
        const int s = Table5(kFanStep);
        // k 0-3 fan one way, k 4-7 mirror them; with s 12 and k 5 the angle is base-18, and the
        // +720 keeps it positive since the offset is at most 3.5*s.
        o->param1 = (int16_t)((sigma * (s * (k % 4) + s / 2) + base + 720) % 720);
        o->speed = k % 2 == 0 ? 11.5f : 9.0f;
    } else {
        o->param1 = (int16_t)base;
        // The line shots leave at 7.5, 10, 12.5 and 15.
        o->speed = (float)(7.5 + 2.5 * (k - 8));
    }
    LaunchFromCentre(o);
}

void InitSurvivalShot(AttackObject* o, int p) {
    static const double kSpeed[5] = {9.5, 9.5, 9.5, 10.5, 12.5};
    const int d = LstDifficulty();
    o->speed = (float)kSpeed[d];
    const int a = Boss().age;
    const int around = d == 0 ? 4 : d <= 2 ? 6 : 8;
    // On difficulty 0 every pattern is shifted by 90 of 720 steps, an eighth of a turn.
    const int lead = d == 0 ? 90 : 0;
    if (p < 100) {
        o->param0 = 0;
        // The ring turns with the boss's age only in set windows: at age 700 it is offset 200, and
        // from 1800 it runs backwards, at 2000 reaching -1400 before FloorMod wraps it.
        const int offset = a < 500 ? 0 : a < 1000 ? a - 500 : a < 1800 ? 0 : a - 3400;
        o->param1 = (int16_t)FloorMod(p * 720 / around + offset + lead, 720);
    } else if (p < 200) {
        o->param0 = 1;
        const int k = p - 100;
        o->param1 = (int16_t)((k * 720 / (d == 0 ? 24 : 32)) % 720);
    } else if (p < 300) {
        o->param0 = 2;
        // Params 200-299 rotate against the first set, since the remaining ticks b shrink as age
        // grows.
        const int k = p - 200, b = LST_SURVIVAL_TICKS - a;
        o->param1 = (int16_t)FloorMod(k * 720 / around + b + lead, 720);
    } else {
        // Params of 300 and up all leave at angle 0; param0 1, set only for 100-199, makes
        // MoveVolley play the fling sound.
        o->param0 = 0;
        o->param1 = 0;
    }
    LaunchFromCentre(o);
}

// ---------------------------------------------------------------- motion

void MoveOrb(AttackObject* o) {
    if (o->state == ATTACK_STATE_ACTIVE) { // a fast shot
        if (o->age >= 32) o->state = ATTACK_STATE_FREE;
        return;
    }
    const int tx = o->targetPoint / 1000, ty = o->targetPoint % 1000;
    // Each tick the orb covers a sixteenth of the remaining distance, so at 160 px away it moves
    // 10 px, easing in without overshoot.
    o->vx = (float)((tx - o->x) * 0.0625);
    o->vy = (float)((ty - o->y) * 0.0625);
    if (o->age >= 192) {
        static const int kTurns[5] = {4, 6, 6, 8, 8};
        static const int kPeriod[5] = {108, 72, 58, 46, 42};
        static const int kLowPeriod[5] = {172, 148, 128, 108, 92};
        const EnemySlot& boss = Boss();
        bool fire;
        // Below a third of the boss's hp, every orb fires on the same tick once per period.
        if (boss.hp * 3 < boss.maxHp) {
            const int period = Table5(kLowPeriod);
            fire = o->age % period == period - 1;
        } else {
            const int k = Table5(kTurns), period = Table5(kPeriod), p = o->param0;
            // Otherwise orbs take turns: with k 6 and period 72, orb 1 takes turn 5 and fires when
            // age%432 is 360.
            const int turn = p % 2 == 0 ? p : k - p;
            fire = o->age % (k * period) == turn * period;
        }
        if (fire) {
            SpawnEffect(o->x, o->y, EFFECT_LST_TURRET, 128, 0, LstAimAtPlayer(o));
            PlaySoundEffect(SE_CHRG00, SOUND_PLAY_BACKGROUND);
        }
    }
    if (o->age >= 9999) o->state = ATTACK_STATE_FREE;
}

void MoveAimed(AttackObject* o) {
    const bool bomb = o->param0 == 1;
    if (o->state == SHOT_WAITING) {
        // SHOT_WAITING is the fade-out: 8 ticks for a bomb, 16 for a shot.
        if (o->age >= (bomb ? 8 : 16)) o->state = ATTACK_STATE_FREE;
        return;
    }
    if (bomb) {
        if (o->age % 8 == 1) ShotSpark(o, 2.5, 0.3);
        if (o->age >= 56) {
            o->state = SHOT_WAITING;
            o->age = 0;
        }
        return;
    }
    ShotSpark(o, 0.2, 0.1);
    // The owner is switched only for the steering call and set back to enemy right after it.
    o->owner = ATTACK_STEER_POINT;
    // The turn rate falls with age: 8 at age 0, 4 at age 48.
    SteerShotToTarget(o, 0, 48, (48 - o->age) * 8 / 96 + 4, 1);
    o->owner = ATTACK_OWNER_ENEMY;
    const int tx = o->targetPoint / 1000, ty = o->targetPoint % 1000;
    // Within 32 px of its target the shot bursts.
    if (GetDistanceSquared((int)o->x, (int)o->y, tx, ty) < 1024) {
        // The boss slot is borrowed so the spawner reads this position, action and image; param
        // 100 leads InitAimed into its bomb branch, and the slot is returned to the boss
        // afterwards.
        BossSlotLoan loan;
        EnemySlot* s = BorrowBossSlot(&loan);
        s->x = o->x;
        s->y = o->y;
        s->action = LST_ACTION_BOMBS;
        s->image = LST_SHOT_AIMED;
        s->frame = 0;
        SpawnEnemyShot(s, 100);
        ReturnBossSlot(&loan);
        PlaySoundEffect(SE_SHOT03, SOUND_PLAY_BACKGROUND);
        LstRaiseShake(24);
        o->state = SHOT_WAITING;
        o->age = 0;
        o->vx = o->vy = 0.0f;
        LstFlash(8, 16);
    }
    if (o->age >= 96) o->state = ATTACK_STATE_FREE;
}

void MoveRing(AttackObject* o) {
    // Ring shots turn 2 steps every tick and curve into a spiral; spray shots turn 1 step every
    // other tick, in the direction param1 picks.
    if (o->param0 == 0) {
        o->angle = (uint8_t)((o->angle + 2) % 256);
        SetVelocity(o);
    } else if (o->age % 2 == 1) {
        o->angle = (uint8_t)FloorMod(o->angle + (o->param1 == 1 ? 1 : -1), 256);
        SetVelocity(o);
    }
    // The shot slows by 0.95 over ages 2-12, then speeds up by 1.05 over ages 12-48.
    ScaleShotVelocityInWindow(o, 0.95f, 2, 12);
    ScaleShotVelocityInWindow(o, 1.05f, 12, 48);
    if (o->age >= 108) o->state = ATTACK_STATE_FREE;
}

void MoveWall(AttackObject* o) {
    const int p = o->param0;
    // Higher rows sway wider: row 2 has amplitude 10 on difficulty 0-1 and 15 above.
    const int m = LstDifficulty() <= 1 ? 3 * p + 4 : 5 * (p + 1);
    o->param1 = (int16_t)((o->param1 + 4) % 256);
    // The wall drifts at vx plus a cosine sway whose phase moves 4 steps a tick, a 64-tick cycle.
    o->x = (float)(o->x + o->vx + m * 0.04 * g_cosTable[o->param1 & 255] / 256);
    if (o->age >= 560) o->state = ATTACK_STATE_FREE;
}

// The volleys hang almost still, then are flung at `flingAge`.
void MoveVolley(AttackObject* o, int flingAge, float factor, int width, int endAge) {
    // Damping by 0.9 over ages 1-32 almost stops the shot before the single fling multiplies its
    // velocity.
    ScaleShotVelocityInWindow(o, 0.9f, 1, 32);
    if (o->age == flingAge) {
        o->vx *= factor;
        o->vy *= factor;
        o->width = (uint16_t)width;
        // Volleys shake the screen when flung; survival shots play a sound only for param0 1.
        if (o->ownerAction == LST_SHOT_VOLLEY)
            g_shakeTimer = 36;
        else if (o->param0 == 1)
            PlaySoundEffect(SE_SHOT15, SOUND_PLAY_BACKGROUND);
    }
    if (o->age >= endAge) {
        o->state = ATTACK_STATE_FREE;
        if (o->ownerAction == LST_SHOT_VOLLEY) LstFlash(4, 16);
    }
}

// ---------------------------------------------------------------- drawing

void AddBlend(int a) {
    SetBlendMode(BLEND_MODE_ADD, a);
}

void DrawAt(float x, float y, int s, double scale, double rotation, SpriteCell* cell) {
    DrawSpriteRotatedCam((int)x, (int)y + s, scale, rotation, cell, 1, 0, 1);
}

double Rotation(int angle) {
    return (256 - angle) * kTurnStep;
}

void DrawOrb(const AttackObject* o, int s) {
    // Only hovering orbs are drawn; fast orb shots are not.
    if (o->state != SHOT_WAITING) return;
    const int age = o->age;
    SetDrawTint(192, 0, 255);
    // A slow wobble of the scale, about ±0.03 if table entries reach 256.
    const double w = g_negSinTable[(3 * age) % 256] * 0.0001171875;
    const double r1 = (255 - (8 * age) % 256) * kTurnStep, r2 = ((8 * age) % 256) * kTurnStep;
    // For the first 16 ticks the orb shrinks in from 1.6 larger while its alpha rises by 8 a tick.
    if (age >= 16) {
        AddBlend((age % 8) * 2 + 128);
        DrawAt(o->x, o->y, s, 0.4 + w, r1, Cell(139, 0));
        AddBlend((age % 8) * 6 / 8 + 48);
        DrawAt(o->x, o->y, s, 0.8 + w, r2, Cell(139, 0));
    } else {
        AddBlend(8 * age);
        DrawAt(o->x, o->y, s, 0.4 + 0.1 * (16 - age) + w, r1, Cell(139, 0));
        AddBlend(3 * age);
        DrawAt(o->x, o->y, s, 0.8 + 0.1 * (16 - age) + w, r2, Cell(139, 0));
    }
    SetDrawTint(255, 255, 255);
}

void DrawAimed(const AttackObject* o, int s) {
    const int age = o->age;
    if (o->param0 == 0) {
        AddBlend(255);
        // The trail cycles through sheets 164-167, offset by selfIndex so neighbours differ.
        DrawShotTrailRibbon(o, s, 32, 32, Cell(164 + (o->selfIndex + age / 2) % 4, 0), 1, 1);
        AddBlend(255);
        DrawAt(o->x, o->y, s, 0.5, (255 - (149 * age) % 256) * kTurnStep, Cell(168, 0));
        return;
    }
    const double rotation = (255 - (73 * age) % 256) * kTurnStep;
    if (o->state == ATTACK_STATE_ACTIVE) {
        AddBlend(144);
        DrawAt(o->x, o->y, s, 2.0, rotation, Cell(168, 0));
        AddBlend((8 - age % 8) * 3);
        DrawAt(o->x, o->y, s, 2.0 + 0.22 * (age % 8), rotation, Cell(168, 0));
    } else {
        // The bomb's fade starts at alpha 96 and scale 2, shrinking by 0.15 a tick.
        AddBlend((8 - age) * 12);
        DrawAt(o->x, o->y, s, 2 - 0.15 * age, rotation, Cell(168, 0));
    }
}

void DrawFloor(const AttackObject* o, int s) {
    SetDrawTint(0, 255, 0);
    AddBlend(((o->age / 4) % 2) * 24 + 192);
    // The floor is drawn at a fixed place, not at its x and y, and flickers between alpha 192 and
    // 216 every 4 ticks.
    DrawAt(400, 543, s, 2.0, 0.0, Cell(105, 0));
    SetDrawTint(255, 255, 255);
}

void DrawRing(const AttackObject* o, int s) {
    // Afterimages come from the position history, only as many as the age has filled, with alpha
    // 64, 51, 38, 25 and 12.
    for (int i = 0; i <= 4 && o->age >= i + 1; i++) {
        AddBlend((320 - 64 * i) / 5);
        DrawAt(o->xHistory[i], o->yHistory[i], s, 1.7999999523162842, Rotation(o->angleHistory[i]),
               Cell(172, 0));
    }
    AddBlend(224);
    DrawAt(o->x, o->y, s, 1.7999999523162842, Rotation(o->angle), Cell(172, 0));
}

void DrawWall(const AttackObject* o, int s) {
    // Each row offsets the cell cycle and the 12-tick pulse by 3, so the rows shimmer out of step.
    const int c = (o->age + 3 * o->param0) % 16, q = (o->age + 3 * o->param0) % 12;
    const double base = 1.2 + 0.05 * o->param0;
    const double rotation = Rotation(o->angle);
    AddBlend((o->age % 8) * 3 + 192);
    DrawAt(o->x, o->y, s, base, rotation, Cell(35, c));
    AddBlend((1152 - 96 * q) / 12);
    DrawAt(o->x, o->y, s, base + 0.03 * q, rotation, Cell(35, c));
    AddBlend((384 - 32 * q) / 12);
    DrawAt(o->x, o->y, s, 1.22 + 0.05 * o->param0 + 0.1 * q, rotation, Cell(35, c));
}

void DrawVolley(const AttackObject* o, int s, int flingAge, double flungScale) {
    if (o->state != ATTACK_STATE_ACTIVE) return;
    const int age = o->age;
    int v = (4 * age) % 256;
    // Shots with even selfIndex spin the other way.
    if (o->selfIndex % 2 == 0) v = (256 - v) % 256;
    const double rotation = (256 - v) * kTurnStep;
    double big = 1.2000000476837158, pulse = 0.03;
    // From the fling tick the shot draws larger, pulses harder and leaves a trail.
    if (age > flingAge - 1) {
        big = flungScale;
        pulse = 0.08;
        for (int j = 0; j <= 4 && age >= j + 1; j++) {
            AddBlend((320 - 64 * j) / 5);
            DrawAt(o->xHistory[j], o->yHistory[j], s, flungScale, rotation, Cell(174, 0));
        }
    }
    AddBlend(224);
    DrawAt(o->x, o->y, s, big, rotation, Cell(174, 0));
    AddBlend((8 - age % 8) * 4);
    DrawAt(o->x, o->y, s, big + pulse * (age % 8), rotation, Cell(174, 0));
}

} // namespace

void LstInitLateShot(AttackObject* o, int param) {
    switch (o->ownerAction) {
    case LST_SHOT_ORB: InitOrb(o, param); break;
    case LST_SHOT_AIMED:
        InitAimed(o, param);
        PlaySoundEffect(SE_CHRG00, SOUND_PLAY_BACKGROUND);
        break;
    case LST_SHOT_FLOOR:
    case LST_SHOT_RING:
    case LST_SHOT_WALL:
        // The floor starts below the screen as SHOT_WAITING and stands still; LstMoveLateShot
        // activates it after 80 ticks.
        if (o->ownerAction == LST_SHOT_FLOOR) {
            o->state = SHOT_WAITING;
            o->angle = 0;
            o->vx = o->vy = 0.0f;
            o->x = 400.0f;
            o->y = 700.0f;
            o->persistsOnHit = 1;
        } else if (o->ownerAction == LST_SHOT_RING) {
            InitRing(o, param);
        } else {
            InitWall(o, param);
        }
        // Floor, ring and wall all play both sounds.
        PlaySoundEffect(SE_SHOT11, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
        break;
    case LST_SHOT_VOLLEY:
        InitVolley(o, param);
        PlaySoundEffect(SE_SHOT15, SOUND_PLAY_BACKGROUND);
        break;
    case LST_SHOT_SURVIVAL:
        InitSurvivalShot(o, param);
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
        break;
    default: break; // kind 18 is never spawned
    }
}

void LstMoveLateShot(AttackObject* o) {
    switch (o->ownerAction) {
    case LST_SHOT_ORB: MoveOrb(o); break;
    case LST_SHOT_AIMED: MoveAimed(o); break;
    case LST_SHOT_FLOOR:
        // Resetting the age starts the active floor's count from zero.
        if (o->state == SHOT_WAITING && o->age >= 80) {
            o->state = ATTACK_STATE_ACTIVE;
            o->age = 0;
        }
        break;
    case LST_SHOT_RING: MoveRing(o); break;
    case LST_SHOT_WALL: MoveWall(o); break;
    case LST_SHOT_VOLLEY: MoveVolley(o, 300, 32.0f, 77, 340); break;
    case LST_SHOT_SURVIVAL: MoveVolley(o, 60, 28.0f, 44, 100); break;
    default: break;
    }
}

void LstLateShotHitsPlayer(AttackObject* o, PlayerState* p) {
    // The owner's hit-stop is cleared for floor, wall, volley and survival hits.
    EnemySlot* owner = GetShotOwnerSlot(o);
    const int kind = o->ownerAction;
    switch (kind) {
    case LST_SHOT_ORB:
    case LST_SHOT_AIMED:
        SpawnHitEffect(p, 2, 0);
        SpawnHitRing(p);
        g_shakeTimer = 28;
        LstFlash(8, 16);
        PlaySoundEffect(SE_HIT01, SOUND_PLAY_BACKGROUND);
        return;
    case LST_SHOT_FLOOR:
        SpawnHitRing(p);
        SpawnHitFan(p, 64);
        // The floor throws the player upward and, near either side, nudges them toward the middle.
        p->vy = -20.0f;
        if (p->x < 200) p->vx = 1.5f;
        if (p->x > 600) p->vx = -1.5f;
        p->hitStop = 0;
        g_shakeTimer = 0;
        LstFlash(8, 16);
        owner->hitStop = 0;
        return;
    case LST_SHOT_RING:
        SpawnHitEffect(p, 0, 0);
        // A ring hit adds ring and shake only when the player is down.
        if (IsDown(p)) {
            SpawnHitRing(p);
            LstRaiseShake(28);
        }
        break;
    case LST_SHOT_WALL:
        SpawnHitRing(p);
        SpawnHitFan(p, 64);
        p->vy = -20.0f;
        p->hitStop = 1;
        p->invulnerableTimer = 4;
        p->airborne = 1;
        // The wall pushes the player in its own travel direction, like its vx.
        p->vx = (float)(2.5 * (1 - 2 * o->facing));
        p->y -= 1;
        g_shakeTimer = 0;
        LstFlash(8, 16);
        owner->hitStop = 0;
        if (IsDown(p)) {
            p->hitStop = 8;
            p->reaction = 4;
        }
        break;
    case LST_SHOT_VOLLEY:
    case LST_SHOT_SURVIVAL:
        SpawnHitEffect(p, 2, 0);
        // Invulnerability is granted only while the player's stateTick is below 300.
        p->invulnerableTimer = (int16_t)(p->stateTick >= 300 ? 0 : 4);
        owner->hitStop = 0;
        if (IsDown(p)) {
            SpawnHitRing(p);
            p->hitStop = 24;
        } else {
            p->vx = (float)(p->vx * 0.5);
            p->hitStop = 8;
        }
        PlaySoundEffect(IsDown(p) ? SE_HIT01 : SE_DMG, SOUND_PLAY_BACKGROUND);
        return;
    default: return;
    }
    // Only ring and wall hits reach this sound.
    PlaySoundEffect(IsDown(p) ? SE_HIT01 : SE_HIT03, SOUND_PLAY_BACKGROUND);
}

void LstDrawLateShot(AttackObject* o, int s) {
    switch (o->ownerAction) {
    case LST_SHOT_ORB: DrawOrb(o, s); break;
    case LST_SHOT_AIMED: DrawAimed(o, s); break;
    case LST_SHOT_FLOOR: DrawFloor(o, s); break;
    case LST_SHOT_RING: DrawRing(o, s); break;
    case LST_SHOT_WALL: DrawWall(o, s); break;
    case LST_SHOT_VOLLEY: DrawVolley(o, s, 300, 3.5); break;
    case LST_SHOT_SURVIVAL: DrawVolley(o, s, 60, 2.200000047683716); break;
    default: break;
    }
}
