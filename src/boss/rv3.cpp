// Rv3 (type 31): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void Rv3InitActions(int) {}
void Rv3InitFrames(int) {}
void Rv3Behaviour(EnemySlot*, int) {}
void Rv3ActionHandler(EnemySlot*) {}
void Rv3InitShot(AttackObject*, int) {}
void Rv3MoveShot(AttackObject*) {}
void Rv3ShotHitsPlayer(AttackObject*, PlayerState*) {}
int Rv3AnimFrame(EnemySlot*) {
    return 0;
}
void Rv3DrawShots(AttackObject*) {}
