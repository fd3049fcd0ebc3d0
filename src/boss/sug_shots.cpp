// The shots of Sug and its aides (the aides fire under Sug's type): the
// markers that detonate Vau's sparks and the player's spot, the beams (an
// emitter and the stream it sends out), the volleys, the pellets and landing
// burst, and the pass shot.
#include <algorithm>
#include <cmath>

#include "boss/vau.h"
#include "enemy/enemy_types.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

// Two shot states besides ATTACK_STATE_ACTIVE and ATTACK_STATE_FREE. Markers, beam emitters and
// pellets start in SHOT_WAITING, and a volley switches to it for its fade. MoveMarker puts a
// marker in SHOT_SILENT when it will not burst, and DrawMarker draws only waiting markers, so a
// silent marker is invisible until it is freed.
enum : uint8_t { SHOT_WAITING = 2, SHOT_SILENT = 3 };
// Scales this file's 0..255 turn units to the angle the sprite calls take; Turn and the marker's
// spin multiply by it.
constexpr double kTurnStep = 0.0245436875;

// The slot that markers and emitters read each frame to time themselves to Sug's action.
EnemySlot& Sug() {
    return g_enemySlots[SUG_SLOT];
}

void Flash(int timer, int length) {
    g_flashTimer = timer;
    g_flashLength = length;
}

void Free(AttackObject* o) {
    o->state = ATTACK_STATE_FREE;
}

// Takes the direction from the shot to (x, y), turns it to this file's sense as 256 minus it, and
// masks it: a direction of 0 gives 256 & 255 = 0, and 64 gives 192. Pellet homing, volley aim and
// the hit fan all use it.
int Aim(const AttackObject* o, float x, float y) {
    return (256 - GetDirectionBetween((int)o->x, (int)o->y, (int)x, (int)y)) & 255;
}

// Clamped to 0..4 because the result indexes the five-entry difficulty tables.
int Difficulty() {
    return std::clamp((int)g_difficulty, 0, 4);
}

// The three beam kinds share one emitter-and-stream path when moving, hitting and drawing.
bool IsBeamKind(int kind) {
    return kind == SUG_SHOT_BEAM || kind == SUG_SHOT_BEAM_LOW || kind == SUG_SHOT_BEAM_DASH;
}

// The spark a marker stands on, while it is still the one that was marked:
// a record freed and taken by another effect is left alone.
Effect* MarkedSpark(const AttackObject* o) {
    // param0 comes from the spawn parameter, so it is checked against the pool before it indexes
    // g_effects.
    if (o->param0 < 0 || o->param0 >= EFFECT_POOL_SIZE) return nullptr;
    Effect& e = g_effects[o->param0];
    // Only an active orb record with variant2 equal to 1 counts as the marked spark; anything else
    // returns null, and the marker stops following it.
    if (e.active != 1 || e.kind != EFFECT_VAU_ORB || e.variant2 != 1) return nullptr;
    return &e;
}

// Turns a waiting marker or pellet into its burst: the state becomes ACTIVE and age resets, so
// MoveMarker and MovePellet free it once age reaches 8. The shake can only lengthen a shorter one.
// The flash starts only while the running flash timer is below 4, so a stronger flash is not cut
// short.
void Burst(AttackObject* o) {
    o->state = ATTACK_STATE_ACTIVE;
    o->age = 0;
    const int variant = GetRandomUpTo(255);
    SpawnEffect(o->x, o->y, EFFECT_SUG_SPARK, 24, variant, 0);
    g_shakeTimer = std::max(g_shakeTimer, 32);
    PlaySoundEffect(SE_SHOT15, SOUND_PLAY_BACKGROUND);
    if (g_flashTimer < 4) Flash(4, 8);
}

