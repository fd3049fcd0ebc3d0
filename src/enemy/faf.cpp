// Faf, the toughest ordinary walker. Calm, it paces near its starting
// point; once it notices the active character it turns alert, follows it,
// strikes with a lunge at close range or casts a slow orb that hangs, arms
// itself and hunts the character. An alert Faf jumps straight up to a higher
// floor and drops through floors to reach the character. It guards frontal
// hits and answers with a counter strike; on difficulties 2-4 it cannot be
// hit while the strike is out. Its shots are set up, moved and land through
// the shared enemy-shot code. Every random draw comes from the stream all
// enemies share, so each one happens exactly where it stands.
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

// Rows 0-5 carry attack values that nothing reads.
constexpr ActionRow FafImage(uint8_t image, uint8_t cells, uint8_t columns) {
    return {image, cells, columns, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f};
}

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow FAF_ACTION_ROWS[] = {
    FafImage(0, 6, 6),                                       // idle
    FafImage(1, 6, 6),                                       // walk
    FafImage(2, 3, 3),                                       // air
    FafImage(3, 1, 1),                                       // hurt
    FafImage(4, 1, 1),                                       // down
    FafImage(5, 1, 1),                                       // spare pose
    {6, 9, 9, 1, 18, 14, 0, 18, 20, 0, 0, 0, 0, 0, 0, 0.0f}, // action 0: lunging strike
    {7, 2, 2, 1, 16, 12, 0, 48, 30, 0, 0, 0, 0, 0, 0, 0.0f}, // action 1: guard (never fires)
    {8, 3, 3, 1, 16, 12, 0, 12, 10, 0, 0, 0, 1, 0, 0, 3.0f}, // action 2: orb cast, the orb
};

// Images 0-5 keep a box no spawn uses; their cells come from FafAnimFrame.
constexpr FrameRow FAF_FRAME_ROWS[] = {
    {"0, 1", "1 x6", "72 x 72, (36, 72)", "32, 32, 32 x 32"},
    {"2", "1 x3", "72 x 72, (36, 72)", "same"},
    {"3, 4, 5", "1", "72 x 72, (36, 64)", "same"},
    {"6", "4, 4, 36, 3, 3, 3, 3, 48, 56", "72 x 72, (36, 72)", "8, 0, 32 x 24", "3: 1, 64"},
    {"7", "6, 42", "72 x 72, (36, 72)", "8, -4, 24 x 24"},
    {"8", "16, 64, 16", "72 x 72, (36, 72)", "16, -16, 50 x 50"},
};

constexpr ActionTable FAF_ACTIONS = ExpandActionRows(FAF_ACTION_ROWS);
constexpr FrameTable FAF_FRAMES = ExpandFrameRows(FAF_FRAME_ROWS);

enum : uint8_t { FAF_ACTION_STRIKE = 0, FAF_ACTION_GUARD = 1, FAF_ACTION_ORB = 2 };
enum : uint8_t { FAF_IMAGE_STRIKE = 6, FAF_IMAGE_ORB = 8 };
enum : uint8_t { STRIKE_FRAME_LUNGE = 3, STRIKE_FRAME_RECOVER = 8 };

constexpr int kSheetOrb = 3;                          // e_ef_03
constexpr double kTurnStep = 6.283185307179586 / 256; // radians per 1/256 of a turn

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

// Turning to the character keeps the facing when it stands level; facing
// it picks left then.
void TurnTo(EnemySlot* e, const Target& t) {
    if (t.dx > 0.0f)
        e->facing = 0;
    else if (t.dx < 0.0f)
        e->facing = 1;
}

void Face(EnemySlot* e, const Target& t) {
    e->facing = t.dx > 0.0f ? 0 : 1;
}

void TurnRound(EnemySlot* e) {
    e->facing = e->facing ? 0 : 1;
    e->vx = -e->vx;
}

float Forward(const EnemySlot* e, float speed) {
    return e->facing ? -speed : speed;
}

void GoIdle(EnemySlot* e) {
    e->state = ENEMY_STATE_IDLE;
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->age = 0;
}

bool IsHardOrAbove() {
    return g_difficulty == DIFFICULTY_VERY_HARD || g_difficulty == DIFFICULTY_EXTRA;
}

