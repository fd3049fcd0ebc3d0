// Hul, Wix's partner in the last phase of the stage-1 fight: its tables, its
// drop-in entrance, its hop-strike-ring decisions, its actions and the frame
// the drawing shows. It cannot be defeated (the enemy framework keeps its
// life full while it is hurt or down and never stands it up); Wix's script
// stands it up, and Wix's counter-blast pillar throws it back into play.
#include <algorithm>
#include <cmath>

#include "boss/hul.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "player/table_builder.h"
#include "stage/camera.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow HulPose(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows) {
    return {image, cells, columns, rows, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f};
}
constexpr ActionRow HUL_ACTION_ROWS[] = {
    HulPose(0, 6, 6, 1),                                      // stand
    HulPose(1, 12, 6, 2),                                     // walk
    HulPose(2, 12, 6, 2),                                     // hop (6-11: moving backward)
    HulPose(3, 7, 7, 1),                                      // hurt
    HulPose(4, 7, 7, 1),                                      // down, and the fall of action 2
    HulPose(5, 7, 7, 1),                                      // never shown
    {6, 6, 6, 1, 16, 24, 0, 80, 100, 3, 1, 3, 0, 0, 0, 0.0f}, // action 0: lunging strike
    {7, 6, 6, 1, 16, 12, 0, 12, 15, 3, 1, 0, 1, 0, 0, 12.0f}, // action 1: ring
    {8, 2, 2, 1, 24, 12, 0, 3, 2, 3, 1, 1, 1, 0, 0, 0.0f},    // action 2: thrown by the pillar
};

// images, durations, cell and anchor, box, fire mark (frame: tick, life).
constexpr FrameRow HUL_FRAME_ROWS[] = {
    {"0, 1", "4 x6", "96 x 96, (48, 96)", "32, 32, 32 x 32"},
    {"2", "4 x12", "96 x 96, (48, 96)", "same"},
    {"3, 5", "3 x7", "80 x 80, (40, 80)", "same"},
    {"4", "3 x6, 9999", "80 x 80, (40, 80)", "same"},
    {"6", "8, 20, 3, 3, 5, 72", "160 x 96, (116, 92)", "0, 4, 72 x 30", "2: 1, 10"},
    {"7", "5, 10, 2, 2, 4, 90", "160 x 96, (116, 92)", "32, 0, 12 x 12", "3: 1, 6"},
    {"8", "3, 9999", "80 x 80, (40, 80)", "0, 32, 32 x 1200"},
};

constexpr ActionTable HUL_ACTIONS = ExpandActionRows(HUL_ACTION_ROWS);
constexpr FrameTable HUL_FRAMES = ExpandFrameRows(HUL_FRAME_ROWS);

enum : uint8_t { HUL_IMAGE_THROWN = 8 };
enum { WIX_SLOT = 0, WIX_ACTION_BARRAGE = 8 };
enum { HUL_LANDED_AGE = 500, HUL_GET_UP_AGE = 590 };

PlayerState& ActivePlayer() {
    return g_players[g_activePlayer];
}

void Move(EnemySlot* e) {
    e->x += e->vx;
    e->y += e->vy;
}

// 1 when the active character is to its left, 0 to its right.
void TurnTowardPlayer(EnemySlot* e) {
    const float dx = e->x - ActivePlayer().x;
    if (dx > 0.0f)
        e->facing = 1;
    else if (dx < 0.0f)
        e->facing = 0;
}

float Ahead(const EnemySlot* e) {
    return (float)(1 - 2 * e->facing);
}

void Hop(EnemySlot* e) {
    e->vy = -4.0f;
    e->image = ENEMY_IMAGE_AIR;
    e->state = ENEMY_STATE_AIR;
    e->age = 0;
}

void BecomeIdle(EnemySlot* e) {
    e->image = ENEMY_IMAGE_STAND;
    e->state = ENEMY_STATE_IDLE;
    e->age = 0;
}

