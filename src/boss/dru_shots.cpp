// Dru's shots: the ring of orbs that circles it, the spiral streams, the
// beam and fan it fires at Pav, the seeds that home on Pav, the orbit shot
// that lays mines, and the invisible ring of the collision. The beam, the
// seeds and the mines also catch Pav, which costs the pair's shared life.
#include <cmath>

#include "boss/dru.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

// Per-kind stages that do not hit.
enum : uint8_t { SHOT_FADING = 2, ORBIT_FLYING = 3, MINE_ARMING = 4, SEED_WAITING = 2 };
// The spawn parameter that splits DRU_SHOT_ORBIT in two: 0 is the flying orbit shot, 1 is each
// mine that LayMine drops behind it.
enum { ORBIT_PARAM = 0, MINE_PARAM = 1 };

// The direction is masked to 0-255, so 256 wraps to 0 and -1 to 255, and the table entry is
// divided by 256 to give the factor; Sin reads the negated-sine table, so direction 64 gives -1,
// toward smaller y.
float Cos(int d) {
    return g_cosTable[d & 255] / 256.0f;
}
float Sin(int d) {
    return g_negSinTable[d & 255] / 256.0f;
}

void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

// The angle is stored before AimShotVelocity runs, so the velocity follows the new direction; the
// fan and the ring set their speed first.
void Aim(AttackObject* o, int angle) {
    o->angle = (uint8_t)(angle & 255);
    AimShotVelocity(o);
}

// The screen direction from (x1, y1) to (x2, y2).
int DirectionTo(float x1, float y1, float x2, float y2) {
    // GetDirectionBetween's result is mirrored to 256 - d and kept in 0-255: d = 0 stays 0, d = 64
    // becomes 192, and the double modulo also folds any negative value back into range.
    const int d = GetDirectionBetween((int)x1, (int)y1, (int)x2, (int)y2);
    return ((256 - d) % 256 + 256) % 256;
}

// While Pav is held, the beam and the mines do not strike it; they set Dru's work1 instead, which
// uses up the strike for that action.
bool PavHeld() {
    return Pav().holdState != 0;
}

// The beam and the mines knock Pav down, take 400 of the shared life and
// knock 24 items out of it; Dru's work1 then blocks any further strike
// until its next action.
void StrikePav(const AttackObject* o, int speed, float vy, uint8_t knockback, int shake) {
    // Pav faces away from the shot and is thrown the way it now faces its back: a shot facing 0
    // leaves Pav facing 1, so at speed 2 vx becomes -2.
    EnemySlot& pav = Pav();
    pav.facing = (uint8_t)(1 - o->facing);
    pav.state = ENEMY_STATE_DOWN;
    pav.hitWindow = 8;
    pav.vx = (float)((1 - 2 * pav.facing) * speed);
    pav.vy = vy;
    pav.knockback = knockback;
    pav.age = 0;
    pav.hitStop = 28;
    pav.airborne = 1;
    pav.chainHoldTimer = 96;
    TakeStrikeDamage(STRIKE_DAMAGE);
    g_shakeTimer = shake;
    PlaySoundEffect(SE_HIT01, SOUND_PLAY_BACKGROUND);
    SpawnHitEffect(&pav, 2, 0);
    SpawnHitRing(&pav);
    Flash(10, 12);
    Dru().work1 = 1;
    for (int k = 0; k < STRIKE_ITEMS; k++)
        SpawnItem(pav.x, pav.y, INDEX_NONE);
}

// ---------------------------------------------------------------- set-up

void InitSeed(AttackObject* o, int param) {
    // The seed's angle is a random spread inside one of eight 32-step sectors picked by param % 8.
    // It sits m × speed out along that angle, plus a random k-wide jitter shifted by -24 and 8 up.
    // At difficulty 4 and speed 5 that is 120 px before jitter.
    const EnemySlot& dru = Dru();
    const int spread = GetRandomUpTo(31);
    o->angle = (uint8_t)((spread + 32 * (param % 8)) & 255);
    o->speed = (float)(0.2 * GetRandomUpTo(24) + 5);
    int k = 48, m = 16;
    if (g_difficulty == 3) {
        k = 64;
        m = 20;
    } else if (g_difficulty == 4) {
        k = 80;
        m = 24;
    }
    const int dx = GetRandomUpTo(k);
    o->x = (float)(dru.x + m * o->speed * Cos(o->angle) - 24 + dx);
    const int dy = GetRandomUpTo(k);
    o->y = (float)(dru.y + m * o->speed * Sin(o->angle) - 24 + dy - 8);
    // Seeds start still in SEED_WAITING; MoveSeed aims and launches them at age 32. param0 picks
    // the sprite cell, param1 the turn period and facing the turn direction.
    o->vx = o->vy = 0.0f;
    o->facing = GetRandomUpTo(1) != 0 ? 1 : 0;
    o->param0 = (int16_t)GetRandomUpTo(4);
    o->param1 = (int16_t)(GetRandomUpTo(8) + 4);
    o->state = SEED_WAITING;
    PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
}

