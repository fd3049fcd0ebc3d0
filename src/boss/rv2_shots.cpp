// Rv2's shots and its aides': the stars of the constellation and the
// streaks that run between them, the ring that spreads and then turns with
// the boss, the orbs that bounce off the first wall as beams, and the
// aides' bullets and the boxes that ride on them. A shot's kind is the image
// slot 0 showed when it was fired; its hit values and launch come from that
// image's row.
#include <cmath>

#include "boss/rv2.h"
#include "boss/stage5_common.h"
#include "enemy/enemy_types.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/specials.h"

using namespace stage5;

namespace {

// State 2 marks a shot still in its first stage: a star at its place, a ring still spreading, an
// orb not yet released. The move and draw routines pick their branch by it.
enum : uint8_t { SHOT_PARKED = 2 };
// A param of STAR_PARAM or more makes a star: after mod 500 its tens digit picks the pattern and
// its units digit the star number. Lower params make streaks. LAST_LEG in a streak's param0 ends
// its hopping, and MARKED in a star's param0 records that a streak has reached it.
enum { STAR_PARAM = 500, STAR_COUNT = 7, LAST_LEG = 9999, MARKED = 100 };
enum { SPARK_KIND_STAR = EFFECT_RV2_SPARK };

constexpr double kTurnStep = 0.0245436875;
constexpr double kStep1024 = 0.006135921875;

// The mathematical remainder, so negative angles wrap too: -64 gives 192 and 260 gives 4.
int Wrap(int d) {
    return ((d % 256) + 256) % 256;
}

// The same wrap for cell numbers, so a negative cell counts back from the sheet's end instead of
// indexing outside it.
SpriteCell* Cell(int sheet, int cell) {
    return &g_spriteSheets[sheet][((cell % SHEET_CELLS) + SHEET_CELLS) % SHEET_CELLS];
}

// A sprite at an 8-bit angle a (drawn turned by 256 − a steps).
void Sprite(int mode, int alpha, int x, int y, double scale, int a, int sheet, int cell, int mirror = 0) {
    SetBlendMode(mode, alpha);
    DrawSpriteRotatedCam(x, y, scale, (256 - a) * kTurnStep, Cell(sheet, cell), 1, mirror, 1);
}

// Velocity comes from speed and the 8-bit angle through the cosine and negated-sine tables,
// divided by 256.
void Aim(AttackObject* o) {
    o->vx = o->speed * g_cosTable[o->angle] / 256;
    o->vy = o->speed * g_negSinTable[o->angle] / 256;
}

void Spark(float x, float y) {
    const int variant = GetRandomUpTo(255);
    SpawnEffect(x, y, SPARK_KIND_STAR, 8, variant, 0);
}

// Lets sparks come on every other phase tick instead of every frame.
bool OddTick() {
    return g_bossPhase.tick % 2 == 1;
}

// ---------------------------------------------------------------- kind 7

// The first live star of Rv2's constellation with number j; 0 when none.
int FindStar(int j) {
    // Scans the whole object table. Because 0 is also returned when nothing matches, a caller that
    // finds nothing reads object 0.
    for (int i = 0; i < ATTACK_OBJECT_COUNT; i++) {
        const AttackObject& s = g_attackObjects[i];
        if (s.ownerType == ENEMY_TYPE_RV2 && s.ownerAction == RV2_SHOT_STAR && s.state == SHOT_PARKED &&
            s.param1 == j)
            return i;
    }
    return 0;
}

bool IsLiveStar(const AttackObject& s) {
    return s.ownerType == ENEMY_TYPE_RV2 && s.ownerAction == RV2_SHOT_STAR && s.state == SHOT_PARKED;
}

// Example: param 523 gives v=2 and j=3, so X=700-300=400 and Y=100 (j is odd). Facing 0 mirrors X
// to 800-400=400, and targetPoint becomes 400100. The packing holds because every Y is below 1000.
void InitStar(AttackObject* o, int param) {
    o->state = SHOT_PARKED;
    const int v = (param % STAR_PARAM) / 10, j = (param % STAR_PARAM) % 10;
    int X = 0, Y = 0;
    switch (v) {
    case 0: {
        // Places the stars on an ellipse centred at (400,250). Because 3j+3 steps by 3 mod 7 and 3
        // is coprime to 7, the seven stars take all seven slots. For j=0: 3*1024/7=438, and
        // 438+768=1206, which mod 1024 is 182.
        const int A = (((3 * j + 3) % 7) * 1024 / 7 + 768) % 1024;
        X = (int)(400 + 350 * std::cos(A * kStep1024));
        Y = (int)(250 * (1 + std::sin(A * kStep1024)));
        break;
    }
    case 1: {
        static const int kA[STAR_COUNT] = {224, 96, 160, 32, 224, 64, 160};
        const int a = kA[j < STAR_COUNT ? j : 0]; // a number past the seven takes the first place
        X = (int)(400 + 350 * g_cosTable[a] / 256);
        Y = (int)(250 * (1 + g_negSinTable[a] / 256));
        break;
    }
    case 2:
        // A zigzag from x=700 at j=0 to x=100 at j=6, with even stars low at 450 and odd stars
        // high at 100.
        X = 700 - 100 * j;
        Y = j % 2 == 0 ? 450 : 100;
        break;
    default:
        // Alternates between the two edges while climbing: Y is 450 at j=0 and 450-350*6/6=100 at
        // j=6.
        X = j % 2 == 0 ? 750 : 50;
        Y = 450 - 350 * j / 6;
        break;
    }
    // Facing 0 mirrors the whole pattern about the arena's middle.
    if (o->facing == 0) X = 800 - X;
    o->param0 = (int16_t)v;
    o->param1 = (int16_t)j;
    o->persistsOnHit = 1;
    o->targetPoint = X * 1000 + Y;
}

// Every streak starts by heading for star number 1. param0 keeps that star's object index for
// MoveStreak, and the width comes from the difficulty row.
void InitStreak(AttackObject* o, int param) {
    const int target = FindStar(1);
    const AttackObject& t = g_attackObjects[target];
    o->angle = (uint8_t)Wrap(257 - GetDirectionBetween((int)o->x, (int)o->y, (int)t.x, (int)t.y));
    Aim(o);
    o->param0 = (int16_t)target;
    o->param1 = (int16_t)param;
    o->round = 1;
    static const int kWidth[5] = {32, 32, 40, 48, 56};
    o->width = (uint16_t)kWidth[DifficultyRow()];
    o->persistsOnHit = 1;
}

// During the first 64 frames a star closes 1/12 of its gap to the unpacked target each frame, and
// after that it holds still. At age 72+12j it charges with a sound and a spark, so the stars light
// in order, from 72 for j=0 to 144 for j=6. Star j is freed after age 400+12j.
void MoveStar(AttackObject* o) {
    const int j = o->param1;
    const float X = (float)(o->targetPoint / 1000), Y = (float)(o->targetPoint % 1000);
    if (o->age < 64) {
        o->vx = (float)((X - o->x) * 0.0833333358);
        o->vy = (float)((Y - o->y) * 0.0833333358);
        // Snapping small speeds to zero lets the star actually stop, which DrawStar reads as its
        // switch to the still picture.
        if (std::fabs(o->vx) < 0.2) o->vx = 0.0f;
        if (std::fabs(o->vy) < 0.2) o->vy = 0.0f;
    } else {
        o->vx = o->vy = 0.0f;
        if (o->age == 72 + 12 * j) {
            PlaySoundEffect(SE_CHRG00, SOUND_PLAY_BACKGROUND);
            Spark(o->x, o->y);
        }
    }
    // From age 160 to 279, star 0 fires one streak per frame. It does this through a borrowed boss
    // slot dressed as action STARS with image 7, because the shot's kind is read from the slot's
    // image.
    if (j == 0 && o->age >= 160 && o->age <= 279) {
        BossSlotLoan loan;
        EnemySlot* s = BorrowBossSlot(&loan);
        s->x = o->x;
        s->y = o->y;
        s->vx = o->vx;
        s->vy = o->vy;
        s->action = RV2_ACTION_STARS;
        s->image = RV2_SHOT_STAR;
        s->frame = 0;
        s->age = 0;
        // The age passed as param (160 to 279) is always below STAR_PARAM, so Rv2InitShot builds a
        // streak. DrawStreak then uses that param for the streak's pulse and cell.
        SpawnEnemyShot(s, o->age);
        ReturnBossSlot(&loan);
        if (OddTick()) Spark(o->x, o->y);
    }
    if (o->age > 400 + 12 * j) o->state = ATTACK_STATE_FREE;
}

// Once within 32 pixels (distance squared under 1024) of its target star, a streak snaps onto it,
// resets its age and aims at the next star number, wrapping from 6 to 0. After turning toward star
// 0 it holds LAST_LEG and stops hopping.
void MoveStreak(AttackObject* o) {
    if (o->param0 != LAST_LEG && o->param0 >= 0 && o->param0 < ATTACK_OBJECT_COUNT) {
        const AttackObject& star = g_attackObjects[o->param0];
        // Quirk: the star is not tested for being alive; a streak still
        // arrives at the last place of a star that has ended.
        if (star.param1 <= 6 && GetDistanceSquared((int)o->x, (int)o->y, (int)star.x, (int)star.y) < 1024) {
            o->x = star.x;
            o->y = star.y;
            o->age = 0;
            const int nextNumber = star.param1 + 1 > 6 ? 0 : star.param1 + 1;
            const int next = FindStar(nextNumber);
            const AttackObject& n = g_attackObjects[next];
            o->param0 = (int16_t)next;
            o->angle = (uint8_t)Wrap(256 - GetDirectionBetween((int)o->x, (int)o->y, (int)n.x, (int)n.y));
            Aim(o);
            if (nextNumber == 0) o->param0 = LAST_LEG;
            if (OddTick()) Spark(o->x, o->y);
            // Mended: only a live star the search found is marked; with none
            // found the streak heads for object 0 (quirk kept) but leaves
            // whatever that object is untouched.
            AttackObject& marked = g_attackObjects[next];
            if (IsLiveStar(marked) && marked.param1 == nextNumber && marked.param0 < MARKED) {
                marked.param0 = MARKED;
                PlaySoundEffect(SE_SHOT20, SOUND_PLAY_BACKGROUND);
            }
        }
    }
    // The age resets on every arrival, so a streak lives on as long as each leg takes under 48
    // frames.
    if (o->age > 48) o->state = ATTACK_STATE_FREE;
}

// ---------------------------------------------------------------- kinds 8 and 9

void InitRing(AttackObject* o, int param) {
    // Ring spokes are spaced by difficulty: 12 spokes of 256/12 at difficulty 2 (i=5 gives 106),
    // 16 steps apart from 3 up, and 32 steps apart below 2. These match the 8, 12 and 16 ring
    // shots that Stars spawns.
    const int i = param % 100;
    o->state = SHOT_PARKED;
    o->vx = o->vy = 0.0f;
    o->param0 = (int16_t)i;
    const int d = g_difficulty;
    o->angle = (uint8_t)Wrap(d == 2 ? 256 * i / 12 : d >= 3 ? 16 * i : 32 * i);
    o->persistsOnHit = 1;
}

// Each piece turns one step per frame around the boss, at a radius of speed, centred 16 pixels
// above it. While parked, the radius grows every frame for 64 frames: by 3 at difficulties 0 to 2,
// so 192 over the spread. At age 64 the piece turns active with its age reset, and it is freed
// once that new age passes 300.
void MoveRing(AttackObject* o) {
    const EnemySlot& boss = g_enemySlots[0];
    o->angle = (uint8_t)(o->angle + (g_difficulty >= 3 ? 1 : -1));
    if (o->state == SHOT_PARKED) {
        if (o->age < 64) {
            const int odd = o->param0 % 2;
            const double grow = g_difficulty == 3 ? 2.5 + odd : g_difficulty >= 4 ? 2 + 1.5 * odd : 3;
            o->speed = (float)(o->speed + grow);
            o->facing = o->angle < 128 ? 1 : 0;
        } else {
            o->facing = boss.x > o->x ? 1 : 0;
            if (o->age == 64) {
                o->state = ATTACK_STATE_ACTIVE;
                o->age = 0;
                PlaySoundEffect(SE_ACT05, SOUND_PLAY_BACKGROUND);
            }
        }
    } else if (o->age > 300) {
        o->state = ATTACK_STATE_FREE;
    }
    // The position is rebuilt from the boss every frame, so the ring follows it. The vx and vy
    // that Rv2MoveShot adds afterwards stay zero from InitRing.
    o->x = boss.x + g_cosTable[o->angle] * o->speed / 256;
    o->y = boss.y - 16 + g_negSinTable[o->angle] * o->speed / 256;
}

struct OrbPlace {
    float x, y;
    int a;
};

// The layout comes from the boss's work0 count: difficulty 0 alternates layouts 0 and 1,
// difficulty 1 cycles 0 to 2, and higher difficulties cycle all four with an offset (difficulty 3
// with work0 2 gives layout 0). The param's low two bits pick the point.
void InitOrb(AttackObject* o, int param) {
    const int w = g_enemySlots[0].work0;
    int s;
    switch (g_difficulty) {
    case 0: s = w % 2; break;
    case 1: s = w % 3; break;
    case 2: s = (w + 1) % 4; break;
    case 3: s = (w + 2) % 4; break;
    default: s = (w + 3) % 4; break;
    }
    o->param0 = (int16_t)s;
    // The table is built on each call because two points of layout 2 are computed from the cosine
    // and negated-sine tables.
    const OrbPlace places[4][4] = {
        {{100, 250, 192}, {300, 250, 192}, {500, 250, 192}, {700, 250, 192}},
        {{400, 100, 0}, {400, 400, 128}, {50, 250, 64}, {750, 250, 192}},
        {{100, 280, 212},
         {100 + 250 * g_cosTable[20] / 256, 280 + 250 * g_negSinTable[20] / 256, 212},
         {700, 280, 172},
         {700 + 250 * g_cosTable[108] / 256, 280 + 250 * g_negSinTable[108] / 256, 172}},
        {{150, 100, 144}, {650, 100, 240}, {350, 250, 192}, {450, 250, 192}},
    };
    const OrbPlace& p = places[s][param & 3];
    o->x = p.x;
    o->y = p.y;
    o->angle = (uint8_t)p.a;
    o->state = SHOT_PARKED;
    o->persistsOnHit = 1;
    // The start velocity points opposite the orb's angle, so the orb first drifts backward until
    // MoveOrb's acceleration along the angle overtakes it.
    o->vx = -g_cosTable[o->angle] * o->speed / 256;
    o->vy = -g_negSinTable[o->angle] * o->speed / 256;
}

// A parked orb gains 0.3 per frame along its angle. Touching a bound while moving toward it
// releases the orb as a beam. A parked orb that never touches is freed at age 128, and a released
// one is freed 48 frames after release.
void MoveOrb(AttackObject* o) {
    if (o->state != SHOT_PARKED) {
        if (o->age >= 48) o->state = ATTACK_STATE_FREE;
        return;
    }
    int a = o->angle;
    o->vx = (float)(o->vx + 0.3 * g_cosTable[a] / 256);
    o->vy = (float)(o->vy + 0.3 * g_negSinTable[a] / 256);
    bool released = true;
    // The floor mirrors the angle vertically (212 becomes 44) and each side wall mirrors it
    // horizontally (128-192 wraps to 192). The ceiling always sends the beam at 192.
    if (o->y >= 464 && o->vy > 0) {
        o->y = 464;
        a = 256 - a;
    } else if (o->y <= 8 && o->vy < 0) {
        o->y = 8;
        a = 192;
    } else if (o->x <= 8 && o->vx < 0) {
        o->x = 8;
        a = 128 - a;
    } else if (o->x >= 792 && o->vx > 0) {
        o->x = 792;
        a = 128 - a;
    } else {
        released = false;
    }
    // The new angle must be stored before Aim so the beam's velocity follows it at speed 60. The
    // blast effect is placed 420 pixels along the beam.
    if (released) {
        o->angle = (uint8_t)Wrap(a);
        o->state = ATTACK_STATE_ACTIVE;
        o->age = 0;
        o->speed = 60;
        Aim(o);
        SpawnEffect(o->x + 420 * g_cosTable[o->angle] / 256, o->y + 420 * g_negSinTable[o->angle] / 256,
                    EFFECT_RV2_BLAST, 24, 0, o->angle);
        SpawnEffect(o->x, o->y, EFFECT_GREEN_SHOCKWAVE, 32, 0, 0);
        Flash(8, 16);
        g_shakeTimer = 32;
        g_freezeTimer = 4;
        PlaySoundEffect(SE_SPEL05, SOUND_PLAY_BACKGROUND);
        PlaySoundEffect(SE_SHOT04, SOUND_PLAY_BACKGROUND);
    } else if (o->age >= 128) {
        o->state = ATTACK_STATE_FREE;
    }
}

// ---------------------------------------------------------------- kinds 10 to 12

void InitAideBullet(AttackObject* o, int param) {
    // The bullet spreads from slot 0's angle by a random offset whose range and speed grow with
    // the difficulty row. param0 stores slot 0's work0, and param1 stores a cell number 0 to 3 for
    // drawing.
    const EnemySlot& s = g_enemySlots[0];
    int r = 0;
    double speed = 0;
    switch (DifficultyRow()) {
    case 0:
        r = GetRandomUpTo(3);
        speed = 4 + 0.15 * GetRandomUpTo(8);
        break;
    case 1:
        r = GetRandomUpTo(4);
        speed = 5 + 0.2 * GetRandomUpTo(8);
        break;
    case 2:
        r = GetRandomUpTo(6);
        speed = 5.5 + 0.2 * GetRandomUpTo(8);
        break;
    case 3:
        r = GetRandomUpTo(8);
        speed = 6 + 0.2 * GetRandomUpTo(8);
        break;
    default:
        r = GetRandomUpTo(10);
        speed = 6 + 0.2 * GetRandomUpTo(16);
        break;
    }
    // Params 0 and 1 turn the offset one way, 2 and 3 the other, and so on in pairs.
    const int sign = (param / 2) % 2 == 0 ? 1 : -1;
    o->angle = (uint8_t)Wrap(s.angle + r * sign);
    o->speed = (float)speed;
    Aim(o);
    o->param0 = (int16_t)s.work0;
    o->param1 = (int16_t)(((param / 2) % 4 + 4) % 4);
}

// A riding box goes once its aide leaves its attack mode.
void MoveAideBox(AttackObject* o, int life) {
    if (o->param0 < 0 || o->param0 >= ENEMY_SLOT_COUNT) { // a slot outside the table ends the box
        o->state = ATTACK_STATE_FREE;
        return;
    }
    const EnemySlot& aide = g_enemySlots[o->param0];
    o->x = aide.x;
    o->y = aide.y;
    // The box rides on its aide every frame. It ends at its life (96 for boxes, 12 for dashes) or
    // as soon as that aide's work0 leaves AIDE21_ATTACK.
    if (o->age >= life || aide.work0 != AIDE21_ATTACK) o->state = ATTACK_STATE_FREE;
}

// A heavy hit holds the player for 28 frames and shakes the screen for the same span.
void HeavyHit(PlayerState* p, float vx) {
    SpawnHitRing(p);
    p->hitStop = 28;
    p->vx = vx;
    g_shakeTimer = 28;
    Flash(10, 12);
}

// Returns -by for facing 0 and +by for facing 1.
float PushBack(const PlayerState* p, double by) {
    return (float)(by * (2 * p->facing - 1));
}

// ---------------------------------------------------------------- drawing

void DrawStar(const AttackObject* o, int s) {
    // A moving star uses sheet 32. A still star not yet lit, and any parked ring piece, bobs by up
    // to 3 pixels on a 48-frame cycle on sheet 33. A lit star cycles cells 4 to 7 of sheet 71,
    // with the same 72+12j threshold MoveStar uses.
    const int a = o->age, x = (int)o->x, y = (int)o->y + s;
    const int mirror = o->facing;
    if (o->vx != 0.0f || o->vy != 0.0f) {
        Sprite(BLEND_MODE_NONE, 255, x, y, 1, 0, 32, 0, mirror);
    } else if (o->ownerAction == RV2_SHOT_RING || a < 72 + 12 * o->param1) {
        const int bob = (int)(3 * g_negSinTable[255 * (a % 48) / 48] / 256);
        Sprite(BLEND_MODE_NONE, 255, x, y + bob, 1, 0, 33, (a / 8) % 6, mirror);
    } else {
        Sprite(BLEND_MODE_NONE, 255, x, y, 1, 0, 71, 4 + (a / 4) % 4, mirror);
    }
}

void DrawStreak(const AttackObject* o, int s) {
    if (o->age < 1) return;
    // The base width is width plus width/8 (36 for width 32), plus a pulse of width/6 taken from
    // the table at 16 times the streak's param.
    const int w = (int)(g_negSinTable[Wrap(16 * o->param1)] / 256 * (o->width / 6) + o->width + o->width / 8);
    SpriteCell* cell = Cell(148, ((o->param1 % 8) + 8) % 8);
    SetBlendMode(BLEND_MODE_ADD, 255);
    // Two additive passes: the full streak, then a double-width glow at alpha 64.
    DrawSpriteRotatedRect(o->x, o->y + s, 108, (float)w, o->angle, cell, 1);
    SetBlendMode(BLEND_MODE_ADD, 64);
    DrawSpriteRotatedRect(o->x, o->y + s, 108, (float)(2 * w), o->angle, cell, 1);
}

void DrawRing(const AttackObject* o, int s) {
    const int a = o->age, x = (int)o->x, y = (int)o->y + s;
    const int mirror = o->facing;
    // Sheet 34 counts down from cell 3 to 0, and two additive layers of sheet 30 go over it. The
    // outer layer fades from alpha 108 to 9 while growing from scale 0.5 toward 0.72 on each
    // 12-frame cycle.
    Sprite(BLEND_MODE_NONE, 255, x, y - 4, 1, 0, 34, 3 - (a / 3) % 4, mirror);
    Sprite(BLEND_MODE_ADD, 224, x, y, 0.5, 0, 30, (a / 2) % 6, mirror);
    Sprite(BLEND_MODE_ADD, 9 * (12 - a % 12), x, y, 0.5 + 0.02 * (a % 12), 0, 30, (a / 2) % 6, mirror);
}

void DrawOrb(const AttackObject* o, int s) {
    const int a = o->age;
    SetDrawTint(0, 0, 255);
    // Trail image k draws only once the age exceeds k. Each older image loses 16 alpha and turns
    // 32 steps every two frames.
    for (int k = 0; k < 8; k++)
        if (a >= k + 1)
            Sprite(BLEND_MODE_ADD, 128 - 16 * k, o->xHistory[k], o->yHistory[k] + s, 1,
                   32 * ((a - k - 1) / 2), 71, 0);
    SetDrawTint(255, 255, 255);
    Sprite(BLEND_MODE_NONE, 255, (int)o->x, (int)o->y + s, 1, 32 * (a / 2), 71, 4);
}

} // namespace

