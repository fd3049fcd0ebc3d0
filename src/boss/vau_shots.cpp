// Vau's shots: the blast that scatters sparks (the sparks Sug detonates)
// and freezes the player it catches, the dash box and pass shot that ride
// with Vau, the wall bursts, the swarm that orbits Vau, and the pellets and
// landing burst of the last phase. A shot's kind is the image Vau showed
// when it fired.
#include <algorithm>
#include <cmath>

#include "boss/vau.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/stage.h"

namespace {

// The life given to every blast spark, both the trail sparks and the sixteen scattered when the
// blast catches a player.
enum { SPARK_LIFE = 1200 };
constexpr double kTurnStep = 0.0245436875; // radians per 1/256 of a turn

// Vau always sits in slot VAU_SLOT, so the orbit swarm and the dash box read Vau through this,
// whatever their own owner index is.
EnemySlot& Vau() {
    return g_enemySlots[VAU_SLOT];
}

void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

// The only place velocity is applied: VauMoveShot calls it after each kind's own logic, and skips
// it if that logic freed the shot.
void Move(AttackObject* o) {
    o->x += o->vx;
    o->y += o->vy;
}

void Free(AttackObject* o) {
    o->state = ATTACK_STATE_FREE;
}

// The screen angle from the shot to (x, y).
int Aim(const AttackObject* o, float x, float y) {
    // The direction is mirrored (256 − d) and wrapped, so a direction of 0 stays 0 instead of
    // becoming 256. This matches the convention of the cos/negSin tables and Turn.
    return (256 - GetDirectionBetween((int)o->x, (int)o->y, (int)x, (int)y)) & 255;
}

void SetVelocity(AttackObject* o, double speed, int angle) {
    // Masking with & 255 lets any int angle index the tables, so a caller may pass a sum of
    // offsets without wrapping it first.
    o->vx = (float)(speed * g_cosTable[angle & 255] / 256);
    o->vy = (float)(speed * g_negSinTable[angle & 255] / 256);
}

// A trail spark of the blast: direction first, then speed.
void Spark(const AttackObject* o, int spread, int from, double base, double step, int range) {
    // A `from` such as 228 is −28 mod 256, so a spread of 56 starting there gives a fan around the
    // shot's heading. Speed is base plus up to range steps, e.g. 4 + 0.2 × 32 = up to 10.4.
    const int direction = (o->angle + from + GetRandomUpTo(spread)) & 255;
    const double speed = base + step * GetRandomUpTo(range);
    SpawnMovingEffect(o->x, o->y, (float)speed, direction, EFFECT_VAU_ORB, SPARK_LIFE, true, 0);
}

void PlayHitSound(const PlayerState* p) {
    // A player at or beyond PLAYER_STATE_DOWN hears SE_HIT01, any other player SE_HIT04.
    PlaySoundEffect(p->state >= PLAYER_STATE_DOWN ? SE_HIT01 : SE_HIT04, SOUND_PLAY_BACKGROUND);
}

// ---------------------------------------------------------------- motion

void MoveBlast(AttackObject* o) {
    // While active, the trail density depends on difficulty. Difficulty 0 sparks on two of every
    // three frames, 1 on odd frames, 2 every frame with a wider fan, and higher every frame plus a
    // faster, wider fan on odd frames.
    if (o->state == ATTACK_STATE_ACTIVE) {
        const int a = o->age;
        switch (g_difficulty) {
        case 0:
            if (a % 3 != 0) Spark(o, 56, 228, 3.5, 0.2, 24);
            break;
        case 1:
            if (a % 2 == 1) Spark(o, 56, 228, 4, 0.2, 32);
            break;
        case 2: Spark(o, 64, 224, 4, 0.2, 32); break;
        default:
            Spark(o, 56, 228, 4, 0.2, 32);
            if (a % 2 == 1) Spark(o, 80, 216, 7, 0.3, 32);
            break;
        }
        // An uncaught blast lives 32 frames. A catch moves it out of the active state and resets
        // age in VauShotHitsPlayer, so this check no longer applies.
        if (a == 32) Free(o);
    } else {
        // Held on the caught player until its freeze ends.
        o->vx = (float)(o->vx * 0.2);
        o->vy = (float)(o->vy * 0.2);
        // Small leftovers are snapped to zero so the held blast stops dead instead of creeping.
        if (std::fabs(o->vx) < 0.2) o->vx = 0.0f;
        if (std::fabs(o->vy) < 0.2) o->vy = 0.0f;
        // Once the active player's hitStop has run out, age jumps to 232. That starts the
        // eight-frame fade that DrawBlast runs from 232 to 240, and age 240 frees the blast.
        if (g_players[g_activePlayer].hitStop == 0 && o->age < 232) o->age = 232;
        if (o->age >= 240) Free(o);
    }
}

void MovePass(AttackObject* o) {
    // An owner index out of range falls back to slot 0, which is Vau.
    const EnemySlot& owner = g_enemySlots[o->ownerIndex < ENEMY_SLOT_COUNT ? o->ownerIndex : 0];
    if (o->state == ATTACK_STATE_ACTIVE) {
        for (double base : {4.0, 1.5}) {
            const int direction = (o->angle + 232 + GetRandomUpTo(48)) & 255;
            const double speed = base + 0.1 * GetRandomUpTo(8);
            // The −16 matches the offset the pass drawing uses, so the orbs leave from the drawn
            // body.
            SpawnMovingEffect(o->x, o->y - 16, (float)speed, direction, EFFECT_RED_ORB, 48, true, 0);
        }
        o->x = owner.x;
        o->y = owner.y;
        // VAU_ACTION_PASSES and SUG_ACTION_PASSES are both 8, so this one test serves Sug's pass
        // shots too. Leaving the passes starts a 12-frame tail counted in param0, during which
        // only the streak is drawn.
        if (owner.action != VAU_ACTION_PASSES) {
            o->state = 2;
            o->param0 = 0;
        } else if (o->age > 64) {
            Free(o);
        }
    } else {
        o->param0++;
        if (o->param0 >= 12) Free(o);
    }
}

void MoveWallBurst(AttackObject* o) {
    if (o->state == ATTACK_STATE_ACTIVE) {
        if (o->age < 24) {
            // Over 24 frames of × 0.9, speed drops to about 8% of its start, e.g. 12 → about 0.96.
            o->vx = (float)(o->vx * 0.9);
            o->vy = (float)(o->vy * 0.9);
        }
        // At age 48 the burst enters state 2 with age reset. It is freed four frames later, while
        // DrawBurstShot shrinks it to nothing.
        if (o->age == 48) {
            o->state = 2;
            o->age = 0;
        }
    } else if (o->age >= 4) {
        Free(o);
    }
}

// Quirk: the swarm never times out; a phase end only makes it harmless
// (state 3), and it is freed once drawn back into Vau.
void MoveOrbitShot(AttackObject* o) {
    const EnemySlot& vau = Vau();
    const int r = GetRandomUpTo(24);
    // Speed is re-rolled every frame in the range 6 to 9.2.
    o->speed = (float)(6 + 0.2 * GetRandomUpTo(16));
    const float cx = vau.x, cy = vau.y - 16;
    const int distance = GetDistanceSquared((int)o->x, (int)o->y, (int)cx, (int)cy);
    if (o->param0 == 0) {
        static constexpr int kLeash[5] = {80, 108, 140, 170, 200};
        // The leash radius rises with difficulty and is jittered by ±12, with difficulty clamped
        // so the table read stays in range. For example, difficulty 2 with r = 12 gives 140, so a
        // shot more than 140 px from Vau's center (16 above its origin) turns back inward.
        const int leash = (kLeash[std::clamp((int)g_difficulty, 0, 4)] + r - 12) & 255;
        if (distance > leash * leash) {
            const int aim = Aim(o, cx, cy);
            o->angle = (uint8_t)((aim + 1 + GetRandomUpTo(48) - 24) & 255);
        } else {
            // Inside the leash the shot wanders by up to ±32 steps from its current heading.
            o->angle = (uint8_t)((o->angle + 224 + GetRandomUpTo(64)) & 255);
        }
        // 0.8 of Vau's own velocity is added so the swarm keeps up as Vau moves.
        o->vx = (float)(o->speed * g_cosTable[o->angle] / 256 + 0.8 * vau.vx);
        o->vy = (float)(o->speed * g_negSinTable[o->angle] / 256 + 0.8 * vau.vy);
        // The recall starts when Vau is in its orbit action on frame 12 after age 32. Every swarm
        // shot then switches to homing.
        if (vau.state == ENEMY_STATE_ACTION && vau.action == VAU_ACTION_ORBIT && vau.frame == 12 &&
            vau.age > 32) {
            o->param0 = 1;
            o->speed = 0.0f;
        }
    } else {
        o->speed = (float)(o->speed + 0.1);
        o->angle = (uint8_t)((Aim(o, cx, cy) + 1) & 255);
        AimShotVelocity(o);
        // 144 is 12 squared, so a shot is freed once it is within 12 px of Vau's center.
        if (distance < 144) Free(o);
    }
}

void MovePellet(AttackObject* o) {
    // A param0 above 100 marks a landing-burst pellet. It only slows down and is freed at age 50.
    if (o->param0 > 100) {
        o->vx = (float)(o->vx * 0.9);
        o->vy = (float)(o->vy * 0.9);
        if (o->age >= 50) Free(o);
        return;
    }
    if (o->age == 56) {
        const PlayerState& p = g_players[g_activePlayer];
        o->angle = (uint8_t)Aim(o, p.x, p.y);
        // Other pellets wait until age 56, then aim at the active player at speed 8 − 2 × param0.
        // For example, param0 1 gives 6 and param0 3 gives 2. They are freed at age 301.
        SetVelocity(o, 8 - 2 * o->param0, o->angle);
    }
    if (o->age >= 301) Free(o);
}

// ---------------------------------------------------------------- drawing

SpriteCell* Cell(int sheet, int cell) {
    // The double modulo wraps negative cell numbers into range, e.g. −1 becomes SHEET_CELLS − 1.
    return &g_spriteSheets[sheet][((cell % SHEET_CELLS) + SHEET_CELLS) % SHEET_CELLS];
}

void Sprite(float x, float y, double scale, double angle, SpriteCell* cell, int s) {
    DrawSpriteRotatedCam((int)x, (int)y + s, scale, angle, cell, 1, 0, 1);
}

double Turn(int a) {
    // Converts a 0–255 angle to radians, mirrored so that a = 0 gives a full turn, the same as no
    // rotation.
    return (256 - (a & 255)) * kTurnStep;
}

void DrawBlast(const AttackObject* o, int s) {
    const int a = o->age;
    // p1 alternates 224 and 255 every four frames. p2 falls from 64 to 8 over each eight-frame
    // cycle while its layer grows 0.03 per frame, which gives a pulse.
    double p1 = 224 + 31 * ((a / 4) % 2), p2 = 8 * (8 - a % 8);
    // From age 232 both alphas scale by (240 − age) / 8 and reach zero at 240, the frame MoveBlast
    // frees the blast.
    if (a >= 232) {
        p1 = p1 * (240 - a) / 8;
        p2 = p2 * (240 - a) / 8;
    }
    SpriteCell* cell = Cell(119, (a / 2) % 4);
    SetBlendMode(BLEND_MODE_ADD, (int)p1);
    Sprite(o->x, o->y, 1.5, Turn(o->angle), cell, s);
    SetBlendMode(BLEND_MODE_ADD, (int)p2);
    Sprite(o->x, o->y, 1.5 + 0.03 * (a % 8), Turn(o->angle), cell, s);
}

void DrawDashBox(const AttackObject* o, int s) {
    const EnemySlot& vau = Vau();
    // Draws up to five ghosts from Vau's position history, no more than the box's age, so a
    // one-frame box shows one ghost. Alphas run 128, 102, 76, 51, 25.
    for (int i = 0; i <= 4 && i + 1 <= o->age; i++) {
        SetBlendMode(BLEND_MODE_ADD, (640 - 128 * i) / 5);
        Sprite(vau.xHistory[i], vau.yHistory[i] - 16, 1.5, Turn(vau.angleHistory[i]), Cell(125, 0), s);
    }
    SetBlendMode(BLEND_MODE_ADD, 224 + 8 * ((o->age / 4) % 2));
    Sprite(o->x, o->y - 16, 1.5, Turn(vau.angle), Cell(125, 0), s);
}

void DrawBurstShot(const AttackObject* o, int s) {
    const int a = o->age;
    // r1 turns back 16 steps per frame and r2 forward 43, so the two layers counter-spin.
    if (a == 0) return;
    const double r1 = (255 - (16 * a) % 256) * kTurnStep, r2 = ((43 * a) % 256) * kTurnStep;
    if (o->state == ATTACK_STATE_ACTIVE) {
        SetBlendMode(BLEND_MODE_ADD, 224);
        Sprite(o->x, o->y, 0.4 + 0.015 * ((a / 2) % 2), r1, Cell(91, 0), s);
        Sprite(o->x, o->y, 0.4 + 0.015 * ((a / 4) % 2) + 0.03 * ((a / 2) % 2), r2, Cell(90, 0), s);
        // The third layer fades from 128 to 8 over each 16-frame cycle while it grows.
        SetBlendMode(BLEND_MODE_ADD, 8 * (16 - a % 16));
        Sprite(o->x, o->y, 0.4 + 0.015 * ((a / 2) % 2) + 0.01 * (a % 16), r1, Cell(91, 0), s);
        return;
    }
    // Blend parameters that go negative are clamped by the platform.
    SetBlendMode(BLEND_MODE_ADD, 56 * (4 - a));
    Sprite(o->x, o->y, (0.4 + 0.015 * ((a / 2) % 2)) * (4 - a) / 4, r1, Cell(91, 0), s);
    Sprite(o->x, o->y, (0.4 + 0.02 * ((a / 4) % 2) + 0.04 * ((a / 2) % 2)) * (4 - a) / 4, r2, Cell(90, 0), s);
}

void DrawOrbitShot(const AttackObject* o, int s) {
    if (o->age == 0) return;
    SetBlendMode(BLEND_MODE_ADD, 128);
    Sprite(o->x, o->y, 1, 0, Cell(92, 1), s);
    SetBlendMode(BLEND_MODE_NONE, 255);
    // Adding selfIndex offsets each shot's three-cell animation, so neighbouring shots don't
    // flicker in step.
    Sprite(o->x, o->y - 2, 1, 0, Cell(130, (o->age / 2 + o->selfIndex) % 3), s);
}

} // namespace

