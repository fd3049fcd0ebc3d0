// The move code of character Ve (CHARACTER_VE): follow-ups, per-move
// behaviour and frame pick. Her attack objects are in ve_hitboxes.cpp and
// ve_hitbox_draw.cpp.
#include <algorithm>
#include <cmath>

#include "enemy/enemy.h"
#include "player/characters.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/ingame_menu.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

bool IsSideTap(uint8_t tap) {
    return tap == TAP_LEFT || tap == TAP_RIGHT;
}

// Her speeds lose a share each frame (single-precision products) and stop
// below the floor.
void Damp(PlayerState* p, float factor, float floor) {
    p->vx = p->vx * factor;
    p->vy = p->vy * factor;
    // The floor test runs after the multiply, so the cut happens in the same frame: with factor
    // 0.8 and floor 0.5, a speed of 0.6 becomes 0.48 and is zeroed at once.
    if (std::fabs(p->vx) < floor) p->vx = 0.0f;
    if (std::fabs(p->vy) < floor) p->vy = 0.0f;
}

// Recoil against the facing.
float Behind(const PlayerState* p, float speed) {
    // Facing 1 is left (VeFollowUp sets 1 on TAP_LEFT), so facing left gives +speed, which pushes
    // her right, away from where she faces.
    return p->facing ? speed : -speed;
}

const EnemySlot* ChainTargetSlot() {
    // Any index at or past ENEMY_SLOT_COUNT counts as no target, so g_enemySlots is only ever
    // indexed inside its range.
    if (g_chainTarget >= ENEMY_SLOT_COUNT) return nullptr;
    return &g_enemySlots[g_chainTarget];
}

// The dive homes on the chain target while it winds up.
void SteerDive(PlayerState* p) {
    const EnemySlot* target = ChainTargetSlot();
    // Steering happens only on frames 0 and 1. From frame 2 on, the dive keeps whatever speed it
    // last had.
    if (p->frame >= 2 || target == nullptr) return;
    const float dx = target->x - p->x;
    // An axis is steered only when the gap on it is over 48 px. The speed is a sixteenth of the
    // gap, capped at 6: a target 200 px ahead gives 12.5, clamped to 6, and one 64 px behind gives
    // -4.
    if (std::fabs(dx) > 48.0f) p->vx = std::clamp(dx / 16, -6.0f, 6.0f);
    const float dy = target->y - p->y;
    if (std::fabs(dy) > 48.0f) p->vy = std::clamp(dy / 16, -6.0f, 6.0f);
}

void RunStarVolley(PlayerState* p) {
    // Fires once per frame on frames 4 to 7, at stateTick 1, passing frame - 3 (1 to 4) as the
    // param that InitStarVolley uses as k to place each shot around its ring.
    if (p->stateTick == 1 && p->frame >= 4 && p->frame <= 7) SpawnPlayerHitbox(p, p->frame - 3);
}

} // namespace

uint16_t VeFollowUp(PlayerState* p) {
    const int m = p->move;
    // No follow-up from a move up to VE_MOVE_BOMB while she is airborne, nor from any move at or
    // past VE_MOVE_SNARE.
    if ((m <= VE_MOVE_BOMB && p->airborne) || m >= VE_MOVE_SNARE) return INDEX_NONE;
    const bool up = g_holdUp[0] > 0, down = g_holdDown[0] > 0;
    // Tap commands are tried before the ordinary chains, so a valid command with stock wins over
    // the normal follow-up.
    if (p->tapWindow > 0) {
        const uint8_t last = p->lastTap, prev = p->prevTap, older = p->olderTap;
        int command = INDEX_NONE;
        // Down then a side tap, with down already released, gives the mine. She turns toward the
        // tapped side (facing 1 for left) even when the stock check below then fails.
        if (!down && prev == TAP_DOWN && IsSideTap(last)) {
            command = VE_MOVE_MINE;
            p->facing = last == TAP_LEFT ? 1 : 0;
        } else if (!up && prev == TAP_UP && IsSideTap(last)) {
            command = VE_MOVE_CLUTCH;
            p->facing = last == TAP_LEFT ? 1 : 0;
        } else if (!down && prev == TAP_DOWN && last == TAP_UP) {
            command = VE_MOVE_SNARE;
        } else if (!down && older == TAP_DOWN && IsSideTap(prev) && last == TAP_UP) {
            command = VE_MOVE_SNARE;
            p->facing = prev == TAP_LEFT ? 1 : 0;
        }
        // A command without a full STOCK_UNIT falls through to the ordinary chain below. On
        // success the window and tap history are cleared, so the same taps cannot match on the
        // next call.
        if (command != INDEX_NONE && g_stockGauge >= STOCK_UNIT) {
            p->tapWindow = 0;
            p->lastTap = p->prevTap = p->olderTap = TAP_NONE;
            SpendStock();
            return (uint16_t)command;
        }
    }
    // Every later link except the first shot's needs a chain target.
    const bool target = g_chainTarget != INDEX_NONE;
    switch (m) {
    // The first shot chains only once it has connected.
    case VE_MOVE_SHOT: return p->attackConnected ? (uint16_t)VE_MOVE_CROSS_SHOT : (uint16_t)INDEX_NONE;
    case VE_MOVE_CROSS_SHOT:
        if (!target) return INDEX_NONE;
        // Up is tested first, so holding both up and down gives the grab arc.
        return up ? VE_MOVE_GRAB_ARC : down ? VE_MOVE_BOMB : VE_MOVE_STAR_VOLLEY;
    case VE_MOVE_STAR_VOLLEY:
        if (!target) return INDEX_NONE;
        return up ? VE_MOVE_GRAB_ARC : down ? VE_MOVE_BOMB : VE_MOVE_RUSH_SHOT;
    case VE_MOVE_AIR_SHOT:
        return p->attackConnected ? (uint16_t)VE_MOVE_AIR_CROSS_SHOT : (uint16_t)INDEX_NONE;
    case VE_MOVE_AIR_CROSS_SHOT:
        if (!target) return INDEX_NONE;
        // The air chain has no up branch: down gives the dive, anything else continues the chain.
        return down ? VE_MOVE_DIVE : VE_MOVE_AIR_STAR_VOLLEY;
    case VE_MOVE_AIR_STAR_VOLLEY:
        if (!target) return INDEX_NONE;
        return down ? VE_MOVE_DIVE : VE_MOVE_AIR_RUSH_SHOT;
    default: return INDEX_NONE;
    }
}

