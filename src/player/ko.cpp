// The move code of character Ko (CHARACTER_KO): follow-ups, per-move
// behaviour, frame pick, and the hitboxes of Ko's moves with their reactions
// on a hit and their drawing.
#include <algorithm>
#include <cmath>

#include "enemy/enemy.h"
#include "player/characters.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/effects.h"
#include "stage/ingame_menu.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// Enemy types that give no CP for a command move's first hit.
constexpr uint8_t kTypeKde = 10, kTypeHul = 17, kTypeAide19 = 19;

// Sheet numbers: the "p_ef_%02d" run starts the sheet table, "e_ef_%02d"
// follows the 74 of them and the four "b_ef" sheets.
constexpr int kSheetPlayerEffects = 0;

// One step of an 8-bit angle in radians: 256 steps make a full turn, so 64 steps is a quarter
// turn, about 1.5708.
constexpr double kAngleStep = 2.0 * 3.14159265358979323846 / 256.0;

// Forward sign along x: −1 when facing left (facing nonzero), +1 otherwise, so one speed or offset
// constant serves both facings.
float Ahead(const PlayerState* p) {
    return p->facing ? -1.0f : 1.0f;
}

// Each speed component times its factor, then dropped when it is below the floor.
void Damp(PlayerState* p, float fx, float fy, float floor) {
    p->vx = p->vx * fx;
    p->vy = p->vy * fy;
    // Scaling comes before the floor test, so a speed above the floor can still be zeroed in the
    // same call: 0.6 × 0.8 = 0.48, below a 0.5 floor, becomes 0.
    if (std::fabs(p->vx) < floor) p->vx = 0.0f;
    if (std::fabs(p->vy) < floor) p->vy = 0.0f;
}

void DropSmallSpeeds(PlayerState* p, float floor) {
    // Factors of 1 leave both speeds as they are, so only the floor test acts.
    Damp(p, 1.0f, 1.0f, floor);
}

void RaiseShake(int32_t atLeast) {
    // Only lengthens a shake: a running shake with more ticks left than atLeast is kept.
    if (g_shakeTimer < atLeast) g_shakeTimer = atLeast;
}

bool IsSideTap(uint8_t tap) {
    return tap == TAP_LEFT || tap == TAP_RIGHT;
}

// An action below PLAYER_ACTION_FIRST_MOVE gives a negative move, which matches no case in the
// switches below and falls to their defaults.
int KoMoveOf(const AttackObject* obj) {
    return obj->ownerAction - PLAYER_ACTION_FIRST_MOVE;
}

SpriteCell* EffectCell(int sheet, int cell) {
    // The cell is masked with SHEET_CELLS − 1 and the sheet is counted from the first
    // player-effect sheet.
    return &g_spriteSheets[kSheetPlayerEffects + sheet][cell & (SHEET_CELLS - 1)];
}

// ---------------------------------------------------------------- move behaviour
void RunBeam(PlayerState* p, int t) {
    // Damped on every tick of the move. Pieces spawn on each tick of frame 6 up to t = 16.
    // KoInitHitbox keeps the spawn tick in param0, and KoHitboxHits treats the piece with param0
    // == 16 as the final blow.
    Damp(p, 0.8f, 0.8f, 0.5f);
    if (p->frame != 6 || t > 16) return;
    SpawnPlayerHitbox(p, 0);
    if (t == 2) SpawnEffect(p->x + Ahead(p) * 42.0f, p->y - 16.0f, p->facing ? 25 : 24, 12, 0, 0);
}

void RunBomb(PlayerState* p, int t) {
    // Damped before frame 6; from the throw on, only small speeds are dropped, so the air recoil
    // below is not worn away.
    if (p->frame < 6)
        Damp(p, 0.7f, 0.7f, 0.5f);
    else
        DropSmallSpeeds(p, 0.5f);
    if (p->frame == 6 && t == 1) {
        SpawnPlayerHitbox(p, 0);
        // Thrown in the air, Ko recoils up 4 and back 5.
        if (p->airborne) {
            p->vy = -4.0f;
            p->vx = -Ahead(p) * 5.0f;
        }
    }
}

