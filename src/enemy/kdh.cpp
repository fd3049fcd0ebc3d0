// Kdh, a small, frail and restless walker. It slams with Kda's leap and
// slide (Kda's action handler plays them with Kdh's own, weaker rows), but
// it reacts sooner, walks faster in shorter bursts and now and then leaps at
// random while walking, wherever the character is. Every random draw comes
// from the stream all enemies share, so each one happens exactly where it
// stands.
#include <cmath>

#include "enemy/enemy_types.h"
#include "player/table_builder.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow KDH_ACTION_ROWS[] = {
    PlainImage(0, 1, 1, 1),                                  // stand
    PlainImage(1, 2, 2, 1),                                  // walk
    PlainImage(2, 1, 1, 1),                                  // air
    PlainImage(3, 3, 3, 1),                                  // hurt
    PlainImage(4, 6, 6, 1),                                  // down
    PlainImage(5, 1, 1, 1),                                  // spare pose
    {6, 5, 5, 1, 20, 16, 0, 25, 20, 0, 0, 0, 0, 0, 0, 0.0f}, // action 0: leap
    PlainImage(7, 2, 2, 1),                                  // action 1: slide
};

// Images 0-5 are not advanced by their durations: KdhAnimFrame picks their
// cells.
constexpr FrameRow KDH_FRAME_ROWS[] = {
    {"0, 2", "1", "48 x 48, (24, 48)", "-"},
    {"1", "1 x2", "48 x 48, (24, 48)", "-"},
    {"3", "1 x3", "48 x 48, (24, 48)", "-"},
    {"4", "3 x6", "54 x 30, (27, 24)", "-"},
    {"5", "1", "36 x 36, (18, 36)", "-"},
    {"6", "3, 24, 9, 6, 320", "48 x 48, (24, 48)", "-", "2: 1, 96; box 8, 4, 32 x 32"},
    {"7", "6, 32", "48 x 48, (24, 48)", "-"},
};

constexpr ActionTable KDH_ACTIONS = ExpandActionRows(KDH_ACTION_ROWS);
constexpr FrameTable KDH_FRAMES = ExpandFrameRows(KDH_FRAME_ROWS);

enum : uint8_t { KDH_ACTION_LEAP = 0 };

constexpr float kWalkSpeed = 2.0f;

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

void Fall(EnemySlot* e) {
    e->vy += 0.5f;
    if (e->vy > 8.0f) e->vy = 8.0f;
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

void StandIdle(EnemySlot* e) {
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->image = ENEMY_IMAGE_STAND;
    if (e->age >= 2 && e->age <= 16) {
        const Target t = LookAtTarget(e);
        if (g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA) {
            if (IsInReach(t)) {
                if (t.dx > 0.0f)
                    e->facing = 0;
                else if (t.dx < 0.0f)
                    e->facing = 1;
                StartEnemyAction(e, KDH_ACTION_LEAP);
            }
        } else if (IsAhead(e, t) && IsInReach(t)) {
            StartEnemyAction(e, KDH_ACTION_LEAP);
        }
    }
    // A leap started above has reset the age, so it never walks in that frame.
    if (e->age >= 16) {
        const int r = GetRandomUpTo(12);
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
    Fall(e);
    e->x += e->vx;
    e->image = ENEMY_IMAGE_MOVE;
    if (e->age > 12) {
        const int r = GetRandomUpTo(16);
        if (r == 1) {
            const Target t = LookAtTarget(e);
            if (IsAhead(e, t) && IsInReach(t)) {
                Stop(e); // the idle state leaps in its age window
                return;
            }
        }
    }
    const int r = GetRandomUpTo(60);
    if (e->age >= 24 + r) {
        Stop(e);
        return;
    }
    // Now and then a leap out of the walk, wherever the character is.
    const int leap = GetRandomUpTo(512);
    if (leap == 0) {
        Stop(e);
        StartEnemyAction(e, KDH_ACTION_LEAP);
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
    Fall(e);
    e->x += e->vx;
    e->y += e->vy;
    CollideEnemyWithMap(e);
    if (!e->airborne) {
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
}

} // namespace

void KdhInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], KDH_ACTIONS);
}

void KdhInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], KDH_FRAMES);
}

void KdhBehaviour(EnemySlot* e, int) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Appear(e); break;
    case ENEMY_STATE_IDLE: StandIdle(e); break;
    case ENEMY_STATE_MOVE: Walk(e); break;
    case ENEMY_STATE_AIR: Drop(e); break;
    default: break;
    }
}

int KdhAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_MOVE: return (e->age / 4) % 2;
    case ENEMY_STATE_ACTION: return e->frame;
    case ENEMY_STATE_HURT: return e->age / 4 < 2 ? e->age / 4 : 2;
    case ENEMY_STATE_DOWN: return e->age / 4 < 5 ? e->age / 4 : 5;
    default: return 0;
    }
}
