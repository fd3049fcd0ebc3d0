// Moves: starting them from presses and direction commands, buffering and
// cancelling, playing their frames and spawning their attack objects; and the
// per-character dispatchers of the family functions.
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

AttackObject g_attackObjects[ATTACK_OBJECT_COUNT];

namespace {

int PadOf(const PlayerState* p) {
    return IsActivePlayer(p) ? 0 : 1;
}

bool IsSideTap(uint8_t tap) {
    return tap == TAP_LEFT || tap == TAP_RIGHT;
}

// Facing toward a sideways tap.
void FaceTap(PlayerState* p, uint8_t tap) {
    p->facing = tap == TAP_LEFT ? 1 : 0;
}

// Move ids a request gives, by character (Ko, Ve, Du): [ground, air].
struct MoveChoice {
    uint8_t normal[2];
    uint8_t downForward, upForward, downUp;
    uint8_t quickUp[2], quickDown[2], quickSide[2];
    uint8_t screenSpecial[2];
    uint8_t teamMove, rescue, dashAttack;
};
const MoveChoice kMoveChoice[3] = {
    {{0, 6}, 12, 13, 14, {4, 6}, {5, 11}, {3, 9}, {18, 19}, 17, 16, 6}, // CHARACTER_KO
    {{0, 6}, 18, 15, 13, {4, 6}, {5, 11}, {3, 9}, {21, 21}, 20, 19, 6}, // CHARACTER_VE
    {{0, 5}, 12, 13, 15, {3, 5}, {4, 9}, {2, 7}, {19, 19}, 18, 17, 5},  // CHARACTER_DU
};

const FrameRecord* CurrentFrame(const PlayerState* p) {
    if (p->action >= 32 || p->frame >= 32) return nullptr;
    return &p->frames[p->action][p->frame];
}

// The quick-tap kind the held directions give, or -1 when they give none.
int QuickTapKind(int pad) {
    bool up = g_holdUp[pad] > 0, down = g_holdDown[pad] > 0;
    bool right = g_holdRight[pad] > 0, left = g_holdLeft[pad] > 0;
    if (right || left) {
        if (up || down) return -1;
        int held = right ? g_holdRight[pad] : g_holdLeft[pad];
        return held < 8 ? QUICK_TAP_SIDE : -1;
    }
    if (up) return g_holdUp[pad] < 8 ? QUICK_TAP_UP : -1;
    if (down) return g_holdDown[pad] < 8 ? QUICK_TAP_DOWN : -1;
    return -1;
}

} // namespace

int MoveOfAction(int action) {
    int move = action - PLAYER_ACTION_FIRST_MOVE;
    return move < 0 ? INDEX_NONE : move;
}

PlayerState* GetHitboxOwner(const AttackObject* obj) {
    if (obj->ownerIndex >= 3) return nullptr;
    return &g_players[obj->ownerIndex];
}

// ---------------------------------------------------------------- command search
int FindCommand(PlayerState* p, int* quickTapKind) {
    if (p->tapWindow == 0) return COMMAND_NONE;
    const int pad = PadOf(p);
    const uint8_t last = p->lastTap, prev = p->prevTap, older = p->olderTap;
    int command = COMMAND_NONE;
    if (prev == TAP_DOWN && IsSideTap(last)) {
        FaceTap(p, last);
        command = COMMAND_DOWN_FORWARD;
    } else if (prev == TAP_UP && IsSideTap(last)) {
        FaceTap(p, last);
        command = COMMAND_UP_FORWARD;
    } else if (g_holdDown[pad] == 0 && last == TAP_UP &&
               (prev == TAP_DOWN || (older == TAP_DOWN && IsSideTap(prev)))) {
        if (prev != TAP_DOWN) FaceTap(p, prev);
        command = COMMAND_DOWN_UP;
    } else if (prev == TAP_NONE) {
        int kind = QuickTapKind(pad);
        if (kind < 0) return COMMAND_NONE;
        if (kind == QUICK_TAP_SIDE) p->facing = g_holdRight[pad] > 0 ? 0 : 1;
        if (quickTapKind != nullptr) *quickTapKind = kind;
        p->invulnerableTimer = 16;
        command = COMMAND_QUICK_TAP;
    }
    if (command == COMMAND_NONE) return COMMAND_NONE;
    if (command != COMMAND_QUICK_TAP) {
        // Turned already; without stock the taps stay for a later try.
        if (g_stockGauge < STOCK_UNIT) return COMMAND_NONE;
        SpendStock();
    }
    p->lastTap = p->prevTap = p->olderTap = TAP_NONE;
    p->tapWindow = 0;
    return command;
}

