// Vau (type 27): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void VauInitActions(int) {}
void VauInitFrames(int) {}
void VauBehaviour(EnemySlot*, int) {}
void VauActionHandler(EnemySlot*) {}
void VauInitShot(AttackObject*, int) {}
void VauMoveShot(AttackObject*) {}
void VauShotHitsPlayer(AttackObject*, PlayerState*) {}
int VauAnimFrame(EnemySlot*) {
    return 0;
}
void VauDrawShots(AttackObject*) {}
