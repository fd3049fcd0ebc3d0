// The partner AI: the character not under control follows the active one by
// writing its own hold counters, which its state handlers read like a pad.
#include <cstdlib>

#include "stage/stage.h"
#include "stage/tiles.h"
#include "stage/specials.h"
#include "stage/effects.h"
#include "stage/camera.h"
#include "stage/ingame_menu.h"
#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"

namespace {

// Slot 1 of each hold counter is the one this AI writes. This clears only movement and jump, so
// attack, tag, special and pause stay as they were.
void ClearDirectionsAndJump() {
    g_holdJump[1] = 0;
    g_holdRight[1] = 0;
    g_holdLeft[1] = 0;
    g_holdUp[1] = 0;
    g_holdDown[1] = 0;
}

// Releases every partner button. STAY and the input lock use it so the partner presses nothing at
// all.
void ClearAllCounters() {
    ClearDirectionsAndJump();
    g_holdAttack[1] = 0;
    g_holdTag[1] = 0;
    g_holdSpecial[1] = 0;
    g_holdPause[1] = 0;
}

// No floor in front of the partner's feet.
bool IsGapAhead(const PlayerState* p) {
    // Probes a 20 x 32 box whose centre is 32 px to the facing side and 16 px below the partner's
    // position; a result of 0 means no solid or platform tile is there.
    int x = (int)p->x + (p->facing ? -32 : 32);
    return QueryTilesInBox(x, (int)p->y + 16, 20, 32, 0, 1) == 0;
}

// dx is partner minus active, so a negative dx means the active player is to the right. The
// counter grows each frame like a held button. A dx of 0 holds left, but callers only walk when
// |dx| exceeds 32.
void WalkToward(float dx) {
    if (dx < 0.0f)
        g_holdRight[1]++;
    else
        g_holdLeft[1]++;
}

} // namespace

