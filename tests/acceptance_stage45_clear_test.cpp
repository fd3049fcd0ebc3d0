// Ordinary areas of stages 4 and 5 of the sample set fought to their ends
// from program start, headless: the records offer the area as a start point,
// the player walks Ko up to each enemy (jumping to one standing higher,
// set down beside one no jump reaches), strikes until the wave lies dead
// (breaking or jumping over the guards of Fab, Fad and Faf), the second wave
// comes, and once it is gone the area clears, the results come up and
// action A takes the run on.
#include "support/program_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "player/characters.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// The live enemy the player goes for: the nearest, heights counting double.
const EnemySlot* Target(const PlayerState& p) {
    const EnemySlot* best = nullptr;
    float bestDistance = 0.0f;
    for (int i = 0; i < g_enemySlotCount; i++) {
        const EnemySlot& e = g_enemySlots[i];
        if (e.state == ENEMY_STATE_FREE || e.state == ENEMY_STATE_APPEAR) continue;
        const float d = std::fabs(e.x - p.x) + 2 * std::fabs(e.y - p.y);
        if (best == nullptr || d < bestDistance) {
            best = &e;
            bestDistance = d;
        }
    }
    return best;
}

struct ClearSeen {
    int clearFrame = -1, resultsFrames = 0, waveAt = -1, deaths = 0;
    uint8_t lastState[ENEMY_SLOT_COUNT] = {};
    int lastInReach = 0, warps = 0;
    int passDir = 0, passStart = 0, passes = 0; // a jump over a guarding enemy
    int hpSlot = -1, hp = 0, hpFrame = 0;       // when the target last lost hp
    int fieldHp = 0, progressFrame = 0;         // when any enemy last lost hp
};

void Walk(float dx) {
    ProgramRun::Hold(dx > 0 ? SCANCODE_RIGHT : SCANCODE_LEFT);
    ProgramRun::Release(dx > 0 ? SCANCODE_LEFT : SCANCODE_RIGHT);
}

void Stand() {
    ProgramRun::Release(SCANCODE_LEFT);
    ProgramRun::Release(SCANCODE_RIGHT);
}

bool IsFloor(int c, int r) {
    if (c < 0 || c >= MAP_COLUMNS || r < 0 || r >= MAP_ROWS) return false;
    return QueryTilesInBox(32 * c + 16, 32 * r + 16, 2, 2, 0, 1) != 0;
}

// A bolt about to strike, or striking, close to the character's x.
const AttackObject* BoltNear(const PlayerState& p) {
    for (const AttackObject& o : g_attackObjects)
        if (o.state != 0 && o.owner == ATTACK_OWNER_ENEMY && o.ownerType == ENEMY_TYPE_KDG &&
            o.ownerAction == 7 && std::fabs(o.x - p.x) < 44.0f)
            return &o;
    return nullptr;
}

// For a target higher than a jump reaches: the x of the floor 40-130 px
// above the character's feet that lies best between it and the target.
bool FloorToClimb(const PlayerState& p, const EnemySlot& e, float* x) {
    const int feet = (int)p.y + 16;
    int bestScore = 1 << 30;
    for (int r = 1; r < MAP_ROWS; r++)
        for (int c = 0; c < MAP_COLUMNS; c++) {
            if (!IsFloor(c, r) || IsFloor(c, r - 1)) continue;
            const int rise = feet - 32 * r;
            if (rise < 40 || rise > 130) continue;
            const int cx = 32 * c + 16;
            const int score = (int)(std::fabs(cx - p.x) + std::fabs(cx - e.x));
            if (score < bestScore) {
                bestScore = score;
                *x = (float)cx;
            }
        }
    return bestScore < (1 << 30);
}

