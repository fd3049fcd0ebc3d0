// The enemy and boss resource loader: per-resource-slot action and frame
// tables and sprite banks of the current area. No enemy type is built yet,
// so nothing loads.
#include "enemy/enemy.h"

ActionRecord g_enemyActions[ENEMY_BANK_COUNT][32];
FrameRecord g_enemyFrames[ENEMY_BANK_COUNT][32][32];
SpriteCell g_enemySprites[ENEMY_BANK_COUNT][32][32];

void LoadEnemyResources() {}
