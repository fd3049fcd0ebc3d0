// Lst's shots, the roles every kind shares, and the kinds of the first two
// phases: the orbit centres with their beams and weaving children, the
// fans, the capture flash, and the falling markers with their rings and
// fans. The later kinds are in lst_shots_late.cpp.
//
// A shot's kind is the image its spawner showed; shots spawned from another
// point borrow slot 0 for the one call (its work0 carries the parent's
// index) and put it back byte for byte.
#include <algorithm>
#include <cmath>

#include "boss/lst.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// State value shared by orbit centres and markers in their waiting stage; LstMoveShot and
// LstDrawShots branch on it, so each kind's waiting behaviour hangs on this one number.
enum : uint8_t { SHOT_WAITING = 2 };
enum { SPARK_KIND = EFFECT_LST_PARTICLE, BURST_KIND = EFFECT_LST_SHOT_FLASH };

constexpr double kStep1024 = 0.006135921875; // radians per 1/1024 of a turn
constexpr double kTurnStep = 0.0245436875;   // radians per 1/256 of a turn

// Picks the entry for the current difficulty; LstDifficulty keeps the index in 0-4.
int Table5(const int (&values)[5]) {
    return values[LstDifficulty()];
}

// Result lies in [0, m) for positive m even when a is negative, e.g. FloorMod(-3, 256) is 253,
// where plain % would give -3.
int FloorMod(int a, int m) {
    return ((a % m) + m) % m;
}

// Lst's own slot, except while FireChild has it on loan, when it holds the firing shot's position,
// index and kind.
EnemySlot& Boss() {
    return g_enemySlots[0];
}

// Lst's work1, in 1/1024 of a turn; script 1 starts it at 0 or 512 and steps it down by one each
// tick of its circling, which turns both centres and their beams.
int OrbitAngle() {
    return Boss().work1;
}

// Unit vector for an angle in 1/1024 turns; angle 256 gives (0, 1), pointing down the screen.
double DirX(int a) {
    return std::cos(a * kStep1024);
}
double DirY(int a) {
    return std::sin(a * kStep1024);
}

// Wraps the cell index into the sheet, so a negative or oversized index still names a cell.
SpriteCell* Cell(int sheet, int cell) {
    return &g_spriteSheets[sheet][FloorMod(cell, SHEET_CELLS)];
}

// The parent centre of a kind-7 or kind-8 child; null (the child ends) for
// an index outside the pool.
const AttackObject* Parent(const AttackObject* o) {
    if (o->param1 < 0 || o->param1 >= ATTACK_OBJECT_COUNT) return nullptr;
    return &g_attackObjects[o->param1];
}

// The line of a centre: A points along it, B across it.
void ParentAngles(const AttackObject* parent, int* a, int* b) {
    *a = FloorMod(parent->param0 * 512 + OrbitAngle(), 1024);
    *b = (*a + 256) % 1024;
}

// Sets the child's position outright from its centre, `across` along B and `along` along A; the
// motion step then adds vx and vy, which children keep at 0. On false the shot is already freed.
bool PlaceChild(AttackObject* o, double across, double along) {
    const AttackObject* parent = Parent(o);
    if (parent == nullptr) {
        o->state = ATTACK_STATE_FREE;
        return false;
    }
    int a, b;
    ParentAngles(parent, &a, &b);
    o->x = (float)(parent->x + across * DirX(b) + along * DirX(a));
    o->y = (float)(parent->y + across * DirY(b) + along * DirY(a));
    return true;
}

// The phase comes from param0, which is fixed at spawn, so each child holds one offset; children
// spawned on different frames sit at different offsets and together trace the weave. The offset
// peaks at 20 and dips by up to 2g when the table runs over ±256 (about -32 at g 26).
double WeaveOffset(const AttackObject* o) {
    static const int kWeave[5] = {26, 32, 36, 44, 48};
    const int g = Table5(kWeave);
    return (20 - g) + g * g_negSinTable[o->param0 & 255] / 256.0;
}

