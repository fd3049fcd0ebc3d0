// Stage 1 area 1 of the sample set played headless from program start: its
// two walkers appear at play frame 128, are drawn from their age 33, leave
// their entrance at play frame 260 and roam the arena from then on, inside
// its 24..775 (a stop or the end of an action moves a walker without meeting
// the map, so it may stand a step outside for that one frame).
#include "support/program_run.h"

#include <algorithm>
#include <set>

#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/stage.h"

namespace {

using AcceptanceEnemies = ProgramRun;

std::set<int> EnemyHandles() {
    std::set<int> handles;
    for (const auto& image : g_enemySprites)
        for (const auto& cells : image)
            for (const SpriteCell& c : cells)
                if (c.handle > 0) handles.insert(c.handle);
    return handles;
}

bool EnemyDrawn() {
    const std::set<int> handles = EnemyHandles();
    for (const DrawLogEntry& e : GetDrawLog())
        if (handles.count(e.handle)) return true;
    return false;
}

TEST_F(AcceptanceEnemies, Stage1Area1WalkersAppearAtPlayFrame128AndRoam) {
    const int lastFrame = 260 + 2000;
    int lastRan = -1, liveAt127 = -1, outside = 0, strayFrames = 0, frames = 0;
    bool wasOutside[ENEMY_SLOT_COUNT] = {};
    int drawnAt159 = -1, drawnAt160 = -1;
    EnemySlot at128[2] = {}, at259[2] = {}, at260[2] = {};
    std::set<int> statesSeen;
    ASSERT_EQ(PlayUntil([&] { return g_gameMode == GAME_MODE_GAME && PlayFrameNow() > lastFrame; }, 6000,
                        [&] {
                            if (g_gameMode != GAME_MODE_GAME || g_area != 1 || g_modeFrame < 2) return;
                            const int ran = PlayFrameNow() - 1; // the play frame just run
                            if (ran == lastRan) return;         // held by the stage card
                            lastRan = ran;
                            if (ran == 158) {
                                EnableDrawLog(true);
                                ClearDrawLog();
                            }
                            if (ran == 159) drawnAt159 = EnemyDrawn();
                            if (ran == 160) {
                                drawnAt160 = EnemyDrawn();
                                EnableDrawLog(false);
                            }
                            if (ran >= 158 && ran < 160) ClearDrawLog();
                            int live = 0;
                            for (int i = 0; i < g_enemySlotCount; i++) {
                                const EnemySlot& e = g_enemySlots[i];
                                if (e.state == ENEMY_STATE_FREE) continue;
                                live++;
                                // An update that ends in a stop or an action's end moves
                                // without meeting the map; the next one pulls it back.
                                const bool out = e.x < 24.0f || e.x >= 776.0f;
                                if (out && (wasOutside[i] || e.x < 16.0f || e.x >= 784.0f)) outside++;
                                wasOutside[i] = out;
                                if (out) strayFrames++;
                                if (ran >= 260) statesSeen.insert(e.state);
                            }
                            if (ran == 127) liveAt127 = live;
                            if (ran == 128) std::copy(g_enemySlots, g_enemySlots + 2, at128);
                            if (ran == 259) std::copy(g_enemySlots, g_enemySlots + 2, at259);
                            if (ran == 260) std::copy(g_enemySlots, g_enemySlots + 2, at260);
                            if (ran >= 128) frames++;
                        }),
              0);
    EXPECT_EQ(liveAt127, 0);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(at128[i].type, ENEMY_TYPE_KDA) << i;
        EXPECT_EQ(at128[i].state, ENEMY_STATE_APPEAR) << i;
        EXPECT_EQ(at128[i].age, 1) << i;
        EXPECT_EQ(at128[i].hp, 1000) << "easy";
        EXPECT_EQ(at259[i].state, ENEMY_STATE_APPEAR) << i;
        EXPECT_EQ(at259[i].age, 132) << i;
        EXPECT_EQ(at260[i].state, ENEMY_STATE_IDLE) << i;
    }
    EXPECT_FLOAT_EQ(at128[0].x, 272.0f);
    EXPECT_EQ(at128[0].facing, 0);
    EXPECT_FLOAT_EQ(at128[1].x, 528.0f);
    EXPECT_EQ(at128[1].facing, 1);
    EXPECT_EQ(g_enemySlots[2].state, ENEMY_STATE_FREE) << "the layout holds two";
    EXPECT_EQ(drawnAt159, 0) << "age 32: not drawn yet";
    EXPECT_EQ(drawnAt160, 1) << "age 33: drawn";
    EXPECT_GE(frames, 2000);
    EXPECT_EQ(outside, 0) << "frames with a walker outside 24..775 two frames running, or far outside";
    EXPECT_LT(strayFrames, 20);
    EXPECT_TRUE(statesSeen.count(ENEMY_STATE_MOVE)) << "the walkers walk";
    EXPECT_TRUE(statesSeen.count(ENEMY_STATE_ACTION)) << "...and leap at the team";
}

// A team that stands still on difficulty 1 is slammed by a walker: the
// active character loses the slam's 70 (500 to 430), is hurt and shows the
// lost life for 48 frames; the partner is never hit.
TEST_F(AcceptanceEnemies, Stage1Area1ATeamStandingStillIsSlammed) {
    bool difficultyPicked = false;
    int hitAt = -1;
    PlayerState active{}, partner{};
    ASSERT_EQ(PlayUntil(
                  [&] {
                      if (g_gameMode != GAME_MODE_GAME || g_modeFrame < 2) return false; // set up first
                      if (g_players[g_activePlayer].hp == 500) return false;
                      hitAt = PlayFrameNow() - 1;
                      active = g_players[g_activePlayer];
                      partner = g_players[g_partnerPlayer];
                      return true;
                  },
                  6000,
                  [&] {
                      // Down once at the difficulty step: normal instead of easy.
                      if (g_gameMode == GAME_MODE_SELECT && g_selectStep == SELECT_STEP_DIFFICULTY &&
                          g_selectTimer == 0 && g_modeFrame >= 160 && !difficultyPicked) {
                          difficultyPicked = true;
                          Tap(SCANCODE_DOWN);
                      }
                  }),
              0);
    EXPECT_EQ(g_difficulty, DIFFICULTY_NORMAL);
    EXPECT_GE(hitAt, 260) << "nothing is hit before play begins";
    EXPECT_EQ(active.hp, 430);
    EXPECT_EQ(active.shownHp, 500);
    EXPECT_EQ(active.state, PLAYER_STATE_HURT);
    EXPECT_EQ(active.damageTrailTimer, 48);
    EXPECT_EQ(active.hurtTime, 24);
    EXPECT_EQ(partner.hp, 500);
}

} // namespace
