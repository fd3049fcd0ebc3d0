// Kde, the flying familiar a Fac summons (type 10). It cannot be worn down:
// while it flies its life is topped up every frame, and it leaves the area
// only when a Fac dies. It drifts in a loose swarm in front of its master, or
// around the active character when its master sends it out; at close range
// it lunges, at middle range it fires a wobbling orb. It renews a glowing
// aura every frame. Every random draw here comes from the stream all enemies
// share, so each one happens exactly where it stands.
#include <cmath>

#include "enemy/enemy_types.h"
#include "player/table_builder.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/stage.h"

namespace {

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow KDE_ACTION_ROWS[] = {
    PlainImage(0, 1, 1, 1),                                  // hover
    PlainImage(1, 1, 1, 1),                                  // fly
    PlainImage(2, 1, 1, 1),                                  // drift
    PlainImage(3, 3, 3, 1),                                  // hurt
    PlainImage(4, 2, 2, 1),                                  // down
    PlainImage(5, 1, 1, 1),                                  // spare pose
    {6, 8, 8, 1, 24, 16, 0, 55, 40, 0, 0, 0, 0, 0, 0, 0.0f}, // action 0: lunge
    {7, 8, 8, 1, 24, 16, 0, 30, 30, 0, 0, 0, 1, 0, 0, 4.0f}, // action 1: orb
};

// images, durations, cell and anchor, box, spawn
constexpr FrameRow KDE_FRAME_ROWS[] = {
    {"0, 1, 2", "1", "64 x 64, (32, 60)", "-"},
    {"3", "1 x3", "64 x 64, (32, 60)", "-"},
    {"4", "3, 3", "72 x 40, (36, 40)", "-"},
    {"5", "1", "72 x 40, (36, 40)", "-"},
    {"6", "6, 3, 3, 3, 3, 8, 3, 64", "64 x 64, (32, 60)", "-", "6: 1, 16; box 0, 0, 36 x 36"},
    {"7", "6, 3, 3, 3, 3, 3, 3, 56", "64 x 64, (32, 60)", "-", "6: 1, 16; box 0, 0, 22 x 22"},
};

constexpr ActionTable KDE_ACTIONS = ExpandActionRows(KDE_ACTION_ROWS);
constexpr FrameTable KDE_FRAMES = ExpandFrameRows(KDE_FRAME_ROWS);

enum : uint8_t { KDE_ACTION_LUNGE = 0, KDE_ACTION_ORB = 1 };
enum : uint8_t { KDE_STRIKE_FRAME = 6 };
enum : uint16_t { KDE_MODE_GUARD = 0, KDE_MODE_HUNT = 1 };

constexpr int kSheetOrb = 112; // e_ef_34

struct Target {
    float dx, dy;
};

Target LookAtTarget(const EnemySlot* e) {
    const PlayerState& p = g_players[g_activePlayer];
    return {p.x - e->x, p.y - e->y};
}

bool Ahead(const EnemySlot* e, const Target& t) {
    return e->facing == 1 ? t.dx < 0.0f : t.dx >= 0.0f;
}

bool Within(const Target& t, float halfWidth, float halfHeight) {
    return std::fabs(t.dx) < halfWidth && std::fabs(t.dy) < halfHeight;
}

// The master's slot; a word that cannot name a slot reads slot 0, the
// master of a Kde placed by a layout.
const EnemySlot& Master(const EnemySlot* e) {
    return g_enemySlots[e->work0 < ENEMY_SLOT_COUNT ? e->work0 : 0];
}

void SteerTo(EnemySlot* e, int px, int py) {
    e->angle = (uint8_t)(1 - GetDirectionBetween((int)e->x, (int)e->y, px, py));
}

// A spot in front of the master, 32-160 px above its feet.
void SteerToMaster(EnemySlot* e) {
    const EnemySlot& m = Master(e);
    const int ry = GetRandomUpTo(128);
    const float py = m.y - 160.0f + (float)ry;
    const int rx = GetRandomUpTo(128);
    const float px = m.x - 128.0f * m.facing + (float)rx;
    SteerTo(e, (int)px, (int)py);
}

// A spot within 32 px of the active character's feet.
void SteerToTarget(EnemySlot* e) {
    const PlayerState& p = g_players[g_activePlayer];
    const int ry = GetRandomUpTo(64);
    const float py = p.y - 32.0f + (float)ry;
    const int rx = GetRandomUpTo(64);
    const float px = p.x - 32.0f + (float)rx;
    SteerTo(e, (int)px, (int)py);
}

void Cruise(EnemySlot* e) {
    const int a = GetRandomUpTo(8);
    const int b = GetRandomUpTo(8);
    BlendVector(&e->vx, &e->vy, (float)((2 + 0.2 * a) * g_cosTable[e->angle] / 256),
                (float)((2 + 0.2 * b) * g_negSinTable[e->angle] / 256), 12, 1);
}

void Step(EnemySlot* e) {
    e->x += e->vx;
    e->y += e->vy;
}

// StartEnemyAction clears both work words; the master and the mode survive.
void StartKeepingWork(EnemySlot* e, int action) {
    const uint16_t master = e->work0, mode = e->work1;
    StartEnemyAction(e, action);
    e->work0 = master;
    e->work1 = mode;
}

// While the master is busy with an action it picks the mode; near the
// active character it keeps its familiars home.
void UpdateMode(EnemySlot* e) {
    const EnemySlot& m = Master(e);
    if (m.state == ENEMY_STATE_ACTION) {
        if (m.work0 == 0) e->work1 = KDE_MODE_GUARD;
        if (m.work0 == 1) e->work1 = KDE_MODE_HUNT;
    }
    const PlayerState& p = g_players[g_activePlayer];
    if (GetDistanceSquared((int)m.x, (int)m.y, (int)p.x, (int)p.y) <= 96 * 96) e->work1 = KDE_MODE_GUARD;
}

void Appear(EnemySlot* e) {
    SteerToMaster(e);
    Cruise(e);
    Step(e);
    if (e->age == 1) SpawnEnemyAppearEffect(e);
    if (e->age == 32) SpawnEnemyAppearSparks(e);
    if (e->age >= 90 && g_modeFrame - g_bossIntroFrame >= PLAY_FRAME_START) {
        e->state = ENEMY_STATE_IDLE;
        e->image = ENEMY_IMAGE_STAND;
        e->age = 0;
    }
}

void Hover(EnemySlot* e) {
    const int rx = GetRandomUpTo(24);
    const int ry = GetRandomUpTo(24);
    BlendVector(&e->vx, &e->vy, (float)(0.1 * rx - 1.2), (float)(0.1 * ry - 1.2), 12, 1);
    e->image = ENEMY_IMAGE_STAND;
    Step(e);
    if (e->age >= 2 && e->age <= 20) {
        const Target t = LookAtTarget(e);
        if (Ahead(e, t) && Within(t, 96.0f, 80.0f)) {
            StartKeepingWork(e, KDE_ACTION_LUNGE);
            return;
        }
        if (Ahead(e, t) && Within(t, 160.0f, 96.0f)) {
            StartKeepingWork(e, KDE_ACTION_ORB);
            return;
        }
    }
    if (e->age >= 24) {
        const int r = GetRandomUpTo(12);
        if (r == 1) {
            e->state = ENEMY_STATE_MOVE;
            e->age = 0;
            Step(e);
        }
    }
    CollideEnemyWithMap(e);
}

void StopFlight(EnemySlot* e) {
    e->state = ENEMY_STATE_IDLE;
    e->vx = (float)(e->vx * 0.5);
    e->vy = (float)(e->vy * 0.5);
    e->age = 0;
}

void Fly(EnemySlot* e) {
    if (e->age % 3 == 1) {
        if (e->work1 == KDE_MODE_GUARD)
            SteerToMaster(e);
        else
            SteerToTarget(e);
    }
    Cruise(e);
    e->image = ENEMY_IMAGE_MOVE;
    Step(e);
    if (e->age > 24) {
        const int r = GetRandomUpTo(16);
        if (r == 1) {
            const Target t = LookAtTarget(e);
            if (Ahead(e, t) && (Within(t, 96.0f, 64.0f) || Within(t, 160.0f, 96.0f))) {
                StopFlight(e);
                return;
            }
        }
    }
    const int r = GetRandomUpTo(120);
    if (e->age >= 100 + r) {
        StopFlight(e);
        return;
    }
    CollideEnemyWithMap(e);
}

void Drift(EnemySlot* e) {
    e->image = ENEMY_IMAGE_AIR;
    // One call takes both draws: the later argument is drawn first.
    const int ry = GetRandomUpTo(10);
    const int rx = GetRandomUpTo(10);
    BlendVector(&e->vx, &e->vy, (float)(0.1 * rx - 0.5), (float)(0.1 * ry - 0.5), 12, 1);
    Step(e);
    CollideEnemyWithMap(e);
    const int r = GetRandomUpTo(32);
    if (e->age >= 64 - r) {
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
    }
}

} // namespace

void KdeInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], KDE_ACTIONS);
}

void KdeInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], KDE_FRAMES);
}

void KdeBehaviour(EnemySlot* e, int index) {
    e->passPlatforms = 1;
    e->airborne = 1;
    e->onGround = 0;
    e->hp = 9999; // worn down by nothing while it flies
    SpawnBackgroundEffect(13, index, 0);
    const int r = GetRandomUpTo(8);
    if (r == 0) UpdateMode(e);
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Appear(e); break;
    case ENEMY_STATE_IDLE: Hover(e); break;
    case ENEMY_STATE_MOVE: Fly(e); break;
    case ENEMY_STATE_AIR: Drift(e); break;
    default: break;
    }
    // A slow hover keeps the facing it had.
    if (e->vx >= 1.2f)
        e->facing = 0;
    else if (e->vx <= -1.2f)
        e->facing = 1;
}

void KdeActionHandler(EnemySlot* e) {
    e->passPlatforms = 1;
    e->airborne = 1;
    e->onGround = 0;
    SpawnBackgroundEffect(13, e->slotIndex, 0);
    switch (e->action) {
    case KDE_ACTION_LUNGE:
        e->vy = 0.0f;
        if (e->frame == KDE_STRIKE_FRAME && e->age == 1) e->vx = e->facing ? -9.0f : 9.0f;
        // The drift into the lunge fades in the first frame; the dash brakes
        // only in the long last one.
        if (e->frame == 0 || e->age >= 12) e->vx = (float)(e->vx * 0.88);
        break;
    case KDE_ACTION_ORB:
        e->vy = 0.0f;
        if (e->frame == KDE_STRIKE_FRAME && e->age == 1) e->vx = e->facing ? 1.0f : -1.0f; // recoil
        e->vx = (float)(e->vx * 0.85);
        break;
    default: break;
    }
}