// Eight (or sixteen) sparks flying out: each draws its direction, then its
// speed.
void OutwardSparks(float x, float y, int count, double speed, double speedStep, double perSpark,
                   double perDraw) {
    // Spark i aims into quarter i mod 4 with a random spread of up to 63; with 16 sparks the
    // second eight gain perSpark·speedStep, e.g. 4 + 2 for the marker ring.
    for (int i = 0; i < count; i++) {
        const int direction = FloorMod(64 * i + GetRandomUpTo(63), 256);
        const double s = speed + perSpark * (i / 8) * speedStep + perDraw * GetRandomUpTo(24);
        SpawnMovingEffect(x, y, (float)s, direction, SPARK_KIND, 40, true, 0);
    }
}

// ---------------------------------------------------------------- set-up

void InitOrbit(AttackObject* o, int param) {
    // Params below 10 make the two centres (param0 0 and 1, half a turn apart); the position set
    // here is replaced by MoveCentre's first placement, and param1 is the starting radius it eases
    // down from.
    if (param < 10) {
        o->param0 = (int16_t)param;
        o->state = SHOT_WAITING;
        o->param1 = 400;
        o->vx = o->vy = 0.0f;
        o->x = 400.0f;
        o->y = (float)(700 - 800 * param);
        return;
    }
    // The beam children: param0 becomes 1, so the child runs 90 across its centre's line, and
    // param1 takes the centre's index, which FireChild put in slot 0's work0.
    o->state = ATTACK_STATE_ACTIVE;
    o->param0 = (int16_t)(param % 10 + 1);
    o->param1 = (int16_t)Boss().work0;
    o->vx = o->vy = 0.0f;
    o->round = 1;
    PlaceChild(o, 90.0 * o->param0, 700.0);
}

void InitWeave(AttackObject* o) {
    o->state = ATTACK_STATE_ACTIVE;
    o->param1 = (int16_t)Boss().work0;
    const AttackObject* parent = Parent(o);
    const int parentSide = parent != nullptr ? parent->param0 : 0;
    // Times 4 per frame, so the two centres' children differ by 128, half a sine cycle, and weave
    // in opposite phase.
    o->param0 = (int16_t)FloorMod((parentSide * 32 + g_modeFrame) * 4, 256);
    o->vx = o->vy = 0.0f;
    o->round = 1;
    o->persistsOnHit = 1;
    PlaceChild(o, WeaveOffset(o), 700.0);
}

void InitFan(AttackObject* o, int param) {
    const EnemySlot& from = Boss();
    const int wx = OrbitAngle();
    // Params below 10 come from a centre: the shot starts 220 from Lst in one of two opposite
    // directions, set by the param's parity and turned with the orbit angle, and points roughly
    // back across Lst (d + 124 to 132).
    if (param < 10) {
        const int r4 = GetRandomUpTo(4);
        const int d = FloorMod(r4 + 62 - 128 * (param % 2) - wx / 4, 256);
        o->x = (float)(from.x + 220.0 * g_cosTable[d] / 256);
        o->y = (float)(from.y + 220.0 * g_negSinTable[d] / 256);
        const int r8 = GetRandomUpTo(8);
        o->angle = (uint8_t)FloorMod(d + 124 + r8, 256);
        AimShotVelocity(o);
    } else {
        // Params 10 and up are the bursts' eight: each param turns the angle 7 more from 100, and
        // the shot starts 16 out at a speed of 9 to about 9.8.
        const int r4 = GetRandomUpTo(4);
        o->angle = (uint8_t)FloorMod(r4 + 100 + 7 * (param % 10) - wx / 4, 256);
        o->x = (float)(from.x + 16.0 * g_cosTable[o->angle] / 256);
        o->y = (float)(from.y + 16.0 * g_negSinTable[o->angle] / 256);
        const int rx = GetRandomUpTo(8);
        o->vx = (float)((9 + 0.1 * rx) * g_cosTable[o->angle] / 256);
        const int ry = GetRandomUpTo(8);
        o->vy = (float)((9 + 0.1 * ry) * g_negSinTable[o->angle] / 256);
    }
    // Stored for MoveFan, which steers toward this speed after age 56.
    static const int kSpeed[5] = {7, 8, 10, 12, 12};
    o->round = 1;
    o->speed = (float)Table5(kSpeed);
}

