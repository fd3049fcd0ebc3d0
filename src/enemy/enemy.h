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
    ENEMY_STATE_FROZEN = 9, // named by the hit code's skips; nothing enters it
};

enum : uint8_t {
    ENEMY_TYPE_NONE = 0,
    ENEMY_TYPE_KDA = 1,
    ENEMY_TYPE_FAA = 2,
    ENEMY_TYPE_KDB = 3,
    ENEMY_TYPE_FAB = 4,
    ENEMY_TYPE_KDC = 5,
    ENEMY_TYPE_KDD = 6,
    ENEMY_TYPE_USA = 7,
    ENEMY_TYPE_USB = 8,
    ENEMY_TYPE_FAC = 9,
    ENEMY_TYPE_KDE = 10,
    ENEMY_TYPE_KDF = 11,
    ENEMY_TYPE_KDG = 12,
    ENEMY_TYPE_KDH = 13,
    ENEMY_TYPE_FAD = 14,
    ENEMY_TYPE_KDI = 15,
    ENEMY_TYPE_FAF = 16,
    ENEMY_TYPE_HUL = 17,
    ENEMY_TYPE_AIDE18 = 18,
    ENEMY_TYPE_AIDE19 = 19,
    ENEMY_TYPE_AIDE20 = 20,
    ENEMY_TYPE_AIDE21 = 21,
    ENEMY_TYPE_WIX = 22,
    ENEMY_TYPE_DRU = 23,
    ENEMY_TYPE_PAV = 24,
    ENEMY_TYPE_IBB = 25,
    ENEMY_TYPE_ZET = 26,
    ENEMY_TYPE_VAU = 27,
    ENEMY_TYPE_SUG = 28,
    ENEMY_TYPE_RV1 = 29,
    ENEMY_TYPE_RV2 = 30,
    ENEMY_TYPE_RV3 = 31,
    ENEMY_TYPE_LST = 32,
    ENEMY_TYPE_LAST = 32,
};