// A mine lands at the orbit shot's place scattered by a spread that widens
// and leans back as the orbit shot ages (read through slot 0, loaned to it).
int MineOffset(int a) {
    // At age 0, difficulties 2-4 give GetRandomUpTo(108) - 54 and the others GetRandomUpTo(96) -
    // 48. At difficulty 3 and age 40 the call becomes GetRandomUpTo(148) - 74.
    switch (g_difficulty) {
    case 2: return GetRandomUpTo(a / 8 + 108) - 54 - a / 16;
    case 3: return GetRandomUpTo(a + 108) - 54 - a / 2;
    case 4: return GetRandomUpTo(2 * a + 108) - 54 - a;
    default: return GetRandomUpTo(a / 8 + 96) - 48 - a / 16;
    }
}

void InitOrbitOrMine(AttackObject* o, int param) {
    if (param == ORBIT_PARAM) {
        const EnemySlot& pav = Pav();
        // The orbit shot is aimed at Pav and pushed two frames of velocity ahead of the firing
        // point; persistsOnHit keeps it flying after it touches a player.
        o->state = ORBIT_FLYING;
        o->angle = (uint8_t)DirectionTo(o->x, o->y, pav.x, pav.y);
        AimShotVelocity(o);
        o->x += 2 * o->vx;
        o->y += 2 * o->vy;
        o->persistsOnHit = 1;
        o->param0 = (int16_t)GetRandomUpTo(4);
        o->ownerFrame = 0;
        PlaySoundEffect(SE_ACT03, SOUND_PLAY_BACKGROUND);
        return;
    }
    // A mine has no velocity and stays in MINE_ARMING, harmless, until MoveOrbitOrMine arms it at
    // age 42.
    o->state = MINE_ARMING;
    o->speed = 0.0f;
    o->vx = o->vy = 0.0f;
    const int a = Dru().age;
    const int dx = MineOffset(a);
    o->x += dx;
    const int dy = MineOffset(a);
    o->y += dy;
    o->param0 = (int16_t)GetRandomUpTo(4);
    o->ownerFrame = 0;
}

// ---------------------------------------------------------------- motion

// The ring's radius grows out to 224 over its first 64 frames.
int OrbRadius(int age) {
    // The radius grows 1 px per frame from 32 to 55, then quadratically from 56 to 224 at age 64.
    // Age 44 gives 56 + 168 × 400 / 1600 = 98.
    if (age < 24) return age + 32;
    if (age < 64) return 56 + 168 * (age - 24) * (age - 24) / 1600;
    return 224;
}

void MoveOrb(AttackObject* o) {
    const EnemySlot& dru = Dru();
    // The ring is placed straight from Dru's position each frame, 16 px above it, so it follows
    // Dru. It turns 3 steps per frame, about 85 frames for a full turn.
    const int cx = (int)dru.x, cy = (int)(dru.y - 16);
    o->angle = (uint8_t)(o->angle + 3);
    const int r = OrbRadius(o->age);
    o->x = cx + r * Cos(o->angle);
    o->y = cy + r * Sin(o->angle);
}

void MoveSpiral(AttackObject* o) {
    const EnemySlot& dru = Dru();
    // A spiral shot is freed at age 128 or once it is 226 px from the ring's centre, just outside
    // the ring's full 224-px radius; squared distances avoid a root.
    if (o->age == 128) o->state = ATTACK_STATE_FREE;
    if (GetDistanceSquared((int)o->x, (int)o->y, (int)dru.x, (int)(dru.y - 16)) >= 226 * 226)
        o->state = ATTACK_STATE_FREE;
}

