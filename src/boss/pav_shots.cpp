// Pav's shots: the orb volley, the slam's floor wave, debris and pillar, the
// orbit shot with its exhaust. The pillar and the orbit shot also catch Dru,
// which costs the pair's shared life.
#include <cmath>

#include "boss/dru.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// Per-kind stages that do not hit.
enum : uint8_t { SHOT_WAITING = 2, SHOT_FADING = 2, DEBRIS_RESTING = 3 };
// Shots 0 to 3 sit at the top of the range for SpawnExhaust's loop, orbs are freed on the first
// update their age passes 80, and debris that never bounces is freed at age 240.
enum { EXHAUST_PER_SPAWN = 3, ORB_LIFE = 80, DEBRIS_FALL_LIMIT = 240 };
// The action and image that SpawnExhaust gives its scratch copy of Pav.
enum : uint8_t { PAV_IMAGE_EXHAUST = 18, PAV_ACTION_EXHAUST = 12 };

// Directions run 0 to 255 per turn, and the mask wraps any int, so -1 reads entry 255; table
// values are scaled by 256.
float Cos(int d) {
    return g_cosTable[d & 255] / 256.0f;
}
float Sin(int d) {
    return g_negSinTable[d & 255] / 256.0f;
}

// Always 0 to 255, even for negative input: -3 gives 253, and 256 gives 0.
int FloorMod256(int v) {
    return ((v % 256) + 256) % 256;
}

void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

// The angle is wrapped first and AimShotVelocity then derives the velocity from it, so any speed
// change must come before this call.
void Aim(AttackObject* o, int angle) {
    o->angle = (uint8_t)FloorMod256(angle);
    AimShotVelocity(o);
}

// The pillar and the orbit shot knock Dru down, take 400 of the shared life
// and knock 24 items out of it; Pav's work1 then blocks any further strike
// until its next action.
void StrikeDru(AttackObject* o, float vx, float vy, uint8_t knockback, int shake, bool fan) {
    EnemySlot& dru = Dru();
    dru.vx = vx;
    dru.vy = vy;
    dru.state = ENEMY_STATE_DOWN;
    dru.knockback = knockback;
    dru.age = 0;
    dru.hitWindow = 8;
    dru.hitStop = 28;
    dru.chainHoldTimer = 96;
    dru.airborne = 1;
    dru.heavyFall = 1;
    // Dru's state, hit stop and timers are set before the damage and effects run.
    TakeStrikeDamage(STRIKE_DAMAGE);
    g_shakeTimer = shake;
    if (fan) SpawnHitFan(&dru, 64);
    PlaySoundEffect(SE_HIT01, SOUND_PLAY_BACKGROUND);
    SpawnHitEffect(&dru, 2, 0);
    SpawnHitRing(&dru);
    // Both strike paths need work1 to be 0, so one strike blocks the next; Recover and Orbit read
    // the 1 and send Pav aside.
    Pav().work1 = 1;
    Flash(10, 12);
    for (int k = 0; k < STRIKE_ITEMS; k++)
        SpawnItem(dru.x, dru.y, INDEX_NONE);
    (void)o;
}

// While Dru is held, neither strike path can hit it, and each sets work1 so nothing strikes once
// the hold ends.
bool DruHeld() {
    return Dru().holdState != 0;
}

// ---------------------------------------------------------------- set-up

void InitOrb(AttackObject* o, int i) {
    const int spread = GetRandomUpTo(11);
    // The orbs fan 12 steps apart around the base angle: shot 0 is 48 below it, shot 4 sits on it
    // and shot 7 is 36 above it, each plus a small random spread.
    o->angle = (uint8_t)FloorMod256(o->angle + spread + 12 * i - 48);
    o->speed = (float)(o->speed + 0.2 * GetRandomUpTo(16));
    AimShotVelocity(o);
    // The orb starts two updates along its own path and 12 pixels higher.
    o->x += 2 * o->vx;
    o->y += 2 * o->vy - 12;
    // m is 1 when facing is 0 and -1 when it is 1. Shots 0 to 3 stagger along -m: shot 0 goes 36
    // pixels and 6 up, shot 3 not at all. Shots 4 to 7 all start 38 along and 4 up.
    const int m = 1 - 2 * o->facing;
    if (i < 4) {
        o->x -= m * (3 - i) * 12;
        o->y -= (3 - i) * 2;
    } else {
        o->x -= m * 38;
        o->y -= 4;
    }
    PlaySoundEffect(SE_CHRG00, SOUND_PLAY_BACKGROUND);
}

