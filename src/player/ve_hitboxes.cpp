// Character Ve's attack objects: where each starts and how it is aimed, how
// the free-flying ones fly (fading shots, the grab arc, the rolling bomb, the
// snare that carries and throws, the clutch, the mine, the special's seeker),
// and what each does to an enemy it hits. Their drawing is in
// ve_hitbox_draw.cpp.
#include <cmath>

#include "player/characters.h"
#include "player/hitbox_common.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/tiles.h"

using namespace hitbox;

namespace {

// Facing 0 gives 1 and facing 1 gives -1: the sign that turns a rightward offset into one in front
// of her.
int DirOf(const PlayerState* owner) {
    return 1 - 2 * owner->facing;
}

// Ve's objects keep clear of the arena's sides.
void SideClamp(float* x) {
    // With a 10 px half-width, any x below 24 becomes 24 and any x at or past 776 becomes 775, so
    // a clamped object rests just inside the limits.
    if (*x - 10 < 14)
        *x = 24.0f;
    else if (*x + 10 >= 786)
        *x = 775.0f;
}

// An enemy she carries or throws is let go inside the arena.
void EnemyClamp(EnemySlot* e) {
    // The same idea with limits one pixel tighter: below 25 becomes 25, and 775 or more becomes
    // 774.
    if (e->x - 10 < 15)
        e->x = 25.0f;
    else if (e->x + 10 >= 785)
        e->x = 774.0f;
}

void RaiseToTop(float* y) {
    // Any y above 16 on screen is pulled down to 16.
    if (*y - 16 < 0) *y = 16.0f;
}

void StopObject(AttackObject* obj) {
    obj->vx = 0.0f;
    obj->vy = 0.0f;
}

void EndAfter(AttackObject* obj, int n) {
    // The comparison is strict, so EndAfter(obj, 24) frees the object on age 25.
    if (obj->age > n) obj->state = ATTACK_STATE_FREE;
}

// Past `n` frames a shot stops hitting and slows to a stop.
void FadeAfter(AttackObject* obj, int n) {
    // This runs on every tick past n, so speed falls to 40% each tick: 10 becomes 4, then 1.6,
    // then 0.64, before DropSlow applies its 0.5 limit to each axis.
    if (obj->age <= n) return;
    obj->state = ATTACK_STATE_SPENT;
    obj->vx = (float)(obj->vx * 0.4);
    obj->vy = (float)(obj->vy * 0.4);
    DropSlow(&obj->vx, 0.5f);
    DropSlow(&obj->vy, 0.5f);
}

void KeepTagCooldown() {
    // Only raises the cooldown, never shortens a longer one. The clutch and seeker call it every
    // tick while they hold, so it stays at least 2 for their whole run.
    if (g_tagCooldown < 2) g_tagCooldown = 2;
}

// Her shots aim at the chain target, else a little ahead of her.
void ResetAim(PlayerState* owner, int move) {
    // The point goes into the owner's moveWorkX/Y, where later objects of the same move read it,
    // so a move's objects share one aim.
    if (const EnemySlot* t = ChainTarget()) {
        owner->moveWorkX = t->x;
        owner->moveWorkY = t->y;
        return;
    }
    // 64 px ahead for cross shots and 128 for the rest: facing left at x 300, a cross shot aims at
    // x 236.
    const int reach = (move == VE_MOVE_CROSS_SHOT || move == VE_MOVE_AIR_CROSS_SHOT) ? 64 : 128;
    owner->moveWorkX = owner->x + reach * DirOf(owner);
    owner->moveWorkY = owner->y;
}

void PlaceOnHoldObject(AttackObject* obj, const PlayerState* owner) {
    // With no hold object, the object stays where it was spawned.
    if (const AttackObject* hold = HoldObjectOf(owner)) {
        obj->x = hold->x;
        obj->y = hold->y;
    }
}

void InitStarVolley(AttackObject* obj, PlayerState* owner, int move, int k) {
    if (k == 0) ResetAim(owner, move);
    // Each k turns the ring angle 102 steps further from a start of 12. The flight angle is taken
    // 115 steps past the ring angle, then mirrored by facing.
    const int ring = Wrap(102 * k + 12);
    const int flight = Mirror(Wrap(102 * k + 127), obj->facing);
    // The tables are read as 256ths, so the shot sits 64 px from the aim point on the ring (x
    // mirrored by her direction). It is then set back 24 px along its flight line, so it flies in
    // across the ring.
    obj->x = owner->moveWorkX + DirOf(owner) * 64 * g_cosTable[ring] / 256;
    obj->y = owner->moveWorkY + 64 * g_negSinTable[ring] / 256;
    obj->x -= AlongX(24.0f, flight);
    obj->y -= AlongY(24.0f, flight);
    obj->angle = (uint8_t)flight;
    AimBySpeed(obj);
    // Facing is taken from the computed horizontal speed: moving right gives 0, anything else 1.
    obj->facing = obj->vx > 0.0f ? 0 : 1;
}

// Keyed by raw move number: 19 makes no sound, and any other non-negative number not listed gets
// SE_ACT02.
void PlayLaunchSound(int move) {
    switch (move) {
    case 3:
    case 4:
    case 5:
    case 9:
    case 11:
    case 13: PlaySoundEffect(SE_ACT01, 1); break;
    case 15: PlaySoundEffect(SE_ACT00, 1); break;
    case 19: break;
    case 23: PlaySoundEffect(SE_SPEL05, 1); break;
    default:
        if (move >= 0) PlaySoundEffect(SE_ACT02, 1);
        break;
    }
}

} // namespace

