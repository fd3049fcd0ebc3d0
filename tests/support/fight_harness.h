// Boss fights played with the real game frame on the sample resource set.
//
// FightHarness is the fixture: a copy of the sample game folder, a run
// started by the real run start at a boss area (or as a boss rush) for a
// pair and difficulty, and frames run the way the shell's loop runs them,
// with the driver after each.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "support/boss_fight_driver.h"

class FightHarness : public ::testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;

    // Starts a run through the real run start: at stage `stage`'s boss area
    // (stage 0: a boss rush) with the pair at the difficulty.
    void StartAtBossArea(int stage, int first, int second, int difficulty);
    // One frame as the shell's loop runs the game mode, then the driver. As
    // in the loop, the previous frame's picture is dropped at the start: its
    // draws were all made, but no test looks at its pixels, and rasterising
    // it would be most of a fight's time.
    void Frame();
    // Frames until `done` holds after a frame; false when `limit` frames
    // passed first or the game mode was left.
    bool RunUntil(const std::function<bool()>& done, int limit);
    // Frames until the area's play frame reaches 260 (the intro over).
    bool RunIntro(int limit = 4000) {
        return RunUntil([] { return PlayFrame() >= 260; }, limit);
    }

    static int PlayFrame();

    BossFightDriver driver;
    std::filesystem::path dir;
};
