// Lst (type 32): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void LstInitActions(int) {}
void LstInitFrames(int) {}
void LstBehaviour(EnemySlot*, int) {}
void LstActionHandler(EnemySlot*) {}
void LstInitShot(AttackObject*, int) {}
void LstMoveShot(AttackObject*) {}
void LstShotHitsPlayer(AttackObject*, PlayerState*) {}
int LstAnimFrame(EnemySlot*) {
    return 0;
}
void LstDrawShots(AttackObject*) {}