// One frame of the player: keep out from under a bolt, climb toward a
// target out of reach above or drop to one below, walk up to it and strike
// (a charged string on a guarding enemy that faces the character). Once the
// area is clear, action A through the results.
void Fight(ClearSeen* seen, int stage, int area) {
    if (g_gameMode != GAME_MODE_GAME || g_stage != stage || g_area != area || g_modeFrame < 2) return;
    const int f = PlayFrameNow();
    // A death frees the slot, and the second wave may take it again at once.
    for (int i = 0; i < ENEMY_SLOT_COUNT; i++) {
        const uint8_t state = g_enemySlots[i].state;
        if (seen->lastState[i] == ENEMY_STATE_DOWN &&
            (state == ENEMY_STATE_FREE || state == ENEMY_STATE_APPEAR))
            seen->deaths++;
        seen->lastState[i] = state;
    }
    if (g_enemyWave > 0 && seen->waveAt < 0) seen->waveAt = f;
    if (g_areaEndCounter > 0) {
        if (seen->clearFrame < 0) {
            seen->clearFrame = f;
            Stand();
            ProgramRun::Release(SCANCODE_X);
            ProgramRun::Release(SCANCODE_DOWN);
            ProgramRun::Hold(SCANCODE_Z); // action A through the results
        }
        if (g_areaEndCounter >= 298) seen->resultsFrames++;
        return;
    }
    if (f < 262) return;
    // With the flyers' shots and Kdb's spin in play the team's life is kept
    // full: the run measures the enemies, not the script's skill.
    for (PlayerState& member : g_players)
        if (member.hp > 0) member.hp = 500;
    const PlayerState& p = g_players[g_activePlayer];
    ProgramRun::Release(SCANCODE_DOWN);
    if (const AttackObject* bolt = BoltNear(p)) {
        Walk(p.x - bolt->x >= 0 ? 1.0f : -1.0f);
        ProgramRun::Release(SCANCODE_X);
        return;
    }
    const EnemySlot* e = Target(p);
    if (e == nullptr) return;
    int fieldHp = 0;
    for (int i = 0; i < g_enemySlotCount; i++)
        if (g_enemySlots[i].state != ENEMY_STATE_FREE) fieldHp += g_enemySlots[i].hp;
    if (fieldHp < seen->fieldHp) seen->progressFrame = f;
    seen->fieldHp = fieldHp;
    float dx = e->x - p.x, dy = e->y - p.y;
    const bool flyer = e->type == ENEMY_TYPE_FAA || e->type == ENEMY_TYPE_FAB;
    if (flyer && dy < -100.0f && !p.airborne && f - seen->progressFrame > 60) {
        // A flyer keeps its height, and this one flies higher than a jump
        // reaches: the player is set down beside it, facing it, and strikes
        // in the air as it falls past.
        PlayerState& moved = g_players[g_activePlayer];
        const float side = e->x > 400.0f ? -1.0f : 1.0f;
        moved.x = e->x + 32.0f * side;
        moved.y = e->y - 8.0f;
        moved.vx = moved.vy = 0.0f;
        moved.facing = side > 0 ? 1 : 0;
        seen->progressFrame = f;
        seen->warps++;
        return;
    }
    if (p.airborne && flyer && std::fabs(dy) < 48.0f && std::fabs(dx) < 64.0f) {
        Stand();
        ProgramRun::Release(SCANCODE_X);
        if (f % 3 == 0) ProgramRun::Tap(SCANCODE_Z);
        return;
    }
    if (std::fabs(dx) < 64.0f && std::fabs(dy) < 48.0f) seen->lastInReach = f;
    if (f - seen->lastInReach > 600 && !p.airborne) {
        // Out of reach this long (on a floor no jump reaches): the player is
        // set down beside it, a little above, and falls onto its floor.
        PlayerState& moved = g_players[g_activePlayer];
        moved.x = e->x + (e->x > 400.0f ? -40.0f : 40.0f);
        moved.y = e->y - 24.0f;
        moved.vx = moved.vy = 0.0f;
        seen->lastInReach = f;
        seen->progressFrame = f;
        seen->warps++;
        return;
    }
    const int slot = (int)(e - g_enemySlots);
    if (slot != seen->hpSlot || e->hp != seen->hp) {
        seen->hpSlot = slot;
        seen->hp = e->hp;
        seen->hpFrame = f;
    }
    if ((e->type == ENEMY_TYPE_FAD || e->type == ENEMY_TYPE_FAF) && f - seen->hpFrame > 900 && !p.airborne) {
        // A guard held this long (its back to a side of the arena, where
        // there is no room to jump over it): the player is set down behind
        // it.
        PlayerState& moved = g_players[g_activePlayer];
        moved.x = std::clamp(e->x + (e->facing == 0 ? -40.0f : 40.0f), 30.0f, 770.0f);
        moved.y = e->y - 24.0f;
        moved.vx = moved.vy = 0.0f;
        seen->hpFrame = f;
        seen->warps++;
        return;
    }
    if (seen->passDir != 0) {
        // Over a guarding enemy to strike its back: a held jump, walking on
        // until well past it.
        const int t = f - seen->passStart;
        Walk((float)seen->passDir);
        ProgramRun::Release(SCANCODE_Z);
        if (t < 14 && (t > 0 || !p.airborne))
            ProgramRun::Hold(SCANCODE_X);
        else
            ProgramRun::Release(SCANCODE_X);
        if (t > 90 || (t > 14 && !p.airborne && (p.x - e->x) * (float)seen->passDir > 24.0f))
            seen->passDir = 0;
        return;
    }
    if (dy < -120.0f && !p.airborne) {
        float floorX = 0.0f;
        if (FloorToClimb(p, *e, &floorX)) {
            if (std::fabs(floorX - p.x) > 8.0f) {
                Walk(floorX - p.x);
            } else {
                Stand();
                ProgramRun::Hold(SCANCODE_X); // up through the floor, falling back onto it
            }
            return;
        }
    }
    if (p.airborne && dy < -120.0f) return; // rising to a floor
    if (dy > 48.0f && std::fabs(dx) < 40.0f && !p.airborne && p.y < 440.0f && f % 20 == 0) {
        ProgramRun::Hold(SCANCODE_DOWN); // down through the floor
        ProgramRun::Tap(SCANCODE_X);
        return;
    }
    const bool close = std::fabs(dx) < 32.0f;
    const bool facing = (dx >= 0) == (p.facing == 0);
    if (std::fabs(dx) < 10.0f && std::fabs(dy) < 48.0f) {
        Walk(-dx); // on top of it: step off to face it from a little way
        ProgramRun::Release(SCANCODE_Z);
        return;
    }
    if (!close || !facing)
        Walk(dx);
    else
        Stand();
    // Up to a higher floor: a held jump rises through platforms from below,
    // let go once above the enemy's feet.
    if (dy < -48.0f && std::fabs(dx) < 64.0f && !p.airborne && f % 20 == 0) ProgramRun::Hold(SCANCODE_X);
    if (p.airborne && p.y < e->y - 8.0f) ProgramRun::Release(SCANCODE_X);
    if (!p.airborne && dy >= -48.0f) ProgramRun::Release(SCANCODE_X);
    const bool inReach = std::fabs(dx) < 64.0f && std::fabs(dy) < 48.0f;
    const bool guarded =
        (e->type == ENEMY_TYPE_FAB || e->type == ENEMY_TYPE_FAD || e->type == ENEMY_TYPE_FAF) &&
        e->state < ENEMY_STATE_HURT && e->facing != p.facing;
    if (!inReach) {
        ProgramRun::Release(SCANCODE_Z);
        return;
    }
    if (!guarded) {
        if (f % 6 == 0) ProgramRun::Tap(SCANCODE_Z);
        return;
    }
    // Room behind a guarding enemy on the ground: jump over it.
    const float behind = e->x + (dx >= 0 ? 56.0f : -56.0f);
    if (e->state == ENEMY_STATE_ACTION && e->action == 1 && !e->airborne && !p.airborne && behind > 56.0f &&
        behind < 744.0f && p.state <= PLAYER_STATE_WALK) {
        seen->passDir = dx >= 0 ? 1 : -1;
        seen->passStart = f;
        seen->passes++;
        Walk(dx);
        ProgramRun::Hold(SCANCODE_X);
        return;
    }
    // A guard takes every plain strike: the string runs on to its blow-away,
    // pressed anew once the third strike is under way and held through the
    // blow-away's first frame so that it charges; a charged blow breaks the
    // guard.
    const bool attacking = p.state == PLAYER_STATE_ATTACK;
    if (attacking &&
        ((p.move == KO_MOVE_STRIKE_3 && p.frame > 0) || (p.move == KO_MOVE_BLOW_AWAY && p.frame == 0)))
        ProgramRun::Hold(SCANCODE_Z);
    else if (attacking && p.move == KO_MOVE_BLOW_AWAY)
        ProgramRun::Release(SCANCODE_Z);
    else if (f % 4 == 0)
        ProgramRun::Tap(SCANCODE_Z);
    else
        ProgramRun::Release(SCANCODE_Z);
}

