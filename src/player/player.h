// The player side of stage play: the per-frame update of the two characters,
// their state handlers, moves and command input, the attack-object pool they
// share with enemy shots, the partner AI and the per-character dispatchers.
#pragma once

#include <cstdint>

#include "player/player_types.h"

struct EnemySlot;

// A slot or move number that stands for none.
enum : int32_t { INDEX_NONE = 999 };

enum : uint8_t {
    PLAYER_STATE_STAND = 0,
    PLAYER_STATE_WALK = 1,
    PLAYER_STATE_AIR = 2,
    PLAYER_STATE_ATTACK = 3,
    PLAYER_STATE_AIR_ATTACK = 4,
    PLAYER_STATE_RUN = 5,
    PLAYER_STATE_DASH = 6,
    PLAYER_STATE_7 = 7, // never entered; only gravity and collision run
    PLAYER_STATE_HURT = 8,
    PLAYER_STATE_DOWN = 9,
    PLAYER_STATE_KO = 10,
};

// Rows of the plain actions.
enum : uint8_t {
    PLAYER_ACTION_STAND = 0,
    PLAYER_ACTION_WALK = 1,
    PLAYER_ACTION_AIR = 2,
    PLAYER_ACTION_DASH = 3,
    PLAYER_ACTION_HURT = 5,
    PLAYER_ACTION_DOWN = 6,
    PLAYER_ACTION_FIRST_MOVE = 7, // move m plays row m + 7
};

enum : uint8_t { TAP_NONE = 0, TAP_DOWN = 1, TAP_LEFT = 2, TAP_RIGHT = 3, TAP_UP = 4 };

enum : uint8_t { DASH_KIND_NONE = 0, DASH_KIND_TAG_DIRECTION = 1, DASH_KIND_HOMING = 2 };

enum : uint8_t {
    PARTNER_MODE_FOLLOW = 0,
    PARTNER_MODE_STAY = 1,
    PARTNER_MODE_CATCH_UP = 2,
    PARTNER_MODE_JUMP_UP = 3,
    PARTNER_MODE_RUNNING_JUMP = 4,
    PARTNER_MODE_DROP_DOWN = 5,
    PARTNER_MODE_AIR_STEER = 6,
};

// Requests of StartPlayerMove; any other value is a move id.
enum : uint16_t {
    MOVE_REQUEST_ATTACK = 0,
    MOVE_REQUEST_SCREEN_SPECIAL = 555,
    MOVE_REQUEST_TEAM_MOVE = 666,
    MOVE_REQUEST_RESCUE = 777,
    MOVE_REQUEST_DASH_ATTACK = 888,
};

enum : int {
    COMMAND_NONE = 0,
    COMMAND_DOWN_FORWARD = 1,
    COMMAND_UP_FORWARD = 2,
    COMMAND_DOWN_UP = 3,
    COMMAND_QUICK_TAP = 4,
};

// Knock-back kinds of a move's action row.
enum : uint8_t {
    KNOCKBACK_STUN = 0,
    KNOCKBACK_STUN_HANG = 1,
    KNOCKBACK_STUN_2 = 2,
    KNOCKBACK_BLOW_AWAY = 3,
    KNOCKBACK_LAUNCH = 4,
    KNOCKBACK_POP_UP = 5,
    KNOCKBACK_SLAM = 6,
    KNOCKBACK_TRIP = 7,
    KNOCKBACK_FLING = 8,
};

// A player's reaction that holds it down until a swap.
enum : uint8_t { PLAYER_REACTION_HELD = 9 };

// Texts of the player pop-ups.
enum : int {
    POPUP_TAG_IN = 0,
    POPUP_TAG_OUT = 1,
    POPUP_FOLLOW = 2,
    POPUP_STAY = 3,
    POPUP_SPECIAL_LEVEL = 8,
    POPUP_PENALTY = 9,
};

enum { STOCK_UNIT = 100, MAX_PLAYER_HP = 500, SPECIAL_GAUGE_MAX = 3000 };

// ---------------------------------------------------------------- attack objects
enum : uint8_t { ATTACK_OWNER_PLAYER = 0, ATTACK_OWNER_ENEMY = 1 };

// Object states common to every player object; other values are per-kind
// phases of the family code.
enum : uint8_t {
    ATTACK_STATE_FREE = 0,
    ATTACK_STATE_ACTIVE = 1,
    ATTACK_STATE_SPENT = 2,   // no longer hits
    ATTACK_STATE_STOPPED = 3, // stopped by the map
};

struct AttackObject {
    uint8_t ownerType; // character type, or enemy type 1-32 for shots
    uint8_t owner;     // ATTACK_OWNER_PLAYER or ATTACK_OWNER_ENEMY
    float x, y;
    float vx, vy;
    int16_t xHistory[16], yHistory[16];
    float speed;
    uint16_t width, height;
    int32_t age;
    int32_t targetPoint; // x × 1000 + y, or a per-kind value
    uint8_t ownerFrame;
    int16_t param0; // an enemy slot carried or targeted (INDEX_NONE = none)
    int16_t param1;
    uint8_t state;
    uint8_t angle;
    uint8_t angleHistory[16];
    uint8_t ownerAction;
    uint16_t ownerIndex;
    uint16_t selfIndex;
    uint8_t charged;
    uint8_t freeFlying;
    uint8_t flagA;
    uint8_t facing;
    uint8_t flagB;
    uint8_t persistsOnHit;
    uint8_t hitEnemy[32];
    uint8_t hitsHeldEnemy;
    uint8_t breaksGuard;
    uint8_t round;
};

enum { ATTACK_OBJECT_COUNT = 512 };
extern AttackObject g_attackObjects[ATTACK_OBJECT_COUNT];

