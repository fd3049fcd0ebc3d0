// State handlers of the player records outside the attack states: stand,
// walk and air, run and dash, the tag-in dash, hurt, down and KO; and the
// pieces every state shares: command taps, gravity and the map collision.
#include <cmath>
#include <cstring>

#include "player/characters.h"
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

// Counter set a record reads: the pad for the character under control, the
// partner AI's for the other.
int PadOf(const PlayerState* p) {
    return IsActivePlayer(p) ? 0 : 1;
}

float WalkSpeed(const PlayerState* p) {
    return g_playerMotion[p->index & 1][MOTION_WALK];
}
float JumpSpeed(const PlayerState* p) {
    return g_playerMotion[p->index & 1][MOTION_JUMP];
}
float Gravity(const PlayerState* p) {
    return g_playerMotion[p->index & 1][MOTION_GRAVITY];
}
float DashSpeed(const PlayerState* p) {
    return g_playerMotion[p->index & 1][MOTION_DASH];
}

// Horizontal aims of the homing moves, by character (Ko, Ve, Du).
const int kHomingDashAim[3] = {8, 64, 160};
const int kAirHomingArrivalX[3] = {8, 96, 256};
const int kAirHomingArrivalY[3] = {0, 0, -32};
const int kTagInAim[3] = {8, 96, 256};

int CharacterRow(const PlayerState* p) {
    return p->character <= CHARACTER_DU ? p->character : 0;
}

// The chain target's slot, or null when there is none or the number is not a slot.
EnemySlot* GetChainTargetSlot() {
    if (g_chainTarget >= ENEMY_SLOT_COUNT) return nullptr;
    return &g_enemySlots[g_chainTarget];
}

void ClearSmallVelocity(PlayerState* p) {
    if (std::fabs(p->vx) < 0.2f) p->vx = 0.0f;
    if (std::fabs(p->vy) < 0.2f) p->vy = 0.0f;
}

void StartJump(PlayerState* p) {
    p->state = PLAYER_STATE_AIR;
    p->action = PLAYER_ACTION_AIR;
    p->preJumpTimer = 4;
}

void StartDropThrough(PlayerState* p) {
    if (p->onSlope) return;
    p->state = PLAYER_STATE_AIR;
    p->action = PLAYER_ACTION_AIR;
    p->airborne = 1;
    p->stateTick = 0;
    g_dropThroughRequest = 1;
    p->tapWindow = 0;
    p->vy = 1.0f;
    p->airTimer = 0;
}

// Puts a record into the dash state at rest, heading `angle`.
static void EnterDash(PlayerState* p, uint8_t angle, uint8_t kind) {
    p->dashAngle = angle;
    p->state = PLAYER_STATE_DASH;
    p->action = PLAYER_ACTION_DASH;
    p->vx = 0.0f;
    p->vy = 0.0f;
    p->stateTick = 0;
    p->tapWindow = 0;
    p->dashKind = kind;
}

void StartAirDash(PlayerState* p, int pad) {
    EnterDash(p, GetDashAngle(pad, p->dashAngle), DASH_KIND_NONE);
}

// End of a dash or run by release or by its time: into the air state, the
// map collision lands it.
void EndDashIntoAir(PlayerState* p) {
    p->state = PLAYER_STATE_AIR;
    p->action = PLAYER_ACTION_AIR;
    p->vx *= 0.5f;
    p->vy *= 0.5f;
    p->stateTick = 0;
    p->invulnerableTimer = 0;
}

void EndDashStanding(PlayerState* p) {
    p->state = PLAYER_STATE_STAND;
    p->action = PLAYER_ACTION_STAND;
    p->vx = 0.0f;
    p->vy = 0.0f;
    p->stateTick = 0;
    p->invulnerableTimer = 0;
}

void FaceToward(PlayerState* p, float targetX) {
    p->facing = (targetX - p->x > 0.0f) ? 0 : 1;
}

bool IsRescueRequested(PlayerState* p) {
    PlayerState* partner = GetPartnerPlayer();
    return g_holdDown[0] > 0 && g_holdSpecial[0] == 1 && IsActivePlayer(p) && g_specialGauge >= 1000 &&
           partner->hp > 0 && partner->state < PLAYER_STATE_HURT;
}

void ReleaseHold(PlayerState* p) {
    p->reaction = KNOCKBACK_LAUNCH;
    p->hitStop = 16;
}

