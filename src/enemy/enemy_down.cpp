// Hurt, down, death and chain end: the stun of a hit enemy, the flight and
// landings of a downed one (carried and thrown by grabs included), get-up,
// death with its score, the next wave or the area clear, the boss rules of
// defeat and recovery, and the close of the running chain.
#include <cmath>

#include "enemy/enemy.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

constexpr int kDeathAge = 532;
constexpr int kLandingAge = 500;
constexpr int kGetUpAge = 556;
constexpr int kKdeGetUpAge = 800;
constexpr int kBossRecoveryAge = 556;
constexpr int kBossRecoveryAgeInStun = 9999;
constexpr int kBounceShake = 24;
constexpr int kBounceChainHold = 36;
constexpr int kAirReleaseHitWindow = 200;

// The hurt and down states keep 8 entries of the position trail.
void ShiftPositionTrail(EnemySlot* e) {
    for (int k = 7; k >= 1; k--) {
        e->xHistory[k] = e->xHistory[k - 1];
        e->yHistory[k] = e->yHistory[k - 1];
    }
    e->xHistory[0] = (int16_t)e->x;
    e->yHistory[0] = (int16_t)e->y;
}

void FaceActivePlayer(EnemySlot* e) {
    e->facing = GetActivePlayer()->x - e->x > 0.0f ? 0 : 1;
}

bool IsHurtOrDown(const EnemySlot& e) {
    return e.state == ENEMY_STATE_HURT || e.state == ENEMY_STATE_DOWN;
}

// A recovering boss starts its phase script over: the partner in slot 1 its
// second clock when that one runs, any other its first.
void RestartPhaseClock(const EnemySlot* e) {
    if (e->slotIndex == 1 && g_bossPhase.tick2 > 0)
        g_bossPhase.tick2 = 0;
    else
        g_bossPhase.tick = 0;
}

void ReleaseHold(EnemySlot* e) {
    e->holdState = 0;
    e->hidden = 0;
    e->noMapCollision = 0;
}

void RaiseShake(int32_t atLeast) {
    if (g_shakeTimer < atLeast) g_shakeTimer = atLeast;
}

// Carried or thrown by a grab: the hold object leads and the enemy follows.
// Under the flight prediction the hold object is only read.
void UpdateHeldEnemy(EnemySlot* e) {
    const bool predicting = g_enemyFlightPrediction != 0;
    // Mended: a hold link that names no attack object or no player record
    // lets go instead of reading outside the tables.
    if (e->holdObjectIndex >= ATTACK_OBJECT_COUNT || e->holderIndex >= 3) {
        ReleaseHold(e);
        return;
    }
    AttackObject& g = g_attackObjects[e->holdObjectIndex];
    if (e->age > 180 && g_players[e->holderIndex].holdingEnemy == 0) {
        ReleaseHold(e);
        return;
    }
    auto ride = [&] {
        e->x = g.x;
        e->y = g.y;
        e->vx = e->x - e->xHistory[0];
        e->vy = e->y - e->yHistory[0];
    };
    if (g.state == ATTACK_STATE_SPENT) {
        ride();
        if (g.param0 == 2) { // carried
            e->noMapCollision = 2;
            if (g.age >= 46) {
                if (!predicting) {
                    g.state = ATTACK_STATE_STOPPED;
                    g.age = 0;
                }
                ReleaseHold(e);
                e->vy = -5.0f;
            }
            return;
        }
        if (e->holdState != 2) return;
        // Thrown: once the throw has a speed, the enemy meets the map and
        // the throw ends on the floor or at a side of the arena.
        if (g.vx == 0.0f && g.vy == 0.0f) return;
        CollideEnemyWithMap(e);
        int end = -1;
        if (e->airborne == 0)
            end = 0;
        else if ((e->vx < 0.0f && e->x - 10 <= 14) || (e->vx > 0.0f && e->x + 10 >= 785))
            end = 1;
        if (end >= 0 && !predicting) {
            g.state = ATTACK_STATE_STOPPED;
            g.age = 0;
            g.param0 = (int16_t)end;
        }
        return;
    }
    if (g.age != 0) return;
    ride();
    if (g.param0 == 2) {
        ReleaseHold(e);
        e->vy = -4.0f;
    }
}

