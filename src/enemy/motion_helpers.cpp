// Small numeric helpers shared by the player, enemy, shot and item code.
#include "enemy/enemy.h"
#include "player/player.h"

float ComputeWeightedAverage(float a, float b, int weightA, int weightB) {
    return (weightA * a + weightB * b) / (weightA + weightB);
}

bool IsWithinRadius(float x1, float y1, float x2, float y2, int r) {
    int32_t d = GetDistanceSquared((int)x1, (int)y1, (int)x2, (int)y2);
    return (int64_t)d < (int64_t)r * r;
}

bool TestBoxOverlap(float ax, float ay, float bx, float by, int aHalfW, int aHalfH, int bHalfW,
                    int bHalfH) {
    if (!(bx - bHalfW < ax + aHalfW)) return false;
    if (!(ax - aHalfW < bx + bHalfW)) return false;
    if (!(by - bHalfH < ay + aHalfH)) return false;
    return ay - aHalfH < by + bHalfH;
}

void BlendVector(float* vx, float* vy, float tx, float ty, int keepWeight, int turnWeight) {
    *vx = (keepWeight * *vx + turnWeight * tx) / (keepWeight + turnWeight);
    *vy = (keepWeight * *vy + turnWeight * ty) / (keepWeight + turnWeight);
}

void ScaleShotVelocityInWindow(AttackObject* obj, float factor, int fromAge, int toAge) {
    if (!(fromAge < obj->age && obj->age < toAge)) return;
    obj->vx *= factor;
    obj->vy *= factor;
    obj->speed *= factor;
}

// The target point of a steered shot. Mended: false when its link names
// nothing (no chain target, a slot or record out of range), and the shot
// flies on unchanged instead of reading outside the tables.
static bool FindSteerTarget(const AttackObject* obj, float* tx, float* ty) {
    int index;
    switch (obj->owner) {
    case ATTACK_OWNER_PLAYER:
        index = g_chainTarget;
        if (index < 0 || index >= ENEMY_SLOT_COUNT) return false;
        *tx = g_enemySlots[index].x;
        *ty = g_enemySlots[index].y;
        return true;
    case ATTACK_OWNER_ENEMY: {
        const PlayerState* p = GetActivePlayer();
        *tx = p->x;
        *ty = p->y - 16;
        return true;
    }
    case ATTACK_STEER_OWNER_PLAYER:
    case ATTACK_STEER_PLAYER:
        index = obj->owner == ATTACK_STEER_PLAYER ? obj->param1 : obj->ownerIndex;
        if (index < 0 || index >= 3) return false;
        *tx = g_players[index].x;
        *ty = g_players[index].y;
        return true;
    case ATTACK_STEER_ENEMY:
        // Only a slot in play is steered to; the slots past the area's
        // count hold nothing current.
        index = obj->param0;
        if (index < 0 || index >= ENEMY_SLOT_COUNT || index >= g_enemySlotCount) return false;
        *tx = g_enemySlots[index].x;
        *ty = g_enemySlots[index].y;
        return true;
    case ATTACK_STEER_POINT: {
        // x * 1000 + y; the y part is taken as a floor modulo, so it stays
        // 0-999 even for a point packed from a negative value.
        int32_t y = obj->targetPoint % 1000;
        if (y < 0) y += 1000;
        *tx = (float)(obj->targetPoint / 1000);
        *ty = (float)y;
        return true;
    }
    default: return false;
    }
}

void SteerShotToTarget(AttackObject* obj, int fromAge, int toAge, int keepWeight, int turnWeight) {
    if (!(fromAge < obj->age && obj->age < toAge)) return;
    float tx, ty;
    if (!FindSteerTarget(obj, &tx, &ty)) return;
    int a = (257 - GetDirectionBetween((int)obj->x, (int)obj->y, (int)tx, (int)ty)) & 255;
    obj->angle = (uint8_t)a;
    BlendVector(&obj->vx, &obj->vy, obj->speed * g_cosTable[a] / 256, obj->speed * g_negSinTable[a] / 256,
                keepWeight, turnWeight);
    obj->angle = (uint8_t)((257 - GetDirectionBetween(0, 0, (int)(1000 * obj->vx), (int)(1000 * obj->vy))) & 255);
}

bool IsAnyEnemyNear(float x, float y, int r) {
    for (int i = 0; i < g_enemySlotCount && i < ENEMY_SLOT_COUNT; i++) {
        const EnemySlot& e = g_enemySlots[i];
        if (e.state == ENEMY_STATE_FREE) continue;
        if ((int64_t)GetDistanceSquared((int)x, (int)y, (int)e.x, (int)e.y) < (int64_t)r * r) return true;
    }
    return false;
}
