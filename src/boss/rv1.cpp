// Rv1, the stage-5 boss of the pair without Ko: its entrance, its phase
// engine, its three phase scripts, the actions they start and the frame the
// drawing shows.
//
// Phase 0 it glides to the side away from the player and fires a bursting
// volley every 300 ticks, every second one ending in an open window; phase 1
// it fires a beam from the far side at the player's height, with orbs behind
// it and, from difficulty 2, a pull toward it; phase 2 it sits in the middle
// behind its satellites, armoured to the end, changing its pattern at each
// third of its life.
#include <algorithm>
#include <cmath>

#include "boss/rv1.h"
#include "boss/stage5_common.h"
#include "enemy/enemy_types.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"

using namespace stage5;

namespace {

enum : uint8_t { IMAGE_BOLT = 9, IMAGE_WIDE_BOLT = 10, IMAGE_ORB = 11 };
enum { BEAM_FLARE_KIND = EFFECT_BEAM_FLARE, BEAM_CORE_KIND = EFFECT_BEAM_CORE, PULL_KIND = EFFECT_RV1_PULSE };

// The last phase's life by difficulty; the difficulty does not scale it.
constexpr int kLastPhaseHp[5] = {3000, 3000, 2550, 1949, 1949};

uint16_t& Tick() {
    return g_bossPhase.tick;
}

// Sparks gather on the boss on even ages below `limit`.
void GatherSparks(EnemySlot* e, int limit) {
    if (e->age % 2 == 0 && e->age < limit) SpawnConvergingSparks(e, SPARK_KIND, SPARK_LIFE);
}

void RaiseShake(int to) {
    if (g_shakeTimer < to) g_shakeTimer = to;
}

void FireParams(EnemySlot* e, int first, int count) {
    for (int p = first; p < first + count; p++)
        SpawnEnemyShot(e, p);
}

bool IdleOrAir(const EnemySlot* e) {
    return e->state == ENEMY_STATE_IDLE || e->state == ENEMY_STATE_AIR;
}

void Damp(EnemySlot* e, double factor) {
    e->vx = (float)(e->vx * factor);
    e->vy = (float)(e->vy * factor);
}

// ---------------------------------------------------------------- the phase engine

// Between phases: the refill at idle age 1, then the next opening (at idle
// age 8 into the second phase, on the next idle frame into the last).
void RunPhaseEngine(EnemySlot* e, int index) {
    const bool idle = e->state == ENEMY_STATE_IDLE;
    switch (e->phasesLeft) {
    case 3:
        if (BossPhaseRunning()) {
            RunScript(Rv1PhaseScript1, e, index);
        } else if (e->hp <= 0) {
            if (idle && e->age == 1) RefillBossHp(e, RV1_BASE_HP);
        } else if (idle && e->age >= 8) {
            e->phasesLeft = 2;
            StartEnemyAction(e, RV1_ACTION_OPENING);
        }
        break;
    case 2:
        if (BossPhaseRunning()) {
            RunScript(Rv1PhaseScript2, e, index);
        } else if (e->hp <= 0) {
            if (idle && e->age == 1) RefillBossHpTo(e, kLastPhaseHp[DifficultyRow()]);
        } else if (idle && e->age >= 1) {
            e->phasesLeft = 1;
            StartEnemyAction(e, RV1_ACTION_OPENING);
        }
        break;
    case 1:
        if (BossPhaseRunning()) {
            RunScript(Rv1PhaseScript3, e, index);
        } else if (e->hp <= 0) {
            if (idle && e->age == 1) AttractAllItems();
        } else if (idle) {
            // Quirk: a last phase that never started leaves Rv1 idling.
            e->phasesLeft = 0;
        }
        break;
    default: break;
    }
}

// The scripts start alike: out of reach while the phase's hold runs,
// armoured and in flight after it.
bool OpenScript(EnemySlot* e) {
    if (HoldBossForPhaseStart(e)) return false;
    e->hitWindow = -2;
    e->passPlatforms = 1;
    e->airborne = 1;
    return true;
}

// ---------------------------------------------------------------- the actions

// Action 0: after the entrance a slow descent to height 200 that then
// restarts the action; otherwise still and out of reach until the phase
// starts at frame 5.
void Opening(EnemySlot* e) {
    if (e->phasesLeft == 3 && e->work0 == 1) {
        if (e->frame == 0) {
            e->vy = 0.0f;
            return;
        }
        e->vy = (float)((200 - e->y) * 0.0416666679);
        if (std::fabs(e->vy) < 0.2) {
            e->vy = 0.0f;
            e->age = 0;
            e->work0 = 0;
            e->frame = 0;
        }
        return;
    }
    DampBossVelocity(e, 0.9, 0.5);
    e->hitWindow = 2;
    if (e->frame == 5 && e->age == 1) StartBossPhase(e, BossPhaseIndex(e, RV1_PHASE_COUNT));
}

// Action 1: one aimed shot (odd volleys) or a fan (even volleys) that burst
// twice more; the even volleys end in an open window.
void Volley(EnemySlot* e) {
    e->airborne = 1;
    e->hitWindow = -2;
    DampBossVelocity(e, 0.9, 0.5);
    if (e->frame <= 2) GatherSparks(e, 40);
    const bool fan = e->work0 % 2 == 0;
    if (e->frame == 4 && e->age == 1) PlaySoundEffect(SE_SHOT11, SOUND_PLAY_BACKGROUND);
    if (e->frame == 4 && e->age == 6) {
        if (!fan)
            SpawnEnemyShot(e, 0);
        else
            FireParams(e, 10, g_difficulty == 0 ? 3 : 5);
    }
    if (fan && e->frame >= 4 && e->age >= 48) {
        if (e->age == 48) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
        e->hitWindow = 0;
    }
}

// Both characters are drawn toward the boss: in the air along the line
// between them, on the ground across only, five times as hard.
void Pull(const EnemySlot* e) {
    const int o = g_difficulty >= 3 ? 3 : 2;
    for (int k = 0; k < 2; k++) {
        PlayerState& p = g_players[k];
        const int d = GetDirectionBetween((int)e->x, (int)e->y, (int)p.x, (int)p.y);
        const int a = (((257 - d) % 256) + 256) % 256;
        float tx = (float)(-o * g_cosTable[a] / 256);
        float ty = (float)(-o * g_negSinTable[a] / 256);
        if (!p.airborne) {
            tx *= 5;
            ty = 0.0f;
        }
        BlendVector(&p.vx, &p.vy, tx, ty, 16, 1);
    }
}

// Action 3: a charge, then the beam's bolts every third tick with the orbs
// behind the boss, and a last burst of widening bolts that ends in an open
// window.
void Beam(EnemySlot* e) {
    const int tick = Tick();
    const int f = e->frame;
    e->airborne = 1;
    e->hitWindow = -2;
    if (tick < 128) DampBossVelocity(e, 0.9, 0.2);
    const bool charging = f == 0 || f == 1 || f == 8;
    if (!charging && f >= 2 && g_modeFrame % 4 == 0) RaiseShake(6);
    if (charging && g_modeFrame % 4 == 0 && g_shakeTimer < (int)(tick * 0.04))
        g_shakeTimer = (int)(tick * 0.05);
    if (f <= 1) GatherSparks(e, 144);
    const int side = e->facing;
    if (f >= 3 && e->age < 160) {
        if (f == 3 && e->age == 1) {
            Flash(12, 16);
            SpawnEffect(e->x + 520 - 1040 * side, e->y - 16, BEAM_FLARE_KIND, 394, 1, 128 * side);
            SpawnEffect(e->x - 50 + 100 * side, e->y - 16, BEAM_CORE_KIND, 394, 0, 128 * side);
        }
        if (f == 3 && e->age == 110) PlaySoundEffect(SE_ACT16, SOUND_PLAY_BACKGROUND);
        if (f == 10 && e->age == 1) PlaySoundEffect(SE_SPEL02, SOUND_PLAY_BACKGROUND);
        if (f == 11 && e->age == 1) {
            Flash(12, 16);
            SpawnEffect(e->x + 96 - 192 * side, e->y - 16, BEAM_CORE_KIND, 178, 1, 128 * side);
        }
        if (tick % 3 == 1) {
            SpawnEnemyShot(e, 0);
            if (f == 11) {
                const int age = e->age;
                e->image = IMAGE_WIDE_BOLT;
                e->frame = 0;
                e->age = 0;
                SpawnEnemyShot(e, 0);
                e->image = IMAGE_BOLT;
                e->frame = (uint8_t)f;
                e->age = age;
            }
        }
        if (f <= 10 && g_difficulty >= 2) {
            Pull(e);
            if (g_modeFrame % 3 == 1) {
                const int variant = GetRandomUpTo(255);
                SpawnEffect(e->x + 40 - 80 * side, e->y - 16, PULL_KIND, 12, variant, 0);
            }
        }
    }
    if (f == 3 && e->age == 24) {
        static const int kOrbs[5] = {3, 4, 5, 6, 6};
        e->image = IMAGE_ORB;
        e->frame = 0;
        e->age = 0;
        for (int i = 0; i < kOrbs[DifficultyRow()]; i++)
            SpawnEnemyShot(e, i);
        e->image = IMAGE_BOLT;
        e->frame = 3;
        e->age = 24;
    }
    if (f == 11 && e->age >= 200) {
        if (e->age == 200) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
        e->hitWindow = 0;
    }
}

// Action 6: out of reach while it charges, then the satellites of the
// current third.
void Satellites(EnemySlot* e) {
    DampBossVelocity(e, 0.9, 0.2);
    e->hitWindow = -2;
    if (e->frame <= 5) {
        e->hitWindow = 2;
        if (g_modeFrame % 4 == 0) RaiseShake((int)(Tick() * 0.04));
        if (e->vx == 0.0f) GatherSparks(e, 74);
    }
    if (e->frame == 6 && e->age == 1) {
        static const int kCount[5] = {4, 5, 5, 6, 6};
        const int base = e->work0 == RV1_THIRD_BOTTOM ? 20 : e->work0 == RV1_THIRD_MIDDLE ? 10 : 0;
        FireParams(e, base, kCount[DifficultyRow()]);
        Flash(12, 16);
    }
}

// Action 7: the beacon thrown at the player, which the satellites follow.
void Beacon(EnemySlot* e) {
    e->airborne = 1;
    e->hitWindow = -2;
    DampBossVelocity(e, 0.9, 0.5);
    if (e->frame <= 2) GatherSparks(e, 40);
    if (e->frame == 4 && e->age == 1) PlaySoundEffect(SE_SHOT11, SOUND_PLAY_BACKGROUND);
    if (e->frame == 4 && e->age == 6) {
        const PlayerState& p = ActivePlayer();
        SpawnEffect(e->x, e->y, EFFECT_RV1_ANCHOR, 480, (int)p.x, (int)p.y);
    }
}

// The move picture: the backward cells (3-5) while it slides backward or
// barely moves.
int MoveCell(const EnemySlot* e, int r) {
    const bool backward = (e->vx > 0.0f && e->facing == 1) || (e->vx < 0.0f && e->facing == 0);
    return std::fabs(e->vx) < 0.1 || backward ? r + 3 : r;
}

} // namespace

