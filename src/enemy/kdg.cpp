// Kdg (type 12): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void KdgInitActions(int) {}
void KdgInitFrames(int) {}
void KdgBehaviour(EnemySlot*, int) {}
void KdgActionHandler(EnemySlot*) {}
void KdgMoveShot(AttackObject*) {}
int KdgAnimFrame(EnemySlot*) {
    return 0;
}
void KdgDrawShots(AttackObject*) {}
