// Looking at what a step spawned into the main effect pool.
#pragma once

#include <cstring>
#include <vector>

#include "stage/effects.h"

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
