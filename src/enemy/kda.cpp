// Kda, the basic ground walker, and Kdi (type 15), the same creature with
// its own images and stronger spawn values. It stands, wanders along its
// floor, turns back at walls and ledges, and when the active character comes
// within reach in front of it, it crouches and leaps at it in a body slam,
// then slides to a stop. Every random draw here comes from the stream all
// enemies share, so each one happens exactly where it stands.
#include <cmath>

#include "enemy/enemy_types.h"
#include "player/table_builder.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow KDA_ACTION_ROWS[] = {
    PlainImage(0, 3, 3, 1),                                  // stand
    PlainImage(1, 2, 2, 1),                                  // walk
    PlainImage(2, 3, 3, 1),                                  // air
    PlainImage(3, 3, 3, 1),                                  // hurt
    PlainImage(4, 6, 6, 1),                                  // down
    PlainImage(5, 1, 1, 1),                                  // spare pose
    {6, 5, 5, 1, 24, 16, 0, 70, 60, 0, 0, 0, 0, 0, 0, 0.0f}, // action 0: leap
    PlainImage(7, 2, 2, 1),                                  // action 1: slide
};

// images, durations, cell and anchor, box, spawn. Images 0-5 are not
// advanced by their durations: KdaAnimFrame picks their cells.
constexpr FrameRow KDA_FRAME_ROWS[] = {
    {"0, 2", "1 x3", "64 x 64, (32, 64)", "-"},
    {"1", "1 x2", "64 x 64, (32, 64)", "-"},
    {"3", "1 x3", "64 x 64, (32, 60)", "-"},
    {"4", "3 x6", "72 x 40, (36, 36)", "-"},
    {"5", "1", "48 x 48, (24, 48)", "-"},
    {"6", "3, 24, 9, 6, 320", "64 x 64, (32, 64)", "-", "2: 1, 96; box 8, 4, 32 x 32"},
    {"7", "6, 32", "64 x 64, (32, 64)", "-"},
};

constexpr ActionTable KDA_ACTIONS = ExpandActionRows(KDA_ACTION_ROWS);
constexpr FrameTable KDA_FRAMES = ExpandFrameRows(KDA_FRAME_ROWS);

enum : uint8_t { KDA_ACTION_LEAP = 0, KDA_ACTION_SLIDE = 1 };
enum : uint8_t { LEAP_FRAME_JUMP = 2 };

constexpr float kWalkSpeed = 1.5f;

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

bool IsInReach(const Target& t) {
    return std::fabs(t.dx) < 180.0f && std::fabs(t.dy) < 128.0f;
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

void Appear(EnemySlot* e) {
    if (e->age == 1) SpawnEnemyAppearEffect(e);
    if (e->age == 32) SpawnEnemyAppearSparks(e);
    if (e->age >= 90 && g_modeFrame - g_bossIntroFrame >= PLAY_FRAME_START) {
        e->image = ENEMY_IMAGE_STAND;
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
}

void StandIdle(EnemySlot* e) {
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->image = ENEMY_IMAGE_STAND;
    if (e->age >= 4 && e->age <= 24) {
        const Target t = LookAtTarget(e);
        if (g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA) {
            if (IsInReach(t)) {
                if (t.dx > 0.0f)
                    e->facing = 0;
                else if (t.dx < 0.0f)
                    e->facing = 1;
                StartEnemyAction(e, KDA_ACTION_LEAP);
            }
        } else if (IsAhead(e, t) && IsInReach(t)) {
            StartEnemyAction(e, KDA_ACTION_LEAP);
        }
    }
    // A leap started above has reset the age, so it never walks in that frame.
    if (e->age >= 32) {
        const int r = GetRandomUpTo(16);
        if (r == 1) {
            e->state = ENEMY_STATE_MOVE;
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
            if (IsAhead(e, t) && IsInReach(t)) {
                Stop(e); // the idle state attacks in its age window
                return;
            }
        }
    }
    const int r = GetRandomUpTo(120);
    if (e->age >= 100 + r) {
        Stop(e);
        return;
    }
    CollideEnemyWithMap(e);
    if ((int)e->x == e->xHistory[0] && e->age > 0) {
        Turn(e); // a wall, or the side of the arena
    } else if (!e->onGround) {
        // A ledge: no floor in the body-sized box 24 px ahead, 16 px down.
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

// The leap: a crouch of 3 + 24 ticks, the jump at frame 2 (its slam box
// spawns in the same update), then the flight until it lands, when the
// action turns into the slide in place.
void Leap(EnemySlot* e) {
    if (e->frame == LEAP_FRAME_JUMP && e->age == 1 && !e->airborne) {
        e->vx = e->facing ? -6.0f : 6.0f;
        e->vy = -5.0f;
        e->airborne = 1;
    }
    if (e->frame >= LEAP_FRAME_JUMP && e->age > 1) {
        if (e->airborne) {
            Fall(e, 10.0f);
        } else {
            e->action = KDA_ACTION_SLIDE;
            e->image = (uint8_t)(KDA_ACTION_SLIDE + (int)ENEMY_FIRST_ACTION_IMAGE);
            e->age = 0;
            e->frame = 0;
            e->vx = (float)(e->vx * 0.8);
        }
    }
}

void Slide(EnemySlot* e) {
    if (e->airborne)
        Fall(e, 10.0f);
    else
        e->vy = 0.0f;
    e->vx = ComputeWeightedAverage(e->vx, 0.0f, 12, 1);
}

} // namespace

void KdaInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], KDA_ACTIONS);
}

void KdaInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], KDA_FRAMES);
}

void KdaBehaviour(EnemySlot* e, int) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Appear(e); break;
    case ENEMY_STATE_IDLE: StandIdle(e); break;
    case ENEMY_STATE_MOVE: Walk(e); break;
    case ENEMY_STATE_AIR: Drop(e); break;
    default: break;
    }
}

void KdaActionHandler(EnemySlot* e) {
    switch (e->action) {
    case KDA_ACTION_LEAP: Leap(e); break;
    case KDA_ACTION_SLIDE: Slide(e); break;
    default: break;
    }
}

int KdaAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_IDLE: return (e->age / 6) % 3;
    case ENEMY_STATE_MOVE: return (e->age / 4) % 2;
    case ENEMY_STATE_AIR:
    case 5: return (e->age / 6) % 3;
    case ENEMY_STATE_ACTION: return e->frame;
    case ENEMY_STATE_HURT: return e->age / 4 < 2 ? e->age / 4 : 2;
    case ENEMY_STATE_DOWN: return e->age / 4 < 5 ? e->age / 4 : 5;
    default: return 0;
    }
}
