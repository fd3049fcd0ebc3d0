// The launch hitbox: a knocked-down enemy flying through the air carries a
// player hitbox that hits every other enemy it touches.
#include "stage/stage.h"
#include "stage/tiles.h"
#include "stage/specials.h"
#include "stage/effects.h"
#include "stage/camera.h"
#include "stage/ingame_menu.h"
#include "enemy/enemy.h"
#include "player/player.h"

namespace {
bool IsLaunchMove(const AttackObject* obj) {
    return obj->ownerAction == PLAYER_ACTION_FIRST_MOVE;
}

// The carrying enemy, or null when the kept slot number is not a slot.
EnemySlot* GetCarrier(const AttackObject* obj) {
    if (obj->param0 < 0 || obj->param0 >= ENEMY_SLOT_COUNT) return nullptr;
    return &g_enemySlots[obj->param0];
}
} // namespace

void LaunchInitHitbox(AttackObject* obj, int slot) {
    if (!IsLaunchMove(obj)) {
        PlaySoundEffect(SE_ACT02, 1);
        return;
    }
    obj->round = 1;
    obj->param0 = (int16_t)slot;
    if (slot >= 0 && slot < ENEMY_SLOT_COUNT) obj->hitEnemy[slot] = 1;
}

void LaunchMoveHitbox(AttackObject* obj) {
    if (!IsLaunchMove(obj)) return;
    EnemySlot* carrier = GetCarrier(obj);
    if (carrier == nullptr) {
        obj->state = ATTACK_STATE_FREE;
        return;
    }
    obj->x = carrier->x;
    obj->y = carrier->y;
    if (!carrier->airborne || carrier->heavyFall || (carrier->age == 0 && carrier->hitStop == 0) ||
        obj->age > 192)
        obj->state = ATTACK_STATE_FREE;
    obj->x += obj->vx;
    obj->y += obj->vy;
}

// The hit reactions and the drawing come with the hit code and the renderer.
void LaunchHitboxHits(AttackObject*, EnemySlot*) {}

void LaunchDrawHitbox(AttackObject*) {}
