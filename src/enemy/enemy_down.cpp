// Hurt, down, death and chain end. For now only the flight of a downed enemy
// is here (the tag-in dash's homing predicts it); the rest arrives with the
// enemy types.
#include <cmath>

#include "enemy/enemy.h"
#include "player/player.h"
#include "stage/effects.h"
#include "stage/tiles.h"

// Stub: nothing puts an enemy in the hurt state before the player hits do.
void UpdateEnemyHurt(EnemySlot*, int) {}

// With g_enemyFlightPrediction set only the slot given changes; the trail's
// random draw is still made, as it would be in the real frame.
void UpdateEnemyDowned(EnemySlot* e, int index) {
    (void)index;
    for (int k = 7; k >= 1; k--) {
        e->xHistory[k] = e->xHistory[k - 1];
        e->yHistory[k] = e->yHistory[k - 1];
    }
    e->xHistory[0] = (int16_t)e->x;
    e->yHistory[0] = (int16_t)e->y;
    e->image = 4;
    bool stopped = e->hitStop != 0;
    float step = e->vy;
    if (e->airborne) {
        if (e->heavyFall && !stopped && e->age % 2 == 1) {
            int variant = GetRandomUpTo(255);
            if (!g_enemyFlightPrediction) SpawnEffect(e->x, e->y, 73, 12, variant, 0);
        }
        switch (e->knockback) {
        case KNOCKBACK_BLOW_AWAY:
            if (!stopped) e->vy += e->heavyFall ? 0.6f : 0.5f;
            if (e->vy > (e->heavyFall ? 8.0f : 12.0f)) e->vy = e->heavyFall ? 8.0f : 12.0f;
            break;
        case KNOCKBACK_LAUNCH:
        case KNOCKBACK_POP_UP:
            if (!stopped) e->vy += e->vy < -1.0f ? 0.35f : 0.6f;
            if (e->vy > 8.0f) e->vy = 8.0f;
            break;
        case KNOCKBACK_SLAM: break;
        case KNOCKBACK_FLING:
            if (!stopped) e->vy += 0.3f;
            if (e->vy > 8.0f) e->vy = 8.0f;
            break;
        default:
            if (!stopped) e->vy += 0.56f;
            if (e->vy > 7.0f) e->vy = 7.0f;
            break;
        }
        step = e->vy;
    } else {
        e->heavyFall = 0;
        if (!stopped) {
            e->vy = 0.0f;
            e->vx = 4.0f * e->vx / 5.0f;
        }
        if (std::fabs(e->vx) < 0.2f) e->vx = 0.0f;
        if (e->knockback != KNOCKBACK_SLAM && e->age < 500) e->age = 500;
        step = 0.0f;
    }
    if (!stopped) {
        e->x += e->vx;
        e->y += step;
    }
    if (CollideWithGround(&e->x, &e->y, e->xHistory[0], e->yHistory[0], 20, 32, 0, e->passPlatforms,
                          e->airborne)) {
        e->vy = 0.0f;
        e->airborne = 0;
    }
}
