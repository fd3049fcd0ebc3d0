// Lst, the final boss: its action and frame tables, its entrance and hover,
// the phase engine that refills its life and opens each of its five phases,
// and the cell the drawing shows.
#include <algorithm>
#include <cmath>

#include "boss/lst.h"
#include "enemy/enemy_types.h"
#include "player/table_builder.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

// One image of Lst's bank; score 1, no chain hold, no map hits.
constexpr ActionRow LstImage(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows, uint16_t hurtTime,
                             uint16_t hitStop, uint16_t damage, uint16_t gauge, uint16_t decay,
                             uint8_t reaction, uint8_t freeFlying, float launchSpeed) {
    // Fills the row in field order, with chain hold, map hits and launch angle 0 and score 1.
    return {image, cells, columns, rows,     hurtTime,   hitStop, 0, damage,
            gauge, decay, 1,       reaction, freeFlying, 0,       0, launchSpeed};
}
// Poses share one set of hit values.
constexpr ActionRow LstPose(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows) {
    return LstImage(image, cells, columns, rows, 24, 2, 4, 0, 3, 0, 0, 0.0f);
}

// image, cells, columns, rows, hurtTime, hitStop, damage, gauge,
// correctionDecay, reaction, freeFlying, launchSpeed
constexpr ActionRow LST_ACTION_ROWS[] = {
    LstPose(0, 12, 6, 2),                                   // idle
    LstPose(1, 16, 8, 2),                                   // move
    LstPose(2, 12, 6, 2),                                   // air
    LstPose(3, 1, 1, 1),                                    // hurt
    LstPose(4, 7, 7, 1),                                    // down
    LstPose(5, 1, 1, 1),                                    // nothing selects it
    LstImage(6, 8, 8, 1, 16, 12, 48, 100, 3, 0, 0, 0.0f),   // action 0
    LstImage(7, 8, 8, 1, 16, 16, 5, 5, 3, 0, 1, 0.0f),      // action 1; shot kind 7
    LstImage(8, 4, 4, 1, 16, 16, 5, 5, 3, 0, 1, 0.0f),      // shot kind 8
    LstImage(9, 8, 8, 1, 12, 12, 30, 30, 3, 0, 1, 9.0f),    // action 3
    LstImage(10, 7, 7, 1, 9999, 9999, 0, 0, 4, 9, 1, 0.0f), // action 4
    LstImage(11, 6, 6, 1, 28, 28, 130, 100, 4, 4, 1, 6.0f), // action 5
    LstImage(12, 6, 6, 1, 12, 20, 22, 20, 4, 0, 1, 6.0f),   // shot kind 12
    LstImage(13, 7, 7, 1, 24, 24, 108, 100, 4, 2, 1, 6.0f), // action 7
    LstImage(14, 7, 7, 1, 24, 24, 108, 100, 4, 2, 1, 6.0f), // action 8
    LstImage(15, 6, 6, 1, 12, 20, 80, 100, 4, 4, 1, 6.0f),  // action 9
    LstImage(16, 8, 8, 1, 12, 20, 48, 40, 4, 0, 1, 8.0f),   // action 10
    LstImage(17, 8, 8, 1, 32, 24, 25, 16, 4, 0, 1, 6.0f),   // action 11
    LstImage(18, 3, 3, 1, 16, 12, 48, 10, 5, 0, 0, 0.0f),   // action 12
    LstImage(19, 12, 6, 2, 8, 18, 16, 16, 3, 0, 1, 7.0f),   // action 13
    LstImage(20, 12, 6, 2, 8, 18, 10, 16, 3, 0, 1, 7.0f),   // action 14
};

// Shared cell and anchor string, undefined again after the table.
#define LST_CELL "96 x 96, (48, 96)"
// images, durations, cell and anchor, box
constexpr FrameRow LST_FRAME_ROWS[] = {
    {"0, 2", "1 x12", LST_CELL, "32, 32, 32 x 32"},
    {"1", "4 x16", LST_CELL, "same"},
    {"3", "3", LST_CELL, "same"},
    {"4", "4, 8, 2, 2, 30, 30, 30", "96 x 96, (48, 82)", "24, -4, 64 x 64"},
    {"5", "1", LST_CELL, "32, 32, 32 x 32"},
    {"6", "72, 4, 4, 3, 3, 2, 3, 108", LST_CELL, "0, 32, 32 x 1200"},
    {"7", "80, 4, 4, 3, 3, 2, 3, 160", LST_CELL, "0, 0, 200 x 200"},
    {"8", "8, 8, 5, 390", "96 x 90, (48, 90)", "0, 0, 72 x 72"},
    {"9", "32, 4, 4, 3, 3, 2, 3, 120", LST_CELL, "0, 0, 24 x 24"},
    {"10", "6, 6, 50, 3, 5, 6, 104", LST_CELL, "0, 0, 800 x 600"},
    {"11", "3, 3, 96, 3, 4, 400", LST_CELL, "0, 0, 80 x 80"},
    {"12", "3, 3, 3, 56, 3, 400", LST_CELL, "0, 0, 24 x 24"},
    {"13", "6, 6, 42, 3, 5, 6, 104", LST_CELL, "0, 0, 26 x 26"},
    {"14", "6, 6, 80, 3, 5, 6, 104", LST_CELL, "same"},
    {"15", "3, 3, 64, 3, 4, 128", LST_CELL, "0, -16, 800 x 100"},
    {"16", "64, 4, 4, 3, 3, 2, 3, 42", LST_CELL, "0, 0, 60 x 60"},
    {"17", "72, 4, 4, 3, 3, 2, 3, 128", LST_CELL, "0, -16, 140 x 48"},
    {"18", "4, 4, 246", LST_CELL, "0, -16, 40 x 40"},
    {"19", "1 x10, 96, 9999", LST_CELL, "0, -16, 22 x 22"},
    {"20", "1 x10, 96, 4000", LST_CELL, "same"},
};
#undef LST_CELL

