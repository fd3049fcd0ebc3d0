// Enemy shots: every enemy attack is an object of the shared attack pool
// owned by the enemy side. It is placed from the enemy's current frame box,
// set up, moved or carried along by its owner, tested against the active
// character, meets the map and runs out.
//
// The per-type rules live in one switch per role (set-up, motion, the end of
// an attached box, the effects of a hit), each with one case per ordinary
// type 1-16; the boss-area types 17-32 go to their families through the
// dispatchers. The common hit (damage, gauges, reaction, hit-stop) is the
// same for every type.
#include <cmath>

#include "boss/vau.h"
#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// The hurt box of a character: 14 px either way around the point 16 px
// above its feet.
constexpr int kPlayerHalfBox = 14;
constexpr int kPlayerBoxRise = 16;

// Poison of Kdi's slam on a survivor.
constexpr int16_t kKdiPoisonLow = 600;  // difficulties 0-1
constexpr int16_t kKdiPoisonHigh = 900; // difficulties 2-4

const ActionRecord& ShotRow(const AttackObject* obj) {
    return GetEnemyImage(GetEnemyResourceSlot(obj->ownerType), obj->ownerAction);
}

// The frame whose spawn mark made the object (boxes and attack life).
const FrameRecord& ShotFrame(const AttackObject* obj) {
    return GetEnemyFrame(GetEnemyResourceSlot(obj->ownerType), obj->ownerAction, obj->ownerFrame);
}

void EndShot(AttackObject* obj) {
    obj->state = ATTACK_STATE_FREE;
}

// ---------------------------------------------------------------- Kdc, Kdd, Usa and Usb

// Kdc's attached boxes by the image that spawned them.
enum : uint8_t { KDC_IMAGE_LEAP = 6, KDC_IMAGE_CHARGE = 8 };

// The enemy that fired, for the set-up rows that write back into it.
EnemySlot* ShotOwner(const AttackObject* obj) {
    return obj->ownerIndex < ENEMY_SLOT_COUNT ? &g_enemySlots[obj->ownerIndex] : nullptr;
}

// Kdd: the bomb notes a long lob (a target more than 200 px off falls
// slower); a column takes its place in the series from the frame it was
// fired with and stands 12 px on from the one before it.
void SetUpKddShot(AttackObject* obj) {
    if (obj->ownerAction == ENEMY_FIRST_ACTION_IMAGE) {
        obj->flagA = 1;
        obj->param0 = std::fabs(g_players[g_activePlayer].x - obj->x) > 200.0f ? 1 : 0;
    } else {
        obj->param1 = obj->ownerFrame;
        obj->ownerFrame = 0;
        if (obj->param1 != 0) obj->x += obj->facing ? -12.0f : 12.0f;
    }
    PlaySoundEffect(SE_SHOT01, 1);
}

// Usa: a lunge alerts it.
void SetUpUsaShot(AttackObject* obj) {
    if (EnemySlot* e = ShotOwner(obj)) e->work0 = 1;
    PlaySoundEffect(SE_ACT01, 1);
}

// Usb: the first shot of a burst starts its count; every shot gets its own
// spread of direction, then across, then down.
void SetUpUsbShot(AttackObject* obj) {
    EnemySlot* e = ShotOwner(obj);
    if (e != nullptr && e->work1 == 0) e->work1 = 1;
    const int turn = GetRandomUpTo(6);
    obj->angle = (uint8_t)(obj->angle + turn - 3);
    AimShotVelocity(obj);
    const int across = GetRandomUpTo(6);
    obj->x += (float)(across - 3);
    const int down = GetRandomUpTo(12);
    obj->y += (float)(down - 6);
    PlaySoundEffect(SE_SHOT00, 1);
}

// Usb's shot flies straight; it ends after age 96 or once Usb is hurt or down.
bool MoveUsbShot(AttackObject* obj, const EnemySlot* e) {
    obj->x += obj->vx;
    obj->y += obj->vy;
    if (obj->age > 96 || e->state == ENEMY_STATE_HURT || e->state == ENEMY_STATE_DOWN) {
        EndShot(obj);
        return true;
    }
    return false;
}

// Kdc's charge throws the character up with a ring and a fan; its leap only
// stings.
void KdcHitEffects(const AttackObject* obj, PlayerState* p) {
    SpawnHitEffect(p, 0, 0);
    if (obj->ownerAction == KDC_IMAGE_CHARGE) {
        SpawnHitRing(p);
        SpawnHitFan(p, 64);
        PlaySoundEffect(SE_HIT01, 1);
    } else {
        PlaySoundEffect(SE_DMG, 1);
    }
}