void MoveBeam(AttackObject* o) {
    EnemySlot& dru = Dru();
    const EnemySlot& pav = Pav();
    if (PavHeld()) {
        dru.work1 = 1;
    } else if (dru.hp > 0 && dru.work1 == 0 && TestBoxOverlap(pav.x, pav.y, o->x, o->y, 14, 14, 22, 22)) {
        StrikePav(o, 2, -9.0f, KNOCKBACK_LAUNCH, 28);
    }
    if (o->age == 32) o->state = ATTACK_STATE_FREE;
}

void MoveFan(AttackObject* o) {
    if (o->state == ATTACK_STATE_ACTIVE) {
        // Over the first 24 frames the speed falls by 8% each frame: 0.92^24 ≈ 0.135, so about 13%
        // remains. The fan then hangs until age 108 on difficulties 3-4, 72 otherwise, and fades
        // for 4 frames.
        if (o->age < 24) {
            o->vx = (float)(o->vx * 0.92);
            o->vy = (float)(o->vy * 0.92);
        }
        if (o->age == (g_difficulty == 3 || g_difficulty == 4 ? 108 : 72)) {
            o->state = SHOT_FADING;
            o->age = 0;
        }
    } else if (o->age == 4) {
        o->state = ATTACK_STATE_FREE;
    }
}

void MoveSeed(AttackObject* o) {
    const EnemySlot& pav = Pav();
    if (o->state == SEED_WAITING) {
        if (o->age == 32) {
            o->state = ATTACK_STATE_ACTIVE;
            o->age = 0;
            // The launch aims at Pav with a random error of about -17 to +15 steps. Speed then
            // rises from 1 by 0.2 per frame, reaching the cap of 10 after 45 frames.
            const int to = DirectionTo(o->x, o->y, pav.x, pav.y);
            const int aim = GetRandomUpTo(32);
            o->angle = (uint8_t)(((to + aim - 17) % 256 + 256) % 256);
            o->speed = 1.0f;
            AimShotVelocity(o);
        }
        return;
    }
    // Every param1 frames (4 or more) the seed turns one step, in the direction its facing picked,
    // so it curls instead of flying straight.
    if (o->param1 > 0 && o->age % o->param1 == 1) o->angle = (uint8_t)(o->angle + (o->facing == 1 ? 1 : -1));
    o->speed = (float)(o->speed + 0.2 < 10 ? o->speed + 0.2 : 10);
    AimShotVelocity(o);
    // A seed that reaches Pav costs 20 of the shared life. Unlike the beam and the mines, it
    // ignores work1, holdState and Dru's life, and it raises the shake to at least 8 without
    // cutting a longer one.
    if (TestBoxOverlap(pav.x, pav.y, o->x, o->y, 14, 14, 16, 16)) {
        o->state = ATTACK_STATE_FREE;
        TakeStrikeDamage(20);
        if (std::abs(g_shakeTimer) < 8) g_shakeTimer = 8;
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
        SpawnHitEffect(&Pav(), 2, 0);
        return;
    }
    if (o->age == 120) {
        SpawnEffect(o->x, o->y, EFFECT_SHOT_BURST, 16, 0, 0);
        o->state = ATTACK_STATE_FREE;
    }
}

void LayMine(const AttackObject* orbit) {
    // The borrowed slot is posed as Dru in action 10 showing image 16, so SpawnEnemyShot takes
    // DRU_SHOT_ORBIT as the shot's kind. The orbit shot's age is copied in so MineOffset reads it;
    // the loan must be returned before anything else reads slot 0.
    BossSlotLoan loan;
    EnemySlot* slot = BorrowBossSlot(&loan);
    slot->x = orbit->x;
    slot->y = orbit->y;
    slot->state = ENEMY_STATE_ACTION;
    slot->action = DRU_ACTION_ORBIT;
    slot->image = DRU_SHOT_ORBIT;
    // Every frame of the image has the same box; the first is taken.
    slot->frame = 0;
    slot->age = orbit->age;
    SpawnEnemyShot(slot, MINE_PARAM);
    ReturnBossSlot(&loan);
}

