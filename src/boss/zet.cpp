// Zet (type 26): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void ZetInitActions(int) {}
void ZetInitFrames(int) {}
void ZetBehaviour(EnemySlot*, int) {}
void ZetActionHandler(EnemySlot*) {}
void ZetInitShot(AttackObject*, int) {}
void ZetMoveShot(AttackObject*) {}
void ZetShotHitsPlayer(AttackObject*, PlayerState*) {}
int ZetAnimFrame(EnemySlot*) {
    return 0;
}
void ZetDrawShots(AttackObject*) {}