// Kind 7: follows its spark or player until Sug's frame 2 lights the fuse.
void MoveMarker(AttackObject* o) {
    // A burst (ACTIVE) or silenced marker lives 8 more frames and is then freed.
    if (o->state != SHOT_WAITING) {
        if (o->age >= 8) Free(o);
        return;
    }
    // Mended: the marker follows its spark only while the record is still
    // that spark; otherwise it stays where it is and bursts on its fuse.
    Effect* spark = o->param0 < SUG_MARKER_ON_PLAYER ? MarkedSpark(o) : nullptr;
    if (spark) {
        o->x = spark->x;
        o->y = spark->y;
    } else if (o->param0 >= SUG_MARKER_ON_PLAYER) {
        // Player markers store SUG_MARKER_ON_PLAYER plus the player index. Only indices 0 and 1
        // are followed, at 16 above the player's position.
        const int k = o->param0 - SUG_MARKER_ON_PLAYER;
        if (k >= 0 && k < 2) {
            o->x = g_players[k].x;
            o->y = g_players[k].y - 16;
        }
    }
    const EnemySlot& sug = Sug();
    // Once Sug leaves its action state, the marker goes silent with its age reset, so it fades out
    // without a burst.
    if (sug.state != ENEMY_STATE_ACTION) {
        o->state = SHOT_SILENT;
        o->age = 0;
        return;
    }
    // On the first frame of Sug's frame 2, each waiting marker draws its own fuse of 1 plus
    // GetRandomUpTo(16) frames. Markers lit on the same frame can therefore burst on different
    // frames.
    if (sug.frame == 2 && sug.age == 1) o->param1 = (int16_t)(1 + GetRandomUpTo(16));
    // A param1 of 0 means the fuse has not been lit; an unlit marker gives up at age 128.
    if (o->param1 == 0) {
        if (o->age >= 128) {
            o->state = SHOT_SILENT;
            o->age = 0;
        }
        return;
    }
    // The fuse counts down from the lighting frame. A fuse of 3 drops to 2 on that frame, then to
    // 1, and the burst comes on the third call.
    o->param1--;
    if (o->param1 == 0) {
        Burst(o);
        // The spark pointer is non-null only while the record is still the marked orb, so only
        // that orb is switched off along with the burst.
        if (spark) spark->active = 0;
    }
}

// One step of a beam's sweep toward its end value: facing 0 turns the
// decreasing way, facing 1 the increasing way; a step of 0 still moves one
// unit on odd ages.
int Sweep(int v, int end, int q, int facing, int age) {
    // Facing 0 measures the distance downward, with wrap. Going from 32 toward 160 with q 12, (32
    // - 160) wraps to 128, d is 10 and the value becomes 22; later steps carry it past 0 to the
    // top of the range.
    if (facing == 0) {
        const int d = (((v - end) % 256) + 256) % 256 / q;
        // Once the remaining distance is under q, d is 0. The one-unit step on odd ages keeps
        // closing the gap, so the value can still reach end.
        if (d == 0 && v != end && age % 2 == 1) return (v - 1) & 255;
        return (v - d) & 255;
    }
    // The increasing way uses the plain signed difference, without wrap. Going from 20 toward 140
    // with q 12, d is 10 and the value becomes 30.
    const int d = (end - v) / q;
    if (d == 0 && v != end && age % 2 == 1) return (v + 1) & 255;
    return (v + d) & 255;
}

// Puts the shot 56 units from the owner along o->angle; the table entries are divided by 256, as
// everywhere in this file.
void PlaceOnOwner(AttackObject* o, const EnemySlot& owner) {
    o->x = (float)(owner.x + 56.0 * g_cosTable[o->angle] / 256);
    o->y = (float)(owner.y + 56.0 * g_negSinTable[o->angle] / 256);
}