// Only placed and flagged; it lives 16 ticks, and CaptureHit does the work on contact.
void InitCapture(AttackObject* o) {
    o->persistsOnHit = 1;
    o->x = 400.0f;
    o->y = 300.0f;
    g_slowMotionFrames = 12;
    LstFlash(6, 10);
}

// param0 sorts the marker: 0 for the centre marker, 1 over the player, 2 along the top. MoveMarker
// waits (6 - param0)·12 ticks before dropping it: 72, 60 or 48.
void InitMarker(AttackObject* o, int param) {
    o->persistsOnHit = 1;
    o->round = 1;
    o->vx = o->vy = 0.0f;
    if (param < 100) {
        o->param0 = 0;
        o->x = 400.0f;
        o->y = 150.0f;
        o->angle = (uint8_t)GetRandomUpTo(255);
        o->width = 140;
    } else if (param < 200) {
        const PlayerState& p = g_players[g_activePlayer];
        o->param0 = 1;
        o->x = p.x;
        const int r = GetRandomUpTo(12);
        o->y = p.y - 130 + r;
        o->angle = (uint8_t)GetRandomUpTo(255);
    } else {
        // k mod 4 maps 0, 1, 2, 3 to columns 0, 2, 1, 3 of four 175-wide columns from x 50, so
        // consecutive top markers alternate halves; k 1 lands in x 400-575.
        const int k = param - 200;
        o->param0 = 2;
        const int rx = GetRandomUpTo(175);
        o->x = (float)(175 * ((k % 4) / 2 + 2 * (k % 2)) + rx + 50);
        const int ry = GetRandomUpTo(30);
        o->y = (float)(ry + 130);
        o->angle = (uint8_t)GetRandomUpTo(255);
    }
    o->state = SHOT_WAITING;
}

// Spawned at the marker's position (FireChild with atShot); param1 is a random cell for the
// drawing.
void InitMarkerBurst(AttackObject* o, int param) {
    o->round = 1;
    o->param1 = (int16_t)GetRandomUpTo(6);
    if (param < 100) {
        o->param0 = 1;
        // Rings of 16 directions, the second sixteen of each 32 offset by half a step; each
        // further 32 params adds 4 speed, so a ring of 64 runs at speeds 8 and 12.
        o->angle = (uint8_t)((16 * (param % 16) + 8 * ((param % 32) / 16) + 64) % 256);
        o->speed = (float)(4 * (param / 32) + 8);
        AimShotVelocity(o);
        o->x += 2 * o->vx;
        o->y += 2 * o->vy;
    } else {
        static const int kFan[5] = {24, 36, 42, 56, 60};
        const int k = param - 100, f = Table5(kFan);
        o->param0 = 2;
        // Four directions round 64, which is straight up since vy comes from the negated sine;
        // e.g. f 24 gives 52, 60, 68, 76, and each further four params add 2 speed.
        o->angle = (uint8_t)FloorMod((f / 3) * (k % 4) - f / 2 + 64, 256);
        o->speed = (float)(2 * (k / 4) + 8);
        AimShotVelocity(o);
        o->x += o->vx;
        o->y += o->vy;
        o->y += 8;
    }
    // Motion is already set, and nothing moves burst shots by angle, so this random value only
    // spins the sprite.
    o->angle = (uint8_t)GetRandomUpTo(255);
}

// ---------------------------------------------------------------- motion

