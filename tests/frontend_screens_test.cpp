// Logo, title, quit, options, key configuration and game over, driven frame
// by frame from the program's first screen.
#include "frontend_driver.h"

using FrontEndScreens = FrontEndTest;

TEST_F(FrontEndScreens, LogoSkipsToItsFadeOutOnlyBetweenFrames21And349) {
    struct Case {
        int pressAt;      // frame the screen sees when A is pressed
        int framesToTitle; // calls from that frame until the title's first call
    };
    const Case cases[] = {
        {5, 446}, {20, 431},  // too early: ignored, the title comes at 450
        {21, 101}, {200, 101}, {349, 101}, // skipped to 350, then 100 frames of fade
        {350, 101}, {400, 51}, // already fading: nothing changes
    };
    for (const Case& c : cases) {
        SetUp();
        StepUntilFrame(c.pressAt);
        StepFrame(PAD_A);
        int frames = 1;
        while (g_gameMode == GAME_MODE_LOGO && frames < 1000) {
            StepFrame();
            frames++;
        }
        EXPECT_EQ(frames, c.framesToTitle) << "A at frame " << c.pressAt;
        EXPECT_EQ(g_gameMode, GAME_MODE_TITLE);
        EXPECT_EQ(g_modeFrame, 1) << "the title's first call sees 1";
    }
}

