// Wix, the stage-1 boss (type 22): what its files share. Its partner Hul
// (type 17) joins in the last of its three phases.
#pragma once

#include <cstdint>

#include "boss/boss.h"

enum : uint8_t {
    WIX_ACTION_OPENING = 0,      // opens each of the first two phases
    WIX_ACTION_PILLARS = 1,      // pillars dropped on the player
    WIX_ACTION_SWOOP = 2,        // a swoop while pillars fall in a pattern
    WIX_ACTION_SPRAY = 4,        // beams and a closing fan from the top corner
    WIX_ACTION_LAST_OPENING = 7, // brings Hul in and opens the last phase
    WIX_ACTION_BARRAGE = 8,      // bombs and twin beams from the centre
    WIX_ACTION_STAGGER = 10,     // thrown off balance by a downed Hul
    WIX_ACTION_COUNTER = 11,     // the pillar that throws Hul back into play
};

// A shot's kind is the image Wix showed when it was fired.
enum : uint8_t {
    WIX_SHOT_PILLAR = 7,
    WIX_SHOT_SWOOP_PILLAR = 8,
    WIX_SHOT_BEAM = 10,
    WIX_SHOT_FAN = 11,
    WIX_SHOT_RING = 12,
    WIX_SHOT_BOMB = 14,
    WIX_SHOT_TWIN_BEAM = 15,
    WIX_SHOT_COUNTER_PILLAR = 17,
};

enum { WIX_PHASE_COUNT = 3, WIX_BASE_HP = 3000 };

// The scripts of phasesLeft 3, 2 and 1.
void WixPhaseScript1(EnemySlot* slot, int slotIndex);
void WixPhaseScript2(EnemySlot* slot, int slotIndex);
void WixPhaseScript3(EnemySlot* slot, int slotIndex);
