// Wix (type 22): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void WixInitActions(int) {}
void WixInitFrames(int) {}
void WixBehaviour(EnemySlot*, int) {}
void WixActionHandler(EnemySlot*) {}
void WixInitShot(AttackObject*, int) {}
void WixMoveShot(AttackObject*) {}
void WixShotHitsPlayer(AttackObject*, PlayerState*) {}
int WixAnimFrame(EnemySlot*) {
    return 0;
}
void WixDrawShots(AttackObject*) {}