void InitDebris(AttackObject* o, int i) {
    const EnemySlot& pav = Pav();
    // flagA goes to both collision calls in MoveDebris, and param0 picks the spin sense in
    // DrawDebris.
    o->flagA = 1;
    o->param0 = (int16_t)GetRandomUpTo(1);
    // The sign flips every four shots (0-3 plus, 4-7 minus), so the pieces split either side of
    // angle 64, spreading wider as i % 4 grows.
    const int sign = 1 - 2 * ((i / 4) % 2);
    int angle;
    double speed;
    if (g_difficulty == 3) {
        angle = (GetRandomUpTo(3) + 4 * (i % 4)) * sign + 64;
        // The integer i / 10 adds one speed step per ten pieces, so piece 25 is 2 faster than
        // piece 0 before the random part.
        speed = 0.05 * GetRandomUpTo(32) + i / 10 + 6;
    } else if (g_difficulty == 4) {
        angle = (GetRandomUpTo(4) + 5 * (i % 4)) * sign + 64;
        speed = 0.05 * GetRandomUpTo(32) + i / 12 + 6;
    } else {
        angle = (GetRandomUpTo(2) + 2 * (i % 4)) * sign + 64;
        speed = 0.05 * GetRandomUpTo(32) + i / 8 + 7;
    }
    o->speed = (float)speed;
    Aim(o, angle);
    // Each piece starts at a random point in a 64 by 16 box around Pav.
    const int dx = GetRandomUpTo(64);
    o->x = pav.x - 32 + dx;
    const int dy = GetRandomUpTo(16);
    o->y = pav.y - 8 + dy;
    // A resting piece turns active once its age reaches 1, in MoveDebris.
    o->state = DEBRIS_RESTING;
}

// The exhaust: three shots fanned behind the orbit shot, bent by a wobble
// that follows the phase clock. The spawn parameter carries the shot's
// number (0-2) and the orbit shot's direction (param / 4).
void InitExhaust(AttackObject* o, int param) {
    // SpawnExhaust passes i + 4 * angle, so angle 10 and shot 2 arrive as 42, which decodes to i =
    // 2 and f = 10.
    const int i = param % 4, f = FloorMod256(param / 4);
    o->x += 24 * Cos(f);
    o->y += 24 * Sin(f);
    // The middle shot always leaves at f + 128, straight back. The outer two are 26 steps off it
    // at difficulty 4 and 21 steps off otherwise.
    int a = g_difficulty == 4 ? f + 102 + 26 * i : f + 107 + 21 * i;
    a = FloorMod256(a);
    o->x += 24 * Cos(a);
    o->y += 24 * Sin(a);
    // The wobble phase moves 16 steps per clock tick, and the three shots are 42 ticks apart in
    // it.
    const int k = FloorMod256(16 * (g_bossPhase.tick + 42 * i - 42));
    const int w = g_difficulty == 4 ? 10 : 6;
    a = FloorMod256(a + (int)(w * g_negSinTable[k] / 256.0));
    Aim(o, a);
    // Aim has already set the velocity, so this reversed angle only turns the sprite in
    // DrawExhaust.
    o->angle = (uint8_t)FloorMod256(a + 128);
    o->ownerFrame = 0;
}

// ---------------------------------------------------------------- motion

void MoveOrb(AttackObject* o) {
    const EnemySlot& dru = Dru();
    if (o->age > ORB_LIFE) {
        o->state = ATTACK_STATE_FREE;
        return;
    }
    // Dru's orb ring grows on the same curve: the orbs vanish where they
    // meet it.
    const int tick = g_bossPhase.tick;
    // Before tick 184 no orb is removed by the ring.
    if (tick < 184) return;
    const int d2 = GetDistanceSquared((int)o->x, (int)o->y, (int)dru.x, (int)dru.y);
    // 57600 is 240 squared. From tick 184 the radius grows from 72: tick 204 gives 72 + 168 * 400
    // / 1600 = 114, and it would reach 240 at tick 224, where the fixed value takes over.
    int r2 = 57600;
    if (tick < 224) {
        const int r = 72 + 168 * (tick - 184) * (tick - 184) / 1600;
        r2 = r * r;
    }
    if (d2 <= r2) o->state = ATTACK_STATE_FREE;
}

void MoveWave(AttackObject* o) {
    // The wave waits in its stage-2 state until age 1, then has its age reset and hits until age
    // 3.
    if (o->state == SHOT_WAITING) {
        if (o->age >= 1) {
            o->state = ATTACK_STATE_ACTIVE;
            o->age = 0;
        }
    } else if (o->age >= 3) {
        o->state = ATTACK_STATE_FREE;
    }
}

