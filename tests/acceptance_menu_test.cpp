// The pause menu played through the real frame loop on a copy of the sample
// folder: action E pauses a run in play, the menu is hidden and shown again,
// the run resumes, and a second pause gives the run up back to the title.
#include "support/program_run.h"

#include "platform/platform.h"
#include "platform/platform_host.h"
#include "shell/shell.h"
#include "stage/ingame_menu.h"
#include "stage/stage.h"

namespace {

using AcceptanceMenu = ProgramRun;

TEST_F(AcceptanceMenu, APausedRunResumesHidesAndGivesUp) {
    struct Step {
        const char* name;
        bool (*ready)(); // checked at the end of a frame
        int key;         // tapped for the next frame
    };
    // Keys: Z is action A, X action B, S action E.
    static const Step steps[] = {
        {"pause", [] { return g_gameMode == GAME_MODE_GAME && PlayFrameNow() == 300; }, SCANCODE_S},
        {"select hide", [] { return g_inGameMenuFrame == 16; }, SCANCODE_DOWN},
        {"hide", [] { return g_inGameMenuFrame == 18; }, SCANCODE_Z},
        {"show again", [] { return g_inGameMenuState == MENU_HIDDEN && g_inGameMenuFrame == 30; },
         SCANCODE_X},
        {"resume", [] { return g_inGameMenuFrame == 32; }, SCANCODE_X},
        {"pause again", [] { return !g_inGameMenuOpen && PlayFrameNow() == 320; }, SCANCODE_S},
        {"select give up", [] { return g_inGameMenuFrame == 16; }, SCANCODE_UP},
        {"give up?", [] { return g_inGameMenuFrame == 18; }, SCANCODE_Z},
        {"select yes", [] { return g_inGameMenuFrame == 20; }, SCANCODE_UP},
        {"yes", [] { return g_inGameMenuState == MENU_GIVE_UP_YES && g_inGameMenuFrame == 32; }, SCANCODE_Z},
    };
    const int count = (int)(sizeof steps / sizeof steps[0]);
    int next = 0, pausedAt = -1, resumedAt = -1, titleAt = -1;
    bool frozen = true;
    uint32_t withBand = 0, hidden = 0;
    ASSERT_EQ(PlayUntil([&] { return titleAt > 0; }, 4000,
                        [&] {
                            if (g_inGameMenuOpen && pausedAt >= 0 && g_modeFrame != pausedAt) frozen = false;
                            if (g_inGameMenuState == MENU_HIDE && g_inGameMenuFrame == 17)
                                withBand = GetBackBufferPixels()[300 * SCREEN_WIDTH + 20];
                            if (g_inGameMenuState == MENU_HIDDEN && g_inGameMenuFrame == 20)
                                hidden = GetBackBufferPixels()[300 * SCREEN_WIDTH + 20];
                            if (next == 5 && resumedAt < 0 && !g_inGameMenuOpen) resumedAt = PlayFrameNow();
                            if (next == count && g_gameMode == GAME_MODE_TITLE && titleAt < 0)
                                titleAt = g_frameCount;
                            if (next < count && steps[next].ready()) {
                                if (next == 0 || next == 5) pausedAt = g_modeFrame;
                                Tap(steps[next].key);
                                next++;
                            }
                        }),
              0);
    EXPECT_EQ(next, count) << "every step was reached";
    EXPECT_TRUE(frozen) << "the mode frame stands still while the menu is open";
    EXPECT_EQ(resumedAt, 301) << "play goes on from where it paused";
    EXPECT_NE(withBand, hidden) << "the hidden menu shows the stage without the band";
    EXPECT_GT(titleAt, 0);
    EXPECT_TRUE(DataExists("score3.sav")) << "giving up keeps the records";
}

} // namespace