// The emitter stays only while Sug acts. A dash emitter lasts until Sug's age reaches 210; the
// other kinds last until Sug's frame 7 passes age 70. Sug's timers decide this, not the emitter's
// own age.
void MoveEmitter(AttackObject* o) {
    const EnemySlot& sug = Sug();
    const int kind = o->ownerAction;
    bool alive = sug.state == ENEMY_STATE_ACTION;
    if (kind == SUG_SHOT_BEAM_DASH)
        alive = alive && sug.age < 210;
    else
        alive = alive && (sug.frame < 7 || sug.age < 70);
    if (!alive) {
        Free(o);
        return;
    }
    // The owner may be Sug or an aide. The dash emitter rides the owner's x and points straight at
    // 192; the other kinds move round the owner only during their sweep.
    const EnemySlot& owner = *GetShotOwnerSlot(o);
    if (kind == SUG_SHOT_BEAM_DASH) {
        o->angle = 192;
        o->param0 = 192;
        o->x = owner.x;
    } else {
        // The end angles: BEAM goes from 32 to 160 at facing 0, or from 96 to 224; LOW goes from
        // 108 to 244, or from 20 to 140. The emitter turns on ages 97..127 with q 12. param0, the
        // stream direction, sweeps on ages 97..191 with q 20, so the stream trails the emitter and
        // settles later.
        const int end = kind == SUG_SHOT_BEAM ? (o->facing == 0 ? 160 : 224) : (o->facing == 0 ? 244 : 140);
        if (o->age >= 97 && o->age <= 127) {
            o->angle = (uint8_t)Sweep(o->angle, end, 12, o->facing, o->age);
            PlaceOnOwner(o, owner);
        }
        if (o->age >= 97 && o->age <= 191) o->param0 = (int16_t)Sweep(o->param0, end, 20, o->facing, o->age);
    }
    // Each frame one stream piece is spawned from a copy of Sug's slot moved to the emitter, which
    // leaves Sug's own slot untouched. param0 goes in as the spawn parameter, and SugInitShot
    // reads it as the stream's direction.
    EnemySlot copy = sug;
    copy.x = o->x;
    copy.y = o->y;
    copy.action = SUG_ACTION_BEAM_TOP;
    copy.image = SUG_SHOT_BEAM;
    copy.frame = 0;
    SpawnEnemyShot(&copy, o->param0);
    // Small sparks come on every odd age, large ones on ages 1, 5, 9 and so on.
    if (o->age % 2 == 1) {
        const int variant = GetRandomUpTo(255);
        SpawnEffect(o->x, o->y, EFFECT_SUG_SHOT_SPARK, 12, variant, 0);
    }
    if (o->age % 4 == 1) {
        const int variant = GetRandomUpTo(255);
        SpawnEffect(o->x, o->y, EFFECT_SUG_SHOT_SPARK_LARGE, 12, variant, 0);
    }
}

// A volley flies until age 64 or until its firer is hurt (state at or past ENEMY_STATE_HURT). It
// then waits 12 frames while DrawVolley fades it, and keeps moving meanwhile, since SugMoveShot
// adds velocity to any shot not freed.
void MoveVolley(AttackObject* o) {
    const EnemySlot& firer = *GetShotOwnerSlot(o);
    if (o->state == ATTACK_STATE_ACTIVE) {
        if (o->age >= 64 || firer.state >= ENEMY_STATE_HURT) {
            o->state = SHOT_WAITING;
            o->age = 0;
        }
    } else if (o->age >= 12) {
        Free(o);
    }
}

// Bursts last 8 frames. A pellet with param0 above 0 was thrown outward by SugInitShot and slows
// by a factor of 0.9 each frame: a speed of 16 is down to about 0.1 by age 48, when it bursts.
void MovePellet(AttackObject* o) {
    if (o->state == ATTACK_STATE_ACTIVE) {
        if (o->age >= 8) Free(o);
        return;
    }
    if (o->param0 > 0) {
        o->vx = (float)(o->vx * 0.9);
        o->vy = (float)(o->vy * 0.9);
        if (o->age > 48) Burst(o);
        return;
    }
    // Otherwise, difficulty 0 halves the velocity each frame, while higher levels steer toward the
    // active player. BlendVector receives a target of length kPull[d] along the aim, together with
    // kKeep[d]; pull grows and keep shrinks as difficulty rises.
    if (g_difficulty == 0) {
        o->vx = o->vx / 2;
        o->vy = o->vy / 2;
    } else {
        static constexpr int kKeep[5] = {0, 12, 8, 4, 4};
        static constexpr double kPull[5] = {0, 1, 1.75, 2.5, 2.5};
        const PlayerState& p = g_players[g_activePlayer];
        o->angle = (uint8_t)Aim(o, p.x, p.y);
        const int d = Difficulty();
        BlendVector(&o->vx, &o->vy, (float)(kPull[d] * g_cosTable[o->angle] / 256),
                    (float)(kPull[d] * g_negSinTable[o->angle] / 256), kKeep[d], 1);
    }
    // A steering pellet bursts after age 96.
    if (o->age > 96) Burst(o);
}

