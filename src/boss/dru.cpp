// Dru, the stage-2 boss: the phase engine of the whole fight (refills of the
// shared life, Pav's part in the phase starts, the finale), its entrance,
// its actions and the frame the drawing shows.
//
// Phase 0 it hovers on its side inside a ring of orbs and sprays two or
// three turning streams; phase 1 it fires beams at Pav, which dashes out of
// the way; phase 2 it scatters seeds that home on Pav; phase 3 both circle
// the arena firing at each other and rush into each other. The finale is a
// last rush whose collision ends the fight.
#include <algorithm>
#include <cmath>

#include "boss/dru.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

enum : uint8_t { DRU_IMAGE_SPIRAL = 8, DRU_IMAGE_BEAM = 10, DRU_IMAGE_FAN = 11, DRU_IMAGE_RUSH = 17 };
enum { SPIRAL_LAST_FRAME = 7, BEAM_LAST_FRAME = 7, SEED_FROM_FRAME = 7, RUSH_FROM_FRAME = 6 };
enum { COLLIDED = 9 };              // work0 in the finale's rush once the two have met
enum { PAV_LYING_STILL_AGE = 532 }; // a downed Pav lying this long gets no more seeds
enum { RING_TICK = 1301, RING_SHOTS = 96, OPEN_FROM_TICK = 1308 };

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

// A point written "a or b": a when Dru faces left, b when it faces right.
float Side(const EnemySlot* e, float left, float right) {
    return e->facing == 1 ? left : right;
}

void Sparks(const EnemySlot* e) {
    SpawnConvergingSparks(e, DRU_SPARK_KIND, BOSS2_SPARK_LIFE);
}

void Bob(EnemySlot* e) {
    BobBoss(e, (int)(e->age * kBoss2BobRate));
}

void RunScript(void (*script)(EnemySlot*, int), EnemySlot* e, int index) {
    if (e->state >= ENEMY_STATE_IDLE && e->state <= ENEMY_STATE_AIR) script(e, index);
}

bool BothStanding(const EnemySlot* e) {
    return e->state < ENEMY_STATE_HURT && Pav().state < ENEMY_STATE_HURT;
}

// Between phases, with the phase lost: the items home in and both take the
// refilled life (Dru's bar is full again).
void Refill(EnemySlot* e, int baseHp) {
    RefillBossHp(e, baseHp);
    Pav().hp = e->hp;
}

void StartFinale(EnemySlot* e) {
    AttractAllItems();
    e->age = 1;
    e->state = ENEMY_STATE_IDLE;
    e->phasesLeft = 0;
    EnemySlot& pav = Pav();
    if (e->x - pav.x > 0) {
        e->facing = 1;
        pav.facing = 0;
    } else {
        e->facing = 0;
        pav.facing = 1;
    }
    StartEnemyAction(e, DRU_ACTION_WITHDRAW);
    StartEnemyAction(&pav, PAV_ACTION_WITHDRAW);
}

void RunPhaseEngine(EnemySlot* e, int index) {
    EnemySlot& pav = Pav();
    const bool idle = e->state == ENEMY_STATE_IDLE;
    switch (e->phasesLeft) {
    case 4:
        if (BossPhaseRunning()) {
            RunScript(DruPhaseScript1, e, index);
        } else if (e->hp <= 0) {
            if (BothStanding(e) && e->age >= 1) {
                Refill(e, DRU_BASE_HP);
                e->age = 1;
                e->state = ENEMY_STATE_IDLE;
            }
        } else if (idle && e->age >= 8) {
            e->phasesLeft = 3;
            StartEnemyAction(e, DRU_ACTION_OPENING);
        }
        break;
    case 3:
        // Phase 2 is Pav's to open: the refill waits on Pav and idles it,
        // and Pav goes to its post once it has idled a moment.
        if (BossPhaseRunning()) {
            RunScript(DruPhaseScript2, e, index);
        } else if (e->hp <= 0) {
            if (BothStanding(e) && pav.age >= 1) {
                Refill(e, DRU_BASE_HP);
                pav.age = 1;
                pav.state = ENEMY_STATE_IDLE;
            }
        } else if (pav.state == ENEMY_STATE_IDLE && pav.age >= 8) {
            e->phasesLeft = 2;
            StartEnemyAction(&pav, PAV_ACTION_POST);
            if (pav.x < 400.0f) {
                pav.facing = 0;
                pav.vx = (float)((120 - pav.x) * 0.025);
            } else {
                pav.facing = 1;
                pav.vx = (float)((680 - pav.x) * 0.025);
            }
        }
        break;
    case 2:
        if (BossPhaseRunning()) {
            RunScript(DruPhaseScript3, e, index);
        } else if (e->hp <= 0) {
            if (BothStanding(e) && e->age >= 1) {
                Refill(e, DRU_LAST_BASE_HP);
                e->age = 1;
                e->state = ENEMY_STATE_IDLE;
            }
        } else if (pav.state != ENEMY_STATE_ACTION && idle && e->age >= 1) {
            e->phasesLeft = 1;
            StartEnemyAction(e, DRU_ACTION_OPENING);
            StartEnemyAction(&pav, PAV_ACTION_OPENING);
        }
        break;
    case 1:
        if (BossPhaseRunning()) {
            RunScript(DruPhaseScript4, e, index);
        } else if (e->hp <= 0 && BothStanding(e) && e->age >= 1) {
            StartFinale(e);
        }
        break;
    default: break; // the finale runs in the actions
    }
}