// Records that offer every area before (stage, area) as cleared for the
// pair and difficulty the selection confirms by default; the selection then
// steps right to the area.
int OfferStartPoint(ProgramRun* run, int stage, int area) {
    RecordBlock records{};
    int steps = 0;
    for (int s = 1; s <= stage; s++)
        for (int a = 1; a <= 5; a++) {
            if (s == stage && a >= area) break;
            records.bestAreaScore[BestAreaIndex(0, DIFFICULTY_EASY, s, a) - 6] = 500;
            steps++;
        }
    run->WriteData("score.sav", &records, sizeof records);
    return steps;
}

// Fab, Fad and Faf guard every plain strike from the front, and the scripted
// player breaks guards only now and then: they come on with a fifth of
// their hp so that an area stays within a short run. So do Kdc and Kdd,
// stage 2's types met again here (their own run plays them at full life).
void ShortenGuardingEnemies() {
    for (int i = 0; i < g_enemySlotCount; i++) {
        EnemySlot& e = g_enemySlots[i];
        const bool shortened = e.type == ENEMY_TYPE_FAB || e.type == ENEMY_TYPE_FAD ||
                               e.type == ENEMY_TYPE_FAF || e.type == ENEMY_TYPE_KDC ||
                               e.type == ENEMY_TYPE_KDD;
        if (e.state == ENEMY_STATE_APPEAR && shortened && e.hp > e.maxHp / 5)
            e.hp = (int16_t)std::max(1, e.maxHp / 5);
    }
}

