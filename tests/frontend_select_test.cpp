// Selection screen: start points from the records, the fifth difficulty,
// practice and boss rush, and the run start's values and reseed.
#include "frontend_driver.h"

using FrontEndSelect = FrontEndTest;

namespace {
struct Area {
    int stage, area;
};
} // namespace

TEST_F(FrontEndSelect, StartPointsOpenFromTheRecords) {
    constexpr int R = 1, L = -1;
    struct Case {
        std::vector<Area> records; // pair 0, difficulty 1
        Area from;
        int move;
        Area to;
    };
    const Case cases[] = {
        {{}, {1, 1}, R, {1, 1}},                      // no record: right does nothing
        {{{1, 1}}, {1, 1}, R, {1, 2}},
        {{{1, 5}}, {1, 5}, R, {2, 1}},                // across a stage
        {{{5, 5}}, {5, 5}, R, {5, 5}},                // stage 6 needs its own record too
        {{{5, 5}, {6, 5}}, {5, 5}, R, {6, 5}},
        {{{5, 5}, {6, 5}}, {6, 5}, R, {6, 5}},        // never past stage 6
        {{{5, 5}, {6, 5}}, {6, 5}, L, {5, 5}},
        {{}, {2, 1}, L, {1, 5}},                      // moving left needs no record
        {{}, {1, 1}, L, {1, 1}},                      // boss rush needs the 6-5 record
        {{{6, 5}}, {1, 1}, L, {0, 1}},                // boss rush
        {{{6, 5}}, {0, 1}, L, {0, 1}},
        {{}, {0, 1}, R, {1, 1}},                      // from boss rush back to 1-1
    };
    for (const Case& c : cases) {
        SetUp();
        EnterDifficultyStep(0, 1, 1);
        SetAreaRecord(0, 2, 1, 1); // another difficulty's records do not count
        SetAreaRecord(1, 1, 1, 1); // nor another pair's
        for (const Area& a : c.records) SetAreaRecord(0, 1, a.stage, a.area);
        g_stage = c.from.stage;
        g_area = c.from.area;
        g_holdRight[0] = c.move == R ? 1 : 0;
        g_holdLeft[0] = c.move == L ? 1 : 0;
        MoveStartPoint();
        EXPECT_EQ(g_stage, c.to.stage) << "from " << c.from.stage << "-" << c.from.area << " move " << c.move;
        EXPECT_EQ(g_area, c.to.area) << "from " << c.from.stage << "-" << c.from.area << " move " << c.move;
    }
}

TEST_F(FrontEndSelect, StartPointAutoRepeatAndDifficultyReset) {
    EnterDifficultyStep(0, 2, 0);
    for (int a = 1; a <= 5; a++) SetAreaRecord(1, 0, 1, a);
    for (int a = 1; a <= 5; a++) SetAreaRecord(1, 0, 2, a);
    g_modeFrame = 1000; // f mod 4 = 0 on the press
    // Held right: one step on the press, then every fourth frame once above 16.
    for (int held = 1; held <= 24; held++) StepFrame(PAD_RIGHT);
    // Steps at held 1, and at held 18 and 22 (frames 1017 and 1021).
    EXPECT_EQ(g_stage, 1);
    EXPECT_EQ(g_area, 4);
    StepFrame();
    StepFrame(PAD_DOWN); // a difficulty change returns to 1-1
    EXPECT_EQ(g_selectCursor, 1);
    EXPECT_EQ(g_stage, 1);
    EXPECT_EQ(g_area, 1);
}

TEST_F(FrontEndSelect, ExtraDifficultyUnlocksPerPair) {
    struct Case {
        bool unlocked;
        int cursorAfterUp; // from difficulty 0
    };
    const Case cases[] = {{false, 3}, {true, 4}};
    for (const Case& c : cases) {
        SetUp();
        EnterDifficultyStep(1, 2, 0);
        if (c.unlocked) SetAreaRecord(2, DIFFICULTY_VERY_HARD, 6, 5);
        SetAreaRecord(0, DIFFICULTY_VERY_HARD, 6, 5); // another pair's unlock
        StepFrame(PAD_UP);
        EXPECT_EQ(g_selectCursor, c.cursorAfterUp);
        StepFrame();
        StepFrame(PAD_DOWN);
        EXPECT_EQ(g_selectCursor, 0) << "wraps back";
    }
}

