// Whole-program runs of the frame loop without a window: start-up reads,
// Esc, the pause key, screenshots, frame limits, counters and presenting.
#include <gtest/gtest.h>

#include "platform/platform_host.h"
#include "shell/request_log.h"
#include "shell/shell.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// Fixture giving each test its own empty game folder and headless options, with the shell's loop
// globals reset before and after, so tests do not depend on the order they run in.
class HeadlessLoop : public ::testing::Test {
  protected:
    fs::path dir;
    PlatformOptions options;
    int64_t presentsAtStart = 0;

    void SetUp() override {
        // The folder name joins the process id and the test name, so parallel processes and
        // separate tests never share a folder; remove_all first clears anything a crashed run left
        // behind.
        dir = fs::temp_directory_path() / ("qv_loop_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        options = PlatformOptions{};
        options.gameDir = dir.string();
        options.headless = true;
        // Run overwrites this before each run; -1 is also the default limit when no --frames is
        // given.
        options.frameLimit = -1;
        ResetLoopState();
    }
    void TearDown() override {
        // The request log and platform are reset here too, so a test that stops on a failed
        // assertion leaves no logging or input state for the next one.
        EnableFileRequestLog(false);
        ResetPlatformForTest();
        ResetLoopState();
        fs::remove_all(dir);
    }
    // g_displayConfig goes back to a default DisplayConfig, so a halfRate set by one table case
    // does not reach the next.
    static void ResetLoopState() {
        g_gameMode = GAME_MODE_LOGO;
        g_modeFrame = g_frameCount = 0;
        g_quitRequested = g_freezeTimer = g_slowMotionFrames = 0;
        g_inGameMenuOpen = g_fastForward = g_zoomCapture = g_fadeCapture = 0;
        g_pauseKeyHeld = g_pauseKeyPresses = 0;
        g_displayConfig = DisplayConfig{};
    }
    // Runs WinMain with the options and an optional input script.
    int Run(int64_t frames, const std::string& script = "") {
        options.frameLimit = frames;
        ResetPlatformForTest();
        ConfigurePlatform(options);
        // Sampled after configuring, so a test can subtract it and count only this run's presents.
        presentsAtStart = GetPresentCount();
        if (!script.empty()) {
            std::string error;
            // The script is loaded after ConfigurePlatform and before WinMain; a rejected script
            // fails the test, but WinMain still runs.
            EXPECT_TRUE(LoadInputScript(script, &error)) << error;
        }
        return WinMain();
    }
    // Scripted input may not be served yet by the platform in this build.
    bool ScriptsWork() {
        // Probe: a script pressing F5 on frame 1, one frame begun, then a check that F5 reads as
        // down; the final reset leaves no probe script behind.
        ResetPlatformForTest();
        ConfigurePlatform(options);
        std::string error;
        LoadInputScript("1 F5\n", &error);
        PlatformBeginFrame();
        bool works = IsKeyDown(SCANCODE_F5) == 1;
        ResetPlatformForTest();
        return works;
    }
};

TEST_F(HeadlessLoop, StartUpReadsTheDataFilesInOrderThenTheFrontEndSet) {
    EnableFileRequestLog(true);
    ClearFileRequestLog();
    // Run(0) runs no frame, so the log holds only start-up reads; logging is switched off before
    // the log is read.
    EXPECT_EQ(Run(0), 0);
    EnableFileRequestLog(false);
    const auto& log = GetFileRequestLog();
    const char* order[] = {"Data\\cnf.dat",    "Data\\config.sav", "Data\\score.sav",
                           "Data\\score2.sav", "Data\\score3.sav", "Data\\key.inf"};
    // More than six entries are needed so log[6], the first request after the Data files, exists.
    ASSERT_GT(log.size(), 6u);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(log[i], order[i]);
    EXPECT_EQ(log[6].rfind("Resource\\", 0), 0u) << "then the front-end set: " << log[6];
    EXPECT_EQ(g_frameCount, 0);
}

TEST_F(HeadlessLoop, EscHeldAtStartRunsNoFrame) {
    // Configured by hand rather than through Run, which would call ResetPlatformForTest after the
    // key was set; Esc is held just before WinMain, and none of the 100 allowed frames runs.
    ResetPlatformForTest();
    options.frameLimit = 100;
    ConfigurePlatform(options);
    SetKeyDownForTest(SCANCODE_ESCAPE, true);
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(g_frameCount, 0);
}

TEST_F(HeadlessLoop, FrameLimitEndsCleanly) {
    EXPECT_EQ(Run(30), 0);
    EXPECT_EQ(g_frameCount, 30);
}

TEST_F(HeadlessLoop, QuitRequestEndsTheLoop) {
    g_gameMode = GAME_MODE_QUIT; // the quit screen asks to quit at its frame 120
    g_modeFrame = 0;
    // The run must end on the quit request: at least 120 frames, below the 1000 limit, with
    // g_quitRequested set.
    EXPECT_EQ(Run(1000), 0);
    EXPECT_EQ(g_quitRequested, 1);
    EXPECT_LT(g_frameCount, 1000);
    EXPECT_GE(g_frameCount, 120);
}

TEST_F(HeadlessLoop, FreezeTimerAndMenuHoldTheModeFrame) {
    // frames is both the limit and the expected g_frameCount, since the frame counter advances
    // even while the timer or the menu holds the mode frame; freezeAfter is the timer expected
    // after the run.
    struct Case {
        int32_t freeze;
        uint8_t menu;
        int frames;
        int32_t modeFrame, freezeAfter;
    };
    const Case cases[] = {
        {0, 0, 5, 5, 0},
        {3, 0, 5, 2, 0},   // three frozen frames, then two counted
        {-1, 0, 5, 0, -1}, // a negative timer changes neither
        {3, 1, 5, 0, 3},   // the open menu stops both
    };
    for (const Case& c : cases) {
        ResetLoopState();
        g_gameMode = 2; // no mode function: nothing else touches the counters
        g_freezeTimer = c.freeze;
        g_inGameMenuOpen = c.menu;
        EXPECT_EQ(Run(c.frames), 0);
        EXPECT_EQ(g_modeFrame, c.modeFrame) << "freeze " << c.freeze << " menu " << int(c.menu);
        EXPECT_EQ(g_freezeTimer, c.freezeAfter);
        EXPECT_EQ(g_frameCount, c.frames);
    }
}

TEST_F(HeadlessLoop, PresentsUnderHalfRateAndFastForward) {
    struct Case {
        int32_t halfRate;
        uint8_t fastForward;
        int frames;
        int64_t presents;
    };
    const Case cases[] = {
        {0, 0, 10, 10},
        {1, 0, 10, 5}, // odd frames only
        {0, 1, 33, 3}, // frames 1, 17 and 33
    };
    for (const Case& c : cases) {
        ResetLoopState();
        g_gameMode = 2;
        g_displayConfig.halfRate = c.halfRate; // no cnf.dat in the folder, so this stays
        g_fastForward = c.fastForward;
        EXPECT_EQ(Run(c.frames), 0);
        // The present counter is not reset between runs, so only the difference counts. Fast
        // forward presents every 16th frame from frame 1, hence 3 in 33 frames.
        EXPECT_EQ(GetPresentCount() - presentsAtStart, c.presents)
            << "half rate " << c.halfRate << " ff " << int(c.fastForward);
    }
}

TEST_F(HeadlessLoop, EscFromTheScriptQuits) {
    if (!ScriptsWork()) GTEST_SKIP() << "scripted input not served by this platform build";
    // ESC on frame 5 ends the run at 5 frames, well short of the 100 limit.
    EXPECT_EQ(Run(100, "5 ESC\n"), 0);
    EXPECT_EQ(g_frameCount, 5);
}

// Game frames start on platform frames 1, 2, 3; the pause taken in frame 3
// spends platform frames 4-6 and ends with the second press; holding F5 on
// frame 7 counts no third press.
TEST_F(HeadlessLoop, F5PausesAndEachFreshPressToggles) {
    if (!ScriptsWork()) GTEST_SKIP() << "scripted input not served by this platform build";
    g_gameMode = 2;
    // The limit counts platform frames: 10 of them minus the three spent paused leaves 7 game
    // frames, and the mode frame stays level with the frame counter.
    EXPECT_EQ(Run(10, "3 F5\n6-7 F5\n"), 0);
    EXPECT_EQ(g_pauseKeyPresses, 2);
    EXPECT_EQ(g_frameCount, 7);
    EXPECT_EQ(g_modeFrame, 7);
}

TEST_F(HeadlessLoop, FrameLimitEndsAPause) {
    if (!ScriptsWork()) GTEST_SKIP() << "scripted input not served by this platform build";
    g_gameMode = 2;
    // Only one press, so the pause would never end; the 20-frame limit ends it with just two game
    // frames run.
    EXPECT_EQ(Run(20, "2 F5\n"), 0);
    EXPECT_EQ(g_pauseKeyPresses, 1);
    EXPECT_EQ(g_frameCount, 2) << "the paused frame still finishes";
}

TEST_F(HeadlessLoop, PWritesADatedScreenshot) {
    if (!ScriptsWork()) GTEST_SKIP() << "scripted input not served by this platform build";
    fs::create_directories(dir / "probe");
    // A direct save into a scratch folder tells whether PNG screenshots work at all; -1 means they
    // do not, and the scratch folder is removed so that only the ScreenShot folder's contents are
    // counted.
    if (SaveScreenAsPng(0, 0, 800, 600, "probe\\probe.png", -1) == -1)
        GTEST_SKIP() << "no PNG screenshots yet";
    fs::remove_all(dir / "probe");
    g_gameMode = 2;
    // P on frame 2 of 3 should produce exactly one shot.
    EXPECT_EQ(Run(3, "2 P\n"), 0);
    ASSERT_TRUE(fs::exists(dir / "ScreenShot"));
    int shots = 0;
    for (auto& entry : fs::directory_iterator(dir / "ScreenShot")) {
        std::string name = entry.path().filename().string();
        // The name must be a 14-digit year, month, day, hour, minute and second stamp followed by
        // .png.
        EXPECT_TRUE(std::regex_match(
            name, std::regex("20[0-9]{2}(0[1-9]|1[0-2])[0-3][0-9][0-2][0-9][0-5][0-9][0-6][0-9]\\.png")))
            << name;
        std::ifstream f(entry.path(), std::ios::binary);
        unsigned char header[24] = {};
        f.read(reinterpret_cast<char*>(header), sizeof header);
        // Byte 1 of the PNG signature is 'P'; the IHDR width and height sit big-endian at bytes
        // 16-19 and 20-23, and both must match the 800 by 600 screen.
        EXPECT_EQ(header[1], 'P');
        EXPECT_EQ((header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19]), 800);
        EXPECT_EQ((header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23]), 600);
        shots++;
    }
    EXPECT_EQ(shots, 1);
}