// The layout entry's x + 16. Mended: a layout index past the list (a slot
// filled otherwise) reads no entry; the Faf counts as at home.
float HomeX(const EnemySlot* e) {
    if (e->layoutIndex >= LAYOUT_CAPACITY) return e->x;
    return (float)(g_layoutX[0][e->layoutIndex] + 16);
}

void Appear(EnemySlot* e) {
    if (e->age == 1) SpawnEnemyAppearEffect(e);
    if (e->age == 32) SpawnEnemyAppearSparks(e);
    if (e->age >= 90 && g_modeFrame - g_bossIntroFrame >= PLAY_FRAME_START) {
        e->state = ENEMY_STATE_IDLE;
        e->image = ENEMY_IMAGE_STAND;
        e->age = 0;
        e->work0 = 0;
    }
}

void LookAroundCalm(EnemySlot* e) {
    if (e->age == 16 || e->age == 24) {
        const int r = GetRandomUpTo(2);
        if (r == 1) TurnRound(e);
    }
    const Target t = LookAtTarget(e);
    const float ax = std::fabs(t.dx), ay = std::fabs(t.dy);
    bool noticed = false;
    if (IsHardOrAbove()) {
        if (InFront(e, t) && ax < 250.0f && ay < 160.0f) {
            noticed = true;
        } else if (ax < 200.0f && ay < 96.0f) {
            TurnTo(e, t);
            noticed = true;
        }
    } else {
        noticed = InFront(e, t) && ax < 200.0f && ay < 128.0f;
    }
    if (noticed) {
        e->work0 = 1;
        e->age = 0;
    }
}

// The orb for a character far below, else one chance in nine for it over
// the strike (the draw is made only for a character not far below).
void StartAttack(EnemySlot* e, const Target& t) {
    if (t.dy > 100.0f) {
        StartEnemyAction(e, FAF_ACTION_ORB);
        return;
    }
    const int r = GetRandomUpTo(8);
    StartEnemyAction(e, r == 3 ? FAF_ACTION_ORB : FAF_ACTION_STRIKE);
}

// Alert in the look window; true when nothing else may happen this frame.
bool LookAroundAlert(EnemySlot* e) {
    const Target t = LookAtTarget(e);
    if (e->age % 8 == 1) Face(e, t);
    if (IsHardOrAbove()) {
        if (std::fabs(t.dx) < 160.0f && std::fabs(t.dy) < 224.0f) {
            TurnTo(e, t);
            StartAttack(e, t);
        }
    } else if (InFront(e, t) && std::fabs(t.dx) < 96.0f && std::fabs(t.dy) < 192.0f) {
        StartAttack(e, t);
    }
    const int r = GetRandomUpTo(32);
    if (e->age >= r + 16 && (std::fabs(t.dx) > 350.0f || std::fabs(t.dy) > 300.0f)) {
        // It gives up (its age runs on), sometimes with an orb, unturned.
        e->work0 = 0;
        e->state = ENEMY_STATE_IDLE;
        e->vx = 0.0f;
        e->vy = 0.0f;
        const int orb = GetRandomUpTo(2);
        if (orb == 1) StartEnemyAction(e, FAF_ACTION_ORB);
        return true;
    }
    return false;
}

void FallIfAirborne(EnemySlot* e) {
    if (e->airborne) {
        e->state = ENEMY_STATE_AIR;
        e->age = 0;
    }
}

void Idle(EnemySlot* e) {
    e->vx = 0.0f;
    e->vy = 0.0f;
    e->image = ENEMY_IMAGE_STAND;
    if (e->age >= 4 && e->age <= 24) {
        if (e->work0 == 0)
            LookAroundCalm(e);
        else if (LookAroundAlert(e))
            return;
    }
    if (e->age >= 28) {
        const int r = GetRandomUpTo(16);
        if (r == 1) {
            e->state = ENEMY_STATE_MOVE;
            e->vx = Forward(e, e->work0 ? 3.0f : 2.5f);
            e->vy = 0.0f;
            e->age = 0;
            e->x += e->vx;
        }
    }
    CollideEnemyWithMap(e);
    FallIfAirborne(e);
}