// The opening's frames 5 and 6 take a square box of their own.
consteval FrameTable BuildLstFrames() {
    // consteval, so the box override is built at compile time; without it frames 5 and 6 of image
    // 6 would keep that row's 32 × 1200 box.
    FrameTable t = ExpandFrameRows(LST_FRAME_ROWS);
    for (int f : {5, 6}) {
        t.frame[6][f].boxX = 0;
        t.frame[6][f].boxY = 0;
        t.frame[6][f].boxWidth = 200;
        t.frame[6][f].boxHeight = 200;
    }
    return t;
}

constexpr ActionTable LST_ACTIONS = ExpandActionRows(LST_ACTION_ROWS);
constexpr FrameTable LST_FRAMES = BuildLstFrames();

// Truncation differs: age 3 gives 7, where an exact 8/3 would give 8.
constexpr double kBobRate = 2.6666666; // bob steps per frame of age (a double, not 8/3)

// Moves by the velocity; CollideEnemyWithMap runs after it in most states.
void Move(EnemySlot* e) {
    e->x += e->vx;
    e->y += e->vy;
}

void RunScript(void (*script)(EnemySlot*, int), EnemySlot* e, int index) {
    script(e, index);
}

// Phase engine. While a phase runs its script plays; between phases, once
// Lst is idle: refill at idle age 1, then open the next phase at idle age 8
// (at idle age 1, the next frame, before the last phase).
void RunPhaseEngine(EnemySlot* e, int index) {
    const bool idle = e->state == ENEMY_STATE_IDLE;
    // phasesLeft counts down from 5: 5, 4 and 3 play scripts 1 to 3, 2 plays script 4 and 1 plays
    // script 5.
    switch (e->phasesLeft) {
    case 5:
    case 4:
    case 3:
        if (BossPhaseRunning()) {
            RunScript(e->phasesLeft == 5   ? LstPhaseScript1
                      : e->phasesLeft == 4 ? LstPhaseScript2
                                           : LstPhaseScript3,
                      e, index);
        } else if (idle) {
            // Refills only on idle age 1; the refill makes hp positive, so later frames of the
            // same idle stretch reach the opening branch at age 8.
            if (e->hp <= 0) {
                if (e->age == 1) RefillBossHp(e, LST_BASE_HP);
            } else if (e->age >= 8) {
                e->phasesLeft--;
                // Shows the phase card for 250 frames.
                g_phaseCardTimer = 250;
                StartEnemyAction(e, LST_ACTION_OPENING);
            }
        }
        break;
    case 2:
        if (BossPhaseRunning()) {
            RunScript(LstPhaseScript4, e, index);
        } else if (idle) {
            if (e->hp <= 0) {
                // Phase 2's end sets the last phase's life straight from LstLastPhaseHp instead of
                // calling RefillBossHp.
                if (e->age == 1) {
                    AttractAllItems();
                    e->hp = e->maxHp = (int16_t)LstLastPhaseHp(g_difficulty);
                }
            } else if (e->age >= 1) {
                e->phasesLeft = 1;
                g_phaseCardTimer = 250;
                StartEnemyAction(e, LST_ACTION_LAST_OPENING);
                // Heads for (400, 300), covering a sixteenth of the distance each frame: x = 240
                // gives vx = 10.
                e->vx = (float)((400 - e->x) * 0.0625);
                e->vy = (float)((300 - e->y) * 0.0625);
            }
        }
        break;
    case 1:
        if (BossPhaseRunning()) {
            RunScript(LstPhaseScript5, e, index);
        } else if (idle) {
            if (e->hp <= 0) {
                if (e->age == 1) AttractAllItems();
            } else {
                // Quirk: a last phase that never started leaves Lst idling
                // with nothing left to fight.
                e->phasesLeft = 0;
            }
        }
        break;
    default: break;
    }
}

