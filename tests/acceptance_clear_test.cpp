// Stage 1 area 1 of the sample set fought to its end from program start,
// headless: the player walks Ko up to each walker and strikes until both lie
// dead, the area clears with the clear music, the results come up, action A
// takes the run on, and the area's best time is the clear time.
#include "support/program_run.h"

#include <cmath>

#include "enemy/enemy.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/stage.h"

namespace {

using AcceptanceClear = ProgramRun;

// The nearest walker still standing or lying alive, or null.
const EnemySlot* NearestLiveEnemy(const PlayerState& p) {
    // Slots that are free or still in their entrance are skipped, and the rest are ranked by
    // horizontal distance alone, so a walker far above or below can still be picked; on a tie the
    // lower slot is kept.
    const EnemySlot* best = nullptr;
    for (int i = 0; i < g_enemySlotCount; i++) {
        const EnemySlot& e = g_enemySlots[i];
        if (e.state == ENEMY_STATE_FREE || e.state == ENEMY_STATE_APPEAR) continue;
        if (best == nullptr || std::abs(e.x - p.x) < std::abs(best->x - p.x)) best = &e;
    }
    return best;
}

TEST_F(AcceptanceClear, TheTeamClearsStage1Area1AndReachesTheResults) {
    // Tallies filled in by the per-frame hook below; clearFrame stays -1 until the first frame
    // with an area end under way.
    int clearFrame = -1, deaths = 0, hits = 0, resultsFrames = 0, bgmAtClear = 0, bgmBefore = 0;
    uint16_t clearTime = 0;
    int32_t runTimeAtClear = -1;
    uint16_t lastChain = 0;
    int liveBefore = 0;
    // The run ends once area 2 is set up, so every check below sees area 1 fought, cleared and
    // left.
    ASSERT_EQ(PlayUntil([&] { return g_gameMode == GAME_MODE_GAME && g_area == 2 && g_modeFrame >= 2; }, 9000,
                        [&] {
                            // Only area 1, and only after its set-up frame, is watched and
                            // steered.
                            if (g_gameMode != GAME_MODE_GAME || g_area != 1 || g_modeFrame < 2) return;
                            const int f = PlayFrameNow();
                            int live = 0;
                            for (int i = 0; i < g_enemySlotCount; i++)
                                if (g_enemySlots[i].state != ENEMY_STATE_FREE) live++;
                            // A drop in the number of occupied slots after play frame 200 counts
                            // as deaths; for example two slots one frame and one the next adds 1.
                            // Earlier frames are left out so that the walkers' arrival at frame
                            // 128 cannot be miscounted.
                            if (f > 200 && live < liveBefore) deaths += liveBefore - live;
                            liveBefore = live;
                            // Hits are read off rises in the chain count; when the chain falls
                            // back, only the baseline moves.
                            if (g_chainCount > lastChain) hits += g_chainCount - lastChain;
                            lastChain = g_chainCount;
                            // From the first frame of the area's end, movement keys are let go and
                            // action A is held to carry the run through the results; clear time,
                            // run time and music are taken on that frame only.
                            if (g_areaEndCounter > 0) {
                                if (clearFrame < 0) {
                                    clearFrame = f;
                                    clearTime = g_areaClearTime;
                                    runTimeAtClear = g_runTime;
                                    bgmAtClear = g_bgmHandle;
                                    Release(SCANCODE_LEFT);
                                    Release(SCANCODE_RIGHT);
                                    Hold(SCANCODE_Z); // action A through the results
                                }
                                // The results screen counts as up once the end counter reaches
                                // 298.
                                if (g_areaEndCounter >= 298) resultsFrames++;
                                return;
                            }
                            // Kept up to date every frame before the clear, so it holds the stage
                            // music of the last frame before the clear.
                            bgmBefore = g_bgmHandle;
                            // No input before play frame 262, two frames after the walkers leave
                            // their entrance.
                            if (f < 262) return;
                            const PlayerState& p = g_players[g_activePlayer];
                            const EnemySlot* e = NearestLiveEnemy(p);
                            if (e == nullptr) return;
                            const float dx = e->x - p.x;
                            const bool close = std::abs(dx) < 40.0f;
                            // Facing 0 is taken as facing toward larger x, so the player is facing
                            // the walker when that matches the sign of dx.
                            const bool facing = (dx >= 0) == (p.facing == 0);
                            // Walk toward the walker until within 40 pixels and facing it, holding
                            // one direction and releasing the other so the two are never held
                            // together.
                            if (!close || !facing) {
                                Hold(dx > 0 ? SCANCODE_RIGHT : SCANCODE_LEFT);
                                Release(dx > 0 ? SCANCODE_LEFT : SCANCODE_RIGHT);
                            } else {
                                Release(SCANCODE_LEFT);
                                Release(SCANCODE_RIGHT);
                            }
                            // Strike every sixth frame while the walker is within 64 pixels across
                            // and 48 up or down.
                            if (std::abs(dx) < 64.0f && std::abs(e->y - p.y) < 48.0f && f % 6 == 0)
                                Tap(SCANCODE_Z);
                        }),
              0);
    ASSERT_GT(clearFrame, 0) << "the area cleared";
    EXPECT_EQ(deaths, 2) << "both walkers died";
    EXPECT_GT(hits, 4);
    // clearFrame is PlayFrameNow on the first end frame, so clearFrame - 1 is the play frame just
    // run; less PLAY_FRAME_START, that is the time counted from the start of play.
    EXPECT_EQ(clearTime, clearFrame - 1 - PLAY_FRAME_START) << "the clear time is the play time";
    EXPECT_EQ(runTimeAtClear, clearTime);
    EXPECT_NE(bgmAtClear, bgmBefore) << "the clear music replaced the stage's";
    EXPECT_GT(resultsFrames, 0) << "the results came up";
    EXPECT_EQ(g_area, 2);
    // The best-time slot for this pair, difficulty, stage 1 and area 1.
    const int best =
        BestAreaIndex(GetPairIndex(g_players[0].character, g_players[1].character), g_difficulty, 1, 1);
    EXPECT_EQ(BestAreaTime(best), clearTime) << "the best time is the clear time";
}

} // namespace
