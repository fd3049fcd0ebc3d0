// Kdg, a floating sorcerer. It has no gravity: it hangs at its height with
// a slow bob and glides left and right. When the active character comes
// near, it spins in place inside a box that fills the stun gauge and, half
// way through the spin, calls down lightning: a warning column that falls
// onto the floor and narrows, then a screen-high bolt with a flash and a
// heavy shake. From difficulty 2 on a gliding Kdg may also stop and spin at
// random. Every random draw comes from the stream all enemies share, so each
// one happens exactly where it stands.
#include <cmath>
#include <cstdint>

#include "enemy/enemy_types.h"
#include "player/table_builder.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effect_draw.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow KDG_ACTION_ROWS[] = {
    PlainImage(0, 1, 1, 1),                                   // hover
    PlainImage(1, 2, 2, 1),                                   // glide
    PlainImage(2, 1, 1, 1),                                   // drift
    PlainImage(3, 3, 3, 1),                                   // hurt
    PlainImage(4, 6, 6, 1),                                   // down
    PlainImage(5, 1, 1, 1),                                   // spare pose
    {6, 6, 6, 1, 32, 24, 0, 90, 100, 0, 0, 2, 0, 0, 0, 0.0f}, // action 0: spin
    {7, 6, 6, 1, 36, 28, 0, 90, 100, 0, 0, 2, 1, 0, 0, 0.0f}, // the bolt (no action plays it)
};

// Images 0-5 are not advanced by their durations: KdgAnimFrame picks their
// cells. The bolt's box spans 600 px above and below its centre.
constexpr FrameRow KDG_FRAME_ROWS[] = {
    {"0, 2", "1", "64 x 64, (32, 64)", "-"},
    {"1", "1 x2", "64 x 64, (32, 64)", "-"},
    {"3", "1 x3", "64 x 64, (32, 60)", "-"},
    {"4", "3 x6", "72 x 40, (36, 36)", "-"},
    {"5", "1", "48 x 48, (24, 48)", "-"},
    {"6", "48, 2, 2, 2, 90, 90", "64 x 64, (32, 64)", "-", "1: 1, 64; box 0, 0, 56 x 56"},
    {"7", "16, 2, 2, 2, 60, 60", "64 x 64, (32, 64)", "0, 0, 32 x 1200"},
};

constexpr ActionTable KDG_ACTIONS = ExpandActionRows(KDG_ACTION_ROWS);
constexpr FrameTable KDG_FRAMES = ExpandFrameRows(KDG_FRAME_ROWS);

enum : uint8_t { KDG_ACTION_SPIN = 0 };
enum : uint8_t { KDG_IMAGE_SPIN = 6, KDG_IMAGE_BOLT = 7 };
enum : uint8_t { SPIN_FRAME_CALL = 4, SPIN_FRAME_LAST = 5 };
// The bolt's phases in its `state`.
enum : uint8_t { BOLT_GONE = 0, BOLT_STRIKING = 1, BOLT_WARNING = 2, BOLT_FADING = 3 };

constexpr float kGlideSpeed = 1.75f;
constexpr int kSheetBolt = 4;  // e_ef_04
constexpr int kSheetFlash = 6; // e_ef_06

struct Target {
    float dx, dy;
};

Target LookAtTarget(const EnemySlot* e) {
    const PlayerState& p = g_players[g_activePlayer];
    return {p.x - e->x, p.y - e->y};
}

bool IsAhead(const EnemySlot* e, const Target& t) {
    return e->facing == 1 ? t.dx < 0.0f : t.dx >= 0.0f;
}

void Turn(EnemySlot* e) {
    e->facing = e->facing ? 0 : 1;
    e->vx = -e->vx;
}

void Stop(EnemySlot* e) {
    e->state = ENEMY_STATE_IDLE;
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->age = 0;
}

// A wall (or the side of the arena) held the slot where it was.
bool AtWall(const EnemySlot* e) {
    return (int)e->x == e->xHistory[0] && e->age > 0;
}

