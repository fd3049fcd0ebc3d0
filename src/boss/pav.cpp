// Pav, Dru's partner in the stage-2 fight: its entrance, the phase scripts
// it runs by Dru's phase, its actions and the frame the drawing shows. It
// has no phase engine of its own (Dru's runs the pair), but it opens phases
// 0, 2 and 3 itself.
//
// Phase 0 it fires orb volleys from the top corner; phase 1 it shadows the
// player and dashes out of Dru's beams; phase 2 it dives and slams the
// floor; phase 3 it circles opposite Dru firing orbit shots, and rushes into
// it. In the finale it withdraws and rushes into Dru for the last time.
#include <algorithm>
#include <cmath>

#include "boss/dru.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

enum : uint8_t { PAV_IMAGE_WAVE = 12, PAV_IMAGE_DEBRIS = 13, PAV_IMAGE_PILLAR = 14 };
enum { JET_KIND = EFFECT_BOMB_SPARK, JET_LIFE = 20 };
constexpr float kSlamFloorY = 496.0f;

uint16_t& Tick() {
    return g_bossPhase.tick;
}

void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

void Move(EnemySlot* e) {
    e->x += e->vx;
    e->y += e->vy;
}

float Side(const EnemySlot* e, float left, float right) {
    return e->facing == 1 ? left : right;
}

void Sparks(const EnemySlot* e) {
    SpawnConvergingSparks(e, PAV_SPARK_KIND, BOSS2_SPARK_LIFE);
}

void Bob(EnemySlot* e) {
    BobBoss(e, (int)(e->age * kBoss2BobRate));
}

void ScaleVelocity(EnemySlot* e, double f) {
    e->vx = (float)(e->vx * f);
    e->vy = (float)(e->vy * f);
}

// Facing Dru from Pav's side: 1 when Dru is to its left (0 when level).
void FaceDru(EnemySlot* e) {
    e->facing = e->x - Dru().x > 0 ? 1 : 0;
}

// Facing Dru as the phase scripts face it: 0 only while Dru is to its
// right, so 1 when the two are level.
void FaceTowardDru(EnemySlot* e) {
    e->facing = Dru().x - e->x > 0 ? 0 : 1;
}

// ---------------------------------------------------------------- the jets

// The jets are decoration (effect kind 38): particles thrown from the two
// nozzles behind Pav's body, the direction wobbling with Pav's age. Each
// particle draws its spread across, its spread down, then its speed.
struct JetSpray {
    int count;
    int direction, fanStep; // particle j leaves at direction + fanStep * j
    int wobble;             // up to this much either way
    double speed, speedStep;
    int speedRange;
};
constexpr JetSpray kRiseJets{7, 192, 0, 10, 8, 0.25, 16};
constexpr JetSpray kFallJets{6, 64, 0, 16, 8, 0.25, 16};
constexpr JetSpray kDiveBurst{32, 32, 2, 0, 12, 0.3, 30}; // speeds 12 to 21
constexpr JetSpray kSlamBurst{64, 0, 4, 0, 6, 0.16, 62};  // speeds 6 to about 16

void SprayJets(const EnemySlot* e, const JetSpray& jet) {
    const int back = 1 - 2 * e->facing;
    for (int j = 0; j < jet.count; j++) {
        const int across = GetRandomUpTo(8) - 4;
        const int down = GetRandomUpTo(8) - 4;
        const int r = GetRandomUpTo(jet.speedRange);
        const int k = (e->age * 8 + 37 * j) & 255;
        const int wobble = jet.wobble * g_negSinTable[k] / 256;
        const int d = ((jet.direction + jet.fanStep * j + wobble) % 256 + 256) % 256;
        const float x = e->x - back * (j % 2 == 0 ? 10 : 22) + across;
        const float y = e->y - 24 + down;
        SpawnMovingEffect(x, y, (float)(jet.speed + jet.speedStep * r), d, JET_KIND, JET_LIFE, true, 0);
    }
}

// ---------------------------------------------------------------- the entrance