// ---------------------------------------------------------------- the entrance

// Debris falls through the ceiling, faster and faster, while the screen
// shakes; Dru dives in from the upper right at age 380, lands in the middle
// at 400 and slides away to its side.
void FallingDebris(EnemySlot* e) {
    const int a = e->age;
    int c = -1;
    if (a < 56 && a % 48 == 12)
        c = 260;
    else if (a >= 56 && a < 128 && a % 28 == 1)
        c = 250;
    else if (a >= 128 && a < 172 && a % 16 == 1)
        c = 240;
    else if (a >= 172 && a < 204 && a % 4 == 1)
        c = 230;
    else if (a >= 204 && a < 300 && a % 12 == 1)
        c = 210;
    if (c >= 0) {
        const int y = GetRandomUpTo(120) - c;
        const int x = GetRandomUpTo(200) + 300;
        SpawnEffect((float)x, (float)y, EFFECT_DRU_FLASH, 16, 0, 0);
        if (a >= 128) g_shakeTimer = a / 60;
    }
    if (a >= 300 && a < 400 && a % 8 == 1) g_shakeTimer = a / 60;
}

void Land(EnemySlot* e) {
    e->x = 400.0f;
    e->y = 134.0f;
    SpawnImpactFlash(400.0f, 134.0f, 0);
    SpawnHitRing(e);
    SpawnHitEffect(e, 2, 0);
    e->y = 150.0f;
    SpawnHitShockwave(e);
    e->x = 410.0f;
    Flash(16, 16);
    g_freezeTimer = 24;
    g_shakeTimer = 42;
    PlaySoundEffect(SE_HIT01, SOUND_PLAY_BACKGROUND);
    PlaySoundEffect(SE_HIT05, SOUND_PLAY_BACKGROUND);
}

void Entrance(EnemySlot* e) {
    const int a = e->age;
    FallingDebris(e);
    if (a == 324) PlaySoundEffect(SE_ACT04, SOUND_PLAY_BACKGROUND);
    if (a < 380) {
        e->x = -200.0f;
    } else if (a < 400) {
        e->x = (float)(22810 - 56 * a);
        e->y = (float)(28 * a - 11050);
    }
    if (a == 400) Land(e);
    if (a == 401) {
        Flash(16, 16);
        g_slowMotionFrames = 24;
        e->image = ENEMY_IMAGE_MOVE;
        e->facing = 0;
    }
    if (a > 401 && a < 405) {
        e->x = (float)(11610 - 28 * a);
        e->y = (float)(14 * a - 5450);
    }
    if (a == 405) {
        e->vx = -24.0f;
        e->vy = 12.0f;
        g_players[g_activePlayer].facing = 0;
        g_players[g_partnerPlayer].facing = 1;
    }
    if (a > 405 && a < 505) {
        if (e->image == ENEMY_IMAGE_MOVE) {
            // The landing slide, until it has almost stopped.
            e->vx = (float)(e->vx * 0.8);
            e->vy = (float)(e->vy * 0.8);
            if (std::fabs(e->vx) < 1.0f) {
                e->vx = 0.0f;
                e->image = ENEMY_IMAGE_STAND;
            }
        } else if (std::fabs(e->vy) > 0.3f) {
            e->vy = (float)(e->vy * 0.8);
        } else {
            Bob(e);
        }
    }
    if (a >= 505) Bob(e);
    if (a >= 452 && BossMayLeaveEntrance()) StartEnemyAction(e, DRU_ACTION_OPENING);
    Move(e);
}