void RunRisingSpin(PlayerState* p, int t) {
    DropSmallSpeeds(p, 0.5f);
    // The timer is refreshed to 2 on every tick of these phases, so invulnerability runs out two
    // ticks after the last refresh.
    if (p->frame < 3 || t <= 19) p->invulnerableTimer = 2;
    if (p->frame != 3) return;
    // Through t = 19 of frame 3, the rising speed (−9 up, 3 forward) is set again each tick, so
    // gravity cannot slow the climb. A hitbox spawns on even ticks and an effect on t = 2, 6, 10,
    // 14, 18.
    if (t <= 19) {
        p->airborne = 1;
        p->vy = -9.0f;
        p->vx = Ahead(p) * 3.0f;
        p->onSlope = 0;
        p->airDashUsed = 1;
        p->dashKind = DASH_KIND_NONE;
        if (t % 2 == 0) SpawnPlayerHitbox(p, 0);
        if (t == 2) {
            p->dashAngle = p->facing ? 72 : 56;
            SpawnJumpDust(p);
        }
        if (t % 4 == 2) SpawnEffect(p->x + Ahead(p) * 4.0f, p->y - 16.0f, p->facing ? 28 : 27, 12, 0, 0);
        SpawnDashDebris(p);
    }
    // From t = 23, horizontal speed decays by 0.8 a tick and the air dash is free again; on the
    // ground stateTick is forced to 45.
    if (t >= 23) {
        p->vx = p->vx * 0.8f;
        p->airDashUsed = 0;
        if (!p->airborne) p->stateTick = 45;
    }
    // On t = 23 itself, airDashUsed ends as 1 because this runs after the line that cleared it.
    // Holding attack then chains into the falling slam. The action is rebuilt from the move (the
    // inverse of KoMoveOf) so the two stay consistent.
    if (t == 23) {
        p->vy = p->vy * 0.5f;
        p->airDashUsed = 1;
        if (g_holdAttack[0] > 0) {
            p->move = KO_MOVE_FALLING_SLAM;
            p->action = (uint8_t)(p->move + PLAYER_ACTION_FIRST_MOVE);
            p->frame = 0;
            p->stateTick = 0;
        }
    }
}

void RunFallingSlam(PlayerState* p, int t) {
    // Nothing happens while rising or still (vy ≤ 0).
    if (p->vy <= 0.0f) return;
    // While falling, both speeds halve every tick (vy 8 → 4 → 2) until frame 9 passes t = 23;
    // after that, landing forces stateTick to 46.
    if (p->frame == 9 && t > 23) {
        if (!p->airborne) p->stateTick = 46;
    } else {
        p->vx = p->vx * 0.5f;
        p->vy = p->vy * 0.5f;
    }
}

void RunScreenSpecial(PlayerState* p, int t) {
    // Lighter damping than Damp uses, with its own 0.4 floor. Ko stays invulnerable for the whole
    // move.
    p->vx = p->vx * 0.92f;
    p->vy = p->vy * 0.88f;
    if (std::fabs(p->vx) < 0.4f) p->vx = 0.0f;
    if (std::fabs(p->vy) < 0.4f) p->vy = 0.0f;
    p->invulnerableTimer = 2;
    if (p->move == KO_MOVE_AIR_SCREEN_SPECIAL && p->frame == 0 && t <= 1) {
        p->vy = -4.0f;
        p->vx = -Ahead(p) * 5.0f;
    }
    if (p->frame == 3 && t == 16) StartSpecialMove(p, SPECIAL_SCREEN);
    // Pieces come only from frame 6, on t = 1, 4, 7, … 160, which makes 54 of them. The last one
    // has t = 160, which KoHitboxHits checks through param0.
    if (p->frame < 6 || t > 160 || t % 3 != 1) return;
    if (p->frame == 6 && t == 1) {
        // The aim is 32 for the ground move and 224 for the air move, mirrored when facing left:
        // 128 − 32 = 96, and (128 − 224) & 255 = 160.
        int a = p->move == KO_MOVE_SCREEN_SPECIAL ? 32 : 224;
        if (p->facing) a = (128 - a) & 255;
        const float c = g_cosTable[a] / 256, s = g_negSinTable[a] / 256;
        // Two effects are placed 512 and 80 along the aim, 16 above Ko's feet. They, the flash and
        // the sound happen once, on the first piece.
        SpawnEffect(p->x + 512 * c, p->y + 512 * s - 16, 81, 178, 0, a);
        SpawnEffect(p->x + 80 * c, p->y + 80 * s - 16, 82, 178, 0, a);
        g_flashTimer = 6;
        g_flashLength = 6;
        PlaySoundEffect(SE_SPEL02, 1);
    }
    SpawnPlayerHitbox(p, 1);
    RaiseShake(6);
}

} // namespace

