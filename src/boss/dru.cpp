// Dru (type 23): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void DruInitActions(int) {}
void DruInitFrames(int) {}
void DruBehaviour(EnemySlot*, int) {}
void DruActionHandler(EnemySlot*) {}
void DruInitShot(AttackObject*, int) {}
void DruMoveShot(AttackObject*) {}
void DruShotHitsPlayer(AttackObject*, PlayerState*) {}
int DruAnimFrame(EnemySlot*) {
    return 0;
}
void DruDrawShots(AttackObject*) {}