// Usa's lunge pushes the character on the way it went, 4 px a frame.
void UsaHitEffects(const AttackObject* obj, PlayerState* p) {
    SpawnHitEffect(p, 0, 0);
    if (obj->ownerAction == ENEMY_FIRST_ACTION_IMAGE) {
        SpawnHitRing(p);
        p->vx = (float)(4 * (1 - 2 * obj->facing));
        SpawnHitFan(p, obj->facing ? 96 : 32);
        PlaySoundEffect(SE_HIT01, 1);
    } else {
        PlaySoundEffect(SE_DMG, 1);
    }
}

// ---------------------------------------------------------------- per-type rows

bool IsHurtOrDown(const EnemySlot* e) {
    return e->state == ENEMY_STATE_HURT || e->state == ENEMY_STATE_DOWN;
}

// Fac's small shot flies straight and ends with a puff after age 24, or as
// soon as its caster is hurt or down.
bool MoveCasterShot(AttackObject* obj, const EnemySlot* e) {
    obj->x += obj->vx;
    obj->y += obj->vy;
    if (obj->age > 24 || IsHurtOrDown(e)) {
        EndShot(obj);
        SpawnEffect(obj->x, obj->y, EFFECT_ENEMY_DUST, 16, 0, 0);
        return true;
    }
    return false;
}

// The motion of a free-flying object. True when an inline rule ended it:
// the object is then left at once, without a hit test and without ageing.
// After a MoveShot function the update goes on as usual.
bool MoveFreeShot(AttackObject* obj, EnemySlot* e) {
    switch (obj->ownerType) {
    case ENEMY_TYPE_KDA: return false; // Kda: attached only
    case ENEMY_TYPE_FAA:
        // Faa's orb homes on the character between ages 9 and 63, and fades
        // with a puff after age 36 or once Faa is hurt or down.
        SteerShotToTarget(obj, 8, 64, 32, 1);
        obj->x += obj->vx;
        obj->y += obj->vy;
        if (obj->age > 36 || e->state == ENEMY_STATE_HURT || e->state == ENEMY_STATE_DOWN) {
            EndShot(obj);
            SpawnEffect(obj->x, obj->y, 15, 16, 0, 0);
            return true;
        }
        return false;
    case ENEMY_TYPE_KDB: return false; // Kdb: attached only
    case ENEMY_TYPE_FAB:
        // Fab's shots fly straight and fade with a puff after age 24 or once
        // Fab is hurt or down.
        obj->x += obj->vx;
        obj->y += obj->vy;
        if (obj->age > 24 || e->state == ENEMY_STATE_HURT || e->state == ENEMY_STATE_DOWN) {
            EndShot(obj);
            SpawnEffect(obj->x, obj->y, 15, 16, 0, 0);
            return true;
        }
        return false;
    case ENEMY_TYPE_KDC: return false; // Kdc
    case ENEMY_TYPE_KDD: RunEnemyMoveShot(obj); return false;
    case ENEMY_TYPE_USA: return false; // Usa
    case ENEMY_TYPE_USB: return MoveUsbShot(obj, e);
    case ENEMY_TYPE_FAC: return MoveCasterShot(obj, e);
    case ENEMY_TYPE_KDE: RunEnemyMoveShot(obj); return false;
    case ENEMY_TYPE_KDF: return false; // Kdf
    case ENEMY_TYPE_KDG: RunEnemyMoveShot(obj); return false;
    case ENEMY_TYPE_KDH: return false; // Kdh: attached only
    case ENEMY_TYPE_FAD: RunEnemyMoveShot(obj); return false;
    case ENEMY_TYPE_KDI: return false; // Kdi: attached only
    case ENEMY_TYPE_FAF: return FafMoveOrb(obj, e);
    default: RunEnemyMoveShot(obj); return false;
    }
}