// The orb wobbles by at most one step every second frame and sheds rising
// sparks; it ends at age 48, or at once when its Kde is hurt or down (a Kde
// that was freed leaves its orb flying).
void KdeMoveShot(AttackObject* obj) {
    if (obj->state != 1) return;
    obj->x += obj->vx;
    obj->y += obj->vy;
    if (obj->age % 2 == 0) {
        const int wobble = GetRandomUpTo(2);
        obj->angle = (uint8_t)(obj->angle + wobble - 1);
        obj->vx = 4 * g_cosTable[obj->angle] / 256;
        obj->vy = 4 * g_negSinTable[obj->angle] / 256;
    }
    if (obj->age % 2 == 0 && obj->age > 8) {
        const int direction = GetRandomUpTo(12);
        const int boost = GetRandomUpTo(10);
        SpawnMovingEffect(obj->x, obj->y, (float)(1.5 + 0.35 * boost), (58 + direction) % 256,
                          EFFECT_SHOT_TRAIL, 12, true, 0);
    }
    const bool ownerHit =
        obj->ownerIndex < ENEMY_SLOT_COUNT && g_enemySlots[obj->ownerIndex].state >= ENEMY_STATE_HURT;
    if (obj->age >= 48 || ownerHit) obj->state = 0;
}

int KdeAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_ACTION: return e->frame;
    case ENEMY_STATE_HURT: return e->age / 4 < 2 ? e->age / 4 : 2;
    case ENEMY_STATE_DOWN: return (e->age / 4) % 2;
    default: return 0;
    }
}

void KdeDrawShots(AttackObject* obj) {
    SetDrawFilterMode(1);
    const int shake = GetScreenShakeOffset();
    const int pulse = (int)(g_negSinTable[(3 * obj->age) & 255] / 256 * 16 + 108);
    SetBlendMode(BLEND_MODE_ADD, pulse);
    for (int cell = 6; cell <= 7; cell++)
        DrawSpriteRotatedCam((int)obj->x, (int)obj->y + shake, 0.7, 0.0, &g_spriteSheets[kSheetOrb][cell], 1,
                             0, 1);
}