void VeInitHitbox(AttackObject* obj, int param) {
    PlayerState* owner = GetHitboxOwner(obj);
    // Without an owner the object is left untouched and no launch sound plays.
    if (owner == nullptr) return;
    const int m = MoveOf(obj);
    const int dir = DirOf(owner);
    switch (m) {
    case VE_MOVE_SHOT:
    case VE_MOVE_AIR_SHOT: {
        // At launch an air shot clears a positive vy; a negative vy is kept.
        if (m == VE_MOVE_AIR_SHOT && owner->vy > 0.0f) owner->vy = 0.0f;
        // Up wins when both are held.
        const int a = g_holdUp[0] > 0 ? 20 : g_holdDown[0] > 0 ? 236 : -1;
        // -1 means neither is held, and the object keeps the angle and speed it was created with.
        if (a >= 0) {
            obj->angle = Mirror(a, obj->facing);
            AimBySpeed(obj);
        }
        break;
    }
    case VE_MOVE_CROSS_SHOT:
    case VE_MOVE_AIR_CROSS_SHOT:
        ResetAim(owner, m);
        // Param 1 is the extra object VeMoveBehaviour spawns on frame 0 tick 8. Any other param
        // sits 44 px behind and 28 px above the aim point, and is not re-aimed.
        if (param == 1) {
            obj->x = owner->moveWorkX - 42 * dir;
            obj->y = owner->moveWorkY + 11;
            obj->angle = Mirror(14, obj->facing);
            AimBySpeed(obj);
        } else {
            obj->x = owner->moveWorkX - 44 * dir;
            obj->y = owner->moveWorkY - 28;
        }
        break;
    case VE_MOVE_STAR_VOLLEY:
    case VE_MOVE_AIR_STAR_VOLLEY: InitStarVolley(obj, owner, m, param); break;
    case VE_MOVE_RUSH_SHOT:
    case VE_MOVE_AIR_RUSH_SHOT:
        // Only the first rush shot (param 0) re-aims; later ones reuse the stored point. Each
        // starts 128 px behind that point and flies at angle 0, mirrored by facing.
        if (param == 0) ResetAim(owner, m);
        obj->x = owner->moveWorkX - 128 * dir;
        obj->y = owner->moveWorkY;
        obj->angle = Mirror(0, obj->facing);
        AimBySpeed(obj);
        break;
    case VE_MOVE_GRAB_ARC:
        // Angle 64 with a start 96 px above her is the top of the arc; MoveGrabArc swings it down
        // from there.
        obj->angle = 64;
        obj->x = owner->x;
        obj->y = owner->y - 96;
        break;
    // flagA makes MoveBomb apply gravity from the bomb's first tick.
    case VE_MOVE_BOMB: obj->flagA = 1; break;
    case VE_MOVE_GRAB_LAUNCH:
        obj->hitsHeldEnemy = 1;
        PlaceOnHoldObject(obj, owner);
        break;
    case VE_MOVE_SNARE: {
        const EnemySlot* t = ChainTarget();
        // The snare also vanishes during a boss stage whose boss phase is not active.
        if (t == nullptr || (g_bossStage > 0 && !g_bossPhase.active)) {
            obj->state = ATTACK_STATE_FREE; // nothing to catch: gone at once
            break;
        }
        // param0 is 1 when she is at most 100 px below the target, or above it, and 0 otherwise.
        // CarrySnare reads it to choose the throw.
        obj->param0 = owner->y - t->y <= 100 ? 1 : 0;
        obj->angle = 128;
        obj->x = t->x;
        obj->y = t->y;
        break;
    }
    case VE_MOVE_SNARE_FINISH:
    case VE_MOVE_SPECIAL_BARRAGE:
        // The param carries the spawner's choice. For the finish it is the snare's param0, and
        // VeHitboxHits reads 1 as the wall throw. For the barrage it comes from MoveSeeker: 0 for
        // the heavy first hit, 1 for the later ones.
        obj->param0 = (int16_t)param;
        obj->hitsHeldEnemy = 1;
        if (m == VE_MOVE_SPECIAL_BARRAGE) obj->breaksGuard = 1;
        PlaceOnHoldObject(obj, owner);
        break;
    case VE_MOVE_CLUTCH:
        // The clutch starts clamped inside the arena.
        RaiseToTop(&obj->y);
        SideClamp(&obj->x);
        break;
    case VE_MOVE_CLUTCH_PUMMEL:
    case VE_MOVE_CLUTCH_SLAM:
        obj->hitsHeldEnemy = 1;
        PlaceOnHoldObject(obj, owner); // the pass re-anchors it to her frame box
        break;
    case VE_MOVE_MINE:
        obj->state = 2; // cruising: harmless until it blows
        // Holding attack at launch triples the speed and re-aims. Since MoveMine cuts speed by 10%
        // per tick, this carries the mine further before it settles.
        if (g_holdAttack[0] > 0) {
            obj->speed = obj->speed * 3;
            AimBySpeed(obj);
        }
        break;
    case VE_MOVE_RESCUE:
        obj->round = 1;
        obj->breaksGuard = 1;
        break;
    case VE_MOVE_SCREEN_SPECIAL: obj->breaksGuard = 1; break;
    case VE_MOVE_SPECIAL_FINALE:
        obj->breaksGuard = 1;
        obj->hitsHeldEnemy = 1;
        PlaceOnHoldObject(obj, owner);
        SpawnImpactBlast(obj, 2);
        SpawnImpactBlast(obj, 2);
        // Two impact blasts and two sounds come from the hold point, and then the object is lifted
        // 200 px above it.
        obj->y -= 200;
        PlaySoundEffect(SE_SHOT04, 1);
        PlaySoundEffect(SE_SHOT04, 1);
        break;
    default: break;
    }
    // This is reached for every move, including a snare already freed above.
    PlayLaunchSound(m);
}

