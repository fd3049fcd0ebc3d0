// Stage 3 of the sample set fought from program start, headless: with the
// areas before it on the records the selection starts the run at stage 3
// area 1, and the player takes Ko after each enemy in turn (a Fac from
// behind, since it guards its front; its death takes every Kde with it),
// jumping and dashing up at those that float above and firing the screen
// special's rising beam at a Fac out of reach, until the area clears and
// its results take the run on. Areas 2-4 start from the point the records
// offer for each; there the team's life and the special gauge are topped up
// every frame, so the run measures the enemies and not the script's skill,
// and the player keeps to one enemy until it is down for good, fires the
// beam at any enemy above its floor, strikes faster and drops through a
// floor after an enemy below. Area 4 brings its second wave.
#include "support/program_run.h"

#include <cmath>
#include <cstring>
#include <set>

#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

using AcceptanceStage3 = ProgramRun;

bool s_dashed = false;
// Areas 2-4 (see the top).
bool s_assisted = false;
int s_lockedSlot = -1;

// A Fac higher than a jump and an air dash reach; in areas 2-4, where the
// gauge is kept full, any enemy but a familiar above the player's floor.
bool OutOfReach(const PlayerState& p, const EnemySlot& e) {
    if (e.state == ENEMY_STATE_HURT || e.state == ENEMY_STATE_DOWN) return false;
    if (s_assisted) return e.type != ENEMY_TYPE_KDE && e.y < p.y - 64.0f;
    return e.type == ENEMY_TYPE_FAC && e.y < p.y - 200.0f;
}

bool Targetable(const EnemySlot& e) {
    if (e.state == ENEMY_STATE_FREE || e.state == ENEMY_STATE_APPEAR) return false;
    return !(e.type == ENEMY_TYPE_KDE && e.state == ENEMY_STATE_DOWN && !e.airborne);
}

// The enemy to go for: a familiar that comes close first (knocked down, it
// lies still a long while), then a Fac (its familiars cannot be worn down
// and leave with it), then the nearest one; none while they enter or lie.
const EnemySlot* PickTarget(const PlayerState& p) {
    const EnemySlot* best = nullptr;
    float bestCost = 0.0f;
    bool familiarClose = false;
    for (int i = 0; i < g_enemySlotCount; i++) {
        const EnemySlot& e = g_enemySlots[i];
        if (!Targetable(e)) continue;
        const float distance = std::fabs(e.x - p.x) + std::fabs(e.y - p.y);
        float cost = distance;
        if (e.type == ENEMY_TYPE_KDE) {
            familiarClose = familiarClose || distance < 110.0f;
            cost += distance < 110.0f ? -400.0f : 2000.0f;
        }
        if (e.type == ENEMY_TYPE_FAC) cost += OutOfReach(p, e) && g_specialGauge < 1000 ? 5000.0f : -300.0f;
        if (best == nullptr || cost < bestCost) {
            best = &e;
            bestCost = cost;
        }
    }
    if (!s_assisted || familiarClose) return best;
    if (s_lockedSlot >= 0 && Targetable(g_enemySlots[s_lockedSlot])) return &g_enemySlots[s_lockedSlot];
    s_lockedSlot = best != nullptr && best->type != ENEMY_TYPE_KDE ? (int)(best - g_enemySlots) : -1;
    return best;
}

void Steer(int move) {
    if (move > 0) {
        ProgramRun::Hold(SCANCODE_RIGHT);
        ProgramRun::Release(SCANCODE_LEFT);
    } else if (move < 0) {
        ProgramRun::Hold(SCANCODE_LEFT);
        ProgramRun::Release(SCANCODE_RIGHT);
    } else {
        ProgramRun::Release(SCANCODE_LEFT);
        ProgramRun::Release(SCANCODE_RIGHT);
    }
}