void MoveOrbitOrMine(AttackObject* o) {
    EnemySlot& dru = Dru();
    const EnemySlot& pav = Pav();
    const bool hard = g_difficulty == 3 || g_difficulty == 4;
    switch (o->state) {
    case ORBIT_FLYING:
        // A mine is dropped every 4 frames on difficulty 0 and every 2 otherwise. The shot is
        // freed at age 108 or 16 px past any edge of the 800 × 600 area.
        if (o->age % (g_difficulty == 0 ? 4 : 2) == 0) LayMine(o);
        if (o->age == 108 || o->x < -16 || o->x > 816 || o->y < -16 || o->y > 616)
            o->state = ATTACK_STATE_FREE;
        break;
    case MINE_ARMING:
        if (o->age == 42) {
            o->state = ATTACK_STATE_ACTIVE;
            o->age = 0;
        }
        break;
    case ATTACK_STATE_ACTIVE:
        // An armed mine strikes only a Pav that is already hurt or down; the strike follows the
        // same work1 rule as the beam. Mines stay armed 72 frames on difficulties 3-4, 48
        // otherwise, then fade for 12.
        if (PavHeld()) {
            dru.work1 = 1;
        } else if (dru.hp > 0 && dru.work1 == 0 && IsHurtOrDowned(pav) &&
                   TestBoxOverlap(pav.x, pav.y, o->x, o->y, 14, 14, 32, 32)) {
            StrikePav(o, 8, -7.0f, KNOCKBACK_STUN, 24);
        }
        if (o->age == (hard ? 72 : 48)) {
            o->state = SHOT_FADING;
            o->age = 0;
        }
        break;
    case SHOT_FADING:
        if (o->age == 12) o->state = ATTACK_STATE_FREE;
        break;
    default: break;
    }
}

void MoveRing(AttackObject* o) {
    ScaleShotVelocityInWindow(o, 0.8f, 0, 36);
    // The ring faces the arena's centre line: shots right of x = 400 face 0. It is active for 9
    // frames, then fading until age 48, and it is never drawn here.
    o->facing = o->x > 400 ? 0 : 1;
    if (o->state == ATTACK_STATE_ACTIVE) {
        if (o->age > 8) {
            o->state = SHOT_FADING;
            o->age = 0;
        }
    } else if (o->age > 48) {
        o->state = ATTACK_STATE_FREE;
    }
}

// ---------------------------------------------------------------- drawing

SpriteCell* Cell(int sheet, int cell) {
    // The cell index wraps into 0..SHEET_CELLS-1, negative values included.
    return &g_spriteSheets[sheet][((cell % SHEET_CELLS) + SHEET_CELLS) % SHEET_CELLS];
}

// The rotation of a sprite turned to the 8-bit direction d.
double Turned(int d) {
    // kBoss2TurnStep is 2π / 256, and the direction is mirrored to match the negated-sine y. d =
    // 64 gives 192 steps, about 4.71 rad.
    return (256 - (((d % 256) + 256) % 256)) * kBoss2TurnStep;
}

void Sprite(float x, float y, double scale, double rotation, SpriteCell* cell, int mirror = 0) {
    DrawSpriteRotatedCam((int)x, (int)y, scale, rotation, cell, 1, mirror, 1);
}

void Additive(int p) {
    SetBlendMode(BLEND_MODE_ADD, p);
}

void DrawOrb(const AttackObject* o, int s) {
    const int a = o->age;
    // param0 is the orb's place in the ring, so the base scale cycles 1.4, 1.8 and 2.2 around it.
    const double b = 1.4 + 0.4 * (o->param0 % 3);
    const double turn = Turned(o->angle + 192);
    SpriteCell* cell = Cell(98, 0);
    Additive(224);
    Sprite(o->x, (int)o->y + s, b, turn, cell, 1);
    Additive(128);
    Sprite(o->x, (int)o->y + s, 1.2 * b, turn, cell, 1);
    // A ripple on launch, then a pulse every 24 frames.
    int p = -1;
    // p runs 0-15 over the first 16 frames, then over ages 64-79, 88-103 and on every 24 frames.
    // Each step moves the ripple 5 px outward, while its alpha falls from 128 to 8.
    if (a < 16)
        p = a;
    else if (a >= 65 && (a - 64) % 24 < 16)
        p = (a - 64) % 24;
    if (p < 0) return;
    Additive((16 - p) * 8);
    Sprite(o->x + 5 * p * Cos(o->angle), (int)(o->y + 5 * p * Sin(o->angle)) + s, 1.2 * (b + 0.04 * p), turn,
           cell, 1);
}