// ---------------------------------------------------------------- the actions

// Action 0: still, out of reach, until the phase starts at its frame 3.
void Opening(EnemySlot* e) {
    e->hitWindow = 2;
    DampBossVelocity(e, 0.9, 0.5);
    if (e->frame == 3 && e->age == 1) StartBossPhase(e, BossPhaseIndex(e, DRU_PHASE_COUNT));
}

// Whether the spiral fires on this frame of its long last frame.
bool SpiralFires(int age) {
    switch (g_difficulty) {
    case 0: return age % 72 <= 9;
    case 2: return age % 48 <= 24;
    case 3:
    case 4: return age >= 108;
    default: return age % 48 <= 12; // 1, and any value above 4
    }
}

// Action 1: charging, the ring of 64 orbs at frame 4, then the streams for
// as long as Pav stands, with an open window in every 600 frames.
void Spiral(EnemySlot* e) {
    const int tick = Tick();
    e->hitWindow = -2;
    e->airborne = 1;
    if (tick < 128) {
        e->noMapCollision = 2;
        EaseWithFloor(e, Side(e, 568, 232), 362, 0.05, 0.2);
    }
    if (e->frame <= 2) {
        if (g_modeFrame % 4 == 0) g_shakeTimer = std::max(g_shakeTimer, (int32_t)(tick * 0.04));
        if (g_modeFrame % 2 == 0) Sparks(e);
        if (e->frame == 1 && e->age == 1) PlaySoundEffect(SE_SHOT05, SOUND_PLAY_BACKGROUND);
    } else {
        e->noMapCollision = 0;
        if (g_modeFrame % 4 == 0 && g_shakeTimer < 6) g_shakeTimer = 4;
    }
    if (IsHurtOrDowned(Pav())) {
        StartEnemyAction(e, DRU_ACTION_ASIDE);
        return;
    }
    if (e->frame <= 2) return;
    if (e->frame == 4 && e->age == 1) {
        Flash(12, 16);
        FireFromBossSlot(0, 64);
    }
    if (e->age > 64 && e->age % 3 == 0 && SpiralFires(e->age)) {
        const int d = e->age % 256;
        e->image = DRU_IMAGE_SPIRAL;
        SpawnEnemyShot(e, d);
        if (g_difficulty == 4) {
            SpawnEnemyShot(e, (d + 85) % 256);
            SpawnEnemyShot(e, (d + 171) % 256);
        } else {
            SpawnEnemyShot(e, (d + 128) % 256);
        }
        e->image = DRU_IMAGE_SPIRAL - 1;
    }
    if (e->age % 600 >= 480) {
        e->hitWindow = 0;
        if (e->age % 600 == 480) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
    }
}

// Action 2: drifting, open to full hits (armoured while Pav is held), until
// Pav stands again; the phase script then starts over.
void Aside(EnemySlot* e) {
    const EnemySlot& pav = Pav();
    e->hitWindow = pav.holdState != 0 ? -2 : 0;
    e->airborne = 1;
    DampBossVelocity(e, 0.8, 0.2);
    if (pav.state < ENEMY_STATE_HURT) {
        e->age = 0;
        e->frame = 0;
        e->image = ENEMY_IMAGE_AIR;
        e->state = ENEMY_STATE_AIR;
        Tick() = 0;
    }
}

// The last frame ends on the next update, Dru turned toward Pav.
void EndFacingPav(EnemySlot* e) {
    e->age = 179;
    e->facing = e->x - Pav().x > 0 ? 1 : 0;
}

void AimAtPav(EnemySlot* e) {
    const EnemySlot& pav = Pav();
    const int d = GetDirectionBetween((int)e->x, (int)e->y, (int)pav.x, (int)pav.y);
    e->work0 = (uint16_t)(((256 - d) % 256 + 256) % 256);
}

// The beam at Pav, and the fan around it (none on the easiest difficulty).
void FireBeam(EnemySlot* e) {
    SpawnEnemyShot(e, 0);
    e->image = DRU_IMAGE_FAN;
    static const int kFan[5] = {0, 6, 8, 8, 12};
    const int n = g_difficulty <= 4 ? kFan[g_difficulty] : 6;
    for (int i = 0; i < n; i++)
        SpawnEnemyShot(e, i);
    e->image = DRU_IMAGE_BEAM;
}