// One frame of the player's hands: walk to the target, face it, strike when
// it is in reach; one floating above is met with a jump and an upward air
// dash. A Fac guards blows from the front, so the player comes at its back,
// and keeps clear while an idle Fac looks around (it would turn and vanish).
void Fight(int f) {
    const PlayerState& p = g_players[g_activePlayer];
    ProgramRun::Release(SCANCODE_UP);
    if (!p.airborne) s_dashed = false;
    const EnemySlot* e = PickTarget(p);
    if (e == nullptr) {
        Steer(0);
        ProgramRun::Release(SCANCODE_X);
        return;
    }
    if (OutOfReach(p, *e)) {
        // Out of reach: stand where the screen special's beam, rising at
        // 45 degrees, crosses it, face it and fire.
        const float rise = p.y - 16.0f - e->y;
        const bool right = e->x - rise >= 40.0f;
        const float spot = right ? e->x - rise : e->x + rise;
        ProgramRun::Release(SCANCODE_X);
        if (std::fabs(spot - p.x) > 8.0f) {
            Steer(spot > p.x ? 1 : -1);
        } else if ((p.facing == 0) != right) {
            Steer(right ? 1 : -1);
        } else {
            Steer(0);
            if (!p.airborne && f % 4 == 0) ProgramRun::Tap(SCANCODE_A);
        }
        return;
    }
    const bool open = e->state == ENEMY_STATE_HURT || e->state == ENEMY_STATE_DOWN;
    const bool caster = e->type == ENEMY_TYPE_FAC && !open;
    float goalX = e->x;
    if (caster) goalX = e->x - 40.0f * (1 - 2 * e->facing); // behind it
    const float dx = e->x - p.x, dy = e->y - p.y, gx = goalX - p.x;
    const bool watching = caster && e->state == ENEMY_STATE_IDLE && e->age < 12 && std::fabs(dx) < 260.0f;
    if (watching)
        Steer(0);
    else if (std::fabs(gx) > 12.0f)
        Steer(gx > 0 ? 1 : -1);
    else if ((dx >= 0) != (p.facing == 0))
        Steer(dx > 0 ? 1 : -1); // turn to it
    else
        Steer(0);
    const bool facing = (dx >= 0) == (p.facing == 0);
    const bool fromBehind = !caster || p.facing == e->facing;
    ProgramRun::Release(SCANCODE_DOWN);
    if (s_assisted && dy > 48.0f && std::fabs(dx) < 96.0f && !p.airborne) {
        // Below: down through the floor; a character on a slope stands on it
        // until it jumps, so it jumps off instead.
        if (f % 16 == 0) {
            if (!p.onSlope) ProgramRun::Hold(SCANCODE_DOWN);
            ProgramRun::Tap(SCANCODE_X);
        }
        return;
    }
    if (dy < -56.0f && std::fabs(gx) < 64.0f && !watching) {
        // Above: jump, hold for the lift, dash up near the top, strike near its height.
        if (!p.airborne) {
            if (f % 8 == 0) ProgramRun::Tap(SCANCODE_X);
            return;
        }
        if (!s_dashed && p.vy > -2.0f && dy < -40.0f) {
            ProgramRun::Hold(SCANCODE_UP);
            ProgramRun::Tap(SCANCODE_X);
            s_dashed = true;
            return;
        }
        ProgramRun::Hold(SCANCODE_X);
        if (facing && fromBehind && std::fabs(dy) < 48.0f && f % 3 == 0) ProgramRun::Tap(SCANCODE_Z);
        return;
    }
    if (p.airborne && std::fabs(dy) < 48.0f && facing && fromBehind && std::fabs(dx) < 64.0f && f % 3 == 0) {
        ProgramRun::Tap(SCANCODE_Z);
        return;
    }
    ProgramRun::Release(SCANCODE_X);
    if (facing && fromBehind && std::fabs(dx) < 64.0f && std::fabs(dy) < 56.0f &&
        f % (s_assisted ? 3 : 6) == 0)
        ProgramRun::Tap(SCANCODE_Z);
}

// The records of the areas before stage 3 cleared on the easy level by the
// default pair, so ten steps right of stage 1 area 1 is stage 3 area 1.
void WriteRecordsUpToStage3(ProgramRun* run) {
    RecordBlock records{};
    for (int stage = 1; stage <= 2; stage++)
        for (int area = 1; area <= 5; area++)
            records.bestAreaScore[BestAreaIndex(0, DIFFICULTY_EASY, stage, area) - 6] = 500;
    run->WriteData("score.sav", &records, sizeof records);
}

