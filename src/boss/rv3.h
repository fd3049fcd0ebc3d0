// Rv3, the stage-5 boss of Ko and Ve (type 31): what its files share. It
// hovers through the whole fight; in its last phase six type-20 satellites
// circle it. Its last-phase script also serves the stage-3 boss.
#pragma once

#include <cstdint>

#include "boss/boss.h"

enum : uint8_t {
    RV3_ACTION_OPENING = 0,      // opens the first two phases
    RV3_ACTION_EMITTER = 1,      // leaves the emitter of homing darts
    RV3_ACTION_VOLLEY = 2,       // a volley of orbs or a spiral
    RV3_ACTION_LAST_OPENING = 3, // the glide to the centre that opens the last phase
    RV3_ACTION_SATELLITES = 4,   // places and charges the satellites
    RV3_ACTION_RAYS = 5,         // rays in random directions
};

// A shot's kind is the image slot 0 showed when it was fired.
enum : uint8_t { RV3_SHOT_DART = 7, RV3_SHOT_ORB = 8, RV3_SHOT_BULLET = 10, RV3_SHOT_RAY = 11 };

enum { RV3_PHASE_COUNT = 3, RV3_BASE_HP = 6000 };

// The scripts of phasesLeft 3 and 2.
void Rv3PhaseScript1(EnemySlot* slot, int slotIndex);
void Rv3PhaseScript2(EnemySlot* slot, int slotIndex);
// The last phase of any caller: out of reach during the hold, then heavily
// armoured; it starts the caller's own action 4 at the phase clock's start
// and restarts the clock from tick 1500 while slot 1 stands outside its
// hurt, down and frozen states.
void Rv3PhaseScript3(EnemySlot* slot, int slotIndex);
