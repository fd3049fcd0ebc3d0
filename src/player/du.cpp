// The move code of character Du (CHARACTER_DU): follow-ups, per-move
// behaviour and frame pick. Her attack objects are in du_hitboxes.cpp and
// du_hitbox_draw.cpp.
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

// Scales both speeds by factor, then zeroes each one whose size falls below floor; with 0.8 and
// 0.5, a vx of 0.6 becomes 0.48 and so 0.
void Damp(PlayerState* p, float factor, float floor) {
    p->vx = p->vx * factor;
    p->vy = p->vy * factor;
    if (std::fabs(p->vx) < floor) p->vx = 0.0f;
    if (std::fabs(p->vy) < floor) p->vy = 0.0f;
}

// Facing 1, which DuFollowUp sets for a left tap, gives +speed, so the push runs opposite to where
// she faces.
float Behind(const PlayerState* p, float speed) {
    return p->facing ? speed : -speed;
}

void Spawn(PlayerState* p, int param) {
    SpawnPlayerHitbox(p, param);
}

const EnemySlot* ChainTargetSlot() {
    if (g_chainTarget >= ENEMY_SLOT_COUNT) return nullptr;
    return &g_enemySlots[g_chainTarget];
}

// The shot's volley: the first shot is frame 3's spawn mark, the rest come
// off the long frame, closer together when charged.
void RunShot(PlayerState* p, int f, int t) {
    // Only frame 4, up to tick 12. Charged, ticks 2, 5, 8 and 11 spawn params 1 to 4; uncharged,
    // tick 5 spawns param 1 and tick 11 param 2.
    if (f != 4 || t > 12) return;
    if (p->chargeFrames > 0) {
        if (t % 3 == 2) Spawn(p, t / 3 + 1);
    } else if (t == 5 || t == 11) {
        Spawn(p, t / 6 + 1);
    }
}

void RunUppercut(PlayerState* p, int f, int t) {
    // Frames 0 to 3 cut vy by 10% a tick and, on ticks 0 and 1, reset invulnerability to 24; later
    // frames take 0.15 off vy each tick.
    if (f <= 3) {
        if (t <= 1) p->invulnerableTimer = 24;
        p->vy = p->vy * 0.9f;
    } else {
        p->vy = (float)(p->vy - 0.15); // the difference is taken in double, like the others
    }
}

void RunRain(PlayerState* p, int f, int t) {
    Damp(p, 0.8f, 0.5f);
    if (f == 0 && t == 1) {
        const EnemySlot* target = ChainTargetSlot();
        // A chain target between x 0 and 800 becomes the aim, else 240 px ahead (+240 facing 0,
        // -240 facing 1); DuInitHitbox places each rain hitbox at this moveWorkX.
        if (g_chainTarget != INDEX_NONE && target != nullptr && target->x > 0.0f && target->x < 800.0f)
            p->moveWorkX = target->x;
        else
            p->moveWorkX = p->x + 240.0f * (1 - 2 * p->facing);
        SpawnEffect(p->moveWorkX, (float)p->index, 52, 128, 0, 0);
    }
    // Frames 0 to 2 only set the aim.
    if (f < 3) return;
    // Drops fall onto the aim from above and rise from below. Several draws
    // in one spawn's arguments are taken from the last argument to the first:
    // speed, then y, then x.
    for (int k = 0; k < 2; k++) {
        const int ds = GetRandomUpTo(16);
        const int dy = GetRandomUpTo(300);
        const int dx = GetRandomUpTo(48);
        const float y = k == 0 ? (float)(dy - 180) : (float)(dy + 160);
        SpawnMovingEffect(p->moveWorkX - 24 + dx, y, ds * 0.5f + 42, 192, 53, 12, true, 0);
    }
    // Hitboxes on odd ticks 11 to 59, 25 in all for a run through tick 59.
    if (t % 2 == 1 && t > 10 && t < 60) Spawn(p, 0);
}

