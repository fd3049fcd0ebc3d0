// The once-per-frame pass over the attack objects: player hitboxes move or
// ride their owner, hit enemies, meet the map and age; enemy shots go to the
// enemy side. The hits on enemies come with the enemy code; until then a
// hitbox only moves, meets the map and runs out.
#include "stage/stage.h"
#include "stage/tiles.h"
#include "stage/specials.h"
#include "stage/effects.h"
#include "stage/camera.h"
#include "stage/ingame_menu.h"
#include "enemy/enemy.h"
#include "player/player.h"

void UpdateAttackObjects() {
    for (int i = 0; i < ATTACK_OBJECT_COUNT; i++) {
        AttackObject* obj = &g_attackObjects[i];
        if (obj->state == ATTACK_STATE_FREE) continue;
        for (int k = 15; k >= 1; k--) {
            obj->xHistory[k] = obj->xHistory[k - 1];
            obj->yHistory[k] = obj->yHistory[k - 1];
            obj->angleHistory[k] = obj->angleHistory[k - 1];
        }
        obj->xHistory[0] = (int16_t)obj->x;
        obj->yHistory[0] = (int16_t)obj->y;
        obj->angleHistory[0] = obj->angle;
        if (obj->owner == ATTACK_OWNER_PLAYER)
            UpdatePlayerHitbox(obj);
        else if (obj->owner == ATTACK_OWNER_ENEMY)
            UpdateEnemyShot(obj);
    }
}

void UpdatePlayerHitbox(AttackObject* obj) {
    PlayerState* owner = GetHitboxOwner(obj);
    // An object whose owner, action or frame number is not in the tables is dropped.
    if (owner == nullptr || obj->ownerAction >= 32 || obj->ownerFrame >= 32) {
        obj->state = ATTACK_STATE_FREE;
        return;
    }
    const FrameRecord& f = owner->frames[obj->ownerAction][obj->ownerFrame];
    const ActionRecord& a = owner->actions[obj->ownerAction];
    if (obj->freeFlying) {
        MovePlayerHitbox(obj);
        if (obj->state == ATTACK_STATE_FREE) return;
    } else {
        obj->x = owner->x + (1 - 2 * obj->facing) * (int)f.boxX;
        obj->y = owner->y + f.boxY;
    }

    // Enemy tests: the enemy code's part of this pass.

    if (obj->state >= ATTACK_STATE_ACTIVE && a.hitsMap) {
        int pass = (obj->state == ATTACK_STATE_SPENT && obj->param0 == 2) ? 1 : 0;
        if (CollideWithGround(&obj->x, &obj->y, obj->xHistory[0], obj->yHistory[0], 28, 28, 0, pass, 1) > 0 &&
            obj->param0 != 2) {
            obj->state = ATTACK_STATE_STOPPED;
            obj->age = 0;
        }
    }
    obj->age++;
    if (!obj->freeFlying && obj->age > (int32_t)f.attackLife) obj->state = ATTACK_STATE_FREE;
}

uint8_t g_chainMarkEarned[6];
uint8_t g_chainFeats[2][3];
uint16_t g_tagComboCount;