void UpdatePartnerAi(PlayerState* partner) {
    // In a boss area from stage 5 on, counters are left untouched until g_bossIntroFrame reaches
    // 500.
    if (g_stage >= 5 && g_bossStage > 0 && g_bossIntroFrame < 500) return;
    if (g_inputLock) {
        ClearAllCounters();
        return;
    }
    const PlayerState* active = GetActivePlayer();
    const float dx = partner->x - active->x;
    const float dy = partner->y - active->y;
    const bool activeGrounded = active->airborne == 0;

    switch (g_partnerMode) {
    case PARTNER_MODE_STAY:
        ClearAllCounters();
        // Leaves STAY only when the stock gauge is below one unit and no tag-in dash is pending.
        // It then flashes and starts a 30-frame tag cooldown.
        if (g_stockGauge < STOCK_UNIT && !g_tagInDashRequest) {
            g_partnerMode = PARTNER_MODE_FOLLOW;
            SpawnPlayerFlashEffect(partner, 0);
            g_tagCooldown = 30;
        }
        break;
    case PARTNER_MODE_FOLLOW:
        // Example: dx = -80 gives CATCH_UP. It becomes a running jump at once if the partner is
        // off a slope, dy >= 0 and there is a gap ahead.
        if (std::abs(dx) > 64.0f) {
            g_partnerMode = PARTNER_MODE_CATCH_UP;
            if (!partner->onSlope && dy >= 0.0f && IsGapAhead(partner)) {
                g_partnerMode = PARTNER_MODE_RUNNING_JUMP;
                break;
            }
        }
        if (std::abs(dy) > 64.0f && activeGrounded) {
            if (dy < 0.0f) {
                if (!partner->onSlope) g_partnerMode = PARTNER_MODE_DROP_DOWN;
            } else {
                // A mode set to CATCH_UP earlier this frame turns into a running jump instead of a
                // standing one.
                g_partnerMode =
                    g_partnerMode == PARTNER_MODE_CATCH_UP ? PARTNER_MODE_RUNNING_JUMP : PARTNER_MODE_JUMP_UP;
            }
        }
        break;
    case PARTNER_MODE_CATCH_UP:
        if (std::abs(dx) > 64.0f) {
            WalkToward(dx);
        } else {
            g_holdRight[1] = 0;
            g_holdLeft[1] = 0;
            g_partnerMode = PARTNER_MODE_FOLLOW;
        }
        // The gap and height checks below run only when dy >= 0.
        if (dy < 0.0f) break;
        if (g_partnerMode == PARTNER_MODE_CATCH_UP && !partner->onSlope && IsGapAhead(partner))
            g_partnerMode = PARTNER_MODE_RUNNING_JUMP;
        else if (std::abs(dy) > 64.0f && activeGrounded && g_partnerMode == PARTNER_MODE_CATCH_UP)
            g_partnerMode = PARTNER_MODE_RUNNING_JUMP;
        break;
    case PARTNER_MODE_JUMP_UP:
        if (std::abs(dy) > 32.0f && activeGrounded) {
            g_holdJump[1]++;
            // After 16 jump frames, once dy > 0 and the partner is falling (vy > 0), control
            // passes to AIR_STEER with the counter reset.
            if (g_holdJump[1] > 16 && dy > 0.0f && partner->vy > 0.0f) {
                g_holdJump[1] = 0;
                g_partnerMode = PARTNER_MODE_AIR_STEER;
            }
        } else {
            g_holdJump[1] = 0;
            g_partnerMode = PARTNER_MODE_FOLLOW;
        }
        break;
    case PARTNER_MODE_RUNNING_JUMP:
        g_holdJump[1]++;
        // The jump is abandoned if the partner is on the ground after 16 frames, or is within 32
        // px horizontally.
        if (std::abs(dx) > 32.0f && (g_holdJump[1] <= 16 || partner->airborne)) {
            WalkToward(dx);
            if (dy > 0.0f && partner->vy > 0.0f) {
                g_holdJump[1] = 0;
                g_partnerMode = PARTNER_MODE_AIR_STEER;
            }
        } else {
            g_holdJump[1] = 0;
            g_holdRight[1] = 0;
            g_holdLeft[1] = 0;
            g_partnerMode = PARTNER_MODE_FOLLOW;
        }
        break;
    case PARTNER_MODE_DROP_DOWN:
        g_holdDown[1]++;
        g_holdJump[1]++;
        // Down and jump are held for 17 frames. The jump counter is not reset, so JUMP_UP
        // continues counting from 17.
        if (g_holdJump[1] > 16) {
            g_holdDown[1] = 0;
            g_holdRight[1] = 0;
            g_holdLeft[1] = 0;
            g_partnerMode = PARTNER_MODE_JUMP_UP;
        }
        break;
    case PARTNER_MODE_AIR_STEER:
        if ((std::abs(dx) <= 64.0f && dy <= 16.0f) || dy < 0.0f) {
            ClearDirectionsAndJump();
            g_partnerMode = PARTNER_MODE_FOLLOW;
            break;
        }
        g_holdJump[1]++;
        // Directions are picked once, on counter frame 1, toward a point 16 above the active
        // player. Example: direction 192 gives d = 81, which is octant 2, so up only. Direction 64
        // gives d = 209, octant 6. That case resets the counter, so the choice is retried next
        // frame.
        if (g_holdJump[1] == 1) {
            int direction =
                GetDirectionBetween((int)partner->x, (int)partner->y, (int)active->x, (int)(active->y - 16));
            int d = ((257 - direction) % 256 + 16) % 256;
            int octant = d / 32;
            if (octant == 0 || octant == 1 || octant == 7) g_holdRight[1] = 1;
            if (octant >= 1 && octant <= 3) g_holdUp[1] = 1;
            if (octant >= 3 && octant <= 5) g_holdLeft[1] = 1;
            if (octant == 6) {
                g_holdJump[1] = 0;
                break;
            }
        }
        if (g_holdJump[1] > 16 && !partner->airborne) {
            ClearDirectionsAndJump();
            g_partnerMode = PARTNER_MODE_FOLLOW;
        }
        break;
    default: break;
    }
}
