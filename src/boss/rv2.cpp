// Rv2 (type 30): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void Rv2InitActions(int) {}
void Rv2InitFrames(int) {}
void Rv2Behaviour(EnemySlot*, int) {}
void Rv2ActionHandler(EnemySlot*) {}
void Rv2InitShot(AttackObject*, int) {}
void Rv2MoveShot(AttackObject*) {}
void Rv2ShotHitsPlayer(AttackObject*, PlayerState*) {}
int Rv2AnimFrame(EnemySlot*) {
    return 0;
}
void Rv2DrawShots(AttackObject*) {}
