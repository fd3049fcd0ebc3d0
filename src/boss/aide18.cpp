// The stage-3 aide (type 18). It floats behind Zet and does what Zet tells
// it: fans of aimed shots from the top or bottom of the arena, or a shadow
// (or mirror image) of Zet from which Zet's blows are repeated. It cannot be
// hit and leaves when Zet's slot is freed. Its frames are the shared aide
// frame table; only its action table is its own.
#include <cmath>

#include "boss/boss.h"
#include "boss/stage5_common.h"
#include "enemy/enemy_types.h"
#include "platform/platform.h"
#include "player/table_builder.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

// A one-cell image: score 1, correction decay 3, no chain hold, no map hits,
// launch angle 0.
constexpr ActionRow Aide18Image(uint8_t image, uint16_t hurtTime, uint16_t hitStop, uint16_t damage,
                                uint16_t gauge, uint8_t reaction, uint8_t freeFlying, float launchSpeed) {
    return {image, 1, 1, 1,        hurtTime,   hitStop, 0, damage,
            gauge, 3, 1, reaction, freeFlying, 0,       0, launchSpeed};
}

// image, hurtTime, hitStop, damage, gauge, reaction, freeFlying, launchSpeed
constexpr ActionRow AIDE18_ACTION_ROWS[] = {
    Aide18Image(0, 24, 2, 4, 0, 0, 0, 0),     Aide18Image(1, 24, 2, 4, 0, 0, 0, 0),
    Aide18Image(2, 24, 2, 4, 0, 0, 0, 0),     Aide18Image(3, 24, 2, 4, 0, 0, 0, 0),
    Aide18Image(4, 24, 2, 4, 0, 0, 0, 0),     Aide18Image(5, 24, 2, 4, 0, 0, 0, 0),
    Aide18Image(6, 16, 12, 16, 18, 0, 1, 12), // action 0: barrage from the top
    Aide18Image(7, 16, 12, 16, 18, 0, 1, 12), // action 1: barrage from the bottom
    Aide18Image(8, 24, 12, 3, 2, 1, 1, 0),    // action 2: shadow or mirror
    Aide18Image(9, 24, 12, 3, 2, 1, 1, 0),    // action 3: glide into position
};

constexpr ActionTable AIDE18_ACTIONS = ExpandActionRows(AIDE18_ACTION_ROWS);

// Values of work0 while in action 2 or 3. Shadow and GlideIntoPlace switch on them, and
// GlideIntoPlace writes the mode back after StartEnemyAction(e, 2) so it carries into action 2.
enum { MODE_SHADOW = 0, MODE_MIRROR_BELOW = 1, MODE_MIRROR_ABOVE = 2, MODE_SHADOW_ENDING = 3 };
enum { ZET_PARRIED = 99 };
constexpr int kLate = 15; // the oldest entry of Zet's 16-entry position history
constexpr double kTurnStep = 0.0245436875;

// Folds any int into 0..255, negatives included: Wrap(-3) = (-3 + 256) % 256 = 253, and Wrap(300)
// = 44.
int Wrap(int d) {
    return ((d % 256) + 256) % 256;
}

// Zet always lives in enemy slot 1; every routine here reads its position, state, facing, action
// and work fields through this.
EnemySlot& Zet() {
    return g_enemySlots[1];
}

// Resetting age with the AIR state makes Aide18Behaviour hand the next frames to FloatBehindZet.
void Float(EnemySlot* e) {
    e->state = ENEMY_STATE_AIR;
    e->age = 0;
}

void Trail(const EnemySlot* e) {
    // The trail puff leaves at 58 plus GetRandomUpTo(12), at a speed of 1.5 plus 0.35 per random
    // step, once per frame.
    const int direction = GetRandomUpTo(12) + 58;
    const int speed = GetRandomUpTo(10);
    SpawnMovingEffect(e->x, e->y, (float)(speed * 0.35 + 1.5), direction, EFFECT_AIDE_TRAIL, 8, true, 0);
}

// Drifts towards a point 96 above Zet and 64 behind it.
void FloatBehindZet(EnemySlot* e) {
    const EnemySlot& z = Zet();
    // facing 1 gives z.x + 64 and facing 0 gives z.x - 64.
    const int tx = (int)(z.x + 128 * z.facing - 64);
    const int ty = (int)(z.y - 96);
    // 257 minus the direction, wrapped, is the index used into g_cosTable and g_negSinTable below.
    const int d = Wrap(257 - GetDirectionBetween((int)e->x, (int)e->y, tx, ty));
    // 9216 is 96 squared, so far means more than 96 px from the target; then it blends toward
    // speed 9 with weight 24 plus a random part, otherwise speed 5 with weight 8 plus a random
    // part.
    const bool far = GetDistanceSquared((int)e->x, (int)e->y, tx, ty) > 9216;
    const int speed = far ? 9 : 5;
    const int k = far ? 24 : 8;
    const int keep = GetRandomUpTo(k + 8);
    BlendVector(&e->vx, &e->vy, speed * g_cosTable[d] / 256, speed * g_negSinTable[d] / 256, k + keep, 1);
    e->x += e->vx;
    e->y += e->vy;
}