// The bob: a 96-frame sine, each slot 8 frames further on, taken up again
// whenever the slot has slowed to a drift.
void Bob(EnemySlot* e) {
    if (std::fabs(e->vy) <= 0.3) {
        const int64_t phase = (int64_t)((g_modeFrame + 8 * (int)e->slotIndex) * 2.6666666);
        const int k = (int)(((phase % 256) + 256) % 256);
        e->vy = (float)(0.3 * g_negSinTable[k] / 256);
    } else {
        e->vy = (float)(e->vy * 0.9);
    }
}

void Appear(EnemySlot* e) {
    if (e->age == 1) SpawnEnemyAppearEffect(e);
    if (e->age == 32) SpawnEnemyAppearSparks(e);
    if (e->age >= 90 && g_modeFrame - g_bossIntroFrame >= PLAY_FRAME_START) {
        e->state = ENEMY_STATE_IDLE;
        e->image = ENEMY_IMAGE_STAND;
        e->age = 0;
    }
}

void Hover(EnemySlot* e) {
    e->vx = (float)(e->vx * 0.9);
    Bob(e);
    e->image = ENEMY_IMAGE_STAND;
    if (e->age == 12) {
        // One look for the character; the next chance comes after a glide.
        const Target t = LookAtTarget(e);
        if (g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA) {
            if (std::fabs(t.dy) < 230.0f && std::fabs(t.dx) < 200.0f) {
                if (t.dx > 0.0f)
                    e->facing = 0;
                else if (t.dx < 0.0f)
                    e->facing = 1;
                StartEnemyAction(e, KDG_ACTION_SPIN);
            }
        } else if (IsAhead(e, t) && std::fabs(t.dy) < 200.0f && std::fabs(t.dx) < 100.0f) {
            StartEnemyAction(e, KDG_ACTION_SPIN);
        }
    }
    if (e->age >= 24) {
        const int r = GetRandomUpTo(16);
        if (r == 1) {
            e->state = ENEMY_STATE_MOVE;
            e->age = 0;
            e->vx = e->facing ? -kGlideSpeed : kGlideSpeed;
        }
    }
    e->x += e->vx;
    e->y += e->vy;
    CollideEnemyWithMap(e);
}

void Glide(EnemySlot* e) {
    Bob(e);
    e->image = ENEMY_IMAGE_MOVE;
    e->x += e->vx;
    e->y += e->vy;
    if (e->age > 24) {
        const int r = GetRandomUpTo(8);
        if (r == 1) {
            const Target t = LookAtTarget(e);
            if (IsAhead(e, t) && std::fabs(t.dx) < 100.0f) {
                Stop(e); // at any height
                return;
            }
        }
    }
    const int r = GetRandomUpTo(120);
    if (e->age >= 100 + r) {
        Stop(e);
        return;
    }
    if (g_difficulty >= DIFFICULTY_HARD) {
        const int spin = GetRandomUpTo(512);
        if (spin == 0) {
            Stop(e);
            StartEnemyAction(e, KDG_ACTION_SPIN);
            return;
        }
    }
    CollideEnemyWithMap(e);
    if (e->vx != 0.0f && AtWall(e)) Turn(e);
}