TEST_F(AcceptanceStage3, Area1IsClearedToItsResults) {
    WriteRecordsUpToStage3(this);
    s_dashed = false;
    int rightPresses = 0, startStage = 0, startArea = 0, clearFrame = -1, resultsFrames = 0;
    int facSeen = 0, familiarsSeen = 0, previousMode = -1;
    bool teamOut = false;
    ASSERT_EQ(
        PlayUntil(
            [&] { return (g_gameMode == GAME_MODE_GAME && g_area == 2 && g_modeFrame >= 2) || teamOut; },
            60000,
            [&] {
                if (previousMode == GAME_MODE_SELECT && g_gameMode == GAME_MODE_GAME) {
                    startStage = g_stage;
                    startArea = g_area;
                }
                previousMode = g_gameMode;
                if (g_gameMode == GAME_MODE_SELECT && g_selectStep == SELECT_STEP_DIFFICULTY &&
                    g_selectTimer == 0 && rightPresses < 10 && g_modeFrame % 2 == 0) {
                    rightPresses++;
                    ProgramRun::Tap(SCANCODE_RIGHT);
                }
                if (g_gameMode != GAME_MODE_GAME || g_stage != 3 || g_area != 1 || g_modeFrame < 2) return;
                if (g_players[0].hp <= 0 && g_players[1].hp <= 0) teamOut = true;
                int fac = 0, kde = 0;
                for (int i = 0; i < g_enemySlotCount; i++) {
                    const EnemySlot& e = g_enemySlots[i];
                    if (e.state == ENEMY_STATE_FREE) continue;
                    if (e.type == ENEMY_TYPE_FAC) fac++;
                    if (e.type == ENEMY_TYPE_KDE) kde++;
                }
                if (fac > facSeen) facSeen = fac;
                if (kde > familiarsSeen) familiarsSeen = kde;
                const int f = PlayFrameNow();
                if (g_areaEndCounter > 0) {
                    if (clearFrame < 0) {
                        clearFrame = f;
                        ProgramRun::Release(SCANCODE_LEFT);
                        ProgramRun::Release(SCANCODE_RIGHT);
                        ProgramRun::Release(SCANCODE_X);
                        ProgramRun::Hold(SCANCODE_Z); // action A through the results
                    }
                    if (g_areaEndCounter >= 298) resultsFrames++;
                    return;
                }
                if (f < 262) return;
                Fight(f);
            }),
        0);
    EXPECT_EQ(startStage, 3);
    EXPECT_EQ(startArea, 1);
    EXPECT_FALSE(teamOut);
    ASSERT_GT(clearFrame, 0) << "the area cleared";
    EXPECT_EQ(facSeen, 2);
    EXPECT_EQ(familiarsSeen, 4) << "two from the layout, one summoned by each Fac";
    EXPECT_GT(resultsFrames, 0) << "the results came up";
    EXPECT_EQ(g_area, 2);
}

// Areas 2-4 hold Faa, Kdc and Kdd too. Until a type's family is built it
// never leaves its entrance, and its areas cannot clear.
bool TypeIsBuilt(int type) {
    const int scratch = ENEMY_BANK_COUNT - 1;
    RunEnemyInitActions(type, scratch);
    const bool built = g_enemyActions[scratch][0].cellCount > 0;
    std::memset(g_enemyActions[scratch], 0, sizeof g_enemyActions[scratch]);
    return built;
}

bool AreaTypesBuilt(int area) {
    static const int kOthers[3][3] = {{ENEMY_TYPE_FAA, ENEMY_TYPE_KDD, 0},
                                      {ENEMY_TYPE_FAA, ENEMY_TYPE_KDC, ENEMY_TYPE_KDD},
                                      {ENEMY_TYPE_KDC, ENEMY_TYPE_KDD, 0}};
    for (int type : kOthers[area - 2])
        if (type != 0 && !TypeIsBuilt(type)) return false;
    return true;
}

struct AreaOutcome {
    int startArea = 0, clearFrame = -1, resultsFrames = 0;
    bool secondWave = false;
    std::set<int> types;
};

