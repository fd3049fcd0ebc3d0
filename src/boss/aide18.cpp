// Aide18 (type 18): not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void Aide18InitActions(int) {}
void Aide18Behaviour(EnemySlot*, int) {}
void Aide18ActionHandler(EnemySlot*) {}
void Aide18InitShot(AttackObject*, int) {}
void Aide18MoveShot(AttackObject*) {}
void Aide18DrawShots(AttackObject*) {}