// Gravity while airborne by knock-back kind; false during the stun hang,
// which takes no vertical step.
bool ApplyDownGravity(EnemySlot* e, bool stopped) {
    switch (e->knockback) {
    case KNOCKBACK_STUN_HANG:
        if (e->age < 8) return false;
        if (!stopped) e->vy += 0.56;
        if (e->vy > 7.0f) e->vy = 7.0f;
        break;
    case KNOCKBACK_BLOW_AWAY:
        if (!stopped) e->vy += e->heavyFall ? 0.6 : 0.5;
        if (e->vy > (e->heavyFall ? 8.0f : 12.0f)) e->vy = e->heavyFall ? 8.0f : 12.0f;
        break;
    case KNOCKBACK_LAUNCH:
    case KNOCKBACK_POP_UP:
        if (!stopped) e->vy += e->vy < -1.0f ? 0.35 : 0.6;
        if (e->vy > 8.0f) e->vy = 8.0f;
        break;
    case KNOCKBACK_SLAM: break; // keeps its downward speed
    case KNOCKBACK_TRIP:
        if (!stopped) {
            e->vx *= 0.95;
            e->vy = -0.6f;
            if (e->age > 8) {
                e->knockback = KNOCKBACK_POP_UP;
                e->age = 0;
            }
        }
        break;
    case KNOCKBACK_FLING:
        if (!stopped) e->vy += 0.3;
        if (e->vy > 8.0f) e->vy = 8.0f;
        break;
    default:
        if (!stopped) e->vy += 0.56;
        if (e->vy > 7.0f) e->vy = 7.0f;
        break;
    }
    return true;
}

// Kdf leaves its red trail in these flights.
bool LeavesKdfTrail(int knockback) {
    return knockback == KNOCKBACK_BLOW_AWAY || knockback == KNOCKBACK_LAUNCH || knockback == KNOCKBACK_SLAM ||
           knockback == KNOCKBACK_FLING;
}

// An ordinary enemy lying down: it gets up alive, or dies once it has lain
// still long enough.
void UpdateOrdinaryDown(EnemySlot* e, bool wasAirborne) {
    if (e->hp > 0) {
        if (e->type == ENEMY_TYPE_HUL) {
            e->floorHits = 2;
            return;
        }
        const int getUp = e->type == ENEMY_TYPE_KDE ? kKdeGetUpAge : kGetUpAge;
        if (e->age < getUp) return;
        if (!e->airborne) { // in the air it stays down and its clock starts over
            e->image = ENEMY_IMAGE_STAND;
            e->state = ENEMY_STATE_IDLE;
        }
        e->age = 0;
        e->vx = 0.0f;
        e->holdState = 0;
        e->comboDamage = 0;
        e->floorHits = 0;
        FaceActivePlayer(e);
        if (g_difficulty == DIFFICULTY_HARD)
            e->hitWindow = 48;
        else if (g_difficulty >= DIFFICULTY_VERY_HARD)
            e->hitWindow = 64;
        return;
    }
    if (wasAirborne && !e->airborne && e->knockback != KNOCKBACK_SLAM) e->age = 0;
    if (e->age < kDeathAge || e->airborne) return;

    e->state = ENEMY_STATE_FREE;
    e->age = 0;
    if (g_enemyFlightPrediction) return; // only the copy dies
    g_shakeTimer = 16;
    SpawnDefeatBurst(e);
    PlaySoundEffect(SE_EDEAD, 1);
    if (e->type == ENEMY_TYPE_FAC) {
        // A Fac takes every Kde of the area with it, whoever summoned them.
        for (int i = 0; i < g_enemySlotCount && i < ENEMY_SLOT_COUNT; i++) {
            EnemySlot& k = g_enemySlots[i];
            if (k.state == ENEMY_STATE_FREE || k.type != ENEMY_TYPE_KDE) continue;
            k.state = ENEMY_STATE_FREE;
            SpawnDefeatBurst(&k);
        }
    }
    g_score += e->scoreValue;
    if (g_areaEndCounter != 0) return;
    for (int i = 0; i < g_enemySlotCount && i < ENEMY_SLOT_COUNT; i++)
        if (g_enemySlots[i].state != ENEMY_STATE_FREE) return;
    if (!LoadNextEnemyWave()) ClearArea();
}

