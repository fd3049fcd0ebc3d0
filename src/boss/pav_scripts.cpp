// Pav's four phase scripts, chosen by Dru's phase. They run on the same
// clock tick as Dru's scripts (one clock for the pair) while Pav is idle,
// moving or in the air; a tick met while Pav is inside an action is lost.
#include "boss/dru.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/effects.h"
#include "stage/specials.h"

namespace {

uint16_t& Tick() {
    return g_bossPhase.tick;
}

float Side(const EnemySlot* e, float left, float right) {
    return e->facing == 1 ? left : right;
}

const PlayerState& ActivePlayer() {
    return g_players[g_activePlayer];
}

void FaceDru(EnemySlot* e) {
    e->facing = Dru().x - e->x <= 0 ? 1 : 0;
}

void Fly(EnemySlot* e) {
    if (e->state == ENEMY_STATE_IDLE || e->state == ENEMY_STATE_AIR) e->state = ENEMY_STATE_MOVE;
}

// Slowing to a hover: once still it idles and bobs.
void Settle(EnemySlot* e) {
    if (e->state != ENEMY_STATE_IDLE) {
        DampBossVelocity(e, 0.8, 0.5);
        if (e->vx == 0.0f) e->state = ENEMY_STATE_IDLE;
    } else {
        BobBoss(e, (int)(e->age * kBoss2BobRate));
    }
}

// What every script does first: out of reach through the phase's hold, set
// aside while Dru is hurt or down (in the last phase only down), then
// armoured in the air; in the first two ticks it picks its side.
bool OpenScript(EnemySlot* e, int script) {
    if (HoldBossForPhaseStart(e)) return false;
    const int partnerDown = script == 4 ? ENEMY_STATE_DOWN : ENEMY_STATE_HURT;
    if (Dru().state >= partnerDown) {
        e->vx = (float)(e->vx * 0.4);
        e->vy = (float)(e->vy * 0.4);
        StartEnemyAction(e, PAV_ACTION_ASIDE);
        return false;
    }
    e->hitWindow = -2;
    e->airborne = 1;
    if (script <= 2) e->passPlatforms = 1;
    if (Tick() <= 1) {
        switch (script) {
        case 1: e->facing = Dru().facing == 0 ? 1 : 0; break;
        case 2: FaceDru(e); break;
        default: e->facing = ActivePlayer().x <= 400.0f ? 1 : 0; break;
        }
        DampBossVelocity(e, 0.7, 0.5);
    }
    return true;
}

void WrapAt(int tick, int wrap) {
    if (tick >= wrap && Dru().state < ENEMY_STATE_HURT) Tick() = 0;
}

} // namespace

// Phase 0: to the top corner opposite Dru's side, the volley from tick 42.
void PavPhaseScript1(EnemySlot* e, int) {
    if (!OpenScript(e, 1)) return;
    const int tick = Tick();
    if (tick >= 2 && tick <= 63) ApproachBossPoint(e, Side(e, 725, 75), 170, 0.05);
    if (tick == 42) StartEnemyAction(e, PAV_ACTION_VOLLEY);
    if (tick >= 64 && tick <= 71) DampBossVelocity(e, 0.8, 0.5);
    if (tick == 380) {
        // Quirk: the draw only moves the random sequence on; starting the
        // action clears work0 again.
        e->work0 = (uint16_t)GetRandomUpTo(3);
        StartEnemyAction(e, PAV_ACTION_ASIDE);
    }
    WrapAt(tick, 850);
}

// Phase 1: shadowing the player (Dru's beams put it into its dash), to the
// nearer corner at 366, and off screen for the last 50 ticks.
void PavPhaseScript2(EnemySlot* e, int) {
    if (!OpenScript(e, 2)) return;
    const int tick = Tick();
    const EnemySlot& dru = Dru();
    if (tick >= 2 && tick <= 137) {
        e->noMapCollision = 2;
        Fly(e);
        const PlayerState& p = ActivePlayer();
        e->vx = (float)((0.7 * p.x + 0.3 * dru.x - e->x) * 0.02);
        e->vy = (float)((0.7 * p.y + 0.3 * dru.y - e->y) * 0.02);
        FaceDru(e);
    }
    if ((tick >= 138 && tick <= 365) || (tick >= 430 && tick <= 599)) {
        e->noMapCollision = 2;
        Settle(e);
    }
    if (tick >= 366 && tick <= 429) {
        e->noMapCollision = 2;
        ApproachBossPoint(e, e->x >= 400.0f ? 700.0f : 100.0f, e->y >= 300.0f ? 480.0f : 120.0f, 0.033333335);
        FaceDru(e);
    }
    if (tick >= 600 && tick <= 649) {
        // Quirk: each frame swaps the two off-screen places.
        e->x = e->x <= 800.0f ? 1100.0f : -300.0f;
        e->y = e->work0 == 0 ? 200.0f : 400.0f;
        e->vx = (float)(e->x >= 400.0f ? (600 - e->x) * 0.025 : (200 - e->x) * 0.025);
    }
    WrapAt(tick, 650);
}

// Phase 2: to its corner, then the wind-up, dive and slam from tick 48.
void PavPhaseScript3(EnemySlot* e, int) {
    if (!OpenScript(e, 3)) return;
    const int tick = Tick();
    if (tick >= 2 && tick <= 47) {
        e->noMapCollision = 2;
        Fly(e);
        EaseWithFloor(e, Side(e, 600, 200), 200, 0.05, 0.5);
    }
    if (tick == 48) StartEnemyAction(e, PAV_ACTION_WINDUP);
    WrapAt(tick, 550);
}

// Phase 3: circling opposite Dru with orbit shots at set ticks and one
// after another from 826, a window at 735; to its side at 1180 and the rush
// into Dru at 1230.
void PavPhaseScript4(EnemySlot* e, int) {
    if (!OpenScript(e, 4)) return;
    const int tick = Tick();
    if (tick >= 2 && tick <= 1179) {
        e->noMapCollision = 2;
        Fly(e);
        EaseTowardOrbitPoint(e, tick, 1);
        FaceDru(e);
    }
    if (tick >= 1180 && tick <= 1229) EaseBossToward(e, Side(e, 750, 50), 300, 0.1);
    if (tick >= 1231) DampBossVelocity(e, 0.8, 0.5);
    if (tick == 1230) StartEnemyAction(e, PAV_ACTION_RUSH);
    const bool shot = tick == 32 || tick == 260 || tick == 420 || tick == 500 || tick == 620 || tick == 730;
    if (shot || (tick >= 826 && tick <= 1099)) StartEnemyAction(e, PAV_ACTION_ORBIT);
    if (tick >= 735 && tick <= 785) {
        e->hitWindow = 0;
        if (tick == 735) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
    WrapAt(tick, 1400);
}