// ---------------------------------------------------------------- motion
namespace {

void MoveGrabArc(AttackObject* obj, const PlayerState* owner) {
    switch (obj->state) {
    case ATTACK_STATE_ACTIVE:
        // If she is hurt (any state from PLAYER_STATE_HURT on), the arc stops and goes to state 3,
        // which frees it at age 33.
        if (owner->state >= PLAYER_STATE_HURT) {
            StopObject(obj);
            obj->age = 0;
            obj->state = 3;
            break;
        }
        // The arc sweeps from straight up down to her front.
        if (obj->facing == 0) {
            // From 64, the angle moves 8 steps per tick toward 0 facing right or toward 128 facing
            // left. It reaches the end after 8 ticks and stays there.
            if (obj->angle > 0) obj->angle = (uint8_t)(obj->angle - 8);
        } else if (obj->angle < 128) {
            obj->angle = (uint8_t)(obj->angle + 8);
        }
        // Each tick the arc is placed fresh on a 96 px circle around her, not moved by velocity.
        obj->x = owner->x + AlongX(96.0f, obj->angle);
        obj->y = owner->y + AlongY(96.0f, obj->angle);
        SideClamp(&obj->x);
        // After 16 ticks it stops. holdingEnemy 1, set by Grab for this move, keeps it in state 2
        // for 57 ticks, where the hand drawing plays; otherwise it goes to state 3.
        if (obj->age >= 16) {
            StopObject(obj);
            obj->age = 0;
            obj->state = owner->holdingEnemy == 1 ? 2 : 3;
        }
        break;
    case 2: EndAfter(obj, 56); break; // holding until the launch lets go
    case 3: EndAfter(obj, 32); break;
    default: break;
    }
}

// The bomb rolls and falls by itself; it skips the common step.
void MoveBomb(AttackObject* obj) {
    // While flagA is set, gravity adds 1 to vy each tick.
    if (obj->flagA) obj->vy = (float)(obj->vy + 1.0);
    obj->x += obj->vx;
    obj->y += obj->vy;
    const int slope =
        CollideWithSlopes((int)obj->x, &obj->y, (int)obj->vx, (int)obj->vy, 24, 28, 1, obj->flagA);
    // Touching a slope while falling sets flagB, zeroes vy and turns gravity off. Once off slopes
    // with gravity on, flagB clears.
    if (slope != 0) {
        if (obj->vy > 0.0f) {
            obj->flagB = 1;
            obj->vy = 0.0f;
            obj->flagA = 0;
        }
    } else if (obj->flagA) {
        obj->flagB = 0;
    }
    // Ground collision is checked from the bomb's previous position, the first entry of its trail
    // history.
    if (CollideWithGround(&obj->x, &obj->y, obj->xHistory[0], obj->yHistory[0], 28, 28, 0, 0, obj->flagA) > 0)
        obj->vy = 0.0f;
    // Off a slope with no tile one pixel below its box, the bomb starts falling again.
    if (!obj->flagB && QueryTilesInBox((int)obj->x, (int)obj->y + 1, 28, 28, 0, 1) == 0) obj->flagA = 1;
    // It stops hitting at age 97 and is freed at 105. VeMoveHitbox returns after this call, so the
    // bomb's velocity is not added a second time.
    FadeAfter(obj, 96);
    EndAfter(obj, 104);
}

// Pulled in: it eases to a point 64 px in front of her.
void PullTowardOwner(AttackObject* obj, const PlayerState* owner) {
    // Closes a fifth of the gap each tick: a bomb 100 px off moves 20 px that tick.
    obj->vx = (float)((owner->x + 64 * DirOf(owner) - obj->x) * 0.2);
    obj->vy = (float)((owner->y - obj->y) * 0.2);
}

// The snare's direction toward her, tilted upward unless attack is held.
int SnareDirection(const AttackObject* obj, const PlayerState* owner) {
    // The target point is 16 px above her. With attack held, the raw direction is used as it is.
    int e = Wrap(257 - GetDirectionBetween((int)obj->x, (int)obj->y, (int)owner->x, (int)(owner->y - 16)));
    if (g_holdAttack[0] != 0) return e;
    // A direction over 64 and up to 192 is turned 32 steps one way, any other 32 steps the other
    // way. With param0 0, the first result is kept at 128 or more and the second is forced to 0.
    if (e > 64 && e <= 192) {
        e = Wrap(e - 32);
        if (obj->param0 == 0 && e < 128) e = 128;
    } else {
        e = Wrap(e + 32);
        if (obj->param0 == 0) e = 0;
    }
    return e;
}

// State 2: the caught enemy rides the snare, which waits, then is thrown
// (param0 0 high, 1 low) or pulled in (param0 2).
void CarrySnare(AttackObject* obj, PlayerState* owner) {
    const int e = SnareDirection(obj, owner);
    // Age 24 is the throw tick. Holding attack pulls the snare in (param0 2, speed 64) and scales
    // g_correctionRate by 0.88. Otherwise param0 1 throws at angle 88 or 40 depending on the side,
    // at speed 48, and param0 0 throws along the direction at speed 42.
    if (obj->age == 24) {
        if (g_holdAttack[0] > 0) {
            PullTowardOwner(obj, owner);
            obj->speed = 64.0f;
            obj->angle = (uint8_t)e;
            obj->param0 = 2;
            g_correctionRate = (float)(g_correctionRate * 0.88);
        } else if (obj->param0 == 1) {
            obj->speed = 48.0f;
            obj->angle = (uint8_t)(e > 64 && e <= 192 ? 88 : 40);
            AimBySpeed(obj);
        } else {
            obj->speed = 42.0f;
            obj->angle = (uint8_t)e;
            AimBySpeed(obj);
        }
        return;
    }
    // Before age 24 the snare just waits with its catch.
    if (obj->age < 24) return;
    obj->angle = (uint8_t)e;
    switch (obj->param0) {
    case 2:
        PullTowardOwner(obj, owner);
        // The enemy side lets go at age 46; should it not, the snare ends here.
        if (obj->age >= 47) {
            obj->state = ATTACK_STATE_FREE;
            obj->age = 0;
            obj->param0 = 0;
        }
        break;
    case 0: {
        const int age = obj->age - 24;
        // Steering strength k grows with time: slowly (age / 4 + 12) when she is over 32 px below
        // the snare, faster (1.5 * age + 12) otherwise. Eight ticks after the throw that gives 14
        // against 24.
        const int k = owner->y - obj->y > 32 ? age / 4 + 12 : (int)(age * 1.5 + 12);
        // The owner field is switched only for the steering call and restored at once;
        // NearestWaitingMine, for one, only matches objects whose owner is ATTACK_OWNER_PLAYER.
        obj->owner = ATTACK_STEER_OWNER_PLAYER;
        SteerShotToTarget(obj, 0, 64, k, 1);
        obj->owner = ATTACK_OWNER_PLAYER;
        obj->vy = (float)(obj->vy * 1.1);
        break;
    }
    case 1:
        obj->vy = (float)(obj->vy * 0.8);
        obj->vx = (float)(obj->vx * 1.05);
        break;
    default: break;
    }
    RaiseToTop(&obj->y);
    SideClamp(&obj->x);
    // A throw still flying after 128 ticks goes to state 3, where MoveSnare spawns the finishing
    // hit.
    if (obj->age > 128) {
        obj->state = 3;
        obj->age = 0;
    }
    SpawnEffect(obj->x, obj->y, 20, 16, 0, 0);
}

void MoveSnare(AttackObject* obj, PlayerState* owner) {
    switch (obj->state) {
    case ATTACK_STATE_ACTIVE:
        if (owner->state >= PLAYER_STATE_HURT) {
            StopObject(obj);
            obj->state = 3;
            // Age 2 rather than 0 means state 3 never sees age 1, so no finishing hit is spawned.
            obj->age = 2;
        } else if (obj->age > 1) {
            StopObject(obj);
            // By now the first tick's chance to hit has passed. holdingEnemy 2, set by Grab for
            // the snare, means it caught something.
            if (owner->holdingEnemy == 2) {
                obj->state = 2;
                obj->age = 0;
            } else {
                obj->state = 3;
                obj->age = 2; // a miss: no finishing hit
            }
        }
        break;
    case 2: CarrySnare(obj, owner); break;
    case 3:
        if (obj->param0 == 2) {
            // Pulled in: the finishing move is cut short.
            StopObject(obj);
            owner->frame = 8;
            obj->state = ATTACK_STATE_FREE;
            break;
        }
        // A throw enters state 3 at age 0, so on the next tick the finish spawns with param0 (0 or
        // 1) as its param.
        if (obj->age == 1) {
            SpawnPlayerHitbox(owner, obj->param0);
            SpawnEffect(obj->x, obj->y, 21, 32, 0, 0);
        }
        EndAfter(obj, 24);
        break;
    default: break;
    }
}

void MoveClutch(AttackObject* obj, PlayerState* owner) {
    // While active or holding, the clutch keeps the tag cooldown up every tick.
    if (obj->state == ATTACK_STATE_ACTIVE || obj->state == 2) KeepTagCooldown();
    switch (obj->state) {
    case ATTACK_STATE_ACTIVE:
        if (owner->state >= PLAYER_STATE_HURT) {
            obj->state = 3;
            StopObject(obj);
            // Age 2 in state 3 frees the clutch at age 49, after 47 more ticks; a miss starts at
            // 48 and is freed on the next tick.
            obj->age = 2;
        } else if (obj->age > 1) {
            StopObject(obj);
            if (owner->holdingEnemy == 3) {
                obj->state = 2;
                obj->age = 0;
            } else {
                obj->state = 3;
                obj->age = 48;
            }
        }
        break;
    case 2:
        // Nothing happens for the first 24 ticks, nor while her frame is 0, 1 or 3, so a strike in
        // progress finishes first.
        if (obj->age <= 24 || !(owner->frame == 2 || owner->frame >= 4)) break;
        // After 128 ticks of holding, her move becomes the slam from frame 0, which ends the
        // pummel loop in VeMoveBehaviour.
        if (obj->age > 128) {
            owner->frame = 0;
            owner->stateTick = 0;
            owner->move = VE_MOVE_CLUTCH_SLAM;
            owner->action = (uint8_t)(VE_MOVE_CLUTCH_SLAM + (int)PLAYER_ACTION_FIRST_MOVE);
            obj->state = 3;
            obj->age = 0;
        } else if ((IsActivePlayer(owner) && (g_holdAttack[0] == 1 || g_holdJump[0] == 1)) ||
                   (obj->age - 24) % 20 == 0) {
            owner->frame = 3; // one pummel strike
            owner->stateTick = 0;
        }
        break;
    case 3: EndAfter(obj, 48); break;
    default: break;
    }
}

void Detonate(AttackObject* obj, int byAttack) {
    // The blast is the active state. param0 records whether attack set it off (1): DrawMine reads
    // it for the red flash, and FlingFromMine for how the enemy is thrown.
    obj->state = ATTACK_STATE_ACTIVE;
    obj->age = 0;
    obj->param0 = (int16_t)byAttack;
    PlaySoundEffect(SE_ACT05, 1);
}

void MoveMine(AttackObject* obj) {
    switch (obj->state) {
    case 2: // cruising, steered by up and down
        // The turn sign flips with facing, so up and down steer the same way on screen whichever
        // way the mine faces.
        if (g_holdUp[0] > 0) obj->angle = (uint8_t)(obj->angle + (obj->facing ? -3 : 3));
        if (g_holdDown[0] > 0) obj->angle = (uint8_t)(obj->angle + (obj->facing ? 3 : -3));
        // Speed drops 10% per tick while cruising. If nothing sets it off, the mine settles into
        // state 3 at age 25.
        obj->speed = (float)(obj->speed * 0.9);
        AimBySpeed(obj);
        DropSlow(&obj->vx, 0.2f);
        DropSlow(&obj->vy, 0.2f);
        // A hand detonation needs attack held and an enemy within 32. Halving the speed first lets
        // the blast keep some drift.
        if (IsAnyEnemyNear(obj->x, obj->y, 32) && g_holdAttack[0] > 0) {
            obj->vx = obj->vx * 0.5f;
            obj->vy = obj->vy * 0.5f;
            Detonate(obj, 1);
        } else if (obj->age > 24) {
            obj->state = 3;
            obj->age = 0;
            StopObject(obj);
        }
        break;
    case 3: // lying in wait
        // While waiting, the mine blows when an enemy comes within 60 or after 600 ticks, with
        // param0 0 in both cases.
        if (IsAnyEnemyNear(obj->x, obj->y, 60) || obj->age > 600) Detonate(obj, 0);
        break;
    case ATTACK_STATE_ACTIVE: // the blast
        // The blast halves its drift each tick and is freed at age 49.
        obj->vx = obj->vx * 0.5f;
        obj->vy = obj->vy * 0.5f;
        EndAfter(obj, 48);
        break;
    default: break;
    }
}

// The seeker: it flies out, and on a catch lifts its enemy, holds it up
// while the barrage hits, then drops it. Returns true on a frame in which it
// is frozen by its enemy's hit-stop (no motion and no ageing).
bool MoveSeeker(AttackObject* obj, PlayerState* owner) {
    switch (obj->state) {
    case ATTACK_STATE_ACTIVE:
        KeepTagCooldown();
        // A seeker that catches nothing stays active for 17 ticks, then fades in state 4, which
        // slows it and frees it at age 25.
        if (obj->age > 16) {
            obj->state = 4;
            obj->age = 0;
        }
        break;
    case 4:
        obj->vx = (float)(obj->vx * 0.7);
        obj->vy = (float)(obj->vy * 0.7);
        DropSlow(&obj->vx, 0.5f);
        DropSlow(&obj->vy, 0.5f);
        EndAfter(obj, 24);
        break;
    case 2: {
        KeepTagCooldown();
        // BarrageHit sets param1 to the enemy's hit-stop. Each frozen tick counts it down and
        // takes back the age increment, so the age schedule below waits too. Returning true also
        // skips VeMoveHitbox's position update.
        if (obj->param1 > 0) {
            obj->param1--;
            obj->age--; // the pass's ageing is undone
            return true;
        }
        // Zoom rises by 0.1 per tick up to 2.0 while the enemy is carried.
        if (g_zoom < 2.0) {
            g_zoom += 0.1;
            if (g_zoom > 2.0) g_zoom = 2.0;
        }
        EnemySlot* carried = SlotOrNull(g_cameraEnemy);
        if (carried != nullptr) {
            g_cameraX = carried->x;
            g_cameraY = carried->y;
        }
        // At age 36 it launches straight up (angle 64) at speed 9, with the effects and sound of
        // the lift.
        if (obj->age == 36) {
            obj->speed = 9.0f;
            obj->angle = 64;
            AimBySpeed(obj);
            SpawnEffect(obj->x + 32 * obj->facing - 16, obj->y, 85, 32, obj->facing, 0);
            SpawnEffect(400, 300, 86, 160, obj->selfIndex, 0);
            if (carried != nullptr) SpawnHitRing(carried);
            SpawnEffect(obj->x, obj->y, 21, 32, 0, 0);
            PlaySoundEffect(SE_ACT01, 1);
        } else if (obj->age > 36) {
            // After that, vy gains 0.15 per tick, so the climb slows and turns into a fall.
            obj->vy = (float)(obj->vy + 0.15);
            obj->vx = 0.0f;
            RaiseToTop(&obj->y);
            SideClamp(&obj->x);
            // At age 108 the heavy barrage hit (param 0) spawns. From then on the seeker drops at
            // 12 px per tick, spawning a light hit (param 1) at ages 109, 112, 115 and so on.
            if (obj->age == 108) SpawnPlayerHitbox(owner, 0);
            if (obj->age > 108) {
                obj->vy = 12.0f;
                obj->vx = 0.0f;
                if (obj->age % 3 == 1) SpawnPlayerHitbox(owner, 1);
                SpawnEffect(obj->x, obj->y, 84, 16, 0, 0);
            }
        }
        break;
    }
    case 3: // landed: the finale
        // Zoom eases back by 0.1 per tick while no zoom pulse is running. Once it reaches 1.0, the
        // camera returns to the active player.
        if (g_zoomPulseTimer == 0) {
            g_zoom -= 0.1;
            if (g_zoom < 1.0) {
                g_zoom = 1.0;
                g_cameraMode = CAMERA_MODE_ACTIVE_PLAYER;
            }
        }
        StopObject(obj);
        // On its first tick in state 3 she is switched to the finale move from frame 0, and the
        // finale object spawns.
        if (obj->age == 1) {
            owner->stateTick = 0;
            owner->frame = 0;
            owner->move = VE_MOVE_SPECIAL_FINALE;
            owner->action = (uint8_t)(VE_MOVE_SPECIAL_FINALE + (int)PLAYER_ACTION_FIRST_MOVE);
            SpawnPlayerHitbox(owner, 0);
            SpawnEffect(obj->x, obj->y, 21, 32, 0, 0);
        }
        EndAfter(obj, 24);
        break;
    default: break;
    }
    return false;
}

} // namespace

