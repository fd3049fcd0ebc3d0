/*
 * Sets up and drives real boss fights on a copy of the sample game folder. SetUp skips the test
 * when the sample is absent. Otherwise it copies the sample into a temporary folder for this
 * process and test, points a headless platform at that copy and initialises the library; TearDown
 * undoes all of this and deletes the copy. StartAtBossArea sets the pair, difficulty and area
 * before the real run start, and Frame mirrors one pass of the shell's loop followed by the
 * driver.
 */
#include "support/fight_harness.h"

#include <unistd.h>

#include <algorithm>
#include <string>

#include "frontend/frontend.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "shell/shell.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "support/stage_fixture.h"

namespace fs = std::filesystem;

void FightHarness::SetUp() {
    const fs::path sample = QV_SAMPLE_DIR;
    if (!fs::exists(sample / "Resource" / "Mpd" / "00.mpd"))
        GTEST_SKIP() << "no sample game folder in " << sample;
    // A parameterised test's name holds a '/': one folder per test all the same.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id keeps concurrent test processes apart, and any folder left from an earlier
    // run is removed before the copy.
    dir = fs::temp_directory_path() / ("qv_fight_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::copy(sample, dir, fs::copy_options::recursive);
    ResetPlatformForTest();
    PlatformOptions options;
    options.gameDir = dir.string();
    options.headless = true;
    ConfigurePlatform(options);
    ResetStageState();
    // A failed library start ends SetUp here, before the key map and config are set.
    ASSERT_EQ(InitLibrary(), 0);
    g_keyMap = KeyMap{{0x10, 0x20, 0x40, 0x80, 0x100}};
    g_config = ConfigBlock{};
    g_seVolume = 10; // sound effects mark what they played
}

void FightHarness::TearDown() {
    ShutdownLibrary();
    ResetPlatformForTest();
    ConfigurePlatform(PlatformOptions{});
    g_config = ConfigBlock{};
    ResetStageState();
    // The non-throwing overload keeps a failed delete from failing the test. The path is empty
    // when SetUp skipped before choosing a folder, so nothing is removed.
    std::error_code ignored;
    if (!dir.empty()) fs::remove_all(dir, ignored);
}

void FightHarness::StartAtBossArea(int stage, int first, int second, int difficulty) {
    g_firstCharacter = (uint8_t)first;
    g_secondCharacter = (uint8_t)second;
    g_players[0].character = (uint8_t)first;
    g_players[1].character = (uint8_t)second;
    g_difficulty = (uint8_t)difficulty;
    g_practiceMode = 0;
    g_stage = stage; // 0: the boss rush
    g_area = 5;
    StartRun();
    driver.Reset();
}

void FightHarness::Frame() {
    // As the shell's loop begins a frame: the last frame's picture, never
    // presented here, is dropped before it is rasterised.
    ClearDrawTarget();
    ReadPadInput(INPUT_PAD1_AND_KEYBOARD, 0);
    ClearSoundEffectFlags();
    StepGameFrame();
    driver.AfterFrame();
}

// The mode is checked before each frame and `done` after it, so leaving the game mode returns
// false without running another frame.
bool FightHarness::RunUntil(const std::function<bool()>& done, int limit) {
    for (int n = 0; n < limit; n++) {
        if (g_gameMode != GAME_MODE_GAME) return false;
        Frame();
        if (done()) return true;
    }
    return false;
}

// Frames since the boss intro began; RunIntro waits for this to reach 260.
int FightHarness::PlayFrame() {
    return g_modeFrame - g_bossIntroFrame;
}
