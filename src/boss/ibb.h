// Ibb, the stage-3 boss (type 25): what its files share. Ibb owns the
// fight's four phases and the life Zet shares; Zet and the aide fight the
// first two while Ibb waits far off the arena's right edge.
#pragma once

#include <cstdint>

#include "boss/boss.h"

enum : uint8_t {
    IBB_ACTION_RETURN = 0,       // back into the arena; opens phase 2
    IBB_ACTION_SPRAY = 1,        // shots thrown up that fall as they please
    IBB_ACTION_RISING = 2,       // shots rising from the floor under the player
    IBB_ACTION_LAST_OPENING = 3, // to the centre; opens the last phase
    IBB_ACTION_BURSTS = 4,       // ring bursts and volleys to the end
    IBB_ACTION_DEFEAT = 6,
};

// A shot's kind is the image slot 0 showed when it was fired.
enum : uint8_t { IBB_SHOT_SPRAY = 7, IBB_SHOT_RISING = 8, IBB_SHOT_RING = 10, IBB_SHOT_VOLLEY = 11 };

enum { IBB_PHASE_COUNT = 4 };

// The script of phase 2; it runs on the phase's second clock.
void IbbPhaseScript3(EnemySlot* slot, int slotIndex);