// A downed boss: the final defeat of the fight, or its recovery.
void UpdateBossDown(EnemySlot* e, bool wasAirborne) {
    const bool predicting = g_enemyFlightPrediction != 0;
    EnemySlot& boss = g_enemySlots[0];
    EnemySlot& partner = g_enemySlots[1];
    const bool defeatStage = g_stage == 1 || g_stage == 4 || g_stage == 5 || g_stage == 6;
    if (defeatStage && boss.hp <= 0 && boss.phasesLeft == 1) {
        if (wasAirborne && !e->airborne && e->knockback != KNOCKBACK_SLAM) e->age = 0;
        if (predicting) return;
        g_slowMotionFrames = 2;
        // The fight ends once both have lain still and this one is down.
        const bool settling = (IsHurtOrDown(boss) && boss.age < kDeathAge) ||
                              (IsHurtOrDown(partner) && partner.age < kDeathAge) || e->airborne;
        if (!settling) {
            g_shakeTimer = 16;
            SpawnDefeatBurst(&boss);
            PlaySoundEffect(SE_EDEAD, 1);
            boss.state = ENEMY_STATE_FREE;
            boss.age = 0;
            boss.phasesLeft = 0;
            g_flashTimer = g_flashLength = 16;
            if (g_stage < 5) {
                SpawnDefeatBurst(&partner);
                partner.state = ENEMY_STATE_FREE;
            }
            g_score += boss.scoreValue;
            if (g_areaEndCounter == 0) ClearArea();
        }
    } else {
        const int recovery = g_bossStunWindow != 0 ? kBossRecoveryAgeInStun : kBossRecoveryAge;
        bool held = false;
        if (e->type == ENEMY_TYPE_ZET && boss.phasesLeft <= 2 && (partner.hp <= 0 || boss.phasesLeft <= 1)) {
            e->hitWindow = 2;
            held = true;
        }
        // Partners of one fight get up together.
        const auto downFor = [](const EnemySlot& other) {
            return other.state == ENEMY_STATE_HURT ||
                   (other.state == ENEMY_STATE_DOWN && other.age < kGetUpAge);
        };
        if ((e->type == ENEMY_TYPE_DRU || e->type == ENEMY_TYPE_VAU) && downFor(partner)) held = true;
        if ((e->type == ENEMY_TYPE_PAV || e->type == ENEMY_TYPE_SUG) && downFor(boss)) held = true;
        if (!held && e->age >= recovery) {
            if (!e->airborne) {
                e->image = ENEMY_IMAGE_STAND;
                e->state = ENEMY_STATE_IDLE;
            }
            e->age = 0;
            e->vx = 0.0f;
            e->hitWindow = 64;
            e->holdState = 0;
            e->comboDamage = 0;
            e->floorHits = 0;
            if (!predicting) RestartPhaseClock(e);
            FaceActivePlayer(e);
        }
    }
    if (!predicting && g_stage == 2 && boss.hp <= 0 && boss.phasesLeft == 1) g_slowMotionFrames = 2;
}

} // namespace

void CloseChain() {
    g_lastChainLength = g_chainCount;
    if (g_maxChain < g_chainCount) g_maxChain = g_chainCount;
    // The award reads the bonus marks, so it comes before anything is cleared.
    AwardCp(CP_AWARD_CHAIN_END, 0);
    g_chainCount = 0;
    g_chainEndTimer = 128;
    g_lastChainDamage = g_chainDamage;
    g_chainDamage = 0;
    g_chainTarget = INDEX_NONE;
    g_correctionRate = 1.0f;
    g_cpBase = 1;
    g_tagComboCount = 0;
    if (g_practiceMode) {
        g_itemCount = 0;
        g_cpTotal = 0;
    }
    for (int i = 0; i < 6; i++)
        if (g_chainBonusMarks[i] != 0) g_chainBonusMarkTimers[i] = 129;
    if (g_practiceMode) {
        g_specialGauge = SPECIAL_GAUGE_MAX;
        g_stockGauge = (uint16_t)(g_maxStocks * STOCK_UNIT);
    }
    if (g_bossStage <= 0 || g_bossPhase.active) AttractAllItems();
}

