// A special move played through the real frame loop on a copy of the sample
// folder: action D with a full gauge starts the active character's special,
// its slot runs with the screen dark, its cut-in and name plate are drawn,
// and it ends with the move.
#include "support/program_run.h"

#include <cstring>

#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

using AcceptanceSpecials = ProgramRun;

// Scans the sheet table in order, stopping at capacity or at the first entry with no cells, and
// returns the index of the first entry whose name matches; -1 when none does.
int SheetNumber(const char* name) {
    for (int k = 0; k < SHEET_CAPACITY && g_sheetTable[k].cellCount > 0; k++)
        if (!std::strcmp(g_sheetTable[k].name, name)) return k;
    return -1;
}

// A handle of zero or below counts as never drawn; otherwise any entry in the current draw log
// with that handle counts.
bool Drew(int handle) {
    if (handle <= 0) return false;
    for (const DrawLogEntry& e : GetDrawLog())
        if (e.handle == handle) return true;
    return false;
}

TEST_F(AcceptanceSpecials, TheSpecialMoveRunsItsSlotWithItsCutIn) {
    int firstActive = -1, lastActive = -1, maxDark = 0, plateFrames = 0, pictureFrames = 0;
    uint16_t gaugeAfter = 0;
    bool logging = false;
    ASSERT_EQ(PlayUntil([&] { return g_gameMode == GAME_MODE_GAME && PlayFrameNow() >= 900; }, 6000,
                        [&] {
                            if (g_gameMode != GAME_MODE_GAME) return;
                            const int f = g_frameCount;
                            // Only once, at play frame 280: fill the gauge, tap action D, then
                            // switch the draw log on and empty it, so only draws from the frames
                            // after the tap are counted; returning here skips the slot check on
                            // the tap frame itself.
                            if (PlayFrameNow() == 280 && !logging) {
                                // The special ends with the gauge at 2000, so starting from 3000
                                // it takes 1000.
                                g_specialGauge = 3000;
                                Tap(SCANCODE_A); // action D: the special move
                                EnableDrawLog(true);
                                ClearDrawLog();
                                logging = true;
                                return;
                            }
                            if (!logging) return;
                            const SpecialSlot& slot = g_specialSlots[g_activePlayer];
                            if (slot.active && slot.kind == SPECIAL_SCREEN) {
                                if (firstActive < 0) firstActive = f;
                                lastActive = f;
                                // Overwritten on each active frame, so it keeps the gauge as it
                                // stood on the last frame of the special.
                                gaugeAfter = g_specialGauge;
                                if (g_darkTimer > maxDark) maxDark = g_darkTimer;
                                // Looked up every frame; if the sheet is missing, no plate frames
                                // are counted and the plate check below fails.
                                const int plates = SheetNumber("spnp");
                                const PlayerState& p = g_players[g_activePlayer];
                                if (plates >= 0 && Drew(g_spriteSheets[plates][p.character].handle))
                                    plateFrames++;
                                if (Drew(g_playerCutIns[g_activePlayer][1].handle)) pictureFrames++;
                            }
                            // Emptied after every logged frame, so each call to Drew sees only
                            // that frame's draws.
                            ClearDrawLog();
                        }),
              0);
    EnableDrawLog(false);
    ASSERT_GE(firstActive, 0) << "the special's slot never ran";
    EXPECT_EQ(gaugeAfter, 2000);
    EXPECT_GT(maxDark, 96) << "dark through the freeze and beyond";
    EXPECT_GT(lastActive - firstActive, 96);
    EXPECT_EQ(g_specialSlots[g_activePlayer].active, 0) << "over with the move";
    EXPECT_EQ(plateFrames, lastActive - firstActive + 1) << "the plate stays for the whole special";
    // 128 - 37 + 1 = 92 frames with the cut-in picture drawn.
    EXPECT_EQ(pictureFrames, 128 - 37 + 1) << "the picture shows from hold 128 down to 37";
}

} // namespace