// ---------------------------------------------------------------- drawing

SpriteCell* Cell(int sheet, int cell) {
    // The cell index wraps into 0..SHEET_CELLS-1 even when negative, so -1 gives the last cell.
    return &g_spriteSheets[sheet][((cell % SHEET_CELLS) + SHEET_CELLS) % SHEET_CELLS];
}

// The shake offset s moves sprites only vertically.
void Sprite(float x, float y, double scale, double angle, SpriteCell* cell, int s) {
    DrawSpriteRotatedCam((int)x, (int)y + s, scale, angle, cell, 1, 0, 1);
}

// Returns 256 minus the masked turn, times kTurnStep: turn 0 gives 256 steps and turn 64 gives
// 192.
double Turn(int a) {
    return (256 - (a & 255)) * kTurnStep;
}

// Markers and pellets share this look; markers on a player are drawn 1.5 times larger. A steady
// ring spins 8 turn units a frame, wrapping every 32 frames, over a half-size core. The pulses
// follow: the second layer's alpha falls from 128 to 72 over each 8 frames while its rings grow 4%
// and 2% a frame over 16 frames. The last layer fades from 96 to 6 as it grows.
void DrawMarker(const AttackObject* o, int s) {
    if (o->state != SHOT_WAITING) return;
    const int a = o->age;
    const double k = o->param0 >= SUG_MARKER_ON_PLAYER ? 1.5 : 1;
    const double spin = ((8 * a) % 256) * kTurnStep;
    SetBlendMode(BLEND_MODE_ADD, 224);
    Sprite(o->x, o->y, k, spin, Cell(122, 0), s);
    Sprite(o->x, o->y, 0.5 * k, 0, Cell(123, 0), s);
    SetBlendMode(BLEND_MODE_ADD, 8 * (16 - a % 8));
    Sprite(o->x, o->y, (1 + 0.04 * (a % 16)) * k, spin, Cell(122, 0), s);
    Sprite(o->x, o->y, (0.5 + 0.02 * (a % 16)) * k, 0, Cell(123, 0), s);
    SetBlendMode(BLEND_MODE_ADD, 6 * (16 - a % 16));
    Sprite(o->x, o->y, (0.5 + 0.05 * (a % 16)) * k, 0, Cell(124, 0), s);
}

// The emitter (flagA) draws two pulses 4 frames apart. Over an 8-frame cycle each one grows from
// scale 1.8 by 0.35 a frame and gains 24 of alpha a frame. A stream piece is drawn once at alpha
// 160 and grows 0.1 a frame, reaching about 5.4 by age 36, after which SugMoveShot frees it.
void DrawBeam(const AttackObject* o, int s) {
    if (o->flagA) {
        for (int age : {o->age % 8, (o->age + 4) % 8}) {
            SetBlendMode(BLEND_MODE_ADD, 24 * age);
            Sprite(o->x, o->y, 1.7999999523162842 + 0.35 * age, Turn(o->angle), Cell(127, 0), s);
        }
        return;
    }
    SetBlendMode(BLEND_MODE_ADD, 160);
    Sprite(o->x, o->y, 1.7999999523162842 + 0.1 * o->age, Turn(o->angle), Cell(127, 0), s);
}

