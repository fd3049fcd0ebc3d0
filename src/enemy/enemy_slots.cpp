// Enemy slots and their per-frame update. The enemy types arrive with their
// own files; until then the slots stay empty and the update does nothing.
#include "enemy/enemy.h"

EnemySlot g_enemySlots[ENEMY_SLOT_COUNT];
uint8_t g_enemySlotCount;
int32_t g_enemyWave;

void UpdateEnemies() {}
