// Kdf (type 11): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void KdfInitActions(int) {}
void KdfInitFrames(int) {}
void KdfBehaviour(EnemySlot*, int) {}
void KdfActionHandler(EnemySlot*) {}
int KdfAnimFrame(EnemySlot*) {
    return 0;
}
