// Kdc (type 5), the fast walker and charger. Up close it leaps and slides
// as Kda does; from far away on the same floor it winds up for 38 ticks and
// charges along the floor at 14 px a frame, and at a side of the arena it
// rebounds with a screen shake, tumbling, and skids to a stop where it
// lands. It walks in short bursts and sometimes turns as it sets off.
#include <cmath>

#include "enemy/enemy_types.h"
#include "player/table_builder.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow KDC_ACTION_ROWS[] = {
    PlainImage(0, 3, 3, 1),                                    // stand
    PlainImage(1, 2, 2, 1),                                    // walk
    PlainImage(2, 3, 3, 1),                                    // air
    PlainImage(3, 3, 3, 1),                                    // hurt
    PlainImage(4, 6, 6, 1),                                    // down
    PlainImage(5, 1, 1, 1),                                    // spare pose
    {6, 5, 5, 1, 24, 16, 0, 70, 60, 0, 0, 0, 0, 0, 0, 0.0f},   // action 0: leap
    PlainImage(7, 2, 2, 1),                                    // action 1: slide
    {8, 7, 7, 1, 24, 16, 0, 100, 100, 0, 0, 4, 0, 0, 0, 0.0f}, // action 2: charge
    PlainImage(9, 1, 1, 1),                                    // action 3: rebound
    PlainImage(10, 2, 2, 1),                                   // action 4: skid
};

// images, durations, cell and anchor, box, spawn. The leap's and the
// charge's boxes are marked to spawn on the frames where the attacks land
// (their hit rules need them), so the spawn mark carries a tick of 1 there.
constexpr FrameRow KDC_FRAME_ROWS[] = {
    {"0, 2", "1 x3", "64 x 64, (32, 64)", "-"},
    {"1", "1 x2", "64 x 64, (32, 64)", "-"},
    {"3", "1 x3", "64 x 64, (32, 60)", "-"},
    {"4", "3 x6", "72 x 40, (36, 36)", "-"},
    {"5", "1", "48 x 48, (24, 48)", "-"},
    {"6", "3, 24, 9, 6, 320", "64 x 64, (32, 64)", "-", "2: 1, 96; box 8, 4, 32 x 32"},
    {"7", "6, 32", "64 x 64, (32, 64)", "-"},
    {"8", "14, 4, 6, 4, 4, 6, 320", "64 x 64, (32, 64)", "-", "6: 1, 96; box 8, 6, 36 x 28"},
    {"9", "999", "48 x 48, (24, 48)", "-"},
    {"10", "12, 50", "64 x 64, (32, 64)", "-"},
};

constexpr ActionTable KDC_ACTIONS = ExpandActionRows(KDC_ACTION_ROWS);
constexpr FrameTable KDC_FRAMES = ExpandFrameRows(KDC_FRAME_ROWS);

enum : uint8_t {
    KDC_ACTION_LEAP = 0,
    KDC_ACTION_SLIDE = 1,
    KDC_ACTION_CHARGE = 2,
    KDC_ACTION_REBOUND = 3,
    KDC_ACTION_SKID = 4,
};
enum : uint8_t { CHARGE_FRAME_GO = 6 };

constexpr float kWalkSpeed = 3.5f;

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

