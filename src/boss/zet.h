// Zet's phase scripts, one per phase it fights (the behaviour runs them by
// Ibb's phasesLeft; tests call them directly).
#pragma once

#include "enemy/enemy.h"

void ZetPhaseScript1(EnemySlot* e);
void ZetPhaseScript2(EnemySlot* e);
void ZetPhaseScript3(EnemySlot* e, int index);
