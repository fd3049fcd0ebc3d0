// Rv3, the stage-5 boss of Ko and Ve: its entrance, its phase engine, its
// phase scripts (the last one shared with the stage-3 boss), the actions
// they start and the frame the drawing shows.
//
// Phase 0 it floats to a point beside the centre, away from the player, and
// leaves an emitter that sprays homing darts out of it; every second volley
// ends in an open window. Phase 1 it floats the same way and every third
// (fourth) cycle bursts a volley whose pattern changes from volley to
// volley, opening up after the later ones. Phase 2 it glides to the centre,
// places six satellites and charges, then fires rays over the whole arena,
// over and over, armoured to the end.
#include <algorithm>
#include <cmath>

#include "boss/rv3.h"
#include "boss/stage5_common.h"
#include "enemy/enemy_types.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"

using namespace stage5;

namespace {

enum { LONG_FRAME_CHARGE = 2, LONG_FRAME_RAYS = 5, SATELLITE_COUNT = 6 };
enum { BG_EMITTER = 17, BG_MARK = 18, BG_WHEEL = 19, BG_FIELD = 20 };
enum { CLOCK_LIMIT_FOR_SATELLITES = 1000, LAST_PHASE_CLOCK_WRAP = 1500 };

constexpr int kSecondRefill[5] = {2500, 2500, 2125, 1624, 2500};
constexpr int kChargeLength[5] = {588, 558, 528, 498, 468};

uint16_t& Tick() {
    return g_bossPhase.tick;
}

void Dust(EnemySlot* e) {
    SpawnConvergingSparks(e, SPARK_KIND, SPARK_LIFE);
}

// The glide of the last phase's opening: a sixteenth of the way to the
// centre each frame.
void GlideToCentre(EnemySlot* e) {
    e->vx = (float)((400 - e->x) * 0.0625);
    e->vy = (float)((300 - e->y) * 0.0625);
}

void RunPhaseEngine(EnemySlot* e, int index) {
    const bool idle = e->state == ENEMY_STATE_IDLE;
    switch (e->phasesLeft) {
    case 3:
        if (BossPhaseRunning()) {
            RunScript(Rv3PhaseScript1, e, index);
        } else if (e->hp <= 0) {
            if (idle && e->age == 1) RefillBossHp(e, RV3_BASE_HP);
        } else if (idle && e->age >= 8) {
            e->phasesLeft = 2;
            StartEnemyAction(e, RV3_ACTION_OPENING);
        }
        break;
    case 2:
        if (BossPhaseRunning()) {
            RunScript(Rv3PhaseScript2, e, index);
        } else if (e->hp <= 0) {
            if (idle && e->age == 1) RefillBossHpTo(e, kSecondRefill[DifficultyRow()]);
        } else if (idle && e->age >= 1) {
            e->phasesLeft = 1;
            StartEnemyAction(e, RV3_ACTION_LAST_OPENING);
            GlideToCentre(e);
        }
        break;
    case 1:
        if (BossPhaseRunning()) {
            RunScript(Rv3PhaseScript3, e, index);
        } else if (e->hp <= 0) {
            if (idle && e->age == 1) AttractAllItems();
        } else if (idle) {
            e->phasesLeft = 0; // Quirk: a last phase that never started leaves it idling
        }
        break;
    default: break;
    }
}

bool OpenScript(EnemySlot* e) {
    if (HoldBossForPhaseStart(e)) return false;
    e->hitWindow = -2;
    e->passPlatforms = 1;
    e->airborne = 1;
    return true;
}

// The float of the first two phases: the side away from the player, at a
// height drawn for the cycle (200-240 before even volleys, 240-280 before
// odd ones).
void ChooseFloat(EnemySlot* e) {
    e->facing = ActivePlayer().x - 400 > 0 ? 0 : 1;
    const int r = GetRandomUpTo(40);
    e->work1 = (uint16_t)(r + 40 * (5 + e->work0 % 2));
}

void Float(EnemySlot* e) {
    if (e->state == ENEMY_STATE_IDLE || e->state == ENEMY_STATE_AIR) e->state = ENEMY_STATE_MOVE;
    e->vx = (float)(((e->facing == 1 ? 550 : 250) - e->x) * 0.03125);
    e->vy = (float)((e->work1 - e->y) * 0.05);
}

// ---------------------------------------------------------------- the actions

void Opening(EnemySlot* e) {
    e->hitWindow = 2;
    DampBossVelocity(e, 0.9, 0.5);
    if (e->frame == 3 && e->age == 1) StartBossPhase(e, BossPhaseIndex(e, RV3_PHASE_COUNT));
}

// Action 1: the emitter, then a long hover, open after odd volleys.
void Emitter(EnemySlot* e) {
    e->airborne = 1;
    e->hitWindow = -2;
    if (e->frame <= 2) DampBossVelocity(e, 0.9, 0.5);
    if (e->frame == 3) Hover(e, 2 * e->age);
    if (e->frame == 0 && e->age <= 24 && e->age % 2 == 0 && e->vx == 0.0f) Dust(e);
    if (e->frame == 3 && e->age == 1) {
        SpawnBackgroundEffect(BG_EMITTER, 0, 0);
        PlaySoundEffect(SE_CHRG00, SOUND_PLAY_BACKGROUND);
    }
    if (e->frame == 3 && e->age >= 300 && e->work0 % 2 == 1) {
        e->hitWindow = 0;
        if (e->age == 300) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
}

// The volley's counters: q volleys before this one, its pattern P, and the
// q from which it opens a window.
struct VolleyPlan {
    int q, pattern, openFrom;
};
VolleyPlan PlanVolley(const EnemySlot* e) {
    const bool easy = g_difficulty == 0;
    const int a = easy ? 4 : 3, m = easy ? 2 : 3;
    VolleyPlan v;
    v.q = e->work0 / a;
    v.pattern = v.q == 0 ? 0 : (v.q - 1) % m + 1;
    v.openFrom = easy ? 1 : 2;
    return v;
}

// Action 2: a volley of bouncing orbs, falling orbs or a spiral (the first
// of the phase brings the core as well), open after the later ones.
void Volley(EnemySlot* e) {
    e->airborne = 1;
    e->hitWindow = -2;
    DampBossVelocity(e, 0.9, 0.5);
    if (e->frame <= 2 && e->age % 2 == 0 && e->age < 40 && e->vx == 0.0f) Dust(e);
    const VolleyPlan plan = PlanVolley(e);
    if (e->frame == 4 && e->age == 1) {
        static const int kShots[5] = {2, 3, 4, 6, 8};
        const int n = kShots[DifficultyRow()];
        const bool full = g_difficulty >= 2;
        Flash(4, 8);
        int first = 10;
        switch (plan.pattern) {
        case 0:
            SpawnEnemyShot(e, 0);
            SpawnBackgroundEffect(BG_MARK, 0, 0);
            first = 10;
            break;
        case 1: first = 10; break;
        case 2: first = full ? 20 : 10; break;
        default: first = full ? 30 : 20; break;
        }
        for (int i = 0; i < n; i++)
            SpawnEnemyShot(e, first + i);
    }
    if (e->frame == 5 && e->age >= 8 && e->age <= 127 && plan.q >= plan.openFrom) {
        e->hitWindow = 0;
        if (e->age == 8) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
}

// Action 3: the glide to the centre, then at rest the last phase starts and
// the charge follows.
// Quirk: while the boss still glides, ages 100 and 179 of the long frame
// pass without effect (the glide normally ends by about age 55).
void LastOpening(EnemySlot* e) {
    e->airborne = 1;
    e->hitWindow = 2;
    if (e->vx != 0.0f || e->vy != 0.0f) {
        GlideToCentre(e);
        if (std::fabs(e->vx) < 0.5) e->vx = 0.0f;
        if (std::fabs(e->vy) < 0.5) e->vy = 0.0f;
        return;
    }
    if (e->age % 2 == 0) Dust(e);
    if (e->frame == 2 && e->age == 100) {
        StartBossPhase(e, BossPhaseIndex(e, RV3_PHASE_COUNT));
        SpawnBackgroundEffect(BG_FIELD, 0, 0);
        SpawnBackgroundEffect(BG_WHEEL, 0, 0);
    }
    if (e->frame == 2 && e->age >= 179) StartEnemyAction(e, RV3_ACTION_SATELLITES);
}

// Action 4: the satellites placed one by one, then a charge in three steps;
// the satellites hold fire from the third.
void Charge(EnemySlot* e) {
    e->vx = e->vy = 0.0f;
    e->airborne = 1;
    e->hitWindow = -2;
    if (e->age % 2 == 0) Dust(e);
    if (e->frame != LONG_FRAME_CHARGE) return;
    const int age = e->age;
    const int L = kChargeLength[DifficultyRow()];
    if (age == 8) {
        Flash(16, 16);
        PlaySoundEffect(SE_CHRG00, SOUND_PLAY_BACKGROUND);
    }
    if (Tick() < CLOCK_LIMIT_FOR_SATELLITES) {
        e->work0 = 0;
        if (age >= 20 && age <= 100 && (age - 20) % 16 == 0) SpawnBossAreaEnemy((age - 20) / 16 + 1);
    }
    if (age == 32) PlaySoundEffect(SE_ACT17, SOUND_PLAY_BACKGROUND);
    if (age == 4 * L / 9 + 32) {
        PlaySoundEffect(SE_ACT18, SOUND_PLAY_BACKGROUND);
        Flash(8, 16);
    }
    if (age == 7 * L / 9 + 32) {
        PlaySoundEffect(SE_ACT19, SOUND_PLAY_BACKGROUND);
        Flash(8, 16);
        e->work0 = 1;
    }
    if (age >= L) StartEnemyAction(e, RV3_ACTION_RAYS);
}

// Action 5: a ray every second frame, then back to the charge, mending the
// first broken satellite.
void Rays(EnemySlot* e) {
    e->vx = e->vy = 0.0f;
    e->airborne = 1;
    e->hitWindow = -2;
    if (e->frame == 2 && e->age == 1) {
        PlaySoundEffect(SE_SHOT19, SOUND_PLAY_BACKGROUND);
        SpawnEffect(e->x, e->y - 16, EFFECT_RV3_CORE, 600, 0, 0);
    }
    if (e->frame != LONG_FRAME_RAYS) return;
    if (e->age >= 9 && e->age <= 499 && e->age % 2 == 1) SpawnEnemyShot(e, 0);
    if (e->age >= 628) {
        StartEnemyAction(e, RV3_ACTION_SATELLITES);
        e->work0 = 0;
        for (int s = 1; s <= SATELLITE_COUNT; s++) {
            EnemySlot& sat = g_enemySlots[s];
            if (sat.work0 == 1) {
                sat.work0 = 0;
                sat.hp = 9000;
                break;
            }
        }
    }
}

} // namespace

// ---------------------------------------------------------------- the phase scripts

// Phase 0: the float at ticks 2-95, the emitter at tick 96.
void Rv3PhaseScript1(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    uint16_t& tick = Tick();
    const int t = tick;
    if (t <= 1) ChooseFloat(e);
    if (t > 1 && t < 96) Float(e);
    if (t == 96) {
        const uint16_t w = e->work0;
        StartEnemyAction(e, RV3_ACTION_EMITTER);
        e->work0 = (uint16_t)(w + 1);
    }
    if (tick >= 350) tick = 0;
}

// Phase 1: the float, and in every third (fourth) cycle the volley.
void Rv3PhaseScript2(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    uint16_t& tick = Tick();
    const int t = tick;
    if (t <= 3) {
        if (t <= 1) e->work0 = 0;
        ChooseFloat(e);
    }
    if (t > 3 && t < 96) Float(e);
    if (t == 96) {
        e->work0++;
        const int D = g_difficulty == 0 ? 4 : 3;
        if (e->work0 % D == 1) {
            const uint16_t w = e->work0;
            StartEnemyAction(e, RV3_ACTION_VOLLEY);
            e->work0 = w;
        }
    }
    if (t > 96) {
        e->state = ENEMY_STATE_AIR;
        e->vx = (float)(e->vx * 0.8);
        e->vy = (float)(e->vy * 0.8);
        if (std::fabs(e->vx) < 0.2) e->vx = 0.0f;
    }
    if (tick >= 160) tick = 2;
}

void Rv3PhaseScript3(EnemySlot* e, int) {
    if (HoldBossForPhaseStart(e)) return;
    e->airborne = 1;
    if (e->state < ENEMY_STATE_HURT) e->hitWindow = -999;
    uint16_t& tick = Tick();
    if (tick <= 1) StartEnemyAction(e, RV3_ACTION_SATELLITES);
    if (tick >= LAST_PHASE_CLOCK_WRAP && g_enemySlots[1].state < ENEMY_STATE_HURT) tick = 0;
}

// ---------------------------------------------------------------- roles

void Rv3Behaviour(EnemySlot* e, int index) {
    if (e->state != ENEMY_STATE_APPEAR) RunPhaseEngine(e, index);
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
        if (e->age == 322) e->image = ENEMY_IMAGE_STAND;
        if (e->age >= 300 && BossMayLeaveEntrance()) {
            StartEnemyAction(e, RV3_ACTION_OPENING);
            e->work0 = 1;
        }
        Move(e);
        break;
    case ENEMY_STATE_IDLE:
        Move(e);
        e->image = ENEMY_IMAGE_STAND;
        CollideEnemyWithMap(e);
        break;
    case ENEMY_STATE_MOVE:
        Move(e);
        e->image = ENEMY_IMAGE_MOVE;
        CollideEnemyWithMap(e);
        break;
    case ENEMY_STATE_AIR:
        Hover(e, HoverStep(e->age));
        Move(e);
        e->image = ENEMY_IMAGE_AIR;
        CollideEnemyWithMap(e);
        // Stopped by the arena's edge while flying: it turns round.
        if (std::fabs(e->vx) >= 1.0f && (int)e->x == e->xHistory[0] && e->age > 0)
            e->facing = e->facing ? 0 : 1;
        break;
    default: break;
    }
}

void Rv3ActionHandler(EnemySlot* e) {
    switch (e->action) {
    case RV3_ACTION_OPENING: Opening(e); break;
    case RV3_ACTION_EMITTER: Emitter(e); break;
    case RV3_ACTION_VOLLEY: Volley(e); break;
    case RV3_ACTION_LAST_OPENING: LastOpening(e); break;
    case RV3_ACTION_SATELLITES: Charge(e); break;
    case RV3_ACTION_RAYS: Rays(e); break;
    default: break;
    }
}

int Rv3AnimFrame(EnemySlot* e) {
    const int age = e->age;
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
    case ENEMY_STATE_IDLE:
    case ENEMY_STATE_AIR: return (age / 8) % 6;
    case ENEMY_STATE_MOVE: return (age / 6) % 4;
    case ENEMY_STATE_ACTION:
        if (e->action == RV3_ACTION_LAST_OPENING || e->action == RV3_ACTION_SATELLITES) {
            if (e->vx == 0.0f && e->vy == 0.0f) return (age / 4) % 3;
            e->image = ENEMY_IMAGE_MOVE;
            return (age / 6) % 4;
        }
        return e->frame;
    case ENEMY_STATE_DOWN:
        if (e->airborne) {
            const int c = age / 5 - 1;
            return c < 0 ? 0 : c == 0 ? 1 : std::min(c, 4);
        }
        return std::clamp((age - 500) / 5 + 5, 5, 10);
    default: return 0;
    }
}
