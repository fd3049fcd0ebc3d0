// Spawning the ordinary enemies: the area's layout into the free slots at
// the first wave, single placements asked for by other enemies, and the
// second wave of the areas that have one.
#include <cstdio>

#include "enemy/enemy.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

struct SpawnValues {
    int16_t life;
    uint16_t score;
    float speed; // walking speed, pixels per frame
};

// By type 1-16 (entry 0 unused).
constexpr SpawnValues kSpawnValues[ENEMY_TYPE_FAF + 1] = {
    {0, 0, 0.0f},       {1000, 100, 1.5f}, // 1 Kda
    {1200, 200, 2.0f},                     // 2 Faa
    {1200, 150, 1.5f},                     // 3 Kdb
    {1500, 400, 2.0f},                     // 4 Fab
    {1800, 500, 3.5f},                     // 5 Kdc
    {1600, 300, 1.5f},                     // 6 Kdd
    {1500, 300, 2.5f},                     // 7 Usa
    {1500, 350, 2.5f},                     // 8 Usb
    {2100, 1000, 2.0f},                    // 9 Fac
    {9999, 0, 1.5f},                       // 10 Kde
    {2500, 700, 1.5f},                     // 11 Kdf
    {1900, 1500, 1.5f},                    // 12 Kdg
    {300, 50, 2.0f},                       // 13 Kdh
    {2000, 1000, 2.0f},                    // 14 Fad
    {2000, 1200, 1.5f},                    // 15 Kdi
    {3000, 3000, 2.5f},                    // 16 Faf
};

bool IsOrdinaryType(int type) {
    return type >= ENEMY_TYPE_KDA && type <= ENEMY_TYPE_FAF;
}

bool HasSecondWave(int stage, int area) {
    return (stage >= 1 && stage <= 4 && area == 4) || (stage == 5 && (area == 1 || area == 4));
}

// Life scaled by difficulty, truncated toward zero.
int16_t ScaleLife(int16_t hp) {
    if (g_difficulty == DIFFICULTY_HARD) return (int16_t)(hp * 1.2f);
    if (g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA) return (int16_t)(hp * 1.35);
    return hp;
}

} // namespace

void PlaceEnemyFromLayout(int list, int index, EnemySlot* e) {
    if (list < 0 || list > 1 || index < 0 || index >= LAYOUT_CAPACITY) return;
    e->type = (uint8_t)(g_layoutType[list][index] & 0xff);
    e->x = (float)(g_layoutX[list][index] + 16);
    e->y = (float)(g_layoutY[list][index] + 16);
    e->layoutIndex = (uint16_t)index;
    // Right of the arena's middle an enemy starts facing left, toward it.
    e->facing = e->x > 400.0f ? 1 : 0;
}

void SpawnEnemies(int listOrType, int single, float x, float y, int param) {
    if (g_bossStage > 0) return;
    if (!single && (listOrType < 0 || listOrType > 1)) return;
    int next = 0;
    bool placed = false;
    for (int n = 0; n < g_enemySlotCount && n < ENEMY_SLOT_COUNT; n++) {
        EnemySlot* e = &g_enemySlots[n];
        if (e->state != ENEMY_STATE_FREE) continue;
        if (single) {
            if (placed) break;
            e->type = (uint8_t)listOrType;
            e->x = x;
            e->y = y;
            e->facing = x > 400.0f ? 1 : 0;
            placed = true;
        } else {
            // Mended: a layout byte that is no ordinary type is passed over
            // without taking a slot. A boss or unknown type here would stand
            // in its entrance for good and the area would never clear.
            const int count = g_layoutCount[listOrType] < (int)LAYOUT_CAPACITY
                                  ? (int)g_layoutCount[listOrType]
                                  : (int)LAYOUT_CAPACITY;
            while (next < count && !IsOrdinaryType(g_layoutType[listOrType][next] & 0xff))
                next++;
            if (next >= count) break;
            PlaceEnemyFromLayout(listOrType, next, e);
            next++;
        }
        e->onGround = 0;
        e->hidden = 0;
        e->sharesBossHp = 0;
        e->holdState = 0;
        e->image = 0;
        e->comboDamage = 0;
        e->hitWindow = 0;
        e->age = 0;
        e->floorHits = 0;
        e->launchKnocks = 0;
        e->passPlatforms = 0;
        e->isBoss = 0;
        e->damageTrailTimer = 0;
        e->state = ENEMY_STATE_APPEAR;
        e->slotIndex = (uint16_t)n;
        // Every other field keeps what the slot's last occupant left.
        if (IsOrdinaryType(e->type)) {
            const SpawnValues& v = kSpawnValues[e->type];
            e->vx = v.speed * (1 - 2 * e->facing);
            e->vy = 0.0f;
            e->hp = v.life;
            e->scoreValue = v.score;
            if (e->type == ENEMY_TYPE_KDE) e->work0 = (uint16_t)param;
        }
        e->hp = ScaleLife(e->hp);
        e->maxHp = e->hp;
    }
}

bool LoadNextEnemyWave() {
    char path[64];
    std::snprintf(path, sizeof path, "Resource\\Mpd\\%01d%01d_e%02d.mpd", g_stage - 1, g_area - 1, 1);
    if (!HasSecondWave(g_stage, g_area) || g_enemyWave > 0) return false;
    g_enemyWave = 1;
    // Mended: a second wave whose file cannot be read reports no wave, and
    // the area clears, instead of the first wave's layout coming back.
    if (!LoadEnemyLayout(0, path)) return false;
    SpawnEnemies(0, 0, 0.0f, 0.0f, 0);
    return true;
}
