// Faf (type 16): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void FafInitActions(int) {}
void FafInitFrames(int) {}
void FafBehaviour(EnemySlot*, int) {}
void FafActionHandler(EnemySlot*) {}
int FafAnimFrame(EnemySlot*) {
    return 0;
}
void FafDrawShots(AttackObject*) {}
