// Kdd (type 6), the bomb thrower. It wanders its floor, and when the active
// character is in front of it within 300 px it winds up and lobs a bomb in a
// 45° arc, recoiling a step. The bomb trails smoke, turns along its path and
// bursts where it meets a slope, a floor or a wall: two fiery columns on the
// spot, and from difficulty 1 up more columns marching along the floor, 12 px
// apart. A hit on the thrower puts out its bombs and columns.
#include <cmath>

#include "enemy/enemy_types.h"
#include "platform/platform.h"
#include "player/table_builder.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow KDD_ACTION_ROWS[] = {
    PlainImage(0, 3, 3, 1),                                   // stand
    PlainImage(1, 2, 2, 1),                                   // walk
    PlainImage(2, 3, 3, 1),                                   // air
    PlainImage(3, 3, 3, 1),                                   // hurt
    PlainImage(4, 6, 6, 1),                                   // down
    PlainImage(5, 1, 1, 1),                                   // spare pose
    {6, 3, 3, 1, 24, 16, 0, 55, 40, 0, 0, 0, 1, 0, 32, 4.5f}, // action 0: throw; the bomb
    {7, 2, 2, 1, 24, 16, 0, 30, 30, 0, 0, 0, 1, 0, 32, 4.5f}, // the column (no action plays it)
};

// images, durations, cell and anchor, box, spawn. Image 7's records serve
// only the columns, by their place in a series: from the third column on the
// records are empty, and so is the box.
constexpr FrameRow KDD_FRAME_ROWS[] = {
    {"0, 2", "1 x3", "64 x 64, (32, 64)", "-"},
    {"1", "1 x2", "64 x 64, (32, 64)", "-"},
    {"3", "1 x3", "64 x 64, (32, 60)", "-"},
    {"4", "3 x6", "72 x 40, (36, 36)", "-"},
    {"5", "1", "48 x 48, (24, 48)", "-"},
    {"6", "32, 4, 72", "64 x 64, (32, 64)", "-", "2: 1, 96; box 8, 8, 16 x 16"},
    {"7", "6, 32", "64 x 64, (32, 64)", "0, 0, 24 x 80"},
};

constexpr ActionTable KDD_ACTIONS = ExpandActionRows(KDD_ACTION_ROWS);
constexpr FrameTable KDD_FRAMES = ExpandFrameRows(KDD_FRAME_ROWS);

enum : uint8_t { KDD_ACTION_THROW = 0, KDD_ACTION_COLUMN = 1 };
enum : uint8_t { THROW_FRAME_RELEASE = 2 };
enum : uint8_t { KDD_IMAGE_BOMB = 6, KDD_IMAGE_COLUMN = 7 };
enum { BLAST_ON_FLOOR = 0, BLAST_ON_SLOPE = 2 };

constexpr int kSheetFire = 99; // e_ef_21
constexpr float kWalkSpeed = 1.5f;

struct Target {
    float dx, dy;
};

Target LookAtTarget(const EnemySlot* e) {
    const PlayerState& p = g_players[g_activePlayer];
    return {p.x - e->x, p.y - e->y};
}