// The piece rebounds at 30% of its fall speed (vy 10 becomes -3) and starts its fade with a fresh
// age.
void Bounce(AttackObject* o) {
    o->vy = (float)(o->vy * -0.3);
    o->state = SHOT_FADING;
    o->age = 0;
}

// PavMoveShot returns straight after this, so these are the only position updates debris gets.
void MoveDebris(AttackObject* o) {
    switch (o->state) {
    case DEBRIS_RESTING:
        if (o->age >= 1) {
            o->state = ATTACK_STATE_ACTIVE;
            o->age = 0;
        }
        break;
    case ATTACK_STATE_ACTIVE: {
        o->vy = (float)(o->vy + 0.1);
        o->x += o->vx;
        o->y += o->vy;
        bool bounced = false;
        // Collision is tested only while falling. Slopes come first, and the ground is tested only
        // when no slope was met.
        if (o->vy > 0.0f) {
            const int slope =
                CollideWithSlopes((int)o->x, &o->y, (int)o->vx, (int)o->vy, 20, 20, 1, o->flagA);
            if (slope != 0 && o->vy > 0.0f)
                bounced = true;
            else if (CollideWithGround(&o->x, &o->y, o->xHistory[0], o->yHistory[0], 20, 20, 0, 0, o->flagA) >
                     0)
                bounced = true;
        }
        if (bounced)
            Bounce(o);
        else if (o->age >= DEBRIS_FALL_LIMIT)
            o->state = ATTACK_STATE_FREE;
        break;
    }
    // This fade lasts 32 ages, the same span DrawDebris uses to shrink a piece to nothing.
    case SHOT_FADING:
        o->vy = (float)(o->vy + 0.15);
        o->x += o->vx;
        o->y += o->vy;
        if (o->age >= 32) o->state = ATTACK_STATE_FREE;
        break;
    default: break;
    }
}

void MovePillar(AttackObject* o) {
    EnemySlot& dru = Dru();
    if (DruHeld()) {
        Pav().work1 = 1;
    } else if (dru.hp > 0 && Pav().work1 == 0 && TestBoxOverlap(dru.x, dru.y, o->x, o->y, 14, 14, 64, 48)) {
        dru.facing = o->facing == 0 ? 1 : 0;
        // The upward speed of 18 launches Dru, and its sideways drift is only 0.05.
        StrikeDru(o, (float)((1 - 2 * dru.facing) * 0.05), -18.0f, KNOCKBACK_LAUNCH, 32, true);
    }
    if (o->age >= 3) o->state = ATTACK_STATE_FREE;
}

// Three exhaust shots from a scratch copy of Pav placed at the orbit shot
// (Pav itself is untouched). The copy shows the exhaust's first frame: the
// orbit shot's direction travels in the spawn parameter.
void SpawnExhaust(const AttackObject* o) {
    // Pav's slot is copied, so moving and re-imaging the copy leaves Pav itself as it was.
    EnemySlot copy = *GetShotOwnerSlot(o);
    copy.x = o->x;
    copy.y = o->y;
    copy.action = PAV_ACTION_EXHAUST;
    copy.image = PAV_IMAGE_EXHAUST;
    copy.frame = 0;
    for (int i = 0; i < EXHAUST_PER_SPAWN; i++)
        SpawnEnemyShot(&copy, i + 4 * o->angle);
}

void MoveOrbitShot(AttackObject* o) {
    EnemySlot& dru = Dru();
    if (DruHeld()) {
        Pav().work1 = 1;
    } else if (dru.hp > 0 && Pav().work1 == 0 && IsHurtOrDowned(dru) &&
               TestBoxOverlap(dru.x, dru.y, o->x, o->y, 14, 14, 48, 48)) {
        dru.facing = o->facing == 0 ? 1 : 0;
        StrikeDru(o, (float)((1 - 2 * o->facing) * 8), -7.0f, KNOCKBACK_STUN, 24, false);
    }
    ScaleShotVelocityInWindow(o, 1.05f, 8, 36);
    // Three exhaust shots are added at every even age while the orbit shot lives.
    if (o->age % 2 == 0) SpawnExhaust(o);
    if (o->age >= 96) o->state = ATTACK_STATE_FREE;
}

void MoveExhaust(AttackObject* o) {
    if (o->state == ATTACK_STATE_ACTIVE) {
        ScaleShotVelocityInWindow(o, 0.95f, 4, 36);
        static const int kLive[5] = {16, 24, 36, 48, 48};
        // Difficulty 2, for example, keeps the exhaust active for 36 ages and then fades it over
        // 16. Any difficulty above 4 uses 24.
        const int live = g_difficulty <= 4 ? kLive[g_difficulty] : 24;
        if (o->age >= live) {
            o->state = SHOT_FADING;
            o->age = 0;
        }
    } else if (o->age >= 16) {
        o->state = ATTACK_STATE_FREE;
    }
}