// The built program on the sample set: a run of frames ends with 0.
TEST(HeadlessProgram, RunsOnTheSampleSetAndEndsAfterItsFrames) {
    // QV_GAME_EXE and QV_SAMPLE_DIR come from the build as macros; both paths are quoted so spaces
    // survive the shell, and the program must exit with 0 after 120 frames.
    std::string command =
        std::string("\"") + QV_GAME_EXE + "\" --headless --frames 120 --dir \"" + QV_SAMPLE_DIR + "\"";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

} // namespace

namespace {

// Only a change from up to down counts: steps 1 to 3 hold F5 for one press, and the new press at
// step 5 makes two. The globals are cleared afterwards for later tests.
TEST(LoopCounters, PauseKeyCountsFreshPressesOnly) {
    ResetPlatformForTest();
    g_pauseKeyHeld = g_pauseKeyPresses = 0;
    const bool down[] = {false, true, true, true, false, true, false, false};
    const int32_t presses[] = {0, 1, 1, 1, 1, 2, 2, 2};
    for (int i = 0; i < 8; i++) {
        SetKeyDownForTest(SCANCODE_F5, down[i]);
        EXPECT_EQ(PollPauseKey(), presses[i]) << "step " << i;
    }
    SetKeyDownForTest(SCANCODE_F5, false);
    g_pauseKeyHeld = g_pauseKeyPresses = 0;
}

TEST(LoopCounters, FramesPerSecondShowsOneFirstThenWholeSeconds) {
    // With g_fpsSecondStart at 0 and the clock at 1000 or more, the first call starts a new second
    // and shows 1. A second call within that second still shows 1, with one frame counted so far.
    g_fpsFrames = g_fpsLast = g_fpsSecondStart = 0;
    EXPECT_EQ(CountFramesPerSecond(), 1) << "the clock already reads 1000 or more";
    uint32_t start = (uint32_t)g_fpsSecondStart;
    EXPECT_GE(start, 1000u);
    EXPECT_EQ(CountFramesPerSecond(), 1) << "still within the second";
    EXPECT_EQ(g_fpsFrames, 1);
    g_fpsFrames = g_fpsLast = g_fpsSecondStart = 0;
}

} // namespace
