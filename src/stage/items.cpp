// The item pool: knocked out of enemies upward, falling and bouncing on the
// map until they rest, homing on the active character once something calls
// them in, and collected only while homing.
#include "stage/items.h"

#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

Item g_items[ITEM_POOL_SIZE];

namespace {

constexpr int kEffectItemPickup = 26;
constexpr int kItemLifetime = 3600; // frames from spawn, or from the start of homing
constexpr int kCollectRadius = 24;

// The character an item homes on. A record number past the table (never
// stored by the game itself) homes on the active character instead.
PlayerState* ItemTarget(const Item* item) {
    return item->targetPlayer < 3 ? &g_players[item->targetPlayer] : GetActivePlayer();
}

Item* FindFreeItem() {
    for (Item& item : g_items)
        if (item.active == 0) return &item;
    return nullptr;
}

// Homing speeds up the longer an item has homed.
float HomingSpeedAt(int age) {
    if (age < 4) return 1;
    if (age < 8) return 2;
    if (age < 12) return 4;
    if (age < 16) return 8;
    if (age < 24) return 12;
    return 16;
}

// Boss shots that a phase change leaves flying: they belong to the attack
// the next phase opens with.
bool IsKeptBossShot(int type, int action) {
    switch (type) {
    case ENEMY_TYPE_PAV: return action == 7 && g_difficulty >= DIFFICULTY_HARD;
    case ENEMY_TYPE_IBB: return action <= 2;
    case ENEMY_TYPE_VAU: return action == 6;
    case ENEMY_TYPE_SUG: return action >= 2 && action <= 4;
    default: return false;
    }
}

// Above 1.5 down an item bounces back to where it was this frame; slower it
// comes to rest.
void BounceOrRest(Item* item) {
    if (item->vy > 1.5f) {
        item->vy = (float)(-0.85 * item->vy);
        item->vx = (float)(0.95 * item->vx);
        item->y = item->yHistory[0];
    } else {
        item->vx = 0;
        item->vy = 0;
        item->spinning = 0;
    }
}

void ShiftItemTrail(Item* item) {
    for (int k = 3; k >= 1; k--) {
        item->xHistory[k] = item->xHistory[k - 1];
        item->yHistory[k] = item->yHistory[k - 1];
    }
    item->xHistory[0] = (int16_t)(int)item->x;
    item->yHistory[0] = (int16_t)(int)item->y;
}

} // namespace

void SpawnItem(float x, float y, int slot) {
    // While a phase runs only the phase's boss, while it can be hit, lets
    // items go; a spawn from nothing always makes one.
    if (slot != INDEX_NONE && g_bossPhase.active) {
        if (slot < 0 || slot >= ENEMY_SLOT_COUNT) return;
        const EnemySlot& e = g_enemySlots[slot];
        if (e.hitWindow != 0 || !e.isBoss) return;
    }
    // In a boss area the phase clock is the bonus timer: 0 before the first
    // phase, kept between phases.
    int32_t bonusTimer = g_bossStage > 0 ? (int32_t)g_bossPhase.timeLeft : g_areaBonusTimer;
    int16_t value = bonusTimer == 0 ? ITEM_VALUE_PLAIN : ITEM_VALUE_CP;

    Item* item = FindFreeItem();
    if (!item) return;
    *item = Item{};
    item->x = x;
    item->y = y;
    item->active = 1;
    item->homingSpeed = 1.0f;
    item->kind = 0;
    item->value = value;
    item->spinning = 1;
    item->homing = 0;
    item->age = 0;
    for (int k = 0; k < 4; k++) {
        item->xHistory[k] = (int16_t)(int)x;
        item->yHistory[k] = (int16_t)(int)y;
    }
    int d = 48 + GetRandomUpTo(32);
    double s = 10 + 0.1 * GetRandomUpTo(48);
    item->direction = (uint16_t)d;
    item->vx = (float)(g_cosTable[d] / 256 * s);
    item->vy = (float)(g_negSinTable[d] / 256 * s);
}

