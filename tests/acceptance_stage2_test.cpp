// The ordinary areas of stage 2 fought headless to their results, each from
// the start point the records offer for it. The player walks Ko to the
// nearest enemy, jumps after one above it and drops through the floor after
// one below, and strikes until the area clears; action A takes the run on
// from the results. The team's life is topped up every frame, so the run
// measures the enemies and not the script's skill. Area 4 brings its second
// wave on the platforms.
#include "support/program_run.h"

#include <cmath>
#include <set>

#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/stage.h"

namespace {

class AcceptanceStage2 : public ProgramRun {
  protected:
    struct Outcome {
        int startArea = 0;
        int clearFrame = -1;
        int resultsFrames = 0;
        bool secondWave = false;
        std::set<int> types;
    };
    // Plays stage 2 area `area` from its start point until the run enters
    // the next area.
    Outcome ClearArea(int area);
};

// The nearest enemy out of its entrance, a floor counting as much as 64 px
// across; null when none.
const EnemySlot* NearestLiveEnemy(const PlayerState& p) {
    const EnemySlot* best = nullptr;
    float bestDistance = 0.0f;
    for (int i = 0; i < g_enemySlotCount; i++) {
        const EnemySlot& e = g_enemySlots[i];
        if (e.state == ENEMY_STATE_FREE || e.state == ENEMY_STATE_APPEAR) continue;
        const float d = std::abs(e.x - p.x) + 2.0f * std::abs(e.y - p.y);
        if (best == nullptr || d < bestDistance) {
            best = &e;
            bestDistance = d;
        }
    }
    return best;
}

// One frame of the player: walk to the enemy, change floors after it, and
// strike when it is near.
void PlayTowardNearestEnemy(int f) {
    const PlayerState& p = g_players[g_activePlayer];
    const EnemySlot* e = NearestLiveEnemy(p);
    ProgramRun::Release(SCANCODE_DOWN);
    if (e == nullptr) {
        ProgramRun::Release(SCANCODE_LEFT);
        ProgramRun::Release(SCANCODE_RIGHT);
        return;
    }
    const float dx = e->x - p.x, dy = e->y - p.y;
    const bool close = std::abs(dx) < 40.0f;
    const bool facing = (dx >= 0) == (p.facing == 0);
    if (std::abs(dx) < 16.0f && std::abs(dy) < 48.0f) {
        // On top of it (a Faa hovering by the wall stays put there) the blows
        // land past it: step off toward the middle to strike from a little way.
        const bool right = p.x < 400.0f;
        ProgramRun::Hold(right ? SCANCODE_RIGHT : SCANCODE_LEFT);
        ProgramRun::Release(right ? SCANCODE_LEFT : SCANCODE_RIGHT);
    } else if (!close || !facing) {
        ProgramRun::Hold(dx > 0 ? SCANCODE_RIGHT : SCANCODE_LEFT);
        ProgramRun::Release(dx > 0 ? SCANCODE_LEFT : SCANCODE_RIGHT);
    } else {
        ProgramRun::Release(SCANCODE_LEFT);
        ProgramRun::Release(SCANCODE_RIGHT);
    }
    if (!p.airborne && f % 16 == 0) {
        if (dy < -48.0f && std::abs(dx) < 64.0f) {
            ProgramRun::Tap(SCANCODE_X); // up after it
        } else if (dy > 48.0f && std::abs(dx) < 96.0f) {
            // Down through the floor; a character that stepped onto a slope
            // keeps standing on it until it jumps, so it jumps off instead.
            if (!p.onSlope) ProgramRun::Hold(SCANCODE_DOWN);
            ProgramRun::Tap(SCANCODE_X);
        }
    }
    if (std::abs(dx) < 64.0f && std::abs(dy) < 48.0f && f % 6 == 0) ProgramRun::Tap(SCANCODE_Z);
}

AcceptanceStage2::Outcome AcceptanceStage2::ClearArea(int area) {
    // Every area before this one cleared: the selection offers it, 4 + area
    // steps right of stage 1 area 1.
    RecordBlock records{};
    for (int a = 1; a <= 5; a++)
        records.bestAreaScore[BestAreaIndex(0, DIFFICULTY_EASY, 1, a) - 6] = 500;
    for (int a = 1; a < area; a++)
        records.bestAreaScore[BestAreaIndex(0, DIFFICULTY_EASY, 2, a) - 6] = 500;
    WriteData("score.sav", &records, sizeof records);

    Outcome out;
    int rightPresses = 0;
    EXPECT_EQ(
        PlayUntil([&] { return g_gameMode == GAME_MODE_GAME && g_stage == 2 && g_area == area + 1; }, 20000,
                  [&] {
                      // Every draw of the frame is made, but the picture is
                      // dropped before it is rasterised: that work would
                      // otherwise be most of the run.
                      ClearDrawTarget();
                      if (g_gameMode == GAME_MODE_SELECT && g_selectStep == SELECT_STEP_DIFFICULTY &&
                          g_selectTimer == 0 && rightPresses < 4 + area && g_modeFrame % 2 == 0) {
                          rightPresses++;
                          Tap(SCANCODE_RIGHT);
                      }
                      if (g_gameMode != GAME_MODE_GAME || g_stage != 2 || g_area != area || g_modeFrame < 2)
                          return;
                      if (out.startArea == 0) out.startArea = g_area;
                      for (PlayerState& p : g_players)
                          if (p.hp > 0) p.hp = 500;
                      for (int i = 0; i < g_enemySlotCount; i++)
                          if (g_enemySlots[i].state != ENEMY_STATE_FREE)
                              out.types.insert(g_enemySlots[i].type);
                      if (g_enemyWave > 0) out.secondWave = true;
                      const int f = PlayFrameNow();
                      if (g_areaEndCounter > 0) {
                          if (out.clearFrame < 0) {
                              out.clearFrame = f;
                              Release(SCANCODE_LEFT);
                              Release(SCANCODE_RIGHT);
                              Release(SCANCODE_DOWN);
                              Hold(SCANCODE_Z); // action A through the results
                          }
                          if (g_areaEndCounter >= 298) out.resultsFrames++;
                          return;
                      }
                      if (f >= 262) PlayTowardNearestEnemy(f);
                  }),
        0);
    return out;
}

TEST_F(AcceptanceStage2, Area1ClearsToItsResults) {
    const Outcome o = ClearArea(1);
    EXPECT_EQ(o.startArea, 1);
    EXPECT_GT(o.clearFrame, 0);
    EXPECT_GT(o.resultsFrames, 0);
    EXPECT_EQ(o.types, (std::set<int>{ENEMY_TYPE_FAA, ENEMY_TYPE_USA, ENEMY_TYPE_KDA}));
}

TEST_F(AcceptanceStage2, Area2ClearsToItsResults) {
    const Outcome o = ClearArea(2);
    EXPECT_EQ(o.startArea, 2);
    EXPECT_GT(o.clearFrame, 0);
    EXPECT_GT(o.resultsFrames, 0);
    EXPECT_EQ(o.types, (std::set<int>{ENEMY_TYPE_KDA, ENEMY_TYPE_USA, ENEMY_TYPE_KDD}));
}

TEST_F(AcceptanceStage2, Area3ClearsToItsResults) {
    const Outcome o = ClearArea(3);
    EXPECT_EQ(o.startArea, 3);
    EXPECT_GT(o.clearFrame, 0);
    EXPECT_GT(o.resultsFrames, 0);
    EXPECT_EQ(o.types, (std::set<int>{ENEMY_TYPE_FAA, ENEMY_TYPE_KDD, ENEMY_TYPE_USA, ENEMY_TYPE_USB}));
}

// Area 4 holds a second wave: its clear comes only after that wave, and the
// run goes on to the boss area.
TEST_F(AcceptanceStage2, Area4ClearsAfterItsSecondWave) {
    const Outcome o = ClearArea(4);
    EXPECT_EQ(o.startArea, 4);
    EXPECT_TRUE(o.secondWave);
    EXPECT_GT(o.clearFrame, 0);
    EXPECT_GT(o.resultsFrames, 0);
    EXPECT_EQ(o.types, (std::set<int>{ENEMY_TYPE_FAA, ENEMY_TYPE_KDA, ENEMY_TYPE_KDC, ENEMY_TYPE_KDD,
                                      ENEMY_TYPE_USA, ENEMY_TYPE_USB}));
}

} // namespace
