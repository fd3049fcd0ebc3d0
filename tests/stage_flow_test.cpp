// Area set-up, the area flow, the area bonus and CP awards.
#include <gtest/gtest.h>

#include "platform/platform_host.h"
#include "player/player_types.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "player/player.h"
#include "enemy/enemy.h"
#include "boss/boss.h"
#include "frontend/frontend.h"
#include "stage/loading_indicator.h"
#include "stage/stage.h"
#include "support/stage_fixture.h"

namespace {

class StageFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStageState();
        ResetPlatformForTest();
        g_players[0].character = g_firstCharacter = CHARACTER_KO;
        g_players[1].character = g_secondCharacter = CHARACTER_VE;
    }
    // Puts the area in play, past its intro.
    void EnterPlay(int stage, int area) {
        g_stage = stage;
        g_area = area;
        g_bossStage = area == 5 ? stage : 0;
        g_modeFrame = 1000;
        g_bossIntroFrame = 0;
    }
    ScratchGameFolder folder; // no resources: set-ups find no files
};

// The first two cases differ only in the boss stage, and the bonus doubles from 1000 to 2000; the
// third case adds its timed 50 after that doubling.
TEST_F(StageFlowTest, AreaBonusFormula) {
    struct Case {
        int bossStage;
        uint16_t clearTime, items, maxChain;
        int16_t lifeActive, lifePartner;
        uint32_t timedBonus;
        uint32_t bonus;
    };
    // Every case sets all the inputs, so no value carries over from one case to the next.
    const Case cases[] = {
        {0, 7500, 20, 10, 300, 500, 0, 1000},  {1, 7500, 20, 10, 300, 500, 0, 2000},
        {3, 7500, 20, 10, 300, 500, 50, 2050}, // the timed bonus is not doubled
        {0, 3200, 0, 0, 0, 0, 0, 200},         // (7200 − 3200) / 20
        {0, 7219, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        g_bossStage = c.bossStage;
        g_areaClearTime = c.clearTime;
        g_itemCount = c.items;
        g_maxChain = c.maxChain;
        // Life is written through the active and partner indices, so the cases hold whichever slot
        // is active after the fixture's reset.
        g_players[g_activePlayer].hp = c.lifeActive;
        g_players[g_partnerPlayer].hp = c.lifePartner;
        // The timed bonus is read from g_areaBonus, so it has to be loaded before ComputeAreaBonus
        // is called.
        g_areaBonus = c.timedBonus;
        EXPECT_EQ(ComputeAreaBonus(), c.bonus);
    }
}

// Each case sets the pair, the CP of this area, g_cpBase, the tag-combo count, the partner mode
// and the practice flag, then pays one award on a fixed total of 5000.
TEST_F(StageFlowTest, CpAwardsByKind) {
    struct Case {
        const char* name;
        int kind;
        int stage, bossStage;
        uint8_t first, second; // characters of the pair
        int32_t areaCp;
        int16_t cpBase;
        uint16_t tagCombos;
        uint8_t partnerMode;
        uint8_t practice;
        int32_t gain; // change of the CP total
        int16_t cpBaseAfter;
    };
    // Both hit kinds raise g_cpBase from 4 to 5, and the move hit pays twice the plain hit. A tag
    // combo sets the base from the count: counts 2, 5 and 7 give 20, 15 and 11, and each pays ten
    // times the new base. Kind 6 pays nothing on the same inputs that give the special award 1000.
    const Case cases[] = {
        {"area clear, stage 4, Ko in the pair", CP_AWARD_AREA_CLEAR, 4, 0, 0, 1, 0, 1, 0, 0, 0, 480, 1},
        {"area clear, stage-2 boss, no Ko", CP_AWARD_AREA_CLEAR, 2, 2, 1, 2, 3000, 1, 0, 0, 0, 3400, 1},
        {"tag timeout", CP_AWARD_TAG_TIMEOUT, 1, 0, 1, 2, 1000, 1, 0, 0, 0, -150, 1},
        {"tag timeout in practice", CP_AWARD_TAG_TIMEOUT, 1, 0, 1, 2, 1000, 1, 0, 0, 1, 0, 1},
        {"move hit", CP_AWARD_MOVE_HIT, 1, 0, 1, 2, 0, 4, 0, 0, 0, 50, 5},
        {"hit", CP_AWARD_HIT, 1, 0, 1, 2, 0, 4, 0, 0, 0, 25, 5},
        {"hit while the partner stays", CP_AWARD_HIT, 1, 1, 1, 2, 0, 4, 0, 1, 0, 62, 5},
        {"tag combo, early", CP_AWARD_TAG_COMBO, 1, 1, 1, 2, 0, 10, 2, 0, 0, 200, 20},
        {"tag combo, 4-6", CP_AWARD_TAG_COMBO, 1, 1, 1, 2, 0, 10, 5, 0, 0, 150, 15},
        {"tag combo, long", CP_AWARD_TAG_COMBO, 1, 1, 1, 2, 0, 10, 7, 0, 0, 110, 11},
        {"special", CP_AWARD_SPECIAL, 1, 1, 1, 2, 3001, 1, 0, 0, 0, 1000, 1},
        {"unknown kind", 6, 1, 1, 1, 2, 3001, 1, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boss cases go to area 5 and the others to area 1, so EnterPlay sets g_bossStage from the
        // area.
        EnterPlay(c.stage, c.bossStage ? 5 : 1);
        g_players[g_activePlayer].character = c.first;
        g_players[g_partnerPlayer].character = c.second;
        g_cpThisArea = c.areaCp;
        // A total of 5000 lets the 150 tag-timeout penalty show up as a plain drop, far from the
        // zero floor.
        g_cpTotal = 5000;
        g_cpBase = c.cpBase;
        g_tagComboCount = c.tagCombos;
        g_partnerMode = c.partnerMode;
        g_practiceMode = c.practice;
        AwardCp(c.kind, 0);
        EXPECT_EQ(g_cpTotal - 5000, c.gain);
        EXPECT_EQ(g_cpBase, c.cpBaseAfter);
        // These are cleared after each case because SetUp runs once per test, not once per case,
        // and later cases do not set all of them to zero.
        g_practiceMode = 0;
        g_partnerMode = 0;
        g_tagComboCount = 0;
    }
}

TEST_F(StageFlowTest, CpAwardsWaitForPlayAndStopAtTheAreaEnd) {
    EnterPlay(1, 1);
    g_players[0].character = CHARACTER_VE;
    g_players[1].character = CHARACTER_DU;
    g_cpTotal = 1000;
    // At mode frame 259 awards are still held back, so the hit pays nothing.
    g_modeFrame = 259;
    AwardCp(CP_AWARD_HIT, 0);
    EXPECT_EQ(g_cpTotal, 1000);
    g_modeFrame = 1000;
    // While the area-end counter is nonzero the hit pays nothing, but the area-clear award still
    // pays 50 for this Ve and Du pair in stage 1.
    g_areaEndCounter = 5;
    AwardCp(CP_AWARD_HIT, 0);
    EXPECT_EQ(g_cpTotal, 1000);
    AwardCp(CP_AWARD_AREA_CLEAR, 0);
    EXPECT_EQ(g_cpTotal, 1050);
    // Chain end: marks 0, 2 and 3 with 5 stocks gives 2000, halved outside boss areas.
    g_areaEndCounter = 0;
    g_chainBonusMarks[0] = g_chainBonusMarks[2] = g_chainBonusMarks[3] = 1;
    g_maxStocks = 5;
    AwardCp(CP_AWARD_CHAIN_END, 0);
    EXPECT_EQ(g_cpTotal, 2050);
    // Penalties never take the totals below zero.
    g_cpThisArea = 1000;
    g_cpTotal = 100;
    AwardCp(CP_AWARD_TAG_TIMEOUT, 0);
    EXPECT_EQ(g_cpTotal, 0);
}

TEST_F(StageFlowTest, AreaBonusAtTheStart) {
    struct Case {
        int stage, area;
        uint8_t difficulty;
        int32_t cp;
        uint32_t bonus;
        int32_t timer;
    };
    // In stage 3 the area changes only the timer, from 6600 in area 1 to 8250 in area 4, and
    // leaves the bonus at 360000.
    const Case cases[] = {
        {3, 1, DIFFICULTY_HARD, 12000, 360000, 6600},
        {3, 4, DIFFICULTY_HARD, 12000, 360000, 8250},
        {1, 4, DIFFICULTY_EASY, 1000, 3750, 7500},
        {5, 2, DIFFICULTY_EXTRA, 999999, 9999999, 6900},
    };
    for (const Case& c : cases) {
        g_stage = c.stage;
        g_area = c.area;
        g_bossStage = 0;
        g_difficulty = c.difficulty;
        g_cpTotal = c.cp;
        InitAreaBonus();
        // InitAreaBonus gives the running and full bonus the same value, and the timer and its
        // total the same value.
        EXPECT_EQ(g_areaBonus, c.bonus);
        EXPECT_EQ(g_areaBonusFull, c.bonus);
        EXPECT_EQ(g_areaBonusTimer, c.timer);
        EXPECT_EQ(g_areaBonusTimerTotal, c.timer);
    }
    // A boss stage gives a flat 100000 whatever the CP. The 6900 timer it keeps is the one left by
    // the stage 5 case.
    g_stage = 2;
    g_bossStage = 2;
    InitAreaBonus();
    EXPECT_EQ(g_areaBonus, 100000u);
    EXPECT_EQ(g_areaBonusTimer, 6900); // kept from the last ordinary area
}

TEST_F(StageFlowTest, AreaBonusRunsDownOnlyWithoutAChain) {
    g_stage = 1;
    g_area = 1;
    g_cpTotal = 1200;
    g_difficulty = DIFFICULTY_NORMAL;
    InitAreaBonus(); // 6000 over 6000 frames
    // One tick takes one frame off the timer, and with 6000 over 6000 frames it also takes one
    // point off the bonus.
    TickAreaBonus();
    EXPECT_EQ(g_areaBonusTimer, 5999);
    EXPECT_EQ(g_areaBonus, 5999u);
    // A running chain stops the tick, and so does a nonzero pause timer. After both ticks the
    // timer is still at 5999.
    g_chainCount = 3;
    TickAreaBonus();
    g_chainCount = 0;
    g_bonusPauseTimer = 10;
    TickAreaBonus();
    EXPECT_EQ(g_areaBonusTimer, 5999);
}

TEST_F(StageFlowTest, AdvanceRules) {
    struct Case {
        const char* name;
        int stage, area;
        uint8_t bossRush;
        int32_t cp;
        int mode, nextStage, nextArea, card;
    };
    // A stage ends with area 5. The next stage starts at area 1 with a 260-frame stage card, while
    // boss rush goes to the next stage's area 5. Stage 5 needs 30,000 CP to go on to stage 6
    // rather than to the ending, and stage 6 leads to the final ending.
    const Case cases[] = {
        {"next area", 1, 2, 0, 1000, GAME_MODE_GAME, 1, 3, 0},
        {"next stage", 1, 5, 0, 1000, GAME_MODE_GAME, 2, 1, 260},
        {"boss rush to the next boss", 2, 5, 1, 20000, GAME_MODE_GAME, 3, 5, 260},
        {"stage 5 short of 30,000 CP", 5, 5, 0, 29999, GAME_MODE_ENDING, 5, 5, 0},
        {"stage 5 with 30,000 CP", 5, 5, 0, 30000, GAME_MODE_GAME, 6, 5, 260},
        {"stage 6", 6, 5, 0, 30000, GAME_MODE_FINAL_ENDING, 6, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterPlay(c.stage, c.area);
        g_bossRush = c.bossRush;
        g_cpTotal = c.cp;
        g_gameMode = GAME_MODE_GAME;
        g_stageCardCountdown = 0;
        // The capture flag is cleared first, so the check that FinishArea sets it to 1 holds in
        // every case, the endings included.
        g_zoomCapture = 0;
        g_score = 777;
        FinishArea();
        EXPECT_EQ(g_gameMode, c.mode);
        EXPECT_EQ(g_stage, c.nextStage);
        EXPECT_EQ(g_area, c.nextArea);
        EXPECT_EQ(g_stageCardCountdown, c.card);
        EXPECT_EQ(g_modeFrame, 0);
        EXPECT_EQ(g_zoomCapture, 1);
    }
}

TEST_F(StageFlowTest, BestRecordsKeepTheHigherValues) {
    EnterPlay(2, 3);
    g_difficulty = DIFFICULTY_HARD;
    // Records are indexed by pair, difficulty, stage and area. The fixture's Ko and Ve pair and
    // EnterPlay's stage 2, area 3 match this index.
    int i = BestAreaIndex(GetPairIndex(CHARACTER_KO, CHARACTER_VE), DIFFICULTY_HARD, 2, 3);
    // The chain record starts above this run's 12 and the life record below this run's life. This
    // shows that each field keeps the higher value.
    BestAreaChain(i) = 50;
    BestAreaTime(i) = 0;
    BestAreaLife(i) = 100;
    g_maxChain = 12;
    g_itemCount = 30;
    g_areaClearTime = 4000;
    g_players[0].hp = 250;
    g_players[1].hp = 250;
    g_areaBonus = 0;
    g_score = 1000;
    g_areaStartScore = 400;
    uint32_t bonus = FinishArea();
    EXPECT_EQ(BestAreaBonus(i), bonus);
    EXPECT_EQ(BestAreaChain(i), 50);
    EXPECT_EQ(BestAreaItems(i), 30);
    // The life record is the sum of both players' hp, 250 + 250.
    EXPECT_EQ(BestAreaLife(i), 500);
    // The area score is the score gained since the area started, 1000 − 400 = 600, plus the bonus.
    EXPECT_EQ(BestAreaScore(i), 600 + bonus);
    EXPECT_EQ(BestAreaTime(i), 4000);
    EXPECT_EQ(g_hiScore, 1000 + bonus);
    EXPECT_EQ(g_areaStartScore, 1000 + bonus); // the next area starts from here
}

TEST_F(StageFlowTest, AreaEndSequence) {
    EnterPlay(2, 2);
    g_modeFrame = 1000;
    // Crossing 30,000 CP in this area flashes at counter 280.
    g_cpTotal = 30200;
    g_cpThisArea = 700;
    g_areaEndCounter = 279;
    UpdateGameMode();
    EXPECT_EQ(g_areaEndCounter, 280);
    EXPECT_EQ(g_flashTimer, 8);
    EXPECT_EQ(g_flashLength, 8);
    // An area that started above 30,000 does not.
    g_flashTimer = g_flashLength = 0;
    // With only 100 earned, the area started at 30100.
    g_cpThisArea = 100;
    g_areaEndCounter = 279;
    UpdateGameMode();
    EXPECT_EQ(g_flashTimer, 0);
    // The results rows advance on odd mode frames only.
    g_areaEndCounter = 100;
    g_modeFrame = 1000;
    UpdateGameMode();
    EXPECT_EQ(g_areaEndCounter, 100);
    g_modeFrame = 1001;
    UpdateGameMode();
    EXPECT_EQ(g_areaEndCounter, 101);
    // At counter 16 the area-clear CP is paid; at 48 input locks.
    g_cpThisArea = 0;
    g_cpTotal = 1000;
    g_areaEndCounter = 15;
    UpdateGameMode();
    EXPECT_EQ(g_cpTotal, 1120); // 200, × 1.2 with Ko in the pair, halved
    g_areaEndCounter = 47;
    // The lock is cleared first, so the 1 seen afterwards comes from counter 48.
    g_inputLock = 0;
    UpdateGameMode();
    EXPECT_EQ(g_inputLock, 1);
}

TEST_F(StageFlowTest, ActionAAlreadyHeldLeavesTheResults) {
    EnterPlay(1, 2);
    // Action A is mapped to joypad bit 0x10, and that bit is held as the counter reaches 298,
    // which starts a 23-frame loading countdown.
    g_keyMap.mask[0] = 0x10;
    SetJoypadBitsForTest(0x10);
    g_areaEndCounter = 297;
    UpdateGameMode();
    EXPECT_EQ(g_areaEndLoadCountdown, 23);
    SetJoypadBitsForTest(0);
    // The area stays 2 for the whole countdown with A released. The 23rd update moves to area 3
    // and resets the mode frame.
    for (int k = 0; k < 23; k++) {
        EXPECT_EQ(g_area, 2);
        UpdateGameMode();
    }
    EXPECT_EQ(g_area, 3);
    EXPECT_EQ(g_modeFrame, 0);
}

// F4 or F1 during the loading frames of the area end ends the frame there:
// the countdown neither runs on in that frame nor outlives the area, so a
// restarted area still waits for action A, and an abandon neither pays the
// bonus nor advances.
TEST_F(StageFlowTest, LeavingDuringTheAreaEndLoadingEndsIt) {
    struct Case {
        const char* name;
        int key;
        int framesAfterA; // frames between the press of A and the key
        uint32_t score;   // after the key
    };
    const Case cases[] = {
        {"F4 two frames after A", SCANCODE_F4, 2, 0},
        {"F1 on the last loading frame", SCANCODE_F1, 23, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each case, because each case plays the whole area end from a fresh
        // state.
        SetUp();
        EnterPlay(1, 2);
        g_keyMap.mask[0] = 0x10;
        g_score = 500;
        g_areaEndCounter = 297;
        SetJoypadBitsForTest(0x10);
        StepGameFrame(); // the counter reaches 298 with A held: the loading starts
        SetJoypadBitsForTest(0);
        ASSERT_EQ(g_areaEndLoadCountdown, 23);
        // With framesAfterA of 2, one frame runs before the key. With 23, the key lands on the
        // last loading frame, the update that would otherwise move to the next area.
        for (int k = 1; k < c.framesAfterA; k++)
            StepGameFrame();
        SetKeyDownForTest(c.key, true);
        StepGameFrame();
        SetKeyDownForTest(c.key, false);
        EXPECT_EQ(g_area, 2) << "the area was left, not finished";
        // After F4 the restarted area's score reads 0, while F1 leaves the 500 in place. Neither
        // adds the bonus.
        EXPECT_EQ(g_score, c.score) << "no bonus paid";
        if (c.key == SCANCODE_F1) {
            EXPECT_EQ(g_gameMode, GAME_MODE_TITLE);
            EXPECT_EQ(g_modeFrame, -30 + 1);
            continue;
        }
        // The restarted area is set up again; its own end waits for A.
        StepGameFrame();
        // One frame after the restart, no countdown is left over from the abandoned area end.
        EXPECT_EQ(g_areaEndLoadCountdown, 0);
        // The restarted area jumps to counter 297 with its card cleared. Forty frames without A
        // then show that the end waits instead of loading by itself.
        g_modeFrame = 1000;
        g_stageCardCountdown = 0;
        g_areaEndCounter = 297;
        for (int k = 0; k < 40; k++)
            StepGameFrame();
        EXPECT_EQ(g_area, 2) << "waiting at the results for action A";
        EXPECT_EQ(g_areaEndLoadCountdown, 0);
        // One frame with A held starts the countdown, and 23 more frames reach area 3.
        SetJoypadBitsForTest(0x10);
        StepGameFrame();
        SetJoypadBitsForTest(0);
        for (int k = 0; k < 23; k++)
            StepGameFrame();
        EXPECT_EQ(g_area, 3);
    }
}

TEST_F(StageFlowTest, CapsHoldEvenWithTheMenuOpen) {
    EnterPlay(1, 1);
    g_inGameMenuOpen = 1;
    // Each value is set past its cap. One update with the menu open clamps the score and the high
    // score to 2,000,000,000, both CP values to 999,999 and the CP base to 2048.
    g_score = 2000000001u;
    g_cpTotal = 1000000;
    g_cpThisArea = 1000001;
    g_cpBase = 3000;
    g_stageCardCountdown = 50;
    // A pulse of 64 from zoom 1.0 gives 1.075 after one update, as in the first zoom case.
    g_zoomPulseTimer = 64;
    g_zoom = 1.0;
    UpdateGameMode();
    EXPECT_EQ(g_score, 2000000000u);
    EXPECT_EQ(g_hiScore, 2000000000u);
    EXPECT_EQ(g_cpTotal, 999999);
    EXPECT_EQ(g_cpThisArea, 999999);
    EXPECT_EQ(g_cpBase, 2048);
    EXPECT_NEAR(g_zoom, 1.075, 1e-6);    // the zoom pulse runs
    EXPECT_EQ(g_stageCardCountdown, 50); // the countdowns do not
    g_inGameMenuOpen = 0;
}

TEST_F(StageFlowTest, ZoomPulses) {
    struct Case {
        int8_t pulse;
        int frames;
        double zoom;
    };
    // A pulse of 64 zooms in by 0.075 a frame and holds at 1.5 through frame 39. Frame 40 steps
    // back by 0.05 to 1.45, and by frame 64 the zoom is floored at 1.0. A pulse of −96 is at 2.0
    // after 20 frames and after 71, is 0.075 lower after 72, and is back at 1.0 after 96.
    const Case cases[] = {
        {64, 1, 1.0 + (double)0.075f},
        {64, 39, 1.5}, // capped on the way in
        {64, 40, 1.5 - (double)0.05f},
        {64, 64, 1.0},  // floored on the way out
        {-96, 20, 2.0}, // reaches 2.0 and is set to it
        {-96, 71, 2.0},
        {-96, 72, 2.0 - (double)0.075f},
        {-96, 96, 1.0},
    };
    for (const Case& c : cases) {
        // The expected values widen float steps to double, since a tolerance of 1e-9 would miss
        // against the decimal 0.075.
        SCOPED_TRACE(testing::Message() << (int)c.pulse << " after " << c.frames);
        EnterPlay(1, 1);
        g_zoom = 1.0;
        g_zoomPulseTimer = c.pulse;
        for (int k = 0; k < c.frames; k++) {
            g_inGameMenuOpen = 1; // the pulse runs alone while the menu is open
            UpdateGameMode();
        }
        EXPECT_NEAR(g_zoom, c.zoom, 1e-9);
        g_inGameMenuOpen = 0;
    }
}

TEST_F(StageFlowTest, IntroHoldsOnTheStageCardAndZoomsOut) {
    g_stage = 1;
    g_area = 1;
    g_stageCardCountdown = 260;
    g_inputLock = 1;
    g_modeFrame = 1;
    // The card starts at 260 and holds the mode frame at 2 until 60 are left:
    // frames 2 to 200 of the area all run with mode frame 2.
    int heldFrames = 0;
    // The loop stops once the mode frame, counted from the boss-intro frame, passes 260, or after
    // 600 frames.
    for (int frame = 0; frame < 600 && g_modeFrame - g_bossIntroFrame <= 260; frame++) {
        StepGameFrame();
        // The count of frames that end with mode frame 3 comes to 199, one for each held area
        // frame.
        if (g_modeFrame == 3) heldFrames++;
        // By mode frame 61 the zoom-out has ended at 1.0, and the camera follows the active
        // player.
        if (g_modeFrame - g_bossIntroFrame == 61) {
            EXPECT_DOUBLE_EQ(g_zoom, 1.0);
            EXPECT_EQ(g_cameraMode, CAMERA_MODE_ACTIVE_PLAYER);
        }
        // Input stays locked through mode frame 260 and is released by the time the loop ends.
        if (g_modeFrame == 260) {
            EXPECT_EQ(g_inputLock, 1);
        }
    }
    EXPECT_EQ(heldFrames, 199);
    EXPECT_EQ(g_inputLock, 0);
}

TEST_F(StageFlowTest, StageMusicStartFrames) {
    // The handle is replaced whenever the music is (re)started, whatever the
    // platform makes of the files.
    const int kSentinel = 0x7eadbeef;
    struct Case {
        const char* name;
        int area;
        int card;
        int startFrame; // frame of the area whose update starts the music; 0 = never
    };
    // In both area-1 cases the start frame is the card length minus 199, so the music starts at
    // the same point of the card countdown. The boss area does not start it within the 80 frames.
    const Case cases[] = {
        {"area 1 after a run start", 1, 210, 11},
        {"area 1 after a stage change", 1, 260, 61},
        {"area 3 on its first frame", 3, 0, 1},
        {"boss area: the boss intro brings its own", 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStageState();
        g_stage = 2;
        g_area = c.area;
        g_stageCardCountdown = c.card;
        g_bgmVolume = 10;
        g_modeFrame = 1;
        int started = 0;
        for (int frame = 1; frame <= 80; frame++) {
            // The handle is reset before each step, so only a start during that step changes it.
            g_bgmHandle = kSentinel;
            StepGameFrame();
            if (g_bgmHandle != kSentinel && started == 0) started = frame;
        }
        EXPECT_EQ(started, c.startFrame);
    }
}

TEST_F(StageFlowTest, FreezeAndPauseStopTheRun) {
    EnterPlay(1, 1);
    g_cpTotal = 1000;
    // The bonus is set up here, so its timer equals its total before the first update.
    InitAreaBonus();
    g_stageCardCountdown = 30;
    // A freeze: the area bonus does not run down, the countdowns do.
    g_freezeTimer = 5;
    UpdateGameMode();
    EXPECT_EQ(g_areaBonusTimer, g_areaBonusTimerTotal);
    EXPECT_EQ(g_stageCardCountdown, 29);
    // An ordinary play frame runs the bonus down.
    g_freezeTimer = 0;
    UpdateGameMode();
    EXPECT_EQ(g_areaBonusTimer, g_areaBonusTimerTotal - 1);
    // The pause request skips the updates and, with the menu open, the countdowns.
    g_holdPause[0] = 1;
    g_inputLock = 0;
    int timer = g_areaBonusTimer;
    int card = g_stageCardCountdown;
    UpdateGameMode();
    EXPECT_EQ(g_areaBonusTimer, timer);
    EXPECT_EQ(g_stageCardCountdown, card);
    // Not while the input is locked, nor with both characters knocked out.
    g_inGameMenuOpen = 0;
    g_inputLock = 1;
    UpdateGameMode();
    EXPECT_EQ(g_areaBonusTimer, timer - 1);
    g_inputLock = 0;
    // With both players knocked out the frame also runs, taking the timer down a second time.
    g_players[0].state = g_players[1].state = PLAYER_STATE_KO;
    UpdateGameMode();
    EXPECT_EQ(g_areaBonusTimer, timer - 2);
    g_holdPause[0] = 0;
}

TEST_F(StageFlowTest, SetUpPlacesThePairAndTheirStocks) {
    struct Case {
        const char* name;
        int stage, area;
        uint8_t first, second;
        int16_t balance;
        int active;
        float x0, y0, x1, y1;
        uint8_t facing0;
        uint16_t stocks;
        uint8_t slots;
    };
    // Ve in the pair gives 6 stocks in stage 3. Stage 5 gives 7 with Ko and Du, and 8 with Ve and
    // Du in the boss area. The stage-2 boss places the pair at x 440 and 360, y 450, with player 0
    // facing the other way and only 2 enemy slots.
    const Case cases[] = {
        {"stage 3 with Ve", 3, 2, CHARACTER_KO, CHARACTER_VE, 0, 0, 128, 400, 80, 400, 0, 6, 32},
        {"team balance below zero", 1, 1, CHARACTER_KO, CHARACTER_DU, -1, 1, 128, 400, 80, 400, 0, 3, 32},
        {"stage 2 boss", 2, 5, CHARACTER_KO, CHARACTER_DU, 1, 0, 440, 450, 360, 450, 1, 4, 2},
        {"stage 5 area 3", 5, 3, CHARACTER_KO, CHARACTER_DU, 0, 0, 128, 480, 80, 480, 0, 7, 32},
        {"stage 5 boss, Ko and Du", 5, 5, CHARACTER_KO, CHARACTER_DU, 0, 0, 128, 400, 80, 400, 0, 7, 32},
        {"stage 5 boss, Ve and Du", 5, 5, CHARACTER_VE, CHARACTER_DU, 0, 0, 128, 400, 80, 400, 0, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_stage = c.stage;
        g_area = c.area;
        g_firstCharacter = c.first;
        g_secondCharacter = c.second;
        // Only the first team-balance entry is set. A value of −1 makes slot 1 active, while 0 and
        // 1 keep slot 0 active.
        g_teamBalance[0] = c.balance;
        SetUpArea();
        EXPECT_EQ(g_activePlayer, c.active);
        EXPECT_EQ(g_partnerPlayer, 1 - c.active);
        EXPECT_FLOAT_EQ(g_players[0].x, c.x0);
        EXPECT_FLOAT_EQ(g_players[0].y, c.y0);
        EXPECT_FLOAT_EQ(g_players[1].x, c.x1);
        EXPECT_FLOAT_EQ(g_players[1].y, c.y1);
        EXPECT_EQ(g_players[0].facing, c.facing0);
        EXPECT_EQ(g_maxStocks, c.stocks);
        // The gauge holds 100 per stock, so 6 stocks fill it to 600.
        EXPECT_EQ(g_stockGauge, c.stocks * 100);
        EXPECT_EQ(g_enemySlotCount, c.slots);
        // Player 0 starts at 500 hp in every case.
        EXPECT_EQ(g_players[0].hp, 500);
        EXPECT_EQ(g_bossStage, c.area == 5 ? c.stage : 0);
    }
}

} // namespace
