// Rv1, one of the three stage-5 bosses (type 29): what its files share. It
// fights alone; in its last phase it fights through the satellites it
// releases.
#pragma once

#include <cstdint>

#include "boss/boss.h"

enum : uint8_t {
    RV1_ACTION_OPENING = 0,    // the entrance descent and the opening of every phase
    RV1_ACTION_VOLLEY = 1,     // a bursting volley
    RV1_ACTION_BLAST = 2,      // never started; its image is the blast's row
    RV1_ACTION_BEAM = 3,       // the beam with its orbs and pull
    RV1_ACTION_ORB = 5,        // never started; its image is the orbs' row
    RV1_ACTION_SATELLITES = 6, // the release of the satellites
    RV1_ACTION_BEACON = 7,     // the beacon thrown at the player
};

// A shot's kind is the image Rv1 showed when it was fired.
enum : uint8_t {
    RV1_SHOT_BURST = 7,
    RV1_SHOT_BLAST = 8,
    RV1_SHOT_BOLT = 9,
    RV1_SHOT_WIDE_BOLT = 10,
    RV1_SHOT_ORB = 11,
    RV1_SHOT_SATELLITE = 12,
    RV1_SHOT_COMPANION = 13,
};

enum { RV1_PHASE_COUNT = 3, RV1_BASE_HP = 6000 };

// The last phase's HP-third modes (slot 0's work0 then).
enum { RV1_THIRD_BOTTOM = 0, RV1_THIRD_MIDDLE = 1, RV1_THIRD_TOP = 2 };

// A satellite's children carry selector × 1000 + code in their spawn
// parameter (1: homing bullet, 2: spray bullet).
enum { RV1_CHILD_HOMING = 1, RV1_CHILD_SPRAY = 2, RV1_CHILD_SELECTOR_STEP = 1000 };

// The scripts of phasesLeft 3, 2 and 1.
void Rv1PhaseScript1(EnemySlot* slot, int slotIndex);
void Rv1PhaseScript2(EnemySlot* slot, int slotIndex);
void Rv1PhaseScript3(EnemySlot* slot, int slotIndex);

// The satellites and their companions (kinds 12 and 13).
void Rv1InitSatelliteShot(AttackObject* shot, int param);
void Rv1MoveSatelliteShot(AttackObject* shot);
void Rv1SatelliteShotHitsPlayer(AttackObject* shot, PlayerState* player);
void Rv1DrawSatelliteShot(AttackObject* shot, int shake);

// Fires one shot through slot 0 set to the parent shot's position (and, for
// the fields given, velocity and angle), showing `image` at its frame 0,
// age 0 for action `action`; slot 0 is restored byte for byte.
struct Rv1Spawn {
    const AttackObject* from;
    int action, image;
    bool velocity;      // slot 0 takes the parent's velocity
    bool angle;         // slot 0 takes the parent's angle
    bool facingLeftOff; // slot 0's facing set to 0
};
void Rv1FireFromShot(const Rv1Spawn& how, int firstParam, int count);