void VeMoveHitbox(AttackObject* obj) {
    PlayerState* owner = GetHitboxOwner(obj);
    // An object whose owner is gone is freed without moving.
    if (owner == nullptr) {
        obj->state = ATTACK_STATE_FREE;
        return;
    }
    switch (MoveOf(obj)) {
    case VE_MOVE_SHOT:
    case VE_MOVE_CROSS_SHOT:
    case VE_MOVE_AIR_SHOT:
    case VE_MOVE_AIR_CROSS_SHOT:
        // Shots hit for 6 ticks (8 for the volley), then drift to a stop. They are freed at age
        // 37, or 43 for the rush shots.
        FadeAfter(obj, 6);
        EndAfter(obj, 36);
        break;
    case VE_MOVE_STAR_VOLLEY:
    case VE_MOVE_AIR_STAR_VOLLEY:
        FadeAfter(obj, 8);
        EndAfter(obj, 36);
        break;
    case VE_MOVE_RUSH_SHOT:
    case VE_MOVE_AIR_RUSH_SHOT:
        FadeAfter(obj, 6);
        EndAfter(obj, 42);
        break;
    case VE_MOVE_GRAB_ARC: MoveGrabArc(obj, owner); break;
    // The bomb moves itself, so it returns before the common step.
    case VE_MOVE_BOMB: MoveBomb(obj); return;
    case VE_MOVE_GRAB_LAUNCH:
    case VE_MOVE_SNARE_FINISH:
    // These exist only long enough to land their hit, and are freed at age 3.
    case VE_MOVE_SPECIAL_BARRAGE: EndAfter(obj, 2); break;
    case VE_MOVE_SNARE: MoveSnare(obj, owner); break;
    case VE_MOVE_CLUTCH: MoveClutch(obj, owner); break;
    case VE_MOVE_MINE: MoveMine(obj); break;
    case VE_MOVE_RESCUE: EndAfter(obj, 8); break;
    case VE_MOVE_SCREEN_SPECIAL:
        if (MoveSeeker(obj, owner)) return;
        break;
    case VE_MOVE_SPECIAL_FINALE:
        if (obj->age == 2) obj->hitsHeldEnemy = 0; // from now on it strikes everyone else
        EndAfter(obj, 24);
        break;
    default: break;
    }
    // The common step: every object that did not return above moves by its velocity once per tick.
    obj->x += obj->vx;
    obj->y += obj->vy;
}