// ---------------------------------------------------------------- follow-up
uint16_t KoFollowUp(PlayerState* p) {
    const int m = p->move;
    // Ground chain moves up to KO_MOVE_SLAM get no follow-up once Ko is airborne; this also bars
    // commands.
    if (m <= KO_MOVE_SLAM && p->airborne) return INDEX_NONE;
    const bool up = g_holdUp[0] > 0, down = g_holdDown[0] > 0;
    // Commands are read only while the tap window is open, with last as the newest tap. Down then
    // side gives the beam, up then side gives the bomb, and down then up gives the rising spin, as
    // does down, side, up. Each pattern needs its first direction released. The first test that
    // matches wins.
    if (p->tapWindow > 0) {
        const uint8_t last = p->lastTap, prev = p->prevTap, older = p->olderTap;
        int command = INDEX_NONE, turnTo = TAP_NONE;
        if (!down && prev == TAP_DOWN && IsSideTap(last)) {
            command = KO_MOVE_BEAM;
            turnTo = last;
        } else if (!up && prev == TAP_UP && IsSideTap(last)) {
            command = KO_MOVE_BOMB;
            turnTo = last;
        } else if (!down && last == TAP_UP && prev == TAP_DOWN) {
            command = KO_MOVE_RISING_SPIN;
        } else if (!down && last == TAP_UP && older == TAP_DOWN && IsSideTap(prev)) {
            command = KO_MOVE_RISING_SPIN;
            turnTo = prev;
        }
        // The turn comes before the stock test: a refused command still turns.
        if (command != INDEX_NONE && m < 12 && turnTo != TAP_NONE) p->facing = turnTo == TAP_LEFT ? 1 : 0;
        // A command is refused during a special move or below one stock unit. On success the tap
        // history is cleared, so the same taps cannot fire again, and one unit is spent.
        if (command != INDEX_NONE && !IsSpecialMove(p) && g_stockGauge >= STOCK_UNIT) {
            p->lastTap = p->prevTap = p->olderTap = TAP_NONE;
            p->tapWindow = 0;
            SpendStock();
            return (uint16_t)command;
        }
    }
    // The plain chain: from strike 2 or 3, up gives the launcher and down the slam; the air chain
    // only checks down.
    switch (m) {
    case KO_MOVE_STRIKE_1: return KO_MOVE_STRIKE_2;
    case KO_MOVE_STRIKE_2: return up ? KO_MOVE_LAUNCHER : down ? KO_MOVE_SLAM : KO_MOVE_STRIKE_3;
    case KO_MOVE_STRIKE_3: return up ? KO_MOVE_LAUNCHER : down ? KO_MOVE_SLAM : KO_MOVE_BLOW_AWAY;
    case KO_MOVE_AIR_STRIKE_1: return KO_MOVE_AIR_STRIKE_2;
    case KO_MOVE_AIR_STRIKE_2: return down ? KO_MOVE_AIR_SLAM : KO_MOVE_AIR_STRIKE_3;
    case KO_MOVE_AIR_STRIKE_3: return down ? KO_MOVE_AIR_SLAM : KO_MOVE_AIR_BLOW_AWAY;
    default: return INDEX_NONE;
    }
}

// ---------------------------------------------------------------- move behaviour
void KoMoveBehaviour(PlayerState* p) {
    // Runs once per tick; the strikes and slam each get a single forward push on a fixed frame and
    // tick.
    const int t = p->stateTick;
    switch (p->move) {
    case KO_MOVE_STRIKE_1:
    case KO_MOVE_STRIKE_2:
        if (p->frame == 0 && t == 2) p->vx = Ahead(p) * 2.5f;
        break;
    case KO_MOVE_STRIKE_3:
        if (p->frame == 2 && t == 1) p->vx = Ahead(p) * 9.0f;
        break;
    case KO_MOVE_SLAM:
        if (p->frame == 2 && t == 1) p->vx = Ahead(p) * 6.0f;
        break;
    case KO_MOVE_BEAM: RunBeam(p, t); break;
    case KO_MOVE_BOMB: RunBomb(p, t); break;
    case KO_MOVE_RISING_SPIN: RunRisingSpin(p, t); break;
    case KO_MOVE_FALLING_SLAM: RunFallingSlam(p, t); break;
    case KO_MOVE_SCREEN_SPECIAL:
    case KO_MOVE_AIR_SCREEN_SPECIAL: RunScreenSpecial(p, t); break;
    default: break;
    }
}

