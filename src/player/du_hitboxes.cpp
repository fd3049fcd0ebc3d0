// Character Du's attack objects: where each starts and how it is aimed, how
// the free-flying ones fly (shots, wave carriers dropping pulses, eruptions
// placed on the floor, the time bomb, the orbs, the special's streaks), and
// what each does to an enemy it hits. Several of them drop further objects
// of her template rows. Their drawing is in du_hitbox_draw.cpp.
#include <algorithm>
#include <cstring>

#include "player/characters.h"
#include "player/hitbox_common.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/tiles.h"

using namespace hitbox;

namespace {

void EndAfter(AttackObject* obj, int n) {
    if (obj->age > n) obj->state = ATTACK_STATE_FREE;
}

// Her objects keep clear of the arena's sides.
float ClampToArena(float x) {
    if (x - 10 < 24) return 34.0f;
    if (x + 10 >= 776) return 765.0f;
    return x;
}

int FloorMod(int a, int n) {
    const int r = a % n;
    return r < 0 ? r + n : r;
}

// The special's time left, which spreads her streaks.
int SpecialTimeLeft(const PlayerState* owner) {
    return owner->index < SPECIAL_SLOT_COUNT ? g_specialSlots[owner->index].timeLeft : 0;
}

// The object of template move `move` that the owner would spawn standing at
// (x, y) in frame 0 of that move. It is made from a copy, so the owner's own
// record is left exactly as it was.
void DropTemplate(const AttackObject* obj, int move, float x, float y, int param) {
    const PlayerState* owner = GetHitboxOwner(obj);
    if (owner == nullptr) return;
    static PlayerState s_stand;
    std::memcpy(&s_stand, owner, sizeof s_stand);
    s_stand.x = x;
    s_stand.y = y;
    s_stand.frame = 0;
    s_stand.stateTick = 0;
    s_stand.action = (uint8_t)(move + PLAYER_ACTION_FIRST_MOVE);
    SpawnPlayerHitbox(&s_stand, param);
}

// Slides the new eruption sideways to its stop and drops it onto the floor
// below, all before it is first seen.
void PlaceEruption(AttackObject* obj) {
    const float stop = obj->speed;
    for (int i = 0; i < 16; i++) {
        obj->xHistory[0] = (int16_t)obj->x;
        obj->yHistory[0] = (int16_t)obj->y;
        obj->x += obj->vx;
        CollideWithSlopes((int)obj->x, &obj->y, (int)obj->vx, (int)obj->vy, 20, 64, 1, obj->flagA);
        CollideWithGround(&obj->x, &obj->y, obj->xHistory[0], obj->yHistory[0], 24, 64, 0, 0, obj->flagA);
        if (obj->vx > 0.0f ? obj->x >= stop : obj->x <= stop) {
            obj->x = stop;
            break;
        }
    }
    obj->vx = 0.0f;
    obj->speed = 0.0f;
    obj->vy = 16.0f;
    obj->flagA = 1;
    for (int i = 0; i < 64; i++) {
        obj->xHistory[0] = (int16_t)obj->x;
        obj->yHistory[0] = (int16_t)obj->y;
        obj->y += 16;
        const int slope =
            CollideWithSlopes((int)obj->x, &obj->y, (int)obj->vx, (int)obj->vy, 20, 64, 1, obj->flagA);
        const int ground =
            CollideWithGround(&obj->x, &obj->y, obj->xHistory[0], obj->yHistory[0], 24, 64, 0, 0, obj->flagA);
        if (slope != 0 || ground != 0) {
            obj->flagA = 0;
            break;
        }
    }
    obj->vy = 0.0f;
}

void InitEruption(AttackObject* obj, const PlayerState* owner, int k) {
    obj->state = 2; // waits before it erupts
    obj->flagA = 1;
    const int side = 1 - 2 * FloorMod(k, 2);
    obj->speed = ClampToArena(owner->x + side * ((k + 2) / 2) * 48); // the stop x
    obj->x = owner->x;
    obj->y = owner->y - 64;
    obj->vx = side > 0 ? 16.0f : -16.0f;
    obj->vy = 0.0f;
    obj->facing = obj->vx > 0.0f ? 0 : 1;
    PlaceEruption(obj);
}

// The streaks of the special stand on an ellipse around her.
void PlaceStreak(AttackObject* obj, const PlayerState* owner, int r) {
    obj->x = owner->x + r * g_cosTable[obj->param0] / 256;
    obj->y = (float)(owner->y + 0.15 * r * g_negSinTable[obj->param0] / 256 + 52);
}

void PlayLaunchSound(int move, int param) {
    switch (move) {
    case 0:
    case 5:
    case 8:
    case 15:
    case 18: PlaySoundEffect(SE_ACT02, 1); break;
    case 1:
    case 6:
        PlaySoundEffect(SE_SHOT13, 1);
        PlaySoundEffect(SE_ACT02, 1);
        break;
    case 2:
    case 7:
    case 12:
        PlaySoundEffect(SE_ACT01, 1);
        PlaySoundEffect(SE_ACT02, 1);
        break;
    case 3:
        if (param == 0) PlaySoundEffect(SE_ACT01, 1);
        break;
    case 4:
    case 9: PlaySoundEffect(SE_SHOT11, 1); break;
    case 11:
    case 16: PlaySoundEffect(SE_SHOT10, 1); break;
    case 13: PlaySoundEffect(SE_SHOT08, 1); break;
    case 14: PlaySoundEffect(SE_SHOT09, 1); break;
    default: break;
    }
}

} // namespace

