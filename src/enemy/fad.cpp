// Fad, the grenadier. Calm, it paces near its starting point; once it
// notices the active character it turns alert, follows it, throws bombs that
// explode on impact, lobs volleys of small grenades and hops backward when the
// character comes too close. A guarded hit is answered, from difficulty 1 on,
// by a backward jump that throws bombs downward. Every random draw here comes
// from the stream all enemies share, so each one happens exactly where it
// stands.
#include <cmath>
#include <cstring>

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
constexpr ActionRow FadImage(uint8_t image, uint8_t cells, uint8_t columns) {
    return {image, cells, columns, 1, 24, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0.0f};
}

// image, cells, columns, rows, hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
constexpr ActionRow FAD_ACTION_ROWS[] = {
    FadImage(0, 6, 6),                                        // idle
    FadImage(1, 6, 6),                                        // walk
    FadImage(2, 3, 3),                                        // air
    FadImage(3, 1, 1),                                        // hurt
    FadImage(4, 1, 1),                                        // down
    FadImage(5, 1, 1),                                        // spare pose
    {6, 5, 5, 1, 18, 14, 0, 16, 20, 0, 0, 0, 1, 0, 0, 18.0f}, // action 0: bomb throw, the bomb
    {7, 6, 6, 1, 24, 24, 0, 70, 100, 0, 0, 3, 1, 0, 0, 0.0f}, // action 1: guard, the explosion
    {8, 4, 4, 1, 16, 12, 0, 30, 30, 0, 0, 0, 1, 0, 0, 18.0f}, // action 2: jump attack
    {9, 5, 5, 1, 16, 12, 0, 30, 30, 0, 0, 0, 1, 0, 0, 6.0f},  // action 3: grenade volley
};

// No frame carries a spawn mark: the action handler and the bombs fire
// every shot themselves, each with the box of its image.
constexpr FrameRow FAD_FRAME_ROWS[] = {
    {"0, 1", "1 x6", "72 x 72, (36, 72)", "-"},
    {"2", "1 x3", "72 x 72, (36, 72)", "-"},
    {"3, 4, 5", "1", "72 x 72, (36, 64)", "-"},
    {"6", "4, 36, 3, 3, 42", "72 x 72, (36, 72)", "8, -16, 18 x 18"},
    {"7", "2, 4, 4, 4, 4, 16", "88 x 72, (44, 72)", "0, 0, 28 x 28"},
    {"8", "28, 3, 4, 56", "72 x 72, (36, 72)", "8, 0, 32 x 24"},
    {"9", "6, 48, 2, 96, 56", "72 x 72, (36, 72)", "16, -16, 50 x 50"},
};

constexpr ActionTable FAD_ACTIONS = ExpandActionRows(FAD_ACTION_ROWS);
constexpr FrameTable FAD_FRAMES = ExpandFrameRows(FAD_FRAME_ROWS);

enum : uint8_t { FAD_ACTION_THROW = 0, FAD_ACTION_GUARD = 1, FAD_ACTION_JUMP = 2, FAD_ACTION_VOLLEY = 3 };
enum : uint8_t { FAD_IMAGE_BOMB = 6, FAD_IMAGE_EXPLOSION = 7, FAD_IMAGE_JUMP = 8, FAD_IMAGE_GRENADE = 9 };

constexpr int kSheetBomb = 97;                        // e_ef_97
constexpr int kSheetExplosion = 49;                   // e_ef_49
constexpr int kSheetGrenade = 98;                     // e_ef_98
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

void TurnTo(EnemySlot* e, const Target& t) {
    e->facing = t.dx > 0.0f ? 0 : 1;
}

void TurnRound(EnemySlot* e) {
    e->facing = e->facing ? 0 : 1;
    e->vx = -e->vx;
}