// Up to five earlier positions trail the volley, each drawn only once age exceeds its index. Their
// alphas fall as (320 - 64i)/5: 64, 51, 38, 25, 12. While fading, every alpha is scaled by (12 -
// age)/12, so the head drops from 224 to 112 by age 6. param0 picks the sheet cell.
void DrawVolley(const AttackObject* o, int s) {
    const int a = o->age;
    const bool fading = o->state != ATTACK_STATE_ACTIVE;
    SpriteCell* cell = Cell(131, o->param0);
    for (int i = 0; i <= 4 && a >= i + 1; i++) {
        const int p = (320 - 64 * i) / 5;
        SetBlendMode(BLEND_MODE_ADD, fading ? (12 - a) * p / 12 : p);
        Sprite(o->xHistory[i], o->yHistory[i], 1, Turn(o->angleHistory[i]), cell, s);
    }
    SetBlendMode(BLEND_MODE_ADD, fading ? (12 - a) * 224 / 12 : 224);
    Sprite(o->x, o->y, 1, Turn(o->angle), cell, s);
    // The pulse layer's alpha falls from 64 to 8 over each 8 frames while its scale grows from 1
    // to 1.14.
    SetBlendMode(BLEND_MODE_ADD, fading ? 8 * (8 - a % 8) * (12 - a) / 12 : 8 * (8 - a % 8));
    Sprite(o->x, o->y, 1 + 0.02 * (a % 8), Turn(o->angle), cell, s);
}

} // namespace

