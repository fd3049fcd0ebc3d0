// Stage 3 of the sample set fought from program start, headless: with the
// areas before it on the records the selection starts the run at stage 3
// area 1, and the player takes Ko after each enemy in turn (a Fac from
// behind, since it guards its front; its death takes every Kde with it),
// jumping and dashing up at those that float above and firing the screen
// special's rising beam at a Fac out of reach, until the area clears and
// its results take the run on.
#include "support/program_run.h"

#include <cmath>

#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

using AcceptanceStage3 = ProgramRun;

// A Fac floating higher than a jump and an air dash reach.
bool OutOfReach(const PlayerState& p, const EnemySlot& e) {
    return e.type == ENEMY_TYPE_FAC && e.y < p.y - 200.0f && e.state != ENEMY_STATE_HURT &&
           e.state != ENEMY_STATE_DOWN;
}

// The enemy to go for: a familiar that comes close first (knocked down, it
// lies still a long while), then a Fac (its familiars cannot be worn down
// and leave with it), then the nearest one; none while they enter or lie.
const EnemySlot* PickTarget(const PlayerState& p) {
    const EnemySlot* best = nullptr;
    float bestCost = 0.0f;
    for (int i = 0; i < g_enemySlotCount; i++) {
        const EnemySlot& e = g_enemySlots[i];
        if (e.state == ENEMY_STATE_FREE || e.state == ENEMY_STATE_APPEAR) continue;
        const float distance = std::fabs(e.x - p.x) + std::fabs(e.y - p.y);
        float cost = distance;
        if (e.type == ENEMY_TYPE_KDE) {
            if (e.state == ENEMY_STATE_DOWN && !e.airborne) continue;
            cost += distance < 110.0f ? -400.0f : 2000.0f;
        }
        if (e.type == ENEMY_TYPE_FAC) cost += OutOfReach(p, e) && g_specialGauge < 1000 ? 5000.0f : -300.0f;
        if (best == nullptr || cost < bestCost) {
            best = &e;
            bestCost = cost;
        }
    }
    return best;
}

bool s_dashed = false;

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
    if (facing && fromBehind && std::fabs(dx) < 64.0f && std::fabs(dy) < 56.0f && f % 6 == 0)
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

} // namespace
