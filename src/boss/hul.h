// Hul (type 17), Wix's partner in the last phase of the stage-1 fight: what
// its files share. It cannot be defeated; knocking it down and keeping it
// down is what opens Wix up.
#pragma once

#include <cstdint>

#include "boss/boss.h"

enum : uint8_t {
    HUL_ACTION_LUNGE = 0,  // a lunging strike
    HUL_ACTION_RING = 1,   // rings of sixteen shots
    HUL_ACTION_THROWN = 2, // thrown back into play by Wix's counter-blast pillar
};

// A shot's kind is the image Hul showed when it was fired.
enum : uint8_t { HUL_SHOT_STRIKE = 6, HUL_SHOT_RING = 7 };
