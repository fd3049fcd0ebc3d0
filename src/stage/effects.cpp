// The effect pools. The spawners, behaviours and drawing arrive with the
// effect work; until then the pools only hold zeroed records.
#include "stage/effects.h"

Effect g_effects[EFFECT_POOL_SIZE];
Effect g_backgroundEffects[BACKGROUND_EFFECT_POOL_SIZE];

// Stub: the stage's scheduled background effects.
void SpawnStageAmbientEffects() {}
// Stub: ages and moves both pools.
void UpdateEffects() {}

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
void SpawnHitEffect(float, float, int, int) {}
void SpawnHitEffect(EnemySlot*, int, int) {}
void SpawnHitEffect(PlayerState*, int, int) {}
void SpawnHitEffect(AttackObject*, int, int) {}
void SpawnShotEndEffect(float, float) {}
void SpawnShotEndEffect(AttackObject*) {}
void SpawnHitRing(float, float) {}
void SpawnHitRing(EnemySlot*) {}
void SpawnHitRing(PlayerState*) {}
void SpawnHitRing(AttackObject*) {}
void SpawnHitFan(float, float, int) {}
void SpawnHitFan(EnemySlot*, int) {}
void SpawnHitFan(PlayerState*, int) {}
void SpawnHitFan(AttackObject*, int) {}
void SpawnDirectedSpark(float, float, int) {}
void SpawnDirectedSpark(EnemySlot*, int) {}
void SpawnDirectedSpark(PlayerState*, int) {}
void SpawnDirectedSpark(AttackObject*, int) {}
void SpawnImpactFlash(float, float, int) {}
void SpawnEnemyAppearEffect(EnemySlot*) {}
void SpawnEnemyAppearSparks(EnemySlot*) {}
void SpawnDefeatBurst(float, float) {}
void SpawnDefeatBurst(EnemySlot*) {}
void SpawnDefeatBurst(PlayerState*) {}
void SpawnDefeatBurst(AttackObject*) {}
void SpawnHitShockwave(float, float) {}
void SpawnHitShockwave(EnemySlot*) {}
void SpawnHitShockwave(PlayerState*) {}
void SpawnHitShockwave(AttackObject*) {}
void SpawnEnemyPopup(EnemySlot*, int) {}
void SpawnLargeHitRing(float, float) {}
void SpawnLargeHitRing(EnemySlot*) {}
void SpawnLargeHitRing(PlayerState*) {}
void SpawnLargeHitRing(AttackObject*) {}
void SpawnImpactBlast(float, float, int) {}
void SpawnImpactBlast(EnemySlot*, int) {}
void SpawnImpactBlast(PlayerState*, int) {}
void SpawnImpactBlast(AttackObject*, int) {}
void SpawnRingBurst(float, float, int) {}
void SpawnRingBurst(EnemySlot*, int) {}
void SpawnRingBurst(PlayerState*, int) {}
void SpawnRingBurst(AttackObject*, int) {}
void SpawnFountainBurst(float, float, int) {}
void SpawnFountainBurst(PlayerState*) {}
void SpawnFountainBurst(AttackObject*) {}
void SpawnTrailRibbonEffect(int, int) {}
void SpawnSpecialStartBurst(int, int, int) {}
void SpawnBossAfterimage(EnemySlot*, int) {}
void SpawnBackgroundEffect(int, int, int) {}
