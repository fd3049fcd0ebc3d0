// Enemy shots (the enemy side of the shared attack objects).
#include "enemy/enemy.h"

void UpdateEnemyShot(AttackObject*) {}

void DrawEnemyShot(AttackObject*) {}