void RunScreenSpecial(PlayerState* p, int f, int t) {
    Damp(p, 0.8f, 0.4f);
    p->invulnerableTimer = 2;
    if (f == 1 && t == 4) StartSpecialMove(p, SPECIAL_SCREEN);
    if (f < 2) return;
    // From frame 2, two streaks on ticks 1, 4, 7 … 118; the flash and sound come only with frame
    // 2's first pair.
    if (t <= 120 && t % 3 == 1) {
        if (f == 2 && t == 1) {
            SpawnEffect(p->x, p->y + 16, 83, 320, p->index, 0);
            g_flashTimer = 6;
            g_flashLength = 6;
            PlaySoundEffect(SE_SPEL03, 1);
        }
        Spawn(p, 0);
        Spawn(p, 1);
    }
    const EnemySlot* target = ChainTargetSlot();
    // At tick 130 the move becomes the finale when a chain is running and its airborne target's y
    // is more than 240 below her y.
    if (t == 130 && g_chainCount > 0 && target != nullptr && target->airborne && p->y - target->y > 240.0f) {
        p->move = DU_MOVE_SPECIAL_FINALE;
        // Frame and tick restart so the finale plays from its first frame.
        p->action = (uint8_t)(p->move + PLAYER_ACTION_FIRST_MOVE);
        p->frame = 0;
        p->stateTick = 0;
    }
}

void RunSpecialFinale(PlayerState* p, int f, int t) {
    Damp(p, 0.8f, 0.4f);
    p->invulnerableTimer = 2;
    if (f < 5 && g_tagCooldown < 2) g_tagCooldown = 2;
    if (f == 3 && t == 4) {
        g_freezeTimer = 64;
        g_darkTimer = 0;
        g_flashTimer = 12;
        g_flashLength = 16;
        SpawnSpecialStartBurst((int)p->x, (int)(p->y - 16), 0);
        PlaySoundEffect(SE_SPEL00, 1);
        if (IsActivePlayer(p)) {
            g_zoomPulseTimer = (int8_t)160; // the pulse timer is 8-bit: this is the deep zoom
            g_cameraMode = CAMERA_MODE_ACTIVE_PLAYER;
        }
    }
    // From frame 5 up to tick 90, two streaks every tick with the shake held at 8 or more.
    if (f >= 5 && t <= 90) {
        if (f == 5 && t == 1) {
            g_flashTimer = 12;
            g_flashLength = 14;
            PlaySoundEffect(SE_SPEL04, 1);
        }
        Spawn(p, 0);
        Spawn(p, 1);
        if (g_shakeTimer < 8) g_shakeTimer = 8;
    }
}

} // namespace

// Returns the move to chain into, or INDEX_NONE; moves 0 to 4 chain nothing in the air. Tap
// commands come first, each with its first direction no longer held: down then side gives rain, up
// then side the time bomb, down then up or down-side-up the orbs. A command needs a stock unit and
// no special move running, else the plain chain below applies.
uint16_t DuFollowUp(PlayerState* p) {
    const int m = p->move;
    if (m <= DU_MOVE_UPPERCUT && p->airborne) return INDEX_NONE;
    const bool up = g_holdUp[0] > 0, down = g_holdDown[0] > 0;
    if (p->tapWindow > 0) {
        const uint8_t last = p->lastTap, prev = p->prevTap, older = p->olderTap;
        int command = INDEX_NONE, turnTo = TAP_NONE;
        if (!down && prev == TAP_DOWN && IsSideTap(last)) {
            command = DU_MOVE_RAIN;
            turnTo = last;
        } else if (!up && prev == TAP_UP && IsSideTap(last)) {
            command = DU_MOVE_TIME_BOMB;
            turnTo = last;
        } else if (!down && prev == TAP_DOWN && last == TAP_UP) {
            command = DU_MOVE_ORBS;
        } else if (!down && older == TAP_DOWN && IsSideTap(prev) && last == TAP_UP) {
            command = DU_MOVE_ORBS;
            turnTo = prev;
        }
        // A side tap turns her only while the current move id is below 12.
        if (command != INDEX_NONE && m < 12 && turnTo != TAP_NONE) p->facing = turnTo == TAP_LEFT ? 1 : 0;
        if (command != INDEX_NONE && !IsSpecialMove(p) && g_stockGauge >= STOCK_UNIT) {
            p->tapWindow = 0;
            // Clears the tap history so the same taps cannot fire a second command.
            p->lastTap = p->prevTap = p->olderTap = TAP_NONE;
            SpendStock();
            return (uint16_t)command;
        }
    }
    switch (m) {
    // Up is tested before down, so holding both picks the eruption.
    case DU_MOVE_SHOT: return up ? DU_MOVE_ERUPTION : down ? DU_MOVE_UPPERCUT : DU_MOVE_WAVE;
    case DU_MOVE_WAVE: return up ? DU_MOVE_ERUPTION : down ? DU_MOVE_UPPERCUT : DU_MOVE_HEAVY_SHOT;
    case DU_MOVE_AIR_SHOT: return down ? DU_MOVE_AIR_UPPERCUT : DU_MOVE_AIR_WAVE;
    case DU_MOVE_AIR_WAVE: return down ? DU_MOVE_AIR_UPPERCUT : DU_MOVE_AIR_HEAVY_SHOT;
    default: return INDEX_NONE;
    }
}

