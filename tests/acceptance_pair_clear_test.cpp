// Stage 1 area 1 of the sample set cleared headless by the pair Ve and Du:
// the player picks them in the selection, Ve fights the first walker with
// her shots and follow-ups, a tag brings Du in for the second, and the area
// clears to its results.
#include "support/program_run.h"

#include <cmath>

#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/stage.h"

namespace {

using AcceptancePairClear = ProgramRun;

const EnemySlot* NearestLiveEnemy(const PlayerState& p) {
    const EnemySlot* best = nullptr;
    for (int i = 0; i < g_enemySlotCount; i++) {
        const EnemySlot& e = g_enemySlots[i];
        if (e.state == ENEMY_STATE_FREE || e.state == ENEMY_STATE_APPEAR) continue;
        if (best == nullptr || std::abs(e.x - p.x) < std::abs(best->x - p.x)) best = &e;
    }
    return best;
}

TEST_F(AcceptancePairClear, VeAndDuClearStage1Area1) {
    int clearFrame = -1, deaths = 0, liveBefore = 0, tagAt = -1;
    int hitsBy[3] = {0, 0, 0};
    uint16_t lastChain = 0;
    bool reachedResults = false;
    // In the selection: Ve first, then Du. On the helper's frames for action
    // A the cursor moves right instead until it stands on the character
    // wanted; then the helper takes action A.
    auto choose = [&] {
        if (g_gameMode != GAME_MODE_SELECT || g_modeFrame < 160 || g_selectTimer != 0 || g_modeFrame % 8 != 0)
            return;
        const int wanted = g_selectStep == SELECT_STEP_FIRST_CHARACTER    ? CHARACTER_VE
                           : g_selectStep == SELECT_STEP_SECOND_CHARACTER ? CHARACTER_DU
                                                                          : -1;
        if (wanted >= 0 && g_selectCursor != wanted) Tap(SCANCODE_RIGHT);
    };
    ASSERT_EQ(
        PlayUntil([&] { return g_gameMode == GAME_MODE_GAME && g_area == 2 && g_modeFrame >= 2; }, 12000,
                  [&] {
                      choose();
                      if (g_gameMode != GAME_MODE_GAME || g_area != 1 || g_modeFrame < 2) return;
                      const int f = PlayFrameNow();
                      int live = 0;
                      for (int i = 0; i < g_enemySlotCount; i++)
                          if (g_enemySlots[i].state != ENEMY_STATE_FREE) live++;
                      if (f > 200 && live < liveBefore) deaths += liveBefore - live;
                      liveBefore = live;
                      if (g_chainCount > lastChain)
                          hitsBy[g_players[g_activePlayer].character] += g_chainCount - lastChain;
                      lastChain = g_chainCount;
                      if (g_areaEndCounter > 0) {
                          if (clearFrame < 0) {
                              clearFrame = f;
                              Release(SCANCODE_LEFT);
                              Release(SCANCODE_RIGHT);
                              Hold(SCANCODE_Z);
                          }
                          if (g_areaEndCounter >= 298) reachedResults = true;
                          return;
                      }
                      if (f < 262) return;
                      // After the first death Du is tagged in.
                      if (deaths >= 1 && tagAt < 0 && g_players[g_activePlayer].character == CHARACTER_VE &&
                          g_players[g_activePlayer].state <= PLAYER_STATE_WALK && f % 4 == 0) {
                          Release(SCANCODE_LEFT);
                          Release(SCANCODE_RIGHT);
                          Tap(SCANCODE_C);
                          return;
                      }
                      if (tagAt < 0 && g_players[g_activePlayer].character == CHARACTER_DU) tagAt = f;
                      const PlayerState& p = g_players[g_activePlayer];
                      const EnemySlot* e = NearestLiveEnemy(p);
                      if (e == nullptr) return;
                      const float dx = e->x - p.x;
                      const bool facing = (dx >= 0) == (p.facing == 0);
                      // Both fight from range: close in to 120 px, face, fire.
                      if (std::abs(dx) > 120.0f || !facing) {
                          Hold(dx > 0 ? SCANCODE_RIGHT : SCANCODE_LEFT);
                          Release(dx > 0 ? SCANCODE_LEFT : SCANCODE_RIGHT);
                      } else {
                          Release(SCANCODE_LEFT);
                          Release(SCANCODE_RIGHT);
                          if (std::abs(e->y - p.y) < 64.0f && f % 6 == 0) Tap(SCANCODE_Z);
                      }
                  }),
        0);
    ASSERT_GT(clearFrame, 0) << "the area cleared";
    EXPECT_EQ(deaths, 2) << "both walkers died";
    EXPECT_GT(tagAt, 0) << "Du was tagged in";
    EXPECT_GT(hitsBy[CHARACTER_VE], 2) << "Ve's objects hit";
    EXPECT_GT(hitsBy[CHARACTER_DU], 2) << "Du's objects hit";
    EXPECT_TRUE(reachedResults);
    EXPECT_EQ(g_players[0].character, CHARACTER_VE);
    EXPECT_EQ(g_players[1].character, CHARACTER_DU);
}

} // namespace