// Action 4: to the centre, then one volley (or, late in the cycle, six)
// of beams at Pav, whom it first puts into its dash.
void Beam(EnemySlot* e) {
    const int tick = Tick();
    EnemySlot& pav = Pav();
    e->airborne = 1;
    e->hitWindow = -2;
    if (e->work1 == 1) {
        e->work1 = 0;
        StartEnemyAction(e, DRU_ACTION_ASIDE);
        return;
    }
    if (pav.state >= ENEMY_STATE_DOWN && (pav.airborne == 0 || e->hp <= 0)) {
        StartEnemyAction(e, DRU_ACTION_ASIDE);
        return;
    }
    if (tick < 96) {
        e->noMapCollision = 2;
        e->facing = g_players[g_partnerPlayer].facing != 0 ? 0 : 1;
        EaseBossToward(e, 400, 300, 0.025);
    } else if (tick < 128) {
        DampBossVelocity(e, 0.9, 0.2);
    }
    if (e->frame != BEAM_LAST_FRAME) return;
    const int a = e->age;
    if (tick < 30) {
        EndFacingPav(e);
        return;
    }
    if (tick < 360) {
        if (a < 36 && tick % 2 == 0) Sparks(e);
        if (a == 50) {
            StartEnemyAction(&pav, PAV_ACTION_DASH);
            AimAtPav(e);
        }
        if (a == 56) {
            Flash(6, 8);
            g_shakeTimer = 28;
            FireBeam(e);
        }
        if (a == 99) EndFacingPav(e);
        return;
    }
    if (a < 36) {
        const float tx = pav.x < 400.0f ? 550.0f : 250.0f;
        const float ty = pav.y < 300.0f ? 440.0f : 160.0f;
        EaseBossToward(e, tx, ty, 0.016666668);
        if (tick % 2 == 0) Sparks(e);
    } else {
        DampBossVelocity(e, 0.9, 0.2);
    }
    for (int k = 0; k < 6; k++) {
        if (a == 50 + 12 * k) {
            if (k == 0) StartEnemyAction(&pav, PAV_ACTION_DASH);
            AimAtPav(e);
        }
        if (a == 56 + 12 * k) {
            Flash(6, 8);
            g_shakeTimer = 24;
            FireBeam(e);
        }
    }
    if ((a >= 50 && a < 56) || (a >= 110 && a < 180)) e->hitWindow = 0;
    if (a == 110) SpawnEnemyPopup(e, POPUP_OPEN_WINDOW);
}

// Action 7: seeds scattered round Dru from frame 7, faster on the harder
// difficulties, until Pav has lain on the ground a while.
void Seeds(EnemySlot* e) {
    e->hitWindow = -2;
    DampBossVelocity(e, 0.9, 0.2);
    if (e->frame < SEED_FROM_FRAME) return;
    const EnemySlot& pav = Pav();
    if (pav.state == ENEMY_STATE_DOWN && pav.airborne == 0 && pav.age >= PAV_LYING_STILL_AGE) return;
    static const int kEvery[5] = {16, 12, 10, 6, 4};
    const int every = g_difficulty <= 4 ? kEvery[g_difficulty] : 12;
    if (e->age % every == 0) SpawnEnemyShot(e, e->age / 12);
}

// Action 8: out of reach, across to the far lower corner.
void Crossing(EnemySlot* e) {
    e->hitWindow = 2;
    if (e->frame == 0)
        e->facing = e->x <= 400.0f ? 1 : 0;
    else
        EaseBossToward(e, Side(e, 740, 60), 450, 0.025);
}

// Action 10: circling, facing Pav, while the frame fires the orbit shot.
void Orbit(EnemySlot* e) {
    const int tick = Tick();
    const EnemySlot& pav = Pav();
    e->hitWindow = -2;
    if (e->age >= 36) {
        if (e->work1 == 1) {
            e->work1 = 0;
            StartEnemyAction(e, DRU_ACTION_ASIDE);
            return;
        }
        if (pav.state >= ENEMY_STATE_DOWN && (pav.airborne == 0 || e->hp <= 0)) {
            StartEnemyAction(e, DRU_ACTION_ASIDE);
            return;
        }
    }
    EaseTowardOrbitPoint(e, tick, 0);
    e->facing = FacingToward(*e, pav);
    if (e->frame <= 5 && tick % 2 == 0) Sparks(e);
}

