// Dru's four phase scripts. They run on the phase clock's first tick (as
// Pav's do: the pair share one clock) while Dru is idle, moving or in the
// air; a tick met while Dru is inside an action is lost, not postponed.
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

// What every script does first: out of reach through the phase's hold,
// knocked aside while Pav is hurt or down (in the last phase only down),
// then armoured in the air; in the first two ticks it picks its side.
// False when the script stops there.
bool OpenScript(EnemySlot* e, int script) {
    if (HoldBossForPhaseStart(e)) return false;
    const int partnerDown = script == 4 ? ENEMY_STATE_DOWN : ENEMY_STATE_HURT;
    if (Pav().state >= partnerDown) {
        e->vx = (float)(e->vx * 0.4);
        e->vy = (float)(e->vy * 0.4);
        StartEnemyAction(e, DRU_ACTION_ASIDE);
        return false;
    }
    e->hitWindow = -2;
    e->airborne = 1;
    if (script <= 3) e->passPlatforms = 1;
    if (Tick() <= 1) {
        switch (script) {
        case 1: e->facing = e->x > 400.0f ? 1 : 0; break;
        case 2: e->facing = g_players[g_partnerPlayer].facing != 0 ? 0 : 1; break;
        default: e->facing = FacingToward(*e, Pav()); break;
        }
        DampBossVelocity(e, 0.7, 0.5);
    }
    return true;
}

// The cycle starts over once Pav stands.
void WrapAt(int tick, int wrap) {
    if (tick >= wrap && Pav().state < ENEMY_STATE_HURT) Tick() = 0;
}

} // namespace

// Phase 0: over its own side, the spiral from tick 56 (it lasts until Pav
// is hurt or down).
void DruPhaseScript1(EnemySlot* e, int) {
    if (!OpenScript(e, 1)) return;
    const int tick = Tick();
    if (tick >= 2 && tick <= 63) ApproachBossPoint(e, Side(e, 568, 232), 362, 0.05);
    if (tick == 56) StartEnemyAction(e, DRU_ACTION_SPIRAL);
    if (tick >= 64 && tick <= 71) DampBossVelocity(e, 0.7, 0.5);
    WrapAt(tick, 12000);
}

// Phase 1: beams at Pav from the centre at ticks 56 and 206, six volleys
// from the quarter opposite Pav at 366, then an open window.
void DruPhaseScript2(EnemySlot* e, int) {
    if (!OpenScript(e, 2)) return;
    const int tick = Tick();
    if (tick >= 2 && tick <= 35) {
        e->noMapCollision = 2;
        ApproachBossPoint(e, 400, 300, 0.025);
    }
    if (tick == 56 || tick == 206 || tick == 366) {
        e->noMapCollision = 0;
        StartEnemyAction(e, DRU_ACTION_BEAM);
    }
    if (tick >= 207 && tick <= 365) {
        e->noMapCollision = 2;
        const EnemySlot& pav = Pav();
        ApproachBossPoint(e, pav.x < 400.0f ? 550.0f : 250.0f, pav.y < 300.0f ? 440.0f : 160.0f, 0.016666668);
    }
    if (tick >= 551 && tick <= 619) {
        e->hitWindow = 0;
        e->noMapCollision = 2;
        if (tick == 551) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
    if (tick >= 620) e->noMapCollision = 0;
    WrapAt(tick, 650);
}

// Phase 2: low between the player and Pav, the seeds at tick 98 and an open
// window, then across to the far side at 320.
void DruPhaseScript3(EnemySlot* e, int) {
    if (!OpenScript(e, 3)) return;
    const int tick = Tick();
    const EnemySlot& pav = Pav();
    if (tick >= 2 && tick <= 97) {
        e->noMapCollision = 2;
        if (e->state == ENEMY_STATE_IDLE || e->state == ENEMY_STATE_AIR) e->state = ENEMY_STATE_MOVE;
        const PlayerState& p = g_players[g_activePlayer];
        e->vx = (float)((0.7 * p.x + 0.3 * pav.x - e->x) * 0.02);
        e->vy = (float)((470 - e->y) * 0.02);
        e->facing = FacingToward(*e, pav);
    }
    if (tick == 98) StartEnemyAction(e, DRU_ACTION_SEEDS);
    if (tick >= 99 && tick <= 319) {
        e->hitWindow = 0;
        e->noMapCollision = 2;
    }
    if (tick == 320) StartEnemyAction(e, DRU_ACTION_CROSSING);
    if (tick >= 321) DampBossVelocity(e, 0.8, 0.5);
    WrapAt(tick, 550);
}

// Phase 3: circling opposite Pav with orbit shots at ticks 150, 310, 550
// and 720 and one after another from 886, a window at 425; to its side at
// 1180 and the rush into Pav at 1230.
void DruPhaseScript4(EnemySlot* e, int) {
    if (!OpenScript(e, 4)) return;
    const int tick = Tick();
    if (tick >= 2 && tick <= 1179) {
        e->noMapCollision = 2;
        if (e->state == ENEMY_STATE_IDLE || e->state == ENEMY_STATE_AIR) e->state = ENEMY_STATE_MOVE;
        EaseTowardOrbitPoint(e, tick, 0);
        e->facing = FacingToward(*e, Pav());
    }
    if (tick == 150 || tick == 310 || tick == 550 || tick == 720) StartEnemyAction(e, DRU_ACTION_ORBIT);
    if (tick >= 886 && tick <= 1099) StartEnemyAction(e, DRU_ACTION_ORBIT);
    if (tick >= 425 && tick <= 475) {
        e->hitWindow = 0;
        if (tick == 425) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
    if (tick >= 1180 && tick <= 1229) EaseBossToward(e, Side(e, 750, 50), 300, 0.1);
    if (tick == 1230) StartEnemyAction(e, DRU_ACTION_RUSH);
    if (tick >= 1231) DampBossVelocity(e, 0.8, 0.5);
    WrapAt(tick, 1500);
}
