// Fac (type 9): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void FacInitActions(int) {}
void FacInitFrames(int) {}
void FacBehaviour(EnemySlot*, int) {}
void FacActionHandler(EnemySlot*) {}
int FacAnimFrame(EnemySlot*) {
    return 0;
}
void FacDrawShots(AttackObject*) {}
