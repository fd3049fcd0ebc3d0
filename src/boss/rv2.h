// Rv2, the stage-5 boss of Ko and Du (type 30): what its files share. It
// walks and jumps like a character; its type-21 aides join it in its last
// phase and fire its shots on its behalf.
#pragma once

#include <cstdint>

#include "boss/boss.h"

enum : uint8_t {
    RV2_ACTION_OPENING = 0, // opens every phase
    RV2_ACTION_STARS = 1,   // the constellation and the ring
    RV2_ACTION_RING = 2,    // never started; its image is the ring's row
    RV2_ACTION_ORBS = 3,    // four orbs that bounce off the walls as beams
    RV2_ACTION_AIDES = 4,   // calls the aides in
};

// A shot's kind is the image slot 0 showed when it was fired.
enum : uint8_t {
    RV2_SHOT_STAR = 7, // stars (param 500 and up) and the streaks between them
    RV2_SHOT_RING = 8,
    RV2_SHOT_ORB = 9,
    RV2_SHOT_AIDE_BULLET = 10,
    RV2_SHOT_AIDE_BOX = 11,
    RV2_SHOT_AIDE_DASH = 12,
};

enum { RV2_PHASE_COUNT = 3, RV2_BASE_HP = 6000 };
enum { RV2_THIRD_BOTTOM = 0, RV2_THIRD_MIDDLE = 1, RV2_THIRD_TOP = 2 };
// Aide 21's modes (its work0).
enum { AIDE21_APPROACH = 0, AIDE21_KNOCKED_AWAY = 1, AIDE21_ATTACK = 2 };

// The scripts of phasesLeft 3, 2 and 1.
void Rv2PhaseScript1(EnemySlot* slot, int slotIndex);
void Rv2PhaseScript2(EnemySlot* slot, int slotIndex);
void Rv2PhaseScript3(EnemySlot* slot, int slotIndex);
