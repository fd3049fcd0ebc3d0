// Stage 1 areas 2, 3 and 4 of the sample set fought to their ends from
// program start, headless: each run starts at its area from records that
// show the areas before it cleared, the player walks Ko to each enemy (to
// the back of a guarding Fab, jumping to the flyers, off a floor above a
// walker) and strikes, the area clears (area 4 after its second wave), the
// results come up and action A takes the run on to the next area. Every
// type of the area must have used its own action on the way.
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

struct Fight {
    int clearFrame = -1;
    int deaths = 0;
    uint8_t previousState[ENEMY_SLOT_COUNT] = {};
    int resultsFrames = 0;
    int wave = 0;
    std::set<int> typesSeen;
    std::set<int> typesActing; // types seen in their own actions
};

// A Fab guards blows from the front until it is hurt; one by a side of the
// screen cannot be reached from behind.
bool Guarding(const EnemySlot& e) {
    return e.type == ENEMY_TYPE_FAB && e.state < ENEMY_STATE_HURT;
}
bool Cornered(const EnemySlot& e) {
    return Guarding(e) && (e.x < 56.0f || e.x > 744.0f);
}

// The nearest enemy still standing or lying alive, a cornered Fab only when
// no other is left; null when none.
const EnemySlot* NearestLiveEnemy(const PlayerState& p) {
    const EnemySlot* best = nullptr;
    for (int i = 0; i < g_enemySlotCount; i++) {
        const EnemySlot& e = g_enemySlots[i];
        if (e.state == ENEMY_STATE_FREE || e.state == ENEMY_STATE_APPEAR) continue;
        if (best != nullptr && Cornered(e) && !Cornered(*best)) continue;
        if (best == nullptr || (Cornered(*best) && !Cornered(e)) ||
            std::abs(e.x - p.x) < std::abs(best->x - p.x))
            best = &e;
    }
    return best;
}

// One frame of the player's part in `area`: fight until the clear, then
// hold action A through the results.
void Play(int area, Fight* fight) {
    if (g_gameMode != GAME_MODE_GAME) return;
    if (g_area != area) {
        if (g_areaEndCounter == 0) ProgramRun::Release(SCANCODE_Z);
        return;
    }
    if (g_modeFrame < 2) return;
    const int f = PlayFrameNow();
    for (int i = 0; i < g_enemySlotCount; i++) {
        const EnemySlot& e = g_enemySlots[i];
        if (e.state == ENEMY_STATE_FREE) continue;
        fight->typesSeen.insert(e.type);
        if (e.state == ENEMY_STATE_ACTION && e.action == 0) fight->typesActing.insert(e.type);
    }
    // A death frees the slot; a second wave may fill it again in the same frame.
    for (int i = 0; i < ENEMY_SLOT_COUNT; i++) {
        const uint8_t state = g_enemySlots[i].state;
        if (fight->previousState[i] == ENEMY_STATE_DOWN &&
            (state == ENEMY_STATE_FREE || state == ENEMY_STATE_APPEAR))
            fight->deaths++;
        fight->previousState[i] = state;
    }
    fight->wave = g_enemyWave;
    if (g_areaEndCounter > 0) {
        if (fight->clearFrame < 0) {
            fight->clearFrame = f;
            ProgramRun::Release(SCANCODE_LEFT);
            ProgramRun::Release(SCANCODE_RIGHT);
            ProgramRun::Hold(SCANCODE_Z); // action A through the results
        }
        if (g_areaEndCounter >= 298) fight->resultsFrames++;
        return;
    }
    if (f < 262) return;
    // The team's life is kept full: the run measures the enemies, not the
    // script's skill.
    for (PlayerState& member : g_players)
        if (member.hp > 0) member.hp = 500;
    const PlayerState& p = g_players[g_activePlayer];
    const EnemySlot* e = NearestLiveEnemy(p);
    if (e == nullptr) return;
    // Go round to a guarding Fab's back; wait off a cornered one until it
    // comes out on its patrol.
    const bool waitOff = Cornered(*e);
    float goal = e->x;
    if (waitOff)
        goal += e->x > 400.0f ? -140.0f : 140.0f;
    else if (Guarding(*e))
        goal += e->facing == 0 ? -28.0f : 28.0f;
    const float toGoal = goal - p.x;
    const float toEnemy = e->x - p.x;
    const float above = p.y - e->y; // how far the enemy is above the feet
    const bool facesEnemy = (toEnemy >= 0) == (p.facing == 0);
    if (std::abs(toGoal) > 16.0f || (!facesEnemy && !waitOff)) {
        const bool right = std::abs(toGoal) > 16.0f ? toGoal > 0 : toEnemy > 0;
        ProgramRun::Hold(right ? SCANCODE_RIGHT : SCANCODE_LEFT);
        ProgramRun::Release(right ? SCANCODE_LEFT : SCANCODE_RIGHT);
    } else {
        ProgramRun::Release(SCANCODE_LEFT);
        ProgramRun::Release(SCANCODE_RIGHT);
    }
    // Above the reach of the blows on the ground: jump under it, held for the
    // lift, and strike in the air. (No launcher: it throws enemies onto the
    // platforms, out of reach.)
    const bool jumpFor = above > 40.0f && std::abs(toEnemy) < 40.0f && !waitOff;
    // Below, under a floor of the hills or the platforms: drop through a
    // platform, or walk off the hill's outer edge.
    const bool dropFor = above < -40.0f && std::abs(toEnemy) < 96.0f && !p.airborne;
    ProgramRun::Release(SCANCODE_DOWN);
    if (dropFor) {
        const bool right = p.x >= 400.0f;
        ProgramRun::Hold(right ? SCANCODE_RIGHT : SCANCODE_LEFT);
        ProgramRun::Release(right ? SCANCODE_LEFT : SCANCODE_RIGHT);
        if (f % 16 == 0) {
            ProgramRun::Hold(SCANCODE_DOWN);
            ProgramRun::Tap(SCANCODE_X);
        }
    } else if (jumpFor && !p.airborne)
        ProgramRun::Hold(SCANCODE_X);
    else if (!p.airborne)
        ProgramRun::Release(SCANCODE_X);
    const bool inReach = p.airborne ? std::abs(above - 8.0f) < 40.0f : above > -28.0f && above < 44.0f;
    if (std::abs(toEnemy) < 64.0f && inReach && facesEnemy && !waitOff && f % 6 == 0)
        ProgramRun::Tap(SCANCODE_Z);
}