int PlayFrame() {
    return g_modeFrame - g_bossIntroFrame;
}

} // namespace

uint8_t GetDashAngle(int pad, uint8_t current) {
    bool right = g_holdRight[pad] > 0, left = g_holdLeft[pad] > 0;
    if (g_holdDown[pad] > 0) return right ? 224 : (left ? 160 : 192);
    if (g_holdUp[pad] > 0) return right ? 32 : (left ? 96 : 64);
    if (right) return 0;
    if (left) return 128;
    return current;
}

// ---------------------------------------------------------------- command taps
void ReadCommandTaps(PlayerState* p) {
    if (!IsActivePlayer(p)) return;
    int pressed = 0;
    uint8_t tap = TAP_NONE;
    if (g_holdRight[0] == 1) {
        pressed++;
        tap = TAP_RIGHT;
    }
    if (g_holdLeft[0] == 1) {
        pressed++;
        tap = TAP_LEFT;
    }
    if (g_holdUp[0] == 1) {
        pressed++;
        tap = TAP_UP;
    }
    if (g_holdDown[0] == 1) {
        pressed++;
        tap = TAP_DOWN;
    }
    if (pressed == 1) {
        p->olderTap = p->prevTap;
        p->prevTap = p->lastTap;
        p->lastTap = tap;
        p->tapWindow = 12;
    } else if (p->tapWindow == 0 && p->prevTap == TAP_NONE && p->olderTap == TAP_NONE) {
        bool held = false;
        switch (p->lastTap) {
        case TAP_RIGHT: held = g_holdRight[0] > 0; break;
        case TAP_LEFT: held = g_holdLeft[0] > 0; break;
        case TAP_UP: held = g_holdUp[0] > 0 && !p->airDashUsed; break;
        case TAP_DOWN: held = g_holdDown[0] > 0; break;
        default: held = true; break;
        }
        if (!held) p->lastTap = TAP_NONE;
    }
    if (g_freezeTimer <= 0 && p->tapWindow > 0 && p->state <= PLAYER_STATE_WALK) {
        bool runRight = p->prevTap == TAP_RIGHT && p->lastTap == TAP_RIGHT;
        bool runLeft = p->prevTap == TAP_LEFT && p->lastTap == TAP_LEFT;
        if (runRight || runLeft) {
            p->state = PLAYER_STATE_RUN;
            p->action = PLAYER_ACTION_DASH;
            p->facing = runRight ? 0 : 1;
            p->dashAngle = runRight ? 0 : 128;
            p->vx = 0.0f;
            p->vy = 0.0f;
            p->stateTick = 0;
            p->lastTap = p->prevTap = p->olderTap = TAP_NONE;
            p->tapWindow = 0;
            p->dashKind = DASH_KIND_NONE;
            return;
        }
    }
    if (p->tapWindow > 0) p->tapWindow--;
    if (p->tapWindow == 0) {
        p->prevTap = TAP_NONE;
        p->olderTap = TAP_NONE;
    }
}

