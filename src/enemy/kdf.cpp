// Kdf, the heavy armoured walker (type 11). On level ground it slams like
// Kda after a longer crouch, armoured through the jump, and lands with a
// blast and a strong shake. Standing on a slope with the active character
// somewhere below, it curls up and rolls down, spinning and gathering speed,
// and bounces off the sides of the arena; at rest it uncurls and stands up.
// Every random draw here comes from the stream all enemies share, so each one
// happens exactly where it stands.
#include <cmath>

#include "enemy/enemy_types.h"
#include "player/table_builder.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow KDF_ACTION_ROWS[] = {
    PlainImage(0, 3, 3, 1),                                    // stand
    PlainImage(1, 2, 2, 1),                                    // walk
    PlainImage(2, 3, 3, 1),                                    // air
    PlainImage(3, 3, 3, 1),                                    // hurt
    PlainImage(4, 6, 6, 1),                                    // down
    PlainImage(5, 1, 1, 1),                                    // spare pose
    {6, 5, 5, 1, 24, 16, 0, 70, 60, 0, 0, 0, 0, 0, 0, 0.0f},   // action 0: slam
    PlainImage(7, 2, 2, 1),                                    // action 1: slide
    {8, 5, 5, 1, 24, 16, 0, 100, 100, 0, 0, 4, 0, 0, 0, 0.0f}, // action 2: roll
    PlainImage(9, 1, 1, 1),                                    // action 3: rebound
    PlainImage(10, 2, 2, 1),                                   // action 4: skid
};

// images, durations, cell and anchor, box, spawn. The slam and roll frames
// that spawn their boxes carry the spawn mark: their boxes leave with the
// jump and with the start of the roll.
constexpr FrameRow KDF_FRAME_ROWS[] = {
    {"0, 2", "1 x3", "64 x 64, (32, 64)", "-"},
    {"1", "1 x2", "64 x 64, (32, 64)", "-"},
    {"3", "1 x3", "64 x 64, (32, 60)", "-"},
    {"4", "3 x6", "72 x 40, (36, 36)", "-"},
    {"5", "1", "48 x 48, (24, 48)", "-"},
    {"6", "3, 48, 9, 6, 320", "64 x 64, (32, 64)", "-", "2: 1, 96; box 8, 4, 32 x 32"},
    {"7", "6, 48", "64 x 64, (32, 64)", "-"},
    {"8", "18, 3, 3, 3, 320", "64 x 64, (32, 64)", "-", "4: 1, 96; box 8, 6, 34 x 34"},
    {"9", "999", "48 x 48, (24, 48)", "-"},
    {"10", "12, 50", "64 x 64, (32, 64)", "-"},
};

constexpr ActionTable KDF_ACTIONS = ExpandActionRows(KDF_ACTION_ROWS);
constexpr FrameTable KDF_FRAMES = ExpandFrameRows(KDF_FRAME_ROWS);

enum : uint8_t {
    KDF_ACTION_SLAM = 0,
    KDF_ACTION_SLIDE = 1,
    KDF_ACTION_ROLL = 2,
    KDF_ACTION_REBOUND = 3,
    KDF_ACTION_SKID = 4,
};
enum : uint8_t { SLAM_FRAME_JUMP = 2, ROLL_FRAME_ROLLING = 4 };

constexpr float kWalkSpeed = 3.5f;
constexpr int16_t kArmoured = -2;

struct Target {
    float dx, dy;
};

Target LookAtTarget(const EnemySlot* e) {
    const PlayerState& p = g_players[g_activePlayer];
    return {p.x - e->x, p.y - e->y};
}

bool IsAhead(const EnemySlot* e, const Target& t) {
    return e->facing == 1 ? t.dx < 0.0f : t.dx >= 0.0f;
}

void FaceTarget(EnemySlot* e, const Target& t) {
    if (t.dx > 0.0f)
        e->facing = 0;
    else if (t.dx < 0.0f)
        e->facing = 1;
}

void Turn(EnemySlot* e) {
    e->facing = e->facing ? 0 : 1;
    e->vx = -e->vx;
}

void Stop(EnemySlot* e) {
    e->state = ENEMY_STATE_IDLE;
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->age = 0;
}

void Fall(EnemySlot* e, double step, float cap) {
    e->vy = (float)(e->vy + step);
    if (e->vy > cap) e->vy = cap;
}

// Switches between the actions happen in place, without StartEnemyAction.
void SwitchAction(EnemySlot* e, uint8_t action) {
    e->action = action;
    e->image = (uint8_t)(action + (int)ENEMY_FIRST_ACTION_IMAGE);
    e->age = 0;
    e->frame = 0;
}