void VeMoveBehaviour(PlayerState* p) {
    const int f = p->frame, t = p->stateTick;
    switch (p->move) {
    case VE_MOVE_CROSS_SHOT:
    case VE_MOVE_AIR_CROSS_SHOT:
        // On frame 0 tick 8 she adds the second object. With param 1, VeInitHitbox places it 42 px
        // behind the aim point and 11 px below it, flying at angle 14.
        if (f == 0 && t == 8) SpawnPlayerHitbox(p, 1);
        break;
    case VE_MOVE_STAR_VOLLEY:
        // A small recoil away from her facing at the start of frame 2, which the rush shot repeats
        // at 5.
        if (f == 2 && t == 1) p->vx = Behind(p, 1.5f);
        RunStarVolley(p);
        break;
    case VE_MOVE_AIR_STAR_VOLLEY: RunStarVolley(p); break;
    case VE_MOVE_RUSH_SHOT:
        if (f == 2 && t == 1) p->vx = Behind(p, 5.0f);
        break;
    // Her vertical speed loses a fifth each tick while the air rush shot lasts.
    case VE_MOVE_AIR_RUSH_SHOT: p->vy = p->vy * 0.8f; break;
    case VE_MOVE_DIVE: SteerDive(p); break;
    case VE_MOVE_CLUTCH_PUMMEL:
        // Frames 2-4 loop until the hold object lets go.
        if (f == 4 && t > 2) {
            p->frame = 2;
            p->stateTick = 0;
        }
        Damp(p, 0.8f, 0.5f);
        break;
    case VE_MOVE_CLUTCH:
    case VE_MOVE_CLUTCH_SLAM: Damp(p, 0.8f, 0.5f); break;
    case VE_MOVE_MINE: Damp(p, 0.7f, 0.5f); break;
    case VE_MOVE_SCREEN_SPECIAL:
        Damp(p, 0.8f, 0.4f);
        // Rewritten to 2 on every tick of these moves, so her invulnerability cannot lapse while
        // they run.
        p->invulnerableTimer = 2;
        // The special itself starts on tick 4 of frame 3, and its seeker object spawns one tick
        // later.
        if (f == 3 && t == 4) StartSpecialMove(p, SPECIAL_SCREEN);
        if (f == 3 && t == 5) SpawnPlayerHitbox(p, 0);
        break;
    case VE_MOVE_SPECIAL_BARRAGE:
    case VE_MOVE_SPECIAL_FINALE:
        Damp(p, 0.8f, 0.4f);
        p->invulnerableTimer = 2;
        break;
    default: break;
    }
}

uint8_t VePickFrame(PlayerState* p) {
    const int t = p->stateTick;
    int f = 0;
    switch (p->state) {
    // Six frames of 8 ticks each: tick 50 gives 50 / 8 = 6, and 6 % 6 = 0, so frame 0.
    case PLAYER_STATE_STAND: f = (t / 8) % 6; break;
    case PLAYER_STATE_WALK: f = (t / 5) % 6; break;
    // Frame 0 while the pre-jump timer runs, frame 2 once vy exceeds 3, otherwise frame 1.
    case PLAYER_STATE_AIR: f = p->preJumpTimer != 0 ? 0 : (p->vy > 3.0f ? 2 : 1); break;
    case PLAYER_STATE_ATTACK:
    case PLAYER_STATE_AIR_ATTACK: f = p->frame; break;
    case PLAYER_STATE_DOWN:
    case PLAYER_STATE_KO:
        // In the air, frames 0-3 advance every 6 ticks after a 12-tick delay (tick 30 gives 3). On
        // the ground, frames 4-6 start at tick 500: tick 512 gives 6, and any tick below 500
        // clamps to 4.
        f = p->airborne ? std::clamp(t / 6 - 2, 0, 3) : std::clamp((t - 500) / 6 + 4, 4, 6);
        break;
    default: f = 0; break;
    }
    // The chosen frame is also stored in drawnFrame, so callers that do not use the return value
    // still see it.
    p->drawnFrame = (uint8_t)f;
    return (uint8_t)f;
}