// Runs each tick with f the frame and t the state tick; air variants cut vy by 20% every tick.
void DuMoveBehaviour(PlayerState* p) {
    const int f = p->frame, t = p->stateTick;
    switch (p->move) {
    case DU_MOVE_AIR_SHOT:
        p->vy = p->vy * 0.8f;
        RunShot(p, f, t);
        break;
    case DU_MOVE_SHOT: RunShot(p, f, t); break;
    case DU_MOVE_AIR_WAVE:
        p->vy = p->vy * 0.8f;
        if (f == 4 && t == 1) p->vx = Behind(p, 2.5f);
        break;
    case DU_MOVE_WAVE:
        if (f == 4 && t == 1) p->vx = Behind(p, 2.5f);
        break;
    case DU_MOVE_HEAVY_SHOT:
        if (f == 3 && t == 1) p->vx = Behind(p, 5.0f);
        break;
    case DU_MOVE_AIR_HEAVY_SHOT: p->vy = p->vy * 0.8f; break;
    case DU_MOVE_ERUPTION:
        if (f == 1 && t == 1) {
            Spawn(p, 0);
            Spawn(p, 1);
        }
        // InitEruption places pillars by param: 0 and 1 stop 48 px to +x and -x of her, the
        // charged 2 and 3 at 96 px.
        if (f == 3 && t == 1 && p->chargeFrames > 0) {
            Spawn(p, 2);
            Spawn(p, 3);
        }
        break;
    case DU_MOVE_UPPERCUT:
    case DU_MOVE_AIR_UPPERCUT: RunUppercut(p, f, t); break;
    case DU_MOVE_RAIN: RunRain(p, f, t); break;
    case DU_MOVE_TIME_BOMB: Damp(p, 0.8f, 0.5f); break;
    case DU_MOVE_ORBS:
        Damp(p, 0.8f, 0.5f);
        if (f == 4 && t == 1) {
            // DuInitHitbox spreads these eight 32 angle steps apart.
            for (int k = 0; k < 8; k++)
                Spawn(p, k);
            if (!p->airborne) p->vx = Behind(p, 6.0f);
        }
        break;
    case DU_MOVE_SCREEN_SPECIAL: RunScreenSpecial(p, f, t); break;
    case DU_MOVE_SPECIAL_FINALE: RunSpecialFinale(p, f, t); break;
    default: break;
    }
}

uint8_t DuPickFrame(PlayerState* p) {
    const int t = p->stateTick;
    int f = 0;
    switch (p->state) {
    case PLAYER_STATE_STAND: f = (t / 8) % 6; break;
    case PLAYER_STATE_WALK: f = (t / 6) % 4; break;
    case PLAYER_STATE_AIR: f = p->preJumpTimer != 0 ? 0 : (p->vy > 3.0f ? 2 : 1); break;
    case PLAYER_STATE_ATTACK:
    case PLAYER_STATE_AIR_ATTACK: {
        // The special's frames follow its slot's time left, cycling 0 to 2 every 5 units, or 3 to
        // 5 for the finale from its frame 3; an index past the slots reads 0.
        const int left = p->index < SPECIAL_SLOT_COUNT ? g_specialSlots[p->index].timeLeft : 0;
        if (p->move == DU_MOVE_SCREEN_SPECIAL)
            f = (left / 5) % 3;
        else if (p->move == DU_MOVE_SPECIAL_FINALE && p->frame >= 3)
            f = (left / 5) % 3 + 3;
        else
            f = p->frame;
        break;
    }
    case PLAYER_STATE_DOWN:
    case PLAYER_STATE_KO:
        if (p->airborne) {
            // Airborne: ticks 0 to 4 show 0, 5 to 14 show 1, then one more every 5 ticks, reaching
            // 4 at tick 25.
            const int e = t / 5 - 1;
            f = e < 0 ? 0 : e == 0 ? 1 : std::min(e, 4);
        } else {
            // On the ground it stays 5 through tick 504, then steps every 5 ticks: tick 510 gives
            // 7, and 10 from tick 525.
            f = std::clamp((t - 500) / 5 + 5, 5, 10);
        }
        break;
    default: f = 0; break;
    }
    p->drawnFrame = (uint8_t)f;
    return (uint8_t)f;
}