void DrawSpiral(const AttackObject* o, int s) {
    const double turn = Turned(o->angle + 24);
    SpriteCell* cell = Cell(98, 0);
    for (int i = 0; i < 5; i++) {
        if (o->age < i + 1) break;
        // Up to five trail copies, each shown only once the shot is old enough to have that
        // history point. Alpha steps 128, 102, 76, 51, 25 and scale 1.3 down to 0.26.
        Additive((640 - 128 * i) / 5);
        Sprite(o->xHistory[i], o->yHistory[i] + s, 0.26 * (5 - i), turn, cell);
    }
    Additive(224);
    Sprite(o->x, (int)o->y + s, 1.5, turn, cell);
}

// The flash and the body are placed from the firing point, and shaken with
// the rest of the scene.
void DrawBeam(const AttackObject* o, int s) {
    const int a = o->age;
    const float c = Cos(o->angle), sn = Sin(o->angle);
    // The firing point that DruInitShot stored in param0 and param1.
    const float x0 = o->param0, y0 = o->param1;
    if (a < 12) {
        const int left = 12 - a;
        SpriteCell* flash = Cell(101, 0);
        const float fx = x0 + 56 * c;
        const int fy = (int)(y0 + 56 * sn - 8) + s;
        Additive(left * 255 / 12);
        Sprite(fx, fy, 1.632 - left * left * left * 0.0005, Turned(o->angle), flash);
        Additive(left * 48 / 12);
        Sprite(fx, fy, 0.5 * a + 0.768, Turned(o->angle), flash);
    }
    SpriteCell* body = Cell(102, 0);
    Additive(223 + 32 * ((a / 2) % 2));
    // The body grows 64 px per frame of age while its width shrinks from 305 to 0 at age 32. At
    // age 16 it is 1024 px long and 152 wide.
    DrawSpriteBetweenPoints(x0, y0 - 8 + s, x0 + 64 * a * c, y0 + 64 * a * sn - 8 + s,
                            (float)((32 - a) * 305 / 32), o->angle, body, 1);
    Additive(64);
    DrawSpriteBetweenPoints(x0 + 24 * c, y0 + 24 * sn - 8 + s, x0 + (64 * a + 24) * c,
                            y0 + (64 * a + 24) * sn - 8 + s, (float)((32 - a) * 350 / 32), o->angle, body, 1);
}

void DrawFan(const AttackObject* o, int s) {
    const int a = o->age;
    // Age 0 draws nothing. The two layers spin 16 and 43 steps per frame in opposite senses, and
    // the fade shrinks them to a quarter by age 3.
    if (a == 0) return;
    const double spinA = (255 - (16 * a) % 256) * kBoss2TurnStep;
    const double spinB = ((43 * a) % 256) * kBoss2TurnStep;
    const double scaleA = 0.6 + 0.02 * ((a / 2) % 2);
    const double scaleB = 0.6 + 0.03 * ((a / 4) % 2) + 0.05 * ((a / 2) % 2);
    const float x = o->x, y = (float)((int)o->y + s);
    if (o->state == ATTACK_STATE_ACTIVE) {
        Additive(224);
        Sprite(x, y, scaleA, spinA, Cell(91, 0));
        Sprite(x, y, scaleB, spinB, Cell(90, 0));
        Additive((16 - a % 16) * 8);
        Sprite(x, y, scaleA + 0.01 * (a % 16), spinA, Cell(91, 0));
    } else {
        const double shrink = (4 - a) * 0.25;
        Additive((4 - a) * 224 / 4);
        Sprite(x, y, scaleA * shrink, spinA, Cell(91, 0));
        Sprite(x, y, scaleB * shrink, spinB, Cell(90, 0));
    }
}

void DrawSeed(const AttackObject* o, int s) {
    const int a = o->age;
    const int spin = (8 * a) % 256;
    const double turn = (o->facing == 0 ? spin : 256 - spin) * kBoss2TurnStep;
    SpriteCell* cell = Cell(97, o->param0);
    // While waiting, a seed fades in and shrinks from 2.0 to 0.8 at age 32, the size it keeps in
    // flight, so the launch shows no jump.
    if (o->state == SEED_WAITING) {
        Additive(a * 224 / 32);
        Sprite(o->x, (int)o->y + s, 2.0 - 0.0375 * a, turn, cell);
        return;
    }
    for (int i = 0; i < 8; i++) {
        if (a < i + 1) break;
        Additive(64 - 8 * i);
        Sprite(o->xHistory[i], o->yHistory[i] + s, 0.1 * (8 - i), turn, cell);
    }
    Additive(224 + a % 16);
    Sprite(o->x, (int)o->y + s, 0.8, turn, cell);
}

