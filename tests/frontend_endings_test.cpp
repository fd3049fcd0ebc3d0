// The two endings: their lengths, the fast-forward on A and the skip on C.
#include "frontend_driver.h"

using FrontEndEndings = FrontEndTest;

TEST_F(FrontEndEndings, LengthsFastForwardAndSkip) {
    struct Case {
        int mode;
        int32_t pad;     // held from the first frame
        int skipAt;      // frame (screen's f) of a C press, 0 for none
        int frames;      // calls until the game-over screen takes over
    };
    const Case cases[] = {
        {GAME_MODE_ENDING, 0, 0, 2160},
        {GAME_MODE_FINAL_ENDING, 0, 0, 7000},
        // A held: the lock reads it as 0 until f 96 lifts it; then f 97, 101, ... 2161.
        {GAME_MODE_ENDING, PAD_A, 0, 96 + 517},
        // C at f 500: 48 frames of fade, the last one ends the ending.
        {GAME_MODE_ENDING, 0, 500, 499 + 48},
        {GAME_MODE_FINAL_ENDING, 0, 100, 99 + 48},
        // C before f 96 is not looked at.
        {GAME_MODE_ENDING, 0, 50, 2160},
    };
    for (const Case& c : cases) {
        SetUp();
        g_gameMode = c.mode;
        g_modeFrame = 1;
        g_inputLock = 1;
        int frames = 0;
        while (g_gameMode == c.mode && frames < 10000) {
            int32_t pad = c.pad;
            if (c.skipAt != 0 && g_modeFrame == c.skipAt) pad |= PAD_C;
            // A second C during the fade does not restart it.
            if (c.skipAt != 0 && g_modeFrame == c.skipAt + 20) pad |= PAD_C;
            const int seen = g_modeFrame;
            StepFrame(pad);
            frames++;
            EXPECT_EQ(g_inputLock, seen >= 96 ? 0 : 1) << "lifted from f 96";
        }
        EXPECT_EQ(frames, c.frames) << "mode " << c.mode << " skip " << c.skipAt;
        EXPECT_EQ(g_gameMode, GAME_MODE_GAME_OVER);
        EXPECT_EQ(g_modeFrame, 1);
        EXPECT_EQ(g_zoomOutCounter, 60) << "the black last frame is captured";
        EXPECT_EQ(g_replayState, REPLAY_OFF);
    }
}