void ConvertEnemyShotsToItems() {
    for (AttackObject& obj : g_attackObjects) {
        if (obj.state == ATTACK_STATE_FREE || obj.owner == ATTACK_OWNER_PLAYER || !obj.freeFlying) continue;
        int action = obj.ownerAction - 6;
        if (g_bossPhase.active) {
            if (IsKeptBossShot(obj.ownerType, action)) continue;
        } else if (obj.ownerType == ENEMY_TYPE_VAU && action == 6) {
            obj.state = 3; // the shot's own motion takes it from here
            continue;
        }
        SpawnItem(obj.x, obj.y, INDEX_NONE);
        obj.state = ATTACK_STATE_FREE;
    }
}

void AttractAllItems() {
    for (Item& item : g_items) {
        if (!item.active || item.homing) continue;
        item.homing = 1;
        item.age = 0;
        item.spinning = 1;
        item.targetPlayer = (uint16_t)g_activePlayer;
    }
}

void BounceItemOnMap(Item* item, int) {
    int slope =
        CollideWithSlopes((int)item->x, &item->y, (int)item->vx, (int)item->vy, 10, 14, 1, item->spinning);
    if (slope > 0 && item->vy > 0) BounceOrRest(item);
    if (CollideWithGround(&item->x, &item->y, item->xHistory[0], item->yHistory[0], 14, 14, 0, 0, 1) == 1)
        BounceOrRest(item);
}

bool TryCollectItem(Item* item, int) {
    if (!item->homing) return false;
    const PlayerState* target = ItemTarget(item);
    if (!IsWithinRadius(item->x, item->y, target->x, target->y, kCollectRadius)) return false;
    item->active = 0;
    PlaySoundEffect(SE_ITEM, SOUND_PLAY_BACKGROUND);
    if (item->value == ITEM_VALUE_PLAIN)
        g_score += 1;
    else
        g_score += (uint32_t)(g_cpTotal / 100);
    g_itemCount++;
    int stock = g_stockGauge + 4;
    int cap = g_maxStocks * STOCK_UNIT;
    g_stockGauge = (uint16_t)(stock > cap ? cap : stock);
    SpawnEffect(target->x, target->y - 16, kEffectItemPickup, 12, 0, 0);
    return true;
}

void UpdateItems() {
    for (int i = 0; i < ITEM_POOL_SIZE; i++) {
        Item* item = &g_items[i];
        if (!item->active) continue;
        ShiftItemTrail(item);
        if (item->homing) {
            const PlayerState* target = ItemTarget(item);
            item->homingSpeed = HomingSpeedAt(item->age);
            int g = GetDirectionBetween((int)item->x, (int)item->y, (int)target->x, (int)target->y);
            item->direction = (uint16_t)((257 - g) & 255);
            item->vx = g_cosTable[item->direction] / 256 * item->homingSpeed;
            item->vy = g_negSinTable[item->direction] / 256 * item->homingSpeed;
            if (target->state >= PLAYER_STATE_KO) {
                item->active = 0;
                continue;
            }
        } else {
            item->vy = (float)(item->vy + 0.35);
            if (item->vy > 16) item->vy = 16;
        }
        item->x += item->vx;
        item->y += item->vy;
        if (item->spinning) {
            int turn = item->vx > 0 ? 4 : -4;
            item->direction = (uint16_t)((item->direction + 256 + turn) % 256);
        }
        if (!item->homing) BounceItemOnMap(item, i);
        // The screen edges hold every item, homing or not.
        if (item->x - 7 < 14) {
            item->x = 21;
            item->vx = -item->vx;
        }
        if (item->x + 7 >= 786) {
            item->x = 778;
            item->vx = -item->vx;
        }
        if (item->y - 7 >= 600) item->y = 606;
        if (TryCollectItem(item, i)) continue;
        item->age++;
        if (item->age >= kItemLifetime) item->active = 0;
    }
}
