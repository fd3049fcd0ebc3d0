// Score items knocked out of enemies.
#pragma once

#include <cstdint>

struct Item {
    uint16_t kind; // always 0 (the only kind the renderer draws)
    float x, y;
    float vx, vy;
    // Truncated positions of the last frames, newest first; entry 0 is the
    // position at the start of this frame, before its move.
    int16_t xHistory[4], yHistory[4];
    float homingSpeed;
    int32_t age;   // frames since spawn, or since homing began
    int16_t value; // ITEM_VALUE_*
    uint16_t active;
    uint16_t direction; // 8-bit: launch, then homing direction; also the draw angle
    uint16_t targetPlayer;
    uint8_t homing;   // homes on targetPlayer: no gravity, no map, can be collected
    uint8_t spinning; // turns 4 steps a frame; rests once it stops
};

enum : int16_t { ITEM_VALUE_CP = 0, ITEM_VALUE_PLAIN = 1 };
enum { ITEM_POOL_SIZE = 512 };

extern Item g_items[ITEM_POOL_SIZE];

void UpdateItems();
// Every loose item starts homing on the active character.
void AttractAllItems();
// One item knocked out at (x, y) by enemy slot `slot` (INDEX_NONE: none).
void SpawnItem(float x, float y, int slot);
// Turns the live enemy shots into items (a won boss phase, phase changes).
void ConvertEnemyShotsToItems();
// Steps of UpdateItems (the index is not used).
bool TryCollectItem(Item* item, int index);
void BounceItemOnMap(Item* item, int index);