// ---------------------------------------------------------------- frame pick
namespace {
// Moves 14 and 15 borrow the air sheet while they rise or fall.
uint8_t PickAttackFrame(PlayerState* p) {
    // This writes p->action as well as returning a frame, so the sheet switch happens as a side
    // effect.
    const int t = p->stateTick;
    switch (p->move) {
    case KO_MOVE_RISING_SPIN:
        if (p->frame < 3) {
            p->action = PLAYER_ACTION_AIR;
            return 0;
        }
        // The spin cycles frames 0–3, two ticks each: t = 5 gives 2.
        if (p->frame == 3 && t < 23) return (uint8_t)((t / 2) % 4);
        if (p->frame == 3) {
            p->action = PLAYER_ACTION_AIR;
            // t = 23–26 gives air frame 1, and t = 27 on gives frame 2.
            return (uint8_t)std::min(2, (t - 23) / 4 + 1);
        }
        return p->frame;
    case KO_MOVE_FALLING_SLAM:
        if (p->frame == 9 && t >= 23) {
            p->action = PLAYER_ACTION_AIR;
            return (uint8_t)std::min(2, (t - 23) / 4 + 1);
        }
        return p->frame;
    case KO_MOVE_SCREEN_SPECIAL:
    case KO_MOVE_AIR_SCREEN_SPECIAL:
        // Frame 9 cycles drawn frames 6–9, three ticks each.
        if (p->frame == 9) return (uint8_t)(6 + (t / 3) % 4);
        return p->frame;
    default: return p->frame;
    }
}
} // namespace

uint8_t KoPickFrame(PlayerState* p) {
    // Whatever frame is picked is also kept in drawnFrame.
    const int t = p->stateTick;
    int f = 0;
    switch (p->state) {
    case PLAYER_STATE_STAND: f = (t / 6) % 6; break;
    case PLAYER_STATE_WALK: f = (t / 4) % 6; break;
    // Air frames: 0 before the jump leaves the ground, 2 when falling faster than 3, otherwise 1.
    case PLAYER_STATE_AIR: f = p->preJumpTimer != 0 ? 0 : (p->vy > 3.0f ? 2 : 1); break;
    case PLAYER_STATE_ATTACK:
    case PLAYER_STATE_AIR_ATTACK: f = PickAttackFrame(p); break;
    case PLAYER_STATE_RUN:
    // Run and dash hold frame 0 for the first 4 ticks, then alternate 2 and 1.
    case PLAYER_STATE_DASH: f = t <= 4 ? 0 : (t % 2 == 0 ? 1 : 2); break;
    case PLAYER_STATE_HURT: f = std::min(3, t / 6); break;
    case PLAYER_STATE_DOWN:
    case PLAYER_STATE_KO:
        // Airborne: frame 0 until t = 12, then t/6 − 2, so 18 gives 1 and 30 or more gives 3.
        if (p->airborne)
            f = t < 12 ? 0 : std::min(3, t / 6 - 2);
        else
            f = std::clamp((t - 500) / 6 + 4, 4, 6);
        break;
    default: f = 0; break;
    }
    p->drawnFrame = (uint8_t)f;
    return (uint8_t)f;
}

