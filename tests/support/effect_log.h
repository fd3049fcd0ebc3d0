// Looking at what a step spawned into the main effect pool. While the effect
// spawners are placeholders that keep nothing, checks of spawned effects
// have nothing to look at; EffectsAreKept says whether they can run.
#pragma once

#include <cstring>
#include <vector>

#include "stage/effects.h"

// Whether SpawnEffect keeps records (the pool is cleared afterwards).
inline bool EffectsAreKept() {
    std::memset(g_effects, 0, sizeof g_effects);
    SpawnEffect(100, 100, 1, 10, 0, 0);
    bool kept = false;
    for (const Effect& e : g_effects)
        if (e.active) kept = true;
    std::memset(g_effects, 0, sizeof g_effects);
    return kept;
}

// The kinds of the active effects in pool order.
inline std::vector<int> ActiveEffectKinds() {
    std::vector<int> kinds;
    for (const Effect& e : g_effects)
        if (e.active) kinds.push_back(e.kind);
    return kinds;
}

// The first active effect of a kind, or null.
inline const Effect* FindEffect(int kind) {
    for (const Effect& e : g_effects)
        if (e.active && e.kind == kind) return &e;
    return nullptr;
}