void FaceTarget(EnemySlot* e, const Target& t) {
    if (t.dx > 0.0f)
        e->facing = 0;
    else if (t.dx < 0.0f)
        e->facing = 1;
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

void Fall(EnemySlot* e, float cap) {
    e->vy += 0.5f;
    if (e->vy > cap) e->vy = cap;
}

// Switches the running action in place (no StartEnemyAction: the work
// words and the rest of the slot are kept).
void SwitchAction(EnemySlot* e, uint8_t action) {
    e->action = action;
    e->image = (uint8_t)(action + ENEMY_FIRST_ACTION_IMAGE);
    e->age = 0;
    e->frame = 0;
}

void Appear(EnemySlot* e) {
    if (e->age == 1) SpawnEnemyAppearEffect(e);
    if (e->age == 32) SpawnEnemyAppearSparks(e);
    if (e->age >= 90 && g_modeFrame - g_bossIntroFrame >= PLAY_FRAME_START) {
        e->image = ENEMY_IMAGE_STAND;
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
}

// The leap for a near target, the charge for one far off on its floor.
int ChooseAttack(const Target& t) {
    if (std::fabs(t.dx) < 180.0f && std::fabs(t.dy) < 128.0f) return KDC_ACTION_LEAP;
    if (std::fabs(t.dx) < 640.0f && std::fabs(t.dy) < 48.0f) return KDC_ACTION_CHARGE;
    return INDEX_NONE;
}

void StandIdle(EnemySlot* e) {
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->image = ENEMY_IMAGE_STAND;
    if (e->age >= 4 && e->age <= 24) {
        const Target t = LookAtTarget(e);
        if (g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA) {
            const int action = ChooseAttack(t);
            if (action != INDEX_NONE) {
                FaceTarget(e, t);
                StartEnemyAction(e, action);
            }
        } else if (IsAhead(e, t)) {
            StartEnemyAction(e, ChooseAttack(t)); // INDEX_NONE starts nothing
        }
    }
    // An attack started above has reset the age, so it never walks then.
    if (e->age >= 16) {
        const int r = GetRandomUpTo(16);
        if (r == 1) {
            e->state = ENEMY_STATE_MOVE;
            const int flip = GetRandomUpTo(4);
            if (flip == 1) e->facing = e->facing ? 0 : 1;
            e->vy = 0.0f;
            e->age = 0;
            e->vx = e->facing ? -kWalkSpeed : kWalkSpeed;
            e->x += e->vx;
        }
    }
    CollideEnemyWithMap(e);
}

void Walk(EnemySlot* e) {
    // Quirk: the fall speed builds up while walking, but y does not move here.
    Fall(e, 8.0f);
    e->x += e->vx;
    e->image = ENEMY_IMAGE_MOVE;
    if (e->age > 24) {
        const int r = GetRandomUpTo(16);
        if (r == 1) {
            const Target t = LookAtTarget(e);
            if (IsAhead(e, t) && std::fabs(t.dx) < 600.0f && std::fabs(t.dy) < 80.0f) {
                Stop(e); // the idle state attacks in its age window
                return;
            }
        }
    }
    const int r = GetRandomUpTo(64);
    if (e->age >= 24 + r) {
        Stop(e);
        return;
    }
    CollideEnemyWithMap(e);
    if ((int)e->x == e->xHistory[0] && e->age > 0) {
        Turn(e); // a wall, or the side of the arena
    } else if (!e->onGround) {
        if (QueryTilesInBox((int)e->x + 24 - 48 * e->facing, (int)e->y + 16, 20, 32, 0, 1) == 0) Turn(e);
    }
    if (e->airborne) {
        e->state = ENEMY_STATE_AIR;
        e->age = 0;
    }
}

void Drop(EnemySlot* e) {
    e->image = ENEMY_IMAGE_AIR;
    Fall(e, 8.0f);
    e->x += e->vx;
    e->y += e->vy;
    CollideEnemyWithMap(e);
    if (!e->airborne) {
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
}

// The slide after the leap and the skid after the rebound.
void Skid(EnemySlot* e) {
    if (e->airborne)
        Fall(e, 10.0f);
    else
        e->vy = 0.0f;
    e->vx = ComputeWeightedAverage(e->vx, 0.0f, 12, 1);
}

// The rebound: the slot freezes with the screen shaking, then tumbles back.
void StartRebound(EnemySlot* e) {
    SwitchAction(e, KDC_ACTION_REBOUND);
    e->hitStop = 12;
    g_shakeTimer = 12;
}

// The charge: a 38-tick wind-up in place (frames 0-5), then from frame 6
// level flight at 14 px a frame until a side of the arena or the ground.
void Charge(EnemySlot* e) {
    if (e->frame == CHARGE_FRAME_GO && e->age == 1 && !e->airborne) {
        e->y -= 1.0f;
        e->vx = e->facing ? -14.0f : 14.0f;
        e->vy = 0.0f;
        e->airborne = 1;
    }
    if (e->frame < CHARGE_FRAME_GO || e->age <= 1) return;
    if (e->airborne) {
        const bool atLeft = e->vx < 0.0f && e->x - 10.0f <= 14.0f;
        const bool atRight = e->vx > 0.0f && e->x + 10.0f >= 785.0f;
        if (atLeft || atRight) {
            e->vx = atLeft ? 2.0f : -2.0f;
            e->vy = -5.0f;
            StartRebound(e);
        }
    } else {
        // The charge met the ground: it hops.
        e->vx = (float)(e->vx * 0.1);
        e->vy = -8.0f;
        StartRebound(e);
        e->airborne = 1;
    }
}

// The rebound rises at its own speed until its age passes 12, then falls,
// and skids on landing.
void Rebound(EnemySlot* e) {
    if (e->age <= 12) return;
    if (e->airborne) {
        e->vy = (float)(e->vy + 0.4);
        if (e->vy > 12.0f) e->vy = 12.0f;
    } else {
        SwitchAction(e, KDC_ACTION_SKID);
        e->vx = (float)(e->vx * 0.8);
    }
}

} // namespace

void KdcInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], KDC_ACTIONS);
}

void KdcInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], KDC_FRAMES);
}

void KdcBehaviour(EnemySlot* e, int) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Appear(e); break;
    case ENEMY_STATE_IDLE: StandIdle(e); break;
    case ENEMY_STATE_MOVE: Walk(e); break;
    case ENEMY_STATE_AIR: Drop(e); break;
    default: break;
    }
}

void KdcActionHandler(EnemySlot* e) {
    switch (e->action) {
    case KDC_ACTION_LEAP:
    case KDC_ACTION_SLIDE: KdaActionHandler(e); break; // Kda's leap and slide
    case KDC_ACTION_CHARGE: Charge(e); break;
    case KDC_ACTION_REBOUND: Rebound(e); break;
    case KDC_ACTION_SKID: Skid(e); break;
    default: break;
    }
}

int KdcAnimFrame(EnemySlot* e) {
    return KdaAnimFrame(e); // the walker's cells
}