// ---------------------------------------------------------------- starting a move
void StartPlayerMove(PlayerState* p, uint16_t request) {
    if (request == INDEX_NONE) return;
    int quickTapKind = QUICK_TAP_SIDE;
    const int command = FindCommand(p, &quickTapKind);
    if (command == COMMAND_NONE && p->preJumpTimer > 0) return;
    p->preJumpTimer = 0;
    p->dashAttack = 0;

    const MoveChoice& choice = kMoveChoice[p->character <= CHARACTER_DU ? p->character : 0];
    const int air = p->airborne ? 1 : 0;
    int move = request;
    switch (request) {
    case MOVE_REQUEST_ATTACK:
        switch (command) {
        case COMMAND_DOWN_FORWARD: move = choice.downForward; break;
        case COMMAND_UP_FORWARD: move = choice.upForward; break;
        case COMMAND_DOWN_UP: move = choice.downUp; break;
        case COMMAND_QUICK_TAP:
            move = quickTapKind == QUICK_TAP_UP     ? choice.quickUp[air]
                   : quickTapKind == QUICK_TAP_DOWN ? choice.quickDown[air]
                                                    : choice.quickSide[air];
            break;
        default: move = choice.normal[air]; break;
        }
        break;
    case MOVE_REQUEST_SCREEN_SPECIAL: move = choice.screenSpecial[air]; break;
    case MOVE_REQUEST_TEAM_MOVE: {
        StartSpecialMove(p, SPECIAL_REVIVE);
        PlayerState* partner =
            &g_players[p->index == g_activePlayer ? (g_partnerPlayer & 1) : (g_activePlayer & 1)];
        p->facing = p->x - partner->x > 0.0f ? 1 : 0;
        move = choice.teamMove;
        break;
    }
    case MOVE_REQUEST_RESCUE:
        StartSpecialMove(p, SPECIAL_SWAP);
        move = choice.rescue;
        break;
    case MOVE_REQUEST_DASH_ATTACK:
        p->dashAttack = 1;
        move = choice.dashAttack;
        break;
    default: break;
    }
    // A move id past the tables starts nothing.
    if (move + PLAYER_ACTION_FIRST_MOVE >= 32) return;

    const int pad = PadOf(p);
    bool right = g_holdRight[pad] > 0, left = g_holdLeft[pad] > 0;
    if (right && !left) p->facing = 0;
    if (left && !right) p->facing = 1;

    p->move = (uint8_t)move;
    p->state = p->airborne == 1 ? PLAYER_STATE_AIR_ATTACK : PLAYER_STATE_ATTACK;
    p->stateTick = 0;
    p->frame = 0;
    p->action = (uint8_t)(move + PLAYER_ACTION_FIRST_MOVE);
    p->chargeFrames = 0;
    p->hasBufferedMove = 0;
    p->attackConnected = 0;
    p->moveFlag = 0;
    p->launcherHit = 0;
    p->airTimer = 0;
}

