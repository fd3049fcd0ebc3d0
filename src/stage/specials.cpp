// Special slots and the boss-phase clock. The slot update arrives with the
// specials work.
#include "stage/specials.h"

SpecialSlot g_specialSlots[SPECIAL_SLOT_COUNT];
SpecialParam g_specialParams[3][5];
int32_t g_dimTimer;
int32_t g_darkTimer;

// Stub: runs the two special slots and the boss phase.
void UpdateSpecialSlots() {}

// Stub: the specials arrive with their own work.
void StartSpecialMove(PlayerState*, int) {}
// Stub: the special table arrives with the specials.
void InitPlayerSpecialTable(int) {}
// Stub: the boss-phase clock arrives with the specials work.
void StartBossPhase(EnemySlot*, int) {}