// Dropped in from the right edge, it slides to a stop while the camera
// zooms in on it, then hands the camera back.
void Entrance(EnemySlot* e) {
    if (e->airborne) {
        e->vy += 0.5f;
    } else {
        e->vy = 0.0f;
        e->vx = (float)(e->vx * 0.6);
        if (std::fabs(e->vx) < 0.1) e->vx = 0.0f;
    }
    Move(e);
    if (e->age >= 8) CollideEnemyWithMap(e);
    if (e->airborne && e->age <= 10) {
        g_cameraMode = CAMERA_MODE_ENEMY;
        g_cameraEnemy = 1;
        g_zoom += 0.1; // the camera caps it at 2.0
    }
    if (!e->airborne && e->age > 30 && g_zoom > 1.0) {
        g_zoom -= 0.1;
        if (!(g_zoom > 1.0)) {
            g_zoom = 1.0;
            g_cameraMode = CAMERA_MODE_ACTIVE_PLAYER;
        }
    }
    if (e->age >= 200) BecomeIdle(e);
}

// Eight frames into idle: a hop (mostly away from a character close by),
// the strike, or the ring, by distance and the phase clock.
void Decide(EnemySlot* e) {
    e->vx = e->vy = 0.0f;
    TurnTowardPlayer(e);
    const float s = Ahead(e);
    const float d = std::fabs(ActivePlayer().x - e->x);
    const int tick = g_bossPhase.tick;
    if (d < 96.0f) {
        const int r = GetRandomUpTo(4);
        e->vx = r == 0 ? 10 * s : -10 * s;
        Hop(e);
    } else if (d < 256.0f && tick >= 151) {
        const int r = GetRandomUpTo(4);
        StartEnemyAction(e, r == 0 ? HUL_ACTION_RING : HUL_ACTION_LUNGE);
    } else {
        const int r = GetRandomUpTo(4);
        if (r <= 2 && tick > 90) {
            e->vx = 10 * s;
            Hop(e);
        } else {
            StartEnemyAction(e, HUL_ACTION_RING);
        }
    }
}

// Hops: a crouch, the jump, the landing and a short settle.
void Air(EnemySlot* e) {
    e->hitWindow = 2;
    if (!e->airborne) {
        if (e->vy < 0.0f) {
            if (e->age >= 10) {
                e->airborne = 1;
                e->age = 0;
            }
        } else {
            e->vx = (float)(e->vx * 0.8);
            if (e->age >= 10) {
                BecomeIdle(e);
                e->vx = 0.0f;
            }
        }
        return;
    }
    e->image = ENEMY_IMAGE_AIR;
    e->vy += 0.5f;
    if (e->vy > 8.0f) e->vy = 8.0f;
    Move(e);
    CollideEnemyWithMap(e);
    if (!e->airborne) {
        e->vx = (float)(e->vx * 0.4);
        e->age = 0;
    }
}

// Actions 0 and 1 are armoured until the fourth update of their last frame.
void ArmourUntilRecovery(EnemySlot* e) {
    if (!(e->frame >= 5 && e->age >= 4)) e->hitWindow = -2;
}

void Lunge(EnemySlot* e) {
    if (e->frame == 2 || e->frame == 3) {
        e->airborne = 1;
        e->vx = 24 * Ahead(e);
    } else {
        e->vx = (float)(e->vx * 0.8);
    }
    if (e->airborne) e->vy += 0.5f;
    ArmourUntilRecovery(e);
}

bool RingFiresNow(const EnemySlot* e) {
    const int f = e->frame, a = e->age;
    const bool odd = a % 2 == 1;
    switch (g_difficulty) {
    case 0: return f == 3 && a == 1;
    case 2: return f >= 3 && odd && a <= 4;
    case 3:
    case 4: return f >= 3 && odd && a <= 16;
    default: return (f == 3 || f == 4) && odd; // 1, and any value above 4
    }
}

void Ring(EnemySlot* e) {
    if (e->frame == 1) TurnTowardPlayer(e);
    if (RingFiresNow(e)) {
        for (int p = 0; p < 16; p++) {
            SpawnEnemyShot(e, p);
            e->vx = e->facing == 1 ? 1.0f : -1.0f; // each shot pushes it back
        }
    }
    e->vx = (float)(e->vx * 0.8);
    if (e->airborne) e->vy += 0.5f;
    ArmourUntilRecovery(e);
}

