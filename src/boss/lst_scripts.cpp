// Lst's five phase scripts: where it moves between its actions, when it
// starts each action, when it leaves itself open, and how each pattern
// loops. They run on the phase clock, as read at the start of the call;
// each wraps the clock at its end, and only when it runs, so a wrap value
// that passes while an action plays is applied on the first frame after it.
#include <cmath>

#include "boss/lst.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

enum { POPUP_OPEN_WINDOW = 12 };

// Difficulty tables of the scripts (difficulties 0-4).
const int kOpenFromCycle1[5] = {1, 3, 3, 4, 4};   // script 1: window while work0 >= this
const int kOpenFromCycle2[5] = {2, 3, 3, 4, 5};   // script 2: window while work0 >= this
const int kBombEvery3[5] = {4, 4, 4, 3, 3};       // script 3: bombs when work0 mod this is 0
const int kOpenAfterCycle3[5] = {2, 3, 3, 4, 4};  // script 3: window while work0 > this
const int kDashPause4[5] = {72, 48, 36, 24, 16};  // script 4: the pause before each dash
const int kOpenAfterCycle4[5] = {5, 6, 7, 8, 10}; // script 4: window while work0 > this
const int kSeriesLength4[5] = {4, 5, 5, 6, 6};    // script 4: cycles per series

int Table5(const int (&values)[5]) {
    return values[LstDifficulty()];
}

uint16_t& Tick() {
    return g_bossPhase.tick;
}

const PlayerState& ActivePlayer() {
    return g_players[g_activePlayer];
}

float Side(const EnemySlot* e, float left, float right) {
    return e->facing == 1 ? left : right;
}

// Out of reach during the phase's cut-in; armoured and flying after it.
bool OpenScript(EnemySlot* e) {
    if (HoldBossForPhaseStart(e)) return false;
    e->hitWindow = -2;
    e->passPlatforms = 1;
    e->airborne = 1;
    return true;
}

void Decelerate(EnemySlot* e) {
    e->vx = (float)(e->vx * 0.8);
    e->state = ENEMY_STATE_IDLE;
    if (std::fabs(e->vy) > 0.3f) e->vy = (float)(e->vy * 0.8);
}

// Flies (an idle or airborne Lst moves) at rates of its own on each axis.
void Approach(EnemySlot* e, float x, double rateX, float y, double rateY) {
    if (e->state == ENEMY_STATE_IDLE || e->state == ENEMY_STATE_AIR) e->state = ENEMY_STATE_MOVE;
    e->vx = (float)((x - e->x) * rateX);
    e->vy = (float)((y - e->y) * rateY);
}

void OpenWindow(EnemySlot* e, bool popupNow) {
    e->hitWindow = 0;
    if (popupNow) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
}

// StartEnemyAction clears work0 and work1; these keep what the caller asks.
void StartKeeping(EnemySlot* e, int action, uint16_t work0, uint16_t work1) {
    StartEnemyAction(e, action);
    e->work0 = work0;
    e->work1 = work1;
}

// The dash at the end of each of script 4's pauses: two rings, sprays, and
// the wall last in every series.
void StartSeriesDash(EnemySlot* e) {
    const int c = Table5(kSeriesLength4);
    const int cycle = e->work0;
    const int d = (cycle - 1) % c;
    if (d == c - 1) {
        StartKeeping(e, LST_ACTION_WALL, (uint16_t)cycle, 0);
        e->facing = e->x > 400 ? 1 : 0;
        e->vx = (float)((1 - 2 * e->facing) * -0.5);
        e->vy = (float)(e->vy * 0.4);
        return;
    }
    StartKeeping(e, LST_ACTION_DASH, (uint16_t)cycle, 0);
    if (d > 1) {
        const float py = ActivePlayer().y;
        e->work1 = py < 208 ? 128 : py < 368 ? 288 : 448;
    } else {
        const int r = GetRandomUpTo(40);
        e->work1 = (uint16_t)(220 + 40 * (cycle % 2) + r);
    }
    e->facing = (uint8_t)(((cycle - 1) / c + cycle) % 2);
    e->vx = (float)((1 - 2 * e->facing) * 0.5);
}

} // namespace

// Phase 0: to one side, the orbit centres at 96, then three eighths of an
// ellipse round the centre and the bursts at 815, over and over.
void LstPhaseScript1(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    const int t = Tick();
    if (t <= 1) {
        if (e->x >= 400) {
            e->facing = 1;
            e->work1 = 0;
        } else {
            e->facing = 0;
            e->work1 = 512;
        }
    }
    if (t >= 2 && t <= 95) Approach(e, Side(e, 700, 100), 0.03125, 300, 0.05);
    if (t == 96) StartKeeping(e, LST_ACTION_ORBIT, 0, e->work1);
    if (t >= 97 && t <= 429) {
        Decelerate(e);
        if (e->work0 >= Table5(kOpenFromCycle1)) e->hitWindow = 0;
    }
    if (t >= 430 && t <= 813) {
        e->state = ENEMY_STATE_MOVE;
        e->work1 = (uint16_t)((e->work1 + 1023) % 1024);
        const double a = e->work1 * 0.006135921875;
        e->vx = (float)((400 + 300 * std::cos(a) - e->x) * 0.0625);
        e->vy = (float)((300 + 150 * std::sin(a) - e->y) * 0.0625);
        e->facing = e->x > 400 ? 1 : 0;
    }
    if (t == 815) StartKeeping(e, LST_ACTION_BURSTS, (uint16_t)(e->work0 + 1), e->work1);
    if (Tick() > 815) Tick() = 340;
}