// Whether a per-type rule ends an attached box this frame (besides its
// owner leaving the action state, which ends every one).
bool AttachedShotEnds(const AttackObject* obj, const EnemySlot* e) {
    switch (obj->ownerType) {
    case ENEMY_TYPE_KDA:
    case ENEMY_TYPE_KDH:
    case ENEMY_TYPE_KDI:
        // The slam lives from the jump to the landing, which turns the leap
        // (action 0, image 6) into the slide.
        return obj->ownerAction == ENEMY_FIRST_ACTION_IMAGE && e->action != 0;
    case ENEMY_TYPE_FAA: return false; // Faa: free-flying only
    case ENEMY_TYPE_KDB: return false; // Kdb: the spin box lives until the action ends or its life runs out
    case ENEMY_TYPE_FAB: return false; // Fab: free-flying only
    case ENEMY_TYPE_KDC:
        // The leap's box lasts while it leaps, the charge's while it charges.
        return (obj->ownerAction == KDC_IMAGE_LEAP && e->action != 0) ||
               (obj->ownerAction == KDC_IMAGE_CHARGE && e->action != 2);
    case ENEMY_TYPE_KDD: return false; // Kdd: free-flying only
    case ENEMY_TYPE_USA: return false; // Usa: the lunge's box runs out
    case ENEMY_TYPE_USB: return false; // Usb
    case ENEMY_TYPE_FAC: return false; // Fac
    case ENEMY_TYPE_KDE: return false; // Kde: the lunge box lives its life
    case ENEMY_TYPE_KDF:
        // The slam box ends with the slam; the roll box with the roll, or
        // once the roll has come to rest.
        if (obj->ownerAction == ENEMY_FIRST_ACTION_IMAGE) return e->action != 0;
        if (obj->ownerAction == ENEMY_FIRST_ACTION_IMAGE + 2) return e->action != 2 || e->work0 != 0;
        return false;
    case ENEMY_TYPE_KDG: return false; // Kdg
    case ENEMY_TYPE_FAD: return false; // Fad
    case ENEMY_TYPE_FAF: return false; // Faf
    case ENEMY_TYPE_VAU:
        // The dash box rides only the dash: a chain's next leap or the
        // landing keeps Vau in the action state, but not in the dash.
        return obj->ownerAction == VAU_SHOT_DASH_BOX && e->action != VAU_ACTION_DASH;
    default: return false; // the other boss-area types
    }
}

// The plain effects of a hit: a hit spark on the character and the damage sound.
void PlainHitEffects(PlayerState* p) {
    SpawnHitEffect(p, 0, 0);
    PlaySoundEffect(SE_DMG, 1);
}

// The effects a hit on the character makes, by type.
void RunShotHitRow(AttackObject* obj, PlayerState* p, EnemySlot* e) {
    switch (obj->ownerType) {
    case ENEMY_TYPE_KDA: PlainHitEffects(p); break;
    case ENEMY_TYPE_FAA: PlainHitEffects(p); break;
    case ENEMY_TYPE_KDB:
        PlainHitEffects(p);
        PlaySoundEffect(SE_HIT04, 1);
        break;
    case ENEMY_TYPE_FAB: PlainHitEffects(p); break;
    case ENEMY_TYPE_KDC: KdcHitEffects(obj, p); break;
    case ENEMY_TYPE_KDD: PlainHitEffects(p); break;
    case ENEMY_TYPE_USA: UsaHitEffects(obj, p); break;
    case ENEMY_TYPE_USB: PlainHitEffects(p); break;
    case ENEMY_TYPE_FAC:
    case ENEMY_TYPE_KDE: PlainHitEffects(p); break;
    case ENEMY_TYPE_KDF:
        SpawnHitEffect(p, 0, 0);
        if (obj->ownerAction == ENEMY_FIRST_ACTION_IMAGE + 2) {
            // The roll bowls the character over.
            SpawnHitRing(p);
            SpawnHitFan(p, 64);
            PlaySoundEffect(SE_HIT01, 1);
        } else {
            PlaySoundEffect(SE_DMG, 1);
        }
        break;
    case ENEMY_TYPE_KDG:
        PlainHitEffects(p);
        PlaySoundEffect(SE_HIT04, 1);
        break;
    case ENEMY_TYPE_KDH: PlainHitEffects(p); break;
    case ENEMY_TYPE_FAD:
        PlainHitEffects(p);
        FadShotHitEffects(obj, p, e);
        break;
    case ENEMY_TYPE_KDI: PlainHitEffects(p); break;
    case ENEMY_TYPE_FAF: FafShotHitEffects(obj, p); break;
    case ENEMY_TYPE_AIDE18: PlainHitEffects(p); break;
    case ENEMY_TYPE_AIDE20:
    case ENEMY_TYPE_AIDE21: break; // none
    default: RunEnemyShotHitsPlayer(obj, p); break;
    }
}