// The fight is won: both leave with their bursts, the score is paid and the
// area ends with the clear music.
void Defeat(EnemySlot* e) {
    EnemySlot& pav = Pav();
    g_shakeTimer = 40;
    SpawnDefeatBurst(e);
    SpawnImpactFlash(400.0f, 300.0f, 0);
    SpawnEffect(400.0f, 300.0f, EFFECT_BOSS_SHOCKWAVE, 56, 0, 0);
    PlaySoundEffect(SE_EDEAD, SOUND_PLAY_BACKGROUND);
    PlaySoundEffect(SE_HIT01, SOUND_PLAY_BACKGROUND);
    e->state = ENEMY_STATE_FREE;
    e->age = 0;
    e->phasesLeft = 0;
    Flash(32, 28);
    pav.state = ENEMY_STATE_FREE;
    SpawnDefeatBurst(&pav);
    g_score += e->scoreValue;
    if (g_areaEndCounter == 0) {
        // The clear time saturates at 65535 frames (a fight can run that
        // long: a phase that times out goes on).
        ClearArea();
        g_slowMotionFrames = 28;
    }
}

void Collide(EnemySlot* e) {
    e->vx = e->vy = 0.0f;
    g_shakeTimer = 48;
    g_freezeTimer = 16;
    Flash(12, 16);
    e->x = 400.0f;
    SpawnHitEffect(e, 2, 0);
    SpawnHitRing(e);
    e->x = e->facing == 1 ? 420.0f : 380.0f;
    e->y = 300.0f;
    SpawnImpactFlash(400.0f, 300.0f, 0);
    PlaySoundEffect(SE_HIT01, SOUND_PLAY_BACKGROUND);
    PlaySoundEffect(SE_HIT05, SOUND_PLAY_BACKGROUND);
    if (e->phasesLeft == 0) e->work0 = COLLIDED;
}

// Action 11: to the side, then the rush at 72 a frame into Pav; the two
// meet at the centre. In phase 3 the collision throws out a ring of 96
// invisible shots and leaves Dru open.
void Rush(EnemySlot* e) {
    const int tick = Tick();
    e->hitWindow = -2;
    if (e->frame <= 4 && e->age < 32 && tick % 2 == 0) Sparks(e);
    if (e->frame < RUSH_FROM_FRAME) {
        EaseBossToward(e, Side(e, 750, 50), 300, 0.1);
        return;
    }
    if (e->phasesLeft == 0 && e->work0 == COLLIDED) {
        Defeat(e);
        return;
    }
    if (e->frame == RUSH_FROM_FRAME && e->age == 1) PlaySoundEffect(SE_ACT01, SOUND_PLAY_BACKGROUND);
    const float n = e->x + e->vx;
    const bool left = e->facing == 1;
    const bool short_ = left ? n > 420.0f : n < 380.0f;
    if (short_) {
        e->vx = left ? -72.0f : 72.0f;
    } else {
        if (e->vx != 0.0f) Collide(e);
        if (e->age % 4 == 0) {
            if (Pav().state < ENEMY_STATE_HURT) {
                SpawnEffect(400.0f, 292.0f, EFFECT_DRU_STRIKE, 6, 0, 0);
                Flash(2, 8);
                PlaySoundEffect(SE_HIT07, SOUND_PLAY_BACKGROUND);
            }
            if (g_shakeTimer < 8) g_shakeTimer = 8;
        }
    }
    if (tick == RING_TICK) {
        Flash(12, 16);
        g_shakeTimer = 32;
        SpawnEffect(400.0f, 300.0f, EFFECT_BOSS_SHOCKWAVE, 56, 0, 0);
        const float x = e->x;
        e->x = 400.0f;
        FireFromBossSlot(0, RING_SHOTS);
        e->x = x;
    }
    if (tick == RING_TICK + 1 || tick == RING_TICK + 2)
        SpawnEffect(400.0f, 300.0f, EFFECT_BOSS_SHOCKWAVE, 56, 0, 0);
    if (tick >= OPEN_FROM_TICK) e->hitWindow = 0;
}

// Action 12: to the far side, charging, then the last rush.
void Withdraw(EnemySlot* e) {
    EaseWithFloor(e, Side(e, 730, 70), 300, 0.05, 0.5);
    e->hitWindow = -2;
    if (e->vx == 0.0f && e->age % 2 == 0) Sparks(e);
    if (e->age == 72) PlaySoundEffect(SE_ACT06, SOUND_PLAY_BACKGROUND);
    if (e->age == 150) PlaySoundEffect(SE_SHOT05, SOUND_PLAY_BACKGROUND);
    if (e->age >= 275) StartEnemyAction(e, DRU_ACTION_RUSH);
}