// ---------------------------------------------------------------- stand, walk and air
void UpdatePlayerGround(PlayerState* p) {
    const bool active = IsActivePlayer(p);
    const int pad = active ? 0 : 1;
    PlayerState* other = active ? GetPartnerPlayer() : GetActivePlayer();

    // 1. Walk target. The partner never walks faster than the character it follows.
    float walk = WalkSpeed(p);
    if (!active && WalkSpeed(other) < walk) walk = WalkSpeed(other);
    float w = 0.0f;
    bool right = g_holdRight[pad] > 0, left = g_holdLeft[pad] > 0;
    if (right && !left) {
        w = walk;
        p->facing = 0;
    } else if (left && !right) {
        w = -walk;
        p->facing = 1;
    }
    if (w != 0.0f) {
        if (!p->airborne && p->preJumpTimer == 0) {
            p->state = PLAYER_STATE_WALK;
            p->action = PLAYER_ACTION_WALK;
        }
    } else if (!p->airborne && p->preJumpTimer == 0 && p->state != PLAYER_STATE_STAND) {
        p->state = PLAYER_STATE_STAND;
        p->stateTick = 0;
        p->action = PLAYER_ACTION_STAND;
    }

    p->stateTick++;

    // 3. The pre-jump frames: only drift, an attack press and the move.
    if (p->preJumpTimer > 0) {
        if (p->airborne)
            p->preJumpTimer = 0;
        else
            p->preJumpTimer--;
        if (p->preJumpTimer == 0 && !p->airborne) {
            if (p->airDashUsed && p->dashKind == DASH_KIND_HOMING) {
                p->vy = -p->homingCurve * (float)(p->homingTime * p->homingTime);
            } else if (p->airDashUsed) {
                p->vy = (float)(-1.9 * (double)JumpSpeed(p)); // the launcher jump
            } else {
                p->vy = -JumpSpeed(p);
                p->dashKind = DASH_KIND_NONE;
            }
            p->airborne = 1;
            p->onSlope = 0;
            p->airTimer = 12;
            p->stateTick = 0;
            SpawnJumpDust(p);
            PlaySoundEffect(SE_JUMP, 1);
        }
        const int kNow = p->airborne ? 12 : 2;
        p->vx = (kNow * p->vx + w) / (kNow + 1);
        if (std::fabs(p->vx) < 0.2f) p->vx = 0.0f;
        if (active && g_holdAttack[0] == 1) StartPlayerMove(p, MOVE_REQUEST_ATTACK);
        p->x += p->vx;
        p->y += p->vy;
        return;
    }

    if (!p->airborne) {
        // 4. On the ground: jump or drop through.
        if (active) {
            if (g_holdJump[0] == 1) {
                if (g_holdDown[0] > 0)
                    StartDropThrough(p);
                else
                    StartJump(p);
            }
        } else {
            if (g_partnerMode == PARTNER_MODE_STAY && g_modeFrame % 4 == 0 && g_areaEndCounter == 0) {
                SpawnStayMarkerEffect(p);
                FaceToward(p, other->x);
            }
            if (g_holdJump[1] == 1) {
                if (g_holdDown[1] > 0)
                    StartDropThrough(p);
                else
                    StartJump(p);
            }
        }
    } else if (active && p->airDashUsed && p->dashKind == DASH_KIND_HOMING) {
        // 5. The homing jump steers to its target and lands the dash attack.
        EnemySlot* target = GetChainTargetSlot();
        if (target == nullptr) {
            p->airDashUsed = 0;
            p->dashKind = DASH_KIND_NONE;
        } else if (g_holdAttack[0] == 1) {
            p->vx = (float)(p->vx * 0.7);
            p->vy = (float)(p->vy * 0.7);
            p->dashKind = DASH_KIND_NONE;
        } else {
            FaceToward(p, target->x);
            int row = CharacterRow(p);
            float dx = (float)(p->facing ? -kAirHomingArrivalX[row] : kAirHomingArrivalX[row]);
            float dy = (float)kAirHomingArrivalY[row];
            if (std::fabs(p->x + dx - target->x) < 96.0f && std::fabs(p->y + dy - target->y) < 48.0f) {
                p->vx = (float)(p->vx * 0.1);
                p->vy = (float)(p->vy * 0.1);
                p->stateTick = 0;
                p->invulnerableTimer = 0;
                p->dashKind = DASH_KIND_NONE;
                StartPlayerMove(p, MOVE_REQUEST_DASH_ATTACK);
                return;
            }
        }
    } else if (active) {
        if (g_holdJump[0] == 1 && IsDirectionHeld()) StartAirDash(p, 0);
    } else {
        bool anyDirection = g_holdRight[1] > 0 || g_holdLeft[1] > 0 || g_holdUp[1] > 0 || g_holdDown[1] > 0;
        if (g_holdJump[1] == 1 && anyDirection) StartAirDash(p, 1);
    }

    // 6-7. Moves and specials of the character under control.
    if (active && g_holdAttack[0] == 1) StartPlayerMove(p, MOVE_REQUEST_ATTACK);
    if (active && g_holdSpecial[0] == 1 && g_specialGauge >= 1000) {
        if (g_holdDown[0] > 0) {
            if (other->hp <= 0 && other->stateTick > 500 && !p->airborne && !other->airborne &&
                std::fabs(p->x - other->x) < 42.0f && std::fabs(p->y - other->y) < 16.0f)
                StartPlayerMove(p, MOVE_REQUEST_TEAM_MOVE);
        } else if (g_bossPhase.hold == 0 && g_areaEndCounter == 0) {
            StartPlayerMove(p, MOVE_REQUEST_SCREEN_SPECIAL);
            g_tagCooldown = 2;
        }
    }

    // 8. Motion.
    const int k = p->airborne ? 12 : 2;
    p->vx = (k * p->vx + w) / (k + 1);
    if (std::fabs(p->vx) < 0.2f) p->vx = 0.0f;
    p->x += p->vx;
    p->y += p->vy;

    // 9. Stock refill while no combo runs.
    PlayerState* partner = GetPartnerPlayer();
    EnemySlot* target = GetChainTargetSlot();
    const int stockMax = g_maxStocks * STOCK_UNIT;
    if (partner->state != PLAYER_STATE_ATTACK && partner->state != PLAYER_STATE_AIR_ATTACK &&
        (target == nullptr || target->state < ENEMY_STATE_HURT) && active && g_stockGauge < stockMax) {
        int gain = (g_stockGauge / STOCK_UNIT) * STOCK_UNIT == g_stockAtLastSpend ? 2 : 6;
        int stock = g_stockGauge + gain;
        g_stockGauge = (uint16_t)(stock > stockMax ? stockMax : stock);
    }

    // 10. Tag switch, or with down held the stay toggle; neither spends stock.
    if (active && partner->hp > 0 && g_stockGauge >= STOCK_UNIT && g_tagCooldown == 0 && g_holdTag[0] == 1) {
        if (g_holdDown[0] > 0) {
            if (g_partnerMode == PARTNER_MODE_STAY) {
                g_partnerMode = PARTNER_MODE_FOLLOW;
                SpawnPlayerFlashEffect(partner, 0);
                SpawnPlayerPopup(partner, POPUP_FOLLOW);
            } else {
                g_partnerMode = PARTNER_MODE_STAY;
                SpawnPlayerFlashEffect(partner, 1);
                SpawnPlayerPopup(partner, POPUP_STAY);
            }
            g_tagCooldown = 16;
            return;
        }
        SwapActivePlayer(false);
        if (g_partnerMode != PARTNER_MODE_STAY) g_partnerMode = PARTNER_MODE_FOLLOW;
        g_tagBonusArmed = 1;
        g_framesSinceTag = 0;
        if (g_tagFlashTimer < 4) g_tagFlashTimer = 4;
    }
}

