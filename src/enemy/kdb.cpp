// Kdb, the spinner: a slow ground walker whose attack is a spin on the spot.
// It winds up for 16 ticks, then spins inside a 56 x 56 box for about a
// second; a spin hit fills the character's stun gauge at once. It attacks a
// character in reach in front of it, and besides that it sometimes spins at
// random while walking; the harder the difficulty, the more often a walking
// Kdb looks for the character. Its action has no motion of its own: every
// way into the spin stops it first. Every random draw comes from the stream
// all enemies share, so each one happens exactly where it stands.
#include <cmath>

#include "enemy/enemy_types.h"
#include "player/table_builder.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow KDB_ACTION_ROWS[] = {
    PlainImage(0, 1, 1, 1),                                   // stand
    PlainImage(1, 2, 2, 1),                                   // walk
    PlainImage(2, 1, 1, 1),                                   // air
    PlainImage(3, 3, 3, 1),                                   // hurt
    PlainImage(4, 6, 6, 1),                                   // down
    PlainImage(5, 1, 1, 1),                                   // spare pose
    {6, 6, 6, 1, 32, 24, 0, 80, 100, 0, 0, 2, 0, 0, 0, 0.0f}, // action 0: spin
};

// images, durations, cell and anchor, box, spawn. Images 0-5 are not
// advanced by their durations: KdbAnimFrame picks their cells.
constexpr FrameRow KDB_FRAME_ROWS[] = {
    {"0, 2", "1", "64 x 64, (32, 64)", "-"},
    {"1", "1 x2", "64 x 64, (32, 64)", "-"},
    {"3", "1 x3", "64 x 64, (32, 60)", "-"},
    {"4", "3 x6", "72 x 40, (36, 36)", "-"},
    {"5", "1", "48 x 48, (24, 48)", "-"},
    {"6", "16, 2, 2, 2, 60, 40", "64 x 64, (32, 64)", "-", "1: 1, 64; box 0, 0, 56 x 56"},
};

constexpr ActionTable KDB_ACTIONS = ExpandActionRows(KDB_ACTION_ROWS);
constexpr FrameTable KDB_FRAMES = ExpandFrameRows(KDB_FRAME_ROWS);

enum : uint8_t { KDB_ACTION_SPIN = 0 };
enum : uint8_t { SPIN_FRAME_WIND_UP = 0, SPIN_FRAME_RECOVERY = 5 };

constexpr float kWalkSpeed = 1.0f;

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

// How long a walk goes before Kdb starts looking for the character, and the
// odds of a look (one in n + 1 per frame).
int CheckInterval() {
    switch (g_difficulty) {
    case DIFFICULTY_VERY_HARD:
    case DIFFICULTY_EXTRA: return 8;
    case DIFFICULTY_HARD: return 16;
    default: return 24;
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

void StandIdle(EnemySlot* e) {
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->image = ENEMY_IMAGE_STAND;
    if (e->age >= 4 && e->age <= 24) {
        const Target t = LookAtTarget(e);
        if (IsAhead(e, t) && IsInReach(t)) {
            // The harder levels face the character first, which never
            // changes the facing for one that is ahead.
            if (g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA) {
                if (t.dx > 0.0f)
                    e->facing = 0;
                else if (t.dx < 0.0f)
                    e->facing = 1;
            }
            StartEnemyAction(e, KDB_ACTION_SPIN);
            return; // no map collision in this frame
        }
    }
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
    const int n = CheckInterval();
    // Quirk: the fall speed builds up while walking, but y does not move here.
    Fall(e);
    e->x += e->vx;
    e->image = ENEMY_IMAGE_MOVE;
    if (e->age > n) {
        const int r = GetRandomUpTo(n);
        if (r == 1) {
            const Target t = LookAtTarget(e);
            if (IsAhead(e, t) && IsInReach(t)) {
                Stop(e); // the idle state spins in its age window
                return;
            }
        }
    }
    const int r = GetRandomUpTo(120);
    if (e->age >= 100 + r) {
        // The end of a walk may turn into a spin wherever the character is.
        Stop(e);
        const int spin = GetRandomUpTo(4);
        if (spin == 0) StartEnemyAction(e, KDB_ACTION_SPIN);
        return;
    }
    const int sudden = GetRandomUpTo(512);
    if (sudden == 0) {
        Stop(e);
        StartEnemyAction(e, KDB_ACTION_SPIN);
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

void KdbInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], KDB_ACTIONS);
}

void KdbInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], KDB_FRAMES);
}

void KdbBehaviour(EnemySlot* e, int) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Appear(e); break;
    case ENEMY_STATE_IDLE: StandIdle(e); break;
    case ENEMY_STATE_MOVE: Walk(e); break;
    case ENEMY_STATE_AIR: Drop(e); break;
    default: break;
    }
}

// The spin's cells run on the global frame counter. The cell pick also
// marks the slot while it spins (the drawing's flicker keys on it), so the
// mark changes when the slot is drawn, not when it is updated.
int KdbAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_MOVE: return (e->age / 4) % 2;
    case ENEMY_STATE_ACTION:
        if (e->frame == SPIN_FRAME_WIND_UP) return 0;
        if (e->frame == SPIN_FRAME_RECOVERY) {
            e->knockback = KNOCKBACK_STUN;
            return 2;
        }
        if (e->frame < SPIN_FRAME_RECOVERY) {
            e->knockback = KNOCKBACK_STUN_2;
            return (g_modeFrame / 4) % 5 + 1;
        }
        return 0;
    case ENEMY_STATE_HURT: return e->age / 4 < 2 ? e->age / 4 : 2;
    case ENEMY_STATE_DOWN: return e->age / 4 < 5 ? e->age / 4 : 5;
    default: return 0;
    }
}