// Backward is away from the facing side.
float Backward(const EnemySlot* e, float speed) {
    return e->facing ? speed : -speed;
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
// filled otherwise) reads no entry; the Fad counts as at home.
float HomeX(const EnemySlot* e) {
    if (e->layoutIndex >= LAYOUT_CAPACITY) return e->x;
    return (float)(g_layoutX[0][e->layoutIndex] + 16);
}

bool IsHurtOrDown(const EnemySlot* e) {
    return e->state == ENEMY_STATE_HURT || e->state == ENEMY_STATE_DOWN;
}

// The owner of a shot; null for a slot number outside the pool.
EnemySlot* ShotOwner(const AttackObject* obj) {
    if (obj->ownerIndex >= ENEMY_SLOT_COUNT) return nullptr;
    return &g_enemySlots[obj->ownerIndex];
}

int BombCount() {
    return IsHardOrAbove() ? 3 : 1;
}

void ThrowBombs(EnemySlot* e) {
    const int n = BombCount();
    for (int k = 0; k < n; k++)
        SpawnEnemyShot(e, k);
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

void Notice(EnemySlot* e) {
    e->work0 = 1;
    e->age = 0;
}

void LookAroundCalm(EnemySlot* e) {
    if (e->age == 16 || e->age == 24) {
        const int r = GetRandomUpTo(2);
        if (r == 1) TurnRound(e);
    }
    const Target t = LookAtTarget(e);
    if (IsHardOrAbove()) {
        if (InFront(e, t) && std::fabs(t.dx) < 300.0f && std::fabs(t.dy) < 100.0f) {
            Notice(e);
        } else if (std::fabs(t.dx) < 250.0f && std::fabs(t.dy) < 80.0f) {
            TurnTo(e, t);
            Notice(e);
        }
    } else if (InFront(e, t) && std::fabs(t.dx) < 250.0f && std::fabs(t.dy) < 90.0f) {
        Notice(e);
    }
}

// Volley or bomb: one chance in nine for the volley (a character far below
// always draws the volley on difficulties 3-4).
void StartAttack(EnemySlot* e, const Target& t, bool volleyWhenBelow) {
    if (volleyWhenBelow && t.dy > 200.0f) {
        StartEnemyAction(e, FAD_ACTION_VOLLEY);
        return;
    }
    const int r = GetRandomUpTo(8);
    StartEnemyAction(e, r == 3 ? FAD_ACTION_VOLLEY : FAD_ACTION_THROW);
}

// Alert in the look window; true when nothing else may happen this frame.
bool LookAroundAlert(EnemySlot* e) {
    Target t = LookAtTarget(e);
    if (e->age % 8 == 1) TurnTo(e, t);
    if (!e->airborne && InFront(e, t) && std::fabs(t.dx) < 64.0f) {
        // A crouch, then a hop backward; at the arena's sides it faces the
        // side so that the hop leads away from it.
        e->state = ENEMY_STATE_AIR;
        e->vx = 0.0f;
        e->vy = 0.0f;
        e->age = 0;
        e->work1 = 8;
        if (e->x < 32.0f) e->facing = 1;
        if (e->x > 768.0f) e->facing = 0;
        return true;
    }
    if (IsHardOrAbove()) {
        if (std::fabs(t.dx) < 350.0f && std::fabs(t.dy) < 224.0f) {
            TurnTo(e, t);
            StartAttack(e, t, true);
        }
    } else if (InFront(e, t) && std::fabs(t.dx) < 300.0f && std::fabs(t.dy) < 192.0f) {
        StartAttack(e, t, false);
    }
    const int r = GetRandomUpTo(32);
    if (e->age >= r + 16 && (std::fabs(t.dx) > 450.0f || std::fabs(t.dy) > 300.0f)) {
        // It gives up, sometimes with a parting volley.
        e->work0 = 0;
        GoIdle(e);
        const int volley = GetRandomUpTo(2);
        if (volley == 1) {
            TurnTo(e, t);
            StartEnemyAction(e, FAD_ACTION_VOLLEY);
        }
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

// Calm walking; true when the walk ended and nothing else happens this frame.
bool WalkCalm(EnemySlot* e) {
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
        return true;
    }
    // It stops for a character it sees, without turning alert.
    const Target t = LookAtTarget(e);
    const float ax = std::fabs(t.dx), ay = std::fabs(t.dy);
    bool stop;
    if (IsHardOrAbove())
        stop = (InFront(e, t) && ax < 350.0f && ay < 100.0f) || (ax < 200.0f && ay < 80.0f);
    else
        stop = InFront(e, t) && ax < 300.0f && ay < 100.0f;
    if (stop) GoIdle(e);
    return false;
}

bool WalkAlert(EnemySlot* e) {
    Target t = LookAtTarget(e);
    if (e->age % 16 == 1) {
        TurnTo(e, t);
        e->vx = Forward(e, 3.0f);
    }
    int r = GetRandomUpTo(32);
    if (e->age >= r + 16 && (std::fabs(t.dx) > 420.0f || std::fabs(t.dy) > 300.0f)) {
        e->work0 = 0;
        GoIdle(e);
        return true;
    }
    r = GetRandomUpTo(120);
    if (e->age >= r + 480) {
        GoIdle(e);
        return true;
    }
    return false;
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
    if (e->work0 == 0 ? WalkCalm(e) : WalkAlert(e)) return;
    CollideEnemyWithMap(e);
    if (e->work0 == 0) {
        // Only a calm Fad turns at walls and ledges; an alert one follows.
        if ((int)e->x == e->xHistory[0] && e->age > 0) {
            TurnRound(e);
        } else if (!e->onGround &&
                   QueryTilesInBox((int)e->x + 24 - 48 * e->facing, (int)e->y + 16, 20, 32, 0, 1) == 0) {
            TurnRound(e);
        }
    }
    FallIfAirborne(e);
}

// In the air, or crouching on the ground before a backward hop (work1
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
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
        return;
    }
    e->vx = (float)(e->vx * 0.8);
    e->work1--;
    if (e->work1 == 0) {
        e->vy = -4.0f;
        e->vx = Backward(e, 8.0f);
        e->age = 0;
        e->airborne = 1;
        PlaySoundEffect(SE_JUMP2, 1);
    }
}

void BombThrow(EnemySlot* e) {
    if (e->frame == 2 && e->age == 1) {
        e->work0 = 0; // it calms down
        e->vx = Backward(e, 2.0f);
        ThrowBombs(e);
    }
    if (e->frame >= 3) e->vx = (float)(e->vx * 0.85);
}

void Guard(EnemySlot* e) {
    e->vx = (float)(e->vx * 0.85);
    e->vy = 0.0f;
    if (g_difficulty >= 1 && e->frame == 5 && e->age == 4 && !g_practiceMode) {
        if (e->airborne) {
            e->state = ENEMY_STATE_AIR;
            e->age = 0;
        } else {
            // The counter-jump backward, bombs thrown down from its height.
            StartEnemyAction(e, FAD_ACTION_JUMP);
            e->vy = -6.0f;
            e->airborne = 1;
            e->onGround = 0;
            e->vx = Backward(e, 9.0f);
            PlaySoundEffect(SE_JUMP2, 1);
        }
    }
}

void JumpAttack(EnemySlot* e) {
    if (!e->airborne) {
        e->state = ENEMY_STATE_IDLE;
        e->age = 0;
        e->vy = 0.0f;
        e->vx = (float)(e->vx * 0.3);
        return;
    }
    if (e->frame == 0) {
        if (e->age < 8) e->hitWindow = 2;
        if (e->age >= 16) {
            // It hangs at the top of the jump.
            e->vx = (float)(e->vx * 0.2);
            e->vy = (float)(e->vy * 0.2);
            return;
        }
        e->vy = (float)(e->vy + 0.3);
    }
    if (e->frame == 1 && e->age == 1) {
        // Thrown as the bomb throw's image, so the bombs take its values.
        e->action = FAD_ACTION_THROW;
        e->image = FAD_IMAGE_BOMB;
        e->work0 = 1;
        ThrowBombs(e);
        e->action = FAD_ACTION_JUMP;
        e->image = FAD_IMAGE_JUMP;
        e->vy = -8.0f;
        e->vx = Backward(e, 3.0f);
    }
    if (e->frame >= 1) e->vy = (float)(e->vy + 0.3);
}

void GrenadeVolley(EnemySlot* e) {
    if (e->frame == 3) {
        e->vx = Backward(e, 0.5f);
        if (e->age % 6 == 0) {
            const int n = g_difficulty == 0 ? 1 : (IsHardOrAbove() ? 3 : 2);
            for (int k = 0; k < n; k++)
                SpawnEnemyShot(e, k);
        }
    }
    if (e->frame >= 3) e->vx = (float)(e->vx * 0.85);
}

// A bomb's explosion: the blast, the shake and the sound, and the explosion
// object fired from the Fad moved to the bomb facing left.
void ExplodeBomb(AttackObject* obj, int where) {
    SpawnImpactBlast(obj, where);
    g_shakeTimer = 16;
    PlaySoundEffect(SE_SHOT04, 1);
    if (EnemySlot* fad = ShotOwner(obj)) FireFadExplosion(fad, obj->x, obj->y, 1);
}

void MoveBomb(AttackObject* obj) {
    if (obj->state != 1) return;
    obj->x += obj->vx;
    obj->y += obj->vy;
    bool exploded = false;
    if (CollideWithSlopes((int)obj->x, &obj->y, (int)obj->vx, (int)obj->vy, 16, 16, 1, 1) > 0) {
        ExplodeBomb(obj, 2);
        exploded = true;
    }
    // A slope and a tile in the same frame make two explosions.
    if (CollideWithGround(&obj->x, &obj->y, obj->xHistory[0], obj->yHistory[0], 16, 16, 0, 0, 1) > 0) {
        ExplodeBomb(obj, 0);
        exploded = true;
    }
    if (exploded) {
        // Mended: the bomb keeps its record until both its explosions are
        // fired. Freed at the first, it would be taken by the second
        // explosion, which the bomb's own end would then wipe out.
        obj->state = 0;
        obj->flagA = 0;
        return;
    }
    const EnemySlot* fad = ShotOwner(obj);
    if (obj->age >= 56 || (fad && IsHurtOrDown(fad))) obj->state = 0;
}

void MoveExplosion(AttackObject* obj) {
    const EnemySlot* fad = ShotOwner(obj);
    if (obj->state == 1 && (obj->age >= 24 || (fad && IsHurtOrDown(fad)))) obj->state = 2; // no longer hits
    if (obj->state == 2 && obj->age >= 32) obj->state = 0;
}

// Three sparks flying out, each drawing its variant, then its direction,
// then its speed.
void BurstGrenade(AttackObject* obj, int life) {
    obj->state = 0;
    for (int j = 1; j <= 3; j++) {
        const int variant = GetRandomUpTo(7);
        const int direction = 32 * j + GetRandomUpTo(16);
        const int speed = GetRandomUpTo(24);
        SpawnMovingEffect(obj->x, obj->y, (float)(4 + 0.1 * speed), direction, EFFECT_FAD_EMBER, life, true,
                          variant);
    }
    PlaySoundEffect(SE_SHOT04, 1);
}

void MoveGrenade(AttackObject* obj) {
    if (obj->state != 1) return;
    obj->vy = (float)(obj->vy + 0.7);
    obj->x += obj->vx;
    obj->y += obj->vy;
    bool burst = false;
    if (CollideWithSlopes((int)obj->x, &obj->y, (int)obj->vx, (int)obj->vy, 16, 16, 1, 1) > 0 &&
        obj->vy > 0.0f) {
        BurstGrenade(obj, 24);
        burst = true;
    }
    if (CollideWithGround(&obj->x, &obj->y, obj->xHistory[0], obj->yHistory[0], 16, 16, 0, 0, 1) > 0) {
        BurstGrenade(obj, 16);
        burst = true;
    }
    if (burst) return;
    const EnemySlot* fad = ShotOwner(obj);
    if (obj->age >= 128 || (fad && IsHurtOrDown(fad))) obj->state = 0;
}

void DrawTurned(int mode, int param, SpriteCell* cell, int x, int y, double scale, double turns) {
    SetBlendMode(mode, param);
    if (cell) DrawSpriteRotatedCam(x, y, scale, turns * kTurnStep, cell, 1, 0, 1);
}

void DrawBomb(const AttackObject* obj, int s) {
    SpriteCell* cell = EnemyEffectCell(kSheetBomb, 0);
    const double turn = 256 - obj->angle;
    for (int k = 1; k <= 8; k++) {
        if (obj->age < k) break;
        DrawTurned(BLEND_MODE_ALPHA, 160 - 20 * (k - 1), cell, obj->xHistory[k - 1], obj->yHistory[k - 1] + s,
                   1.0, turn);
    }
    DrawTurned(BLEND_MODE_ADD, 128, cell, (int)obj->x, (int)obj->y + s, 1.2, turn);
    DrawTurned(BLEND_MODE_NONE, 255, cell, (int)obj->x, (int)obj->y + s, 1.0, turn);
}

void DrawExplosion(const AttackObject* obj, int s) {
    SpriteCell* cell = EnemyEffectCell(kSheetExplosion, 0);
    const int strength = obj->state == 1 ? 245 : (32 - obj->age) * 245 / 8;
    const double turn = 256 - (174 * obj->age) % 255;
    const int x = (int)obj->x, y = (int)obj->y + s;
    DrawTurned(BLEND_MODE_ADD, strength, cell, x, y, 1 + 0.05 * obj->age, turn);
    DrawTurned(BLEND_MODE_ADD, strength, cell, x, y, 0.8, turn);
    if (obj->age <= 11)
        DrawTurned(BLEND_MODE_ADD, (12 - obj->age) * 128 / 12, cell, x, y, 1 + 0.4 * obj->age,
                   256 - obj->angle);
}

void DrawGrenade(const AttackObject* obj, int s) {
    SpriteCell* cell = EnemyEffectCell(kSheetGrenade, obj->param0);
    const double turn = 2 * obj->age - obj->angle + 256;
    const int x = (int)obj->x, y = (int)obj->y + s;
    DrawTurned(BLEND_MODE_NONE, 255, cell, x, y, 1.0, turn);
    DrawTurned(BLEND_MODE_ADD, (8 - obj->age % 8) * 128 / 8, cell, x, y, 1.0, turn);
}

} // namespace

void FadInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], FAD_ACTIONS);
}

void FadInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], FAD_FRAMES);
}

void FadBehaviour(EnemySlot* e, int) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR: Appear(e); break;
    case ENEMY_STATE_IDLE: Idle(e); break;
    case ENEMY_STATE_MOVE: Walk(e); break;
    case ENEMY_STATE_AIR: Air(e); break;
    default: break;
    }
}

void FadActionHandler(EnemySlot* e) {
    switch (e->action) {
    case FAD_ACTION_THROW: BombThrow(e); break;
    case FAD_ACTION_GUARD: Guard(e); break;
    case FAD_ACTION_JUMP: JumpAttack(e); break;
    case FAD_ACTION_VOLLEY: GrenadeVolley(e); break;
    default: break;
    }
}

void FireFadExplosion(EnemySlot* fad, float x, float y, int facing) {
    EnemySlot saved;
    std::memcpy(&saved, fad, sizeof saved);
    fad->x = x;
    fad->y = y;
    if (facing >= 0) fad->facing = (uint8_t)facing;
    fad->action = FAD_ACTION_GUARD;
    fad->image = FAD_IMAGE_EXPLOSION;
    fad->frame = 0;
    SpawnEnemyShot(fad, 0);
    std::memcpy(fad, &saved, sizeof saved);
}

