// Kde (type 10): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void KdeInitActions(int) {}
void KdeInitFrames(int) {}
void KdeBehaviour(EnemySlot*, int) {}
void KdeActionHandler(EnemySlot*) {}
void KdeMoveShot(AttackObject*) {}
int KdeAnimFrame(EnemySlot*) {
    return 0;
}
void KdeDrawShots(AttackObject*) {}
