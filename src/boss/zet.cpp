// Zet (type 26): tables in zet_tables.cpp; behaviour and shots not built yet.
#include "enemy/enemy_types.h"

void ZetBehaviour(EnemySlot*, int) {}
void ZetActionHandler(EnemySlot*) {}
void ZetInitShot(AttackObject*, int) {}
void ZetMoveShot(AttackObject*) {}
void ZetShotHitsPlayer(AttackObject*, PlayerState*) {}
int ZetAnimFrame(EnemySlot*) {
    return 0;
}
void ZetDrawShots(AttackObject*) {}