// Faa's orb: straight ahead, but on difficulties 3-4 aimed at a character
// in front of it, kept within 20 steps of horizontal.
void InitFaaShot(AttackObject* obj) {
    const PlayerState& p = g_players[g_activePlayer];
    const bool inFront = obj->facing == 1 ? p.x < obj->x : p.x >= obj->x;
    if ((g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA) && inFront) {
        // The direction measured down the screen, turned to aim (mod 256).
        const int toward = GetDirectionBetween((int)obj->x, (int)obj->y, (int)p.x, (int)(p.y - 16));
        int a = (uint8_t)(256 - toward);
        if (obj->facing == 1) {
            if (a >= 64 && a <= 107)
                a = 108;
            else if (a >= 149 && a <= 192)
                a = 148;
        } else {
            if (a >= 21 && a <= 64)
                a = 20;
            else if (a >= 192 && a <= 235)
                a = 236;
        }
        obj->angle = (uint8_t)a;
        AimShotVelocity(obj);
    }
    PlaySoundEffect(SE_SHOT00, 1);
}

// Fab's burst: the shot number picks one of two fans, four shots each in
// turn; a random spread within the fan (wider and faster on difficulties
// 3-4), then a random height. The spread is drawn before the height.
void InitFabShot(AttackObject* obj, int param) {
    const int v = (param / 4) % 2;
    if (g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA) {
        const int spread = GetRandomUpTo(12);
        obj->angle = (uint8_t)(obj->angle + spread + 12 * v - 12);
        obj->speed = (float)(obj->speed * 1.5);
    } else {
        const int spread = GetRandomUpTo(8);
        obj->angle = (uint8_t)(obj->angle + spread + 8 * v - 8);
    }
    const int height = GetRandomUpTo(16);
    obj->y += height - 8;
    AimShotVelocity(obj);
    PlaySoundEffect(SE_SHOT00, 1);
}

// ---------------------------------------------------------------- the hit on a character

// Enemy shot damage scaled by difficulty.
int ScaleShotDamage(int damage) {
    switch (g_difficulty) {
    case DIFFICULTY_EASY: {
        const int d = (int)(damage * 0.8);
        return d < 1 ? 1 : d;
    }
    case DIFFICULTY_HARD: return (int)(damage * 1.2);
    case DIFFICULTY_VERY_HARD: return (int)(damage * 1.5);
    case DIFFICULTY_EXTRA: return damage * 2;
    default: return damage;
    }
}

// The special-gauge factor: the pair's (1.15 with Du in it) times the
// difficulty's, in double precision.
double SpecialGaugeFactor() {
    const bool du = g_players[0].character == CHARACTER_DU || g_players[1].character == CHARACTER_DU;
    const double pair = du ? 1.15 : 1.0;
    switch (g_difficulty) {
    case DIFFICULTY_EASY: return pair * 1.2;
    case DIFFICULTY_HARD: return pair * 0.8;
    case DIFFICULTY_VERY_HARD:
    case DIFFICULTY_EXTRA: return pair * 0.65;
    default: return pair * 1.0;
    }
}

// Being hit fills the special gauge from the row's damage (before the
// difficulty's damage factor), twice as fast for a character low on life.
void AddHitGauge(const ActionRecord& a, const PlayerState* p) {
    const double f = SpecialGaugeFactor();
    int g = (int)(a.damage * f * 1.5);
    if (p->hp < 160) g *= 2;
    int gauge = g_specialGauge + g;
    if (gauge > SPECIAL_GAUGE_MAX) gauge = SPECIAL_GAUGE_MAX;
    g_specialGauge = (uint16_t)gauge;
}

// The character turns toward the attack: against the travel side of a
// moving or attached object, toward the position of a standing one.
void TurnTowardShot(const AttackObject* obj, PlayerState* p) {
    if (!obj->freeFlying || obj->speed > 0) {
        p->facing = obj->facing == 1 ? 0 : 1;
    } else if (obj->x > p->x) {
        p->facing = 0;
    } else if (obj->x < p->x) {
        p->facing = 1;
    }
}

