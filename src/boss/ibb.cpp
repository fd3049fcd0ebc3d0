// Ibb (type 25): tables in ibb_tables.cpp; behaviour and shots not built yet.
#include "enemy/enemy_types.h"

void IbbBehaviour(EnemySlot*, int) {}
void IbbActionHandler(EnemySlot*) {}
void IbbInitShot(AttackObject*, int) {}
void IbbMoveShot(AttackObject*) {}
void IbbShotHitsPlayer(AttackObject*, PlayerState*) {}
int IbbAnimFrame(EnemySlot*) {
    return 0;
}
void IbbDrawShots(AttackObject*) {}
