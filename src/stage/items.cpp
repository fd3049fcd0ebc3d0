// The item pool. Motion, collection and homing arrive with the item work.
#include "stage/items.h"

Item g_items[ITEM_POOL_SIZE];

// Stub: moves, bounces and collects items.
void UpdateItems() {}
// Stub: every loose item starts homing on the active character.
void AttractAllItems() {}

// Stub: the item kinds are not built yet; spawns are dropped.
void SpawnItem(float, float, int) {}
// Stub: shots stay shots until the item work arrives.
void ConvertEnemyShotsToItems() {}