// The velocities of the knock-down kinds 3-6; s is the shot's travel side.
void KnockDownVelocity(int kind, float s, PlayerState* p) {
    switch (kind) {
    case 3:
        p->vx = 16 * s;
        p->vy = -5.0f;
        break;
    case 4:
        p->vx = (float)(0.5 * s);
        p->vy = -11.5f;
        break;
    case 5:
        p->vx = (float)(0.2 * s);
        p->vy = -7.0f;
        break;
    case 6:
        p->vx = (float)(0.05 * s);
        p->vy = 18.0f;
        break;
    default: break;
    }
}

// The flight of kinds 0-2: away from the way the character faces.
void StaggerVelocity(const ActionRecord& a, PlayerState* p) {
    const float away = p->facing == 0 ? -1.0f : 1.0f;
    if (p->airborne) {
        p->vx = 5 * away;
        p->vy = -5.5f;
    } else {
        p->vx = (float)(0.2 * a.damage) * away;
    }
}

void KnockOut(const AttackObject* obj, const ActionRecord& a, PlayerState* p) {
    p->hp = 0;
    if (GetPartnerPlayer()->hp <= 0) {
        g_slowMotionFrames = 42;
    } else {
        g_flashTimer = 8;
        g_flashLength = 10;
    }
    p->airborne = 1;
    p->state = PLAYER_STATE_KO;
    p->stateTick = 0;
    p->reaction = a.reaction;
    if (a.reaction <= 2) {
        p->vx = p->facing == 0 ? -5.0f : 5.0f;
        p->vy = -5.5f;
    } else {
        KnockDownVelocity(a.reaction, (float)(1 - 2 * obj->facing), p);
    }
}

// The reaction of a character that survives the hit.
void React(const AttackObject* obj, const ActionRecord& a, PlayerState* p) {
    const int kind = a.reaction;
    if (kind >= 7 && kind <= 8) return; // damage and hit-stop only
    if (kind <= 2) {
        if (p->state != PLAYER_STATE_DOWN) p->state = PLAYER_STATE_HURT;
        p->hurtTime = a.hurtTime;
        p->stunGauge = (int16_t)(p->stunGauge + a.gauge);
        if (p->stunGauge >= 100) {
            p->state = PLAYER_STATE_DOWN;
            p->airborne = 1;
        }
        StaggerVelocity(a, p);
    } else if (kind <= 6) {
        p->state = PLAYER_STATE_DOWN;
        p->airborne = 1;
        KnockDownVelocity(kind, (float)(1 - 2 * obj->facing), p);
    } else if (kind == PLAYER_REACTION_HELD) {
        p->state = PLAYER_STATE_DOWN;
        p->airborne = 1;
        p->vx = 0.0f;
        p->vy = 0.0f;
    } else {
        return; // any other kind changes nothing
    }
    p->stateTick = 0;
    p->reaction = a.reaction;
}

void HitPlayer(AttackObject* obj, EnemySlot* e, PlayerState* p) {
    const ActionRecord& a = ShotRow(obj);
    e->attackConnected = 1;

    const int damage = ScaleShotDamage(a.damage);
    p->shownHp = p->hp;
    if (damage > 0) p->damageTrailTimer = 48;
    p->hp = (int16_t)(p->hp - damage);
    AddHitGauge(a, p);
    TurnTowardShot(obj, p);

    if (p->hp <= 0) {
        KnockOut(obj, a, p);
    } else {
        React(obj, a, p);
        if (obj->ownerType == ENEMY_TYPE_KDI)
            p->poisonTimer = g_difficulty >= DIFFICULTY_HARD ? kKdiPoisonHigh : kKdiPoisonLow;
    }

    if (p->airborne) p->onSlope = 0;
    if (!obj->freeFlying) e->hitStop = (int16_t)a.hitStop; // the attacker freezes with its box
    p->hitStop = a.hitStop;
    p->hurtTime = a.hurtTime;
    if (p->hitStop >= 3) {
        const int shake = (int)(1.5 * p->hitStop);
        if (g_shakeTimer < shake) g_shakeTimer = shake;
    }
    RunShotHitRow(obj, p, e);
    if (!obj->persistsOnHit) EndShot(obj);
}

bool CanBeHit(const PlayerState* p) {
    if (p->index == g_partnerPlayer) return false; // only the character under control
    if (p->hp <= 0 || p->holdingEnemy) return false;
    if (p->state == PLAYER_STATE_DOWN || p->state == PLAYER_STATE_KO) return false;
    return p->invulnerableTimer <= 0;
}