void Rv2InitShot(AttackObject* o, int param) {
    switch (o->ownerAction) {
    case RV2_SHOT_STAR:
        if (param >= STAR_PARAM)
            InitStar(o, param);
        else
            InitStreak(o, param);
        PlaySoundEffect(SE_ACT02, SOUND_PLAY_BACKGROUND);
        break;
    case RV2_SHOT_RING:
        InitRing(o, param);
        PlaySoundEffect(SE_ACT02, SOUND_PLAY_BACKGROUND);
        break;
    case RV2_SHOT_ORB:
        InitOrb(o, param);
        PlaySoundEffect(SE_ACT03, SOUND_PLAY_BACKGROUND);
        break;
    case RV2_SHOT_AIDE_BULLET:
        InitAideBullet(o, param);
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
        break;
    case RV2_SHOT_AIDE_BOX:
    case RV2_SHOT_AIDE_DASH:
        o->persistsOnHit = 1;
        // MoveAideBox reads this param0 as the index of the aide slot the box rides on.
        o->param0 = (int16_t)g_enemySlots[0].work0;
        o->angle = 0;
        o->vx = o->vy = 0.0f;
        PlaySoundEffect(o->ownerAction == RV2_SHOT_AIDE_BOX ? SE_ACT05 : SE_ACT02, SOUND_PLAY_BACKGROUND);
        break;
    default: break;
    }
}