void WalkCalm(EnemySlot* e, bool* done) {
    const float home = HomeX(e);
    if (std::fabs(e->x - home) > (float)(120 + 20 * g_difficulty)) {
        const uint8_t toward = home > e->x ? 0 : 1;
        const bool turned = toward != e->facing;
        e->facing = toward;
        e->vx = Forward(e, 2.5f);
        if (turned) e->age = 300; // the walk ends in the test below
    }
    const int r = GetRandomUpTo(120);
    if (e->age >= r + 100) {
        GoIdle(e);
        *done = true;
        return;
    }
    // It stops for a character it sees, without turning alert.
    const Target t = LookAtTarget(e);
    const float ax = std::fabs(t.dx), ay = std::fabs(t.dy);
    bool stop;
    if (IsHardOrAbove())
        stop = (InFront(e, t) && ax < 250.0f && ay < 160.0f) || (ax < 160.0f && ay < 96.0f);
    else
        stop = InFront(e, t) && ax < 200.0f && ay < 128.0f;
    if (stop) GoIdle(e);
}

void WalkAlert(EnemySlot* e, bool* done) {
    const Target t = LookAtTarget(e);
    if (e->age % 16 == 1) {
        Face(e, t);
        e->vx = Forward(e, 3.0f);
    }
    if (!e->airborne && e->age > 4) {
        const int r = GetRandomUpTo(16);
        if (r == 1) {
            // A look for another floor: the far tests wait this frame.
            if (InFront(e, t) && std::fabs(t.dx) < 64.0f) {
                if (t.dy > -300.0f && t.dy < -64.0f) {
                    // Crouch, then a straight jump up to the character's floor.
                    e->state = ENEMY_STATE_AIR;
                    e->vx = 0.0f;
                    e->vy = 0.0f;
                    e->age = 0;
                    e->work1 = 16;
                    *done = true;
                } else if (t.dy > 64.0f && t.dy < 300.0f) {
                    // Down through the floor it stands on.
                    e->state = ENEMY_STATE_AIR;
                    e->vx = 0.0f;
                    e->vy = 0.0f;
                    e->age = 0;
                    e->airborne = 1;
                    e->passPlatforms = 1;
                    e->y += 1.0f;
                    *done = true;
                }
            }
            return;
        }
    }
    int r = GetRandomUpTo(32);
    if (e->age >= r + 16 && (std::fabs(t.dx) > 400.0f || std::fabs(t.dy) > 320.0f)) {
        e->work0 = 0;
        GoIdle(e);
        *done = true;
        return;
    }
    r = GetRandomUpTo(120);
    if (e->age >= r + 480) {
        GoIdle(e);
        *done = true;
    }
}

void Walk(EnemySlot* e) {
    e->x += e->vx;
    e->image = ENEMY_IMAGE_MOVE;
    if (e->age > 4) {
        const int r = GetRandomUpTo(16);
        const Target t = LookAtTarget(e);
        if (r == 1 && InFront(e, t) && std::fabs(t.dx) < 80.0f && std::fabs(t.dy) < 96.0f) {
            GoIdle(e);
            return;
        }
    }
    bool done = false;
    if (e->work0 == 0)
        WalkCalm(e, &done);
    else
        WalkAlert(e, &done);
    if (done) return;
    CollideEnemyWithMap(e);
    if (e->work0 == 0) {
        // Only a calm Faf turns at walls and ledges; an alert one follows.
        if ((int)e->x == e->xHistory[0] && e->age > 0) {
            TurnRound(e);
        } else if (!e->onGround &&
                   QueryTilesInBox((int)e->x - 48 * e->facing + 24, (int)e->y + 16, 20, 32, 0, 1) == 0) {
            TurnRound(e);
        }
    }
    FallIfAirborne(e);
}