void StoreAreaClearTime() {
    // Mended: the clear time saturates at 65535 frames instead of wrapping
    // in its 16 bits, which after 18 minutes would store a false best time.
    int32_t t = (g_modeFrame - g_bossIntroFrame) - PLAY_FRAME_START;
    if (t > 65535) t = 65535;
    if (t < 0) t = 0;
    g_areaClearTime = (uint16_t)t;
    g_runTime += g_areaClearTime;
}

void ClearArea() {
    g_slowMotionFrames = 24;
    StoreAreaClearTime();
    g_areaEndCounter = 1;
    StopSoundHandle(g_bgmHandle);
    ReleaseSound(g_bgmHandle, 0);
    g_bgmHandle = LoadSoundFile("Resource\\BGM\\00.bgm", 3, -1);
    if (g_bgmVolume > 0) {
        PlaySoundHandle(g_bgmHandle, SOUND_PLAY_BACKGROUND, 1);
        SetSoundVolume(VolumeLevel(g_bgmVolume), g_bgmHandle);
    }
}

void UpdateEnemyHurt(EnemySlot* e, int index) {
    (void)index;
    ShiftPositionTrail(e);
    e->image = ENEMY_IMAGE_HURT;
    if (e->type == ENEMY_TYPE_HUL && e->hp < e->maxHp) e->hp = e->maxHp;
    const bool stopped = e->hitStop != 0;
    float step = 0.0f;
    if (e->airborne) {
        if (!(e->knockback == KNOCKBACK_STUN_HANG && e->age < 8)) {
            if (!stopped) {
                e->vy += 0.56;
                e->vx = ComputeWeightedAverage(e->vx, 0.0f, 24, 1);
            }
            // Whole pixels only: the vertical step is truncated.
            step = std::trunc(e->vy);
        }
        if (e->vy > 7.0f) e->vy = 7.0f;
        if (std::fabs(e->vx) < 0.2f) e->vx = 0.0f;
    } else {
        if (!stopped) {
            e->vy = 0.0f;
            e->vx = 4 * e->vx / 5;
        }
        if (std::fabs(e->vx) < 0.2f) e->vx = 0.0f;
    }
    if (!stopped) {
        e->x += e->vx;
        e->y += step;
    }
    CollideEnemyWithMap(e);

    if (e->age < (int32_t)e->stunTime || g_bossStunWindow != 0) return;
    if (e->airborne) {
        e->image = ENEMY_IMAGE_AIR;
        e->state = ENEMY_STATE_AIR;
    } else {
        e->image = ENEMY_IMAGE_STAND;
        e->state = ENEMY_STATE_IDLE;
    }
    e->age = 0;
    e->comboDamage = 0;
    e->floorHits = 0;
    FaceActivePlayer(e);
    // The stage-2 and stage-4 pairs keep their last phase's clock running
    // through a stun.
    const bool keepClock = (g_stage == 2 || g_stage == 4) && g_enemySlots[0].phasesLeft == 1;
    if (e->isBoss && !keepClock) RestartPhaseClock(e);
}

