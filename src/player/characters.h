// The table builders of the three playable characters and of the launch
// hitbox (record 2). Each writes all 32 action rows or all 32 x 32 frames of
// the record it is given.
#pragma once

#include "player/player_types.h"

// Move ids; move m plays action row m + 7. Ids without a name have table rows
// but no input starts them.
enum : uint8_t {
    KO_MOVE_STRIKE_1 = 0,
    KO_MOVE_STRIKE_2 = 1,
    KO_MOVE_STRIKE_3 = 2,
    KO_MOVE_BLOW_AWAY = 3,
    KO_MOVE_LAUNCHER = 4,
    KO_MOVE_SLAM = 5,
    KO_MOVE_AIR_STRIKE_1 = 6,
    KO_MOVE_AIR_STRIKE_2 = 7,
    KO_MOVE_AIR_STRIKE_3 = 8,
    KO_MOVE_AIR_BLOW_AWAY = 9,
    KO_MOVE_AIR_SLAM = 11,
    KO_MOVE_BEAM = 12,
    KO_MOVE_BOMB = 13,
    KO_MOVE_RISING_SPIN = 14,
    KO_MOVE_FALLING_SLAM = 15,
    KO_MOVE_RESCUE = 16,
    KO_MOVE_TEAM = 17,
    KO_MOVE_SCREEN_SPECIAL = 18,
    KO_MOVE_AIR_SCREEN_SPECIAL = 19,
};

enum : uint8_t {
    VE_MOVE_SHOT = 0,
    VE_MOVE_CROSS_SHOT = 1,
    VE_MOVE_STAR_VOLLEY = 2,
    VE_MOVE_RUSH_SHOT = 3,
    VE_MOVE_GRAB_ARC = 4,
    VE_MOVE_BOMB = 5,
    VE_MOVE_AIR_SHOT = 6,
    VE_MOVE_AIR_CROSS_SHOT = 7,
    VE_MOVE_AIR_STAR_VOLLEY = 8,
    VE_MOVE_AIR_RUSH_SHOT = 9,
    VE_MOVE_DIVE = 11,
    VE_MOVE_GRAB_LAUNCH = 12,
    VE_MOVE_SNARE = 13,
    VE_MOVE_SNARE_FINISH = 14,
    VE_MOVE_CLUTCH = 15,
    VE_MOVE_CLUTCH_PUMMEL = 16,
    VE_MOVE_CLUTCH_SLAM = 17,
    VE_MOVE_MINE = 18,
    VE_MOVE_RESCUE = 19,
    VE_MOVE_TEAM = 20,
    VE_MOVE_SCREEN_SPECIAL = 21,
    VE_MOVE_SPECIAL_BARRAGE = 22,
    VE_MOVE_SPECIAL_FINALE = 23,
};

enum : uint8_t {
    DU_MOVE_SHOT = 0,
    DU_MOVE_WAVE = 1,
    DU_MOVE_HEAVY_SHOT = 2,
    DU_MOVE_ERUPTION = 3,
    DU_MOVE_UPPERCUT = 4,
    DU_MOVE_AIR_SHOT = 5,
    DU_MOVE_AIR_WAVE = 6,
    DU_MOVE_AIR_HEAVY_SHOT = 7,
    DU_MOVE_AIR_UPPERCUT = 9,
    DU_MOVE_WAVE_PULSE = 10,  // template row of the wave's pulses
    DU_MOVE_HEAVY_BLAST = 11, // template row of the heavy shot's blast
    DU_MOVE_RAIN = 12,
    DU_MOVE_TIME_BOMB = 13,
    DU_MOVE_BOMB_BLAST = 14,  // template row of the time bomb's detonation
    DU_MOVE_ORBS = 15,
    DU_MOVE_ORB_BURST = 16,   // template row of an orb's burst
    DU_MOVE_RESCUE = 17,
    DU_MOVE_TEAM = 18,
    DU_MOVE_SCREEN_SPECIAL = 19,
    DU_MOVE_SPECIAL_FINALE = 20,
};

void KoInitActions(PlayerState* p);
void KoInitFrames(PlayerState* p);
void VeInitActions(PlayerState* p);
void VeInitFrames(PlayerState* p);
void DuInitActions(PlayerState* p);
void DuInitFrames(PlayerState* p);
void LaunchInitActions(PlayerState* p);
void LaunchInitFrames(PlayerState* p);

// Both builders of p's character, chosen by p->character; a character
// outside 0-3 leaves the record untouched.
void InitCharacterTables(PlayerState* p);

// Action sheets each character loads: rows 0 .. count - 1 of its tables.
constexpr int PLAYER_SHEET_COUNT[3] = {27, 31, 28}; // Ko, Ve, Du
