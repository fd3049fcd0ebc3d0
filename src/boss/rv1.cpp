// Rv1 (type 29): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void Rv1InitActions(int) {}
void Rv1InitFrames(int) {}
void Rv1Behaviour(EnemySlot*, int) {}
void Rv1ActionHandler(EnemySlot*) {}
void Rv1InitShot(AttackObject*, int) {}
void Rv1MoveShot(AttackObject*) {}
void Rv1ShotHitsPlayer(AttackObject*, PlayerState*) {}
int Rv1AnimFrame(EnemySlot*) {
    return 0;
}
void Rv1DrawShots(AttackObject*) {}