// ---------------------------------------------------------------- hit reactions
namespace {

// Takes hold of e for the grab move `grab` (1-4) and switches her to
// `nextMove`. An enemy that is not open to a grab is not taken; the hit then
// does not count for cancels unless she already holds one.
bool Grab(AttackObject* obj, PlayerState* owner, EnemySlot* e, int grab, int nextMove) {
    if (e->hitWindow != 0) {
        if (owner->holdingEnemy == 0) owner->attackConnected = 0;
        return false;
    }
    // The enemy stops and snaps to the object's position. Her move then restarts from frame 0 as
    // nextMove, with the action offset by PLAYER_ACTION_FIRST_MOVE.
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->x = obj->x;
    e->y = obj->y;
    owner->invulnerableTimer = 8;
    owner->holdingEnemy = (uint8_t)grab;
    // Her moveWork and the enemy's holdObjectIndex both record the grabbing object's index,
    // linking the three together.
    owner->moveWork = obj->selfIndex;
    owner->stateTick = 0;
    owner->frame = 0;
    owner->move = (uint8_t)nextMove;
    owner->action = (uint8_t)(nextMove + PLAYER_ACTION_FIRST_MOVE);
    // The enemy's holdState matches her holdingEnemy grab number; LetGo clears both.
    e->holdState = (int16_t)grab;
    e->holderIndex = obj->ownerIndex;
    e->holdObjectIndex = obj->selfIndex;
    return true;
}

void LetGo(PlayerState* owner, EnemySlot* e) {
    e->holdState = 0;
    owner->holdingEnemy = 0;
}

// The nearest of Ve's mines lying in wait, or null.
const AttackObject* NearestWaitingMine(const AttackObject* self, const EnemySlot* e) {
    const AttackObject* best = nullptr;
    int32_t bestDistance = 0;
    for (const AttackObject& o : g_attackObjects) {
        // Skips the mine asking and anything that is not one of Ve's player objects in state 3 (a
        // waiting mine).
        if (&o == self || o.owner != ATTACK_OWNER_PLAYER || o.ownerType != CHARACTER_VE || o.state != 3 ||
            MoveOf(&o) != VE_MOVE_MINE)
            continue;
        const int32_t d = GetDistanceSquared((int)o.x, (int)o.y, (int)e->x, (int)e->y);
        // Strict less-than means that, of equal distances, the first mine found is kept.
        if (best == nullptr || d < bestDistance) {
            best = &o;
            bestDistance = d;
        }
    }
    return best;
}

void FlingFromMine(AttackObject* obj, PlayerState* owner, EnemySlot* e) {
    float speed;
    // When attack set the mine off, the enemy is launched straight up at 8. Otherwise it is flung
    // at 16 toward the nearest waiting mine, or toward a point 20 px above her when there is none,
    // and her hit-stop is cleared.
    if (obj->param0 == 1) {
        e->angle = 64;
        e->knockback = KNOCKBACK_LAUNCH;
        speed = 8.0f;
    } else {
        float tx = owner->x, ty = owner->y - 20;
        if (const AttackObject* mine = NearestWaitingMine(obj, e)) {
            tx = mine->x;
            ty = mine->y;
        }
        speed = 16.0f;
        e->angle = (uint8_t)Wrap(257 - GetDirectionBetween((int)e->x, (int)e->y, (int)tx, (int)ty));
        owner->hitStop = 0;
    }
    e->vx = AlongX(speed, e->angle);
    e->vy = AlongY(speed, e->angle);
    // An extra 2 of upward speed on top of the fling.
    e->vy -= 2;
}

void SeekerCatches(AttackObject* obj, PlayerState* owner, EnemySlot* e) {
    // An open enemy is lifted: the seeker stops and enters state 2, Grab with grab 4 switches her
    // to the barrage, and the camera follows that enemy. A closed enemy while she holds nothing
    // turns the seeker to fading state 4, and the hit does not count.
    if (e->hitWindow == 0) {
        obj->state = 2;
        obj->age = 0;
        StopObject(obj);
        Grab(obj, owner, e, 4, VE_MOVE_SPECIAL_BARRAGE);
        g_cameraMode = CAMERA_MODE_ENEMY;
        g_cameraEnemy = e->slotIndex;
    } else if (owner->holdingEnemy == 0) {
        StopObject(obj);
        obj->state = 4;
        obj->age = 0;
        owner->attackConnected = 0;
    }
    SpawnHitEffect(e, 0, 0);
}

void BarrageHit(AttackObject* obj, PlayerState* owner, EnemySlot* e) {
    EnemyClamp(e);
    e->vx = 0.0f;
    e->vy = 0.0f;
    // Only the heavy first hit (param0 0) sets the 28-tick hit-stop, shake and flash. Later hits
    // still copy the enemy's current hit-stop to the seeker below.
    if (obj->param0 == 0) {
        e->hitStop = 28;
        g_shakeTimer = 32;
        g_flashTimer = 6;
        SpawnImpactFlash(e->x, e->y, 18);
    }
    owner->hitStop = 0;
    // The seeker holding the enemy waits out the enemy's hit-stop.
    if (AttackObject* hold = HoldObjectOf(owner)) hold->param1 = e->hitStop;
    SpawnHitEffect(e, 0, 0);
    SpawnHitRing(e);
    SpawnHitFan(e, 192);
    SpawnItems(e, 8);
}

void FinaleHit(PlayerState* owner, EnemySlot* e) {
    // The throw angle is 60 plus GetRandomUpTo(8), close to the straight-up 64. The fan uses the
    // same angle even when the enemy was not hittable.
    const int r = 60 + GetRandomUpTo(8);
    if (e->hitWindow == 0) {
        e->vx = 0.0f;
        e->vy = 0.0f;
        // An enemy still held is released here, and the release is marked with 16 frames of slow
        // motion.
        if (e->holdState != 0) {
            e->holdState = 0;
            g_slowMotionFrames = 16;
            owner->holdingEnemy = 0;
        }
        g_flashTimer = 8;
        e->angle = (uint8_t)r;
        e->vx = AlongX(24.0f, r);
        e->vy = AlongY(24.0f, r);
        e->vy -= 2;
        e->hitStop = 8;
        SpawnItems(e, 8);
    }
    SpawnHitEffect(e, 0, 0);
    SpawnHitRing(e);
    SpawnHitFan(e, r);
}

// Keyed by raw move number. Move 22 picks SE_HIT01 when its param0 is 0 and SE_HIT00 otherwise.
void PlayHitSound(int m, const AttackObject* obj) {
    switch (m) {
    case 0:
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 18: PlaySoundEffect(SE_HIT03, 1); break;
    case 3:
    case 4:
    case 5:
    case 9:
    case 11:
    case 12:
    case 14:
    case 17:
    case 19:
    case 23: PlaySoundEffect(SE_HIT01, 1); break;
    case 10:
    case 13:
    case 15:
    case 16:
    case 20:
    case 21: PlaySoundEffect(SE_HIT00, 1); break;
    case 22: PlaySoundEffect(obj->param0 == 0 ? SE_HIT01 : SE_HIT00, 1); break;
    default: break;
    }
}

} // namespace