// A bomb flies straight ahead at 18, on difficulties 3-4 in a fan of three
// raised 8 steps apart; from the jump attack (the throw's mark in work0) it
// flies downward. An explosion is round and keeps hitting. A grenade is
// lobbed forward, each of a toss further and higher, with a random cell and
// spin.
void FadSetUpShot(AttackObject* obj, int param) {
    const EnemySlot* fad = ShotOwner(obj);
    switch (obj->ownerAction) {
    case FAD_IMAGE_BOMB: {
        const bool down = fad && fad->work0 != 0;
        const bool left = obj->facing == 1;
        int angle;
        if (IsHardOrAbove())
            angle = down ? (left ? 156 - 8 * param : 8 * param - 28) : (left ? 128 - 8 * param : 8 * param);
        else
            angle = down ? (left ? 148 : 236) : (left ? 128 : 0);
        obj->angle = (uint8_t)(angle & 255);
        PlaySoundEffect(SE_ACT01, 1);
        AimShotVelocity(obj);
        break;
    }
    case FAD_IMAGE_EXPLOSION:
        obj->persistsOnHit = 1;
        obj->round = 1;
        if (fad) obj->facing = fad->facing;
        AimShotVelocity(obj);
        break;
    case FAD_IMAGE_GRENADE: {
        const int spread = GetRandomUpTo(13);
        obj->vx = (float)((0.2 * spread + 2.5 * param + 5) * (1 - 2 * obj->facing));
        const int lift = GetRandomUpTo(15);
        obj->vy = (float)(-(0.2 * lift + 3 * param + 6));
        obj->param0 = (int16_t)GetRandomUpTo(2);
        obj->angle = (uint8_t)GetRandomUpTo(255);
        PlaySoundEffect(SE_ACT00, 1);
        break;
    }
    default: AimShotVelocity(obj); break;
    }
}

