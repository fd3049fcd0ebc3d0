// A fixture for the effect pools: cleared pools, slots, objects and players,
// a recorder on the effects' calls into the boss side, and helpers that
// script and count random draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/effects.h"

class EffectWorld : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // One call the effects made into the boss side, as the hook saw it.
    struct Call {
        int call;
        EnemySlot slot; // the slot as handed on (zero for the music volume)
        int value;
    };
    std::vector<Call> calls;

    // Marks every record of the main pool in use but the given slots.
    static void FillMainPoolExcept(const std::vector<int>& freeSlots);
    static int CountActive(int kind);
    // A live main-pool record for the update tests.
    static Effect& Place(int slot, int kind, int life, float x = 100, float y = 100);
    static Effect& PlaceBackground(int slot, int kind, int life, float x = 100, float y = 100);
};

// The values the generator gives for `maxes` in that order from `seed`; the
// generator is then seeded again, so the code under test draws them anew.
std::vector<int> ScriptDraws(uint32_t seed, std::initializer_list<int> maxes);
// How many numbers `run` draws from the generator.
int CountDraws(const std::function<void()>& run);