// Phase 1: to one side, the capture flash at 96, a centre run, the short
// markers at 390, a reposition, the long markers at 630.
void LstPhaseScript2(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    const int t = Tick();
    if (t <= 1) e->facing = e->x >= 400 ? 1 : 0;
    if (t >= 2 && t <= 95) Approach(e, Side(e, 600, 200), 0.03125, 300, 0.05);
    if (t == 96) StartEnemyAction(e, LST_ACTION_CAPTURE);
    if (t >= 97 && t <= 299) Decelerate(e);
    if (t >= 300 && t <= 389) {
        e->state = ENEMY_STATE_MOVE;
        e->vx = (float)((400 - e->x) * 0.055555556);
        e->vy = (float)((300 - e->y) * 0.055555556);
        if (t >= 320 && e->work0 >= Table5(kOpenFromCycle2)) OpenWindow(e, t == 321);
    }
    if (t == 390) StartKeeping(e, LST_ACTION_MARKERS, (uint16_t)(e->work0 + 1), 0);
    if (t >= 391 && t <= 579) Decelerate(e);
    if (t >= 580 && t <= 629) {
        e->state = ENEMY_STATE_MOVE;
        e->vx = (float)((Side(e, 560, 240) - e->x) * 0.035714287);
        e->vy = (float)((260 - e->y) * 0.05);
    }
    if (t == 630) StartKeeping(e, LST_ACTION_MARKERS, e->work0, 1);
    if (t > 815) Tick() = 320;
}

// Phase 2: to a height, the orbs at 72, then drifts away from the player;
// every N-th cycle the aimed bombs at 300.
void LstPhaseScript3(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    const int t = Tick();
    const PlayerState& p = ActivePlayer();
    if (t <= 1) {
        e->facing = p.x > 400 ? 0 : 1;
        const int r = GetRandomUpTo(40);
        e->work1 = (uint16_t)(200 + 40 * (e->work0 % 2) + r);
    }
    if (t >= 2 && t <= 71) Approach(e, 400, 0.05, e->work1, 0.055555556);
    if (t == 72) {
        StartEnemyAction(e, LST_ACTION_ORBS);
        e->work0 = 1;
    }
    if (t >= 73 && t <= 239) Decelerate(e);
    if (t == 240) {
        e->state = ENEMY_STATE_MOVE;
        if (e->x < 200)
            e->vx = 2.0f;
        else if (e->x > 600)
            e->vx = -2.0f;
        else
            e->vx = p.x > e->x ? -2.0f : 2.0f;
        e->vy = (float)(((e->work0 % 3) - 1) * -0.8);
        e->facing = p.x > e->x ? 0 : 1;
    }
    if (t == 300) {
        if (e->work0 % Table5(kBombEvery3) == 0) {
            StartKeeping(e, LST_ACTION_BOMBS, e->work0, 0);
            e->vx = (float)(e->vx * 0.4);
            e->vy = (float)(e->vy * 0.4);
        }
        return; // no wrap on this tick
    }
    if (t > 300 && e->work0 > Table5(kOpenAfterCycle3)) OpenWindow(e, t == 301);
    if (t >= 350) {
        Tick() = 128;
        e->work0++;
    }
}

// Phase 3: up to y 120, the floor and currents at 72, then series of
// dashes after a pause each: rings, sprays and the wall.
void LstPhaseScript4(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    const int t = Tick();
    const int w = Table5(kDashPause4);
    if (t <= 1) e->facing = ActivePlayer().x > 400 ? 0 : 1;
    if (t >= 2 && t <= 71) Approach(e, 400, 0.05, 120, 0.055555556);
    if (t == 72) {
        StartEnemyAction(e, LST_ACTION_FLOOR);
        e->work0 = 1;
    }
    if (t >= 73 && t <= w + 239) {
        Decelerate(e);
        if (t >= 240 && t <= 279 && e->work0 > Table5(kOpenAfterCycle4)) OpenWindow(e, t == 240);
    }
    if (t == w + 240) {
        StartSeriesDash(e);
        return; // no wrap on this tick
    }
    if (t >= w + 280) {
        Tick() = 238;
        e->work0++;
    }
}

// The last phase: keep action 13 running; armoured meanwhile.
void LstPhaseScript5(EnemySlot* e, int) {
    if (HoldBossForPhaseStart(e)) return;
    e->airborne = 1;
    e->hitWindow = -999;
    const int t = Tick();
    if (t <= 1) StartEnemyAction(e, LST_ACTION_LAST_PHASE);
    if (Tick() >= 1500) Tick() = 0;
}