void DrawMine(const AttackObject* o, int s) {
    const int a = o->age;
    const double turn = (256 - (8 * a) % 256) * kBoss2TurnStep;
    SpriteCell* cell = Cell(97, o->param0);
    const float x = o->x, y = (float)((int)o->y + s);
    switch (o->state) {
    case MINE_ARMING:
        // Arming fades from alpha 64 to 128 and grows from 0.4 to 0.6 over the 42 frames. The fade
        // shrinks the mine to nothing over the 12 frames MoveOrbitOrMine gives it.
        Additive(a * 64 / 42 + 64);
        Sprite(x, y, 0.4 + 0.004761905 * a, turn, cell);
        break;
    case ATTACK_STATE_ACTIVE:
        Additive(223 + 4 * (a % 8));
        Sprite(x, y, 2.0 + 0.025 * (a % 8), turn, cell);
        if (a < 16) {
            Additive((16 - a) * 4);
            Sprite(x, y, 0.3 * a + 2.2, turn, cell);
            Additive((16 - a) * 2);
            Sprite(x, y, 0.4 * a + 2.2, turn, cell);
        }
        break;
    case SHOT_FADING:
        Additive((12 - a) * 192 / 12);
        Sprite(x, y, (12 - a) * 0.16666667, turn, cell);
        break;
    default: break; // the orbit shot itself is not seen
    }
}

} // namespace

void DruInitShot(AttackObject* o, int param) {
    const EnemySlot& dru = Dru();
    switch (o->ownerAction) {
    case DRU_SHOT_ORB:
        // param is the orb's place in the ring, 4 steps apart, so param 16 sits a quarter turn
        // from param 0. The orb starts 32 px out and 16 px up, where OrbRadius(0) and MoveOrb's
        // centre put it.
        o->param0 = (int16_t)param;
        o->angle = (uint8_t)((4 * param) % 256);
        o->x += 32 * Cos(o->angle);
        o->y += 32 * Sin(o->angle) - 16;
        o->persistsOnHit = 1;
        break;
    case DRU_SHOT_SPIRAL:
        Aim(o, param);
        o->x += 24 * Cos(o->angle);
        o->y += 24 * Sin(o->angle) - 16;
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
        break;
    case DRU_SHOT_BEAM:
        Aim(o, dru.work0);
        o->x = dru.x + 2 * o->vx;
        o->y = dru.y + 2 * o->vy;
        o->param0 = (int16_t)(int)dru.x;
        o->param1 = (int16_t)(int)dru.y;
        o->persistsOnHit = 1;
        PlaySoundEffect(SE_SHOT06, SOUND_PLAY_BACKGROUND);
        break;
    case DRU_SHOT_FAN: {
        // Each difficulty splits the fan into two mirrored sides. On the default, i = 0-2 fly at w
        // + 12, 24 and 36 with speeds 18, 14 and 10, and i = 3-5 fly at w - 12, 24 and 36. On
        // difficulty 4 each side repeats its offsets with six falling speeds, 25 down to 10.
        const int w = dru.work0, i = param;
        int d, speed;
        if (g_difficulty == 2 || g_difficulty == 3) {
            d = w + (10 - 20 * (i / 4)) * (i % 4 + 1);
            speed = 20 - 3 * (i % 4);
        } else if (g_difficulty == 4) {
            d = w + (7 - 14 * (i / 6)) * (i % 3 + 1);
            speed = 25 - 3 * (i % 6);
        } else {
            d = w + (12 - 24 * (i / 3)) * (i % 3 + 1);
            speed = 18 - 4 * (i % 3);
        }
        o->speed = (float)speed;
        Aim(o, ((d % 256) + 256) % 256);
        o->x = dru.x + 2 * o->vx;
        o->y = dru.y + 2 * o->vy - 8;
        o->persistsOnHit = 1;
        break;
    }
    case DRU_SHOT_SEED: InitSeed(o, param); break;
    case DRU_SHOT_ORBIT: InitOrbitOrMine(o, param); break;
    case DRU_SHOT_RING:
        // Each block of 32 params is one ring: directions 8 steps apart fill a turn. Each later
        // ring is 4 faster and turned 2 steps, so param 33 has speed + 4 at direction 10.
        o->speed = (float)(o->speed + 4 * (param / 32));
        Aim(o, 8 * (param % 32) + 2 * (param / 32));
        o->x += o->vx;
        o->y += o->vy;
        break;
    default: break; // kinds never fired: they only fly
    }
}

