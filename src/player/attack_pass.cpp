// The once-per-frame pass over the attack objects: player hitboxes move or
// ride their owner, hit enemies, meet the map and age; enemy shots go to the
// enemy side. A player hit settles, in this order: chain target, guard and
// armour, the boss stun window, tag combo and chain bonus marks, chain count,
// score, special gauge, chain hold, damage and correction decay, knock-back,
// hit-stop, the character's own reaction, items and the boss-phase end.
#include <algorithm>

#include "enemy/enemy.h"
#include "player/characters.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

uint8_t g_chainMarkEarned[6];
uint8_t g_chainFeats[2][3];
uint16_t g_tagComboCount;

namespace {

// Chain bonus marks.
enum : int {
    MARK_NEW_TARGET = 1,  // a tag combo that moved the chain to another enemy
    MARK_CHARGED = 2,     // a tag combo by a charged object
    MARK_FEATS = 3,       // three of the six feats done in this chain
    MARK_SPECIAL = 4,     // a tag combo by the screen special
    MARK_DASH_ATTACK = 5, // a tag combo by the dash attack
};

constexpr double kMarkBonus[6] = {0.0, 0.2, 0.1, 0.1, 0.1, 0.1};

void RaiseShake(int32_t atLeast) {
    if (g_shakeTimer < atLeast) g_shakeTimer = atLeast;
}

void SpawnItemsAt(const EnemySlot* e, int count) {
    for (int i = 0; i < count; i++)
        SpawnItem(e->x, e->y, e->slotIndex);
}

void FollowEnemy(int slot) {
    g_cameraMode = CAMERA_MODE_ENEMY;
    g_cameraEnemy = slot;
}

// The screen special and its follow-ups: moves from 18 (Ko), 21 (Ve) or
// 19 (Du) on.
bool IsScreenSpecialMove(int character, int move) {
    switch (character) {
    case CHARACTER_KO: return move >= KO_MOVE_SCREEN_SPECIAL;
    case CHARACTER_VE: return move >= VE_MOVE_SCREEN_SPECIAL;
    case CHARACTER_DU: return move >= DU_MOVE_SCREEN_SPECIAL;
    default: return false;
    }
}

void EarnMark(int mark, const EnemySlot* e) {
    if (g_chainMarkEarned[mark - 1]) return;
    SpawnItemsAt(e, 16);
    g_correctionRate += kMarkBonus[mark];
    AwardCp(CP_AWARD_HIT, 0);
    for (int i = 0; i < 6; i++) {
        if (g_chainBonusMarks[i] != 0) continue;
        g_chainBonusMarks[i] = (uint8_t)mark;
        g_chainBonusMarkTimers[i] = 1;
        break;
    }
    g_chainMarkEarned[mark - 1] = 1;
}

int CountFeats() {
    int n = 0;
    for (const auto& record : g_chainFeats)
        for (uint8_t f : record)
            if (f) n++;
    return n;
}

// An airborne owner of an attached object is held up by its hit.
void AirBounce(PlayerState* o, const AttackObject* obj) {
    if (!o->airborne || obj->freeFlying) return;
    o->vx *= 0.25;
    if (o->vy > -5.5f) o->vy = -5.5f;
}

int InvulnerabilityAfterHitStop(int hitStop) {
    return 1 + (int)(1.5 * hitStop);
}

// Damage through armour: divided by difficulty, capped, and multiplied for
// the late moves.
int ArmourDamage(const AttackObject* obj, const PlayerState* o, const ActionRecord& a) {
    static constexpr int kDivisor[5] = {2, 3, 4, 6, 3};
    static constexpr int kCap[5] = {0, 0, 150, 100, 150}; // 0: none
    const int difficulty = g_difficulty <= DIFFICULTY_EXTRA ? (int)g_difficulty : (int)DIFFICULTY_EASY;
    int d = a.damage / kDivisor[difficulty];
    if (obj->charged) d = (int)(d * 1.75);
    if (kCap[difficulty] != 0 && d > kCap[difficulty]) d = kCap[difficulty];
    const int move = MoveOfAction(obj->ownerAction);
    if (IsScreenSpecialMove(o->character, move)) d *= o->character == CHARACTER_DU ? 5 : 3;
    return d < 1 ? 1 : d;
}

double SpecialGaugeFactor() {
    static constexpr double kByDifficulty[5] = {1.2, 1.0, 0.8, 0.65, 0.65};
    const bool du = g_players[0].character == CHARACTER_DU || g_players[1].character == CHARACTER_DU;
    const int difficulty = g_difficulty <= DIFFICULTY_EXTRA ? (int)g_difficulty : (int)DIFFICULTY_EASY;
    return (du ? 1.15 : 1.0) * kByDifficulty[difficulty];
}

int16_t AddSaturated(int16_t total, int d) {
    const int sum = total + d;
    return (int16_t)(sum > 32767 ? 32767 : sum);
}

// The knock-back kinds of the table; any other kind changes neither state
// nor velocity.
void KnockBack(EnemySlot* e, PlayerState* o, const AttackObject* obj, int kind, bool killed) {
    const float s = obj->facing ? -1.0f : 1.0f;
    e->knockback = (uint8_t)kind;
    e->age = 0;
    switch (kind) {
    case KNOCKBACK_STUN:
    case KNOCKBACK_STUN_HANG:
    case KNOCKBACK_STUN_2:
        if (e->airborne) {
            e->vx = 0.05 * s;
            if (e->vy > -5.5f) e->vy = -5.5f;
        } else {
            e->vx = 6 * s;
            if (killed && e->vy > -7.5f) e->vy = -7.5f;
        }
        if (killed) {
            e->state = ENEMY_STATE_DOWN;
            e->airborne = 1;
        } else if (e->state != ENEMY_STATE_DOWN) {
            e->state = ENEMY_STATE_HURT;
        }
        break;
    case KNOCKBACK_BLOW_AWAY:
        e->vx = 16 * s;
        e->vy = -5.0f;
        break;
    case KNOCKBACK_LAUNCH:
        e->vx = 0.05 * s;
        e->vy = -11.5f;
        o->launcherHit = 1;
        break;
    case KNOCKBACK_POP_UP:
        e->vx = 0.2 * s;
        e->vy = -8.5f;
        break;
    case KNOCKBACK_SLAM:
        e->vx = 0.05 * s;
        e->vy = 18.0f;
        break;
    case KNOCKBACK_TRIP:
        e->vx = 1.5 * s;
        e->vy = -0.6f;
        break;
    case KNOCKBACK_FLING: {
        const int d = 62 + GetRandomUpTo(4);
        e->angle = (uint8_t)d;
        e->vx = 12 * g_cosTable[d] / 256;
        e->vy = 12 * g_negSinTable[d] / 256;
        break;
    }
    default: return;
    }
    if (kind >= KNOCKBACK_BLOW_AWAY) {
        e->state = ENEMY_STATE_DOWN;
        e->airborne = 1;
    }
}

// Whether the object may test slot e at all.
bool MayHit(const AttackObject* obj, const PlayerState* o, const EnemySlot& e, int slot) {
    if (e.state == ENEMY_STATE_FREE || e.state == ENEMY_STATE_APPEAR || e.state == ENEMY_STATE_FROZEN)
        return false;
    if (e.hitWindow > 0 || obj->hitEnemy[slot]) return false;
    // A held enemy is hit only by its holder's objects made for it, and those
    // hit nothing else.
    if (e.holdState != 0 && !(obj->ownerIndex == e.holderIndex && obj->hitsHeldEnemy)) return false;
    if (e.holdState == 0 && obj->hitsHeldEnemy) return false;
    if (e.isBoss && e.holdState == 0 && !g_bossPhase.active) return false;
    if (obj->ownerType == CHARACTER_LAUNCH && !LaunchMayHit(obj, e)) return false;
    // Du's orbs, once aimed, hit only their own enemy.
    if (o->character == CHARACTER_DU && MoveOfAction(obj->ownerAction) == DU_MOVE_ORBS &&
        obj->param0 != INDEX_NONE && obj->param0 != slot)
        return false;
    return true;
}

bool Touches(const AttackObject* obj, const EnemySlot& e) {
    const bool ibbLastPhase = e.type == ENEMY_TYPE_IBB && e.phasesLeft == 1 && g_bossPhase.tick >= 1;
    if (obj->round)
        return IsWithinRadius(e.x, e.y, obj->x, obj->y, obj->width / 2 + (ibbLastPhase ? 14 : 15));
    return TestBoxOverlap(e.x, e.y, obj->x, obj->y, 14, ibbLastPhase ? 16 : 18, obj->width / 2,
                          obj->height / 2);
}

enum HitOutcome { HIT_DONE, HIT_PHASE_ENDED };

// One hit of obj on slot e. Returns whether it ended the boss phase.
HitOutcome HitEnemy(AttackObject* obj, PlayerState* o, const ActionRecord& a, EnemySlot* e, int slot) {
    const int hpBefore = e->hp;
    const uint16_t previousTarget = g_chainTarget;
    const bool armoured = e->hitWindow < 0;
    if (!(armoured && o->holdingEnemy)) {
        g_chainTarget = (uint16_t)slot;
        o->attackConnected = 1;
    }
    obj->hitEnemy[slot] = 1;
    if (obj->ownerType == CHARACTER_LAUNCH) CountLaunchHit(obj, *e);
    e->noMapCollision = 0;
    e->hasLanded = 0;
    int16_t& hp = e->sharesBossHp ? g_enemySlots[0].hp : e->hp;
    const int move = MoveOfAction(obj->ownerAction);

    // Guard: facing the attack, the shield takes it. The chain target has
    // moved all the same, so the next behaviour step closes the chain.
    const bool facesObject = e->facing != obj->facing;
    const bool guards = e->type == ENEMY_TYPE_FAB || e->type == ENEMY_TYPE_FAC || e->type == ENEMY_TYPE_FAD ||
                        e->type == ENEMY_TYPE_FAF;
    if (guards && e->state < ENEMY_STATE_HURT && facesObject && !obj->breaksGuard) {
        if (o->character == CHARACTER_DU && move == DU_MOVE_RAIN)
            o->hitStop = 0;
        else if (a.reaction != KNOCKBACK_STUN_HANG)
            o->hitStop = a.hitStop;
        if (e->hitStop >= 3) RaiseShake(e->hitStop / 2);
        o->invulnerableTimer = (int16_t)InvulnerabilityAfterHitStop(o->hitStop);
        o->attackConnected = 0;
        StartEnemyAction(e, 1);
        AirBounce(o, obj);
        SpawnHitEffect(e, 2, 0);
        PlaySoundEffect(SE_HIT04, 1);
        return HIT_DONE;
    }

    // Zet's counter stance answers the hit; close up it counters.
    if (e->type == ENEMY_TYPE_ZET && e->state < ENEMY_STATE_HURT && e->work1 == 88 && facesObject &&
        !obj->breaksGuard) {
        if (e->hitStop >= 3) RaiseShake(e->hitStop / 2);
        o->attackConnected = 0;
        StartEnemyAction(e, 11);
        const int reach = g_difficulty == DIFFICULTY_EASY ? 4096 : 16384;
        if (GetDistanceSquared((int)e->x, (int)e->y, (int)o->x, (int)o->y) <= reach) {
            o->hitStop = 64;
            RaiseShake(24);
            e->work1 = 99;
            g_flashTimer = 4;
            g_flashLength = 5;
            SpawnHitShockwave(e);
        }
        AirBounce(o, obj);
        SpawnHitEffect(e, 2, 0);
        PlaySoundEffect(SE_HIT04, 1);
        return HIT_DONE;
    }

    if (armoured) {
        if (o->holdingEnemy) {
            o->attackConnected = 0;
            SpawnHitEffect(e, 2, 0);
            return HIT_DONE;
        }
        g_bonusPauseTimer = 60;
        const bool lastPhaseBoss = (e->type == ENEMY_TYPE_IBB || e->type == ENEMY_TYPE_RV1 ||
                                    e->type == ENEMY_TYPE_RV2 || e->type == ENEMY_TYPE_RV3) &&
                                   e->phasesLeft == 1 && e->hp == 1;
        if (lastPhaseBoss) {
            // At 1 HP the last phase ends only to a move not in this list.
            const bool spared =
                (o->character == CHARACTER_VE &&
                 (move == VE_MOVE_GRAB_ARC || move == VE_MOVE_CLUTCH || move == VE_MOVE_SCREEN_SPECIAL)) ||
                (o->character == CHARACTER_DU && move == DU_MOVE_TIME_BOMB);
            if (spared) {
                o->attackConnected = 0;
                return HIT_DONE;
            }
        } else {
            // Armour hits neither count in the chain nor score, and never kill.
            const int d = ArmourDamage(obj, o, a);
            e->shownHp = hp;
            e->damageTrailTimer = 48;
            if (!g_practiceMode) {
                const int left = hp - d;
                hp = (int16_t)(left < 1 ? 1 : left);
            }
            if (a.reaction == KNOCKBACK_LAUNCH) o->launcherHit = 1;
            o->hitStop = a.hitStop;
            if (g_shakeTimer < o->hitStop) g_shakeTimer = o->hitStop < 4 ? 4 : o->hitStop;
            o->invulnerableTimer = (int16_t)InvulnerabilityAfterHitStop(o->hitStop);
            AirBounce(o, obj);
            RunPlayerHitboxHits(obj, e);
            return HIT_DONE;
        }
    }

    // A boss caught outside its hurt and down states: its guard breaks.
    if (e->isBoss && e->state < ENEMY_STATE_HURT) {
        SpawnEnemyPopup(e, 5);
        SpawnHitShockwave(e);
        g_shakeTimer = 28;
        g_freezeTimer = 16;
        g_flashTimer = 18;
        g_flashLength = 24;
        ConvertEnemyShotsToItems();
        g_zoomPulseTimer = 96;
        FollowEnemy(slot);
        if (g_bossStunWindowLength == 0) {
            static constexpr uint8_t kWindow[5] = {255, 128, 64, 0, 0};
            const int difficulty =
                g_difficulty <= DIFFICULTY_EXTRA ? (int)g_difficulty : (int)DIFFICULTY_EASY;
            g_bossStunWindow = g_bossStunWindowLength = kWindow[difficulty];
        }
    }

    // The partner's first hit after a tag switch.
    if (g_tagBonusArmed && g_chainCount > 0 && g_lastChainHitter != obj->ownerIndex) {
        const bool counts = e->type != ENEMY_TYPE_HUL && e->type != ENEMY_TYPE_KDE &&
                            e->type != ENEMY_TYPE_AIDE19 && obj->ownerType != CHARACTER_LAUNCH;
        if (counts) {
            SpawnEnemyPopup(e, 4);
            SpawnHitShockwave(e);
            g_tagComboCount++;
            AwardCp(CP_AWARD_TAG_COMBO, 0);
            if (previousTarget != slot) EarnMark(MARK_NEW_TARGET, e);
            if (obj->charged) EarnMark(MARK_CHARGED, e);
            if (IsScreenSpecialMove(o->character, move)) EarnMark(MARK_SPECIAL, e);
            if (o->dashAttack) EarnMark(MARK_DASH_ATTACK, e);
        }
        g_correctionRate += 0.2;
        if (g_correctionRate > 1.2) g_correctionRate = 1.2f;
        g_shakeTimer = 16;
        g_flashTimer = 8;
        g_flashLength = 32;
        g_tagBonusArmed = 0;
        g_zoomPulseTimer = 64;
        FollowEnemy(slot);
    }

    if (obj->ownerType == CHARACTER_LAUNCH)
        SpawnItemsAt(e, 16);
    else
        g_lastChainHitter = (uint8_t)obj->ownerIndex;

    g_chainCount++;
    g_chainTimer = 16;
    if (g_chainCount == 1) {
        for (int i = 0; i < 6; i++) {
            g_chainBonusMarks[i] = 0;
            g_chainBonusMarkTimers[i] = 0;
            g_chainMarkEarned[i] = 0;
        }
        for (auto& record : g_chainFeats)
            for (uint8_t& f : record)
                f = 0;
    }

    if (e->isBoss || (g_bossStage == 0 && e->scoreValue != 0)) g_score += a.score;
    const int gauge = (int)(a.gauge * SpecialGaugeFactor()) * (o->hp < 160 ? 2 : 1);
    g_specialGauge = (uint16_t)std::min(g_specialGauge + gauge, (int)SPECIAL_GAUGE_MAX);
    // A correction rate above 1 lengthens the hold but adds no damage.
    const int hold = (int)(a.chainHold * g_correctionRate);
    e->chainHoldTimer = (uint16_t)(hold > 16 ? hold : 16);
    e->facing = (uint8_t)(1 - obj->facing);

    int d = g_correctionRate >= 1.0f ? (int)a.damage : (int)(a.damage * g_correctionRate);
    if (obj->charged) d = (int)(d * 1.75);
    if (d <= 0 && a.damage > 0) d = 1;
    int decay = a.correctionDecay;
    if (g_difficulty == DIFFICULTY_EXTRA) decay /= 2;
    g_correctionRate = (100 - decay) * g_correctionRate * 0.01;
    e->shownHp = hp;
    e->damageTrailTimer = 48;
    if (!g_practiceMode) hp = (int16_t)(hp - d);
    // Mended: the combo and chain damage totals stop at 32767 instead of
    // turning negative (the chain's is saved with the records).
    e->comboDamage = AddSaturated(e->comboDamage, d);
    g_chainDamage = AddSaturated(g_chainDamage, d);

    KnockBack(e, o, obj, a.reaction, hp <= 0);
    AirBounce(o, obj);

    o->hitStop = a.hitStop;
    e->hitStop = (int16_t)a.hitStop;
    e->stunTime = a.hurtTime;
    e->heavyFall = 0;
    const int t = (int)(1.5 * e->hitStop);
    if (g_shakeTimer < t) g_shakeTimer = t > 4 ? t : 4;
    o->invulnerableTimer = (int16_t)InvulnerabilityAfterHitStop(o->hitStop);

    RunPlayerHitboxHits(obj, e);
    if (e->type == ENEMY_TYPE_KDI) g_players[0].poisonTimer = g_players[1].poisonTimer = 0;
    if (CountFeats() >= 3) EarnMark(MARK_FEATS, e);

    if (e->isBoss) {
        SpawnItemsAt(e, 1);
        if (e->holdState != 0 && hp <= 0) hp = 1; // a held boss cannot die
    }
    if (hp <= 0) {
        SpawnItemsAt(e, 1);
        if (g_chainCount >= 100) SpawnItemsAt(e, 1);
        if (hpBefore > 0) SpawnItemsAt(e, 7);
        RaiseShake(16);
    }

    if (!(g_bossPhase.active && e->isBoss && hp <= 0)) return HIT_DONE;
    g_bossPhase.active = 0;
    g_flashTimer = 15;
    g_flashLength = 16;
    g_bossStunWindow = g_bossStunWindowLength = 0;
    PlayerState* active = GetActivePlayer();
    if (active->invulnerableTimer < 8) active->invulnerableTimer = 8;
    RaiseShake(32);
    const uint32_t bonus = g_bossPhase.bonus;
    if (bonus > 0) {
        g_score += bonus;
        for (int i = 0; i < 64; i++)
            SpawnItem(e->x, e->y, INDEX_NONE);
        g_phaseBonusPopupTimer = 120;
        g_phaseBonusPopupValue = (int32_t)bonus;
        PlaySoundEffect(SE_SPEL01, 1);
    }
    ConvertEnemyShotsToItems();
    g_freezeTimer = 24;
    g_zoomPulseTimer = 96;
    FollowEnemy(slot);
    if (e->type == ENEMY_TYPE_IBB && e->hitWindow < 0) {
        StartEnemyAction(e, 6);
        g_shakeTimer = 32;
        for (int k = 0; k < 16; k++) {
            const int direction = (k % 4) * 64 + GetRandomUpTo(63);
            const double speed = 6 + 0.3 * GetRandomUpTo(24);
            SpawnMovingEffect(e->x, e->y - 16, (float)speed, direction, EFFECT_SPIN_SPARK, 24, true, 0);
        }
    }
    return HIT_PHASE_ENDED;
}

// The enemy tests of one active player object.
void HitEnemies(AttackObject* obj, PlayerState* o, const ActionRecord& a) {
    if (g_players[0].hp <= 0 && g_players[1].hp <= 0) return;
    bool phaseEnded = false;
    for (int slot = 0; slot < g_enemySlotCount && slot < ENEMY_SLOT_COUNT; slot++) {
        // A reaction may spend the object: it hits nothing more.
        if (obj->state != ATTACK_STATE_ACTIVE) break;
        EnemySlot* e = &g_enemySlots[slot];
        if (!MayHit(obj, o, *e, slot) || !Touches(obj, *e)) continue;
        if (HitEnemy(obj, o, a, e, slot) == HIT_PHASE_ENDED) phaseEnded = true;
    }
    if (phaseEnded && g_enemySlots[1].sharesBossHp) g_enemySlots[1].hp = 0;
}

} // namespace

