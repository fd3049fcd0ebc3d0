// Kdd (type 6): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void KddInitActions(int) {}
void KddInitFrames(int) {}
void KddBehaviour(EnemySlot*, int) {}
void KddActionHandler(EnemySlot*) {}
void KddMoveShot(AttackObject*) {}
int KddAnimFrame(EnemySlot*) {
    return 0;
}
void KddDrawShots(AttackObject*) {}