// ---------------------------------------------------------------- drawing

SpriteCell* Cell(int sheet) {
    return &g_spriteSheets[sheet][0];
}

double Turned(int d) {
    // Directions are reversed into a rotation: d = 64 turns by 192 steps, and d = 0 by a full 256.
    return (256 - FloorMod256(d)) * kBoss2TurnStep;
}

void Sprite(int x, int y, double scale, double rotation, SpriteCell* cell) {
    DrawSpriteRotatedCam(x, y, scale, rotation, cell, 1, 0, 1);
}

void Additive(int p) {
    SetBlendMode(BLEND_MODE_ADD, p);
}

void DrawOrb(const AttackObject* o, int s) {
    const int a = o->age;
    if (a == 0) return;
    const double turn = Turned(4 * a);
    // The trail uses only history slots the orb has lived long enough to fill. Slot 0 is drawn at
    // blend 192 and scale 0.4, slot 4 at 38 and 0.08.
    for (int i = 0; i < 5 && a >= i + 1; i++) {
        Additive((960 - 192 * i) / 5);
        Sprite(o->xHistory[i], o->yHistory[i] + s, 0.08 * (5 - i), turn, Cell(96));
    }
    Additive(255);
    Sprite((int)o->x, (int)o->y + s, 0.5, turn, Cell(96));
}

void DrawDebris(const AttackObject* o, int s) {
    const int a = o->age;
    const int sense = 1 - 2 * o->param0;
    const auto turn = [&](int j) {
        // The spin is 73 steps per age. Trail sprite j uses the angle from 4j ages later, and
        // param0 sets its direction.
        return FloorMod256((256 - 73 * (a + 4 * j)) * sense + 256) * kBoss2TurnStep;
    };
    const bool fading = o->state == SHOT_FADING;
    // Eight trail sprites come from history slots 0, 2 and so on up to 14.
    for (int j = 0; j <= 14 && a >= j + 1; j += 2) {
        if (fading) {
            Additive((64 - 4 * j) * (32 - a) / 32);
            // At fade age 0 this scale, 32 * (16 - j) * 0.0017578125, equals the resting (16 - j)
            // * 0.05625, so the trail does not jump when the piece bounces.
            Sprite(o->xHistory[j], o->yHistory[j] + s, (32 - a) * (16 - j) * 0.0017578125, turn(j), Cell(96));
        } else {
            Additive(64 - 4 * j);
            Sprite(o->xHistory[j], o->yHistory[j] + s, (16 - j) * 0.05625, turn(j), Cell(96));
        }
    }
    if (fading) {
        Additive(224 * (32 - a) / 32);
        // At fade age 0 this is 0.8, the resting size, and it shrinks to 0 at age 32.
        Sprite((int)o->x, (int)o->y + s, (32 - a) * 0.025, turn(0), Cell(96));
    } else {
        Additive(224);
        Sprite((int)o->x, (int)o->y + s, 0.8, turn(0), Cell(96));
    }
}

void DrawOrbitShot(const AttackObject* o, int s) {
    const int a = o->age;
    if (a == 0) return;
    const double turn = Turned(o->angle);
    for (int i = 0; i < 5 && a >= i + 1; i++) {
        Additive((180 - 36 * i) / 5);
        Sprite(o->xHistory[i], o->yHistory[i] + s, 0.8, turn, Cell(100));
    }
    const int x = (int)o->x, y = (int)o->y + s;
    Additive(255);
    Sprite(x, y, 0.8, turn, Cell(100));
    // Every 16 ages, a faint copy grows slightly over the first 8.
    const int p = a % 16;
    if (p < 8) {
        Additive(64 - 8 * p);
        Sprite(x, y, 0.8 + 0.00625 * p, turn, Cell(100));
    }
    // For the first 16 ages, three wider copies swell and fade as a launch burst.
    if (a < 16) {
        Additive(4 * (16 - a));
        Sprite(x, y, 0.8 + 0.05 * a, turn, Cell(100));
        Additive(2 * (16 - a));
        Sprite(x, y, 0.8 + 0.07 * a, turn, Cell(100));
        Additive(16 - a);
        Sprite(x, y, 0.8 + 0.1 * a, turn, Cell(100));
    }
}

