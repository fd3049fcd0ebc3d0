// A boss rush offered by the records, played from program start, headless:
// the selection's boss rush, stage 1's boss intro, Wix's three phases won by
// the fight driver through the real hit code, the defeat and its results,
// and on to stage 2's boss area and its intro. A second run from the same
// files goes through the same states frame for frame.
#include "support/fight_harness.h"
#include "support/program_run.h"

#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "platform/platform_host.h"
#include "platform/render.h"
#include "shell/shell.h"
#include "stage/stage.h"

namespace {

using AcceptanceBossRush = ProgramRun;

struct RushTrace {
    uint64_t trail = 0;
    int phaseStarts = 0, phaseEnds = 0, defeatFrame = -1, clearTime = -1;
    bool rush = false;
    uint32_t scoreGain = 0;
    int64_t stage2Frame = -1;
};

TEST_F(AcceptanceBossRush, FightsWixAndReachesStage2sBossArea) {
    RushTrace runs[2];
    for (int k = 0; k < 2; k++) {
        if (k == 1) {
            TearDown();
            SetUp();
        }
        RecordBlock records{};
        records.bestAreaScore[BestAreaIndex(0, DIFFICULTY_EASY, 6, 5) - 6] = 100; // the last area cleared
        WriteData("score.sav", &records, sizeof records);
        RushTrace& t = runs[k];
        BossFightDriver driver;
        bool leftPressed = false;
        ASSERT_EQ(PlayUntil(
                      [&] {
                          // Set up, with its intro under way.
                          const bool there = g_gameMode == GAME_MODE_GAME && g_bossStage == 2 &&
                                             g_modeFrame > 1 && g_bossIntroFrame > 400;
                          if (there) t.stage2Frame = g_frameCount;
                          return there;
                      },
                      9000,
                      [&] {
                          // Every draw is made, but the picture is dropped
                          // before it is rasterised.
                          DiscardDrawing();
                          SetRenderThreadsForTest(1);
                          // Left at the difficulty step: the boss rush.
                          if (g_gameMode == GAME_MODE_SELECT && g_selectStep == SELECT_STEP_DIFFICULTY &&
                              g_selectTimer == 0 && !leftPressed) {
                              leftPressed = true;
                              Tap(SCANCODE_LEFT);
                          }
                          if (g_gameMode != GAME_MODE_GAME) return;
                          t.rush = g_bossRush == 1;
                          Hold(SCANCODE_F2); // the intros run fast-forward
                          driver.AfterFrame();
                          if (g_areaEndCounter >= 298)
                              Hold(SCANCODE_Z); // on from the results
                          else if (g_areaEndCounter == 0)
                              Release(SCANCODE_Z);
                          if (g_stage == 1 && g_areaEndCounter > 0 && t.clearTime < 0)
                              t.clearTime = g_areaClearTime;
                          if (g_modeFrame > 1) t.trail = t.trail * 31 + HashRunState();
                      }),
                  0);
        t.phaseStarts = (int)driver.phaseStarts.size();
        t.phaseEnds = (int)driver.phaseEnds.size();
        t.defeatFrame = driver.defeatFrame;
        t.scoreGain = driver.scoreAtDefeat - driver.scoreBeforeDefeat;
        Release(SCANCODE_F2);
    }
    for (const RushTrace& t : runs) {
        EXPECT_TRUE(t.rush);
        EXPECT_EQ(t.phaseStarts, 3) << "Wix's three phases, all in stage 1";
        EXPECT_EQ(t.phaseEnds, 3);
        EXPECT_GT(t.defeatFrame, 260);
        EXPECT_EQ(t.clearTime, t.defeatFrame - 260);
        EXPECT_EQ(t.scoreGain, 5000u);
        EXPECT_GT(t.stage2Frame, 0);
    }
    EXPECT_EQ(g_stage, 2);
    EXPECT_EQ(g_bossStage, 2);
    EXPECT_EQ(runs[0].stage2Frame, runs[1].stage2Frame);
    EXPECT_EQ(runs[0].trail, runs[1].trail) << "the two runs differ on some frame";
}

} // namespace
