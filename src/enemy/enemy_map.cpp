// Enemy map collision: slopes, then floor tiles, then the arena's limits and
// floor, then the ground probe that decides whether the enemy stands or is
// in the air for the next frame.
#include "enemy/enemy.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

constexpr float kArenaLeft = 24.0f;
constexpr float kArenaRight = 775.0f;
constexpr float kArenaTop = 16.0f;
constexpr float kArenaFloor = 615.0f;
constexpr float kFinalStageFloor = 766.0f;

// Types that handle their own landings and stay in their air state.
bool KeepsAirStateOnLanding(int type) {
    return type == ENEMY_TYPE_HUL || type == ENEMY_TYPE_ZET || type == ENEMY_TYPE_RV2;
}

void Land(EnemySlot* e) {
    if (e->state == ENEMY_STATE_AIR && !KeepsAirStateOnLanding(e->type)) {
        e->state = ENEMY_STATE_IDLE;
        e->image = ENEMY_IMAGE_STAND;
    } else if (e->state == ENEMY_STATE_APPEAR) {
        e->age = 0;
    }
}

} // namespace

void CollideEnemyWithMap(EnemySlot* e) {
    if (e->noMapCollision != 0) return;

    const float y0 = e->y;
    int r = CollideWithSlopes((int)e->x, &e->y, (int)e->vx, (int)e->vy, 16, 32, 1, e->airborne);
    if (r > 0 && e->vy > 0.0f) {
        Land(e);
        e->onGround = 1;
        e->vy = 0.0f;
        e->airborne = 0;
    } else if (r > 0) {
        if (y0 > e->y && e->state == ENEMY_STATE_ACTION && e->image != ENEMY_IMAGE_DOWN) {
            e->onGround = 1;
            e->airborne = 0;
        }
    } else if (e->airborne) {
        e->onGround = 0;
    }

    // Mended: a body in the air carried so far right that its floor box
    // reaches past the map's last column is tested for floors at the right
    // side, where it ends the frame anyway. Past the map the test finds no
    // floor, so an enemy lunging or thrown against the right edge sank into
    // the ground there and hung below the floors for good, never landing.
    if (e->airborne && (int)e->x + 20 / 2 - 1 >= MAP_COLUMNS * TILE_SIZE) e->x = kArenaRight;
    r = CollideWithGround(&e->x, &e->y, e->xHistory[0], e->yHistory[0], 20, 32, 0, e->passPlatforms,
                          e->airborne);
    if (r == 1) {
        e->vy = 0.0f;
        Land(e);
        e->airborne = 0;
    }

    if (e->x < kArenaLeft) e->x = kArenaLeft;
    if (e->x >= kArenaRight + 1.0f) e->x = kArenaRight;
    if (e->y < kArenaTop) {
        e->y = kArenaTop;
        e->vy *= 0.9f;
    }

    bool onArenaFloor = false;
    if (g_stage == 6) {
        if (e->y >= kFinalStageFloor) {
            e->y = kFinalStageFloor;
            onArenaFloor = true;
            if (e->state < ENEMY_STATE_HURT) {
                // The final arena's floor throws walkers back up with a flash.
                e->vy = -24.0f;
                e->vx *= 0.3f;
                g_flashTimer = 8;
                g_flashLength = 24;
            } else if (e->airborne) {
                e->airborne = 0;
                e->age = 0;
                e->vy = 0.0f;
            }
        }
    } else {
        if (e->y >= kArenaFloor + 1.0f) {
            // Quirk: held at the arena floor without landing; the map's own
            // floor tiles are expected to land it first.
            e->y = kArenaFloor;
        }
        // Mended: a hurt or downed enemy held there (a column with no floor
        // tile) lands as on the final arena's floor. Left in the air, a dead
        // enemy would never die and the area never clear.
        if (e->y >= kArenaFloor && e->state >= ENEMY_STATE_HURT) {
            onArenaFloor = true;
            if (e->airborne) {
                e->airborne = 0;
                e->age = 0;
                e->vy = 0.0f;
            }
        }
    }

    if (!e->onGround && !onArenaFloor && QueryTilesInBox((int)e->x, (int)e->y + 1, 20, 32, 0, 1) == 0)
        e->airborne = 1;
    // A behaviour that drops through platforms asks again before each move.
    e->passPlatforms = 0;
}