// ---------------------------------------------------------------- the phase scripts

// Phase 0: to the side away from the player (higher and nearer the middle
// before even volleys), the volley at tick 42; the cycle wraps at 300.
void Rv1PhaseScript1(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    uint16_t& tick = Tick();
    if (tick <= 1) FaceAwayFromPlayerSide(e);
    if (tick > 1 && tick < 64) {
        const bool even = e->work0 % 2 == 0;
        const float x = even ? (e->facing == 1 ? 650.0f : 150.0f) : (e->facing == 1 ? 740.0f : 60.0f);
        ApproachBossPoint(e, x, even ? 200.0f : 250.0f, 0.05);
    }
    if (tick >= 64 && tick < 72) DampBossVelocity(e, 0.8, 0.5);
    if (tick == 42) {
        const uint16_t w = e->work0;
        StartEnemyAction(e, RV1_ACTION_VOLLEY);
        e->work0 = (uint16_t)(w + 1);
    }
    if (tick >= 300) tick = 0;
}

// Phase 1: to the far side at the player's height, the beam at tick 72.
void Rv1PhaseScript2(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    uint16_t& tick = Tick();
    if (tick <= 1) {
        FaceAwayFromPlayerSide(e);
        // Mended: the height is clamped as a signed value, so a character
        // above the top edge gives 200, not a height near 65,500 that
        // would send the boss through the floor.
        e->work0 = (uint16_t)std::max(200, (int)ActivePlayer().y);
    }
    if (tick > 1 && tick < 108) {
        if (IdleOrAir(e)) e->state = ENEMY_STATE_MOVE;
        e->vx = (float)(((e->facing == 1 ? 730 : 70) - e->x) * 0.05);
        e->vy = (e->work0 - e->y) / 32;
    }
    if (tick == 72) StartEnemyAction(e, RV1_ACTION_BEAM);
    if (tick >= 300) tick = 0;
}