// ---------------------------------------------------------------- run and dash
// Ends a homing dash: in the air the speed is cut to `keep` of itself and the
// character falls on; on the ground it stops and stands.
static void EndHomingDash(PlayerState* p, double keep) {
    if (p->airborne) {
        p->vx = (float)(p->vx * keep);
        p->vy = (float)(p->vy * keep);
        p->state = PLAYER_STATE_AIR;
        p->action = PLAYER_ACTION_AIR;
    } else {
        p->state = PLAYER_STATE_STAND;
        p->action = PLAYER_ACTION_STAND;
        p->vx = 0.0f;
        p->vy = 0.0f;
    }
    p->stateTick = 0;
    p->invulnerableTimer = 0;
}

void UpdatePlayerDash(PlayerState* p) {
    const int pad = PadOf(p);
    if (p->stateTick <= 1) p->invulnerableTimer = 26;
    if (p->stateTick == 4) {
        p->airborne = 1;
        p->airDashUsed = 0;
        p->onSlope = 0;
        p->airTimer = 0;
        p->vx = DashSpeed(p) * g_cosTable[p->dashAngle] / 256;
        p->vy = DashSpeed(p) * g_negSinTable[p->dashAngle] / 256;
        PlaySoundEffect(SE_BURST, 1);
        SpawnDashBurst(p);
    }
    const bool homing = p->dashKind == DASH_KIND_HOMING;
    if (homing) {
        EnemySlot* target = GetChainTargetSlot();
        if (target == nullptr) {
            EndHomingDash(p, 0.2);
            return;
        }
        p->airborne = 1;
        g_dropThroughRequest = 1;
        FaceToward(p, target->x);
        float aim = (float)kHomingDashAim[CharacterRow(p)];
        if (p->facing) aim = -aim;
        int direction = GetDirectionBetween((int)(p->x + aim), (int)p->y, (int)target->x, (int)target->y);
        p->dashAngle = (uint8_t)((257 - direction) % 256);
        p->vx = DashSpeed(p) * g_cosTable[p->dashAngle] / 256;
        p->vy = DashSpeed(p) * g_negSinTable[p->dashAngle] / 256;
        if (std::fabs(p->x + aim - target->x) < 48.0f && std::fabs(p->y - target->y) < 28.0f) {
            EndHomingDash(p, 0.1);
            StartPlayerMove(p, MOVE_REQUEST_DASH_ATTACK);
            return;
        }
    } else if (p->stateTick > 4) {
        // A dash that met something on its way stops.
        bool xStill = p->xHistory[0] == p->xHistory[1];
        bool yStill = p->yHistory[0] == p->yHistory[1];
        if ((xStill && yStill) || (p->dashAngle % 64 == 32 && (xStill || yStill))) {
            EndDashStanding(p);
            return;
        }
    }

    if (p->stateTick < 4) {
        p->vx = p->vx * 8 / 9;
        p->vy = p->vy * 8 / 9;
    } else if (p->stateTick > 8 && p->stateTick < 16 && !homing) {
        p->vx = p->vx * 18 / 19;
        p->vy = p->vy * 18 / 19;
    }
    ClearSmallVelocity(p);
    if (p->stateTick > 4 && g_modeFrame % 2 == 0) SpawnDashDebris(p);
    p->x += p->vx;
    p->y += p->vy;

    if (p->stateTick >= 8) {
        bool released;
        if (p->state == PLAYER_STATE_DASH)
            released = p->dashKind == DASH_KIND_NONE ? g_holdJump[pad] == 0 : g_holdTag[pad] == 0;
        else
            released = p->facing == 0 ? g_holdRight[pad] == 0 : g_holdLeft[pad] == 0;
        if (released) {
            EndDashIntoAir(p);
            return;
        }
    }
    if (p->stateTick >= 4 && !p->airborne) {
        p->vx *= 0.5f;
        p->vy = 0.0f;
        p->state = PLAYER_STATE_STAND;
        p->action = PLAYER_ACTION_STAND;
        p->stateTick = 0;
        p->invulnerableTimer = 0;
        return;
    }
    p->stateTick++;
    int length = 32 + (p->character == CHARACTER_KO ? 4 : 0) + (homing ? 16 : 0);
    if (p->stateTick == length) EndDashIntoAir(p);
}

