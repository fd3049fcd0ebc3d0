// A flat arena for the enemy tests: a floor of solid tiles on row 15 (an
// enemy standing on it has y 464), Kda's tables in resource slot 0 for types
// 1 and 15, 32 slots in play past the intro, the active character parked out
// of reach, and helpers to place enemies, run frames and count the random
// draws a step makes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

#include "enemy/enemy.h"
#include "player/player.h"

class EnemyWorld : public ::testing::Test {
  protected:
    static constexpr float kFloorY = 464.0f; // standing on row 15

    void SetUp() override;
    void TearDown() override;

    // A floor of code `code` on row `row` across columns first..last.
    static void SetFloor(int row, int first, int last, int code = 1);
    static void ClearMap();
    // Fills slot `slot` with a fresh enemy of the type (nothing else set).
    static EnemySlot& Place(int slot, int type, float x, float y, uint8_t state, uint8_t facing = 0);
    // The active character, the target of every enemy.
    static void PutTarget(float x, float y);
    // One frame of the enemies as the game mode runs them, the mode frame
    // advancing after it.
    static void Frame();
    static void Frames(int n) {
        for (int i = 0; i < n; i++)
            Frame();
    }
    // Random draws the step makes, counted against the sequence of `seed`.
    static int CountDraws(const std::function<void()>& step, uint32_t seed = 12345);
    // The first seed whose first draws give these (max, value) results.
    static uint32_t SeedGiving(std::initializer_list<std::pair<int, int>> draws);
};