// Moving happens in two stages: the kind's step first, then the velocity added below. Aide bullets
// only count down to age 36.
void Rv2MoveShot(AttackObject* o) {
    switch (o->ownerAction) {
    case RV2_SHOT_STAR:
        if (o->state == SHOT_PARKED)
            MoveStar(o);
        else
            MoveStreak(o);
        break;
    case RV2_SHOT_RING: MoveRing(o); break;
    case RV2_SHOT_ORB: MoveOrb(o); break;
    case RV2_SHOT_AIDE_BULLET:
        if (o->age >= 36) o->state = ATTACK_STATE_FREE;
        break;
    case RV2_SHOT_AIDE_BOX: MoveAideBox(o, 96); break;
    case RV2_SHOT_AIDE_DASH: MoveAideBox(o, 12); break;
    default: break;
    }
    o->x += o->vx;
    o->y += o->vy;
}

void Rv2ShotHitsPlayer(AttackObject* o, PlayerState* p) {
    // Whether the player was floored is taken before any hit effect runs, and the star and box
    // branches use that to choose the heavy hit.
    const bool floored = p->state >= PLAYER_STATE_DOWN;
    switch (o->ownerAction) {
    case RV2_SHOT_STAR:
        SpawnHitEffect(p, 2, 0);
        Flash(2, 16);
        // A star hit clears the boss's hit stop, and on half the frames it also cancels the screen
        // shake.
        g_enemySlots[0].hitStop = 0;
        if (g_modeFrame % 4 <= 1) g_shakeTimer = 0;
        if (floored) HeavyHit(p, PushBack(p, 5));
        break;
    case RV2_SHOT_RING:
        SpawnHitEffect(p, 1, o->angle);
        SpawnHitRing(p);
        Flash(12, 16);
        break;
    case RV2_SHOT_ORB:
        SpawnHitEffect(p, 2, 0);
        SpawnHitRing(p);
        SpawnHitFan(p, o->angle);
        p->hitStop = 8;
        p->vy = -20;
        p->vx = PushBack(p, 0.5);
        Flash(10, 12);
        break;
    case RV2_SHOT_AIDE_BULLET: SpawnHitEffect(p, 2, 0); break;
    case RV2_SHOT_AIDE_BOX:
        p->vy = -0.2f;
        p->invulnerableTimer = 4;
        SpawnHitEffect(p, 1, o->angle);
        if (floored) HeavyHit(p, PushBack(p, 5));
        break;
    case RV2_SHOT_AIDE_DASH: {
        const int direction = GetRandomUpTo(255);
        SpawnHitEffect(p, 1, direction);
        SpawnHitFan(p, o->angle);
        HeavyHit(p, 0.0f);
        p->vy = -0.2f;
        break;
    }
    // An unknown kind leaves the player untouched and plays no sound.
    default: return;
    }
    if (o->ownerAction == RV2_SHOT_AIDE_BULLET)
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
    else
        PlaySoundEffect(p->state >= PLAYER_STATE_DOWN ? SE_HIT01 : SE_HIT04, SOUND_PLAY_BACKGROUND);
}

void Rv2DrawShots(AttackObject* o) {
    // Filtering is turned on only when the zoom is 1 or less.
    SetDrawFilterMode(g_zoom <= 1.0 ? 1 : 0);
    const int s = GetScreenShakeOffset();
    switch (o->ownerAction) {
    case RV2_SHOT_STAR:
        if (o->state == SHOT_PARKED)
            DrawStar(o, s);
        else
            DrawStreak(o, s);
        break;
    case RV2_SHOT_RING:
        // A parked ring piece is drawn as a bobbing star, and an active one with the ring's own
        // layers.
        if (o->state == SHOT_PARKED)
            DrawStar(o, s);
        else
            DrawRing(o, s);
        break;
    case RV2_SHOT_ORB:
        // Once released, an orb draws nothing here.
        if (o->state == SHOT_PARKED) DrawOrb(o, s);
        break;
    case RV2_SHOT_AIDE_BULLET:
        Sprite(BLEND_MODE_ADD, 224, (int)o->x, (int)o->y + s, 1, o->angle, 150, o->param1);
        break;
    default: break; // the riding boxes are not drawn
    }
}