// Pav dives in from the upper left beside Dru, lands with it at age 400 and
// slides to a stop, hanging still.
void Entrance(EnemySlot* e) {
    const int a = e->age;
    Bob(e);
    if (a < 380) {
        e->x = -200.0f;
    } else if (a < 400) {
        e->x = (float)(56 * a - 22010);
        e->y = (float)(28 * a - 11050);
    }
    if (a == 400) {
        e->x = 390.0f;
        e->y = 150.0f;
    }
    if (a > 400 && a < 405) {
        e->facing = 1;
        e->image = ENEMY_IMAGE_MOVE;
        e->x = (float)(28 * a - 10810);
        e->y = (float)(14 * a - 5450);
    }
    if (a == 405) {
        e->vx = 24.0f;
        e->vy = 12.0f;
    }
    if (a > 405 && a < 505) {
        if (e->image == ENEMY_IMAGE_MOVE) {
            ScaleVelocity(e, 0.8);
            if (std::fabs(e->vx) < 1.0f) {
                e->vx = 0.0f;
                e->image = ENEMY_IMAGE_STAND;
            }
        } else {
            Bob(e);
        }
        if (std::fabs(e->vy) < 1.0f) e->vy = 0.0f;
    }
    if (a >= 505) Bob(e);
    if (a >= 300 && BossMayLeaveEntrance()) StartEnemyAction(e, PAV_ACTION_OPENING);
    Move(e);
}

// ---------------------------------------------------------------- the actions

// Action 0: still, out of reach; its frame 7 starts Dru's phase.
void Opening(EnemySlot* e) {
    e->hitWindow = 2;
    DampBossVelocity(e, 0.9, 0.5);
    if (e->frame == 7 && e->age == 1) StartBossPhase(&Dru(), BossPhaseIndex(&Dru(), DRU_PHASE_COUNT));
}

