// A flat test arena for the player tests: the two characters on a floor at
// y 416 (feet at 400), tables from the character builders, pad input written
// straight into the hold counters, and a frame that updates the pair the way
// the game mode does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "player/characters.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "stage/specials.h"
#include "stage/effects.h"
#include "stage/camera.h"
#include "stage/ingame_menu.h"
#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"

enum : uint32_t {
    PAD_DOWN = 0x1,
    PAD_LEFT = 0x2,
    PAD_RIGHT = 0x4,
    PAD_UP = 0x8,
    PAD_ATTACK = 0x10,
    PAD_JUMP = 0x20,
    PAD_TAG = 0x40,
    PAD_SPECIAL = 0x80,
};

class PlayerWorld : public ::testing::Test {
  protected:
    void SetUp() override { SetUpPair(CHARACTER_KO, CHARACTER_VE); }

    // Both records, the launch template and the run state for an area start.
    void SetUpPair(uint8_t first, uint8_t second);
    // Writes this frame's pad word into the player's counters [0].
    void SetPad(uint32_t bits);
    // One game frame: the active character, then the partner (each index read
    // at its call), then the attack objects. During a freeze only the command
    // taps run and the freeze counts down.
    void Frame(uint32_t bits = 0);
    void Frames(int count, uint32_t bits = 0) {
        for (int i = 0; i < count; i++)
            Frame(bits);
    }
    // A floor of code `code` on row `row` across columns first..last.
    void SetFloor(int row, int first, int last, int code);

    PlayerState& P(int i) { return g_players[i]; }
    PlayerState& Active() { return g_players[g_activePlayer]; }
    PlayerState& Partner() { return g_players[g_partnerPlayer]; }
};