// The pass shot's drawing, shared with Sug's (cell 0 for Vau, 1 for Sug).
void DrawStage4PassShot(const AttackObject* o, int cell, int s) {
    // The streak runs back to the sixteenth history point. Its alpha 2 × (64 − age) reaches zero
    // at age 64, when MovePass frees an active pass.
    SetBlendMode(BLEND_MODE_ADD, 2 * (64 - o->age));
    DrawSpriteBetweenPoints(o->x, o->y - 16 + s, o->xHistory[15], (float)(o->yHistory[15] - 16 + s), 160,
                            o->angle, Cell(133, 0), 1);
    if (o->state == 2) return;
    for (int i = 0; i <= 4 && i + 1 <= o->age; i++) {
        SetBlendMode(BLEND_MODE_ADD, (640 - 128 * i) / 5);
        Sprite(o->xHistory[i], o->yHistory[i] - 16, 1.2000000476837158, Turn(o->angleHistory[i]),
               Cell(132, cell), s);
    }
    SetBlendMode(BLEND_MODE_ADD, 224);
    Sprite(o->x, o->y - 16, 1.2000000476837158, Turn(o->angle), Cell(132, cell), s);
}

void MoveStage4PassShot(AttackObject* o) {
    MovePass(o);
}

void VauInitShot(AttackObject* o, int param) {
    const PlayerState& p = g_players[g_activePlayer];
    const EnemySlot& vau = Vau();
    switch (o->ownerAction) {
    case VAU_SHOT_BLAST: {
        int a = Aim(o, p.x, p.y);
        // The aim is clamped to within 16 steps of horizontal. Facing 0 maps 17–127 to 16 and
        // 128–239 to 240; any other facing clamps to 112–144.
        if (o->facing == 0) {
            if (a >= 17 && a <= 127) a = 16;
            if (a >= 128 && a <= 239) a = 240;
        } else {
            if (a < 112) a = 112;
            if (a > 144) a = 144;
        }
        o->angle = (uint8_t)a;
        AimShotVelocity(o);
        o->persistsOnHit = 1;
        g_shakeTimer = 16;
        SpawnEffect(o->x, o->y, EFFECT_SHOT_LAUNCH, 12, o->angle, 0);
        PlaySoundEffect(SE_ACT02, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_SHOT06, SOUND_PLAY_BACKGROUND);
        break;
    }
    case VAU_SHOT_DASH_BOX:
        o->persistsOnHit = 1;
        SpawnEffect(o->x, o->y, EFFECT_SHOT_LAUNCH, 12, vau.angle, 0);
        SpawnEffect(o->x, o->y, EFFECT_SHOT_LAUNCH, 12, vau.angle, 0);
        PlaySoundEffect(SE_ACT13, SOUND_PLAY_BACKGROUND);
        break;
    case VAU_SHOT_PASS:
        o->persistsOnHit = 1;
        o->angle = vau.angle;
        // Launch effects are spawned only while Vau's work0 is 0.
        if (vau.work0 == 0) {
            SpawnEffect(o->x, o->y, EFFECT_SHOT_LAUNCH, 12, vau.angle, 0);
            SpawnEffect(o->x, o->y, EFFECT_SHOT_LAUNCH, 12, vau.angle, 0);
        }
        PlaySoundEffect(SE_ACT15, SOUND_PLAY_BACKGROUND);
        break;
    case VAU_SHOT_WALL_BURST: {
        // The param holds a ring k = param / 8 and a spoke param % 8. Each ring is 3 faster and
        // turned half a spoke, e.g. param 11 gives speed 15 at angle 112.
        const int k = param / 8;
        o->speed = (float)(12 + 3 * k);
        o->angle = (uint8_t)((32 * (param % 8) + 16 * k) & 255);
        AimShotVelocity(o);
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
        break;
    }
    case VAU_SHOT_ORBIT: {
        int angle, speed;
        // Easy levels spread the swarm over eight 32-step sectors at speed 1 to 7. Harder levels
        // use four 64-step quadrants with a top speed of 9, 11 or 13.
        if (g_difficulty <= 1) {
            angle = GetRandomUpTo(31) + 32 * (param % 8);
            speed = GetRandomUpTo(12);
        } else {
            angle = GetRandomUpTo(63) + 64 * (param % 4);
            speed = GetRandomUpTo(g_difficulty == 2 ? 16 : g_difficulty == 3 ? 20 : 24);
        }
        o->angle = (uint8_t)(angle & 255);
        o->speed = (float)(1 + 0.5 * speed);
        AimShotVelocity(o);
        // The start is jittered around Vau and includes one frame of the shot's velocity.
        o->x = vau.x + GetRandomUpTo(16) + o->vx - 8;
        o->y = vau.y + GetRandomUpTo(16) + o->vy - 8;
        o->ownerFrame = 0;
        o->persistsOnHit = 1;
        break;
    }
    case VAU_SHOT_PELLET:
        o->param0 = (int16_t)param;
        if (param > 100) {
            const int j = param - 101;
            // j = param − 101. Difficulty 0 gives eight 32-step directions. Otherwise each ring of
            // 16 spans the circle, turned 8 from the last and 4 faster (7 at difficulty 4); for
            // example, j = 17 gives angle 24 and speed 20.
            o->angle = (uint8_t)(g_difficulty == 0 ? (32 * j) & 255 : (16 * j + 8 * (j / 16)) & 255);
            o->speed = (float)(g_difficulty == 4 ? 16 + 7 * (j / 16) : 16 + 4 * (j / 16));
            AimShotVelocity(o);
        }
        break;
    default: break;
    }
}

