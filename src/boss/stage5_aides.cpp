// The aides' shared tables (AideInitActions serves types 20 and 21,
// AideInitFrames types 18, 20 and 21) and the behaviours of aides 20 and 21:
// not built yet; every role does nothing.
#include "enemy/enemy_types.h"

void AideInitActions(int) {}
void AideInitFrames(int) {}
void Aide20Behaviour(EnemySlot*, int) {}
void Aide21Behaviour(EnemySlot*, int) {}
