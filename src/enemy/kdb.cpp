// Kdb (type 3): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void KdbInitActions(int) {}
void KdbInitFrames(int) {}
void KdbBehaviour(EnemySlot*, int) {}
int KdbAnimFrame(EnemySlot*) {
    return 0;
}