class AcceptanceStage1Areas : public ProgramRun {
  protected:
    // Records with stage 1's areas before `area` cleared on the easy level,
    // and the run started there.
    void FightArea(int area, Fight* fight) {
        RecordBlock records{};
        for (int a = 1; a < area; a++)
            records.bestAreaScore[BestAreaIndex(0, DIFFICULTY_EASY, 1, a) - 6] = 500;
        WriteData("score.sav", &records, sizeof records);
        int rightPresses = 0;
        ASSERT_EQ(
            PlayUntil([&] { return g_gameMode == GAME_MODE_GAME && g_area == area + 1 && g_modeFrame >= 2; },
                      24000,
                      [&] {
                          // Every draw of the frame is made (Kdb's cells set its
                          // knock-back when drawn), but the picture is dropped
                          // before it is rasterised: that work would
                          // otherwise be most of the run.
                          ClearDrawTarget();
                          if (g_gameMode == GAME_MODE_SELECT && g_selectStep == SELECT_STEP_DIFFICULTY &&
                              g_selectTimer == 0 && rightPresses < area - 1 && g_modeFrame % 2 == 0) {
                              rightPresses++;
                              Tap(SCANCODE_RIGHT);
                          }
                          Play(area, fight);
                      }),
            0);
    }
};

TEST_F(AcceptanceStage1Areas, Area2) {
    Fight fight;
    FightArea(2, &fight);
    EXPECT_GT(fight.clearFrame, 0) << "the area cleared";
    EXPECT_EQ(fight.deaths, 4);
    EXPECT_GT(fight.resultsFrames, 0) << "the results came up";
    EXPECT_EQ(fight.typesSeen, (std::set<int>{ENEMY_TYPE_KDA, ENEMY_TYPE_FAA}));
    EXPECT_EQ(fight.typesActing, fight.typesSeen) << "every type used its own action";
}

TEST_F(AcceptanceStage1Areas, Area3) {
    Fight fight;
    FightArea(3, &fight);
    EXPECT_GT(fight.clearFrame, 0) << "the area cleared";
    EXPECT_EQ(fight.deaths, 6);
    EXPECT_GT(fight.resultsFrames, 0) << "the results came up";
    EXPECT_EQ(fight.typesSeen, (std::set<int>{ENEMY_TYPE_KDA, ENEMY_TYPE_FAA, ENEMY_TYPE_KDB}));
    EXPECT_EQ(fight.typesActing, fight.typesSeen) << "every type used its own action";
}

TEST_F(AcceptanceStage1Areas, Area4WithItsSecondWave) {
    Fight fight;
    FightArea(4, &fight);
    EXPECT_GT(fight.clearFrame, 0) << "the area cleared";
    EXPECT_EQ(fight.wave, 1) << "after its second wave";
    EXPECT_EQ(fight.deaths, 16);
    EXPECT_GT(fight.resultsFrames, 0) << "the results came up";
    EXPECT_EQ(fight.typesSeen,
              (std::set<int>{ENEMY_TYPE_KDA, ENEMY_TYPE_FAA, ENEMY_TYPE_KDB, ENEMY_TYPE_FAB}));
    EXPECT_EQ(fight.typesActing, fight.typesSeen) << "every type used its own action";
}

} // namespace
