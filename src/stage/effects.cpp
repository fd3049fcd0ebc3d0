// The effect pools. The spawners, behaviours and drawing arrive with the
// effect work; until then the pools only hold zeroed records.
#include "stage/effects.h"

Effect g_effects[EFFECT_POOL_SIZE];
Effect g_backgroundEffects[BACKGROUND_EFFECT_POOL_SIZE];

// Stub: the stage's scheduled background effects.
void SpawnStageAmbientEffects() {}
// Stub: ages and moves both pools.
void UpdateEffects() {}
// Stub: draws the main pool.
void DrawEffects() {}

// The effect kinds are not built yet: spawns are dropped.
void SpawnEffect(float, float, int, int, int, int) {}
void SpawnPlayerPopup(PlayerState*, int) {}
void SpawnPlayerFlashEffect(PlayerState*, int) {}
void SpawnStayMarkerEffect(PlayerState*) {}
void SpawnJumpDust(PlayerState*) {}
void SpawnDashBurst(PlayerState*) {}
void SpawnDashDebris(PlayerState*) {}
void SpawnChargeStartEffect(PlayerState*) {}
void SpawnMovingEffect(float, float, float, int, int, int, bool, int) {}
void SpawnHitEffect(EnemySlot*, int, int) {}
void SpawnHitRing(EnemySlot*) {}
void SpawnHitFan(EnemySlot*, int) {}
void SpawnLargeHitRing(EnemySlot*) {}
void SpawnImpactBlast(AttackObject*, int) {}
void SpawnRingBurst(AttackObject*, int) {}
void SpawnSpecialStartBurst(int, int, int) {}