void DuInitHitbox(AttackObject* obj, int param) {
    PlayerState* owner = GetHitboxOwner(obj);
    if (owner == nullptr) return;
    const int m = MoveOf(obj);
    const bool charged = obj->charged != 0;
    switch (m) {
    case DU_MOVE_SHOT:
    case DU_MOVE_AIR_SHOT: {
        if (m == DU_MOVE_AIR_SHOT && owner->vy > 0.0f) owner->vy = 0.0f;
        if (charged) obj->speed = (float)(obj->speed * 1.25);
        // The volley fans out: 0, then 254, 3, 252, 5.
        int a = 0;
        if (param >= 1) a = (param % 2 == 1 ? -1 : 1) * (param + 1);
        obj->angle = Mirror(Wrap(a), obj->facing);
        AimBySpeed(obj);
        break;
    }
    case DU_MOVE_WAVE:
    case DU_MOVE_AIR_WAVE:
        obj->state = 2; // the carrier only drops the pulses that hit
        obj->angle = 0;
        obj->vx = obj->speed; // the row's launch speed
        if (charged) obj->vx = (float)(obj->vx * 2.5);
        if (m == DU_MOVE_WAVE)
            obj->vy = g_holdDown[0] > 0 ? 4.0f : -4.0f;
        else
            obj->vy = g_holdUp[0] > 0 ? -4.0f : 4.0f;
        if (obj->facing) obj->vx = -obj->vx;
        break;
    case DU_MOVE_HEAVY_SHOT:
    case DU_MOVE_AIR_HEAVY_SHOT: {
        if (charged) obj->speed = (float)(obj->speed * 1.5);
        const int a = g_holdDown[0] > 0 ? 248 : g_holdUp[0] > 0 ? 8 : 0;
        obj->angle = Mirror(a, obj->facing);
        AimBySpeed(obj);
        break;
    }
    case DU_MOVE_ERUPTION: InitEruption(obj, owner, param); break;
    case DU_MOVE_UPPERCUT:
    case DU_MOVE_AIR_UPPERCUT:
        // She leaps with the blow.
        owner->airborne = 1;
        owner->onSlope = 0;
        owner->move = DU_MOVE_AIR_UPPERCUT;
        owner->action = (uint8_t)(DU_MOVE_AIR_UPPERCUT + (int)PLAYER_ACTION_FIRST_MOVE);
        owner->vy = -7.5f;
        owner->y += owner->vy;
        SpawnEffect(owner->x, owner->y + 8, 45, 24, 0, 0);
        break;
    case DU_MOVE_WAVE_PULSE:
        obj->round = 1;
        obj->width = (uint16_t)param;
        obj->height = (uint16_t)param;
        break;
    case DU_MOVE_HEAVY_BLAST:
    case DU_MOVE_BOMB_BLAST:
    case DU_MOVE_ORB_BURST: obj->round = 1; break;
    case DU_MOVE_RAIN:
        obj->x = owner->moveWorkX;
        obj->y = 300.0f;
        break;
    case DU_MOVE_TIME_BOMB:
        obj->breaksGuard = 1;
        if (g_holdAttack[0] > 0) obj->vx = (float)(obj->vx * 2.5);
        break;
    case DU_MOVE_ORBS:
        obj->state = 2; // spreading: they hit once they home
        obj->angle = (uint8_t)FloorMod(32 * param + g_modeFrame, 256);
        AimBySpeed(obj);
        obj->targetPoint = param;
        obj->vx += 8 * (2 * obj->facing - 1);
        obj->vy -= 2;
        break;
    case DU_MOVE_RESCUE:
        obj->round = 1;
        obj->breaksGuard = 1;
        break;
    case DU_MOVE_SCREEN_SPECIAL: {
        obj->breaksGuard = 1;
        const int r = std::min(5912 - SpecialTimeLeft(owner), 160);
        obj->param0 = (int16_t)FloorMod((param * 16 + g_modeFrame) * 8, 256);
        PlaceStreak(obj, owner, r);
        break;
    }
    case DU_MOVE_SPECIAL_FINALE: {
        obj->breaksGuard = 1;
        const int t = SpecialTimeLeft(owner);
        const int r = GetRandomUpTo(40) + (t % 4) * 40;
        const int spread = GetRandomUpTo(64);
        obj->param0 = (int16_t)FloorMod(spread + ((t % 2) + 2 * param) * 64, 256);
        PlaceStreak(obj, owner, r);
        if (g_modeFrame % 6 < 3 && g_flashTimer <= 1) {
            g_flashTimer = 3;
            g_flashLength = 32;
        }
        break;
    }
    default: break;
    }
    PlayLaunchSound(m, param);
}

