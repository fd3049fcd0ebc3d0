// Declarations of other subsystems' records and functions that the stage
// code calls before their owners land. Each one moves to its owner's header;
// this file then goes away.
#pragma once

#include <cstdint>

#include "player/player_types.h"
#include "shell/shell.h"

// ---------------------------------------------------------------- shared constants
enum : int32_t { INDEX_NONE = 999 };

// ---------------------------------------------------------------- players
enum : uint8_t {
    // State values that the stage code compares against a player record's state.
    PLAYER_STATE_STAND = 0,
    PLAYER_STATE_DOWN = 9,
    PLAYER_STATE_KO = 10,
};
// The renderer treats a partner mode of 1 whose partner has state 0 as staying, which speeds up
// that partner's ring.
enum : uint8_t { PARTNER_MODE_FOLLOW = 0, PARTNER_MODE_STAY = 1 };

void UpdatePlayer(PlayerState* p);
void ReadCommandTaps(PlayerState* p);
extern int32_t g_tagFlashTimer;
extern int32_t g_dropThroughRequest;

// ---------------------------------------------------------------- attack objects and hits
struct AttackObject {
    uint8_t ownerType;
    uint8_t owner;
    float x, y;
    float vx, vy;
    // Sixteen past positions, matching the sixteen-entry angle history below.
    int16_t xHistory[16], yHistory[16];
    float speed;
    uint16_t width, height;
    int32_t age;
    int32_t targetPoint;
    uint8_t ownerFrame;
    int16_t param0;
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
    // Thirty-two flags, the same number as ENEMY_SLOT_COUNT.
    uint8_t hitEnemy[32];
    uint8_t hitsHeldEnemy;
    uint8_t breaksGuard;
    uint8_t round;
};
// The renderer walks all 512 entries, skips those with state 0, and draws owner 0 as a player
// hitbox and any other owner as an enemy shot.
enum { ATTACK_OBJECT_COUNT = 512 };
extern AttackObject g_attackObjects[ATTACK_OBJECT_COUNT];
void UpdateAttackObjects();
extern uint8_t g_chainMarkEarned[6];
extern uint8_t g_chainFeats[2][3];
extern uint16_t g_tagComboCount;

// ---------------------------------------------------------------- enemies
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
    // An hp of 0 or below hides slot 0's boss rings, and a maxHp of 0 means the chained-enemy bar
    // shows no life strip.
    int16_t hp, maxHp;
    int16_t shownHp;
    // The renderer does not read this field.
    int8_t damageTrailTimer;
    // On the final stage, values 1-5 of slot 0 pick the backdrop colour, and 1 marks the last
    // phase for the warning tint.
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
    // The chained-enemy bar caps this at 50, which fills its full 72-pixel width.
    uint16_t chainHoldTimer;
    uint16_t scoreValue;
    uint16_t work0, work1;
    uint8_t facing;
    uint8_t airborne;
    uint8_t attackConnected;
    uint8_t heavyFall;
    uint8_t onGround;
    // A hidden slot gets no chain marker and no boss rings.
    uint8_t hidden;
    uint8_t isBoss;
    // When set, the chained-enemy bar shows slot 0's life instead of this slot's.
    uint8_t sharesBossHp;
    uint8_t passPlatforms;
    uint8_t hasLanded;
    int16_t noMapCollision;
    int16_t holdState;
    uint16_t holderIndex;
    uint16_t holdObjectIndex;
};
// The renderer reads slot 0 as the boss, and slots 0 and 1 as possible boss bodies.
enum { ENEMY_SLOT_COUNT = 32 };
extern EnemySlot g_enemySlots[ENEMY_SLOT_COUNT];
extern uint8_t g_enemySlotCount;
extern int32_t g_enemyWave;
void UpdateEnemies();

// ---------------------------------------------------------------- bosses
void RunBossIntro();

// ---------------------------------------------------------------- front end and its stage helpers
void UpdateParticleBackdrop();
// These match the declarations in loading_indicator.h; the renderer clears g_titleCardParticles
// directly when abandoning.
void SpawnTitleCardParticles(int kind);
void UpdateTitleCardParticles();
void DrawLoadingIndicator(int backwards);
void ResetLoadingIndicator();
