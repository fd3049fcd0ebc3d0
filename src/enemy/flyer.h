// What the flying types share: the look at the active character, the
// entrance, the stop into a hover, the turn at an obstacle and the glide to a
// stop after an action or a hurt state. A flyer has no gravity; its
// behaviour declares it airborne every frame.
#pragma once

#include <cmath>

#include "enemy/enemy.h"
#include "player/player.h"
#include "stage/effects.h"
#include "stage/stage.h"

namespace flyer {

struct Target {
    float dx, dy; // the active character's position less the flyer's
};

inline Target LookAtTarget(const EnemySlot* e) {
    const PlayerState& p = g_players[g_activePlayer];
    return {p.x - e->x, p.y - e->y};
}

// Ahead on the facing alone: dx < 0 facing left, dx >= 0 facing right.
inline bool IsAhead(const EnemySlot* e, const Target& t) {
    return e->facing == 1 ? t.dx < 0.0f : t.dx >= 0.0f;
}

// Faces the character; a character straight above or below keeps the facing.
inline void FaceTarget(EnemySlot* e, const Target& t) {
    if (t.dx > 0.0f)
        e->facing = 0;
    else if (t.dx < 0.0f)
        e->facing = 1;
}

inline void Hover(EnemySlot* e) {
    e->state = ENEMY_STATE_IDLE;
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->age = 0;
}

// Moving, but the truncated x did not change this frame: turn back.
inline void TurnAtObstacle(EnemySlot* e) {
    if (e->vx != 0.0f && (int)e->x == e->xHistory[0] && e->age > 0) {
        e->vx = -e->vx;
        e->facing = e->facing ? 0 : 1;
    }
}

// The entrance: its effects at ages 1 and 32, no motion and no map, and the
// hover from age 90 once play has begun.
inline void Appear(EnemySlot* e) {
    if (e->age == 1) SpawnEnemyAppearEffect(e);
    if (e->age == 32) SpawnEnemyAppearSparks(e);
    if (e->age >= 90 && g_modeFrame - g_bossIntroFrame >= PLAY_FRAME_START) {
        e->image = ENEMY_IMAGE_STAND;
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
}

// The glide: the speed fades by 0.85 a frame and a draw of 32 ends it after
// 32 to 64 frames; the obstacle turn only while it still moves at 1 or more.
inline void Glide(EnemySlot* e) {
    e->vx = (float)(e->vx * 0.85);
    e->vy = (float)(e->vy * 0.85);
    if (std::fabs(e->vy) < 0.2) e->vy = 0.0f;
    e->image = ENEMY_IMAGE_AIR;
    e->x += e->vx;
    e->y += e->vy;
    CollideEnemyWithMap(e);
    const int r = GetRandomUpTo(32);
    if (e->age >= 64 - r) {
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
    if (std::fabs(e->vx) >= 1.0f) TurnAtObstacle(e);
}

} // namespace flyer