// ---------------------------------------------------------------- tag-in dash
namespace {

// Runs the down-state update on a copy of the target to find when it crosses
// the aim point. Nothing of the real game may change meanwhile: the enemy
// code sees the prediction flag, and the run state, the attack objects and
// the slots are put back afterwards in case anything slipped through. The
// random draws the down state makes stay drawn, as for any frame it runs.
bool PredictTargetCrossing(PlayerState* p, const EnemySlot& target, int slot, float aimX) {
    static RecordBlock s_records;
    static AttackObject s_objects[ATTACK_OBJECT_COUNT];
    static EnemySlot s_slots[ENEMY_SLOT_COUNT];
    std::memcpy(&s_records, &g_records, sizeof s_records);
    std::memcpy(s_objects, g_attackObjects, sizeof s_objects);
    std::memcpy(s_slots, g_enemySlots, sizeof s_slots);
    const int32_t shake = g_shakeTimer, flash = g_flashTimer, flashLength = g_flashLength;
    const int32_t areaEnd = g_areaEndCounter, slowMotion = g_slowMotionFrames, runTime = g_runTime;

    EnemySlot copy = target;
    bool found = false;
    int n = 1;
    int64_t sumSquares = 0;
    g_enemyFlightPrediction = 1;
    for (; n <= 95; n++) {
        UpdateEnemyDowned(&copy, slot);
        if (copy.hitStop != 0)
            copy.hitStop--;
        else
            copy.age++;
        if (copy.hitWindow > 0) copy.hitWindow--;
        sumSquares += (int64_t)n * n;
        if (copy.state != ENEMY_STATE_DOWN || !copy.airborne) break;
        if ((target.vx > 0.0f && copy.x > aimX) || (target.vx < 0.0f && copy.x < aimX)) {
            found = true;
            break;
        }
    }
    g_enemyFlightPrediction = 0;

    std::memcpy(&g_records, &s_records, sizeof s_records);
    std::memcpy(g_attackObjects, s_objects, sizeof s_objects);
    std::memcpy(g_enemySlots, s_slots, sizeof s_slots);
    g_shakeTimer = shake;
    g_flashTimer = flash;
    g_flashLength = flashLength;
    g_areaEndCounter = areaEnd;
    g_slowMotionFrames = slowMotion;
    g_runTime = runTime;
    if (!found) return false;

    p->homingTime = (uint16_t)n;
    p->homingTargetY = copy.y + (p->character == CHARACTER_DU ? 32.0f : 0.0f);
    double curve = std::fabs(p->y - p->homingTargetY) / (double)sumSquares;
    p->homingCurve = (float)(curve < 0.06 ? curve : 0.06);
    return true;
}

} // namespace

