// Drives the front-end screens frame by frame in-process, the way the frame
// loop does: input, mode function, counter, capture requests. Files go to a
// temporary game folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "frontend/frontend.h"
#include "stage/stage.h"
#include "stage/draw_wrappers.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "shell/replay.h"
#include "shell/shell.h"

// Bit values of the pad word given to SetJoypadBitsForTest. The default key map set in SetUp binds
// actions A to E to 0x10, 0x20, 0x40, 0x80 and 0x100, so PAD_A, PAD_B and PAD_C press actions A, B
// and C until a test remaps them.
enum : int32_t {
    PAD_DOWN = 0x1,
    PAD_LEFT = 0x2,
    PAD_RIGHT = 0x4,
    PAD_UP = 0x8,
    PAD_A = 0x10, // button 1, action A by default
    PAD_B = 0x20,
    PAD_C = 0x40,
};

// Runs the update of the screen named by g_gameMode. Modes without a case, such as GAME_MODE_GAME,
// run nothing, so a loop that reaches them only watches the counter grow.
inline void CallModeFunction() {
    switch (g_gameMode) {
    case GAME_MODE_TITLE: UpdateTitleScreen(); break;
    case GAME_MODE_SELECT: UpdateSelectScreen(); break;
    case GAME_MODE_QUIT: UpdateQuitScreen(); break;
    case GAME_MODE_GAME_OVER: UpdateGameOverScreen(); break;
    case GAME_MODE_ENDING: UpdateEndingScreen(); break;
    case GAME_MODE_FINAL_ENDING: UpdateFinalEndingScreen(); break;
    case GAME_MODE_LOGO: UpdateLogoScreen(); break;
    case GAME_MODE_OPTIONS: UpdateOptionsScreen(); break;
    case GAME_MODE_KEY_CONFIG: UpdateKeyConfigScreen(); break;
    default: break;
    }
}

// One frame with the pad word `pad` held.
inline void StepFrame(int32_t pad = 0) {
    // The pad word must be set before ReadPadInput so that this frame's read sees it.
    SetJoypadBitsForTest(pad);
    ReadPadInput(INPUT_PAD1_AND_KEYBOARD, 0);
    // Cleared before the screen runs, so g_sePlayed afterwards holds only the sounds of this
    // frame.
    ClearSoundEffectFlags();
    CallModeFunction();
    // The counter advances after the call, so the screen sees the value from before the step. A
    // nonzero g_freezeTimer holds the counter still.
    if (g_freezeTimer == 0) g_modeFrame += 1;
    // A capture requested during the frame becomes a counter here: 60 frames of zoom-out or 2 of
    // fade. Both requests are cleared so each one fires once.
    if (g_zoomCapture == 1) g_zoomOutCounter = 60;
    if (g_fadeCapture == 1) g_fadeCounter = 2;
    g_zoomCapture = 0;
    g_fadeCapture = 0;
}

inline void StepFrames(int n, int32_t pad = 0) {
    for (int i = 0; i < n; i++) StepFrame(pad);
}

// Steps until the screen's next call would see g_modeFrame == f (same mode).
inline void StepUntilFrame(int f) {
    // The guard caps the loop at 100000 frames. A screen that resets its counter, for example by
    // changing mode, would otherwise keep it below f forever.
    int guard = 100000;
    while (g_modeFrame < f && guard-- > 0) StepFrame();
}

class FrontEndTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        ResetPlatformForTest();
        // The process id and the test name keep parallel runs and separate tests out of each
        // other's folders. The remove_all below clears anything left by an earlier run that
        // crashed.
        dir = std::filesystem::temp_directory_path() /
              ("qv_frontend_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Data");
        PlatformOptions o;
        o.gameDir = dir.string();
        o.headless = true;
        ConfigurePlatform(o);
        InitTrigTables();
        g_records = RecordBlock{};
        g_bestNormal = BestTable{};
        g_bestBossRush = BestTable{};
        g_keyMap = KeyMap{{0x10, 0x20, 0x40, 0x80, 0x100}};
        g_config = ConfigBlock{{1, 1, 1, 0, 0, 0, 1, 18, 16, 0, 0}};
        g_runTime = 0;
        g_gameMode = GAME_MODE_LOGO;
        g_modeFrame = 0;
        g_quitRequested = 0;
        g_freezeTimer = 0;
        g_zoomCapture = g_fadeCapture = 0;
        g_zoomOutCounter = g_fadeCounter = 0;
        g_titleCursor = g_titleFlashTimer = g_titleStartFade = 0;
        g_selectStep = g_selectTimer = g_selectCursor = g_selectSlide = g_selectPrevCursor = 0;
        g_optionsCursor = 0;
        g_stage = 1;
        g_area = 1;
        g_bossRush = 0;
        g_practiceMode = 0;
        g_replayState = REPLAY_OFF;
        for (int i = 0; i < 2; i++) {
            g_holdDown[i] = g_holdUp[i] = g_holdLeft[i] = g_holdRight[i] = 0;
            g_holdAttack[i] = g_holdJump[i] = g_holdTag[i] = g_holdSpecial[i] = g_holdPause[i] = 0;
        }
        // Every global a screen reads is reset here, because tests call SetUp again for each case
        // of a table inside one test.
        ClearMenuParticles();
    }

    // Restores the default platform options so the next fixture starts from the same state.
    void TearDown() override {
        SetJoypadBitsForTest(0);
        std::filesystem::remove_all(dir);
        PlatformOptions o;
        ConfigurePlatform(o);
    }

    bool FileExists(const char* name) const { return std::filesystem::exists(dir / "Data" / name); }

    // A missing file gives an empty vector, so size assertions fail instead of reading past the
    // data.
    std::vector<uint8_t> ReadData(const char* name) const {
        std::vector<uint8_t> bytes;
        FILE* f = std::fopen((dir / "Data" / name).string().c_str(), "rb");
        if (!f) return bytes;
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back((uint8_t)c);
        std::fclose(f);
        return bytes;
    }

    // Reads the index-th 4-byte word in host byte order. The vector must hold at least 4 * (index
    // + 1) bytes; Word(bytes, 7) reads bytes 28 to 31.
    static int32_t Word(const std::vector<uint8_t>& bytes, size_t index) {
        int32_t v = 0;
        std::memcpy(&v, bytes.data() + 4 * index, 4);
        return v;
    }

    // The selection screen at its difficulty step, input open, timer idle.
    void EnterDifficultyStep(int first, int second, int difficulty) {
        g_gameMode = GAME_MODE_SELECT;
        g_firstCharacter = (uint8_t)first;
        g_secondCharacter = (uint8_t)second;
        g_difficulty = (uint8_t)difficulty;
        g_selectStep = SELECT_STEP_DIFFICULTY;
        g_selectCursor = difficulty;
        g_selectTimer = 0;
        g_stage = 1;
        g_area = 1;
        // Frame 200 is past frame 156, before which the selection screen ignores input.
        g_modeFrame = 200;
    }

    // Tests mostly pass no score, so the table entry receives 1234.
    static void SetAreaRecord(int pair, int d, int stage, int area, uint32_t score = 1234) {
        BestAreaScore(BestAreaIndex(pair, d, stage, area)) = score;
    }
};