// After every action, since the slot is always airborne.
void Drift(EnemySlot* e) {
    e->image = ENEMY_IMAGE_AIR;
    e->vx = (float)(e->vx * 0.9);
    Bob(e);
    e->x += e->vx;
    e->y += e->vy;
    CollideEnemyWithMap(e);
    const int r = GetRandomUpTo(32);
    if (e->age >= 64 - r) {
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
    if (std::fabs(e->vx) >= 1.0f && AtWall(e)) Turn(e);
}

bool OwnerStruck(const AttackObject* obj) {
    if (obj->ownerIndex >= ENEMY_SLOT_COUNT) return true; // an owner outside the pool: nothing to call it
    return g_enemySlots[obj->ownerIndex].state >= ENEMY_STATE_HURT;
}

// The warning falls 12 px a frame onto the floor below and rests there
// (flagA: in the air; flagB: on a slope) until it strikes.
void Warn(AttackObject* obj) {
    if (OwnerStruck(obj)) {
        obj->state = BOLT_GONE; // a hurt or downed Kdg calls nothing down
        return;
    }
    obj->x += obj->vx;
    obj->y += 12.0f;
    obj->vy = 12.0f;
    const int r = CollideWithSlopes((int)obj->x, &obj->y, (int)obj->vx, (int)obj->vy, 24, 28, 1, obj->flagA);
    if (r > 0 && obj->vy > 0.0f) {
        obj->flagB = 1;
        obj->vy = 0.0f;
        obj->flagA = 0;
    } else if (obj->flagA) {
        obj->flagB = 0;
    }
    if (CollideWithGround(&obj->x, &obj->y, obj->xHistory[0], obj->yHistory[0], 28, 28, 0, 1, obj->flagA) > 0)
        obj->vy = 0.0f;
    if (obj->flagB == 0 && QueryTilesInBox((int)obj->x, (int)obj->y + 1, 28, 28, 0, 1) == 0) obj->flagA = 1;
    if (obj->age >= 32) {
        obj->state = BOLT_STRIKING;
        obj->age = 0;
        g_shakeTimer = 24;
        g_flashTimer = 4;
        g_flashLength = 8;
        PlaySoundEffect(SE_SHOT03, 1);
    }
}

void Strike(AttackObject* obj) {
    if (obj->age % 4 != 0) SpawnEffect(obj->x, obj->y + 20, EFFECT_SHOT_SPARK, 8, 0, 0);
    if (obj->age >= 48 || OwnerStruck(obj)) {
        obj->state = BOLT_FADING;
        obj->age = 0;
    }
}

void Fade(AttackObject* obj) {
    if (obj->age >= 16) obj->state = BOLT_GONE;
}

void AddBlend(int alpha) {
    SetBlendMode(BLEND_MODE_ADD, alpha);
}

// Three yellow columns narrowing to nothing as the strike nears.
void DrawWarning(const AttackObject* obj) {
    const ScreenColor yellow = MakeScreenColor(255, 224, 0);
    const int a = obj->age, left = 32 - obj->age;
    AddBlend(4 * a);
    DrawBoxCam((int)(obj->x - 2 * left), 0, (int)(obj->x + 2 * left), 600, yellow, 1, 1);
    AddBlend(a);
    DrawBoxCam((int)(obj->x - 2.5 * left), 0, (int)(obj->x + 2.5 * left), 600, yellow, 1, 1);
    DrawBoxCam((int)(obj->x - 3 * left), 0, (int)(obj->x + 3 * left), 600, yellow, 1, 1);
}

void DrawStrike(const AttackObject* obj, int s) {
    const int x = (int)obj->x, y = (int)obj->y + s;
    if (obj->age < 8) {
        const int w = obj->age * 180 / 8;
        AddBlend((8 - obj->age) * 16);
        if (SpriteCell* flash = EnemyEffectCell(kSheetFlash, 0))
            DrawSpriteStretchedCam(x - w, y - 620, x + w, y + 20, flash, 1, 1);
    }
    const int n = (obj->age / 2) % 10;
    AddBlend(224);
    if (SpriteCell* bolt = EnemyEffectCell(kSheetBolt, (n + 3 * obj->selfIndex) % 5))
        DrawSpriteRotatedCam(x, y - 300, 2.0, 0.0, bolt, 1, n / 5, 1);
}

// A beam narrowing from 128 px to nothing.
void DrawFading(const AttackObject* obj, int s) {
    const int x = (int)obj->x, y = (int)obj->y + s;
    AddBlend((16 - obj->age) * 224 / 16);
    if (SpriteCell* beam = EnemyEffectCell(kSheetBolt, (obj->age / 2 + 3 * obj->selfIndex) % 5))
        DrawSpriteStretchedCam(x + (obj->age - 16) * 64 / 16, y - 620, x + (16 - obj->age) * 64 / 16, y + 20,
                               beam, 1, 1);
}

} // namespace

void KdgInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], KDG_ACTIONS);
}

void KdgInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], KDG_FRAMES);
}

// Quirk: the map tells a fall by comparing y with its last whole pixel, so a
// Kdg bobbing up into a platform from below reads as falling and is set onto
// the platform, where it hovers on.
void KdgBehaviour(EnemySlot* e, int) {
    e->airborne = 1;
    e->passPlatforms = 1;
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Appear(e); break;
    case ENEMY_STATE_IDLE: Hover(e); break;
    case ENEMY_STATE_MOVE: Glide(e); break;
    case ENEMY_STATE_AIR: Drift(e); break;
    default: break;
    }
}

// The spin holds the slot still and, 32 ticks into its fifth frame, calls
// the bolts as the bolt's image: one under the Kdg, on difficulty 2 one on
// the character, on 3-4 one 48 px to each side of the character.
void KdgActionHandler(EnemySlot* e) {
    if (e->action != KDG_ACTION_SPIN) return;
    e->vx = 0.0f;
    e->vy = 0.0f;
    if (e->frame == SPIN_FRAME_CALL && e->age == 32) {
        e->image = KDG_IMAGE_BOLT;
        SpawnEnemyShot(e, 0);
        if (g_difficulty == DIFFICULTY_HARD) {
            SpawnEnemyShot(e, 2);
        } else if (g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA) {
            SpawnEnemyShot(e, 1);
            SpawnEnemyShot(e, 2);
        }
        e->image = KDG_IMAGE_SPIN;
    }
}

// The spin's box sounds as it comes out. A bolt starts as a warning in the
// air at y 264, under the Kdg or, called on the character, at its x (48 px
// to either side of it on difficulties 3-4).
void KdgSetUpShot(AttackObject* obj, int param) {
    if (obj->ownerAction != KDG_IMAGE_BOLT) {
        PlaySoundEffect(SE_ACT01, 1);
        return;
    }
    obj->flagA = 1;
    obj->state = BOLT_WARNING;
    obj->persistsOnHit = 1;
    obj->y = 264.0f;
    PlaySoundEffect(SE_CHRG00, 1);
    if (param != 0) {
        const PlayerState& p = g_players[g_activePlayer];
        if (g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA)
            obj->x = p.x - 48 + 96 * (param - 1);
        else
            obj->x = p.x;
    }
}

void KdgMoveShot(AttackObject* obj) {
    switch (obj->state) {
    case BOLT_WARNING: Warn(obj); break;
    case BOLT_STRIKING: Strike(obj); break;
    case BOLT_FADING: Fade(obj); break;
    default: break;
    }
}

int KdgAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_MOVE: return (e->age / 6) % 2;
    case ENEMY_STATE_ACTION:
        // The spin cues the drawing's flicker through knockback, written
        // each time the slot is drawn.
        if (e->frame >= 1 && e->frame <= SPIN_FRAME_CALL) {
            e->knockback = KNOCKBACK_STUN_2;
            return (g_modeFrame / 4) % 5 + 1;
        }
        if (e->frame == SPIN_FRAME_LAST) {
            e->knockback = KNOCKBACK_STUN;
            return 2;
        }
        return 0;
    case ENEMY_STATE_HURT: return e->age / 4 < 2 ? e->age / 4 : 2;
    case ENEMY_STATE_DOWN: return e->age / 4 < 5 ? e->age / 4 : 5;
    default: return 0;
    }
}

// Drawn by the object's phase alone.
void KdgDrawShots(AttackObject* obj) {
    SetDrawFilterMode(1);
    const int s = GetScreenShakeOffset();
    switch (obj->state) {
    case BOLT_WARNING: DrawWarning(obj); break;
    case BOLT_STRIKING: DrawStrike(obj, s); break;
    case BOLT_FADING: DrawFading(obj, s); break;
    default: break;
    }
}