void StartTagInDash(PlayerState* p) {
    if (p->state >= PLAYER_STATE_HURT || g_holdTag[0] == 0) return;
    if (IsDirectionHeld()) {
        EnterDash(p, GetDashAngle(0, p->dashAngle), DASH_KIND_TAG_DIRECTION);
        return;
    }
    // The chain may have closed during the freeze: then there is nothing to home on.
    EnemySlot* target = GetChainTargetSlot();
    if (target == nullptr) return;
    float aim = (float)kTagInAim[CharacterRow(p)];
    if (target->x < p->x || (target->x == p->x && p->facing)) aim = -aim;

    const float offset = p->x + aim - target->x;
    if (g_partnerMode == PARTNER_MODE_STAY &&
        ((target->vx > 0.0f && offset > 0.0f) || (target->vx < 0.0f && offset < 0.0f))) {
        p->state = PLAYER_STATE_AIR;
        p->action = PLAYER_ACTION_AIR;
        p->preJumpTimer = 8;
        p->airDashUsed = 1;
        p->dashKind = DASH_KIND_HOMING;
        if (PredictTargetCrossing(p, *target, g_chainTarget, p->x + aim)) return;
    }
    int direction = GetDirectionBetween((int)p->x, (int)p->y, (int)target->x, (int)target->y);
    EnterDash(p, (uint8_t)((257 - direction) % 256), DASH_KIND_HOMING);
}

// ---------------------------------------------------------------- gravity
void ApplyPlayerGravity(PlayerState* p) {
    if (p->state == PLAYER_STATE_RUN || p->state == PLAYER_STATE_DASH) return;
    if ((p->state == PLAYER_STATE_ATTACK || p->state == PLAYER_STATE_AIR_ATTACK) && p->action < 32) {
        uint8_t reaction = p->actions[p->action].reaction;
        if (reaction == KNOCKBACK_STUN_HANG || reaction == KNOCKBACK_FLING) return;
    }
    if (!p->airborne) return;
    // Jump lift: no gravity while the button holds it up (the partner: while
    // it is well above or below the character it follows).
    if (p->airTimer > 0 && !p->airDashUsed) {
        bool partnerLift = false;
        if (!IsActivePlayer(p)) partnerLift = std::fabs(p->y - GetActivePlayer()->y) > 32.0f;
        if (g_holdJump[0] > 0 || partnerLift)
            p->airTimer--;
        else
            p->airTimer = 0;
        return;
    }
    if (p->hitStop > 0) return;
    if (p->state == PLAYER_STATE_DOWN || p->state == PLAYER_STATE_KO) {
        p->vy = (float)(p->vy + 0.4);
        return;
    }
    if (p->airDashUsed && p->dashKind == DASH_KIND_HOMING && p->stateTick <= (int32_t)p->homingTime) {
        int left = (int)p->homingTime - p->stateTick;
        p->vy = -p->homingCurve * (float)(left * left);
        return;
    }
    // Double like the unmarked constants it may take; float gravity adds exactly the same.
    double g = Gravity(p);
    if ((p->character == CHARACTER_VE || p->character == CHARACTER_DU) &&
        p->state == PLAYER_STATE_AIR_ATTACK) {
        p->vx *= 0.9f;
        bool fullSlam = p->character == CHARACTER_DU && p->action < 32 &&
                        p->actions[p->action].reaction == KNOCKBACK_SLAM && p->frame >= 4;
        if (!fullSlam) {
            if (p->vy > 0.5f)
                g = 0.0f;
            else if (p->vy > -0.5f)
                g = 0.02;
        }
    }
    p->vy = (float)(p->vy + g);
    if (p->vy > JumpSpeed(p)) p->vy = JumpSpeed(p);
}

