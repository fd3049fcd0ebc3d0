// Enemy slots, the per-resource-slot tables and the enemy-side services the
// player and stage code call.
#pragma once

#include <cstdint>

#include "player/player_types.h"
#include "shell/shell.h"

struct AttackObject;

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

enum { ENEMY_SLOT_COUNT = 32, ENEMY_BANK_COUNT = 8 };
extern EnemySlot g_enemySlots[ENEMY_SLOT_COUNT];
extern uint8_t g_enemySlotCount;
extern int32_t g_enemyWave;

// Per-resource-slot tables (filled by LoadEnemyResources).
extern ActionRecord g_enemyActions[ENEMY_BANK_COUNT][32];
extern FrameRecord g_enemyFrames[ENEMY_BANK_COUNT][32][32];
extern SpriteCell g_enemySprites[ENEMY_BANK_COUNT][32][32];

void LoadEnemyResources();
void UpdateEnemies();
// One frame of the down state (the flight of a downed enemy).
void UpdateEnemyDowned(EnemySlot* e, int index);
// One frame of an enemy shot.
void UpdateEnemyShot(AttackObject* obj);
// Draws one live enemy-owned attack object (the stage renderer calls it).
void DrawEnemyShot(AttackObject* obj);