// ---------------------------------------------------------------- buffering
void BufferFollowUp(PlayerState* p) {
    if (p->holdingEnemy) return;
    const FrameRecord* f = CurrentFrame(p);
    if (f == nullptr) return;
    if (p->hitStop == 0 && (f->bufferTick == 0 || p->stateTick < (int32_t)f->bufferTick)) return;
    uint16_t next = INDEX_NONE;
    switch (p->character) {
    case CHARACTER_KO: next = KoFollowUp(p); break;
    case CHARACTER_VE: next = VeFollowUp(p); break;
    case CHARACTER_DU: next = DuFollowUp(p); break;
    default: break;
    }
    if (next == INDEX_NONE) return;
    p->bufferedMove = (uint8_t)next;
    p->hasBufferedMove = 1;
}

// ---------------------------------------------------------------- one attack frame
namespace {
// A move id past the tables (as a script or a family could leave it) ends the
// move instead of reading past the rows.
bool EndMoveOutsideTables(PlayerState* p) {
    if (p->move + PLAYER_ACTION_FIRST_MOVE < 32) return false;
    p->state = p->airborne ? PLAYER_STATE_AIR : PLAYER_STATE_STAND;
    p->action = p->airborne ? PLAYER_ACTION_AIR : PLAYER_ACTION_STAND;
    p->stateTick = 0;
    p->frame = 0;
    return true;
}
} // namespace

void UpdatePlayerAttack(PlayerState* p) {
    const bool active = IsActivePlayer(p);
    if (active && g_holdAttack[0] == 1) BufferFollowUp(p);

    // Tag cancel: the partner comes in and dashes at the target; p finishes
    // its move as the partner.
    if (active && p->attackConnected && GetPartnerPlayer()->hp > 0 && g_chainTarget != INDEX_NONE &&
        g_tagCooldown == 0 && g_stockGauge >= STOCK_UNIT && g_holdTag[0] >= 1 && g_holdTag[0] <= 29) {
        SwapActivePlayer(true);
        SpendStock();
        g_tagBonusArmed = 1;
        g_framesSinceTag = 0;
        g_tagInDashRequest = 1;
        g_tagFlashTimer = 4;
    }
    if (p->hitStop > 0) return;
    if (EndMoveOutsideTables(p)) return;

    const float vxBefore = p->vx;
    RunPlayerMoveBehaviour(p);
    if (!p->airborne)
        p->vx = 2 * p->vx / 3;
    else
        p->vx = (12 * p->vx + vxBefore) / 13;
    if (std::fabs(p->vx) < 0.2f) p->vx = 0.0f;
    p->x += p->vx;
    p->y += p->vy;

    if (EndMoveOutsideTables(p)) return;
    if (p->action >= 32) p->action = (uint8_t)(p->move + PLAYER_ACTION_FIRST_MOVE);
    const ActionRecord& a = p->actions[p->action];
    const FrameRecord* f = CurrentFrame(p);
    if (f != nullptr && p->stateTick >= (int32_t)f->duration) {
        bool advance;
        if (p->chargeFrames > 0) {
            p->chargeFrames++;
            if (p->chargeFrames == 2) SpawnChargeStartEffect(p);
            advance = p->chargeFrames >= f->holdFrames;
        } else if (g_holdAttack[0] > 8 && f->holdFrames > 0) {
            p->chargeFrames = 1;
            advance = false;
        } else {
            advance = true;
        }
        if (advance) {
            p->frame++;
            p->stateTick = 0;
        }
    }
    // The move's own row decides its end, even if the behaviour swapped the row.
    if (p->frame >= p->actions[p->move + PLAYER_ACTION_FIRST_MOVE].cellCount || p->frame >= 32) {
        p->stateTick = 0;
        p->frame = 0;
        p->state = p->airborne ? PLAYER_STATE_AIR : PLAYER_STATE_STAND;
        p->action = p->airborne ? PLAYER_ACTION_AIR : PLAYER_ACTION_STAND;
        return;
    }
    f = CurrentFrame(p);
    if (f->spawnsAttack == 1 && p->stateTick == (int32_t)f->spawnTick) SpawnPlayerHitbox(p, 0);

    if (IsActivePlayer(p) && !p->holdingEnemy && f->cancelTick != 0 &&
        p->stateTick >= (int32_t)f->bufferTick) {
        const bool downOnGround = !p->airborne && g_holdDown[0] > 0;
        if (g_holdJump[0] > 0 && IsDirectionHeld() && g_stockGauge >= STOCK_UNIT && !downOnGround) {
            p->dashAngle = GetDashAngle(0, p->dashAngle);
            p->state = PLAYER_STATE_DASH;
            p->action = PLAYER_ACTION_DASH;
            p->vx = 0.0f;
            p->vy = 0.0f;
            p->stateTick = 0;
            p->airborne = 1;
            p->onSlope = 0;
            p->dashKind = DASH_KIND_NONE;
            if (p->dashAngle != 64 && p->dashAngle != 192)
                p->facing = (p->dashAngle > 64 && p->dashAngle < 192) ? 1 : 0;
            SpendStock();
            return;
        }
        if (a.reaction == KNOCKBACK_LAUNCH && g_holdUp[0] > 0 && g_holdRight[0] == 0 && g_holdLeft[0] == 0 &&
            p->launcherHit && !p->airDashUsed) {
            p->state = PLAYER_STATE_AIR;
            p->action = PLAYER_ACTION_AIR;
            p->preJumpTimer = 8;
            p->airDashUsed = 1;
            p->dashKind = DASH_KIND_NONE;
            return;
        }
    }
    if (p->hasBufferedMove == 1 && f->cancelTick != 0 && p->stateTick >= (int32_t)f->cancelTick) {
        StartPlayerMove(p, p->bufferedMove);
        return;
    }
    p->stateTick++;
}