TEST_F(FrontEndScreens, TitleMenuInputsAndTheStartFadeToTheSelection) {
    // Craft records on disk: the title rereads them before the selection.
    g_gameMode = GAME_MODE_TITLE;
    g_modeFrame = 1;
    StepFrame(PAD_A); // before frame 31: no input
    EXPECT_EQ(g_titleStartFade, 0);
    StepUntilFrame(40);
    StepFrame(PAD_UP | PAD_DOWN); // both: the cursor stays, one SE_SELECT
    EXPECT_EQ(g_titleCursor, 0);
    StepFrame();
    StepFrame(PAD_DOWN);
    EXPECT_EQ(g_titleCursor, 1);
    EXPECT_EQ(g_titleFlashTimer, 23);
    StepFrame();
    StepFrame(PAD_UP);
    EXPECT_EQ(g_titleCursor, 0);
    StepFrame();

    RecordBlock onDisk{};
    BestAreaScore(BestAreaIndex(0, 1, 2, 3)) = 777; // goes into g_records; copy it out
    onDisk = g_records;
    g_records = RecordBlock{};
    FILE* f = std::fopen((dir / "Data" / "score.sav").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(&onDisk, sizeof onDisk, 1, f);
    std::fclose(f);
    g_stage = 4;
    g_area = 3;

    const int chosenAt = g_modeFrame;
    StepFrame(PAD_A);
    EXPECT_EQ(g_titleStartFade, 89) << "the fade counts already in the frame it starts";
    int frames = 1;
    while (g_gameMode == GAME_MODE_TITLE && frames < 200) {
        StepFrame(frames == 5 ? PAD_DOWN : 0); // input is ignored during the fade
        frames++;
        if (g_titleStartFade == 60) {
            EXPECT_EQ(g_zoomOutCounter, 60) << "captured at t = 60";
        }
    }
    EXPECT_EQ(frames, 90);
    EXPECT_EQ(g_titleCursor, 0);
    EXPECT_GT(chosenAt, 40);
    EXPECT_EQ(g_gameMode, GAME_MODE_SELECT);
    EXPECT_EQ(g_modeFrame, 1);
    EXPECT_EQ(g_stage, 1);
    EXPECT_EQ(g_area, 1);
    EXPECT_EQ(BestAreaScore(BestAreaIndex(0, 1, 2, 3)), 777u) << "score.sav reread";
}

TEST_F(FrontEndScreens, TitleSameFrameCombinations) {
    struct Case {
        int32_t pad;
        int cursorBefore;
        int mode;
        int cursorAfter;
        bool select, enter, cancel; // sounds of the frame
    };
    const Case cases[] = {
        {PAD_B | PAD_A, 0, GAME_MODE_QUIT, 2, false, true, true},       // B moves to quit before A acts
        {PAD_DOWN | PAD_A, 0, GAME_MODE_OPTIONS, 1, true, true, false}, // the move comes first
        {PAD_LEFT, 0, GAME_MODE_TITLE, 2, true, false, false},          // wraps upward
        {PAD_RIGHT, 2, GAME_MODE_TITLE, 0, true, false, false},         // wraps downward
        {PAD_UP | PAD_DOWN, 1, GAME_MODE_TITLE, 1, true, false, false}, // cancel out, one sound
        {PAD_A, 1, GAME_MODE_OPTIONS, 1, false, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        g_gameMode = GAME_MODE_TITLE;
        g_modeFrame = 50;
        g_titleCursor = c.cursorBefore;
        StepFrame(c.pad);
        EXPECT_EQ(g_gameMode, c.mode) << "pad " << c.pad;
        EXPECT_EQ(g_titleCursor, c.cursorAfter) << "pad " << c.pad;
        EXPECT_EQ(g_sePlayed[SE_SELECT] != 0, c.select) << "pad " << c.pad;
        EXPECT_EQ(g_sePlayed[SE_ENTER] != 0, c.enter) << "pad " << c.pad;
        EXPECT_EQ(g_sePlayed[SE_CANCEL] != 0, c.cancel) << "pad " << c.pad;
        if (c.mode == GAME_MODE_OPTIONS) {
            EXPECT_EQ(g_modeFrame, 51) << "options keep the counter";
        }
        if (c.mode == GAME_MODE_QUIT) {
            EXPECT_EQ(g_modeFrame, 1);
            EXPECT_EQ(g_zoomOutCounter, 60);
        }
    }
}

TEST_F(FrontEndScreens, QuitEndsTheProgramAtFrame120) {
    g_gameMode = GAME_MODE_TITLE;
    g_modeFrame = 50;
    g_titleCursor = 2;
    StepFrame(PAD_A);
    ASSERT_EQ(g_gameMode, GAME_MODE_QUIT);
    int frames = 0;
    while (g_quitRequested == 0 && frames < 500) {
        StepFrame();
        frames++;
    }
    EXPECT_EQ(frames, 120) << "calls at f = 1 ... 120";
    EXPECT_EQ(g_zoomOutCounter, 0) << "the overlay ran out after 60 frames";
    EXPECT_FALSE(FileExists("config.sav")) << "quitting saves nothing";
}

TEST_F(FrontEndScreens, OptionsVolumesApplyAtOnceAndSaveOnlyThroughTheLastRow) {
    g_gameMode = GAME_MODE_OPTIONS;
    g_modeFrame = 100;
    StepFrame(PAD_RIGHT);
    EXPECT_EQ(g_bgmVolume, 19);
    StepFrames(3, PAD_RIGHT); // held 2-4: no repeat yet
    EXPECT_EQ(g_bgmVolume, 19);
    StepFrame();
    StepFrame(PAD_RIGHT);
    StepFrame(PAD_RIGHT);
    EXPECT_EQ(g_bgmVolume, 20) << "capped at 20";
    StepFrame();

    // Hold left for 40 frames: one step on the press, then one every fourth frame above 24.
    StepFrame(PAD_DOWN); // row 1: effects
    StepFrame();
    const int start = g_modeFrame;
    int expected = 16;
    for (int held = 1; held <= 40; held++) {
        const int f = start + held - 1;
        if (held == 1 || (held > 24 && f % 4 == 1)) expected -= 1;
        StepFrame(PAD_LEFT);
        EXPECT_EQ(g_seVolume, expected) << "held " << held;
    }
    EXPECT_FALSE(FileExists("config.sav"));

    StepFrame(PAD_DOWN);
    StepFrame();
    StepFrame(PAD_DOWN); // row 3: back
    StepFrame();
    ASSERT_EQ(g_optionsCursor, 3);
    StepFrame(PAD_B); // B does nothing here
    EXPECT_EQ(g_gameMode, GAME_MODE_OPTIONS);
    StepFrame(PAD_A);
    EXPECT_EQ(g_gameMode, GAME_MODE_TITLE);
    EXPECT_EQ(g_optionsCursor, 0);
    std::vector<uint8_t> bytes = ReadData("config.sav");
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(Word(bytes, 7), 20);
    EXPECT_EQ(Word(bytes, 8), expected);
    EXPECT_EQ(Word(bytes, 0), 1);
    EXPECT_EQ(Word(bytes, 6), 1);
}

TEST_F(FrontEndScreens, DamagedVolumeIsBroughtIntoRangeByItsFirstStep) {
    g_gameMode = GAME_MODE_OPTIONS;
    g_modeFrame = 100;
    g_bgmVolume = 77;
    StepFrame(); // drawn without indexing past the digit cells
    StepFrame(PAD_LEFT);
    EXPECT_EQ(g_bgmVolume, 20);
    g_bgmVolume = -5;
    StepFrame(PAD_RIGHT);
    EXPECT_EQ(g_bgmVolume, 0);
}

TEST_F(FrontEndScreens, KeySwapAndKeyInf) {
    g_gameMode = GAME_MODE_OPTIONS;
    g_modeFrame = 100;
    g_optionsCursor = 2;
    StepFrame(PAD_A);
    ASSERT_EQ(g_gameMode, GAME_MODE_KEY_CONFIG);
    EXPECT_EQ(g_optionsCursor, 0);
    EXPECT_EQ(g_modeFrame, 101) << "no counter reset";

    // Row 0 (action A) takes button 3; action C gets button 1 in exchange.
    StepFrame(0x40);
    StepFrame(0x40); // held: the same assignment again, no change
    EXPECT_EQ(g_keyMap.mask[0], 0x40);
    EXPECT_EQ(g_keyMap.mask[2], 0x10);
    // Down and button 16 together: the button goes to the row reached (action B).
    StepFrame(PAD_DOWN | 0x80000);
    EXPECT_EQ(g_optionsCursor, 1);
    EXPECT_EQ(g_keyMap.mask[1], 0x80000);
    // Several buttons at once: the highest ends on the action, the others swapped along.
    StepFrame();
    StepFrame(PAD_DOWN);
    StepFrame();
    StepFrame(PAD_DOWN); // row 3: action D (0x80)
    StepFrame();
    StepFrame(0x100 | 0x200); // buttons 5 and 6
    EXPECT_EQ(g_keyMap.mask[3], 0x200);
    EXPECT_EQ(g_keyMap.mask[4], 0x80) << "E had button 5, took D's old button";
    StepFrame();
    StepFrame(PAD_UP);
    StepFrame();
    StepFrame(PAD_UP);
    StepFrame();
    StepFrame(PAD_UP);
    StepFrame();
    StepFrame(PAD_UP); // row 5 by wrapping upward from row 0
    StepFrame();
    ASSERT_EQ(g_optionsCursor, 5);
    StepFrame(0x10); // the old A button no longer confirms
    EXPECT_EQ(g_gameMode, GAME_MODE_KEY_CONFIG);
    StepFrame();
    StepFrame(0x40); // A now lives on button 3
    EXPECT_EQ(g_gameMode, GAME_MODE_OPTIONS);
    EXPECT_EQ(g_optionsCursor, 2);
    std::vector<uint8_t> bytes = ReadData("key.inf");
    ASSERT_EQ(bytes.size(), 20u);
    const int32_t expected[5] = {0x40, 0x80000, 0x10, 0x200, 0x80};
    for (int i = 0; i < 5; i++) EXPECT_EQ(Word(bytes, i), expected[i]) << "action " << i;
}

TEST_F(FrontEndScreens, GameOverWritesTheRecordsAtFrame220) {
    struct Case {
        uint8_t bossRush;
        uint8_t practice;
        bool score, score2, score3;
    };
    const Case cases[] = {
        {0, 0, true, false, true},
        {1, 0, false, true, false},
        {0, 1, true, false, true}, // practice still writes
    };
    for (const Case& c : cases) {
        SetUp();
        g_gameMode = GAME_MODE_GAME_OVER;
        g_modeFrame = 0;
        g_bossRush = c.bossRush;
        g_practiceMode = c.practice;
        g_firstCharacter = 0;
        g_secondCharacter = 2;
        g_difficulty = 1;
        g_score = 4321;
        g_hiScore = 4321;
        g_inputLock = 1;
        StepFrames(220, PAD_A); // input is ignored
        EXPECT_EQ(g_gameMode, GAME_MODE_GAME_OVER);
        EXPECT_FALSE(FileExists("score.sav") || FileExists("score2.sav") || FileExists("score3.sav"));
        StepFrame();
        EXPECT_EQ(g_gameMode, GAME_MODE_TITLE);
        EXPECT_EQ(g_modeFrame, 1);
        EXPECT_EQ(FileExists("score.sav"), c.score);
        EXPECT_EQ(FileExists("score2.sav"), c.score2);
        EXPECT_EQ(FileExists("score3.sav"), c.score3);
        if (c.score) {
            EXPECT_EQ(ReadData("score.sav").size(), 7300u);
        }
        const char* best = c.bossRush ? "score2.sav" : "score3.sav";
        std::vector<uint8_t> bytes = ReadData(best);
        ASSERT_EQ(bytes.size(), 120u);
        EXPECT_EQ(Word(bytes, 5 * 1 + 1), 4321) << "bestScore[pair 1][difficulty 1]";
    }
}

TEST_F(FrontEndScreens, TitleAfterAnAbandonedRunIsBlackThenResets) {
    g_gameMode = GAME_MODE_TITLE;
    g_modeFrame = -30;
    g_titleCursor = 2;
    g_titleFlashTimer = 9;
    for (int i = 0; i < 30; i++) StepFrame(i % 2 ? PAD_A : 0); // no input while black
    EXPECT_EQ(g_gameMode, GAME_MODE_TITLE);
    EXPECT_EQ(g_titleFlashTimer, 9) << "no count-down while black";
    StepFrame(); // f = 0: the reset
    EXPECT_EQ(g_titleCursor, 0);
    EXPECT_EQ(g_titleFlashTimer, 0);
    EXPECT_EQ(g_modeFrame, 1);
}
