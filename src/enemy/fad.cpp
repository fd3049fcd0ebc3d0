// Fad (type 14): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void FadInitActions(int) {}
void FadInitFrames(int) {}
void FadBehaviour(EnemySlot*, int) {}
void FadActionHandler(EnemySlot*) {}
void FadMoveShot(AttackObject*) {}
int FadAnimFrame(EnemySlot*) {
    return 0;
}
void FadDrawShots(AttackObject*) {}
