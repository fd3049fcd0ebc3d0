// Temporary definitions for drawing owned by the enemy code.
#include "stage/stage_draw.h"

// Enemy shots are drawn by the enemy code once it lands.
void DrawEnemyShot(AttackObject*) {}