struct Barrage {
    int every, count, window, last;
};

// every is the volley spacing in frames, count the shots per volley, window the last age % 96 that
// may fire, last the age where firing stops. Difficulty 1 and unknown values take the default.
Barrage BarrageFor(int difficulty) {
    switch (difficulty) {
    case 0: return {16, 2, 64, 220};
    case 2: return {6, 6, 64, 308};
    case 3: return {4, 8, 64, 328};
    case 4: return {4, 10, 80, 328};
    default: return {8, 4, 64, 272};
    }
}

void RunBarrage(EnemySlot* e, float y) {
    // Checked first each frame, so a hurt Zet ends the barrage in any of its stages.
    if (Zet().state >= ENEMY_STATE_HURT) {
        Float(e); // the barrage is abandoned
        return;
    }
    const int age = e->age;
    // For 64 frames the velocity is a twelfth of the gap to (400, y); from x = 100 that is vx =
    // 25.
    if (age < 64) {
        e->vx = (400 - e->x) / 12;
        e->vy = (y - e->y) / 12;
    } else if (age < 80) {
        e->vx = (float)(e->vx * 0.5);
        e->vy = (float)(e->vy * 0.5);
        if (std::fabs(e->vx) < 0.1f) e->vx = 0;
        if (std::fabs(e->vy) < 0.1f) e->vy = 0;
    } else if (age < 328) {
        const Barrage b = BarrageFor(g_difficulty);
        // Default case: age % 8 == 1, age % 96 ≤ 64 and age < 272 fire four shots (params 0-3) at
        // ages 97, 105 … 153 and 193 … 249.
        if (age % b.every == 1 && age % 96 <= b.window && age < b.last)
            for (int p = 0; p < b.count; p++)
                SpawnEnemyShot(e, p);
        // While firing, the aide keeps drifting about (400, y) at speed 5 with a random blend
        // weight of 8 or more.
        const int d = Wrap(257 - GetDirectionBetween((int)e->x, (int)e->y, 400, (int)y));
        const int keep = GetRandomUpTo(16);
        BlendVector(&e->vx, &e->vy, 5 * g_cosTable[d] / 256, 5 * g_negSinTable[d] / 256, keep + 8, 1);
    }
}

void Shadow(EnemySlot* e) {
    const EnemySlot& z = Zet();
    e->vx = 0;
    e->vy = 0;
    switch (e->work0) {
    case MODE_SHADOW:
        e->x = z.xHistory[kLate];
        e->y = z.yHistory[kLate];
        e->facing = z.facing;
        // A parried Zet in action 9 or 10 starts the ending; age restarts so the shadow holds for
        // 64 frames, then floats off.
        if (z.state == ENEMY_STATE_ACTION && (z.action == 9 || z.action == 10) && z.work1 == ZET_PARRIED) {
            e->work0 = MODE_SHADOW_ENDING;
            e->age = 0;
        }
        break;
    case MODE_SHADOW_ENDING:
        if (e->age >= 64) Float(e);
        break;
    case MODE_MIRROR_BELOW:
    case MODE_MIRROR_ABOVE:
        // The mirror reflects Zet about x = 400 (z.x 300 gives 500), sits 224 below or above it
        // and faces the other way.
        e->x = 800 - z.x;
        e->y = e->work0 == MODE_MIRROR_BELOW ? z.y + 224 : z.y - 224;
        e->facing = (uint8_t)(1 - z.facing);
        break;
    default: break;
    }
    // A hurt Zet releases the aide in every mode; age is pinned at 1 otherwise, except in the
    // ending, whose 64-frame count must run.
    if (z.state >= ENEMY_STATE_HURT)
        Float(e);
    else if (e->work0 != MODE_SHADOW_ENDING)
        e->age = 1; // the action lasts until Zet ends it
}

void GlideIntoPlace(EnemySlot* e) {
    const EnemySlot& z = Zet();
    float tx, ty;
    if (e->work0 == MODE_SHADOW) {
        tx = z.xHistory[kLate];
        ty = z.yHistory[kLate];
    } else {
        const bool above = e->work0 == MODE_MIRROR_ABOVE;
        tx = 800 - z.x;
        if (z.work0 == 1 || z.work0 == 2) // Zet jumping up or dropping
            ty = above ? 272 : 496;
        else
            ty = above ? z.y - 224 : z.y + 224;
    }
    // Each frame closes an eighth of the gap: an 80 px gap shrinks by 10.
    e->x += (tx - e->x) / 8;
    e->y += (ty - e->y) / 8;
    // On even boss ticks for the first 52 frames, four sparks leave one per 64-step quarter, each
    // at a random angle inside it.
    if (e->age < 52 && g_bossPhase.tick % 2 == 0)
        for (int j = 0; j < 4; j++) {
            const int direction = 64 * j + GetRandomUpTo(63);
            const int speed = GetRandomUpTo(24);
            SpawnMovingEffect(e->x, e->y - 16, (float)(speed * 0.4 + 7), direction, EFFECT_SPARK_D, 12, false,
                              0);
        }
    // After 64 frames of gliding the aide enters action 2 in the same mode.
    if (e->age >= 64) {
        const int mode = e->work0;
        StartEnemyAction(e, 2);
        e->work0 = mode;
    }
    if (z.state >= ENEMY_STATE_HURT) Float(e);
}

} // namespace