// With g_enemyFlightPrediction set (the tag-in dash aiming at a copy of the
// slot) only the slot given changes: no chain close, score, effects, shake,
// sounds, music, hold objects, launch hitboxes, waves or other slots. Its
// random draws are still made, as they would be in the real frame.
void UpdateEnemyDowned(EnemySlot* e, int index) {
    const bool predicting = g_enemyFlightPrediction != 0;
    const float x0 = e->x, y0 = e->y;
    ShiftPositionTrail(e);
    e->image = ENEMY_IMAGE_DOWN;
    if (e->noMapCollision != 0) {
        e->noMapCollision--;
        if (e->vy > 0.0f) e->noMapCollision = 0;
    }
    if (e->type == ENEMY_TYPE_HUL && e->hp < e->maxHp) e->hp = e->maxHp;
    if (e->holdState != 0) {
        UpdateHeldEnemy(e);
        return;
    }

    const bool stopped = e->hitStop != 0;
    const bool odd = e->age % 2 == 1;
    bool verticalStep = true;
    if (e->airborne) {
        if (e->type == ENEMY_TYPE_KDF) {
            if (!stopped) {
                if (odd && LeavesKdfTrail(e->knockback)) {
                    const int variant = GetRandomUpTo(255);
                    if (!predicting) SpawnEffect(e->x, e->y, EFFECT_DOWN_SPARK_RED, 12, variant, 0);
                }
                if (e->age == 1) SpawnLaunchHitbox(x0, y0, 0, index);
            }
        } else if (e->heavyFall && !stopped && odd) {
            const int variant = GetRandomUpTo(255);
            if (!predicting) SpawnEffect(e->x, e->y, EFFECT_DOWN_SPARK, 12, variant, 0);
        }
        verticalStep = ApplyDownGravity(e, stopped);
    } else {
        e->heavyFall = 0;
        e->launchKnocks = 0; // a flung Kdf's count of the flying Kdf it knocked
        if (e->hp <= 0)
            e->hitWindow = 2;
        else if (g_bossStunWindow != 0)
            e->hitWindow = 0;
        else if (g_difficulty >= DIFFICULTY_HARD)
            e->hitWindow = 2;
        else
            e->hitWindow = (e->hitWindow >= 1 && e->hitWindow <= 3) ? 2 : 0;
        if (!stopped) {
            e->vy = 0.0f;
            e->vx = 4 * e->vx / 5;
        }
        if (std::fabs(e->vx) < 0.2f) e->vx = 0.0f;
        // The get-up and death clocks jump ahead on the first grounded update.
        if (e->knockback != KNOCKBACK_SLAM && e->age < kLandingAge) {
            e->age = kLandingAge;
            if (e->type == ENEMY_TYPE_KDF && !predicting) {
                RaiseShake(18);
                SpawnImpactBlast(e, 0);
            }
        }
    }

    if (!stopped) {
        e->x += e->vx;
        if (verticalStep) e->y += e->vy;
    }
    const bool wasAirborne = e->airborne != 0;
    CollideEnemyWithMap(e);

    bool holdRuns = true;
    if (e->knockback == KNOCKBACK_BLOW_AWAY && e->airborne && e->heavyFall == 0 && e->x == e->xHistory[0] &&
        !stopped) {
        // The wall undid the move: one bounce back, heavier from now on.
        e->heavyFall = 1;
        e->facing = 1 - e->facing;
        e->vx *= -0.1;
        e->vy = -9.0f;
        e->hitStop = 8;
        e->age = 0;
        if (e->chainHoldTimer > 0) e->chainHoldTimer = kBounceChainHold;
        if (!predicting) {
            g_shakeTimer = kBounceShake;
            SpawnImpactBlast(e, 1);
        }
    } else if (e->knockback == KNOCKBACK_SLAM && e->heavyFall == 0 && e->y == e->yHistory[0]) {
        if (stopped) {
            holdRuns = false;
        } else {
            // A slam bounces once off the floor, higher after a short fall.
            e->heavyFall = 1;
            e->airborne = 1;
            e->knockback = KNOCKBACK_STUN;
            e->vy = e->age <= 3 ? -9.0f : -5.0f;
            e->hitStop = 16;
            e->age = 0;
            if (e->chainHoldTimer > 0) e->chainHoldTimer = kBounceChainHold;
            if (!predicting) {
                g_shakeTimer = kBounceShake;
                SpawnImpactBlast(e, 0);
            }
        }
    }

    // The chain on this enemy lives while its hold runs; released in the
    // air, the enemy cannot be hit until it lands. A bounce's hit-stop
    // already holds it in the frame of the bounce.
    if (holdRuns && e->hitStop == 0 && e->chainHoldTimer > 0) {
        e->chainHoldTimer--;
        if (e->chainHoldTimer == 0 || e->hitWindow > 0) {
            if (g_chainTarget == index && !predicting) CloseChain();
            if (e->airborne) e->hitWindow = kAirReleaseHitWindow;
        }
    }

    if (e->chainHoldTimer == 0 && !e->airborne && e->hasLanded == 0) {
        e->hasLanded = 1;
        e->floorHits++;
        if (g_difficulty == DIFFICULTY_NORMAL && e->floorHits > 1) e->hitWindow = 2;
    }

    if (e->isBoss)
        UpdateBossDown(e, wasAirborne);
    else
        UpdateOrdinaryDown(e, wasAirborne);
}