// Fires a child through slot 0 with the given image (its kind).
void FireChild(const AttackObject* o, int action, int image, bool atShot, int param) {
    // The spawn must fall between the borrow and the return: the shot set-up reads the borrowed
    // slot's kind, position and work0 through Boss(). Without atShot the child starts at Lst's
    // position.
    BossSlotLoan loan;
    EnemySlot* s = BorrowBossSlot(&loan);
    if (atShot) {
        s->x = o->x;
        s->y = o->y;
    }
    s->work0 = o->selfIndex;
    s->action = (uint8_t)action;
    s->image = (uint8_t)image;
    s->frame = 0;
    SpawnEnemyShot(s, param);
    ReturnBossSlot(&loan);
}

void MoveCentre(AttackObject* o) {
    const int age = o->age;
    // The shake rises every fourth tick while the beam fades in; at 72 the beam is fully drawn and
    // a heavy shake marks it.
    if (age < 72) {
        if (age % 4 == 1) LstRaiseShake(age / 8);
    } else if (age == 72) {
        g_shakeTimer = 36;
        PlaySoundEffect(SE_SHOT21, SOUND_PLAY_BACKGROUND);
    } else {
        if (age % 120 == 118) PlaySoundEffect(SE_SHOT22, SOUND_PLAY_BACKGROUND);
        static const int kRadius[5] = {250, 220, 210, 200, 200};
        // Closes a truncated eighteenth of the gap each tick from age 73 to 103, e.g. 400 to 392
        // on the first step at difficulty 0.
        if (age < 104) o->param1 = (int16_t)(o->param1 + (Table5(kRadius) - o->param1) / 18);
    }
    // The centres sit opposite each other, a quarter turn ahead of their beam line's A direction.
    const int a = FloorMod(o->param0 * 512 + OrbitAngle() + 256, 1024);
    o->x = (float)(400 + o->param1 * DirX(a));
    o->y = (float)(300 + o->param1 * DirY(a));
    // From age 2 a beam child every tick and a weave child every other tick.
    if (age >= 2) {
        FireChild(o, 1, LST_SHOT_ORBIT, false, 10);
        if (age % 2 == 1) FireChild(o, 2, LST_SHOT_WEAVE, false, 0);
    }
    const EnemySlot& boss = Boss();
    // Fans come only from centre 0 and only while Lst is moving past age 36, i.e. during script
    // 1's circling.
    if (boss.state == ENEMY_STATE_MOVE && boss.age > 36 && o->param0 == 0) {
        static const int kEvery[5] = {56, 44, 42, 38, 36};
        const int m = Table5(kEvery);
        // Quirk: the volley number grows with Lst's age, which runs on from
        // its last action, so later sweeps pass 10 and take the burst set-up.
        if (boss.age % m == 1) FireChild(o, 3, LST_SHOT_FAN, false, boss.age / m);
    }
}

void MoveFan(AttackObject* o) {
    const int age = o->age;
    // Brakes by 10% per tick, stops and aims at the player at 56, then eases 5% per tick toward
    // `speed` along that aim.
    if (age >= 12 && age <= 55) {
        o->vx = (float)(o->vx * 0.9);
        o->vy = (float)(o->vy * 0.9);
    } else if (age == 56) {
        o->angle = (uint8_t)LstAimAtPlayer(o);
        o->vx = o->vy = 0.0f;
    } else if (age > 56) {
        o->vx = (float)(o->vx + (o->speed * g_cosTable[o->angle] / 256 - o->vx) * 0.05);
        o->vy = (float)(o->vy + (o->speed * g_negSinTable[o->angle] / 256 - o->vy) * 0.05);
    }
    if (age >= 192) o->state = ATTACK_STATE_FREE;
}