// ---------------------------------------------------------------- pair globals
extern int32_t g_tagFlashTimer;    // flash around the incoming character; shots miss while > 0
extern uint8_t g_tagInDashRequest; // set by the tag cancel, consumed by the update
extern int32_t g_dropThroughRequest;
extern uint32_t g_hudSlide; // 0-24
// Set while the tag-in dash predicts its target's flight on a copy of the
// slot. The enemy down-state update must then touch nothing but the copy it
// is given (no chain close, CP, score, effects, shake, sounds, music, attack
// objects or items); its random draws are still made.
extern uint8_t g_enemyFlightPrediction;

// ---------------------------------------------------------------- per-frame update
void UpdatePlayer(PlayerState* p);
// Exchanges the active character and the partner with the common effects of
// every swap path (pop-ups, partner mode, cooldown, freeze, partner counters).
void SwapActivePlayer(bool alsoClearPause);
PlayerState* GetActivePlayer();
PlayerState* GetPartnerPlayer();
// Places the three records for an area start: headers cleared, tables kept.
void ResetPlayersForArea();

// ---------------------------------------------------------------- state handlers
void UpdatePlayerGround(PlayerState* p);
void UpdatePlayerDash(PlayerState* p);
void StartTagInDash(PlayerState* p);
void ReadCommandTaps(PlayerState* p);
void ApplyPlayerGravity(PlayerState* p);
void UpdatePlayerHurt(PlayerState* p);
void UpdatePlayerDown(PlayerState* p);
void UpdatePlayerKo(PlayerState* p);
void CollidePlayerWithMap(PlayerState* p);
// 8-bit dash angle from the held directions of counter set `pad` (0 player,
// 1 partner); `current` when neither side nor up/down is held.
uint8_t GetDashAngle(int pad, uint8_t current);
// Music volume while both characters lie out: the volume level of the 0-20
// setting, faded out over ticks 500-600.
int FadeMusicVolume(int setting, int tick);
// Whether p is the character under control.
bool IsActivePlayer(const PlayerState* p);
// Rounds the stock down to a whole unit and spends one.
void SpendStock();

// ---------------------------------------------------------------- moves
void UpdatePlayerAttack(PlayerState* p);
void StartPlayerMove(PlayerState* p, uint16_t request);
void BufferFollowUp(PlayerState* p);
// The direction command the taps complete, turning and paying for it; the
// taps are cleared when one is found. COMMAND_NONE when none. A quick tap
// also gives its kind (QUICK_TAP_SIDE, _UP, _DOWN).
enum : int { QUICK_TAP_SIDE = 0, QUICK_TAP_UP = 1, QUICK_TAP_DOWN = 2 };
int FindCommand(PlayerState* p, int* quickTapKind);
void SpawnPlayerHitbox(PlayerState* owner, int param);
void SpawnLaunchHitbox(float x, float y, int move, int enemySlot);
void RunPlayerMoveBehaviour(PlayerState* p);
void LandAirAttack(PlayerState* p);
bool IsSpecialMove(const PlayerState* p);
void InitPlayerHitbox(AttackObject* obj, int param);
void MovePlayerHitbox(AttackObject* obj);
void RunPlayerHitboxHits(AttackObject* obj, EnemySlot* e);
void DrawPlayerHitbox(AttackObject* obj);
void PickPlayerFrame(PlayerState* p);
// The record of a player object's owner, or null for an index out of range.
PlayerState* GetHitboxOwner(const AttackObject* obj);
// The move of an action row, or INDEX_NONE below the first move row.
int MoveOfAction(int action);

// ---------------------------------------------------------------- attack-object pass
void UpdateAttackObjects();
void UpdatePlayerHitbox(AttackObject* obj);

// ---------------------------------------------------------------- partner AI
void UpdatePartnerAi(PlayerState* partner);

// ---------------------------------------------------------------- character families
uint16_t KoFollowUp(PlayerState* p);
void KoMoveBehaviour(PlayerState* p);
uint8_t KoPickFrame(PlayerState* p);
void KoInitHitbox(AttackObject* obj, int param);
void KoMoveHitbox(AttackObject* obj);
void KoHitboxHits(AttackObject* obj, EnemySlot* e);
void KoDrawHitbox(AttackObject* obj);

uint16_t VeFollowUp(PlayerState* p);
void VeMoveBehaviour(PlayerState* p);
uint8_t VePickFrame(PlayerState* p);
void VeInitHitbox(AttackObject* obj, int param);
void VeMoveHitbox(AttackObject* obj);
void VeHitboxHits(AttackObject* obj, EnemySlot* e);
void VeDrawHitbox(AttackObject* obj);

uint16_t DuFollowUp(PlayerState* p);
void DuMoveBehaviour(PlayerState* p);
uint8_t DuPickFrame(PlayerState* p);
void DuInitHitbox(AttackObject* obj, int param);
void DuMoveHitbox(AttackObject* obj);
void DuHitboxHits(AttackObject* obj, EnemySlot* e);
void DuDrawHitbox(AttackObject* obj);

void LaunchInitHitbox(AttackObject* obj, int slot);
void LaunchMoveHitbox(AttackObject* obj);
void LaunchHitboxHits(AttackObject* obj, EnemySlot* e);
void LaunchDrawHitbox(AttackObject* obj);
// Whether a launch hitbox may test slot e, and the count of its hit on e
// (made before the hit changes e).
bool LaunchMayHit(const AttackObject* obj, const EnemySlot& e);
void CountLaunchHit(const AttackObject* obj, const EnemySlot& e);

// Chain bookkeeping of the player hits on enemies (the attack-object pass).
extern uint8_t g_chainMarkEarned[6];
extern uint8_t g_chainFeats[2][3];
extern uint16_t g_tagComboCount;