// ---------------------------------------------------------------- hitboxes
void KoInitHitbox(AttackObject* obj, int) {
    const PlayerState* owner = GetHitboxOwner(obj);
    // A hitbox without an owner gets no setup and no sound.
    if (owner == nullptr) return;
    const int m = KoMoveOf(obj);
    switch (m) {
    case KO_MOVE_BEAM:
    case KO_MOVE_RISING_SPIN:
    // The owner's tick at spawn tells later code which piece of the stream this is.
    case KO_MOVE_FALLING_SLAM: obj->param0 = (int16_t)owner->stateTick; break;
    case KO_MOVE_BOMB:
        obj->state = ATTACK_STATE_SPENT; // harmless while it flies
        obj->flagA = 1;
        obj->breaksGuard = 1;
        // Holding attack at the throw makes the bomb 1.5 times as fast.
        if (g_holdAttack[0] > 0) obj->speed = obj->speed * 1.5f;
        obj->vx = obj->speed * g_cosTable[obj->angle] / 256;
        obj->vy = obj->speed * g_negSinTable[obj->angle] / 256;
        break;
    case KO_MOVE_RESCUE:
        obj->round = 1;
        obj->breaksGuard = 1;
        break;
    case KO_MOVE_SCREEN_SPECIAL:
    case KO_MOVE_AIR_SCREEN_SPECIAL: {
        obj->breaksGuard = 1;
        obj->round = 1;
        obj->param0 = (int16_t)owner->stateTick;
        // param1 picks one of eight drawing cells from the mode frame.
        obj->param1 = (int16_t)((g_modeFrame / 3) % 8);
        int a = m == KO_MOVE_SCREEN_SPECIAL ? 32 : 224;
        if (obj->facing) a = (128 - a) & 255;
        obj->angle = (uint8_t)a;
        obj->vx = obj->speed * g_cosTable[obj->angle] / 256;
        obj->vy = obj->speed * g_negSinTable[obj->angle] / 256;
        // The piece is moved one step at spawn, so it starts ahead of the spawn point.
        obj->x += obj->vx;
        obj->y += obj->vy;
        // The flash restarts only on the first half of each six-frame cycle and only when the last
        // flash is nearly over, so the stream of pieces does not keep resetting it.
        if (g_modeFrame % 6 < 3 && g_flashTimer <= 1) {
            g_flashTimer = 3;
            g_flashLength = 32;
        }
        break;
    }
    default: break;
    }
    // The swing sound is picked by move number; other moves play none.
    switch (m) {
    case 0:
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
    case 10:
    case 17: PlaySoundEffect(SE_ACT00, 1); break;
    case 3:
    case 4:
    case 5:
    case 9:
    case 11:
    case 15: PlaySoundEffect(SE_ACT01, 1); break;
    case 12:
    case 13:
    case 14: PlaySoundEffect(SE_ACT03, 1); break;
    default: break;
    }
}

void KoMoveHitbox(AttackObject* obj) {
    switch (KoMoveOf(obj)) {
    case KO_MOVE_BEAM:
        // Every other tick the spark cell that DrawBeamPiece draws is rerolled.
        if (obj->age % 2 == 0) obj->param1 = (int16_t)GetRandomUpTo(3);
        if (obj->age > 16) obj->state = ATTACK_STATE_FREE;
        break;
    case KO_MOVE_BOMB:
        if (obj->state == ATTACK_STATE_SPENT) {
            obj->vy = (float)(obj->vy + 0.8); // the sum is taken in double, like the others
            obj->x += obj->vx;
            obj->y += obj->vy;
            obj->x = std::clamp(obj->x, 24.0f, 775.0f);
            // The bomb spins an eighth turn per tick, one way or the other by facing.
            obj->angle = (uint8_t)(obj->angle + (obj->facing ? 32 : -32));
            int slope = CollideWithSlopes((int)obj->x, &obj->y, (int)obj->vx, 0, 16, 16, 1, obj->flagA);
            int ground = CollideWithGround(&obj->x, &obj->y, obj->xHistory[0], obj->yHistory[0], 16, 16, 0, 0,
                                           obj->flagA);
            // Touching a slope while falling, or the ground, turns the flying bomb into the blast.
            // age restarts at 0, and flagB marks it as landed so the blast is freed 24 ticks
            // later.
            if ((slope > 0 && obj->vy > 0.0f) || ground > 0) {
                obj->state = ATTACK_STATE_ACTIVE; // the blast hurts from here on
                obj->age = 0;
                obj->flagB = 1;
                obj->vx = obj->vy = 0.0f;
                obj->flagA = 0;
                g_shakeTimer = 16;
                SpawnImpactBlast(obj, 2);
                SpawnRingBurst(obj, 30);
                PlaySoundEffect(SE_SHOT04, 1);
            } else if (obj->y > 640.0f) {
                // Thrown where no floor is under it, it would fall for ever.
                obj->state = ATTACK_STATE_FREE;
            }
        } else if (obj->flagB && obj->age >= 24) {
            obj->state = ATTACK_STATE_FREE;
        }
        // The bomb moves itself above, so it skips the shared step at the end.
        return;
    case KO_MOVE_RESCUE:
        if (obj->age > 8) obj->state = ATTACK_STATE_FREE;
        break;
    case KO_MOVE_SCREEN_SPECIAL:
    case KO_MOVE_AIR_SCREEN_SPECIAL:
        // The width grows by less each tick: age 0 adds 22, age 10 adds 13, and age 24 adds 0.
        obj->width = (uint16_t)(obj->width + (int)((24 - obj->age) * 0.95));
        if (obj->age > 24) obj->state = ATTACK_STATE_FREE;
        break;
    default: break;
    }
    // Every other move, including moves this switch does not know, drifts by its velocity.
    obj->x += obj->vx;
    obj->y += obj->vy;
}