// ---------------------------------------------------------------- motion
namespace {

// Sparks shed behind a shot: `angle` + 248 plus up to 16, at a random speed.
// The direction is drawn before the speed.
void ShedSpark(const AttackObject* obj, int kind, double speedStep, double baseSpeed) {
    const int turn = GetRandomUpTo(16);
    const int speed = GetRandomUpTo(8);
    SpawnMovingEffect(obj->x, obj->y, (float)(speed * speedStep + baseSpeed), Wrap(obj->angle + 248 + turn),
                      kind, 16, true, 0);
}

void MoveShot(AttackObject* obj) {
    ShedSpark(obj, 48, 0.2, 2);
    EndAfter(obj, obj->charged ? 18 : 15);
    if (obj->state == ATTACK_STATE_FREE) SpawnEffect(obj->x, obj->y, 49, 16, 0, 0);
}

void MoveWaveCarrier(AttackObject* obj) {
    if (obj->age < 32) {
        obj->vx = (float)(obj->vx * 0.85);
        obj->vy = (float)(obj->vy * 0.85);
    }
    if (obj->age < 10) {
        obj->width = (uint16_t)(obj->width + 6);
        obj->height = (uint16_t)(obj->height + 6);
    }
    if (obj->age % 4 == 1) DropTemplate(obj, DU_MOVE_WAVE_PULSE, obj->x, obj->y, obj->width);
    obj->x = ClampToArena(obj->x);
    EndAfter(obj, obj->charged ? 56 : 40);
}

void MoveHeavyShot(AttackObject* obj) {
    ShedSpark(obj, 50, 0.1, 4);
    ShedSpark(obj, 50, 0.1, 1.5);
    EndAfter(obj, obj->charged ? 14 : 8);
    if (obj->state == ATTACK_STATE_FREE) SpawnEffect(obj->x, obj->y, 70, 16, 0, 0);
}

void MoveEruption(AttackObject* obj) {
    if (obj->state == 2) {
        if (obj->age == 12) SpawnEffect(obj->x, obj->y - 8, 55 + obj->facing, 32, 0, 0);
        if (obj->age > 16) {
            obj->state = ATTACK_STATE_ACTIVE;
            obj->age = 0;
            PlaySoundEffect(SE_SHOT12, 1);
            RaiseShake(24);
        }
    } else if (obj->state == ATTACK_STATE_ACTIVE && obj->age >= 8) {
        obj->state = ATTACK_STATE_FREE;
    }
}

// A puff of the time bomb; the draws go from the last argument to the
// first: direction, speed, then y and x of the spread when there is one.
void BombPuff(const AttackObject* obj, int baseDirection, int directionRange, bool spread) {
    const int turn = GetRandomUpTo(directionRange);
    const int speed = GetRandomUpTo(8);
    float x = obj->x, y = obj->y;
    if (spread) {
        const int dy = GetRandomUpTo(128);
        const int dx = GetRandomUpTo(128);
        x = obj->x - 64 + dx;
        y = obj->y - 64 + dy;
    }
    SpawnMovingEffect(x, y, (float)(speed * 0.1 + 1), Wrap(baseDirection + turn), 54, 16, true, 0);
}

void MoveTimeBomb(AttackObject* obj) {
    if (obj->state == ATTACK_STATE_ACTIVE) {
        if (obj->age % 8 == 1) BombPuff(obj, 62, 4, false);
        if (obj->age > 4) {
            obj->vx = (float)(obj->vx * 0.85);
            if (obj->facing == 0 && obj->vx < 0.2f) obj->vx = 0.2f;
            if (obj->facing == 1 && obj->vx > -0.2f) obj->vx = -0.2f;
        }
        EndAfter(obj, 64);
        return;
    }
    if (obj->state != 2) return;
    // Stuck: it rides its enemy and keeps that enemy's clock at a standstill.
    EnemySlot* e = SlotOrNull(obj->param0);
    if (e == nullptr) {
        obj->state = ATTACK_STATE_FREE;
        return;
    }
    obj->x = e->x;
    obj->y = e->y;
    e->age = -1;
    if (obj->age % 4 == 1) BombPuff(obj, 60, 8, true);
    if (e->knockback == KNOCKBACK_TRIP && obj->age <= 160) {
        if (e->state < ENEMY_STATE_HURT) obj->state = ATTACK_STATE_FREE; // it got up: a dud
        return;
    }
    DropTemplate(obj, DU_MOVE_BOMB_BLAST, obj->x, obj->y, 0);
    obj->state = ATTACK_STATE_FREE;
}

bool IsSlotInPlay(int index) {
    return index >= 0 && index < g_enemySlotCount && index < ENEMY_SLOT_COUNT;
}

// The chain target, else the nearest enemy open to hits within 192 px of
// her, else none.
int ChooseOrbTarget(const PlayerState* owner) {
    if (g_chainTarget != INDEX_NONE && IsSlotInPlay(g_chainTarget)) return g_chainTarget;
    int best = INDEX_NONE;
    int32_t bestDistance = 0;
    for (int i = 0; i < g_enemySlotCount && i < ENEMY_SLOT_COUNT; i++) {
        const EnemySlot& e = g_enemySlots[i];
        if (e.state == ENEMY_STATE_FREE || e.hitWindow > 0) continue;
        const int32_t d = GetDistanceSquared((int)e.x, (int)e.y, (int)owner->x, (int)owner->y);
        if (d >= 36864) continue;
        if (best == INDEX_NONE || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void MoveOrb(AttackObject* obj, const PlayerState* owner) {
    if (obj->age % 3 == 0) obj->param1 = (int16_t)GetRandomUpTo(2);
    if (obj->state == 2) {
        obj->speed = (float)(obj->speed * 0.93);
        obj->angle = (uint8_t)(obj->angle + 4);
        AimBySpeed(obj);
        if (obj->age > 16) {
            obj->state = ATTACK_STATE_ACTIVE;
            obj->age = 0;
            obj->vx = obj->vx * 0.5f;
            obj->vy = obj->vy * 0.5f;
            obj->param0 = (int16_t)ChooseOrbTarget(owner);
            if (obj->targetPoint == 1 && obj->param0 != INDEX_NONE) {
                const EnemySlot& t = g_enemySlots[obj->param0];
                SpawnEffect(t.x, t.y, 71, 56, obj->param0, 0);
            }
        }
    } else if (obj->state == ATTACK_STATE_ACTIVE) {
        obj->speed = (float)(obj->speed + 0.5);
        if (obj->speed < 16.0f) obj->speed = 16.0f;
        // A target that names no slot in play is let go.
        if (obj->param0 != INDEX_NONE && !IsSlotInPlay(obj->param0)) obj->param0 = INDEX_NONE;
        const int keep = (40 - obj->age) * 28 / 32;
        if (obj->param0 != INDEX_NONE) {
            obj->owner = ATTACK_STEER_ENEMY;
            SteerShotToTarget(obj, 8, 40, keep, 1);
            obj->owner = ATTACK_OWNER_PLAYER;
            const EnemySlot& t = g_enemySlots[obj->param0];
            if (GetDistanceSquared((int)obj->x, (int)obj->y, (int)t.x, (int)t.y) <= 256)
                obj->param0 = INDEX_NONE;
        } else if (obj->age >= 8 && obj->age < 40) {
            BlendVector(&obj->vx, &obj->vy, AlongX(obj->speed, obj->angle), AlongY(obj->speed, obj->angle),
                        keep, 1);
        }
    }
    EndAfter(obj, 56);
}

} // namespace

void DuMoveHitbox(AttackObject* obj) {
    const PlayerState* owner = GetHitboxOwner(obj);
    if (owner == nullptr) {
        obj->state = ATTACK_STATE_FREE;
        return;
    }
    switch (MoveOf(obj)) {
    case DU_MOVE_SHOT:
    case DU_MOVE_AIR_SHOT: MoveShot(obj); break;
    case DU_MOVE_WAVE:
    case DU_MOVE_AIR_WAVE: MoveWaveCarrier(obj); break;
    case DU_MOVE_HEAVY_SHOT:
    case DU_MOVE_AIR_HEAVY_SHOT: MoveHeavyShot(obj); break;
    case DU_MOVE_ERUPTION: MoveEruption(obj); break;
    case DU_MOVE_UPPERCUT:
    case DU_MOVE_AIR_UPPERCUT:
    case DU_MOVE_HEAVY_BLAST:
    case DU_MOVE_RAIN:
    case DU_MOVE_BOMB_BLAST: EndAfter(obj, 16); break;
    case DU_MOVE_WAVE_PULSE: EndAfter(obj, 2); break;
    case DU_MOVE_ORB_BURST: EndAfter(obj, 12); break;
    case DU_MOVE_RESCUE: EndAfter(obj, 8); break;
    case DU_MOVE_SCREEN_SPECIAL:
    case DU_MOVE_SPECIAL_FINALE: EndAfter(obj, 32); break;
    case DU_MOVE_TIME_BOMB: MoveTimeBomb(obj); break;
    case DU_MOVE_ORBS: MoveOrb(obj, owner); break;
    default: break;
    }
    obj->x += obj->vx;
    obj->y += obj->vy;
}

// ---------------------------------------------------------------- hit reactions
namespace {

// Below `low` a direction comes back up by up to 8, above `high` down by up
// to 8.
int ClampWithMargin(int a, int low, int high) {
    if (a < low) return low + GetRandomUpTo(8);
    if (a > high) return high - GetRandomUpTo(8);
    return a;
}

// The direction a blast sends e: from just below the object to just above
// the enemy, folded into the upper half and kept within low..high. An enemy
// standing exactly on the blast (the usual case: the heavy shot drops its
// blast where the enemy is, the stuck bomb goes off where its enemy is) is
// sent up and forward; the two measuring points only coincide with the
// enemy 36 px below, and that is measured like any other.
int BlastDirection(const AttackObject* obj, const EnemySlot* e, int low, int high, int ifLeft, int ifRight) {
    const int ox = (int)obj->x, oy = (int)obj->y;
    const int ex = (int)e->x, ey = (int)e->y;
    int a;
    if (ox == ex && oy == ey) {
        a = obj->facing ? ifLeft : ifRight;
    } else {
        a = Wrap(257 - GetDirectionBetween(ox, oy + 16, ex, ey - 20));
        if (a >= 129) a = 256 - a;
    }
    return ClampWithMargin(a, low, high);
}

void Send(EnemySlot* e, float speed, int a) {
    e->vx = AlongX(speed, a);
    e->vy = AlongY(speed, a);
}

// Both streak kinds of the special throw a hittable enemy up.
void StreakHit(PlayerState* owner, EnemySlot* e, bool finale) {
    SpawnHitEffect(e, 0, 0);
    owner->hitStop = 0;
    if (e->hitWindow != 0) return;
    e->state = ENEMY_STATE_DOWN;
    e->hitStop = 4;
    e->airborne = 1;
    e->onGround = 0;
    e->knockback = KNOCKBACK_LAUNCH;
    if (finale) {
        e->vy = -4.0f;
        const int drift = GetRandomUpTo(16);
        e->vx = (float)(drift * 0.25 - 2);
    } else {
        e->vx = 0.0f;
        e->vy = -8.0f;
    }
}

void PlayHitSound(int m) {
    switch (m) {
    case 0:
    case 1:
    case 5:
    case 6:
    case 15:
    case 19:
    case 20: PlaySoundEffect(SE_HIT03, 1); break;
    case 2:
    case 3:
    case 4:
    case 7:
    case 9:
    case 11:
    case 14:
    case 16:
    case 17: PlaySoundEffect(SE_HIT01, 1); break;
    case 8:
    case 10:
    case 12:
    case 13:
    case 18: PlaySoundEffect(SE_HIT00, 1); break;
    default: break;
    }
}

} // namespace

void DuHitboxHits(AttackObject* obj, EnemySlot* e) {
    PlayerState* owner = GetHitboxOwner(obj);
    if (owner == nullptr) return;
    const int m = MoveOf(obj);
    const bool hittable = e->hitWindow == 0;
    switch (m) {
    case DU_MOVE_SHOT:
    case DU_MOVE_AIR_SHOT:
        SpawnHitEffect(e, 0, 0);
        SpawnEffect(obj->x, obj->y, 49, 16, 0, 0);
        owner->hitStop = 1;
        owner->invulnerableTimer = 0;
        obj->state = ATTACK_STATE_FREE;
        break;
    case DU_MOVE_WAVE_PULSE:
        if (hittable) e->vx = e->vx * 4;
        owner->hitStop = 1;
        owner->invulnerableTimer = 0;
        SpawnHitEffect(e, 1, Wrap(320 - GetDirectionBetween((int)obj->x, (int)obj->y, (int)e->x, (int)e->y)));
        break;
    case DU_MOVE_UPPERCUT:
    case DU_MOVE_AIR_UPPERCUT:
        if (hittable) {
            // Knocked down and away from a point 128 px above the blow.
            const int d = GetDirectionBetween((int)obj->x, (int)obj->y - 128, (int)e->x, (int)e->y + 20);
            Send(e, 16.0f, ClampWithMargin(Wrap(257 - d), 144, 240));
        }
        SpawnHitRing(e);
        SpawnHitEffect(e, 0, 0);
        break;
    case DU_MOVE_HEAVY_SHOT:
    case DU_MOVE_AIR_HEAVY_SHOT:
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        SpawnHitFan(e, obj->facing ? 128 : 0);
        SpawnEffect(e->x, e->y, 51, 12, 0, 0);
        SpawnEffect(e->x, e->y, 70, 16, 0, 0);
        DropTemplate(obj, DU_MOVE_HEAVY_BLAST, e->x, e->y, 0);
        owner->hitStop = (uint16_t)(owner->hitStop * 0.75);
        obj->x = e->x;
        obj->y = e->y;
        SpawnRingBurst(obj, 46);
        obj->state = ATTACK_STATE_FREE;
        break;
    case DU_MOVE_ERUPTION:
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        SpawnHitFan(e, 64);
        break;
    case DU_MOVE_HEAVY_BLAST: {
        int fan;
        if (hittable) {
            fan = BlastDirection(obj, e, 16, 112, 104, 24);
            Send(e, 16.0f, fan);
        } else {
            // Nothing is sent flying: the fan only shows where the blast
            // met the enemy, measured as for a hit but never drawn at random.
            const int ox = (int)obj->x, oy = (int)obj->y + 16;
            fan = Wrap(257 - GetDirectionBetween(ox, oy, (int)e->x, (int)e->y - 20));
            if (fan >= 129) fan = 256 - fan;
        }
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        SpawnHitFan(e, fan);
        break;
    }
    case DU_MOVE_RAIN:
        if (obj->selfIndex % 2 == 1) SpawnHitEffect(e, 2, 0);
        if (hittable) e->vy = (float)(e->vy * 0.4);
        owner->hitStop = 0;
        SetFeat(obj, 0);
        break;
    case DU_MOVE_TIME_BOMB:
        SpawnHitEffect(e, 0, 0);
        owner->hitStop = 0;
        if (hittable) {
            obj->state = 2; // stuck to the enemy
            obj->age = 0;
            obj->x = e->x;
            obj->y = e->y;
            obj->vx = 0.0f;
            obj->vy = 0.0f;
            obj->param0 = (int16_t)e->slotIndex;
            SetFeat(obj, 1);
        }
        break;
    case DU_MOVE_BOMB_BLAST:
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        owner->hitStop = 0;
        if (hittable) {
            Send(e, 12.0f, BlastDirection(obj, e, 16, 112, 74, 54));
            SpawnItems(e, 8);
            SetFeat(obj, 1);
        }
        break;
    case DU_MOVE_ORBS: {
        SpawnHitEffect(e, 2, 0);
        // The burst's point is drawn y first, then x.
        const int dy = GetRandomUpTo(128);
        const int dx = GetRandomUpTo(128);
        const float bx = e->x - 64 + dx, by = e->y - 64 + dy;
        SpawnEffect(bx, by, 69, 24, 0, 0);
        DropTemplate(obj, DU_MOVE_ORB_BURST, bx, by, 0);
        owner->hitStop = 0;
        obj->x = e->x;
        obj->y = e->y;
        SetFeat(obj, 2);
        obj->state = ATTACK_STATE_FREE;
        break;
    }
    case DU_MOVE_ORB_BURST:
        if (hittable) Send(e, 10.0f, BlastDirection(obj, e, 48, 80, 104, 24));
        owner->hitStop = 0;
        SpawnHitEffect(e, 2, 0);
        SetFeat(obj, 2);
        break;
    case DU_MOVE_RESCUE:
        if (hittable) {
            e->hitStop = 32;
            SpawnHitFan(e, e->angle);
        }
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        owner->hitStop = 0;
        break;
    case DU_MOVE_SCREEN_SPECIAL: StreakHit(owner, e, false); break;
    case DU_MOVE_SPECIAL_FINALE: StreakHit(owner, e, true); break;
    default: break;
    }
    PlayHitSound(m);
    if (m == DU_MOVE_RAIN || m == DU_MOVE_TIME_BOMB || m == DU_MOVE_ORBS) AwardFirstHitCp(owner, e);
}