void MoveMarker(AttackObject* o) {
    const int age = o->age;
    if (o->state == SHOT_WAITING) {
        if (age % 4 == 1) LstRaiseShake(age / 6);
        // When the wait ends the age restarts at 0, so the later ages count the fall.
        if (age >= (6 - o->param0) * 12) {
            o->state = ATTACK_STATE_ACTIVE;
            o->age = 0;
        } else if (age % 12 == 8 && age < (5 - o->param0) * 12) {
            OutwardSparks(o->x, o->y, 8, 4.5, 0, 0, 0.1);
        }
        return;
    }
    if (age == 12) {
        o->vx = 0.0f;
        // Kind 0 stays in place; the others start at 0.2 and grow 15% per tick, passing 2 at age
        // 29 (0.2 × 1.15^17).
        o->vy = o->param0 == 0 ? 0.0f : 0.2f;
    } else if (age >= 13 && age <= 47) {
        o->vx = (float)(o->vx * 1.15);
        o->vy = (float)(o->vy * 1.15);
    }
    // The centre marker bursts into its ring at age 32 wherever it is.
    if (o->param0 == 0) {
        if (age < 32) return;
        OutwardSparks(o->x, o->y, 16, 4, 2, 1, 0.05);
        SpawnEffect(o->x, o->y, BURST_KIND, 16, 0, 0);
        PlaySoundEffect(SE_SHOT04, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_SHOT20, SOUND_PLAY_BACKGROUND);
        o->state = ATTACK_STATE_FREE;
        static const int kRing[5] = {32, 48, 64, 80, 80};
        for (int p = 0; p < Table5(kRing); p++)
            FireChild(o, 6, LST_SHOT_MARKER_BURST, true, p);
        LstRaiseShake(24);
        LstFlash(8, 24);
        return;
    }
    // Falling markers burst into an upward fan once falling faster than 2 with tiles in the box
    // below them.
    if (age >= 13 && o->vy > 2 && QueryTilesInBox((int)o->x, (int)(o->y + 40), 56, 24, 0, 0) > 0) {
        OutwardSparks(o->x, o->y, 8, 4, 0, 0, 0.05);
        SpawnEffect(o->x, o->y, BURST_KIND, 16, 0, 0);
        PlaySoundEffect(SE_SHOT04, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_SHOT14, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_HIT02, SOUND_PLAY_BACKGROUND);
        o->state = ATTACK_STATE_FREE;
        static const int kFan[5] = {4, 8, 12, 16, 16};
        for (int p = 0; p < Table5(kFan); p++)
            FireChild(o, 6, LST_SHOT_MARKER_BURST, true, 100 + p);
        LstRaiseShake(16);
        return;
    }
    // A falling marker that meets no tiles by age 96 ends without a burst.
    if (age >= 96) o->state = ATTACK_STATE_FREE;
}

// ---------------------------------------------------------------- hits

bool IsDown(const PlayerState* p) {
    return p->state >= PLAYER_STATE_DOWN;
}

void FanHit(PlayerState* p) {
    SpawnHitEffect(p, 0, 0);
    g_shakeTimer = 20;
    LstFlash(1, 10);
    // The heavier response is only for a hit that put the player down: hit stop 28 and a push of 5
    // toward the side facing gives (+5 for facing 1, -5 for 0).
    if (!IsDown(p)) return;
    SpawnHitRing(p);
    p->hitStop = 28;
    p->vx = (float)((2 * p->facing - 1) * 5);
    g_shakeTimer = 28;
    LstFlash(10, 12);
}

void CaptureHit(AttackObject* o, PlayerState* p) {
    // Clears the owning slot's hit stop and binds the player with a long effect tied to its index.
    GetShotOwnerSlot(o)->hitStop = 0;
    p->invulnerableTimer = 2;
    g_shakeTimer = 28;
    SpawnEffect(p->x, p->y - 16, EFFECT_LST_BIND, 5000, p->index, 0);
    // Eight bases, so two sparks per quarter turn once wrapped into 256.
    for (int base = 0; base <= 448; base += 64) {
        const int direction = FloorMod(base + GetRandomUpTo(63), 256);
        const double speed = 1.6 + 0.05 * GetRandomUpTo(24);
        SpawnMovingEffect(p->x, p->y - 16, (float)speed, direction, SPARK_KIND, 40, true, 0);
    }
}