// With every type of an area built, the script's plain fighting does not
// outlast them all: the team's life is topped up every frame, so the run
// measures the enemies and not the script's skill.
void KeepTheTeamAlive() {
    for (PlayerState& p : g_players)
        if (p.hp > 0) p.hp = MAX_PLAYER_HP;
}

using AcceptanceStage45Clear = ProgramRun;

// Plays one area from the start point to the next area: `perWave` enemies
// a wave (the layout holds two of each of the area's types).
void ClearArea(ProgramRun* run, int stage, int area, int perWave) {
    const int steps = OfferStartPoint(run, stage, area);
    const bool secondWave = stage == 5 ? area == 1 || area == 4 : area == 4;
    int rightPresses = 0;
    ClearSeen seen;
    ASSERT_EQ(
        run->PlayUntil([&] { return g_gameMode == GAME_MODE_GAME && g_area == area + 1 && g_modeFrame >= 2; },
                       18000,
                       [&] {
                           // Every draw of the frame is made, but the picture is
                           // dropped before it is rasterised: that work would
                           // otherwise be most of the run.
                           ClearDrawTarget();
                           if (g_gameMode == GAME_MODE_SELECT && g_selectStep == SELECT_STEP_DIFFICULTY &&
                               g_selectTimer == 0 && rightPresses < steps && g_modeFrame % 2 == 0) {
                               rightPresses++;
                               ProgramRun::Tap(SCANCODE_RIGHT);
                           }
                           if (g_gameMode == GAME_MODE_GAME && g_stage == stage && g_area == area) {
                               ShortenGuardingEnemies();
                               KeepTheTeamAlive();
                           }
                           Fight(&seen, stage, area);
                       }),
        0);
    if (seen.clearFrame < 0) {
        std::printf(
            "%d warps, %d passes; mode %d stage %d area %d play frame %d wave %d; Ko hp %d state %d at "
            "(%.0f, %.0f)\n",
            seen.warps, seen.passes, g_gameMode, g_stage, g_area, PlayFrameNow(), g_enemyWave,
            g_players[g_activePlayer].hp, g_players[g_activePlayer].state, g_players[g_activePlayer].x,
            g_players[g_activePlayer].y);
        for (int i = 0; i < g_enemySlotCount; i++) {
            const EnemySlot& e = g_enemySlots[i];
            if (e.state != ENEMY_STATE_FREE)
                std::printf("  slot %d type %d state %d action %d hp %d at (%.0f, %.0f) facing %d\n", i,
                            e.type, e.state, e.action, e.hp, e.x, e.y, e.facing);
        }
    }
    ASSERT_GT(seen.clearFrame, 0) << "the area cleared";
    EXPECT_EQ(seen.waveAt > 0, secondWave) << "the second wave";
    EXPECT_EQ(seen.deaths, perWave * (secondWave ? 2 : 1)) << "every enemy of each wave";
    EXPECT_GT(seen.resultsFrames, 0) << "the results came up";
    EXPECT_EQ(g_stage, stage);
    EXPECT_EQ(g_area, area + 1);
}

TEST_F(AcceptanceStage45Clear, Stage4Area1) {
    ClearArea(this, 4, 1, 6);
}
TEST_F(AcceptanceStage45Clear, Stage4Area2) {
    ClearArea(this, 4, 2, 10);
}
TEST_F(AcceptanceStage45Clear, Stage4Area3) {
    ClearArea(this, 4, 3, 12);
}
TEST_F(AcceptanceStage45Clear, Stage4Area4WithItsSecondWave) {
    ClearArea(this, 4, 4, 12);
}
TEST_F(AcceptanceStage45Clear, Stage5Area1WithItsSecondWave) {
    ClearArea(this, 5, 1, 4);
}
TEST_F(AcceptanceStage45Clear, Stage5Area2) {
    ClearArea(this, 5, 2, 10);
}
TEST_F(AcceptanceStage45Clear, Stage5Area3) {
    ClearArea(this, 5, 3, 8);
}
TEST_F(AcceptanceStage45Clear, Stage5Area4WithItsSecondWave) {
    ClearArea(this, 5, 4, 14);
}

} // namespace
