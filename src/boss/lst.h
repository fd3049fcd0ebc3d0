// Lst, the final boss (type 32): what its files share. It is fought alone
// from slot 0 over five phases, each swapping the arena's tile map; the last
// ends in a survival and the finale that leads to the ending.
#pragma once

#include <cstdint>

#include "boss/boss.h"

enum : uint8_t {
    LST_ACTION_OPENING = 0, // opens each of the first four phases
    LST_ACTION_ORBIT = 1,   // phase 0: the two orbit centres and their beams
    LST_ACTION_BURSTS = 3,  // phase 0: fans of shots, then a window
    LST_ACTION_CAPTURE = 4, // phase 1: the screen-wide capture flash
    LST_ACTION_MARKERS = 5, // phase 1: falling markers (work1 0 short, 1 long)
    LST_ACTION_ORBS = 7,    // phase 2: the orbs
    LST_ACTION_BOMBS = 8,   // phase 2: aimed shots that become bombs
    LST_ACTION_FLOOR = 9,   // phase 3: the floor and the currents
    LST_ACTION_DASH = 10,   // phase 3: a dash, then a ring or a spray
    LST_ACTION_WALL = 11,   // phase 3: a dash, then the wall
    LST_ACTION_LAST_OPENING = 12,
    LST_ACTION_LAST_PHASE = 13, // the volleys of the last phase
    LST_ACTION_SURVIVAL = 14,   // the survival and the finale
};

// A shot's kind is the image Lst (or a borrowed slot 0) showed at the spawn.
enum : uint8_t {
    LST_SHOT_ORBIT = 7,
    LST_SHOT_WEAVE = 8,
    LST_SHOT_FAN = 9,
    LST_SHOT_CAPTURE = 10,
    LST_SHOT_MARKER = 11,
    LST_SHOT_MARKER_BURST = 12,
    LST_SHOT_ORB = 13,
    LST_SHOT_AIMED = 14,
    LST_SHOT_FLOOR = 15,
    LST_SHOT_RING = 16,
    LST_SHOT_WALL = 17,
    LST_SHOT_VOLLEY = 19,
    LST_SHOT_SURVIVAL = 20,
};

enum { LST_PHASE_COUNT = 5, LST_BASE_HP = 6000 };
enum { LST_SURVIVAL_TICKS = 4000 };

// The life of the last phase (not scaled by the usual boss rule).
int LstLastPhaseHp(int difficulty);

// The scripts of phasesLeft 5 to 1.
void LstPhaseScript1(EnemySlot* slot, int slotIndex);
void LstPhaseScript2(EnemySlot* slot, int slotIndex);
void LstPhaseScript3(EnemySlot* slot, int slotIndex);
void LstPhaseScript4(EnemySlot* slot, int slotIndex);
void LstPhaseScript5(EnemySlot* slot, int slotIndex);

// Pieces the actions and scripts share.
// Four sparks closing in on Lst (effect 114, life 24).
void LstGatherSparks(const EnemySlot* e);
// vx, vy × 0.9; each set to 0 below 0.5.
void LstSettle(EnemySlot* e);
void LstRaiseShake(int n);
void LstFlash(int timer, int length);
// The difficulty index 0-4 (anything outside reads as the nearest end).
int LstDifficulty();

// Shot kinds 13-20 (the later phases); kinds 7-12 are in lst_shots.cpp.
void LstInitLateShot(AttackObject* shot, int param);
void LstMoveLateShot(AttackObject* shot);
void LstLateShotHitsPlayer(AttackObject* shot, PlayerState* player);
void LstDrawLateShot(AttackObject* shot, int shake);
// The 8-bit direction from the shot to the active player.
int LstAimAtPlayer(const AttackObject* shot);