// Steering selectors: a caller sets an attack object's `owner` to one of
// these around a SteerShotToTarget call to choose the target.
enum : uint8_t {
    ATTACK_STEER_OWNER_PLAYER = 11, // player record `ownerIndex`
    ATTACK_STEER_ENEMY = 12,        // enemy slot `param0`
    ATTACK_STEER_PLAYER = 13,       // player record `param1`
    ATTACK_STEER_POINT = 14,        // the point packed in `targetPoint` (x * 1000 + y)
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
    uint8_t launchKnocks;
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

// An action n plays image n + ENEMY_FIRST_ACTION_IMAGE; images 0-5 are stand,
// move, air, hurt, down and the spare pose.
enum : uint8_t {
    ENEMY_IMAGE_STAND = 0,
    ENEMY_IMAGE_MOVE = 1,
    ENEMY_IMAGE_AIR = 2,
    ENEMY_IMAGE_HURT = 3,
    ENEMY_IMAGE_DOWN = 4,
    ENEMY_IMAGE_POSE = 5,
    ENEMY_FIRST_ACTION_IMAGE = 6,
};

// The play frame at which an area's first wave appears.
enum { ENEMY_FIRST_WAVE_FRAME = 128 };

// ---------------------------------------------------------------- resources
// Per-resource-slot tables (filled by LoadEnemyResources).
extern ActionRecord g_enemyActions[ENEMY_BANK_COUNT][32];
extern FrameRecord g_enemyFrames[ENEMY_BANK_COUNT][32][32];
extern SpriteCell g_enemySprites[ENEMY_BANK_COUNT][32][32];
// Resource slot of each type in the current area (entry 0 unused; a type the
// area does not use holds 0).
extern int32_t g_enemyResourceSlot[ENEMY_TYPE_LAST + 1];

void LoadEnemyResources();
// The resource slot of a type; 0 for a type outside 1-32.
int GetEnemyResourceSlot(int type);
// A slot's frame and action rows; a zero record for an image or frame
// outside the tables.
const FrameRecord& GetEnemyFrame(int bank, int image, int frame);
const ActionRecord& GetEnemyImage(int bank, int image);
// The sheet file of image i of a type ("Resource\\Enemy\\kda\\e_kda_00.dat");
// false for a type without images of its own.
bool BuildEnemyImageFileName(int type, int image, char* out, int outSize);
// The boss picture k (0-3) loaded in every area of a stage; null for none.
const char* GetBossCutInFile(int stage, int k);

// ---------------------------------------------------------------- slots and the per-frame update
void UpdateEnemies();
// The behaviour step of one enemy (states other than free, action, hurt, down).
void UpdateEnemyBehaviour(EnemySlot* e, int index);
// The action step of one enemy in ENEMY_STATE_ACTION.
void UpdateEnemyAction(EnemySlot* e);
// Puts the enemy into an action (INDEX_NONE: leaves it unchanged).
void StartEnemyAction(EnemySlot* e, int action);
// Keeps the enemy on the map and in the arena after it moved.
void CollideEnemyWithMap(EnemySlot* e);

// ---------------------------------------------------------------- spawning
// Layout mode (single 0): fills the free slots from layout list listOrType.
// Single mode: places one enemy of type listOrType at (x, y); param is a
// Kde's work0 (its master's slot).
void SpawnEnemies(int listOrType, int single, float x, float y, int param);
void PlaceEnemyFromLayout(int list, int index, EnemySlot* e);
// Loads and spawns the area's second wave once; true when it did.
bool LoadNextEnemyWave();

// ---------------------------------------------------------------- per-type dispatch
// Each role routes by type to the type's family (enemy_types.h); a role a
// type lacks does nothing, and its anim frame is cell 0.
void RunEnemyInitActions(int type, int bank);
void RunEnemyInitFrames(int type, int bank);
void RunEnemyBehaviour(EnemySlot* e, int index);
void RunEnemyActionHandler(EnemySlot* e);
int GetEnemyAnimFrame(EnemySlot* e);
// Tests only: when set, GetEnemyAnimFrame answers with it for every type, so
// the drawing can be checked on fixture banks before a type has its own.
extern int (*g_enemyAnimFrameForTest)(EnemySlot* e);
// The shot roles by the object's ownerType. The inline rules of types 1-16
// belong to InitEnemyShot and UpdateEnemyShot; these route only the types
// with functions of their own.
void RunEnemyInitShot(AttackObject* obj, int param);
void RunEnemyMoveShot(AttackObject* obj);
void RunEnemyShotHitsPlayer(AttackObject* obj, PlayerState* player);
void RunEnemyDrawShots(AttackObject* obj);

// ---------------------------------------------------------------- motion helpers
// (weightA * a + weightB * b) / (weightA + weightB); with b = 0 the friction.
float ComputeWeightedAverage(float a, float b, int weightA, int weightB);
// Squared distance of the truncated points below r * r.
bool IsWithinRadius(float x1, float y1, float x2, float y2, int r);
// Strict overlap of two centred boxes (boxes that only touch do not overlap).
bool TestBoxOverlap(float ax, float ay, float bx, float by, int aHalfW, int aHalfH, int bHalfW,
                    int bHalfH);
void BlendVector(float* vx, float* vy, float tx, float ty, int keepWeight, int turnWeight);
// Multiplies the velocity and speed by `factor` while fromAge < age < toAge.
void ScaleShotVelocityInWindow(AttackObject* obj, float factor, int fromAge, int toAge);
// The homing step: turns the velocity toward the target its `owner` selects.
void SteerShotToTarget(AttackObject* obj, int fromAge, int toAge, int keepWeight, int turnWeight);
// Some occupied slot below g_enemySlotCount within r of (x, y).
bool IsAnyEnemyNear(float x, float y, int r);

// ---------------------------------------------------------------- enemy shots
// Fires the shot of the enemy's current frame (param: per-type value). It
// reads the enemy only through the record given, so a caller may pass a
// scratch copy or a slot changed for the one call. Refused in the boss areas
// of stages 2 and up while no boss phase runs, and when the pool is full.
void SpawnEnemyShot(EnemySlot* e, int param);
// The per-type set-up of a shot just placed (SpawnEnemyShot calls it).
void InitEnemyShot(AttackObject* obj, int param);
// vx, vy from the object's speed and angle.
void AimShotVelocity(AttackObject* obj);
// One frame of the hurt state.
void UpdateEnemyHurt(EnemySlot* e, int index);
// One frame of the down state: carried or thrown, flight, bounces, the chain
// hold, get-up, death and the boss rules.
void UpdateEnemyDowned(EnemySlot* e, int index);
// Ends the running chain with its CP award.
void CloseChain();
// The last enemy or the final boss has fallen: the area end starts with the
// clear time and the clear music.
// The play time of the area into g_areaClearTime (saturating), added to the run.
void StoreAreaClearTime();
void ClearArea();
// One frame of an enemy shot.
void UpdateEnemyShot(AttackObject* obj);
// Draws one live enemy-owned attack object (the stage renderer calls it).
void DrawEnemyShot(AttackObject* obj);
