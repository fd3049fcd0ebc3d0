// Score items knocked out of enemies.
#pragma once

#include <cstdint>

struct Item {
    uint16_t kind;
    float x, y;
    float vx, vy;
    int16_t xHistory[4], yHistory[4];
    float homingSpeed;
    int32_t age;
    int16_t value; // ITEM_VALUE_*
    uint16_t active;
    uint16_t direction;
    uint16_t targetPlayer;
    uint8_t homing;
    uint8_t spinning;
};

enum : int16_t { ITEM_VALUE_CP = 0, ITEM_VALUE_PLAIN = 1 };
enum { ITEM_POOL_SIZE = 512 };

extern Item g_items[ITEM_POOL_SIZE];

void UpdateItems();
void AttractAllItems();
// One item knocked out at (x, y) by enemy slot `slot` (INDEX_NONE: none).
void SpawnItem(float x, float y, int slot);
// Turns the live enemy shots into items (a won boss phase, phase changes).
void ConvertEnemyShotsToItems();