// ---------------------------------------------------------------- hurt, down, KO
void UpdatePlayerHurt(PlayerState* p) {
    if (IsRescueRequested(p)) StartPlayerMove(GetPartnerPlayer(), MOVE_REQUEST_RESCUE);
    if (p->hitStop > 0) return;
    if (p->airborne) {
        if (p->stateTick >= 2) {
            p->vy += Gravity(p);
            if (p->vy > JumpSpeed(p)) p->vy = JumpSpeed(p);
        }
    } else {
        p->vx = p->vx * 4 / 5;
        if (std::fabs(p->vx) < 0.2f) p->vx = 0.0f;
    }
    if (p->stateTick >= 2) {
        p->x += p->vx;
        p->y += p->vy;
    }
    p->stateTick++;
    if (p->stateTick >= (int32_t)p->hurtTime) {
        p->state = p->airborne ? PLAYER_STATE_AIR : PLAYER_STATE_STAND;
        p->action = p->airborne ? PLAYER_ACTION_AIR : PLAYER_ACTION_STAND;
        p->stateTick = 0;
        p->vx = 0.0f;
    }
}

void UpdatePlayerDown(PlayerState* p) {
    if (IsRescueRequested(p)) StartPlayerMove(GetPartnerPlayer(), MOVE_REQUEST_RESCUE);
    const bool active = IsActivePlayer(p);
    if (p->reaction == PLAYER_REACTION_HELD) {
        if (p->hitStop < 6000) p->hitStop = 9999;
        if (p->hitStop < 9960) {
            PlayerState* partner = GetPartnerPlayer();
            if (g_enemySlots[0].state >= ENEMY_STATE_HURT) {
                ReleaseHold(p);
            } else if (active) {
                if (partner->hp > 0) {
                    if (partner->reaction == PLAYER_REACTION_HELD) ReleaseHold(partner);
                    SwapActivePlayer(false);
                    if (g_partnerMode != PARTNER_MODE_STAY) g_partnerMode = PARTNER_MODE_FOLLOW;
                    if (g_tagFlashTimer < 64) g_tagFlashTimer = 64;
                } else {
                    ReleaseHold(p);
                }
            } else if (GetActivePlayer()->hp <= 0) {
                ReleaseHold(p);
            }
        }
    }
    if (p->hitStop > 0) return;
    if (!p->airborne) {
        p->vx = 0.0f;
        if (p->stateTick < 500) {
            p->stateTick = 500;
            if (IsActivePlayer(p) && PlayFrame() >= 260) {
                AwardCp(CP_AWARD_RESCUE, 0);
                SpawnPlayerPopup(p, POPUP_PENALTY);
            }
        }
        const int stockMax = g_maxStocks * STOCK_UNIT;
        if (IsActivePlayer(p) && g_stockGauge < stockMax) {
            int stock = g_stockGauge + 10;
            g_stockGauge = (uint16_t)(stock > stockMax ? stockMax : stock);
        }
    }
    p->x += p->vx;
    p->y += p->vy;
    p->stateTick++;
    if (!p->airborne && p->stateTick >= 548 && !(g_stage == 6 && PlayFrame() < 260)) {
        p->state = PLAYER_STATE_STAND;
        p->action = PLAYER_ACTION_STAND;
        p->stateTick = 0;
        p->vx = 0.0f;
        if (g_tagFlashTimer < 128) g_tagFlashTimer = 128;
    }
}

void UpdatePlayerKo(PlayerState* p) {
    const bool active = IsActivePlayer(p);
    if (!active && !p->airborne) return;
    if (p->hitStop > 0) return;
    if (!p->airborne) {
        p->vx = 0.0f;
        if (p->stateTick < 500) p->stateTick = 500;
    } else if (p->stateTick >= 500) {
        p->stateTick = 0;
    }
    p->x += p->vx;
    p->y += p->vy;
    p->stateTick++;
    if (!active) return;
    const int tick = p->stateTick;
    if (GetPartnerPlayer()->hp > 0) {
        if (tick == 530) {
            SwapActivePlayer(false);
            if (g_partnerMode != PARTNER_MODE_STAY) g_partnerMode = PARTNER_MODE_FOLLOW;
            if (g_tagFlashTimer < 64) g_tagFlashTimer = 64;
        }
        return;
    }
    if (tick == 599 && g_continues == 0) g_zoomCapture = 1;
    if (tick >= 500 && tick <= 600) SetSoundVolume(FadeMusicVolume(g_bgmVolume, tick), g_bgmHandle);
    if (tick == 600) {
        if (g_continues > 0) {
            OpenInGameMenu(2);
        } else {
            g_gameMode = GAME_MODE_GAME_OVER;
            g_modeFrame = 0;
            g_runTime = 0;
            StopSoundHandle(g_bgmHandle);
            LoadGameResources(0);
        }
    }
}