void DruMoveShot(AttackObject* o) {
    switch (o->ownerAction) {
    case DRU_SHOT_ORB: MoveOrb(o); break;
    case DRU_SHOT_SPIRAL: MoveSpiral(o); break;
    case DRU_SHOT_BEAM: MoveBeam(o); break;
    case DRU_SHOT_FAN: MoveFan(o); break;
    case DRU_SHOT_SEED: MoveSeed(o); break;
    case DRU_SHOT_ORBIT: MoveOrbitOrMine(o); break;
    case DRU_SHOT_RING: MoveRing(o); break;
    default: break;
    }
    // Velocity is added after the kind's own step, so a change made there, such as the fan's
    // damping or a seed's new aim, moves the shot in the same frame.
    o->x += o->vx;
    o->y += o->vy;
}

void DruShotHitsPlayer(AttackObject* o, PlayerState* player) {
    // Read before any effect, this picks the heavy kinds' sound: SE_HIT01 for a player already
    // down, SE_HIT04 otherwise.
    const bool floored = player->state >= PLAYER_STATE_DOWN;
    switch (o->ownerAction) {
    case DRU_SHOT_ORB:
        SpawnHitEffect(player, 2, 0);
        SpawnHitRing(player);
        Flash(12, 16);
        break;
    case DRU_SHOT_SPIRAL: SpawnHitEffect(player, 2, 0); break;
    case DRU_SHOT_BEAM:
        // Unlike Wix's beams, every hit sweeps the character along.
        if (g_modeFrame % 2 == 1) SpawnHitEffect(player, 2, 0);
        // Dru's hit stop is cleared so it keeps moving. The player gets 28 frames of stop and a
        // push of 5 px per frame: facing 1 gives +5.
        Dru().hitStop = 0;
        SpawnHitEffect(player, 2, 0);
        SpawnHitRing(player);
        player->hitStop = 28;
        player->vx = (float)((2 * player->facing - 1) * 5);
        g_shakeTimer = 28;
        Flash(10, 12);
        break;
    case DRU_SHOT_FAN:
        // A fan that hits a player starts its 4-frame fade at once.
        o->state = SHOT_FADING;
        o->age = 0;
        break;
    case DRU_SHOT_SEED:
        SpawnHitEffect(player, 2, 0);
        SpawnEffect(o->x, o->y, EFFECT_SHOT_BURST, 16, 0, 0);
        break;
    case DRU_SHOT_ORBIT:
        SpawnHitEffect(player, 2, 0);
        if (floored) SpawnHitRing(player);
        Flash(4, 8);
        break;
    case DRU_SHOT_RING:
        SpawnHitEffect(player, 2, 0);
        SpawnHitRing(player);
        Flash(4, 8);
        break;
    default: break;
    }
    const int kind = o->ownerAction;
    const bool heavy =
        kind == DRU_SHOT_ORB || kind == DRU_SHOT_BEAM || kind == DRU_SHOT_ORBIT || kind == DRU_SHOT_RING;
    if (heavy)
        PlaySoundEffect(floored ? SE_HIT01 : SE_HIT04, SOUND_PLAY_BACKGROUND);
    else
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
}

void DruDrawShots(AttackObject* o) {
    SetDrawFilterMode(1);
    // The shake offset is taken once and added to the y of every sprite, so all shots shake with
    // the scene.
    const int s = GetScreenShakeOffset();
    switch (o->ownerAction) {
    case DRU_SHOT_ORB: DrawOrb(o, s); break;
    case DRU_SHOT_SPIRAL: DrawSpiral(o, s); break;
    case DRU_SHOT_BEAM: DrawBeam(o, s); break;
    case DRU_SHOT_FAN: DrawFan(o, s); break;
    case DRU_SHOT_SEED: DrawSeed(o, s); break;
    case DRU_SHOT_ORBIT: DrawMine(o, s); break;
    default: break; // the collision's ring is carried by its effects
    }
}
