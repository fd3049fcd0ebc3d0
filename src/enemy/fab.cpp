// Fab, the guarding gunner. Like Faa it hovers, patrols and never falls,
// but it watches the active character closely, turns toward it, and attacks
// with a rapid burst of small straight shots fanned around its facing, each
// pushing it back a little. A player hit from the front that does not break
// guard makes it play its guard action, sliding back. Its shots are drawn by
// Fac's shot drawing. Every random draw comes from the stream all enemies
// share, so each one happens exactly where it stands.
#include <cmath>

#include "enemy/enemy_types.h"
#include "enemy/flyer.h"
#include "player/table_builder.h"

namespace {

using namespace flyer;

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed.
// Rows 0-5 carry attack values that nothing reads; no frame of image 7 spawns.
constexpr ActionRow FAB_ACTION_ROWS[] = {
    {0, 3, 3, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f},   // idle
    {1, 3, 3, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f},   // patrol
    {2, 3, 3, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f},   // air
    {3, 2, 2, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f},   // hurt
    {4, 2, 2, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f},   // down
    {5, 1, 1, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f},   // spare single cell
    {6, 5, 5, 1, 16, 12, 0, 9, 16, 0, 0, 0, 1, 0, 0, 6.0f}, // action 0: burst
    {7, 2, 2, 1, 16, 12, 0, 9, 16, 0, 0, 0, 1, 0, 0, 6.0f}, // action 1: guard
};

// images, durations, cell and anchor, box, spawn. Images 0-5 are not
// advanced by their durations: FabAnimFrame picks their cells.
constexpr FrameRow FAB_FRAME_ROWS[] = {
    {"0, 1, 2", "1 x3", "72 x 72, (36, 72)", "-"},
    {"3, 4", "1 x2", "72 x 72, (36, 72)", "-"},
    {"5", "1", "64 x 64, (32, 64)", "-"},
    {"6", "6, 18, 3, 42, 56", "72 x 72, (36, 72)", "-", "3: 1, 60; box 12, -24, 20 x 24"},
    {"7", "6, 24", "72 x 72, (36, 72)", "-"},
};

constexpr ActionTable FAB_ACTIONS = ExpandActionRows(FAB_ACTION_ROWS);
constexpr FrameTable FAB_FRAMES = ExpandFrameRows(FAB_FRAME_ROWS);

enum : uint8_t { FAB_ACTION_BURST = 0, FAB_ACTION_GUARD = 1 };
enum : uint8_t { BURST_FRAME_FIRE = 3 };

constexpr float kPatrolSpeed = 1.25f;

bool IsHardOrAbove() {
    return g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA;
}

void Idle(EnemySlot* e) {
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->image = ENEMY_IMAGE_STAND;
    if (e->age >= 2 && e->age < 12) {
        const Target t = LookAtTarget(e);
        if (IsHardOrAbove()) {
            if (std::fabs(t.dy) < 128.0f && std::fabs(t.dx) < 180.0f) {
                FaceTarget(e, t);
                StartEnemyAction(e, FAB_ACTION_BURST);
            }
        } else if (IsAhead(e, t) && std::fabs(t.dy) < 56.0f && std::fabs(t.dx) < 150.0f) {
            StartEnemyAction(e, FAB_ACTION_BURST);
        }
        // The watch runs also in the frame a burst started; its draw is made
        // only for a character within 250 px.
        if (std::fabs(t.dx) < 250.0f) {
            const int r = GetRandomUpTo(7);
            if (r >= 1) FaceTarget(e, t);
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
    if (e->age > 48) {
        // The draw comes first, whatever the character's place.
        const int r = GetRandomUpTo(4);
        if (r >= 1) {
            const Target t = LookAtTarget(e);
            if (IsAhead(e, t) && std::fabs(t.dy) < 96.0f) {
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

// The burst: through its 42-update firing frame a shot every fourth update
// (every second on difficulties 3-4), each with a little recoil; the spawn
// mark of that frame adds one more with param 0 at its first update.
void Burst(EnemySlot* e) {
    if (e->frame == BURST_FRAME_FIRE) {
        if (IsHardOrAbove()) {
            if (e->age % 2 == 1) {
                SpawnEnemyShot(e, e->age / 2);
                e->vx = e->facing ? 0.5f : -0.5f;
            }
        } else if (e->age % 4 == 1) {
            SpawnEnemyShot(e, e->age / 4);
            e->vx = e->facing ? 1.0f : -1.0f;
        }
    }
    e->vx = (float)(e->vx * 0.85);
}

// Pushed back once, in the first two updates of the guard's first frame,
// then braked: a slide of about 28 px.
void Guard(EnemySlot* e) {
    if (e->frame == 0 && e->age <= 1) e->vx = e->facing ? 6.0f : -6.0f;
    e->vx = (float)(e->vx * 0.8);
}

} // namespace

void FabInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], FAB_ACTIONS);
}

void FabInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], FAB_FRAMES);
}

void FabBehaviour(EnemySlot* e, int) {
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

void FabActionHandler(EnemySlot* e) {
    switch (e->action) {
    case FAB_ACTION_BURST: Burst(e); break;
    case FAB_ACTION_GUARD: Guard(e); break;
    default: break;
    }
}

int FabAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
    case ENEMY_STATE_IDLE:
    case ENEMY_STATE_AIR: return (e->age / 8) % 3;
    case ENEMY_STATE_MOVE: return (e->age / 6) % 3;
    case ENEMY_STATE_ACTION:
        // The firing frame flickers between cells 3 and 4.
        return e->frame == BURST_FRAME_FIRE ? 3 + (e->age / 2) % 2 : e->frame;
    case ENEMY_STATE_HURT: return e->age / 6 < 1 ? e->age / 6 : 1;
    case ENEMY_STATE_DOWN: return e->age / 4 < 1 ? e->age / 4 : 1;
    default: return 0;
    }
}