void UpdateAttackObjects() {
    for (int i = 0; i < ATTACK_OBJECT_COUNT; i++) {
        AttackObject* obj = &g_attackObjects[i];
        if (obj->state == ATTACK_STATE_FREE) continue;
        for (int k = 15; k >= 1; k--) {
            obj->xHistory[k] = obj->xHistory[k - 1];
            obj->yHistory[k] = obj->yHistory[k - 1];
            obj->angleHistory[k] = obj->angleHistory[k - 1];
        }
        obj->xHistory[0] = (int16_t)obj->x;
        obj->yHistory[0] = (int16_t)obj->y;
        obj->angleHistory[0] = obj->angle;
        if (obj->owner == ATTACK_OWNER_PLAYER)
            UpdatePlayerHitbox(obj);
        else if (obj->owner == ATTACK_OWNER_ENEMY)
            UpdateEnemyShot(obj);
    }
}

void UpdatePlayerHitbox(AttackObject* obj) {
    PlayerState* owner = GetHitboxOwner(obj);
    // An object whose owner, action or frame number is not in the tables is dropped.
    if (owner == nullptr || obj->ownerAction >= 32 || obj->ownerFrame >= 32) {
        obj->state = ATTACK_STATE_FREE;
        return;
    }
    const FrameRecord& f = owner->frames[obj->ownerAction][obj->ownerFrame];
    const ActionRecord& a = owner->actions[obj->ownerAction];
    if (obj->freeFlying) {
        MovePlayerHitbox(obj);
        if (obj->state == ATTACK_STATE_FREE) return;
    } else {
        obj->x = owner->x + (1 - 2 * obj->facing) * (int)f.boxX;
        obj->y = owner->y + f.boxY;
    }

    if (obj->state == ATTACK_STATE_ACTIVE) HitEnemies(obj, owner, a);

    if (obj->state >= ATTACK_STATE_ACTIVE && a.hitsMap) {
        int pass = (obj->state == ATTACK_STATE_SPENT && obj->param0 == 2) ? 1 : 0;
        const float yBefore = obj->y;
        const bool contact =
            CollideWithGround(&obj->x, &obj->y, obj->xHistory[0], obj->yHistory[0], 28, 28, 0, pass, 1) > 0 &&
            obj->param0 != 2;
        // Ve's screen special sinks slowly through floors and the bottom of
        // the arena; falling fast it stops there like any other object.
        const bool veSpecial =
            owner->character == CHARACTER_VE && MoveOfAction(obj->ownerAction) == VE_MOVE_SCREEN_SPECIAL;
        if (veSpecial && (contact || obj->y - 16 >= 600)) {
            if (obj->vy < 4.0f) {
                obj->y = yBefore;
            } else {
                obj->state = ATTACK_STATE_STOPPED;
                obj->age = 0;
            }
        } else if (contact) {
            obj->state = ATTACK_STATE_STOPPED;
            obj->age = 0;
        }
    }
    obj->age++;
    if (!obj->freeFlying && obj->age > (int32_t)f.attackLife) obj->state = ATTACK_STATE_FREE;
}