// Phase 2: back to the middle, satellites at tick 128, then by the third
// of the life: a drift away from the player (top), a dash and the beacon
// (middle), or a still hover (bottom). Each third change restarts the clock.
void Rv1PhaseScript3(EnemySlot* e, int) {
    if (!OpenScript(e)) return;
    uint16_t& tick = Tick();
    const int t = tick;
    if (t <= 1) {
        ConvertEnemyShotsToItems();
        AttractAllItems();
        FaceAwayFromPlayerSide(e);
    } else if (t < 128) {
        ApproachBossPoint(e, 400, e->work0 == RV1_THIRD_BOTTOM ? 275.0f : 325.0f, 0.027777778);
    } else if (t == 128) {
        const uint16_t w0 = e->work0, w1 = e->work1;
        StartEnemyAction(e, RV1_ACTION_SATELLITES);
        e->work0 = w0;
        e->work1 = w1;
    } else if (t < 300) {
        e->vx = (float)(e->vx * 0.8);
        e->state = ENEMY_STATE_AIR;
    } else if (e->work0 == RV1_THIRD_BOTTOM) {
        if (t == 420) {
            Damp(e, 0.8);
            e->state = ENEMY_STATE_AIR;
        }
        if (t >= 600) tick = 300;
    } else if (e->work0 == RV1_THIRD_MIDDLE) {
        if (t == 420) {
            if (IdleOrAir(e)) e->state = ENEMY_STATE_MOVE;
            FacePlayer(e);
            e->vx = e->x > 400 ? -0.4f : 0.4f;
            const int r = GetRandomUpTo(8);
            e->vy = (float)(e->y < 250 ? 0.2 * r : -0.2 * r);
        } else if (t >= 421 && t <= 470) {
            if (e->vx > 0.0f)
                e->vx = std::min(e->vx + 1.0f, 7.0f);
            else if (e->vx < 0.0f)
                e->vx = std::max(e->vx - 1.0f, -7.0f);
            else if (std::fabs(e->vy) > 0.2)
                e->vy = (float)(e->vy * 0.8);
        } else if (t >= 471 && t <= 499) {
            Damp(e, 0.8);
            e->state = ENEMY_STATE_AIR;
        } else if (t == 500) {
            StartEnemyAction(e, RV1_ACTION_BEACON);
            e->work0 = RV1_THIRD_MIDDLE;
        }
    } else {
        if (t == 420) {
            if (IdleOrAir(e)) e->state = ENEMY_STATE_MOVE;
            FacePlayer(e);
            e->vx = e->facing == 1 ? 0.2f : -0.2f;
            if (e->x > 600) e->vx = -0.2f;
            if (e->x < 200) e->vx = 0.2f;
        } else if (t >= 421 && t <= 500) {
            if (e->vx > 0.0f)
                e->vx = (float)std::min(e->vx + 0.2, 1.5);
            else if (e->vx < 0.0f)
                e->vx = (float)std::max(e->vx - 0.2, -1.5);
            if (e->y > 300)
                e->vy = (280 - e->y) / 32;
            else if (std::fabs(e->vy) > 0.2)
                e->vy = (float)(e->vy * 0.8);
        } else if (t > 500) {
            Damp(e, 0.8);
            e->state = ENEMY_STATE_AIR;
            if (t >= 600) tick = 280;
        }
    }

    // The thirds of the life, on every call past the hold. A hit that skips
    // a third leaves the mode as it was: the pattern runs on.
    const int q = HpThird(&g_enemySlots[0]);
    if (q == 0 && e->work0 == RV1_THIRD_MIDDLE) {
        e->work0 = RV1_THIRD_BOTTOM;
        Flash(8, 8);
        tick = 0;
        return;
    }
    if (q == 1 && e->work0 == RV1_THIRD_TOP) {
        e->work0 = RV1_THIRD_MIDDLE;
        Flash(8, 8);
        tick = 0;
        return;
    }
    if (q != 0 && q != 1) e->work0 = RV1_THIRD_TOP;
    if (tick >= 1000) tick = 280;
}