bool ShotTouches(const AttackObject* obj, const PlayerState* p) {
    const float px = p->x;
    const float py = p->y - kPlayerBoxRise;
    if (obj->round) return IsWithinRadius(px, py, obj->x, obj->y, obj->width / 2 + kPlayerHalfBox);
    return TestBoxOverlap(px, py, obj->x, obj->y, kPlayerHalfBox, kPlayerHalfBox, obj->width / 2,
                          obj->height / 2);
}

void TestShotAgainstPlayers(AttackObject* obj, EnemySlot* e) {
    if (g_inputLock != 0 || g_tagFlashTimer > 0) return;
    for (int k = 0; k < 2 && obj->state == ATTACK_STATE_ACTIVE; k++) {
        PlayerState* p = &g_players[k];
        if (CanBeHit(p) && ShotTouches(obj, p)) HitPlayer(obj, e, p);
    }
}

// ---------------------------------------------------------------- map and lifetime

// A shot that meets a wall or floor bounces off upward, harmless; one that
// leaves the play field ends.
void MeetMap(AttackObject* obj) {
    if (CollideWithGround(&obj->x, &obj->y, obj->xHistory[0], obj->yHistory[0], 28, 28, 0, 0, 1) > 0) {
        obj->state = ATTACK_STATE_SPENT;
        obj->angle = (uint8_t)(48 + GetRandomUpTo(32));
        obj->vx = 8 * g_cosTable[obj->angle] / 256;
        obj->vy = 8 * g_negSinTable[obj->angle] / 256;
        obj->age = 0;
        SpawnShotEndEffect(obj);
        return;
    }
    if (obj->x - 28 < -32 || obj->x + 28 >= 832 || obj->y - 28 < -32 || obj->y - 28 >= 512) EndShot(obj);
}

// An attached box rides its owner with the box of its spawn frame.
void CarryAttachedShot(AttackObject* obj, EnemySlot* e) {
    const FrameRecord& f = ShotFrame(obj);
    const EnemySlot* anchor = e;
    // Zet's blows repeated by the stage-3 aide (marked 9) hang on the aide
    // in the fight's second phase (Ibb's phasesLeft 3); a copy waiting for
    // the shadow strikes 16 frames late.
    if (obj->ownerType == ENEMY_TYPE_ZET && g_enemySlots[0].phasesLeft == 3 && obj->param0 == 9) {
        anchor = &g_enemySlots[2];
        if (obj->state == ATTACK_STATE_SPENT && obj->age >= 16) {
            obj->state = ATTACK_STATE_ACTIVE;
            obj->age = 0;
        }
    }
    obj->x = anchor->x + (1 - 2 * obj->facing) * (int)f.boxX;
    obj->y = anchor->y + f.boxY;
    if (e->state != ENEMY_STATE_ACTION || AttachedShotEnds(obj, e)) EndShot(obj);
}

} // namespace

void AimShotVelocity(AttackObject* obj) {
    obj->vx = obj->speed * g_cosTable[obj->angle] / 256;
    obj->vy = obj->speed * g_negSinTable[obj->angle] / 256;
}

// The enemy is read only through the record given: callers fire from
// scratch copies and from slots changed for the one call.
void SpawnEnemyShot(EnemySlot* e, int param) {
    // Between the phases of a boss fight nothing fires; stage 1's boss area
    // is the exception.
    if (g_stage >= 2 && g_bossStage > 0 && !g_bossPhase.active) return;
    AttackObject* obj = nullptr;
    for (int i = 0; i < ATTACK_OBJECT_COUNT; i++) {
        if (g_attackObjects[i].state == ATTACK_STATE_FREE) {
            obj = &g_attackObjects[i];
            obj->selfIndex = (uint16_t)i;
            break;
        }
    }
    if (obj == nullptr) return; // pool full: the shot is not fired
    const int bank = GetEnemyResourceSlot(e->type);
    const ActionRecord& a = GetEnemyImage(bank, e->image);
    const FrameRecord& f = GetEnemyFrame(bank, e->image, e->frame);
    // Only these fields are set; nothing reads the others of an enemy shot.
    obj->state = ATTACK_STATE_ACTIVE;
    obj->owner = ATTACK_OWNER_ENEMY;
    obj->x = e->x + (1 - 2 * e->facing) * (int)f.boxX;
    obj->y = e->y + f.boxY;
    obj->width = f.boxWidth;
    obj->height = f.boxHeight;
    obj->age = 0;
    obj->targetPoint = 0;
    obj->param0 = 0;
    obj->param1 = 0;
    obj->ownerAction = e->image;
    obj->ownerType = e->type;
    obj->ownerIndex = e->slotIndex;
    obj->facing = e->facing;
    obj->freeFlying = a.freeFlying;
    obj->hitsHeldEnemy = 0;
    obj->flagA = 0;
    obj->flagB = 0;
    obj->persistsOnHit = 0;
    obj->breaksGuard = 0;
    obj->round = 0;
    obj->ownerFrame = e->frame;
    obj->angle = 0;
    if (obj->freeFlying) {
        obj->angle = e->facing ? (uint8_t)((128 - a.launchAngle) & 255) : a.launchAngle;
        obj->speed = a.launchSpeed;
        AimShotVelocity(obj);
    }
    InitEnemyShot(obj, param);
    for (int k = 0; k < 16; k++) {
        obj->xHistory[k] = (int16_t)obj->x;
        obj->yHistory[k] = (int16_t)obj->y;
        obj->angleHistory[k] = obj->angle;
    }
}