// Action 1: to the top corner, charging, then eight orbs every six updates
// until Dru is hurt or down; an open window late in every 900 of Dru's
// frames.
void Volley(EnemySlot* e) {
    const int tick = Tick();
    const EnemySlot& dru = Dru();
    e->airborne = 1;
    e->hitWindow = -2;
    if (tick < 128) {
        e->noMapCollision = 2;
        EaseWithFloor(e, Side(e, 725, 75), 170, 0.05, 0.2);
    }
    if (e->frame <= 8) {
        if (tick % 2 == 0 && e->age < 52) Sparks(e);
        if (IsHurtOrDowned(dru)) StartEnemyAction(e, PAV_ACTION_ASIDE);
        return;
    }
    if (e->frame <= 11 && IsHurtOrDowned(dru)) {
        e->frame = 12;
        e->age = 0;
        return;
    }
    if (e->frame == 9 && e->age == 1) Flash(12, 16);
    if (e->frame == 10 && e->age == 1)
        for (int i = 0; i < 4; i++)
            SpawnEnemyShot(e, i);
    if (e->frame == 11 && e->age == 1)
        for (int i = 4; i < 8; i++)
            SpawnEnemyShot(e, i);
    if (e->frame == 11 && e->age >= 3) {
        e->frame = 10;
        e->age = 0;
    }
    if (e->frame == 12 && e->age >= 35) {
        StartEnemyAction(e, PAV_ACTION_ASIDE);
        return;
    }
    if (dru.age % 900 >= 830) {
        e->hitWindow = 0;
        if (dru.age % 900 == 830) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
}

// Action 2: drifting, open to full hits (armoured while Dru is held), until
// Dru stands again.
void Aside(EnemySlot* e) {
    const EnemySlot& dru = Dru();
    e->hitWindow = dru.holdState != 0 ? -2 : 0;
    e->airborne = 1;
    DampBossVelocity(e, 0.8, 0.2);
    if (dru.state < ENEMY_STATE_HURT) {
        e->age = 0;
        e->frame = 0;
        e->image = ENEMY_IMAGE_AIR;
        e->state = ENEMY_STATE_AIR;
    }
}

// The dash ends in idle, facing Dru.
void EndDash(EnemySlot* e) {
    e->state = ENEMY_STATE_IDLE;
    e->age = 0;
    FaceDru(e);
}

void KeepOnScreen(EnemySlot* e) {
    if (e->y - 16 < 64) e->y = 80.0f;
    if (e->y + 16 > 496) e->y = 480.0f;
}

// Action 4: out of the way of Dru's beam, toward the far half of the screen
// and away from (or back to) the middle row; late in the cycle a long level
// dash that bends and opens a window.
void Dash(EnemySlot* e) {
    const int tick = Tick();
    e->hitWindow = 2;
    e->airborne = 1;
    if (e->frame == 0 && e->age <= 1) {
        const int f = e->x > 400.0f ? 1 : 0;
        const int w = e->y >= 300.0f ? 1 : 0;
        e->facing = (uint8_t)f;
        e->work0 = (uint16_t)w;
        const int ahead = 1 - 2 * f;
        if (tick >= 366) {
            e->vx = (float)(ahead * 12);
            e->vy = 0.0f;
        } else if (e->y >= 270.0f && e->y <= 330.0f) {
            e->vx = (float)(ahead * 11);
            e->vy = (float)((2 * w - 1) * 8);
        } else if (e->y >= 200.0f && e->y <= 400.0f) {
            e->vx = (float)(ahead * 12);
            e->vy = (float)((2 * w - 1) * 6);
        } else if (e->x >= 320.0f && e->x <= 480.0f) {
            e->vx = (float)(ahead * 11);
            e->vy = (float)((1 - 2 * w) * 8);
        } else {
            e->vx = (float)(ahead * 13.5);
            e->vy = 0.0f;
        }
    }
    if (e->frame >= 1) {
        const int a = e->age;
        if (tick < 366) {
            if (a == 12) {
                ScaleVelocity(e, 0.4);
            } else if (a > 12) {
                DampBossVelocity(e, 0.8, 0.2);
            } else if ((e->x < 96.0f && e->facing == 1) || (e->x > 704.0f && e->facing == 0)) {
                DampBossVelocity(e, 0.8, 0.2);
            }
            KeepOnScreen(e);
            if (a >= 32) EndDash(e);
        } else {
            if (a < 80) e->vy = (float)(e->vy + (e->work0 == 0 ? 0.15 : -0.15));
            if (a == 80)
                ScaleVelocity(e, 0.4);
            else if (a > 80)
                DampBossVelocity(e, 0.8, 0.2);
            KeepOnScreen(e);
            if (a >= 148) EndDash(e);
            if (e->age >= 16 && e->age < 64) {
                e->hitWindow = 0;
                if (e->age == 16) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
            }
        }
    }
    if (IsHurtOrDowned(Dru())) {
        ScaleVelocity(e, 0.4);
        StartEnemyAction(e, PAV_ACTION_ASIDE);
    }
}

// Action 5: to the post, where the animation starts over and its frame 7
// starts phase 2.
void ToPost(EnemySlot* e) {
    if (e->vx != 0.0f) {
        e->work0 = 0;
        e->vx = (float)((Side(e, 580, 220) - e->x) * 0.05);
        if (std::fabs(e->vx) < 0.5f) {
            e->vx = 0.0f;
            e->frame = 0;
            e->age = 0;
        }
    }
    e->vy = (float)((220 - e->y) * 0.05);
    if (std::fabs(e->vy) < 0.5f) e->vy = 0.0f;
    if (e->vx == 0.0f) {
        e->work0 = 1;
        if (e->frame == 7 && e->age == 1) StartBossPhase(&Dru(), BossPhaseIndex(&Dru(), DRU_PHASE_COUNT));
        if (e->age >= 64) {
            e->state = ENEMY_STATE_IDLE;
            e->age = 0;
            FaceDru(e);
        }
    }
    e->hitWindow = -2;
}

// The slam: the pillar under Pav, the wave along the whole floor and the
// debris, each fired with its own image at the first frame; then the
// recovery.
void Slam(EnemySlot* e) {
    e->y = kSlamFloorY;
    e->vx = e->vy = 0.0f;
    e->airborne = 0;
    g_shakeTimer = 64;
    Flash(12, 16);
    g_slowMotionFrames = 16;
    e->frame = 0;
    e->image = PAV_IMAGE_PILLAR;
    SpawnEnemyShot(e, 0);
    e->image = PAV_IMAGE_WAVE;
    SpawnEnemyShot(e, 0);
    e->image = PAV_IMAGE_DEBRIS;
    static const int kDebris[5] = {24, 32, 48, 64, 64};
    const int n = g_difficulty <= 4 ? kDebris[g_difficulty] : 32;
    for (int i = 0; i < n; i++)
        SpawnEnemyShot(e, i);
    e->image = PAV_IMAGE_WAVE;
    e->frame = 6;
    StartEnemyAction(e, PAV_ACTION_RECOVER);
    SprayJets(e, kSlamBurst);
    SpawnEffect(e->x, e->y, EFFECT_GROUND_FLASH, 24, 0, 0);
}

// Action 6: up beside Dru on its own side, then the dive into the floor.
void DiveAndSlam(EnemySlot* e) {
    const EnemySlot& dru = Dru();
    e->noMapCollision = 2;
    e->hitWindow = -2;
    if (e->frame <= 5) {
        if (e->frame == 0 && e->age == 1) {
            e->vy = -12.0f;
            e->facing = dru.x - e->x > 0 ? 0 : 1;
            e->vx = (float)((1 - 2 * e->facing) * 2);
        } else {
            if (e->vy != 0.0f) {
                e->vy = (float)(e->vy * 0.85);
                if (std::fabs(e->vy) < 0.3f) e->vy = 0.0f;
            }
            e->vx = (float)((dru.x - 48 + 96 * e->facing - e->x) * 0.033333335);
            if (e->frame == 5 && e->age == 1) PlaySoundEffect(SE_HIT06, SOUND_PLAY_BACKGROUND);
        }
        SprayJets(e, kRiseJets);
        return;
    }
    if (e->frame == 6 && e->age == 1) {
        e->vy = 20.0f;
        e->vx = (float)((1 - 2 * e->facing) * 6);
        SprayJets(e, kDiveBurst);
    }
    if (e->airborne) {
        if (e->y + e->vy >= kSlamFloorY || e->age >= 64)
            Slam(e);
        else
            SprayJets(e, kFallJets);
    } else if (IsHurtOrDowned(dru)) {
        ScaleVelocity(e, 0.4);
        StartEnemyAction(e, PAV_ACTION_ASIDE);
    }
}

// Action 7: the recovery, open from its frame 3; it holds the phase clock
// at its start.
void Recover(EnemySlot* e) {
    const EnemySlot& dru = Dru();
    if (e->frame <= 2)
        e->hitWindow = 2;
    else if (e->frame == 3 && e->age == 2)
        SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    if (Tick() < 16) Tick() = 0;
    if (e->age < 36) return;
    if (e->work1 == 1) {
        e->work1 = 0;
        StartEnemyAction(e, PAV_ACTION_ASIDE);
    } else if (dru.state >= ENEMY_STATE_DOWN && (dru.airborne == 0 || dru.hp <= 0)) {
        StartEnemyAction(e, PAV_ACTION_ASIDE);
    }
}

// Action 8: up to its corner, charging, the jets lit at age 72 of its last
// frame, then the dive.
void WindUp(EnemySlot* e) {
    const int tick = Tick();
    e->hitWindow = -2;
    EaseWithFloor(e, Side(e, 600, 200), 200, 0.05, 0.5);
    if (tick % 2 == 0) Sparks(e);
    if (e->frame == 2 && e->age == 72) {
        Flash(16, 19);
        PlaySoundEffect(SE_ACT06, SOUND_PLAY_BACKGROUND);
    }
    if (e->frame == 2 && e->age >= 72) SprayJets(e, kRiseJets);
    if (tick % 4 == 0) g_shakeTimer = tick / 20;
    if (e->frame == 2 && e->age == 180) StartEnemyAction(e, PAV_ACTION_SLAM);
}

// Action 10: circling opposite Dru, facing it, while the frame fires the
// orbit shot.
void Orbit(EnemySlot* e) {
    const int tick = Tick();
    const EnemySlot& dru = Dru();
    e->hitWindow = -2;
    if (e->age >= 36) {
        if (e->work1 == 1) {
            e->work1 = 0;
            StartEnemyAction(e, PAV_ACTION_ASIDE);
            return;
        }
        if (dru.state >= ENEMY_STATE_DOWN && (dru.airborne == 0 || dru.hp <= 0)) {
            StartEnemyAction(e, PAV_ACTION_ASIDE);
            return;
        }
    }
    EaseTowardOrbitPoint(e, tick, 1);
    FaceTowardDru(e);
    if (e->frame <= 8 && tick % 2 == 0) Sparks(e);
}

// Action 11: to the side, then the rush at 72 a frame; it stops where it
// meets Dru.
void Rush(EnemySlot* e) {
    const int tick = Tick();
    e->hitWindow = -2;
    if (e->frame <= 3 && e->age < 32 && tick % 2 == 0) Sparks(e);
    if (e->frame <= 4) {
        EaseBossToward(e, Side(e, 750, 50), 300, 0.1);
    } else {
        const float n = e->x + e->vx;
        const bool left = e->facing == 1;
        if (left ? n > 420.0f : n < 380.0f) {
            e->vx = left ? -72.0f : 72.0f;
        } else if (e->vx != 0.0f) {
            e->vx = e->vy = 0.0f;
            e->x = left ? 420.0f : 380.0f;
            e->y = 300.0f;
        }
        if (tick >= 1308) e->hitWindow = 0;
    }
    if (Dru().phasesLeft == 0 && e->age % 4 == 0) g_shakeTimer = 28;
}

// Action 13: to the far side, charging, with a growing shake; then the last
// rush.
void Withdraw(EnemySlot* e) {
    EaseWithFloor(e, Side(e, 730, 70), 300, 0.05, 0.5);
    e->hitWindow = -2;
    if (e->vx == 0.0f && e->age % 2 == 0) Sparks(e);
    if (e->age % 4 == 0) g_shakeTimer = e->age / 10;
    if (e->age == 280) StartEnemyAction(e, PAV_ACTION_RUSH);
}

void RunScript(void (*script)(EnemySlot*, int), EnemySlot* e, int index) {
    if (e->state >= ENEMY_STATE_IDLE && e->state <= ENEMY_STATE_AIR) script(e, index);
}

int DownFrame(const EnemySlot* e) {
    if (e->airborne) {
        if (std::fabs(e->vy) < 1.0f) return 1;
        if (e->vy < 0.0f) return 0;
        return (e->age / 4) % 3 + 2;
    }
    return std::clamp((e->age - 500) / 4 + 5, 5, 7);
}

} // namespace