// ---------------------------------------------------------------- drawing

void AddBlend(int a) {
    SetBlendMode(BLEND_MODE_ADD, a);
}

void DrawAt(float x, float y, int s, double scale, double rotation, SpriteCell* cell) {
    // The shake offset moves only y.
    DrawSpriteRotatedCam((int)x, (int)y + s, scale, rotation, cell, 1, 0, 1);
}

// A quadrangle of corners C + along·Dir(a) and C + along·Dir(a) + across·Dir(b).
struct Quad {
    int x[4], y[4];
};
// Corners run 700 out along a0 and along a2, then across toward b, a band through the centre when
// a2 is opposite a0.
Quad BeamQuad(double cx, double cy, int a0, int a2, int b, double across, int s) {
    Quad q;
    const double px[4] = {cx + 700 * DirX(a0), cx + 700 * DirX(a0) + across * DirX(b),
                          cx + 700 * DirX(a2) + across * DirX(b), cx + 700 * DirX(a2)};
    const double py[4] = {cy + 700 * DirY(a0), cy + 700 * DirY(a0) + across * DirY(b),
                          cy + 700 * DirY(a2) + across * DirY(b), cy + 700 * DirY(a2)};
    for (int i = 0; i < 4; i++) {
        q.x[i] = (int)px[i];
        q.y[i] = (int)py[i] + s;
    }
    return q;
}

void DrawCentre(const AttackObject* o, int s) {
    const int age = o->age, wx = OrbitAngle();
    // +1 for centre 0, -1 for centre 1, so each centre's wide white plane lies on opposite sides
    // of the line.
    const int side = 1 - 2 * o->param0;
    const int a0 = wx % 1024, a2 = (wx + 512) % 1024, b = (wx + 256) % 1024, b2 = (wx + 768) % 1024;
    // The beam fades in over the first 72 ticks.
    AddBlend(age < 72 ? age * 255 / 72 : 255);
    Quad q = BeamQuad(o->x, o->y, a0, a2, b, 600.0 * side, s);
    DrawQuadrangleCam(q.x[0], q.y[0], q.x[1], q.y[1], q.x[2], q.y[2], q.x[3], q.y[3], g_colourWhite, 1, 1);
    q = BeamQuad(o->x, o->y, a0, a2, b2, 100.0 * side, s);
    DrawSpriteQuadCam(q.x[0], q.y[0], q.x[1], q.y[1], q.x[2], q.y[2], q.x[3], q.y[3], Cell(156, 0), 1, 1);
    if (age < 104) {
        // A guide band fades to 128 by tick 72 and out again by 104, e.g. 4 at age 103.
        AddBlend(age < 72 ? age * 128 / 72 : (104 - age) * 4);
        q = BeamQuad(400, 620 - 640 * o->param0, a0, a2, b2, 300.0 * side, s);
        DrawSpriteQuadCam(q.x[0], q.y[0], q.x[1], q.y[1], q.x[2], q.y[2], q.x[3], q.y[3], Cell(156, 0), 1, 1);
    }
    const int r = LstDifficulty() >= 3 ? 168 : 200;
    const double rotation = (wx + 512 * o->param0) * kStep1024;
    const int ringAngle = FloorMod(o->param0 * 512 + wx + 256, 1024);
    auto ring = [&](int k) {
        // Grows with the cube of k: k 48 adds 100 to r, k 12 adds 1.
        const int radius = k * k * k / 1100 + r;
        AddBlend(k * 224 / 48);
        DrawAt((float)(400 + radius * DirX(ringAngle)), (float)(300 + radius * DirY(ringAngle)), s, 2.0,
               rotation, Cell(104, 0));
    };
    // One ring closes in from 72 to 119; after that two rings repeat every 48 ticks, 24 ticks
    // apart.
    if (age >= 72 && age <= 119) ring(120 - age);
    if (age > 120) ring(60 - (age - 72) % 48);
    if (age > 96) ring(60 - (age - 96) % 48);
}

