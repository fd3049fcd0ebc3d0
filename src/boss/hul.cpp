// Hul (type 17): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void HulInitActions(int) {}
void HulInitFrames(int) {}
void HulBehaviour(EnemySlot*, int) {}
void HulActionHandler(EnemySlot*) {}
void HulInitShot(AttackObject*, int) {}
void HulMoveShot(AttackObject*) {}
void HulShotHitsPlayer(AttackObject*, PlayerState*) {}
int HulAnimFrame(EnemySlot*) {
    return 0;
}
void HulDrawShots(AttackObject*) {}
