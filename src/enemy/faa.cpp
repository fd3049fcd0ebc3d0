// Faa, the homing flyer. It hovers, drifts left and right on short patrols,
// and when the active character is level with it at the right moment it
// winds up and fires one spinning orb that homes on the character for a
// short while; the shot kicks it backward. It never falls: every frame it
// declares itself airborne and able to pass platforms, and it has no
// gravity. Every random draw comes from the stream all enemies share, so
// each one happens exactly where it stands.
#include <cmath>

#include "enemy/enemy_types.h"
#include "enemy/flyer.h"
#include "player/table_builder.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effect_draw.h"

namespace {

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed.
// Rows 0-5 carry attack values that nothing reads.
constexpr ActionRow FAA_ACTION_ROWS[] = {
    {0, 3, 3, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f},    // idle
    {1, 3, 3, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f},    // patrol
    {2, 3, 3, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f},    // air, gliding to a stop
    {3, 2, 2, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f},    // hurt
    {4, 2, 2, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f},    // down
    {5, 1, 1, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f},    // spare single cell
    {6, 5, 5, 1, 16, 12, 0, 48, 30, 0, 0, 0, 1, 0, 0, 6.0f}, // action 0: fire
};

// images, durations, cell and anchor, box, spawn. Images 0-5 keep a box no
// spawn uses and are not advanced by their durations: FaaAnimFrame picks
// their cells.
constexpr FrameRow FAA_FRAME_ROWS[] = {
    {"0, 1, 2", "1 x3", "72 x 72, (36, 72)", "32, 32, 32 x 32"},
    {"3, 4", "1 x2", "72 x 72, (36, 72)", "32, 32, 32 x 32"},
    {"5", "1", "64 x 64, (32, 64)", "32, 32, 32 x 32"},
    {"6", "4, 20, 3, 4, 56", "72 x 72, (36, 72)", "-", "2: 1, 60; box 8, -4, 24 x 24"},
};

constexpr ActionTable FAA_ACTIONS = ExpandActionRows(FAA_ACTION_ROWS);
constexpr FrameTable FAA_FRAMES = ExpandFrameRows(FAA_FRAME_ROWS);

enum : uint8_t { FAA_ACTION_FIRE = 0 };
enum : uint8_t { FIRE_FRAME_SHOT = 2 };

constexpr float kPatrolSpeed = 1.75f;
constexpr int kSheetOrb = SHEET_ENEMY_EFFECT + 3; // e_ef_03

using namespace flyer;

void Idle(EnemySlot* e) {
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->image = ENEMY_IMAGE_STAND;
    // Once per idle spell, at its twelfth frame.
    if (e->age == 12) {
        const Target t = LookAtTarget(e);
        if (g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA) {
            if (std::fabs(t.dy) < 128.0f && std::fabs(t.dx) < 400.0f) {
                FaceTarget(e, t);
                StartEnemyAction(e, FAA_ACTION_FIRE);
            }
        } else if (IsAhead(e, t) && std::fabs(t.dy) < 56.0f && std::fabs(t.dx) < 400.0f) {
            StartEnemyAction(e, FAA_ACTION_FIRE);
        }
    }
    if (e->age >= 24) {
        const int r = GetRandomUpTo(16);
        if (r == 1) {
            e->state = ENEMY_STATE_MOVE;
            e->age = 0;
            e->vy = 0.0f;
            e->vx = e->facing ? -kPatrolSpeed : kPatrolSpeed;
            e->x += e->vx;
        }
    }
    CollideEnemyWithMap(e);
}

void Patrol(EnemySlot* e) {
    e->x += e->vx;
    e->image = ENEMY_IMAGE_MOVE;
    if (e->age > 24) {
        // The draw comes first, whatever the character's place.
        const int r = GetRandomUpTo(8);
        if (r == 1) {
            const Target t = LookAtTarget(e);
            if (IsAhead(e, t) && std::fabs(t.dy) < 48.0f) {
                Hover(e);
                return;
            }
        }
    }
    const int r = GetRandomUpTo(120);
    if (e->age >= 100 + r) {
        Hover(e);
        return;
    }
    CollideEnemyWithMap(e);
    TurnAtObstacle(e);
}

} // namespace

void FaaInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], FAA_ACTIONS);
}

void FaaInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], FAA_FRAMES);
}

void FaaBehaviour(EnemySlot* e, int) {
    e->airborne = 1;
    e->passPlatforms = 1;
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Appear(e); break;
    case ENEMY_STATE_IDLE: Idle(e); break;
    case ENEMY_STATE_MOVE: Patrol(e); break;
    case ENEMY_STATE_AIR: Glide(e); break; // after an action or a hurt state
    default: break;
    }
}

// The fire action: a puff and a backward kick in the update the orb leaves,
// and a recoil that fades by 0.85 an update (about 21.5 px in all).
void FaaActionHandler(EnemySlot* e) {
    if (e->action != FAA_ACTION_FIRE) return;
    if (e->frame == FIRE_FRAME_SHOT && e->age == 1) {
        SpawnEffect(e->x, e->y, 15, 16, 0, 0);
        e->vx = e->facing ? 4.0f : -4.0f;
    }
    e->vx = (float)(e->vx * 0.85);
}

int FaaAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
    case ENEMY_STATE_IDLE:
    case ENEMY_STATE_AIR: return (e->age / 8) % 3;
    case ENEMY_STATE_MOVE: return (e->age / 6) % 3;
    case ENEMY_STATE_ACTION: return e->frame;
    case ENEMY_STATE_HURT: return e->age / 6 < 1 ? e->age / 6 : 1;
    case ENEMY_STATE_DOWN: return e->age / 4 < 1 ? e->age / 4 : 1;
    default: return 0;
    }
}

// The orb: a trail of eight shrinking, fading copies along its path and the
// body over them, all spinning a full turn every 64 frames. The additive
// blend stays set.
void FaaDrawShots(AttackObject* obj) {
    const int s = GetScreenShakeOffset();
    SetDrawFilterMode(SAMPLING_BILINEAR);
    const double theta = FloorMod(4 * obj->age, 256) * (2.0 * M_PI / 256.0);
    SpriteCell* cell = &g_spriteSheets[kSheetOrb][0];
    for (int k = 1; k <= 8; k++) {
        if (obj->age < k) break;
        SetBlendMode(BLEND_MODE_ADD, 64 - 8 * (k - 1));
        DrawSpriteRotatedCam(obj->xHistory[k - 1], obj->yHistory[k - 1] + s, (9 - k) / 16.0, theta, cell, 1,
                             1, 1);
    }
    SetBlendMode(BLEND_MODE_ADD, 192);
    DrawSpriteRotatedCam((int)obj->x, (int)(obj->y + s), 0.5, theta, cell, 1, 1, 1);
}
