// Ibb (type 25): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void IbbInitActions(int) {}
void IbbInitFrames(int) {}
void IbbBehaviour(EnemySlot*, int) {}
void IbbActionHandler(EnemySlot*) {}
void IbbInitShot(AttackObject*, int) {}
void IbbMoveShot(AttackObject*) {}
void IbbShotHitsPlayer(AttackObject*, PlayerState*) {}
int IbbAnimFrame(EnemySlot*) {
    return 0;
}
void IbbDrawShots(AttackObject*) {}
