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
