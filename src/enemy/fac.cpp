// Fac, the flying caster (type 9). When it appears it summons one to three
// Kde familiars that follow it; it fires short bursts of small straight
// shots, patrols the air, and when the active character comes close in front
// of it, it vanishes and reappears somewhere else in the arena. Its frontal
// guard belongs to the player's hit code, its familiars' deaths to the down
// state. Every random draw here comes from the stream all enemies share, so
// each one happens exactly where it stands.
#include <cmath>

#include "enemy/enemy_types.h"
#include "player/table_builder.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effect_draw.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// Rows 0-5 carry attack values nothing reads (hurt 24, hit-stop 2, damage 4).
constexpr ActionRow FacPlainImage(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows) {
    return {image, cells, columns, rows, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f};
}

// Rows 6-9 share the shot's values; only image 6 ever spawns.
constexpr ActionRow FacShotImage(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows) {
    return {image, cells, columns, rows, 16, 12, 0, 9, 16, 0, 0, 0, 1, 0, 0, 6.0f};
}

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow FAC_ACTION_ROWS[] = {
    FacPlainImage(0, 3, 3, 1), // idle
    FacPlainImage(1, 3, 3, 1), // patrol
    FacPlainImage(2, 3, 3, 1), // air
    FacPlainImage(3, 1, 1, 1), // hurt
    FacPlainImage(4, 1, 1, 1), // down
    FacPlainImage(5, 1, 1, 1), // spare pose
    FacShotImage(6, 4, 4, 1),  // action 0: fire
    FacShotImage(7, 7, 4, 2),  // action 1: guard
    FacShotImage(8, 1, 1, 1),  // action 2: teleport
    FacShotImage(9, 9, 6, 2),  // death, drawn while dying
};

// images, durations, cell and anchor, box, spawn. The shot leaves as the
// one-tick frame 2 of the fire action begins: a frame is left in the update
// its age reaches its duration, before the spawn mark is looked at, so a
// mark at tick 1 of a one-tick frame would never fire.
constexpr FrameRow FAC_FRAME_ROWS[] = {
    {"0, 1, 2", "1 x3", "80 x 80, (40, 76)", "-"},
    {"3, 4, 5", "1", "80 x 80, (40, 76)", "-"},
    {"6", "1, 1, 1, 64", "80 x 80, (40, 76)", "-", "2: 0, 60; box 12, -24, 20 x 24"},
    {"7", "4 x7", "80 x 80, (40, 76)", "-"},
    {"8", "96", "80 x 80, (40, 76)", "-"},
    {"9", "4 x9", "80 x 80, (40, 76)", "-"},
};

constexpr ActionTable FAC_ACTIONS = ExpandActionRows(FAC_ACTION_ROWS);
constexpr FrameTable FAC_FRAMES = ExpandFrameRows(FAC_FRAME_ROWS);

enum : uint8_t { FAC_ACTION_FIRE = 0, FAC_ACTION_GUARD = 1, FAC_ACTION_TELEPORT = 2 };
enum : uint8_t { FAC_IMAGE_DEATH = 9 };

constexpr float kPatrolSpeed = 1.25f;

struct Target {
    float dx, dy;
};

Target LookAtTarget(const EnemySlot* e) {
    const PlayerState& p = g_players[g_activePlayer];
    return {p.x - e->x, p.y - e->y};
}

bool InFront(const EnemySlot* e, const Target& t) {
    return e->facing == 1 ? t.dx < 0.0f : t.dx >= 0.0f;
}

bool Within(const Target& t, float halfWidth, float halfHeight) {
    return std::fabs(t.dy) < halfHeight && std::fabs(t.dx) < halfWidth;
}

void TurnToTarget(EnemySlot* e, const Target& t) {
    if (t.dx > 0.0f)
        e->facing = 0;
    else if (t.dx < 0.0f)
        e->facing = 1;
}

void Brake(float* v, double factor) {
    *v = (float)(*v * factor);
}

void BackToIdle(EnemySlot* e) {
    e->state = ENEMY_STATE_IDLE;
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->age = 0;
}