void DrawWeave(const AttackObject* o, int s) {
    const AttackObject* parent = Parent(o);
    const int side = parent != nullptr ? parent->param0 : 0;
    AddBlend(255);
    DrawAt(o->x, o->y, s, 2.5, FloorMod(side * 512 + OrbitAngle() + 768, 1024) * kStep1024, Cell(157, 0));
}

void DrawFan(const AttackObject* o, int s) {
    // Trail of up to eight earlier positions, fading from 160 by 20 each, limited to the ticks the
    // shot has lived.
    for (int j = 0; j <= 7 && o->age >= j + 1; j++) {
        AddBlend(160 - 20 * j);
        DrawAt(o->xHistory[j], o->yHistory[j], s, 1.5, (256 - o->angleHistory[j]) * kTurnStep, Cell(158, 0));
    }
    AddBlend(255);
    DrawAt(o->x, o->y, s, 1.5, (256 - o->angle) * kTurnStep, Cell(158, 0));
}

void DrawCapture(const AttackObject* o, int s) {
    const int age = o->age;
    // Holds 128 for 8 ticks, then fades 16 per tick to 0 at 16, when the shot ends.
    AddBlend(age <= 7 ? 128 : (16 - age) * 16);
    DrawAt(o->x, o->y, s, 1.55 + 0.15 * age, 0.0, Cell(161, 0));
    DrawAt(o->x, o->y, s, 1.58 + 0.2 * age, 0.0, Cell(161, 0));
}

void DrawMarker(const AttackObject* o, int s) {
    const int age = o->age;
    SpriteCell* cell;
    if (o->param0 == 0) {
        // A centre marker steps a cell every 12 ticks, from sheet 162 cells 0-2 to sheet 159 cells
        // 0-1, and shows the last once dropping.
        const int c = o->state == SHOT_WAITING ? std::min(age / 12, 4) : 4;
        cell = c <= 2 ? Cell(162, c) : Cell(159, c - 3);
    } else {
        cell = Cell(162, o->state == SHOT_WAITING ? std::min(2, age / 10) : 2);
    }
    const double rotation = (256 - o->angle) * kTurnStep;
    AddBlend(255);
    DrawAt(o->x, o->y, s, 1.0, rotation, cell);
    // Second additive pass pulses from 64 down to 5 every 12 ticks.
    AddBlend((768 - 64 * (age % 12)) / 12);
    DrawAt(o->x, o->y, s, 1.0, rotation, cell);
}

void DrawMarkerBurst(const AttackObject* o, int s) {
    const double rotation = (256 - o->angle) * kTurnStep;
    AddBlend(255);
    DrawAt(o->x, o->y, s, 1.0, rotation, Cell(160, o->param1));
    AddBlend((768 - 64 * (o->age % 12)) / 12);
    DrawAt(o->x, o->y, s, 1.0, rotation, Cell(160, o->param1));
}

} // namespace

int LstAimAtPlayer(const AttackObject* o) {
    const PlayerState& p = g_players[g_activePlayer];
    return FloorMod(257 - GetDirectionBetween((int)o->x, (int)o->y, (int)p.x, (int)p.y), 256);
}

