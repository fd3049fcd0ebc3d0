// The table builders of the three playable characters and of the launch
// hitbox (record 2). Each writes all 32 action rows or all 32 x 32 frames of
// the record it is given.
#pragma once

#include "player/player_types.h"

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