void PavBehaviour(EnemySlot* e, int index) {
    if (e->state != ENEMY_STATE_APPEAR && BossPhaseRunning()) {
        switch (Dru().phasesLeft) {
        case 4: RunScript(PavPhaseScript1, e, index); break;
        case 3: RunScript(PavPhaseScript2, e, index); break;
        case 2: RunScript(PavPhaseScript3, e, index); break;
        case 1: RunScript(PavPhaseScript4, e, index); break;
        default: break;
        }
    }
    if (!BossPhaseRunning()) {
        e->hitWindow = 2;
        if (Dru().state >= ENEMY_STATE_DOWN && Dru().airborne) StartEnemyAction(e, PAV_ACTION_ASIDE);
    }
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Entrance(e); break;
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
        Bob(e);
        Move(e);
        e->image = ENEMY_IMAGE_AIR;
        CollideEnemyWithMap(e);
        if (std::fabs(e->vx) >= 1.0f && (int)e->x == e->xHistory[0] && e->age > 0)
            e->facing = e->facing ? 0 : 1;
        break;
    default: break;
    }
}

void PavActionHandler(EnemySlot* e) {
    switch (e->action) {
    case PAV_ACTION_OPENING: Opening(e); break;
    case PAV_ACTION_VOLLEY: Volley(e); break;
    case PAV_ACTION_ASIDE: Aside(e); break;
    case PAV_ACTION_DASH: Dash(e); break;
    case PAV_ACTION_POST: ToPost(e); break;
    case PAV_ACTION_SLAM: DiveAndSlam(e); break;
    case PAV_ACTION_RECOVER: Recover(e); break;
    case PAV_ACTION_WINDUP: WindUp(e); break;
    case PAV_ACTION_ORBIT: Orbit(e); break;
    case PAV_ACTION_RUSH: Rush(e); break;
    case PAV_ACTION_WITHDRAW: Withdraw(e); break;
    default: break; // actions 3, 9 and 12 have rows but are never started
    }
}

int PavAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: return e->image == ENEMY_IMAGE_MOVE ? (e->age / 5) % 3 : (e->age / 6) % 8;
    case ENEMY_STATE_IDLE:
    case ENEMY_STATE_AIR: return (e->age / 6) % 8;
    case ENEMY_STATE_MOVE: return (e->age / 5) % 3;
    case ENEMY_STATE_ACTION:
        switch (e->action) {
        case PAV_ACTION_ASIDE: return (g_modeFrame / 6) % 2;
        case PAV_ACTION_WINDUP: return (g_modeFrame / 4) % 3;
        case PAV_ACTION_SLAM:
            if (e->frame >= 6) return (g_modeFrame / 4) % 3 + 6;
            return e->frame;
        case PAV_ACTION_POST:
        case PAV_ACTION_WITHDRAW:
            if (e->action == PAV_ACTION_POST ? e->work0 != 0 : e->vx == 0.0f) return e->frame;
            e->image = ENEMY_IMAGE_MOVE; // for this draw only
            return (e->age / 5) % 3;
        default: return e->frame;
        }
    case ENEMY_STATE_DOWN: return DownFrame(e);
    default: return 0; // state 5, hurt and anything else
    }
}