// A wall (or the side of the arena) undid the move: fly back the other way.
void TurnAtObstacle(EnemySlot* e) {
    if (e->vx != 0.0f && (int)e->x == e->xHistory[0] && e->age > 0) {
        e->vx = -e->vx;
        e->facing = e->facing ? 0 : 1;
    }
}

int FamiliarCount() {
    if (g_difficulty >= DIFFICULTY_VERY_HARD) return 3;
    return g_difficulty == DIFFICULTY_HARD ? 2 : 1;
}

void Appear(EnemySlot* e, int index) {
    if (e->age == 1) {
        SpawnEnemyAppearEffect(e);
        e->work1 = 1; // the summons are pending
    }
    if (e->age == 32) {
        SpawnEnemyAppearSparks(e);
        if (e->work1 == 1) {
            // All at one point in front of it and above; a full pool gives fewer.
            const float x = e->x + (e->facing ? -32.0f : 32.0f);
            for (int n = 0; n < FamiliarCount(); n++)
                SpawnEnemies(ENEMY_TYPE_KDE, 1, x, e->y - 64.0f, index);
            e->work1 = 0;
        }
    }
    if (e->age >= 90 && g_modeFrame - g_bossIntroFrame >= PLAY_FRAME_START) {
        e->image = ENEMY_IMAGE_STAND;
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
}

void Hover(EnemySlot* e) {
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->image = ENEMY_IMAGE_STAND;
    if (e->age >= 2 && e->age < 12) {
        const Target t = LookAtTarget(e);
        const bool far = g_difficulty >= DIFFICULTY_VERY_HARD;
        const float close = far ? 128.0f : 96.0f;
        if (InFront(e, t) && Within(t, close, close)) {
            StartEnemyAction(e, FAC_ACTION_TELEPORT);
        } else if (far) {
            if (Within(t, 320.0f, 192.0f)) {
                TurnToTarget(e, t);
                StartEnemyAction(e, FAC_ACTION_FIRE);
                e->work0 = 1; // its familiars read this while it fires
            }
        } else if (InFront(e, t) && Within(t, 256.0f, 144.0f)) {
            StartEnemyAction(e, FAC_ACTION_FIRE);
            e->work0 = 1;
        }
        // The watch runs even in the frame an action started.
        if (std::fabs(t.dx) < 250.0f) {
            const int r = GetRandomUpTo(7);
            if (r >= 1) TurnToTarget(e, t);
        }
    }
    if (e->age >= 24) {
        const int r = GetRandomUpTo(16);
        if (r == 1) {
            e->state = ENEMY_STATE_MOVE;
            e->age = 0;
            e->vy = 0.0f;
            e->vx = e->facing ? -kPatrolSpeed : kPatrolSpeed;
            e->x += e->vx;
        }
    }
    CollideEnemyWithMap(e);
}

void Patrol(EnemySlot* e) {
    e->x += e->vx;
    e->image = ENEMY_IMAGE_MOVE;
    if (e->age > 48) {
        const int r = GetRandomUpTo(4);
        if (r >= 1) {
            const Target t = LookAtTarget(e);
            if (InFront(e, t) && std::fabs(t.dy) < 248.0f) {
                BackToIdle(e);
                return;
            }
        }
    }
    const int r = GetRandomUpTo(120);
    if (e->age >= 100 + r) {
        BackToIdle(e);
        return;
    }
    if (g_difficulty >= DIFFICULTY_HARD && e->age % 16 == 15) {
        const int jump = GetRandomUpTo(16);
        if (jump == 1) {
            // A patrol teleport is no shot: the familiars keep the mode it had.
            const uint16_t firing = e->work0;
            StartEnemyAction(e, FAC_ACTION_TELEPORT);
            e->work0 = firing;
        }
    }
    CollideEnemyWithMap(e);
    TurnAtObstacle(e);
}

void Glide(EnemySlot* e) {
    Brake(&e->vx, 0.85);
    Brake(&e->vy, 0.85);
    if (std::fabs(e->vy) < 0.2) e->vy = 0.0f;
    e->image = ENEMY_IMAGE_AIR;
    e->x += e->vx;
    e->y += e->vy;
    CollideEnemyWithMap(e);
    const int r = GetRandomUpTo(32);
    if (e->age >= 64 - r) {
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
    if (std::fabs(e->vx) >= 1.0f) TurnAtObstacle(e);
}

// The jump of the teleport: a random spot, lifted 16 px at a time out of
// any floor it landed in (the query reads empty above the grid), then set
// on a slope under it.
void Reappear(EnemySlot* e) {
    const int rx = GetRandomUpTo(680);
    e->x = (float)(64 + rx);
    const int ry = GetRandomUpTo(380);
    e->y = (float)(96 + ry);
    for (int n = 0; n < 33 && QueryTilesInBox((int)e->x, (int)e->y + 1, 20, 32, 0, 1) != 0; n++)
        e->y -= 16.0f;
    CollideWithSlopes((int)e->x, &e->y, 0, (int)e->vy, 16, 32, 1, e->airborne);
}

} // namespace

void FacInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], FAC_ACTIONS);
}

void FacInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], FAC_FRAMES);
}

void FacBehaviour(EnemySlot* e, int index) {
    e->airborne = 1;
    e->passPlatforms = 1;
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Appear(e, index); break;
    case ENEMY_STATE_IDLE: Hover(e); break;
    case ENEMY_STATE_MOVE: Patrol(e); break;
    case ENEMY_STATE_AIR: Glide(e); break;
    default: break;
    }
}

void FacActionHandler(EnemySlot* e) {
    e->passPlatforms = 1;
    switch (e->action) {
    case FAC_ACTION_FIRE:
        if (e->frame == 1 && e->age == 1) PlaySoundEffect(SE_ACT08, 1);
        Brake(&e->vx, 0.85);
        Brake(&e->vy, 0.85);
        break;
    case FAC_ACTION_GUARD:
        if (e->frame == 0 && e->age <= 1) e->vx = e->facing ? 6.0f : -6.0f; // pushed back
        Brake(&e->vx, 0.8);
        break;
    case FAC_ACTION_TELEPORT:
        e->hitWindow = 2; // out of reach for the whole action
        Brake(&e->vx, 0.85);
        Brake(&e->vy, 0.85);
        if (e->age == 32) PlaySoundEffect(SE_ACT09, 1);
        if (e->age == 42) Reappear(e);
        break;
    default: break;
    }
}

int FacAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
    case ENEMY_STATE_IDLE:
    case ENEMY_STATE_AIR: return (e->age / 8) % 3;
    case ENEMY_STATE_MOVE: return (e->age / 6) % 3;
    case ENEMY_STATE_ACTION: return e->action == FAC_ACTION_FIRE ? (e->age / 4) % 4 : e->frame;
    case ENEMY_STATE_DOWN: {
        if (e->airborne || e->hp > 0) return 0;
        // Dead on the ground: the death image, which the drawing puts back.
        e->image = FAC_IMAGE_DEATH;
        const int cell = (e->age - 500) / 4;
        // In the update it lands, its age has just restarted at 0: cell 0 there.
        if (cell < 0) return 0;
        return cell < 8 ? cell : 8;
    }
    default: return 0;
    }
}

// The shots of types 4 and 9: as Faa's orb, smaller. A trail of eight
// shrinking, fading copies along the path and the body over them, spinning a
// full turn every 64 frames. The additive blend stays set.
void FacDrawShots(AttackObject* obj) {
    const int s = GetScreenShakeOffset();
    SetDrawFilterMode(SAMPLING_BILINEAR);
    const double theta = FloorMod(4 * obj->age, 256) * (2.0 * M_PI / 256.0);
    SpriteCell* cell = &g_spriteSheets[SHEET_ENEMY_EFFECT + 3][0]; // e_ef_03
    for (int k = 1; k <= 8; k++) {
        if (obj->age < k) break;
        SetBlendMode(BLEND_MODE_ADD, 64 - 8 * (k - 1));
        DrawSpriteRotatedCam(obj->xHistory[k - 1], obj->yHistory[k - 1] + s, 0.025 * (9 - k), theta, cell, 1,
                             1, 1);
    }
    SetBlendMode(BLEND_MODE_ADD, 192);
    DrawSpriteRotatedCam((int)obj->x, (int)(obj->y + s), 0.2, theta, cell, 1, 1, 1);
}