// ---------------------------------------------------------------- attack objects
void SpawnPlayerHitbox(PlayerState* owner, int param) {
    if (owner->action >= 32 || owner->frame >= 32) return;
    const FrameRecord& f = owner->frames[owner->action][owner->frame];
    const ActionRecord& a = owner->actions[owner->action];
    AttackObject* obj = nullptr;
    for (int i = 0; i < ATTACK_OBJECT_COUNT; i++) {
        if (g_attackObjects[i].state == ATTACK_STATE_FREE) {
            obj = &g_attackObjects[i];
            std::memset(obj, 0, sizeof *obj);
            obj->selfIndex = (uint16_t)i;
            break;
        }
    }
    if (obj == nullptr) return; // pool full: the move simply has no hitbox
    obj->state = ATTACK_STATE_ACTIVE;
    obj->owner = ATTACK_OWNER_PLAYER;
    obj->x = owner->x + (1 - 2 * owner->facing) * (int)f.boxX;
    obj->y = owner->y + f.boxY;
    obj->width = f.boxWidth;
    obj->height = f.boxHeight;
    obj->ownerAction = owner->action;
    obj->ownerType = owner->character;
    obj->ownerIndex = owner->index;
    obj->facing = owner->facing;
    obj->freeFlying = a.freeFlying;
    obj->ownerFrame = owner->frame;
    obj->charged = owner->chargeFrames;
    if (obj->freeFlying) {
        obj->angle = owner->facing ? (uint8_t)((128 - a.launchAngle) & 255) : a.launchAngle;
        obj->speed = a.launchSpeed;
        obj->vx = obj->speed * g_cosTable[obj->angle] / 256;
        obj->vy = obj->speed * g_negSinTable[obj->angle] / 256;
    }
    if (owner->chargeFrames > 0) obj->breaksGuard = 1;
    InitPlayerHitbox(obj, param);
    for (int k = 0; k < 16; k++) {
        obj->xHistory[k] = (int16_t)obj->x;
        obj->yHistory[k] = (int16_t)obj->y;
        obj->angleHistory[k] = obj->angle;
    }
}