// Dispatches on ownerAction, the shot kind, and reads param per kind: an effect index or player
// slot for markers, SUG_BEAM_EMITTER or a stream direction for beams, the shot's number within its
// volley, the pellet's number (0 or below for a steering pellet), and nothing for the pass.
void SugInitShot(AttackObject* o, int param) {
    const EnemySlot& owner = *GetShotOwnerSlot(o);
    const PlayerState& p = g_players[g_activePlayer];
    switch (o->ownerAction) {
    // A marker on a spark takes the effect's position now; MoveMarker checks the record again
    // before following it.
    case SUG_SHOT_MARKER:
        if (param < SUG_MARKER_ON_PLAYER) {
            if (param >= 0 && param < EFFECT_POOL_SIZE) {
                o->x = g_effects[param].x;
                o->y = g_effects[param].y;
            }
        } else if (param - SUG_MARKER_ON_PLAYER < 2) {
            o->x = g_players[param - SUG_MARKER_ON_PLAYER].x;
            o->y = g_players[param - SUG_MARKER_ON_PLAYER].y - 16;
        }
        o->param0 = (int16_t)param;
        o->state = SHOT_WAITING;
        o->round = 1;
        PlaySoundEffect(SE_CHRG00, SOUND_PLAY_BACKGROUND);
        break;
    case SUG_SHOT_BEAM:
    case SUG_SHOT_BEAM_LOW:
    case SUG_SHOT_BEAM_DASH:
        if (param == SUG_BEAM_EMITTER) {
            const int kind = o->ownerAction;
            // The start angles, which MoveEmitter sweeps to its end values: BEAM starts at 32 or
            // 96, LOW at 108 or 20, and DASH stays at 192. param0 starts at the same angle and
            // becomes the stream's direction.
            o->angle = kind == SUG_SHOT_BEAM       ? (o->facing == 0 ? 32 : 96)
                       : kind == SUG_SHOT_BEAM_LOW ? (o->facing == 0 ? 108 : 20)
                                                   : 192;
            o->vx = o->vy = 0.0f;
            PlaceOnOwner(o, owner);
            o->state = SHOT_WAITING;
            o->persistsOnHit = 1;
            o->param0 = o->angle;
            o->round = 1;
            o->flagA = 1; // the emitter, not the stream
            if (kind == SUG_SHOT_BEAM_DASH) PlaySoundEffect(SE_ACT01, SOUND_PLAY_BACKGROUND);
        } else {
            // A stream piece moves at o->speed along param. Its angle is random, and DrawBeam
            // turns its sprite by it. Shake and flash fire only on phase ticks that are 1 mod 4
            // and 1 mod 8, not for every piece.
            o->vx = (float)(o->speed * g_cosTable[param & 255] / 256);
            o->vy = (float)(o->speed * g_negSinTable[param & 255] / 256);
            o->angle = (uint8_t)GetRandomUpTo(255);
            o->state = ATTACK_STATE_ACTIVE;
            o->persistsOnHit = 1;
            o->round = 1;
            if (g_bossPhase.tick % 4 == 1) g_shakeTimer = std::max(g_shakeTimer, 16);
            if (g_bossPhase.tick % 8 == 1) Flash(1, 12);
        }
        break;
    case SUG_SHOT_VOLLEY: {
        // ownerIndex picks the pattern and param is the shot's number. For example, pattern 1 at
        // difficulty 4, shot 10, gives angle a + 32*2 + 16*1 = a + 80 and speed 6 + 4 = 10.
        // Pattern 2 fans four shots 3 apart from a - 6; pattern 3 fires three shots 16 apart from
        // a - 16; pattern 4 fires four ways 64 apart; each further group is faster. Any other
        // index fires straight at the player at speed 8.
        const int s = o->ownerIndex, i = param, d = Difficulty();
        const int a = (Aim(o, p.x, p.y) + 1) & 255;
        int angle = a;
        double speed = 8;
        switch (s) {
        case 1:
            angle = a + 32 * (i % 8) + 16 * (i / 8);
            speed = d == 4 ? 6 + 4 * (i / 8) : d == 3 ? 6 + 4 * (i / 16) : 6;
            break;
        case 2:
            angle = a - 6 + 3 * (i % 4);
            speed = 6 + (d == 4 ? 2.25 : 1.25) * (i / 4);
            break;
        case 3:
            angle = a - 16 + 16 * (i % 3);
            speed = 6 + (d == 4 ? 1.25 : 0.75) * (i / 3);
            break;
        case 4:
            angle = a + 64 * (i % 4);
            speed = 6 + (d == 4 ? 1.75 : 1.0) * (i / 4);
            break;
        default: break;
        }
        o->angle = (uint8_t)(angle & 255);
        o->speed = (float)speed;
        AimShotVelocity(o);
        // param0 keeps the pattern minus one, for DrawVolley's choice of cell.
        o->param0 = (int16_t)(s - 1);
        PlaySoundEffect(SE_SHOT00, SOUND_PLAY_BACKGROUND);
        break;
    }
    case SUG_SHOT_PELLET:
        o->state = SHOT_WAITING;
        o->param0 = (int16_t)param;
        o->round = 1;
        o->vx = o->vy = 0.0f;
        // Numbered pellets are thrown outward. With j = param - 1, difficulty 0 spaces them 32
        // apart; higher levels space them 16 apart, and each further group of 16 is turned by 8
        // and moves faster. At difficulty 4, j 17 gives angle 16*17 + 8 = 280, masked to 24, and
        // speed 16 + 7 = 23.
        if (param > 0) {
            const int j = param - 1;
            o->angle = (uint8_t)(g_difficulty == 0 ? (32 * j) & 255 : (16 * j + 8 * (j / 16)) & 255);
            o->speed = (float)(g_difficulty == 4 ? 16 + 7 * (j / 16) : 16 + 4 * (j / 16));
            AimShotVelocity(o);
        }
        break;
    case SUG_SHOT_PASS:
        o->persistsOnHit = 1;
        o->angle = owner.angle;
        if (owner.work0 == 0) {
            SpawnEffect(o->x, o->y, EFFECT_SHOT_LAUNCH, 12, owner.angle, 0);
            SpawnEffect(o->x, o->y, EFFECT_SHOT_LAUNCH, 12, owner.angle, 0);
        }
        PlaySoundEffect(SE_ACT15, SOUND_PLAY_BACKGROUND);
        break;
    default: break;
    }
}