namespace {
// +1 when the enemy stands right of Ko (or level with it), else -1.
float AwayFrom(const PlayerState* owner, const EnemySlot* e) {
    return e->x < owner->x ? -1.0f : 1.0f;
}

void SetFeat(const AttackObject* obj, int feat) {
    if (obj->ownerIndex < 2) g_chainFeats[obj->ownerIndex][feat] = 1;
}

void SpawnItems(const EnemySlot* e, int count) {
    for (int i = 0; i < count; i++)
        SpawnItem(e->x, e->y, e->slotIndex);
}

// The strong finishers: ring and fan, and with a charge the large ring.
void HitFinisher(AttackObject* obj, EnemySlot* e, int fanDirection, int chargedShake) {
    SpawnHitEffect(e, 0, 0);
    SpawnHitRing(e);
    SpawnHitFan(e, fanDirection);
    if (obj->charged) {
        SpawnLargeHitRing(e);
        RaiseShake(chargedShake);
    }
}
} // namespace

void KoHitboxHits(AttackObject* obj, EnemySlot* e) {
    // Knockback is given only when hitWindow ≥ 0; effects, feats and sounds come either way.
    PlayerState* o = GetHitboxOwner(obj);
    if (o == nullptr) return;
    const int m = KoMoveOf(obj);
    const bool unarmoured = e->hitWindow >= 0;
    bool lastPiece = false;
    switch (m) {
    case 0:
    case 1:
    case 2:
    case 6:
    case 7:
    case 8: SpawnHitEffect(e, 0, 0); break;
    case KO_MOVE_BLOW_AWAY:
    case KO_MOVE_AIR_BLOW_AWAY: HitFinisher(obj, e, obj->facing ? 128 : 0, 27); break;
    case KO_MOVE_LAUNCHER: HitFinisher(obj, e, 64, 20); break;
    case KO_MOVE_SLAM:
    case KO_MOVE_AIR_SLAM: HitFinisher(obj, e, obj->facing ? 180 : 204, 22); break;
    case KO_MOVE_BEAM:
        if (g_modeFrame % 2 == 1) SpawnHitEffect(e, 2, 0);
        // Owner hit-stop is cleared on each piece, so the stream of beam or screen-special hits
        // does not freeze Ko.
        o->hitStop = 0;
        if (g_modeFrame % 4 == 1) g_shakeTimer = 0;
        lastPiece = obj->param0 == 16;
        if (lastPiece && unarmoured) {
            SpawnHitEffect(e, 0, 0);
            SpawnHitRing(e);
            o->hitStop = 18;
            e->hitStop = 18;
            e->vx = AwayFrom(o, e) * 5.0f;
            g_shakeTimer = 28;
            // An enemy already down is blown away harder (16 instead of 5).
            if (e->state == ENEMY_STATE_DOWN) {
                e->knockback = KNOCKBACK_BLOW_AWAY;
                e->vy = -2.0f;
                e->vx = AwayFrom(o, e) * 16.0f;
            }
        }
        SetFeat(obj, 0);
        break;
    case KO_MOVE_BOMB:
        if (unarmoured) {
            // This gives a small random sideways speed and a strong lift: a speed of 50 gives vx
            // ±0.5, and a rise of 25 gives vy −11.5.
            const int negative = GetRandomUpTo(1);
            const int speed = GetRandomUpTo(64);
            e->vx = (float)((negative ? -0.01 : 0.01) * speed);
            const int rise = GetRandomUpTo(32);
            e->vy = (float)(-11 - 0.02 * rise);
            SpawnItems(e, 8);
        }
        SetFeat(obj, 1);
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        break;
    case KO_MOVE_RISING_SPIN:
        if (unarmoured) {
            e->vy = -8.0f;
            e->vx = AwayFrom(o, e) * 2.0f;
        }
        SpawnHitEffect(e, 0, 0);
        SetFeat(obj, 2);
        break;
    case KO_MOVE_FALLING_SLAM:
        if (unarmoured) {
            e->vx = AwayFrom(o, e) * 5.0f;
            SpawnItems(e, 4);
        }
        SpawnLargeHitRing(e);
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        SpawnHitFan(e, obj->facing ? 172 : 212);
        SetFeat(obj, 2);
        break;
    case KO_MOVE_RESCUE:
        if (unarmoured) {
            e->hitStop = 32;
            SpawnHitFan(e, e->angle);
        }
        SpawnHitEffect(e, 0, 0);
        SpawnHitRing(e);
        o->hitStop = 0;
        break;
    case KO_MOVE_SCREEN_SPECIAL:
    case KO_MOVE_AIR_SCREEN_SPECIAL:
        SpawnHitEffect(e, 0, 0);
        o->hitStop = 0;
        if (g_modeFrame % 4 == 1) g_shakeTimer = 0;
        // Only the piece spawned at t = 160 finishes: the ground version blows the enemy up and
        // away, the air version slams it down.
        lastPiece = obj->param0 == 160;
        if (lastPiece && unarmoured) {
            SpawnHitEffect(e, 2, 0);
            SpawnHitRing(e);
            o->hitStop = 24;
            e->hitStop = 36;
            g_shakeTimer = 32;
            e->state = ENEMY_STATE_DOWN;
            e->airborne = 1;
            e->onGround = 0;
            if (m == KO_MOVE_SCREEN_SPECIAL) {
                e->knockback = KNOCKBACK_BLOW_AWAY;
                e->vy = -10.0f;
                e->vx = AwayFrom(o, e) * 12.0f;
            } else {
                e->knockback = KNOCKBACK_SLAM;
                e->vy = 12.0f;
                e->vx = AwayFrom(o, e) * 10.0f;
            }
        }
        break;
    default: break;
    }

    // Sound by move number; moves 12, 18 and 19 play the heavy sound only for their last piece.
    switch (m) {
    case 3:
    case 4:
    case 5:
    case 9:
    case 11:
    case 13:
    case 15:
    case 16: PlaySoundEffect(SE_HIT01, 1); break;
    case 12:
    case 18:
    case 19: PlaySoundEffect(lastPiece ? SE_HIT01 : SE_HIT04, 1); break;
    default: PlaySoundEffect(SE_HIT00, 1); break;
    }
    // CP goes to the first hit of the beam, bomb or rising spin. moveFlag is set even when the
    // enemy is one of the excluded types, so such a hit still uses up the award.
    if (m >= KO_MOVE_BEAM && m <= KO_MOVE_RISING_SPIN && o->moveFlag == 0) {
        if (e->type != kTypeHul && e->type != kTypeKde && e->type != kTypeAide19)
            AwardCp(CP_AWARD_MOVE_HIT, 0);
        o->moveFlag = 1;
    }
}