// A setting of 1 gives level 0 here (1 × 255 / 400), so it goes straight to silence.
int FadeMusicVolume(int setting, int tick) {
    return (setting * setting * 255 / 400) * (600 - tick) / 100;
}

// ---------------------------------------------------------------- map collision
void CollidePlayerWithMap(PlayerState* p) {
    const bool special = IsSpecialMove(p);
    int slope = CollideWithSlopes((int)p->x, &p->y, (int)p->vx, (int)p->vy, 16, 32, 1, p->airborne);
    bool rising = p->vy < 0.0f;
    if (slope > 0 && p->state != PLAYER_STATE_RUN && p->state != PLAYER_STATE_DASH &&
        !((p->state == PLAYER_STATE_DOWN || p->state == PLAYER_STATE_KO) && rising)) {
        p->onSlope = 1;
        p->vy = 0.0f;
        p->airborne = 0;
        p->airTimer = 0;
        if (p->state == PLAYER_STATE_AIR_ATTACK && !special) {
            LandAirAttack(p);
            p->state = PLAYER_STATE_ATTACK;
            p->action = (uint8_t)(p->move + PLAYER_ACTION_FIRST_MOVE);
        }
    }

    // Mended: a body in the air thrown so far right that its floor box
    // reaches past the map's last column is tested for floors at the right
    // bound, where it ends the frame anyway. Past the map the test finds no
    // floor, so a character knocked down against the right edge sank into
    // the ground there and lay below the floors for good, never landing.
    if (p->airborne && (int)p->x + 20 / 2 - 1 >= MAP_COLUMNS * TILE_SIZE) p->x = 775.0f;
    if (CollideWithGround(&p->x, &p->y, p->xHistory[0], p->yHistory[0], 20, 32, 0, g_dropThroughRequest,
                          p->airborne) == 1) {
        p->vy = 0.0f;
        p->airTimer = 0;
        switch (p->state) {
        case PLAYER_STATE_AIR_ATTACK:
            if (!special) {
                LandAirAttack(p);
                p->state = PLAYER_STATE_ATTACK;
                p->action = (uint8_t)(p->move + PLAYER_ACTION_FIRST_MOVE);
            }
            break;
        case PLAYER_STATE_RUN:
        case PLAYER_STATE_DASH:
        case PLAYER_STATE_HURT: break;
        case PLAYER_STATE_DOWN:
        case PLAYER_STATE_KO:
            if (p->airborne) {
                p->stateTick = 0;
                break;
            }
            [[fallthrough]];
        default:
            p->state = PLAYER_STATE_STAND;
            p->action = PLAYER_ACTION_STAND;
            break;
        }
        p->airborne = 0;
    }

    if (p->x < 24.0f) p->x = 24.0f;
    if (p->x >= 776.0f) p->x = 775.0f;
    if (p->y < 16.0f) {
        p->y = 16.0f;
        p->vy *= 0.5f;
        p->airTimer = 0;
    }

    bool bottomContact = false;
    if (g_stage == 6) {
        if (p->y >= 766.0f) {
            p->y = 766.0f;
            bottomContact = true;
            if (p->state < PLAYER_STATE_HURT) {
                p->vx *= 0.3f;
                p->vy = -24.0f;
                g_flashTimer = 8;
                g_flashLength = 24;
            } else if (p->airborne) {
                p->airborne = 0;
                p->stateTick = 0;
                p->vy = 0.0f;
            }
        }
    } else if (p->y >= 616.0f) {
        p->y = 615.0f;
    }

    if (!p->onSlope && !bottomContact && QueryTilesInBox((int)p->x, (int)p->y + 1, 20, 32, 0, 1) == 0) {
        p->airborne = 1;
        if (p->state == PLAYER_STATE_STAND || p->state == PLAYER_STATE_WALK) {
            p->state = PLAYER_STATE_AIR;
            p->action = PLAYER_ACTION_AIR;
        } else if (p->state == PLAYER_STATE_ATTACK && !special) {
            p->state = PLAYER_STATE_AIR_ATTACK;
            p->action = (uint8_t)(p->move + PLAYER_ACTION_FIRST_MOVE);
        }
    }
    g_dropThroughRequest = 0;
}