void Aide18InitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], AIDE18_ACTIONS);
}
// Set every frame before anything else, even on the frame the aide frees itself.
void Aide18Behaviour(EnemySlot* e, int) {
    e->hitWindow = 2;
    e->noMapCollision = 2;
    Trail(e);
    // Checked before the state switch, so no other step runs once Zet is gone.
    if (Zet().state == ENEMY_STATE_FREE) {
        e->state = ENEMY_STATE_FREE;
        return;
    }
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
        // The appear state lasts one frame, then shows image 0 and idles.
        if (e->age >= 1) {
            e->age = 0;
            e->image = 0;
            e->state = ENEMY_STATE_IDLE;
        }
        break;
    case ENEMY_STATE_IDLE:
    // Idle and move apply the velocity once and hand over to the AIR drift on the next frame.
    case ENEMY_STATE_MOVE:
        e->x += e->vx;
        e->y += e->vy;
        Float(e);
        break;
    case ENEMY_STATE_AIR: FloatBehindZet(e); break;
    default: break;
    }
}

void Aide18ActionHandler(EnemySlot* e) {
    e->hitWindow = 2;
    e->noMapCollision = 2;
    // Action 2 leaves no trail, so the shadow and mirror show without puffs.
    if (e->action != 2) Trail(e);
    switch (e->action) {
    // Top barrages sit at y 120, bottom ones at y 460.
    case 0: RunBarrage(e, 120); break;
    case 1: RunBarrage(e, 460); break;
    case 2: Shadow(e); break;
    case 3: GlideIntoPlace(e); break;
    default: break;
    }
}

void Aide18InitShot(AttackObject* o, int param) {
    const PlayerState& p = stage5::ActivePlayer();
    const int a = Wrap(257 - GetDirectionBetween((int)o->x, (int)o->y, (int)p.x, (int)p.y));
    // Even params fan to one side and odd ones to the other, each pair one ring wider. Default
    // case: param 3 gives side 1, ring 1, d = a - 34; difficulty 0 param 2 gives a + 48.
    const int side = param % 2;
    const int ring = param / 2;
    int d;
    switch (g_difficulty) {
    case 0:
        d = a + (24 - 48 * side) * (ring + 1);
        o->speed = (float)(o->speed * 0.8);
        break;
    case 2: d = a + (1 - 2 * side) * (12 * ring + 14); break;
    case 3:
        d = a + (1 - 2 * side) * (8 * ring + 12);
        o->speed = (float)(o->speed * 1.25);
        break;
    case 4:
        d = a + (1 - 2 * side) * (8 * ring + 12);
        o->speed = (float)(o->speed * 1.5);
        break;
    default: d = a + (1 - 2 * side) * (16 * ring + 18); break;
    }
    // The offsets may carry d below 0 or past 255, so it is folded back before indexing the
    // tables.
    d = Wrap(d);
    o->vx = o->speed * g_cosTable[d] / 256;
    o->vy = o->speed * g_negSinTable[d] / 256;
    PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
}

void Aide18MoveShot(AttackObject* o) {
    switch (g_difficulty) {
    case 0: ScaleShotVelocityInWindow(o, 0.97f, 16, 36); break;
    case 3: ScaleShotVelocityInWindow(o, 0.95f, 16, 42); break;
    case 4: ScaleShotVelocityInWindow(o, 0.95f, 8, 56); break;
    default: ScaleShotVelocityInWindow(o, 0.97f, 16, 42); break;
    }
    // At age 64 the shot is freed before it moves that frame.
    if (o->age >= 64) {
        o->state = ATTACK_STATE_FREE;
        return;
    }
    o->x += o->vx;
    o->y += o->vy;
}

void Aide18DrawShots(AttackObject* o) {
    const int s = GetScreenShakeOffset();
    SetDrawFilterMode(1);
    SpriteCell* cell = &g_spriteSheets[109][0];
    const double turn = (256 - o->angle) * kTurnStep;
    // Up to four fading copies from xHistory at strengths 64, 48, 32 and 16; copy k is drawn only
    // once age is at least k + 1.
    for (int k = 0; k < 4; k++) {
        if (o->age < k + 1) continue;
        SetBlendMode(BLEND_MODE_ADD, 64 - 16 * k);
        DrawSpriteRotatedCam(o->xHistory[k], o->yHistory[k] + s, 1.4, turn, cell, 1, 0, 1);
    }
    // The shot itself is drawn last and brightest, at 224.
    SetBlendMode(BLEND_MODE_ADD, 224);
    DrawSpriteRotatedCam((int)o->x, (int)o->y + s, 1.4, turn, cell, 1, 0, 1);
}