// Plays stage 3 area `area` (2-4) from its start point until the run enters
// the next area.
AreaOutcome ClearArea(ProgramRun* run, int area) {
    // Stages 1 and 2 and the areas of stage 3 before this one cleared: the
    // selection offers it 9 + area steps right of stage 1 area 1.
    RecordBlock records{};
    for (int stage = 1; stage <= 3; stage++)
        for (int a = 1; a <= (stage < 3 ? 5 : area - 1); a++)
            records.bestAreaScore[BestAreaIndex(0, DIFFICULTY_EASY, stage, a) - 6] = 500;
    run->WriteData("score.sav", &records, sizeof records);
    s_dashed = false;
    s_assisted = true;
    s_lockedSlot = -1;
    AreaOutcome out;
    int rightPresses = 0;
    EXPECT_EQ(run->PlayUntil(
                  [&] {
                      return g_gameMode == GAME_MODE_GAME && g_stage == 3 && g_area == area + 1 &&
                             g_modeFrame >= 2;
                  },
                  30000,
                  [&] {
                      if (g_gameMode == GAME_MODE_SELECT && g_selectStep == SELECT_STEP_DIFFICULTY &&
                          g_selectTimer == 0 && rightPresses < 9 + area && g_modeFrame % 2 == 0) {
                          rightPresses++;
                          ProgramRun::Tap(SCANCODE_RIGHT);
                      }
                      if (g_gameMode != GAME_MODE_GAME || g_stage != 3 || g_area != area || g_modeFrame < 2)
                          return;
                      if (out.startArea == 0) out.startArea = g_area;
                      for (PlayerState& p : g_players)
                          if (p.hp > 0) p.hp = 500;
                      if (g_specialGauge < 1000) g_specialGauge = 1000;
                      for (int i = 0; i < g_enemySlotCount; i++)
                          if (g_enemySlots[i].state != ENEMY_STATE_FREE)
                              out.types.insert(g_enemySlots[i].type);
                      if (g_enemyWave > 0) out.secondWave = true;
                      const int f = PlayFrameNow();
                      if (g_areaEndCounter > 0) {
                          if (out.clearFrame < 0) {
                              out.clearFrame = f;
                              ProgramRun::Release(SCANCODE_LEFT);
                              ProgramRun::Release(SCANCODE_RIGHT);
                              ProgramRun::Release(SCANCODE_DOWN);
                              ProgramRun::Release(SCANCODE_UP);
                              ProgramRun::Release(SCANCODE_X);
                              ProgramRun::Hold(SCANCODE_Z); // action A through the results
                          }
                          if (g_areaEndCounter >= 298) out.resultsFrames++;
                          return;
                      }
                      if (f >= 262) Fight(f);
                  }),
              0);
    s_assisted = false;
    return out;
}

void ExpectCleared(const AreaOutcome& o, int area, const std::set<int>& types, bool secondWave) {
    EXPECT_EQ(o.startArea, area);
    ASSERT_GT(o.clearFrame, 0) << "the area cleared";
    EXPECT_GT(o.resultsFrames, 0) << "the results came up";
    EXPECT_EQ(o.types, types);
    EXPECT_EQ(o.secondWave, secondWave);
    EXPECT_EQ(g_area, area + 1);
}

TEST_F(AcceptanceStage3, Area2IsClearedToItsResults) {
    if (!AreaTypesBuilt(2)) GTEST_SKIP() << "Faa or Kdd is not built yet";
    ExpectCleared(ClearArea(this, 2), 2, {ENEMY_TYPE_FAA, ENEMY_TYPE_KDA, ENEMY_TYPE_KDD, ENEMY_TYPE_KDF},
                  false);
}

TEST_F(AcceptanceStage3, Area3IsClearedToItsResults) {
    if (!AreaTypesBuilt(3)) GTEST_SKIP() << "Faa, Kdc or Kdd is not built yet";
    ExpectCleared(ClearArea(this, 3), 3,
                  {ENEMY_TYPE_KDA, ENEMY_TYPE_KDC, ENEMY_TYPE_KDD, ENEMY_TYPE_KDE, ENEMY_TYPE_KDF,
                   ENEMY_TYPE_FAA, ENEMY_TYPE_FAC},
                  false);
}

TEST_F(AcceptanceStage3, Area4AndItsSecondWaveAreClearedToItsResults) {
    if (!AreaTypesBuilt(4)) GTEST_SKIP() << "Kdc or Kdd is not built yet";
    ExpectCleared(
        ClearArea(this, 4), 4,
        {ENEMY_TYPE_KDA, ENEMY_TYPE_KDC, ENEMY_TYPE_KDD, ENEMY_TYPE_KDE, ENEMY_TYPE_KDF, ENEMY_TYPE_FAC},
        true);
}

} // namespace