// True when vx points against facing: facing 1 moving right, or facing 0 moving left.
bool MovingBackwards(const EnemySlot* e) {
    return (e->vx > 0.0f && e->facing == 1) || (e->vx < 0.0f && e->facing == 0);
}

} // namespace

// Difficulties other than hard and very hard get 5000.
int LstLastPhaseHp(int difficulty) {
    switch (difficulty) {
    case DIFFICULTY_HARD: return 4250;
    case DIFFICULTY_VERY_HARD: return 3249;
    default: return 5000;
    }
}

int LstDifficulty() {
    return std::clamp((int)g_difficulty, 0, 4);
}

void LstGatherSparks(const EnemySlot* e) {
    SpawnConvergingSparks(e, EFFECT_SPARK_F, 24);
}

void LstSettle(EnemySlot* e) {
    DampBossVelocity(e, 0.9, 0.5);
}

// Only raises the timer; a longer shake already running is kept.
void LstRaiseShake(int n) {
    if (g_shakeTimer < n) g_shakeTimer = n;
}

void LstFlash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

void LstInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], LST_ACTIONS);
}

void LstInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], LST_FRAMES);
}

void LstBehaviour(EnemySlot* e, int index) {
    // The phase engine is skipped during the entrance; passPlatforms is set every frame.
    if (e->state != ENEMY_STATE_APPEAR) RunPhaseEngine(e, index);
    e->passPlatforms = 1;
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
        BobBoss(e, (int)(e->age * kBobRate));
        if (e->age == 1) e->image = ENEMY_IMAGE_STAND;
        // Leaves the entrance from age 300, once BossMayLeaveEntrance allows.
        if (e->age >= 300 && BossMayLeaveEntrance()) StartEnemyAction(e, LST_ACTION_OPENING);
        Move(e);
        break;
    case ENEMY_STATE_IDLE:
        BobBoss(e, (int)(e->age * kBobRate));
        e->image = ENEMY_IMAGE_STAND;
        Move(e);
        CollideEnemyWithMap(e);
        break;
    case ENEMY_STATE_MOVE:
        e->image = ENEMY_IMAGE_MOVE;
        Move(e);
        CollideEnemyWithMap(e);
        break;
    case ENEMY_STATE_AIR:
        BobBoss(e, (int)(e->age * kBobRate));
        e->image = ENEMY_IMAGE_AIR;
        Move(e);
        CollideEnemyWithMap(e);
        // Stopped by the arena's edge while flying: it turns round.
        if (std::fabs(e->vx) >= 1.0f && (int)e->x == e->xHistory[0] && e->age > 0)
            e->facing = (uint8_t)(1 - e->facing);
        break;
    default: break;
    }
}

int LstAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
    case ENEMY_STATE_AIR:
    // Twelve cells, each shown for 6 frames.
    case 5: return (e->age / 6) % 12;
    case ENEMY_STATE_IDLE: e->frame = (uint8_t)((e->age / 6) % 12); return e->frame;
    case ENEMY_STATE_MOVE:
        // Eight cells every 5 frames; moving backwards uses cells 8-15.
        e->frame = (uint8_t)((e->age / 5) % 8 + (MovingBackwards(e) ? 8 : 0));
        return e->frame;
    case ENEMY_STATE_ACTION:
        switch (e->action) {
        case LST_ACTION_MARKERS:
        case LST_ACTION_FLOOR:
        // Frames 0-2 loop on age while the action holds them; later frames show as they are.
        case LST_ACTION_LAST_OPENING: return e->frame <= 2 ? (e->age / 5) % 3 : e->frame;
        case LST_ACTION_LAST_PHASE:
        // Counts on g_modeFrame, so the loop does not restart with the action's age.
        case LST_ACTION_SURVIVAL: return (g_modeFrame / 5) % 12;
        case LST_ACTION_DASH:
        case LST_ACTION_WALL:
            // Dash and wall show the move image while Lst has any velocity.
            if (e->vx != 0.0f || e->vy != 0.0f) {
                e->image = ENEMY_IMAGE_MOVE;
                return (e->age / 5) % 8 + (MovingBackwards(e) ? 8 : 0);
            }
            return e->frame;
        default: return e->frame;
        }
    case ENEMY_STATE_HURT: return 0;
    case ENEMY_STATE_DOWN:
        if (e->airborne) {
            // Cells by falling speed: vy -1 gives 1, vy 2 gives 2, and vy 4 or more gives 3.
            if (e->vy < -1.0f) return 0;
            return std::min(1 - (int)(e->vy * -0.5), 3);
        }
        // On the ground: cell 4 until age 506, 5 until 512, then 6.
        return std::clamp((e->age - 500) / 6 + 4, 4, 6);
    default: return 0;
    }
}
