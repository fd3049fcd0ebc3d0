// Usa (type 7): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void UsaInitActions(int) {}
void UsaInitFrames(int) {}
void UsaBehaviour(EnemySlot*, int) {}
void UsaActionHandler(EnemySlot*) {}
int UsaAnimFrame(EnemySlot*) {
    return 0;
}
