// Sug (type 28; type 19 takes its roles but the behaviour) and aide 19's
// behaviour: not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void SugInitActions(int) {}
void SugInitFrames(int) {}
void SugBehaviour(EnemySlot*, int) {}
void SugActionHandler(EnemySlot*) {}
void SugInitShot(AttackObject*, int) {}
void SugMoveShot(AttackObject*) {}
void SugShotHitsPlayer(AttackObject*, PlayerState*) {}
int SugAnimFrame(EnemySlot*) {
    return 0;
}
void SugDrawShots(AttackObject*) {}
void Aide19Behaviour(EnemySlot*, int) {}
