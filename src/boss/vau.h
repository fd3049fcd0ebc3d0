// Vau, the stage-4 boss (type 27), and its partner Sug (type 28) with Sug's
// aides (type 19): what their files share. Vau runs the fight for both: it
// refills the shared life, counts the phases down and starts the opening
// actions of both bosses.
#pragma once

#include <cstdint>

#include "boss/boss.h"

enum : uint8_t {
    VAU_ACTION_OPENING = 0, // starts each of the first three phases
    VAU_ACTION_BLAST = 1,   // retreat, charge and blast
    VAU_ACTION_TAUNT = 2,   // over a player the blast froze
    VAU_ACTION_LEAP = 3,    // leap and charge before a dash
    VAU_ACTION_DASH = 4,
    VAU_ACTION_LANDING = 5, // the end of a dash chain
    VAU_ACTION_ORBIT = 6,
    VAU_ACTION_REGROUP = 7, // opens the last phase
    VAU_ACTION_PASSES = 8,
    VAU_ACTION_DIVE_LANDING = 9,
};

// A Vau shot's kind is the image Vau showed when it was fired.
enum : uint8_t {
    VAU_SHOT_BLAST = 7,
    VAU_SHOT_DASH_BOX = 10,
    VAU_SHOT_WALL_BURST = 11,
    VAU_SHOT_ORBIT = 12,
    VAU_SHOT_PELLET = 13,
    VAU_SHOT_PASS = 14,
};

enum : uint8_t {
    SUG_ACTION_OPENING = 0,
    SUG_ACTION_DETONATION = 1,
    SUG_ACTION_BEAM_TOP = 2,
    SUG_ACTION_BEAM_BOTTOM = 3,
    SUG_ACTION_BEAM_DASH = 4,
    SUG_ACTION_CALL = 5, // calls the aides
    SUG_ACTION_VOLLEY = 6,
    SUG_ACTION_REGROUP = 7,
    SUG_ACTION_PASSES = 8,
    SUG_ACTION_DIVE_LANDING = 9,
};

// A Sug shot's kind is the image the firing slot showed.
enum : uint8_t {
    SUG_SHOT_MARKER = 7,
    SUG_SHOT_BEAM = 8, // the emitter (param 999) and the stream it sends
    SUG_SHOT_BEAM_LOW = 9,
    SUG_SHOT_BEAM_DASH = 10,
    SUG_SHOT_VOLLEY = 12,
    SUG_SHOT_PELLET = 13,
    SUG_SHOT_PASS = 14,
};

enum { VAU_PHASE_COUNT = 4, VAU_BASE_HP = 5000 };
enum { VAU_SLOT = 0, SUG_SLOT = 1 };
// Vau's work1 once its blast has caught a player.
enum { VAU_BLAST_CAUGHT = 999 };
// A marker param at or above this stands on player record param − base.
enum { SUG_MARKER_ON_PLAYER = 9999, SUG_BEAM_EMITTER = 999 };

void VauPhaseScript1(EnemySlot* slot, int slotIndex);
void VauPhaseScript2(EnemySlot* slot, int slotIndex);
void VauPhaseScript3(EnemySlot* slot, int slotIndex);
void VauPhaseScript4(EnemySlot* slot, int slotIndex);

void SugPhaseScript1(EnemySlot* slot);
void SugPhaseScript2(EnemySlot* slot);
void SugPhaseScript3(EnemySlot* slot, int slotIndex);
void SugPhaseScript4(EnemySlot* slot);

// The dash code B that follows code `previous` after `made` dashes of the
// chain (draws as the table needs), and the number of dashes in the chain.
int ChooseVauDashCode(int previous, int made);
int VauDashesInChain(int previous);

// The pass shot flies the same way for both bosses: it rides with its
// owner until the owner leaves the passes. Drawn with cell 0 (Vau) or 1.
void MoveStage4PassShot(AttackObject* shot);
void DrawStage4PassShot(const AttackObject* shot, int cell, int shakeOffset);