void Appear(EnemySlot* e) {
    if (e->age == 1) SpawnEnemyAppearEffect(e);
    if (e->age == 32) SpawnEnemyAppearSparks(e);
    if (e->age >= 90 && g_modeFrame - g_bossIntroFrame >= PLAY_FRAME_START) {
        e->image = ENEMY_IMAGE_STAND;
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
}

// On difficulties 3-4 a target on either side is taken, after a turn to it.
bool Attacks(EnemySlot* e, const Target& t, bool inRange, int action) {
    const bool eitherSide = g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA;
    if (!inRange || !(eitherSide || IsAhead(e, t))) return false;
    if (eitherSide) FaceTarget(e, t);
    if (action == KDF_ACTION_ROLL) e->angle = 0;
    StartEnemyAction(e, action);
    return true;
}

void StandIdle(EnemySlot* e) {
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->image = ENEMY_IMAGE_STAND;
    if (e->age >= 4 && e->age <= 24) {
        // Does it stand on a slope? The probe leaves it where it was.
        const float y = e->y;
        const int slope = CollideWithSlopes((int)e->x, &e->y, 0, (int)e->vy, 16, 32, 1, e->airborne);
        e->y = y;
        e->vy = 0.0f;
        const Target t = LookAtTarget(e);
        const bool rollRange =
            std::fabs(t.dx) < 640.0f && std::fabs(t.dy) < 224.0f && slope > 0 && t.dy > 0.0f;
        const bool slamRange = std::fabs(t.dx) < 380.0f && std::fabs(t.dy) < 128.0f;
        if (!Attacks(e, t, rollRange, KDF_ACTION_ROLL)) Attacks(e, t, slamRange, KDF_ACTION_SLAM);
    }
    // An action started above has reset the age, so it never walks in that frame.
    if (e->age >= 16) {
        const int r = GetRandomUpTo(16);
        if (r == 1) {
            e->state = ENEMY_STATE_MOVE;
            const int flip = GetRandomUpTo(4);
            if (flip == 1) e->facing = e->facing ? 0 : 1;
            e->vy = 0.0f;
            e->age = 0;
            e->vx = e->facing ? -kWalkSpeed : kWalkSpeed;
            e->x += e->vx;
        }
    }
    CollideEnemyWithMap(e);
}

void Walk(EnemySlot* e) {
    // Quirk: the fall speed builds up while walking, but y does not move here.
    Fall(e, 0.5, 8.0f);
    e->x += e->vx;
    e->image = ENEMY_IMAGE_MOVE;
    if (e->age > 24) {
        const int r = GetRandomUpTo(16);
        if (r == 1) {
            const Target t = LookAtTarget(e);
            const bool slamRange = std::fabs(t.dx) < 360.0f && std::fabs(t.dy) < 128.0f;
            const bool rollRange =
                std::fabs(t.dx) < 600.0f && std::fabs(t.dy) < 214.0f && e->onGround && t.dy > 0.0f;
            if (IsAhead(e, t) && (slamRange || rollRange)) {
                Stop(e); // the idle state attacks in its age window
                return;
            }
        }
    }
    const int r = GetRandomUpTo(64);
    if (e->age >= 24 + r) {
        Stop(e);
        return;
    }
    CollideEnemyWithMap(e);
    if ((int)e->x == e->xHistory[0] && e->age > 0) {
        Turn(e); // a wall, or the side of the arena
    } else if (!e->onGround) {
        // A ledge: no floor in the body-sized box 24 px ahead, 16 px down.
        if (QueryTilesInBox((int)e->x + 24 - 48 * e->facing, (int)e->y + 16, 20, 32, 0, 1) == 0) Turn(e);
    }
    if (e->airborne) {
        e->state = ENEMY_STATE_AIR;
        e->age = 0;
    }
}

void Drop(EnemySlot* e) {
    e->image = ENEMY_IMAGE_AIR;
    Fall(e, 0.5, 8.0f);
    e->x += e->vx;
    e->y += e->vy;
    CollideEnemyWithMap(e);
    if (!e->airborne) {
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
}

// The slam: a 51-tick crouch, the jump at frame 2 (its box spawns in the
// same update), the flight, and on landing a blast, a strong shake and the
// slide, switched in place. Armoured all through.
void Slam(EnemySlot* e) {
    e->hitWindow = kArmoured;
    if (e->frame == SLAM_FRAME_JUMP && e->age == 1 && !e->airborne) {
        e->vx = e->facing ? -6.0f : 6.0f;
        e->vy = -5.0f;
        e->airborne = 1;
    }
    if (e->frame >= SLAM_FRAME_JUMP && e->age > 1) {
        if (e->airborne) {
            Fall(e, 0.5, 10.0f);
        } else {
            SwitchAction(e, KDF_ACTION_SLIDE);
            e->vx = (float)(e->vx * 0.8);
            if (g_shakeTimer < 18) g_shakeTimer = 18;
            SpawnImpactBlast(e, 0);
        }
    }
}

// The slide after a slam and the skid after a rebound.
void Skid(EnemySlot* e) {
    if (e->airborne)
        Fall(e, 0.5, 10.0f);
    else
        e->vy = 0.0f;
    e->vx = ComputeWeightedAverage(e->vx, 0.0f, 12, 1);
}

// Leaving the arena's side: bounce back up with a freeze and a shake.
void ReboundAtSides(EnemySlot* e) {
    if (e->vx < 0.0f && e->x - 10.0f <= 14.0f)
        e->vx = 2.0f;
    else if (e->vx > 0.0f && e->x + 10.0f >= 785.0f)
        e->vx = -2.0f;
    else
        return;
    e->vy = -5.0f;
    e->airborne = 1;
    SwitchAction(e, KDF_ACTION_REBOUND);
    e->hitStop = 12;
    g_shakeTimer = 12;
}

// The roll: 27 ticks curling up, then down the slopes, speeding up on them
// and slowing on level ground until it comes to rest (`work0` 1), uncurls
// and stands up 49 ticks later.
void Roll(EnemySlot* e) {
    if (e->work0 != 0) {
        // At rest: turn back upright, then stand. Nothing of the roll itself
        // runs now: its slope step would restart the rest clock at age 9, and
        // the Kdf would never stand up.
        if (e->angle != 0) e->angle = e->angle >= 244 ? 0 : (uint8_t)(e->angle + 12);
        if (e->frame == ROLL_FRAME_ROLLING && e->age > 48) {
            e->state = ENEMY_STATE_IDLE;
            e->work0 = 0;
            e->age = 0;
        }
        return;
    }
    e->hitWindow = kArmoured;
    if (e->frame == ROLL_FRAME_ROLLING && e->age == 1 && !e->airborne) {
        e->vx = e->facing ? -1.0f : 1.0f;
        e->vy = 0.0f;
        // A running shake below 18 becomes 12, a weaker one as well as a stronger one.
        if (g_shakeTimer < 18) g_shakeTimer = 12;
    }
    if (e->frame == ROLL_FRAME_ROLLING && e->age >= 9) {
        const int slope = CollideWithSlopes((int)e->x, &e->y, (int)e->vx, (int)e->vy, 16, 32, 1, e->airborne);
        if (slope == TILE_SLOPE_RISING) {
            e->vx = (float)(e->vx + 0.2);
            if (e->vx > 12.0f) e->vx = 12.0f;
        } else if (slope >= TILE_SLOPE_FALLING) {
            e->vx = (float)(e->vx - 0.2);
            if (e->vx < -12.0f) e->vx = -12.0f;
        } else {
            e->vx = (float)(e->vx * 0.95);
            if (std::fabs(e->vx) < 0.2) {
                e->vx = 0.0f;
                e->vy = 0.0f;
                e->work0 = 1;
                // Quirk: the rest clock restarts inside the frame that carries
                // the roll box's mark, so the box is fired once more at rest
                // age 1; the shot pass ends it (at rest) before it can hit, but
                // its sound plays.
                e->age = 0;
                return;
            }
        }
    }
    if (e->age % 2 == 1) {
        int spin = (int)(4 * e->vx);
        if (spin > 16) spin = 16;
        if (spin < -16) spin = -16;
        e->angle = (uint8_t)(e->angle - spin);
    }
    ReboundAtSides(e);
}

// After the 12-frame freeze it rises at its rebound speed until its age
// passes 12, then falls, and skids once it lands.
void Rebound(EnemySlot* e) {
    if (e->age <= 12) return;
    if (e->airborne) {
        Fall(e, 0.4, 12.0f);
    } else {
        SwitchAction(e, KDF_ACTION_SKID);
        e->vx = (float)(e->vx * 0.8);
    }
}

} // namespace

void KdfInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], KDF_ACTIONS);
}

void KdfInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], KDF_FRAMES);
}

void KdfBehaviour(EnemySlot* e, int) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Appear(e); break;
    case ENEMY_STATE_IDLE: StandIdle(e); break;
    case ENEMY_STATE_MOVE: Walk(e); break;
    case ENEMY_STATE_AIR: Drop(e); break;
    default: break;
    }
}

void KdfActionHandler(EnemySlot* e) {
    switch (e->action) {
    case KDF_ACTION_SLAM: Slam(e); break;
    case KDF_ACTION_SLIDE:
    case KDF_ACTION_SKID: Skid(e); break;
    case KDF_ACTION_ROLL: Roll(e); break;
    case KDF_ACTION_REBOUND: Rebound(e); break;
    default: break;
    }
}

int KdfAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_IDLE: return (e->age / 6) % 3;
    case ENEMY_STATE_MOVE: return (e->age / 4) % 2;
    case ENEMY_STATE_AIR:
    case 5: return (e->age / 6) % 3;
    case ENEMY_STATE_ACTION:
        // A roll at rest uncurls over 20 ticks.
        if (e->action == KDF_ACTION_ROLL && e->work0 == 1) return 4 - e->age / 4 > 0 ? 4 - e->age / 4 : 0;
        return e->frame;
    case ENEMY_STATE_HURT: return e->age / 4 < 2 ? e->age / 4 : 2;
    case ENEMY_STATE_DOWN: return e->age / 4 < 5 ? e->age / 4 : 5;
    default: return 0;
    }
}