// In front of it within throwing range.
bool IsInRange(const EnemySlot* e) {
    const Target t = LookAtTarget(e);
    const bool ahead = e->facing == 1 ? t.dx < 0.0f : t.dx >= 0.0f;
    return ahead && std::fabs(t.dx) < 300.0f && std::fabs(t.dy) < 160.0f;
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

void Fall(EnemySlot* e) {
    e->vy += 0.5f;
    if (e->vy > 8.0f) e->vy = 8.0f;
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

void StandIdle(EnemySlot* e) {
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->image = ENEMY_IMAGE_STAND;
    if (e->age >= 4 && e->age <= 24 && IsInRange(e)) {
        StartEnemyAction(e, KDD_ACTION_THROW);
        return;
    }
    if (e->age >= 32) {
        const int r = GetRandomUpTo(16);
        if (r == 1) {
            e->state = ENEMY_STATE_MOVE;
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
    Fall(e);
    e->x += e->vx;
    e->image = ENEMY_IMAGE_MOVE;
    if (e->age > 24) {
        const int r = GetRandomUpTo(16);
        if (r == 1 && IsInRange(e)) {
            Stop(e); // the idle state throws in its age window
            return;
        }
    }
    const int r = GetRandomUpTo(120);
    if (e->age >= 100 + r) {
        Stop(e);
        return;
    }
    CollideEnemyWithMap(e);
    if ((int)e->x == e->xHistory[0] && e->age > 0) {
        Turn(e); // a wall, or the side of the arena
    } else if (!e->onGround) {
        if (QueryTilesInBox((int)e->x + 24 - 48 * e->facing, (int)e->y + 16, 20, 32, 0, 1) == 0) Turn(e);
    }
    if (e->airborne) {
        e->state = ENEMY_STATE_AIR;
        e->age = 0;
    }
}

void Drop(EnemySlot* e) {
    e->image = ENEMY_IMAGE_AIR;
    Fall(e);
    e->x += e->vx;
    e->y += e->vy;
    CollideEnemyWithMap(e);
    if (!e->airborne) {
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
}

// The thrower of a bomb or column; null for a slot number past the table.
const EnemySlot* Thrower(const AttackObject* obj) {
    return obj->ownerIndex < ENEMY_SLOT_COUNT ? &g_enemySlots[obj->ownerIndex] : nullptr;
}

// A column is fired from a copy of the thrower standing where it should
// rise, so the thrower itself is never moved.
void FireColumn(const EnemySlot& thrower, float x, float y, int place, int facing) {
    EnemySlot copy = thrower;
    copy.x = x;
    copy.y = y;
    copy.action = KDD_ACTION_COLUMN;
    copy.image = KDD_IMAGE_COLUMN;
    copy.frame = (uint8_t)place;
    copy.facing = (uint8_t)facing;
    SpawnEnemyShot(&copy, 1);
}

void Burst(AttackObject* obj, int variant) {
    obj->state = 0;
    obj->flagA = 0;
    g_shakeTimer = 16;
    SpawnImpactBlast(obj, variant);
    PlaySoundEffect(SE_SHOT04, 1);
    const EnemySlot* thrower = Thrower(obj);
    if (thrower == nullptr) return;
    // Quirk: the bomb's record is free again, so the first column may be
    // spawned into it; the rest of this frame's bomb steps then act on that
    // column.
    const float x = obj->x, y = obj->y - 16.0f;
    FireColumn(*thrower, x, y, 0, 1);
    FireColumn(*thrower, x, y, 0, 0);
}

void MoveBomb(AttackObject* obj) {
    obj->vy = (float)(obj->vy + (obj->param0 == 1 ? 0.07 : 0.1)); // a long lob falls slower
    obj->x += obj->vx;
    obj->y += obj->vy;
    if (obj->age % 2 == 0) {
        const int d = GetDirectionBetween(obj->xHistory[0], obj->yHistory[0], (int)obj->x, (int)obj->y);
        obj->angle = (uint8_t)(((384 - d) % 256 + 256) % 256); // along the flight path
    }
    if (CollideWithSlopes((int)obj->x, &obj->y, (int)obj->vx, (int)obj->vy, 24, 24, 1, obj->flagA) > 0 &&
        obj->vy > 0.0f)
        Burst(obj, BLAST_ON_SLOPE);
    // Quirk: the tile test runs even after a burst on a slope. The burst has
    // cleared flagA, which is the test's box mode, so it then only settles
    // the record on the ground and never reports a second landing.
    if (CollideWithGround(&obj->x, &obj->y, obj->xHistory[0], obj->yHistory[0], 28, 28, 0, 0, obj->flagA) > 0)
        Burst(obj, BLAST_ON_FLOOR);
    if (obj->age > 8 && obj->age % 2 == 0) {
        const int turn = GetRandomUpTo(6);
        const int speed = GetRandomUpTo(32);
        SpawnMovingEffect(obj->x, obj->y, (float)(1 + 0.02 * speed), obj->angle + turn - 3, 38, 20, true, 0);
    }
    const EnemySlot* thrower = Thrower(obj);
    if (obj->age >= 128 || thrower == nullptr || thrower->state >= ENEMY_STATE_HURT) obj->state = 0;
}

// The length of a column's series of successors by difficulty.
int SeriesLength() {
    static constexpr int kLength[] = {0, 2, 4, 6, 8};
    return g_difficulty < 5 ? kLength[g_difficulty] : 8;
}

void MoveColumn(AttackObject* obj) {
    const EnemySlot* thrower = Thrower(obj);
    if (thrower == nullptr) {
        obj->state = 0;
        return;
    }
    // The successor takes the thrower as it is now: its facing decides the
    // side the series marches on.
    if (obj->age == 8 && obj->param1 < SeriesLength())
        FireColumn(*thrower, obj->x, obj->y, obj->param1 + 1, thrower->facing);
    if (obj->age > 24 || thrower->state >= ENEMY_STATE_HURT) obj->state = 0;
}

double SpriteTurn(int angle) {
    return (256 - angle) * (2.0 * M_PI / 256.0);
}

} // namespace

void KddInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], KDD_ACTIONS);
}

void KddInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], KDD_FRAMES);
}