void SpawnLaunchHitbox(float x, float y, int move, int enemySlot) {
    // The tag-in dash's flight prediction runs the down state on a copy: no
    // hitbox may come to ride the real enemy from it.
    if (g_enemyFlightPrediction) return;
    if (move < 0 || move + PLAYER_ACTION_FIRST_MOVE >= 32) return;
    static PlayerState s_copy;
    std::memcpy(&s_copy, &g_players[2], sizeof s_copy);
    s_copy.x = x;
    s_copy.y = y;
    s_copy.frame = 0;
    s_copy.stateTick = 0;
    s_copy.chargeFrames = 0;
    s_copy.character = CHARACTER_LAUNCH;
    s_copy.index = 2;
    s_copy.action = (uint8_t)(move + PLAYER_ACTION_FIRST_MOVE);
    SpawnPlayerHitbox(&s_copy, enemySlot);
}

// ---------------------------------------------------------------- dispatchers
void RunPlayerMoveBehaviour(PlayerState* p) {
    switch (p->character) {
    case CHARACTER_KO: KoMoveBehaviour(p); break;
    case CHARACTER_VE: VeMoveBehaviour(p); break;
    case CHARACTER_DU: DuMoveBehaviour(p); break;
    default: break;
    }
}

// An air move lands as its ground version. A ground move that walked off an
// edge has none and goes on as it is on the ground.
void LandAirAttack(PlayerState* p) {
    const int m = p->move;
    switch (p->character) {
    case CHARACTER_KO:
        if (m >= 6 && m <= 11) p->move = (uint8_t)(m - 6);
        break;
    case CHARACTER_VE:
        if (m >= 6 && m <= 10) p->move = (uint8_t)(m - 6);
        break;
    case CHARACTER_DU:
        if (m >= 5 && m <= 9) p->move = (uint8_t)(m - 5);
        break;
    default: break;
    }
}

bool IsSpecialMove(const PlayerState* p) {
    switch (p->character) {
    case CHARACTER_KO: return p->move >= 12;
    case CHARACTER_VE: return p->move >= 13;
    case CHARACTER_DU: return p->move >= 12;
    default: return false;
    }
}

void InitPlayerHitbox(AttackObject* obj, int param) {
    switch (obj->ownerType) {
    case CHARACTER_KO: KoInitHitbox(obj, param); break;
    case CHARACTER_VE: VeInitHitbox(obj, param); break;
    case CHARACTER_DU: DuInitHitbox(obj, param); break;
    case CHARACTER_LAUNCH: LaunchInitHitbox(obj, param); break;
    default: break;
    }
}

void MovePlayerHitbox(AttackObject* obj) {
    switch (obj->ownerType) {
    case CHARACTER_KO: KoMoveHitbox(obj); break;
    case CHARACTER_VE: VeMoveHitbox(obj); break;
    case CHARACTER_DU: DuMoveHitbox(obj); break;
    case CHARACTER_LAUNCH: LaunchMoveHitbox(obj); break;
    default: break;
    }
}

void RunPlayerHitboxHits(AttackObject* obj, EnemySlot* e) {
    PlayerState* owner = GetHitboxOwner(obj);
    if (owner == nullptr) return;
    switch (owner->character) {
    case CHARACTER_KO: KoHitboxHits(obj, e); break;
    case CHARACTER_VE: VeHitboxHits(obj, e); break;
    case CHARACTER_DU: DuHitboxHits(obj, e); break;
    case CHARACTER_LAUNCH: LaunchHitboxHits(obj, e); break;
    default: break;
    }
}

void DrawPlayerHitbox(AttackObject* obj) {
    switch (obj->ownerType) {
    case CHARACTER_KO: KoDrawHitbox(obj); break;
    case CHARACTER_VE: VeDrawHitbox(obj); break;
    case CHARACTER_DU: DuDrawHitbox(obj); break;
    case CHARACTER_LAUNCH: LaunchDrawHitbox(obj); break;
    default: break;
    }
}

void PickPlayerFrame(PlayerState* p) {
    switch (p->character) {
    case CHARACTER_KO: p->frame = KoPickFrame(p); break;
    case CHARACTER_VE: p->frame = VePickFrame(p); break;
    case CHARACTER_DU: p->frame = DuPickFrame(p); break;
    default: p->frame = 0; break;
    }
}