void VeHitboxHits(AttackObject* obj, EnemySlot* e) {
    PlayerState* owner = GetHitboxOwner(obj);
    if (owner == nullptr) return;
    const int m = MoveOf(obj);
    // hitWindow 0 is the same open test that Grab uses.
    const bool hittable = e->hitWindow == 0;
    const int left = obj->facing;
    switch (m) {
    case VE_MOVE_SHOT:
    case VE_MOVE_CROSS_SHOT:
    case VE_MOVE_AIR_SHOT:
    case VE_MOVE_AIR_CROSS_SHOT:
        // A shot hit moves her stored aim point onto the enemy, where later objects of her move
        // read it through moveWorkX/Y.
        owner->moveWorkX = e->x;
        owner->moveWorkY = e->y;
        SpawnHitEffect(e, 1, obj->angle);
        break;
    case VE_MOVE_STAR_VOLLEY:
    case VE_MOVE_AIR_STAR_VOLLEY:
        if (hittable) {
            // A volley hit on an open enemy keeps a tenth of its horizontal speed and 70% of its
            // vertical speed.
            e->vx = (float)(e->vx * 0.1);
            e->vy = (float)(e->vy * 0.7);
        }
        SpawnHitEffect(e, 1, obj->angle);
        break;
    case VE_MOVE_RUSH_SHOT:
    case VE_MOVE_AIR_RUSH_SHOT:
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        SpawnHitFan(e, left ? 128 : 0);
        break;
    case VE_MOVE_GRAB_ARC:
        // A successful grab hides the enemy; the launch hit shows it again.
        if (Grab(obj, owner, e, 1, VE_MOVE_GRAB_LAUNCH)) e->hidden = 1;
        SpawnHitEffect(e, 0, 0);
        break;
    case VE_MOVE_BOMB:
        SpawnHitRing(e);
        SpawnHitEffect(e, 0, 0);
        owner->hitStop = 0;
        break;
    case VE_MOVE_DIVE:
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        SpawnHitFan(e, 192);
        break;
    case VE_MOVE_GRAB_LAUNCH: {
        // The launch lifts the enemy 32 px, shows it, turns off map collision for 42, jitters it
        // by GetRandomUpTo(16) - 8 on each axis, gives it a small random drift and lets it go.
        e->y -= 32;
        e->hidden = 0;
        e->noMapCollision = 42;
        const int dx = GetRandomUpTo(16);
        e->x += dx - 8;
        const int dy = GetRandomUpTo(16);
        e->y += dy - 8;
        SideClamp(&e->x);
        const int spin = GetRandomUpTo(20);
        e->vx = (float)((spin - 10) * 0.1);
        const int rise = GetRandomUpTo(12);
        e->vy = (float)(e->vy + rise * 0.05);
        LetGo(owner, e);
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        SpawnHitFan(e, 64);
        break;
    }
    case VE_MOVE_SNARE:
        Grab(obj, owner, e, 2, VE_MOVE_SNARE_FINISH);
        SetFeat(obj, 0);
        SpawnHitEffect(e, 0, 0);
        break;
    case VE_MOVE_SNARE_FINISH: {
        EnemyClamp(e);
        const int rise = GetRandomUpTo(12);
        e->vy = (float)(e->vy + rise * 0.05);
        if (obj->param0 == 1) {
            // Thrown into a wall: blown back off it.
            e->knockback = KNOCKBACK_BLOW_AWAY;
            e->vx = e->x > 400 ? 16.0f : -16.0f;
            e->vy = 0.0f;
        } else {
            const int spin = GetRandomUpTo(20);
            e->vx = (float)((spin - 10) * 0.1);
        }
        LetGo(owner, e);
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        SpawnHitFan(e, 64);
        SpawnItems(e, 4);
        break;
    }
    case VE_MOVE_CLUTCH:
        // Only a successful grab stops her and records the feat; a refused grab just shows the hit
        // effect.
        if (Grab(obj, owner, e, 3, VE_MOVE_CLUTCH_PUMMEL)) {
            owner->vx = 0.0f;
            owner->vy = 0.0f;
            SetFeat(obj, 1);
        }
        SpawnHitEffect(e, 0, 0);
        break;
    case VE_MOVE_CLUTCH_PUMMEL: {
        owner->vx = 0.0f;
        owner->vy = 0.0f;
        SpawnHitEffect(e, 0, 0);
        const int spread = GetRandomUpTo(12);
        // The fan points at 134 facing left or 238 facing right, plus up to 12 at random.
        SpawnHitFan(e, (left ? 134 : 238) + spread);
        SpawnItems(e, 1);
        RaiseShake(8);
        break;
    }
    case VE_MOVE_CLUTCH_SLAM: {
        EnemyClamp(e);
        // The slam sends the enemy 6 px per tick toward her facing, -6 when facing left, and
        // releases it.
        e->vx = left ? -6.0f : 6.0f;
        LetGo(owner, e);
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        const int spread = GetRandomUpTo(12);
        SpawnHitFan(e, (left ? 154 : 218) + spread);
        SpawnItems(e, 3);
        break;
    }
    case VE_MOVE_MINE:
        // Only an open enemy is flung, but the feat, effect and ring happen on every mine hit,
        // with the effect using e->angle either way.
        if (hittable) FlingFromMine(obj, owner, e);
        SetFeat(obj, 2);
        SpawnHitEffect(e, 1, e->angle);
        SpawnHitRing(e);
        break;
    case VE_MOVE_RESCUE:
        if (hittable) {
            e->hitStop = 32;
            SpawnHitFan(e, e->angle);
        }
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        owner->hitStop = 0;
        break;
    case VE_MOVE_SCREEN_SPECIAL: SeekerCatches(obj, owner, e); break;
    case VE_MOVE_SPECIAL_BARRAGE: BarrageHit(obj, owner, e); break;
    case VE_MOVE_SPECIAL_FINALE: FinaleHit(owner, e); break;
    default: break;
    }
    PlayHitSound(m, obj);
    // First-hit CP is awarded only for the snare, the clutch and the mine.
    if (m == VE_MOVE_SNARE || m == VE_MOVE_CLUTCH || m == VE_MOVE_MINE) AwardFirstHitCp(owner, e);
}