// A bomb that hits the character explodes there, blowing it away on the
// Fad's own side; the explosion rings.
void FadShotHitEffects(AttackObject* obj, PlayerState* p, EnemySlot* fad) {
    if (obj->ownerAction == FAD_IMAGE_BOMB) {
        FireFadExplosion(fad, obj->x, obj->y, -1);
    } else if (obj->ownerAction == FAD_IMAGE_EXPLOSION) {
        SpawnHitRing(p);
        PlaySoundEffect(SE_HIT01, 1);
    }
}

void FadMoveShot(AttackObject* obj) {
    switch (obj->ownerAction) {
    case FAD_IMAGE_BOMB: MoveBomb(obj); break;
    case FAD_IMAGE_EXPLOSION: MoveExplosion(obj); break;
    case FAD_IMAGE_GRENADE: MoveGrenade(obj); break;
    default: break;
    }
}

int FadAnimFrame(EnemySlot* e) {
    switch (e->state) {
    case ENEMY_STATE_APPEAR:
    case ENEMY_STATE_IDLE:
    case ENEMY_STATE_MOVE: return (e->age / 6) % 6;
    case ENEMY_STATE_AIR: return e->vy < 1.0f ? 1 : 2;
    case ENEMY_STATE_ACTION:
        if (e->action == FAD_ACTION_GUARD && e->frame >= 5 && e->age > 3) {
            // Quirk: the guard's last frame shows the stand; the image is
            // changed on the slot itself and the drawing puts it back.
            e->image = ENEMY_IMAGE_STAND;
            return 0;
        }
        if (e->action == FAD_ACTION_VOLLEY && (e->frame == 2 || e->frame == 3))
            return 2 + (g_modeFrame / 3) % 2;
        return e->frame;
    default: return 0;
    }
}

void FadDrawShots(AttackObject* obj) {
    const int s = GetScreenShakeOffset();
    SetDrawFilterMode(1);
    switch (obj->ownerAction) {
    case FAD_IMAGE_BOMB: DrawBomb(obj, s); break;
    case FAD_IMAGE_EXPLOSION: DrawExplosion(obj, s); break;
    case FAD_IMAGE_GRENADE: DrawGrenade(obj, s); break;
    default: break;
    }
}
