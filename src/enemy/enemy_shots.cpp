// Enemy shots (the enemy side of the shared attack objects).
#include "enemy/enemy.h"

void SpawnEnemyShot(EnemySlot*, int) {}

void UpdateEnemyShot(AttackObject*) {}

void DrawEnemyShot(AttackObject*) {}
