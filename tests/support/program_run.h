// Whole-program runs for the acceptance tests: WinMain on a copy of the
// sample game folder, headless, with a callback at the end of every frame
// that plays the part of the player (taps and held keys for the next frame)
// or looks at the state.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class ProgramRun : public ::testing::Test {
  public:
    std::filesystem::path dir; // the copied game folder
    int64_t startSeed = -1;    // --seed for the next Run, -1 for none

    void SetUp() override;
    void TearDown() override;

    // Runs WinMain for at most `frames` frames; `onFrame` runs at the end of
    // each frame (g_frameCount frames done). Returns WinMain's result.
    int Run(int64_t frames, const std::function<void()>& onFrame = {}, const std::string& script = "");
    // Ends the run after the current frame.
    static void Stop();

    // Keys for the next frame: a tap holds the key for exactly one frame,
    // Hold keeps it down until Release.
    static void Tap(int scanCode);
    static void Hold(int scanCode);
    static void Release(int scanCode);

    // Files of the copied folder.
    std::vector<uint8_t> ReadData(const char* name) const;
    bool DataExists(const char* name) const;
    void WriteData(const char* name, const void* bytes, size_t size) const;

    // The player's way from program start to the first play frame of stage 1
    // area 1: logo skipped, start on the title, two characters and the
    // difficulty confirmed with action A. `extra` runs first in every frame;
    // a key it taps in the selection takes the place of that frame's action A.
    // The run ends when `done` returns true (checked after the player acts).
    int PlayUntil(const std::function<bool()>& done, int64_t maxFrames = 3000,
                  const std::function<void()>& extra = {});
};

// The play frame of the current area (frames since its intro ended plus 260).
int PlayFrameNow();
// A hash of the run state that a replay must reproduce.
uint64_t HashRunState();
uint64_t HashBackBuffer();