// In the air, or crouching on the ground before a straight jump (work1
// counts the crouch down).
void Air(EnemySlot* e) {
    // Mended: a crouch is only ever counted on the ground. A count left over
    // in the air (a crouch cut short by a hit, or one begun on the very edge
    // of a floor) would hold off gravity for good and leave the slot
    // floating; in the air it is dropped, and the slot falls.
    if (e->airborne && e->work1 > 0) e->work1 = 0;
    if (e->work1 == 0 && (e->vy > -1.0f || e->age >= 8)) e->vy += 0.5f; // a fast rise holds 8 frames
    if (e->vy > 8.0f) e->vy = 8.0f;
    e->image = ENEMY_IMAGE_AIR;
    e->x += e->vx;
    e->y += e->vy;
    CollideEnemyWithMap(e);
    if (e->airborne) return;
    if (e->work1 == 0) {
        e->state = ENEMY_STATE_IDLE; // the idle state zeroes the velocity
        e->age = 0;
        return;
    }
    e->vx = (float)(e->vx * 0.9);
    e->work1--;
    if (e->work1 == 0) {
        // Straight up: vx is what the crouch left of it.
        e->vy = -10.0f;
        e->age = 0;
        e->airborne = 1;
        PlaySoundEffect(SE_JUMP2, 1);
    }
}

void Strike(EnemySlot* e) {
    if (e->frame >= STRIKE_FRAME_LUNGE && g_difficulty >= DIFFICULTY_HARD) e->hitWindow = 2;
    // The lunge; the frame's spawn mark makes the hit box in this update.
    if (e->frame == STRIKE_FRAME_LUNGE && e->age == 1) e->vx = Forward(e, 7.0f);
    if (e->frame >= STRIKE_FRAME_LUNGE && e->age > 1 && e->airborne) {
        // Carried off its floor: the strike ends, and its box with it.
        e->state = ENEMY_STATE_AIR;
        e->age = 0;
        e->vx = (float)(e->vx * 0.8);
    }
    if (e->frame >= STRIKE_FRAME_RECOVER) {
        e->hitWindow = 0;
        e->vx = (float)(e->vx * 0.85);
    }
    if (QueryTilesInBox((int)e->x, (int)e->y + 1, 20, 32, 0, 1) == 0) e->airborne = 1;
}

void Guard(EnemySlot* e) {
    e->vx = (float)(e->vx * 0.85);
    e->vy = 0.0f;
    if (e->frame == 1 && e->age == 24 && !e->airborne && !g_practiceMode)
        StartEnemyAction(e, FAF_ACTION_STRIKE);
}

void CastOrb(EnemySlot* e) {
    e->vx = (float)(e->vx * 0.85);
    e->vy = 0.0f;
    if (e->frame == 1 && e->age == 8) SpawnEnemyShot(e, 0);
}

void DrawOrbLayer(int alpha, SpriteCell* cell, int x, int y, double scale, double theta) {
    SetBlendMode(BLEND_MODE_ADD, alpha);
    if (cell) DrawSpriteRotatedCam(x, y, scale, theta, cell, 1, 1, 1);
}

} // namespace

void FafInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], FAF_ACTIONS);
}

void FafInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], FAF_FRAMES);
}

void FafBehaviour(EnemySlot* e, int) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Appear(e); break;
    case ENEMY_STATE_IDLE: Idle(e); break;
    case ENEMY_STATE_MOVE: Walk(e); break;
    case ENEMY_STATE_AIR: Air(e); break;
    default: break;
    }
}

void FafActionHandler(EnemySlot* e) {
    switch (e->action) {
    case FAF_ACTION_STRIKE: Strike(e); break;
    case FAF_ACTION_GUARD: Guard(e); break;
    case FAF_ACTION_ORB: CastOrb(e); break;
    default: break;
    }
}

int FafAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
    case ENEMY_STATE_IDLE:
    case ENEMY_STATE_MOVE: return (e->age / 6) % 6;
    case ENEMY_STATE_AIR: return e->vy < 1.0f ? 1 : 2;
    case ENEMY_STATE_ACTION:
        if (e->action == FAF_ACTION_STRIKE && e->frame >= STRIKE_FRAME_LUNGE &&
            e->frame < STRIKE_FRAME_RECOVER)
            return (g_modeFrame / 5) % 6 + 3;
        if (e->action == FAF_ACTION_STRIKE && e->frame == STRIKE_FRAME_RECOVER) return 2;
        if (e->action == FAF_ACTION_ORB && e->frame == 1) return 1 + (g_modeFrame / 8) % 2;
        return e->frame;
    default: return 0;
    }
}