// The set-up rows of the ordinary types; the boss-area types run their
// families' InitShot.
void InitEnemyShot(AttackObject* obj, int param) {
    switch (obj->ownerType) {
    case ENEMY_TYPE_KDA: PlaySoundEffect(SE_ACT01, 1); break;
    case ENEMY_TYPE_FAA: InitFaaShot(obj); break;
    case ENEMY_TYPE_KDB: PlaySoundEffect(SE_ACT01, 1); break;
    case ENEMY_TYPE_FAB: InitFabShot(obj, param); break;
    case ENEMY_TYPE_KDC: PlaySoundEffect(SE_ACT01, 1); break;
    case ENEMY_TYPE_KDD: SetUpKddShot(obj); break;
    case ENEMY_TYPE_USA: SetUpUsaShot(obj); break;
    case ENEMY_TYPE_USB: SetUpUsbShot(obj); break;
    case ENEMY_TYPE_FAC: break; // Fac: none
    case ENEMY_TYPE_KDE:
        if (obj->ownerAction == ENEMY_FIRST_ACTION_IMAGE) {
            obj->flagA = 1;
            obj->param0 = std::fabs(g_players[g_activePlayer].x - obj->x) > 200.0f ? 1 : 0;
        } else {
            // The orb keeps its spawn frame aside and starts 12 px ahead.
            obj->param1 = obj->ownerFrame;
            obj->ownerFrame = 0;
            if (obj->param1 != 0) obj->x += obj->facing ? -12.0f : 12.0f;
        }
        PlaySoundEffect(SE_SHOT01, 1);
        break;
    case ENEMY_TYPE_KDF: PlaySoundEffect(SE_ACT01, 1); break;
    case ENEMY_TYPE_KDG: KdgSetUpShot(obj, param); break;
    case ENEMY_TYPE_KDH: PlaySoundEffect(SE_ACT01, 1); break;
    case ENEMY_TYPE_FAD: FadSetUpShot(obj, param); break;
    case ENEMY_TYPE_KDI: break; // Kdi: its slam is silent
    case ENEMY_TYPE_FAF: FafSetUpShot(obj); break;
    default: RunEnemyInitShot(obj, param); break;
    }
}

void UpdateEnemyShot(AttackObject* obj) {
    // Mended: an owner link outside the slot table ends the object instead
    // of reading past the table.
    if (obj->ownerIndex >= ENEMY_SLOT_COUNT) {
        EndShot(obj);
        return;
    }
    EnemySlot* e = &g_enemySlots[obj->ownerIndex];
    if (obj->freeFlying) {
        if (MoveFreeShot(obj, e)) return;
    } else {
        CarryAttachedShot(obj, e);
    }
    if (obj->state == ATTACK_STATE_ACTIVE) TestShotAgainstPlayers(obj, e);
    if (obj->state == ATTACK_STATE_ACTIVE && ShotRow(obj).hitsMap) MeetMap(obj);
    obj->age++;
    if (!obj->freeFlying && obj->state == ATTACK_STATE_ACTIVE &&
        obj->age > (int32_t)ShotFrame(obj).attackLife)
        EndShot(obj);
}

void DrawEnemyShot(AttackObject* obj) {
    RunEnemyDrawShots(obj);
}