// (age div 6) mod 4, the second row of the image while moving backward.
int MoveCycle(const EnemySlot* e) {
    const bool backward = (e->facing == 1 && e->vx > 0.0f) || (e->facing == 0 && e->vx < 0.0f);
    return (e->age / 6) % 4 + (backward ? 4 : 0);
}

} // namespace

// ---------------------------------------------------------------- shared by the pair

int Boss2OrbitAngle(int tick) {
    if (tick < 600) return tick / 2;
    if (tick < 750) return tick - 300;
    if (tick < 850) return 2 * tick - 1050;
    return 3 * tick - 1900;
}

void EaseTowardOrbitPoint(EnemySlot* e, int tick, int halfTurns) {
    const int d = (Boss2OrbitAngle(tick) + 128 * halfTurns) % 256;
    const int x = (int)(g_cosTable[d] * 1.171875 + 400);
    const int y = (int)(g_negSinTable[d] * 0.625 + 300);
    EaseBossToward(e, (float)x, (float)y, 0.1);
}

uint8_t FacingToward(const EnemySlot& self, const EnemySlot& other) {
    return other.x - self.x > 0 ? 0 : 1;
}

void EaseWithFloor(EnemySlot* e, float x, float y, double rate, double floor) {
    EaseBossToward(e, x, y, rate);
    if (std::fabs(e->vx) < floor) e->vx = 0.0f;
    if (std::fabs(e->vy) < floor) e->vy = 0.0f;
}

void TakeStrikeDamage(int damage) {
    EnemySlot& dru = Dru();
    dru.hp = (int16_t)std::max(dru.hp - damage, 1);
}

// ---------------------------------------------------------------- roles

void DruBehaviour(EnemySlot* e, int index) {
    if (e->state != ENEMY_STATE_APPEAR) RunPhaseEngine(e, index);
    if (!BossPhaseRunning()) {
        e->hitWindow = 2;
        if (Pav().state >= ENEMY_STATE_DOWN && Pav().airborne) StartEnemyAction(e, DRU_ACTION_ASIDE);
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
        // Stopped by the arena's edge while flying: it turns round.
        if (std::fabs(e->vx) >= 1.0f && (int)e->x == e->xHistory[0] && e->age > 0)
            e->facing = e->facing ? 0 : 1;
        break;
    default: break;
    }
}

void DruActionHandler(EnemySlot* e) {
    switch (e->action) {
    case DRU_ACTION_OPENING: Opening(e); break;
    case DRU_ACTION_SPIRAL: Spiral(e); break;
    case DRU_ACTION_ASIDE: Aside(e); break;
    case DRU_ACTION_BEAM: Beam(e); break;
    case DRU_ACTION_SEEDS: Seeds(e); break;
    case DRU_ACTION_CROSSING: Crossing(e); break;
    case DRU_ACTION_ORBIT: Orbit(e); break;
    case DRU_ACTION_RUSH: Rush(e); break;
    case DRU_ACTION_WITHDRAW: Withdraw(e); break;
    default: break; // actions 3, 5, 6 and 9 have rows but are never started
    }
}

int DruAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: return e->image == ENEMY_IMAGE_MOVE ? MoveCycle(e) : (e->age / 7) % 8;
    case ENEMY_STATE_IDLE:
    case ENEMY_STATE_AIR:
    case 5: return (e->age / 7) % 8;
    case ENEMY_STATE_MOVE: return MoveCycle(e);
    case ENEMY_STATE_ACTION:
        switch (e->action) {
        case DRU_ACTION_SPIRAL:
        case DRU_ACTION_BEAM: return (g_bossPhase.tick / 7) % 8;
        case DRU_ACTION_ASIDE: return (g_modeFrame / 6) % 2;
        case DRU_ACTION_CROSSING: return MoveCycle(e);
        case DRU_ACTION_WITHDRAW:
            if (e->vx == 0.0f) return (e->age / 7) % 8;
            e->image = ENEMY_IMAGE_MOVE; // for this draw only
            return MoveCycle(e);
        default: return e->frame;
        }
    case ENEMY_STATE_DOWN:
        if (e->airborne) {
            if (std::fabs(e->vy) < 1.0f) return 1;
            if (e->vy < 0.0f) return 0;
            return (e->age / 4) % 3 + 2;
        }
        return std::clamp((e->age - 500) / 4 + 5, 5, 7);
    default: return 0; // hurt and anything else
    }
}
