// Pav (type 24): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void PavInitActions(int) {}
void PavInitFrames(int) {}
void PavBehaviour(EnemySlot*, int) {}
void PavActionHandler(EnemySlot*) {}
void PavInitShot(AttackObject*, int) {}
void PavMoveShot(AttackObject*) {}
void PavShotHitsPlayer(AttackObject*, PlayerState*) {}
int PavAnimFrame(EnemySlot*) {
    return 0;
}
void PavDrawShots(AttackObject*) {}