// ---------------------------------------------------------------- roles

void Rv1Behaviour(EnemySlot* e, int index) {
    if (e->state != ENEMY_STATE_APPEAR) RunPhaseEngine(e, index);
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
        if (e->age == 322) e->image = ENEMY_IMAGE_STAND;
        if (e->age >= 300 && BossMayLeaveEntrance()) {
            StartEnemyAction(e, RV1_ACTION_OPENING);
            e->work0 = 1; // the entrance descent
        }
        Move(e);
        break;
    case ENEMY_STATE_IDLE:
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
        Hover(e, HoverStep(e->age));
        e->image = ENEMY_IMAGE_AIR;
        Move(e);
        CollideEnemyWithMap(e);
        break;
    default: break;
    }
}

void Rv1ActionHandler(EnemySlot* e) {
    e->passPlatforms = 1;
    switch (e->action) {
    case RV1_ACTION_OPENING: Opening(e); break;
    case RV1_ACTION_VOLLEY: Volley(e); break;
    case RV1_ACTION_BEAM: Beam(e); break;
    case RV1_ACTION_SATELLITES: Satellites(e); break;
    case RV1_ACTION_BEACON: Beacon(e); break;
    default: break; // actions 2, 4 and 5 are never started
    }
}

int Rv1AnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
    case ENEMY_STATE_IDLE: return (e->age / 6) % 6;
    case ENEMY_STATE_MOVE: return MoveCell(e, std::min(e->age / 5, 2));
    case ENEMY_STATE_AIR:
        // The bottom-third hover is drawn as the last frame of the release.
        if (e->phasesLeft == 1 && e->work0 == RV1_THIRD_BOTTOM && g_bossPhase.tick >= 300) {
            e->image = 12;
            return 7;
        }
        return (e->age / 6) % 6;
    case ENEMY_STATE_ACTION:
        if (e->action == RV1_ACTION_OPENING && (e->vx != 0.0f || e->vy != 0.0f)) {
            e->image = ENEMY_IMAGE_MOVE;
            return MoveCell(e, std::min((int)e->frame, 2));
        }
        return e->frame;
    case ENEMY_STATE_DOWN:
        if (e->airborne) {
            if (e->vy < -2.0f) return 0;
            return std::clamp(1 - (int)((e->vy + 2) * -0.4347826086956522), 1, 5);
        }
        return std::clamp((e->age - 500) / 4 + 6, 6, 8);
    default: return 0;
    }
}