void DrawExhaust(const AttackObject* o, int s) {
    const int a = o->age;
    if (a == 0) return;
    if (o->state == ATTACK_STATE_ACTIVE) {
        Additive(192);
        Sprite((int)o->x, (int)o->y + s, 1.0, Turned(o->angle), Cell(99));
    } else {
        // The fade runs from blend 96 down to 0 at age 16, while the sprite grows by 0.05 per age.
        Additive(6 * (16 - a));
        Sprite((int)o->x, (int)o->y + s, 1.0 + 0.05 * a, Turned(o->angle), Cell(99));
    }
}

} // namespace

void PavInitShot(AttackObject* o, int param) {
    switch (o->ownerAction) {
    case PAV_SHOT_ORB: InitOrb(o, param); break;
    case PAV_SHOT_WAVE:
        // The wave is always placed at the middle of the floor line, wherever Pav slammed.
        o->x = 400.0f;
        o->y = 496.0f;
        o->state = SHOT_WAITING;
        PlaySoundEffect(SE_HIT02, SOUND_PLAY_BACKGROUND);
        break;
    case PAV_SHOT_DEBRIS: InitDebris(o, param); break;
    case PAV_SHOT_PILLAR:
        o->x = Pav().x;
        o->y = 486.0f;
        break;
    case PAV_SHOT_ORBIT: {
        const EnemySlot& dru = Dru();
        const int d = GetDirectionBetween((int)o->x, (int)o->y, (int)dru.x, (int)dru.y);
        // For example, d = 64 aims the shot at 192, and d = 0 wraps to 0.
        Aim(o, 256 - d);
        o->persistsOnHit = 1;
        PlaySoundEffect(SE_SHOT07, SOUND_PLAY_BACKGROUND);
        break;
    }
    case PAV_SHOT_EXHAUST: InitExhaust(o, param); break;
    default: break; // kinds never fired: they only fly
    }
}

void PavMoveShot(AttackObject* o) {
    switch (o->ownerAction) {
    case PAV_SHOT_ORB: MoveOrb(o); break;
    case PAV_SHOT_WAVE: MoveWave(o); break;
    // Returning skips the velocity step below, which debris has already applied in MoveDebris.
    case PAV_SHOT_DEBRIS: MoveDebris(o); return; // the debris moves itself
    case PAV_SHOT_PILLAR: MovePillar(o); break;
    case PAV_SHOT_ORBIT: MoveOrbitShot(o); break;
    case PAV_SHOT_EXHAUST: MoveExhaust(o); break;
    default: break;
    }
    o->x += o->vx;
    o->y += o->vy;
}

void PavShotHitsPlayer(AttackObject* o, PlayerState* player) {
    const int kind = o->ownerAction;
    switch (kind) {
    case PAV_SHOT_ORB:
        g_shakeTimer = 8;
        SpawnHitEffect(player, 2, 0);
        SpawnEffect(o->x, o->y, EFFECT_SHOT_BURST, 16, 0, 0);
        Flash(4, 8);
        break;
    case PAV_SHOT_WAVE:
        SpawnHitEffect(player, 2, 0);
        SpawnHitRing(player);
        SpawnHitFan(player, 64);
        break;
    case PAV_SHOT_PILLAR:
        SpawnHitEffect(player, 2, 0);
        SpawnHitRing(player);
        player->vy = -18.0f;
        SpawnHitFan(player, 64);
        break;
    case PAV_SHOT_ORBIT:
        SpawnHitEffect(player, 2, 0);
        SpawnHitRing(player);
        Flash(4, 8);
        break;
    default: SpawnHitEffect(player, 2, 0); break; // debris and exhaust
    }
    // The heavy kinds sound SE_HIT01 or SE_HIT04 depending on whether the player is already down;
    // all others sound SE_DMG.
    if (kind == PAV_SHOT_WAVE || kind == PAV_SHOT_PILLAR || kind == PAV_SHOT_ORBIT)
        PlaySoundEffect(player->state >= PLAYER_STATE_DOWN ? SE_HIT01 : SE_HIT04, SOUND_PLAY_BACKGROUND);
    else
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
}

void PavDrawShots(AttackObject* o) {
    SetDrawFilterMode(1);
    const int s = GetScreenShakeOffset();
    switch (o->ownerAction) {
    case PAV_SHOT_ORB: DrawOrb(o, s); break;
    case PAV_SHOT_DEBRIS: DrawDebris(o, s); break;
    case PAV_SHOT_ORBIT: DrawOrbitShot(o, s); break;
    case PAV_SHOT_EXHAUST: DrawExhaust(o, s); break;
    default: break; // the wave and the pillar are carried by the slam's effects
    }
}
