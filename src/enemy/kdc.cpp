// Kdc (type 5): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void KdcInitActions(int) {}
void KdcInitFrames(int) {}
void KdcBehaviour(EnemySlot*, int) {}
void KdcActionHandler(EnemySlot*) {}
int KdcAnimFrame(EnemySlot*) {
    return 0;
}
