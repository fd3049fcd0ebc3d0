// Temporary declarations of what the player code calls in subsystems that
// have not landed yet (see pending_players.cpp). Each moves to its owner's
// header when the owner lands; this file then goes away.
#pragma once

#include <cstdint>

#include "player/player_types.h"
#include "shell/shell.h"

// ---------------------------------------------------------------- stage play: run and area state
extern int32_t g_stage;          // 1-6
extern int32_t g_area;           // 1-5
extern int32_t g_bossStage;      // the stage in a boss area, else 0
extern int32_t g_bossIntroFrame; // the play frame is g_modeFrame - this
extern int32_t g_areaEndCounter; // 0 while the area is played
extern int32_t g_shakeTimer;
extern int32_t g_flashTimer, g_flashLength;

enum : int32_t {
    CP_AWARD_TAG_TIMEOUT = 1,
    CP_AWARD_RESCUE = 4,
};
// AwardCp(int kind, int second)
void AwardCp(int kind, int unused);
// OpenInGameMenu(int kind): 2 opens the continue menu
void OpenInGameMenu(int kind);

// ---------------------------------------------------------------- stage play: tile map and collision
enum { MAP_COLUMNS = 25, MAP_ROWS = 19 };
extern int32_t g_tileMap[MAP_ROWS][MAP_COLUMNS];
// QueryTilesInBox(int cx, int cy, int width, int height, int yOffset, int direction) -> 0 / 1 / 2
int QueryTilesInBox(int cx, int cy, int width, int height, int yOffset, int direction);
// CollideWithGround(float* x, float* y, int oldX, int oldY, int width, int height, int yOffset,
//                   int passPlatforms, int boxMode) -> 1 when landed
int CollideWithGround(float* x, float* y, int oldX, int oldY, int width, int height, int yOffset,
                      int passPlatforms, int boxMode);
// CollideWithSlopes(int x, float* y, int, int, int, int height, int yOffset, int noEdgeSnap) -> segment kind
// or 0
int CollideWithSlopes(int x, float* y, int unusedVx, int unusedVy, int unusedWidth, int height, int yOffset,
                      int noEdgeSnap);

// ---------------------------------------------------------------- stage play: specials
struct SpecialSlot {
    uint8_t active;
    uint8_t kind;
    uint16_t timeLeft;
    uint16_t timeLimit;
    uint16_t tick;
    uint16_t hold;
    uint16_t tick2;
    uint32_t bonus;
    uint32_t bonusFull;
};
extern SpecialSlot g_specialSlots[3];
inline SpecialSlot& g_bossPhase = g_specialSlots[2];
enum : int { SPECIAL_SWAP = 0, SPECIAL_REVIVE = 1, SPECIAL_SCREEN = 2 };
// StartSpecialMove(PlayerState* player, int special)
void StartSpecialMove(PlayerState* player, int special);

// ---------------------------------------------------------------- stage play: effect spawners
// SpawnEffect(float x, float y, int kind, int life, int variant, int direction)
void SpawnEffect(float x, float y, int kind, int life, int variant, int direction);
void SpawnPlayerPopup(PlayerState* player, int text);          // SpawnPlayerPopup(player, text)
void SpawnPlayerFlashEffect(PlayerState* player, int variant); // SpawnPlayerFlashEffect(player, variant)
void SpawnStayMarkerEffect(PlayerState* player);               // SpawnStayMarkerEffect(player)
void SpawnJumpDust(PlayerState* player);                       // SpawnJumpDust(player)
void SpawnDashBurst(PlayerState* player);                      // SpawnDashBurst(player)
void SpawnDashDebris(PlayerState* player);                     // SpawnDashDebris(player)
void SpawnChargeStartEffect(PlayerState* player);              // SpawnChargeStartEffect(player)

// ---------------------------------------------------------------- enemies
enum : uint8_t {
    ENEMY_STATE_FREE = 0,
    ENEMY_STATE_APPEAR = 1,
    ENEMY_STATE_IDLE = 2,
    ENEMY_STATE_MOVE = 3,
    ENEMY_STATE_AIR = 4,
    ENEMY_STATE_ACTION = 6,
    ENEMY_STATE_HURT = 7,
    ENEMY_STATE_DOWN = 8,
};

// EnemySlot: the enemy record, fields in order.
struct EnemySlot {
    uint8_t type;
    float x, y;
    float vx, vy;
    int16_t xHistory[16], yHistory[16];
    float dashSpeed;
    int16_t hitWindow;
    int16_t prevHitWindow;
    int32_t age;
    uint16_t layoutIndex;
    int16_t hp, maxHp;
    int16_t shownHp;
    int8_t damageTrailTimer;
    uint8_t phasesLeft;
    int16_t comboDamage;
    uint8_t state;
    uint8_t action;
    uint8_t image;
    uint8_t imageHistory[16];
    uint8_t knockback;
    uint8_t angle;
    uint8_t angleHistory[16];
    uint8_t frame;
    uint8_t frameHistory[16];
    uint8_t floorHits;
    uint16_t slotIndex;
    int16_t hitStop;
    uint16_t stunTime;
    uint16_t chainHoldTimer;
    uint16_t scoreValue;
    uint16_t work0, work1;
    uint8_t facing;
    uint8_t airborne;
    uint8_t attackConnected;
    uint8_t heavyFall;
    uint8_t onGround;
    uint8_t hidden;
    uint8_t isBoss;
    uint8_t sharesBossHp;
    uint8_t passPlatforms;
    uint8_t hasLanded;
    int16_t noMapCollision;
    int16_t holdState;
    uint16_t holderIndex;
    uint16_t holdObjectIndex;
};
enum { ENEMY_SLOT_COUNT = 32 };
extern EnemySlot g_enemySlots[ENEMY_SLOT_COUNT];
extern uint8_t g_enemySlotCount;
// UpdateEnemyDowned(EnemySlot* e, int index): one frame of the down state.
void UpdateEnemyDowned(EnemySlot* e, int index);
// UpdateEnemyShot(AttackObject* obj): one frame of an enemy shot.
struct AttackObject;
void UpdateEnemyShot(AttackObject* obj);