void KddBehaviour(EnemySlot* e, int) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Appear(e); break;
    case ENEMY_STATE_IDLE: StandIdle(e); break;
    case ENEMY_STATE_MOVE: Walk(e); break;
    case ENEMY_STATE_AIR: Drop(e); break;
    default: break;
    }
}

// The throw's recoil: a puff and a step back as the bomb leaves the hand
// (the bomb spawns in the same update), braking every update.
void KddActionHandler(EnemySlot* e) {
    if (e->action != KDD_ACTION_THROW) return;
    if (e->frame == THROW_FRAME_RELEASE && e->age == 1) {
        SpawnEffect(e->x, e->y, 15, 16, 0, 0);
        e->vx = e->facing ? 1.0f : -1.0f;
    }
    e->vx = (float)(e->vx * 0.85);
}

void KddMoveShot(AttackObject* obj) {
    if (obj->ownerAction == KDD_IMAGE_BOMB)
        MoveBomb(obj);
    else
        MoveColumn(obj);
}

int KddAnimFrame(EnemySlot* e) {
    return KdaAnimFrame(e); // the walker's cells
}

void KddDrawShots(AttackObject* obj) {
    SetDrawFilterMode(1);
    const int s = GetScreenShakeOffset();
    SpriteCell* cell = &g_spriteSheets[kSheetFire][0];
    if (obj->ownerAction == KDD_IMAGE_BOMB) {
        // A fading trail of eight, then the head, each along its path.
        for (int i = 0; i < 8 && obj->age >= i + 1; i++) {
            SetBlendMode(BLEND_MODE_ADD, 128 - 16 * i);
            DrawSpriteRotatedCam(obj->xHistory[i], obj->yHistory[i] + s, 0.5 + 0.02 * i,
                                 SpriteTurn(obj->angleHistory[i]), cell, 1, 1, 1);
        }
        SetBlendMode(BLEND_MODE_ADD, 192);
        DrawSpriteRotatedCam((int)obj->x, (int)obj->y + s, 0.5, SpriteTurn(obj->angle), cell, 1, 1, 1);
        return;
    }
    // A column: six layers, the outer ones rising faster, all shrinking and
    // fading as the column's 24 frames run out.
    const int age = obj->age;
    for (int d = 0; d < 6; d++) {
        const int w = 20 - 2 * d;
        SetBlendMode(BLEND_MODE_ADD, age < 2 * d + 4 ? 160 : (24 - age) * 160 / w);
        DrawSpriteRotatedCam((int)obj->x, (int)obj->y + age - (age * d * d) / 5 + s - 8,
                             (0.01 * d + 0.04) * (24 - age) + 0.7, 3.0 * M_PI / 2.0, cell, 1, 1, 1);
    }
}