void LstInitShot(AttackObject* o, int param) {
    // ownerAction holds the image shown at spawn, i.e. the shot's kind; kinds not handled here go
    // to the late set.
    switch (o->ownerAction) {
    case LST_SHOT_ORBIT: InitOrbit(o, param); break;
    case LST_SHOT_WEAVE: InitWeave(o); break;
    case LST_SHOT_FAN:
        InitFan(o, param);
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
        break;
    case LST_SHOT_CAPTURE:
        InitCapture(o);
        PlaySoundEffect(SE_HIT05, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_SHOT14, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_SHOT20, SOUND_PLAY_BACKGROUND);
        break;
    case LST_SHOT_MARKER:
        InitMarker(o, param);
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_SHOT23, SOUND_PLAY_BACKGROUND);
        break;
    case LST_SHOT_MARKER_BURST: InitMarkerBurst(o, param); break;
    default: LstInitLateShot(o, param); break;
    }
}

void LstMoveShot(AttackObject* o) {
    switch (o->ownerAction) {
    case LST_SHOT_ORBIT:
        if (o->state == SHOT_WAITING) {
            MoveCentre(o);
        } else if (PlaceChild(o, 90.0 * o->param0, 700.0 - 32 * o->age) && o->age >= 32) {
            o->state = ATTACK_STATE_FREE;
        }
        break;
    case LST_SHOT_WEAVE:
        if (PlaceChild(o, WeaveOffset(o), 700.0 - 16 * o->age) && o->age >= 80) o->state = ATTACK_STATE_FREE;
        break;
    case LST_SHOT_FAN: MoveFan(o); break;
    case LST_SHOT_CAPTURE:
        if (o->age >= 16) o->state = ATTACK_STATE_FREE;
        break;
    case LST_SHOT_MARKER: MoveMarker(o); break;
    case LST_SHOT_MARKER_BURST:
        if (o->age >= 70 || o->y < -60) o->state = ATTACK_STATE_FREE;
        break;
    default: LstMoveLateShot(o); break;
    }
    // Applied after every kind's step, even one that freed the shot this tick.
    o->x += o->vx;
    o->y += o->vy;
}

void LstShotHitsPlayer(AttackObject* o, PlayerState* p) {
    switch (o->ownerAction) {
    case LST_SHOT_ORBIT:
    case LST_SHOT_WEAVE:
        // Beam and weave contacts add a short invulnerability and their own hit effect before the
        // fan response.
        p->invulnerableTimer = 2;
        SpawnHitEffect(p, 2, 0);
        FanHit(p);
        break;
    case LST_SHOT_FAN: FanHit(p); break;
    // Capture and late kinds return before the shared sound below.
    case LST_SHOT_CAPTURE: CaptureHit(o, p); return; // no sound of its own
    case LST_SHOT_MARKER:
    case LST_SHOT_MARKER_BURST:
        SpawnHitEffect(p, 0, 0);
        if (IsDown(p)) {
            SpawnHitRing(p);
            LstRaiseShake(28);
            LstFlash(2, 10);
        }
        break;
    default: LstLateShotHitsPlayer(o, p); return;
    }
    const bool marker = o->ownerAction == LST_SHOT_MARKER;
    // A downed player gets HIT01 whatever the kind; otherwise markers HIT03, the rest DMG.
    PlaySoundEffect(IsDown(p) ? SE_HIT01 : marker ? SE_HIT03 : SE_DMG, SOUND_PLAY_BACKGROUND);
}

void LstDrawShots(AttackObject* o) {
    // Read once so every piece of a shot shakes together.
    const int s = GetScreenShakeOffset();
    SetDrawFilterMode(1);
    switch (o->ownerAction) {
    case LST_SHOT_ORBIT:
        if (o->state == SHOT_WAITING) DrawCentre(o, s); // the children are not drawn
        break;
    case LST_SHOT_WEAVE: DrawWeave(o, s); break;
    case LST_SHOT_FAN: DrawFan(o, s); break;
    case LST_SHOT_CAPTURE: DrawCapture(o, s); break;
    case LST_SHOT_MARKER: DrawMarker(o, s); break;
    case LST_SHOT_MARKER_BURST: DrawMarkerBurst(o, s); break;
    default: LstDrawLateShot(o, s); break;
    }
}