TEST_F(FrontEndSelect, DamagedDifficultyBecomesZeroOnTheFirstInputFrame) {
    EnterDifficultyStep(0, 1, 200);
    StepFrame(); // the wrap runs on every input frame
    EXPECT_EQ(g_selectCursor, 0);
    g_selectCursor = DIFFICULTY_EXTRA; // remembered from a pair that had it
    StepFrame();
    EXPECT_EQ(g_selectCursor, 0);
}

TEST_F(FrontEndSelect, PracticeRules) {
    struct Case {
        Area start;
        int32_t pad;
        bool confirms;
        int practice;
    };
    const Case cases[] = {
        {{1, 2}, PAD_C, true, 1},
        {{1, 2}, PAD_A, true, 0},
        {{1, 5}, PAD_C, false, 0},        // C alone: not on a boss-area start
        {{0, 1}, PAD_C, false, 0},        // nor on boss rush
        {{1, 5}, PAD_A | PAD_C, true, 1}, // A and C together: practice anywhere
        {{0, 1}, PAD_A | PAD_C, true, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        EnterDifficultyStep(0, 1, 1);
        SetAreaRecord(0, 1, 6, 5);
        g_stage = c.start.stage;
        g_area = c.start.area;
        StepFrame(c.pad);
        EXPECT_EQ(g_selectTimer, c.confirms ? 127 : 0) << c.start.stage << "-" << c.start.area << " pad " << c.pad;
        if (c.confirms) {
            EXPECT_EQ(g_practiceMode, c.practice);
        }
    }
}

TEST_F(FrontEndSelect, PracticeAndBossRushStarts) {
    struct Case {
        Area start;
        int32_t pad;
        int difficulty;
        int stage, area;
        uint8_t bossRush, practice;
        int cp, gauge, continues;
    };
    const Case cases[] = {
        {{1, 2}, PAD_C, 1, 1, 2, 0, 1, 0, 3000, 3},
        {{0, 1}, PAD_A, 0, 1, 5, 1, 0, 20000, 0, 0},     // boss rush on easy: still no continues
        {{0, 1}, PAD_A | PAD_C, 2, 1, 5, 1, 1, 0, 3000, 0},
        {{3, 4}, PAD_A, 4, 3, 4, 0, 0, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        EnterDifficultyStep(0, 1, c.difficulty);
        for (int d = 0; d < 5; d++) SetAreaRecord(0, d, 6, 5);
        SetAreaRecord(0, 3, 6, 5);
        g_stage = c.start.stage;
        g_area = c.start.area;
        StepFrame(c.pad);
        ASSERT_EQ(g_selectTimer, 127);
        int frames = 1;
        while (g_gameMode == GAME_MODE_SELECT && frames < 300) {
            StepFrame();
            frames++;
        }
        EXPECT_EQ(frames, 128);
        EXPECT_EQ(g_gameMode, GAME_MODE_GAME);
        EXPECT_EQ(g_stage, c.stage);
        EXPECT_EQ(g_area, c.area);
        EXPECT_EQ(g_bossRush, c.bossRush);
        EXPECT_EQ(g_practiceMode, c.practice);
        EXPECT_EQ(g_cpTotal, c.cp);
        EXPECT_EQ(g_specialGauge, c.gauge);
        EXPECT_EQ(g_continues, c.continues);
        EXPECT_EQ(g_difficulty, c.difficulty);
        EXPECT_EQ(g_modeFrame, 1) << "the game mode's first call sees 1";
    }
}

TEST_F(FrontEndSelect, RunStartValues) {
    struct Case {
        int difficulty;
        uint32_t best;
        uint8_t continues;
        uint32_t hiScore;
    };
    const Case cases[] = {
        {0, 0, 9, 1000}, {1, 999, 3, 1000}, {2, 1000, 2, 1000}, {3, 52000, 1, 52000}, {4, 7, 0, 1000},
    };
    for (const Case& c : cases) {
        SetUp();
        g_firstCharacter = 2;
        g_secondCharacter = 1;
        g_difficulty = (uint8_t)c.difficulty;
        g_stage = 2;
        g_area = 3;
        g_practiceMode = 0;
        g_bestNormal.bestScore[2][c.difficulty] = c.best;
        g_bestBossRush.bestScore[2][c.difficulty] = 99999; // not this run's table
        g_score = 555;
        g_runTime = 777;
        g_specialGauge = 12;
        g_teamBalance[0] = 9;
        g_records.reserved1c66 = 0xBEEF; // from a records file
        g_selectStep = SELECT_STEP_START;
        g_selectCursor = 3;
        StartRun();
        EXPECT_EQ(g_records.reserved1c66, 0) << "the reserved word at 0x1c66 starts every run at 0";
        EXPECT_EQ(g_continues, c.continues);
        EXPECT_EQ(g_hiScore, c.hiScore);
        EXPECT_EQ(g_gameMode, GAME_MODE_GAME);
        EXPECT_EQ(g_modeFrame, 0);
        EXPECT_EQ(g_inputLock, 1);
        EXPECT_EQ(g_stageCardCountdown, 210);
        EXPECT_EQ(g_score, 0u);
        EXPECT_EQ(g_runTime, 0);
        EXPECT_EQ(g_areaStartScore, 0u);
        EXPECT_EQ(g_specialGauge, 0);
        EXPECT_EQ(g_teamBalance[0], 0);
        EXPECT_EQ(g_cpTotal, 1000);
        EXPECT_EQ(g_selectStep, SELECT_STEP_FIRST_CHARACTER);
        EXPECT_EQ(g_selectCursor, 0);
        // score.sav was written first, with the previous run's state and the lock clear.
        std::vector<uint8_t> bytes = ReadData("score.sav");
        ASSERT_EQ(bytes.size(), 7300u);
        EXPECT_EQ(Word(bytes, 0), 0);
        EXPECT_EQ(Word(bytes, 0x28 / 4), 555) << "the score before the reset";
        EXPECT_EQ(bytes[0x1c83], c.difficulty);
    }
}

TEST_F(FrontEndSelect, EveryRunDrawsTheSameRandomSequence) {
    auto startAndDraw = [&](int warmUp) {
        for (int i = 0; i < warmUp; i++) GetRandomUpTo(1000);
        g_firstCharacter = 0;
        g_secondCharacter = 1;
        g_difficulty = 1;
        g_stage = 1;
        g_area = 1;
        StartRun();
        std::vector<int> drawn;
        for (int i = 0; i < 8; i++) drawn.push_back(GetRandomUpTo(0x7fffffff));
        return drawn;
    };
    std::vector<int> first = startAndDraw(3);
    std::vector<int> second = startAndDraw(17);
    EXPECT_EQ(first, second);
    SeedRandom(0);
    for (int v : first) EXPECT_EQ(v, GetRandomUpTo(0x7fffffff)) << "reseeded with 0";
}

TEST_F(FrontEndSelect, CharacterStepsSkipTheFirstCharacterAndStepBack) {
    g_gameMode = GAME_MODE_SELECT;
    g_modeFrame = 1;
    StepFrame(PAD_A); // the opening: no input before frame 156
    EXPECT_EQ(g_selectTimer, 0);
    StepUntilFrame(160);
    StepFrame(PAD_LEFT); // 0 -> 2
    EXPECT_EQ(g_selectCursor, 2);
    StepFrame();
    StepFrame(PAD_A);
    EXPECT_EQ(g_firstCharacter, 2);
    StepFrames(47);
    ASSERT_EQ(g_selectStep, SELECT_STEP_SECOND_CHARACTER);
    EXPECT_EQ(g_selectCursor, 0) << "first candidate";
    StepFrame(PAD_RIGHT); // 0 -> 1
    StepFrame();
    StepFrame(PAD_RIGHT); // 1 -> 2 is taken -> wraps to 0
    EXPECT_EQ(g_selectCursor, 0);
    StepFrame();
    StepFrame(PAD_LEFT); // 0 -> 2 is taken -> 1
    EXPECT_EQ(g_selectCursor, 1);
    StepFrame();
    StepFrame(PAD_B);
    EXPECT_EQ(g_selectStep, SELECT_STEP_FIRST_CHARACTER);
    EXPECT_EQ(g_selectCursor, 2);
    StepFrames(16);
    EXPECT_EQ(g_selectTimer, 0);
    StepFrame(PAD_B);
    EXPECT_EQ(g_gameMode, GAME_MODE_TITLE);
    EXPECT_EQ(g_modeFrame, 1);
}
