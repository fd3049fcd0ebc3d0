// Fab (type 4): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void FabInitActions(int) {}
void FabInitFrames(int) {}
void FabBehaviour(EnemySlot*, int) {}
void FabActionHandler(EnemySlot*) {}
int FabAnimFrame(EnemySlot*) {
    return 0;
}
