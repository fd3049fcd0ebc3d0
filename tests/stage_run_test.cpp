// A run on the sample resource set: stage 1 area 1 is set up from its
// files, runs its intro into play with the map drawn, and a forced area
// end advances to area 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/platform_host.h"
#include "player/player_types.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/stage_fixture.h"

namespace {

std::vector<uint8_t> ReadSampleFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The map file's cells against the loaded grid.
void ExpectMapMatches(const std::vector<uint8_t>& file) {
    ASSERT_GE(file.size(), 4u);
    int columns = file[0] | file[1] << 8, rows = file[2] | file[3] << 8;
    ASSERT_EQ(g_mapColumns, columns);
    ASSERT_EQ(g_mapRows, rows);
    for (int c = 0; c < columns; c++)
        for (int r = 0; r < rows; r++)
            ASSERT_EQ(g_tileMap[r][c], file[4 + c * rows + r]) << c << "," << r;
}

class StageRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = QV_SAMPLE_DIR;
        if (!std::filesystem::exists(dir + "/Resource/Mpd/00.mpd"))
            GTEST_SKIP() << "no sample map in " << dir;
        saved = GetPlatformOptions();
        PlatformOptions options;
        options.gameDir = dir;
        options.headless = true;
        ConfigurePlatform(options);
        ResetPlatformForTest();
        ASSERT_EQ(InitLibrary(), 0);
        started = true;
    }
    void TearDown() override {
        if (!started) return;
        EnableDrawLog(false);
        SetJoypadBitsForTest(0);
        ShutdownLibrary();
        ConfigurePlatform(saved);
    }
    std::string dir;
    PlatformOptions saved;
    bool started = false;
};

TEST_F(StageRunTest, FirstAreaEntersPlayAndAdvances) {
    // A run start as the selection screen makes it.
    ResetStageState();
    g_firstCharacter = CHARACTER_KO;
    g_secondCharacter = CHARACTER_VE;
    g_difficulty = DIFFICULTY_NORMAL;
    g_stage = 1;
    g_area = 1;
    g_cpTotal = 1000;
    g_hiScore = 1000;
    g_continues = 3;
    g_stageCardCountdown = 210;
    g_inputLock = 1;
    g_modeFrame = 0;
    g_gameMode = GAME_MODE_GAME;
    LoadGameResources(1);
    SeedRandom(0);

    int frames = 0;
    while (g_modeFrame - g_bossIntroFrame < PLAY_FRAME_START && frames < 2000) {
        StepGameFrame();
        frames++;
    }
    ASSERT_EQ(g_modeFrame - g_bossIntroFrame, PLAY_FRAME_START);
    EXPECT_EQ(g_inputLock, 1);
    EnableDrawLog(true);
    ClearDrawLog();
    StepGameFrame(); // the first play frame lifts the input lock
    EXPECT_EQ(g_inputLock, 0);
    EXPECT_EQ(g_gameMode, GAME_MODE_GAME);
    EXPECT_DOUBLE_EQ(g_zoom, 1.0);
    EXPECT_EQ(g_cameraMode, CAMERA_MODE_ACTIVE_PLAYER);
    ExpectMapMatches(ReadSampleFile(dir + "/Resource/Mpd/00.mpd"));

    bool blocksLoaded = g_blockCells[1].handle > 0;
    int blockDraws = 0;
    for (const DrawLogEntry& e : GetDrawLog())
        for (int code = 1; code <= 28; code++)
            if (blocksLoaded && e.handle == g_blockCells[code].handle) blockDraws++;
    EnableDrawLog(false);

    // Force the area end and hold action A through the results.
    g_areaEndCounter = 1;
    if (g_keyMap.mask[0] == 0) g_keyMap.mask[0] = 0x10;
    SetJoypadBitsForTest(g_keyMap.mask[0]);
    frames = 0;
    while (!(g_area == 2 && g_modeFrame >= 2) && frames < 1000) {
        StepGameFrame();
        frames++;
    }
    SetJoypadBitsForTest(0);
    ASSERT_EQ(g_area, 2);
    EXPECT_EQ(g_stage, 1);
    EXPECT_EQ(g_areaEndCounter, 0);
    EXPECT_DOUBLE_EQ(g_zoom, 2.0);
    ExpectMapMatches(ReadSampleFile(dir + "/Resource/Mpd/01.mpd"));

    if (!blocksLoaded)
        GTEST_SKIP() << "the platform layer loads no images here: the map's drawing is not checked";
    EXPECT_GE(blockDraws, 25); // at least the ground row, once through each pass
}

} // namespace
