// Kdh (type 13): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void KdhInitActions(int) {}
void KdhInitFrames(int) {}
void KdhBehaviour(EnemySlot*, int) {}
int KdhAnimFrame(EnemySlot*) {
    return 0;
}