// The strike's box keeps hitting and its spawn turns the Faf alert. The orb
// leaves 8 steps off straight up toward the facing side, faster with the
// difficulty, harmless until it arms.
void FafSetUpShot(AttackObject* obj) {
    if (obj->ownerAction == FAF_IMAGE_ORB) {
        double factor = 1.2;
        if (g_difficulty == DIFFICULTY_EASY)
            factor = 0.8;
        else if (g_difficulty == DIFFICULTY_NORMAL)
            factor = 1.0;
        else if (g_difficulty == DIFFICULTY_HARD)
            factor = 1.1;
        obj->speed = (float)(obj->speed * factor);
        obj->angle = obj->facing ? 72 : 56;
        obj->round = 1;
        obj->persistsOnHit = 1;
        obj->state = ATTACK_STATE_SPENT;
        AimShotVelocity(obj);
        PlaySoundEffect(SE_SHOT00, 1);
        return;
    }
    obj->persistsOnHit = 1;
    if (obj->ownerIndex < ENEMY_SLOT_COUNT) g_enemySlots[obj->ownerIndex].work0 = 1;
    PlaySoundEffect(SE_ACT01, 1);
}

// The orb hunts the character; it arms at age 48 and vanishes after 180
// frames or once the Faf is hurt or down.
bool FafMoveOrb(AttackObject* obj, const EnemySlot* faf) {
    SteerShotToTarget(obj, 8, 192, 64, 1);
    obj->x += obj->vx;
    obj->y += obj->vy;
    if (obj->age == 48) {
        obj->state = ATTACK_STATE_ACTIVE;
        PlaySoundEffect(SE_CHRG00, 1);
    }
    if (obj->age > 180 || faf->state == ENEMY_STATE_HURT || faf->state == ENEMY_STATE_DOWN) {
        obj->state = ATTACK_STATE_FREE;
        return true;
    }
    return false;
}

// The strike knocks the character along its way: a downed or knocked-out
// one with a ring and a fan, a standing one held still a moment and spared
// the next hits. The orb's touch spares the next hits for a few frames.
void FafShotHitEffects(AttackObject* obj, PlayerState* p) {
    if (obj->ownerAction != FAF_IMAGE_STRIKE) {
        SpawnHitEffect(p, 2, 0);
        PlaySoundEffect(SE_DMG, 1);
        p->invulnerableTimer = 6;
        return;
    }
    SpawnHitEffect(p, 0, 0);
    const float s = (float)(1 - 2 * obj->facing);
    if (p->state == PLAYER_STATE_DOWN || p->state == PLAYER_STATE_KO) {
        SpawnHitRing(p);
        SpawnHitFan(p, obj->facing == 1 ? 96 : 32);
        p->vx = 8 * s;
        PlaySoundEffect(SE_HIT01, 1);
    } else {
        p->hitStop = 8;
        p->invulnerableTimer = 12;
        p->vx = 8 * s;
        PlaySoundEffect(SE_DMG, 1);
    }
}

// Only the orb shows; the strike's box is invisible.
void FafDrawShots(AttackObject* obj) {
    if (obj->ownerAction != FAF_IMAGE_ORB) return;
    const int s = GetScreenShakeOffset();
    SetDrawFilterMode(1);
    SpriteCell* cell = EnemyEffectCell(kSheetOrb, 0);
    const double theta = ((4 * obj->age) % 256) * kTurnStep; // a full turn every 64 frames
    for (int k = 1; k <= 8; k++) {
        if (obj->age < k) break;
        DrawOrbLayer(64 - 8 * (k - 1), cell, obj->xHistory[k - 1], obj->yHistory[k - 1] + s, 0.0875 * (9 - k),
                     theta);
    }
    const int x = (int)obj->x, y = (int)obj->y + s;
    DrawOrbLayer(160, cell, x, y, 0.7, theta);
    if (obj->state == 1) {
        // Armed: brighter, with a pulse.
        DrawOrbLayer(128, cell, x, y, 0.7, theta);
        DrawOrbLayer(160 * (12 - obj->age % 12) / 12, cell, x, y, 0.7 + 0.1 * (obj->age % 12), theta);
    }
}
