// The effect pools (spawners in effect_spawners.cpp, the update and the
// stage scripts in effect_update.cpp).
#include "stage/effects.h"

Effect g_effects[EFFECT_POOL_SIZE];
Effect g_backgroundEffects[BACKGROUND_EFFECT_POOL_SIZE];