// Lifted by the pillar, thrown, lying, and up again once Wix is back in its
// barrage.
void Thrown(EnemySlot* e) {
    e->hp = 9999;
    e->hitWindow = 2;
    if (e->image == HUL_IMAGE_THROWN && e->frame == 1 && e->age == 48) {
        e->airborne = 1;
        e->age = 0;
        e->vy = -5.0f;
        e->image = ENEMY_IMAGE_DOWN;
        e->vx = (float)(8 * e->facing - 4);
        e->knockback = 0;
    }
    if (e->image != ENEMY_IMAGE_DOWN) return;
    if (e->airborne) {
        e->vy = (float)(e->vy + 0.56);
        return;
    }
    if (e->age < HUL_LANDED_AGE) e->age = HUL_LANDED_AGE;
    e->vx = (float)(e->vx * 0.5);
    if (std::fabs(e->vx) < 0.5) e->vx = 0.0f;
    const EnemySlot& wix = g_enemySlots[WIX_SLOT];
    const bool barrage = wix.state == ENEMY_STATE_ACTION && wix.action == WIX_ACTION_BARRAGE;
    if (e->age >= HUL_GET_UP_AGE && barrage) {
        e->age = 0;
        e->comboDamage = 0;
        e->state = ENEMY_STATE_IDLE;
    }
}

int DownFrame(const EnemySlot* e) {
    if (e->vy < 0.0f) return 1;
    if (e->airborne) return std::min(2 + (int)(e->vy / 2), 3);
    const int k = (e->age - 500) / 2 + 4;
    return k < 6 ? 4 : k < 9 ? 5 : 6;
}

} // namespace

void HulInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], HUL_ACTIONS);
}

void HulInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], HUL_FRAMES);
}

void HulBehaviour(EnemySlot* e, int) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Entrance(e); break;
    case ENEMY_STATE_IDLE:
        e->image = ENEMY_IMAGE_STAND;
        Move(e);
        CollideEnemyWithMap(e);
        if (e->age == 8) Decide(e);
        break;
    case ENEMY_STATE_MOVE:
        e->image = ENEMY_IMAGE_MOVE;
        Move(e);
        CollideEnemyWithMap(e);
        break;
    case ENEMY_STATE_AIR: Air(e); break;
    default: break;
    }
}

void HulActionHandler(EnemySlot* e) {
    switch (e->action) {
    case HUL_ACTION_LUNGE: Lunge(e); break;
    case HUL_ACTION_RING: Ring(e); break;
    case HUL_ACTION_THROWN: Thrown(e); break;
    default: break;
    }
}

int HulAnimFrame(EnemySlot* e) {
    if (e->image == ENEMY_IMAGE_DOWN) return DownFrame(e);
    switch (e->state) {
    case ENEMY_STATE_APPEAR: {
        if (e->airborne) return 3;
        const int step = e->age / 6 + 4;
        return step == 4 ? 4 : step <= 6 ? 5 : 0;
    }
    case ENEMY_STATE_MOVE: return (e->age / 4) % 6;
    case ENEMY_STATE_AIR: {
        int f;
        if (e->airborne)
            f = 3;
        else if (e->vy < 0.0f)
            f = std::min(e->age / 4 + 1, 2);
        else
            f = std::min(e->age / 5 + 4, 5);
        const bool backward = (e->facing == 1 && e->vx > 0.0f) || (e->facing == 0 && e->vx < 0.0f);
        return backward ? f + 6 : f;
    }
    case ENEMY_STATE_ACTION:
        if (e->action == HUL_ACTION_THROWN) return (e->age / 2) % 4 == 1 ? 1 : 0;
        return e->frame;
    case ENEMY_STATE_HURT: return 1;
    case ENEMY_STATE_DOWN: return DownFrame(e);
    default: return 0; // idle and anything else
    }
}
