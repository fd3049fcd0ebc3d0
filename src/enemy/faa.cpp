// Faa (type 2): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void FaaInitActions(int) {}
void FaaInitFrames(int) {}
void FaaBehaviour(EnemySlot*, int) {}
void FaaActionHandler(EnemySlot*) {}
int FaaAnimFrame(EnemySlot*) {
    return 0;
}
void FaaDrawShots(AttackObject*) {}