void VauMoveShot(AttackObject* o) {
    // The dash box and unknown kinds have no case here and only move by their velocity.
    switch (o->ownerAction) {
    case VAU_SHOT_BLAST: MoveBlast(o); break;
    case VAU_SHOT_PASS: MovePass(o); break;
    case VAU_SHOT_WALL_BURST: MoveWallBurst(o); break;
    case VAU_SHOT_ORBIT: MoveOrbitShot(o); break;
    case VAU_SHOT_PELLET: MovePellet(o); break;
    default: break;
    }
    if (o->state != ATTACK_STATE_FREE) Move(o);
}

void VauShotHitsPlayer(AttackObject* o, PlayerState* p) {
    EnemySlot& vau = Vau();
    switch (o->ownerAction) {
    case VAU_SHOT_BLAST:
        SpawnHitEffect(p, 0, 0);
        SpawnHitRing(p);
        SpawnHitFan(p, o->angle);
        p->vy = -0.2f;
        // The caught player is held 240 frames, or 120 with no hp left. Marking work1 and clearing
        // Vau's hitStop tells Vau's script the blast caught a player.
        p->hitStop = p->hp <= 0 ? 120 : 240;
        Flash(8, 10);
        vau.work1 = VAU_BLAST_CAUGHT;
        vau.hitStop = 0;
        o->state = 2;
        o->age = 0;
        o->vx = o->vy = 0.0f;
        // Two rings of eight sectors; the second ring is 3.2 faster.
        for (int i = 0; i < 16; i++) {
            const int direction = (32 * (i % 8) + GetRandomUpTo(31)) & 255;
            const double speed = 2.5 + 0.2 * (GetRandomUpTo(16) + 16 * (i / 8));
            SpawnMovingEffect(o->x, o->y, (float)speed, direction, EFFECT_VAU_ORB, SPARK_LIFE, true, 0);
        }
        PlayHitSound(p);
        break;
    case VAU_SHOT_DASH_BOX:
    case VAU_SHOT_PASS:
        SpawnHitEffect(p, 0, 0);
        SpawnHitRing(p);
        SpawnHitFan(p, o->facing == 1 ? 72 : 56);
        p->vy = -14.0f;
        p->hitStop = 8;
        g_freezeTimer = 16;
        Flash(8, 10);
        // The owner's slot is used rather than Vau's, so a Sug pass shot clears Sug's hitStop.
        GetShotOwnerSlot(o)->hitStop = 0;
        PlayHitSound(p);
        break;
    case VAU_SHOT_ORBIT:
        SpawnHitEffect(p, 1, GetRandomUpTo(255));
        g_flashLength = 8;
        g_flashTimer = 2;
        if (p->state >= PLAYER_STATE_DOWN) {
            SpawnHitRing(p);
            g_flashTimer = 6;
        }
        // The orbit shot isn't freed on a hit, since it persists. The two-frame invulnerability
        // lets the swarm hit again every few frames.
        p->invulnerableTimer = 2;
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
        break;
    default: // the wall bursts and pellets
        SpawnHitEffect(p, 0, 0);
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
        // Only wall bursts and pellets are used up by a hit.
        Free(o);
        break;
    }
}

void VauDrawShots(AttackObject* o) {
    // Filter mode 0 is used for the orbit swarm only; every other kind uses 1.
    SetDrawFilterMode(o->ownerAction == VAU_SHOT_ORBIT ? 0 : 1);
    const int s = GetScreenShakeOffset();
    switch (o->ownerAction) {
    case VAU_SHOT_BLAST: DrawBlast(o, s); break;
    case VAU_SHOT_DASH_BOX: DrawDashBox(o, s); break;
    case VAU_SHOT_WALL_BURST:
    case VAU_SHOT_PELLET: DrawBurstShot(o, s); break;
    case VAU_SHOT_ORBIT: DrawOrbitShot(o, s); break;
    case VAU_SHOT_PASS: DrawStage4PassShot(o, 0, s); break;
    default: break;
    }
}