// Runs the kind's own step, then adds velocity to any shot that step did not free, so a shot freed
// this frame stays put. A stream piece widens by 4 each frame and is freed after age 36.
void SugMoveShot(AttackObject* o) {
    const int kind = o->ownerAction;
    if (kind == SUG_SHOT_MARKER) {
        MoveMarker(o);
    } else if (IsBeamKind(kind)) {
        if (o->flagA) {
            MoveEmitter(o);
        } else {
            o->width = (uint16_t)(o->width + 4);
            if (o->age > 36) Free(o);
        }
    } else if (kind == SUG_SHOT_VOLLEY) {
        MoveVolley(o);
    } else if (kind == SUG_SHOT_PELLET) {
        MovePellet(o);
    } else if (kind == SUG_SHOT_PASS) {
        MoveStage4PassShot(o);
    }
    if (o->state != ATTACK_STATE_FREE) {
        o->x += o->vx;
        o->y += o->vy;
    }
}

// Markers, pellets and volleys are freed here on a hit; beams and the pass are not. A beam resets
// its owner's hitStop to 0 and clears the shake on two frames of every four. A player at or past
// PLAYER_STATE_DOWN takes a second hit effect, 28 frames of hitStop and a push of 5 in x: positive
// for facing 1, negative for facing 0.
void SugShotHitsPlayer(AttackObject* o, PlayerState* p) {
    const int kind = o->ownerAction;
    const bool floored = p->state >= PLAYER_STATE_DOWN;
    if (kind == SUG_SHOT_MARKER || kind == SUG_SHOT_PELLET) {
        SpawnHitEffect(p, 0, 0);
        SpawnHitRing(p);
        SpawnHitFan(p, (Aim(o, p->x, p->y) + 1) & 255);
        Flash(6, 10);
        PlaySoundEffect(SE_HIT01, SOUND_PLAY_BACKGROUND);
        Free(o);
    } else if (IsBeamKind(kind)) {
        SpawnHitEffect(p, 2, 0);
        GetShotOwnerSlot(o)->hitStop = 0;
        if (g_modeFrame % 4 == 0 || g_modeFrame % 4 == 1) g_shakeTimer = 0;
        if (floored) {
            SpawnHitEffect(p, 2, 0);
            SpawnHitRing(p);
            p->hitStop = 28;
            p->vx = (float)(5 * (2 * p->facing - 1));
            g_shakeTimer = 32;
            Flash(10, 12);
        }
        PlaySoundEffect(floored ? SE_HIT01 : SE_HIT04, SOUND_PLAY_BACKGROUND);
    } else if (kind == SUG_SHOT_VOLLEY) {
        SpawnHitEffect(p, 0, 0);
        PlaySoundEffect(SE_DMG, SOUND_PLAY_BACKGROUND);
        Free(o);
    } else if (kind == SUG_SHOT_PASS) {
        SpawnHitEffect(p, 0, 0);
        SpawnHitRing(p);
        // The pass throws the player up at -14 and freezes play for 16 frames; the fan's direction
        // comes from the shot's facing.
        SpawnHitFan(p, o->facing == 1 ? 72 : 56);
        p->vy = -14.0f;
        p->hitStop = 8;
        g_freezeTimer = 16;
        Flash(8, 10);
        GetShotOwnerSlot(o)->hitStop = 0;
        PlaySoundEffect(floored ? SE_HIT01 : SE_HIT04, SOUND_PLAY_BACKGROUND);
    }
}

// The draw filter and shake offset are set for each shot before the kind's own drawing.
void SugDrawShots(AttackObject* o) {
    SetDrawFilterMode(1);
    const int s = GetScreenShakeOffset();
    const int kind = o->ownerAction;
    if (kind == SUG_SHOT_MARKER || kind == SUG_SHOT_PELLET)
        DrawMarker(o, s);
    else if (IsBeamKind(kind))
        DrawBeam(o, s);
    else if (kind == SUG_SHOT_VOLLEY)
        DrawVolley(o, s);
    else if (kind == SUG_SHOT_PASS)
        DrawStage4PassShot(o, 1, s);
}