// ---------------------------------------------------------------- drawing
namespace {
void DrawBeamPiece(const AttackObject* obj, int sy) {
    const int t = obj->age;
    const int x = (int)obj->x, y = (int)obj->y + sy;
    // The half-width grows 7 a tick to 21 at t = 3, is 56 at t = 4, then narrows: 28 at t = 10, 0
    // at t = 16.
    const int w = t < 4 ? 7 * t : (16 - t) * 28 / 6;
    // Facing left the band is drawn mirrored: its right end runs back.
    const int x1 = obj->facing ? x + 440 : x - 440, x2 = obj->facing ? x - 540 : x + 540;
    // The alpha flickers between 48 and 144 every two ticks and fades by (16 − t)/16.
    SetBlendMode(BLEND_MODE_ADD, ((t / 2) % 2 * 96 + 48) * (16 - t) / 16);
    DrawSpriteStretchedCam(x1, y - w, x2, y + w, EffectCell(14, 0), 1, 1);
    // The wider glow and the rotated spark are drawn only for pieces spawned on ticks 1, 5, 9 and
    // 13.
    if (obj->param0 % 4 != 1) return;
    const int w2 = (int)(1.5 * w);
    SetBlendMode(BLEND_MODE_ADD, ((t / 2) % 2 * 32 + 16) * (16 - t) / 16);
    DrawSpriteStretchedCam(x1, y - w2, x2, y + w2, EffectCell(14, 0), 1, 1);
    SetBlendMode(BLEND_MODE_ADD, 10 * (16 - t));
    const int mx = obj->facing ? x + 380 : x - 380;
    // (256 − angle) steps negates the angle: angle 32 is drawn at 224 steps.
    DrawSpriteRotatedCam(mx, y, 1.0 + 0.05f * t, (256 - obj->angle) * kAngleStep, EffectCell(15, obj->param1),
                         1, 0, 1);
}

void DrawFlyingBomb(const AttackObject* obj, int sy) {
    SetDrawFilterMode(SAMPLING_NEAREST);
    SetDrawTint(0, 0, 255);
    // The trail uses the eight past positions, the oldest faintest (alpha 128 for k = 0 down to 16
    // for k = 7). Entries not yet filled, with k ≥ age, are skipped.
    for (int k = 0; k < 8; k++) {
        if (obj->age <= k) continue;
        SetBlendMode(BLEND_MODE_ADD, 128 - 16 * k);
        DrawSpriteRotatedCam(obj->xHistory[k], obj->yHistory[k] + sy, 1.0,
                             (256 - obj->angleHistory[k]) * kAngleStep, EffectCell(31, 0), 1, 0, 1);
    }
    // Tint and blend are put back before the bomb itself is drawn.
    SetDrawTint(255, 255, 255);
    SetBlendMode(BLEND_MODE_NONE, 0);
    DrawSpriteRotatedCam((int)obj->x, (int)obj->y + sy, 1.0, (256 - obj->angle) * kAngleStep,
                         EffectCell(31, 0), 1, 0, 1);
}

void DrawScreenBeam(const AttackObject* obj, int sy) {
    const PlayerState* owner = GetHitboxOwner(obj);
    // Not drawn for its first two ticks or once the owner's tick passes 174.
    if (owner == nullptr || obj->age < 2 || owner->stateTick > 174) return;
    const int tick = owner->stateTick;
    const double angle = (256 - obj->angle) * kAngleStep;
    // Full alpha 224 through tick 150, then a fade: tick 163 gives 11 × 224 / 24 = 102.
    SetBlendMode(BLEND_MODE_ADD, tick >= 151 ? (174 - tick) * 224 / 24 : 224);
    const double scale =
        1.2f + 0.05f * ((obj->width - 40) / 8) + g_negSinTable[(obj->param1 * 32) & 255] / 256.0;
    DrawSpriteRotatedCam((int)obj->x, (int)obj->y + sy, scale, angle, EffectCell(61, obj->param1), 1, 0, 1);
    if (obj->age >= 16) return;
    // For the first 16 ticks a muzzle flash is drawn 32 along the aim from Ko, 16 up, fading with
    // age.
    const int mx = (int)(owner->x + 32 * g_cosTable[obj->angle] / 256);
    const int my = (int)(owner->y - 16 + 32 * g_negSinTable[obj->angle] / 256);
    SetBlendMode(BLEND_MODE_ADD, 10 * (16 - obj->age));
    DrawSpriteRotatedCam(mx, my + sy, 1.0 + 0.05f * obj->age, angle, EffectCell(62, obj->param1 % 4), 1, 0,
                         1);
}
} // namespace

void KoDrawHitbox(AttackObject* obj) {
    // The shake offset is added to every y drawn here; the flying bomb switches to nearest
    // sampling for itself.
    const int sy = GetScreenShakeOffset();
    SetDrawFilterMode(SAMPLING_BILINEAR);
    switch (KoMoveOf(obj)) {
    case KO_MOVE_BEAM: DrawBeamPiece(obj, sy); break;
    case KO_MOVE_BOMB:
        // Only the flying bomb is drawn; after landing, the blast is left to the effects spawned
        // there.
        if (obj->state == ATTACK_STATE_SPENT) DrawFlyingBomb(obj, sy);
        break;
    case KO_MOVE_SCREEN_SPECIAL:
    case KO_MOVE_AIR_SCREEN_SPECIAL: DrawScreenBeam(obj, sy); break;
    default: break;
    }
}
