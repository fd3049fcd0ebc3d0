// The two effect pools: short-lived visuals of stage play.
#pragma once

#include <cstdint>

// One record layout serves both pools, and only the range of `kind` tells a main-pool record from
// a background one. The four int16_t and uint16_t history and state fields are narrower than the
// int arguments the spawners take, so a value outside their range is reduced modulo 65536 when
// stored in one of them.
struct Effect {
    uint16_t kind; // 0-130 in g_effects, 500-524 in g_backgroundEffects
    // Positions and velocities are floats, while the history arrays below hold int16_t values, so
    // a position saved into them is cut to a whole number between -32768 and 32767.
    float x, y;
    float vx, vy;
    float speed;
    // Each history keeps exactly eight entries per axis, and the directions in `directionHistory`
    // are kept in step with them by index.
    int16_t xHistory[8], yHistory[8];
    uint16_t directionHistory[8];
    // `life` is a signed 32-bit count, the only field here that wide; SpawnMovingEffect relies on
    // it to know how many steps before expiry the effect reaches its target point.
    int32_t life;
    int16_t param;
    uint16_t variant2;
    uint16_t active;
    // SpawnEffect takes `direction` as an int, so a negative value stored here wraps: -1 becomes
    // 65535.
    uint16_t direction;
    // SpawnFountainBurst reuses this field to carry the spawning record's facing, so for that kind
    // it does not hold its usual meaning.
    uint16_t variant;
    uint16_t param2;
};

// The sizes cap how many effects live at once: 512 in g_effects and 128 in g_backgroundEffects.
// Because a spawn into a full pool is dropped, the 513th main effect alive at the same moment is
// simply never shown. The base turns a background kind number into a stored kind:
// SpawnBackgroundEffect(24, …) yields 500 + 24 = 524.
enum { EFFECT_POOL_SIZE = 512, BACKGROUND_EFFECT_POOL_SIZE = 128, BACKGROUND_EFFECT_KIND_BASE = 500 };

// Effect kinds of g_effects (the values 4, 20, 32 and 59 are never started).
enum : int {
    // These numbers are the values written into Effect::kind for g_effects; gaps in the sequence
    // are deliberate, so a new kind must not take a value just because it looks free without
    // checking the update and draw switches.
    EFFECT_HIT = 0,
    EFFECT_RING_PARTICLE = 1,
    EFFECT_RING_CENTRE = 2,
    EFFECT_SHOT_END = 3,
    EFFECT_JUMP_DUST = 5,
    EFFECT_FLOOR_BLAST = 6,
    EFFECT_WALL_BLAST = 7,
    EFFECT_FAN_PARTICLE = 8,
    EFFECT_DASH_BURST = 9,
    EFFECT_DASH_DEBRIS = 10,
    EFFECT_DEFEAT_PARTICLE = 11,
    EFFECT_DEFEAT_FLASH = 12,
    EFFECT_APPEAR_FLASH = 13,
    EFFECT_APPEAR_SPARK = 14,
    EFFECT_ENEMY_DUST = 15,
    EFFECT_STAY_MARKER = 16,
    EFFECT_PLAYER_FLASH = 17,
    EFFECT_POPUP = 18,
    EFFECT_HIT_SHOCKWAVE = 19,
    EFFECT_GREEN_SHOCKWAVE = 21,
    EFFECT_SHOT_SPARK = 22,
    EFFECT_SHOT_BURST = 23,
    EFFECT_SWING = 24,
    // Each mirrored kind sits directly after its unmirrored partner (24/25, 27/28, 55/56, 57/58),
    // so the pair differ by one.
    EFFECT_SWING_MIRRORED = 25,
    EFFECT_ITEM_PICKUP = 26,
    EFFECT_RISING_SLASH = 27,
    EFFECT_RISING_SLASH_MIRRORED = 28,
    EFFECT_FLOOR_BLAST_ALT = 29,
    EFFECT_LARGE_RING_CENTRE = 30,
    EFFECT_BURST_PARTICLE = 31,
    EFFECT_LARGE_RING_PARTICLE = 33,
    EFFECT_IMPACT_FLASH = 34,
    EFFECT_DRU_FLASH = 35,
    EFFECT_SPARK_A = 36,
    EFFECT_SPARK_B = 37,
    EFFECT_BOMB_SPARK = 38,
    EFFECT_GROUND_FLASH = 39,
    EFFECT_BOSS_SHOCKWAVE = 40,
    EFFECT_DRU_STRIKE = 41,
    EFFECT_SPARK_C = 42,
    EFFECT_BOSS_AFTERIMAGE = 43,
    EFFECT_CHARGE_START = 44,
    EFFECT_DU_FLARE = 45,
    EFFECT_DU_RING_CENTRE = 46,
    EFFECT_DU_RING_PARTICLE = 47,
    EFFECT_DU_TRAIL = 48,
    EFFECT_DU_SPIN = 49,
    EFFECT_DU_TRAIL_B = 50,
    EFFECT_DU_IMPACT = 51,
    EFFECT_DU_PILLAR = 52,
    EFFECT_DU_PULSE = 53,
    EFFECT_DU_PUFF = 54,
    EFFECT_DU_SHADOW = 55,
    EFFECT_DU_SHADOW_MIRRORED = 56,
    EFFECT_ZET_SWEEP = 57,
    EFFECT_ZET_SWEEP_MIRRORED = 58,
    EFFECT_DIRECTED_SPARK = 60,
    EFFECT_FOUNTAIN_PARTICLE = 61,
    EFFECT_SPARK_D = 62,
    EFFECT_IBB_GLOW = 63,
    EFFECT_AIDE_TRAIL = 64,
    EFFECT_SHOT_TRAIL = 65,
    EFFECT_SHOT_FLARE = 66,
    EFFECT_ZET_FLASH = 67,
    EFFECT_SPIN_SPARK = 68,
    EFFECT_DU_BURST = 69,
    EFFECT_ORANGE_FLASH = 70,
    EFFECT_DU_LOCK = 71,
    EFFECT_DOWN_SPARK_RED = 72,
    EFFECT_DOWN_SPARK = 73,
    EFFECT_REVIVE = 74,
    EFFECT_TRAIL_HEAD = 75,
    EFFECT_TRAIL_RIBBON = 76,
    EFFECT_REVIVE_GLOW = 77,
    EFFECT_SPECIAL_FLASH = 78,
    EFFECT_SPECIAL_GLOW = 79,
    EFFECT_SPECIAL_START = 80,
    EFFECT_BEAM_FLARE = 81,
    EFFECT_BEAM_CORE = 82,
    EFFECT_DU_SPECIAL = 83,
    EFFECT_VE_FLASH = 84,
    EFFECT_VE_SHADOW = 85,
    EFFECT_VE_CURTAIN = 86,
    EFFECT_INTRO_CURTAIN = 87,
    EFFECT_VAU_BLOOM = 88,
    EFFECT_VAU_ORB = 89,
    EFFECT_SUG_SPARK = 90,
    EFFECT_VAU_FLASH = 91,
    EFFECT_SHOT_LAUNCH = 92,
    EFFECT_SUG_AIM = 93,
    EFFECT_SUG_SHOT_SPARK = 94,
    EFFECT_SUG_SHOT_SPARK_LARGE = 95,
    EFFECT_VAU_MARKER = 96,
    EFFECT_VAU_SHADE = 97,
    EFFECT_VAU_SHADE_B = 98,
    EFFECT_BOSS_BEAM = 99,
    EFFECT_RED_ORB = 100,
    EFFECT_RV1_FLASH = 101,
    EFFECT_RV1_FLASH_B = 102,
    EFFECT_RV1_PULSE = 103,
    EFFECT_RV1_ANCHOR = 104,
    EFFECT_RV1_SHOT_GLOW = 105,
    EFFECT_RV1_SPARK = 106,
    EFFECT_RV3_CORE = 107,
    EFFECT_RV3_SHOT_FLASH = 108,
    EFFECT_RV2_SPARK = 109,
    EFFECT_RV2_BLAST = 110,
    EFFECT_RV2_TURRET = 111,
    EFFECT_RV2_FLASH = 112,
    EFFECT_SPARK_E = 113,
    EFFECT_SPARK_F = 114,
    EFFECT_INTRO_EMBLEM = 115,
    EFFECT_STAGE6_SCENERY = 116,
    EFFECT_LST_GLARE = 117,
    EFFECT_LST_BIND = 118,
    EFFECT_LST_PARTICLE = 119,
    EFFECT_LST_SHOT_FLASH = 120,
    EFFECT_LST_TURRET = 121,
    EFFECT_LST_RING = 122,
    EFFECT_LST_AURA = 123,
    EFFECT_LST_CURRENT = 124,
    EFFECT_LST_SPINNER = 125,
    EFFECT_LST_BLAST = 126,
    EFFECT_LST_FLARE = 127,
    EFFECT_INTRO_FIGURE = 128,
    EFFECT_FAD_EMBER = 129,
    // 130 is the highest main-pool kind, matching the 0-130 range noted on Effect::kind; a new
    // kind above it widens that range.
    EFFECT_POISON = 130,
};

// Kinds of g_backgroundEffects: BACKGROUND_EFFECT_KIND_BASE + the kind
// SpawnBackgroundEffect is given (515 is never started).
enum : int {
    // 500 is BACKGROUND_EFFECT_KIND_BASE plus 0, the first kind SpawnBackgroundEffect can produce.
    BACKGROUND_EFFECT_STAGE1_MOTE = 500,
    BACKGROUND_EFFECT_STAGE1_BAND = 501,
    BACKGROUND_EFFECT_STAGE2_LAYER = 502,
    BACKGROUND_EFFECT_STAGE2_FLICKER = 503,
    BACKGROUND_EFFECT_RING_MOTE = 504,
    BACKGROUND_EFFECT_IBB_FLASH = 505,
    BACKGROUND_EFFECT_IBB_FLASH_LONG = 506,
    BACKGROUND_EFFECT_ZET_HIT = 507,
    BACKGROUND_EFFECT_ZET_HIT_B = 508,
    BACKGROUND_EFFECT_ZET_ENTRY = 509,
    BACKGROUND_EFFECT_STAGE3_CORE = 510,
    BACKGROUND_EFFECT_STAGE3_MOTE = 511,
    BACKGROUND_EFFECT_STAGE3_TILE = 512,
    BACKGROUND_EFFECT_KDE_AURA = 513,
    BACKGROUND_EFFECT_STAGE4_LAYER = 514,
    // The step from 514 to 516 skips the unused 515, so the kind numbers and their position in
    // this list stop lining up from here on.
    BACKGROUND_EFFECT_STAGE5_LAYER = 516,
    BACKGROUND_EFFECT_RV3_BATTERY = 517,
    BACKGROUND_EFFECT_RV3_MARK = 518,
    BACKGROUND_EFFECT_WHEEL = 519,
    BACKGROUND_EFFECT_FIELD = 520,
    BACKGROUND_EFFECT_STAGE4_BOSS_LAYER = 521,
    BACKGROUND_EFFECT_STAGE6_ORBIT = 522,
    BACKGROUND_EFFECT_INTRO_LAYER = 523,
    // 524 is the base plus 24, the top of the 500-524 range noted on Effect::kind.
    BACKGROUND_EFFECT_STAGE6_EVENT = 524,
};

// The pools are defined once in effects.cpp and sized by the enum above, so valid indices run
// 0-511 here and 0-127 in the background pool.
extern Effect g_effects[EFFECT_POOL_SIZE];
extern Effect g_backgroundEffects[BACKGROUND_EFFECT_POOL_SIZE];

// Forward declarations are enough because every spawner below takes these records only by pointer,
// so this header needs no player or enemy headers.
struct PlayerState;
struct EnemySlot;
struct AttackObject;

// Spawners (each takes the first free record and drops the spawn when the
// pool is full).
void SpawnEffect(float x, float y, int kind, int life, int variant, int direction);
// The player spawners take only the player record and work out position and other values from it.
void SpawnPlayerPopup(PlayerState* player, int text);
void SpawnPlayerFlashEffect(PlayerState* player, int variant);
void SpawnStayMarkerEffect(PlayerState* player);
void SpawnJumpDust(PlayerState* player);
void SpawnDashBurst(PlayerState* player);
void SpawnDashDebris(PlayerState* player);
void SpawnChargeStartEffect(PlayerState* player);
// One moving effect; with outward it starts one step out, else `life` steps
// back so that it reaches (x, y) as it expires.
void SpawnMovingEffect(float x, float y, float speed, int direction, int kind, int life, bool outward,
                       int variant);
// Fixed-purpose spawners start from a position: each has a core that takes
// (x, y) and overloads for the records that carry one.
void SpawnHitEffect(float x, float y, int variant, int direction);
// The pointer overloads exist only to read the record's position and pass it to the (x, y) core
// declared just above.
void SpawnHitEffect(EnemySlot* enemy, int variant, int direction);
void SpawnHitEffect(PlayerState* player, int variant, int direction);
void SpawnHitEffect(AttackObject* obj, int variant, int direction);
void SpawnShotEndEffect(float x, float y);
void SpawnShotEndEffect(AttackObject* shot);
void SpawnHitRing(float x, float y);
void SpawnHitRing(EnemySlot* enemy);
void SpawnHitRing(PlayerState* player);
void SpawnHitRing(AttackObject* obj);
void SpawnHitFan(float x, float y, int direction);
void SpawnHitFan(EnemySlot* enemy, int direction);
void SpawnHitFan(PlayerState* player, int direction);
void SpawnHitFan(AttackObject* obj, int direction);
void SpawnDirectedSpark(float x, float y, int direction);
void SpawnDirectedSpark(EnemySlot* enemy, int direction);
void SpawnDirectedSpark(PlayerState* player, int direction);
void SpawnDirectedSpark(AttackObject* obj, int direction);
// This core has no record overloads, unlike most of its neighbours.
void SpawnImpactFlash(float x, float y, int extraLife);
void SpawnEnemyAppearEffect(EnemySlot* enemy);
void SpawnEnemyAppearSparks(EnemySlot* enemy);
void SpawnDefeatBurst(float x, float y);
void SpawnDefeatBurst(EnemySlot* enemy);
void SpawnDefeatBurst(PlayerState* player);
void SpawnDefeatBurst(AttackObject* obj);
void SpawnHitShockwave(float x, float y);
void SpawnHitShockwave(EnemySlot* enemy);
void SpawnHitShockwave(PlayerState* player);
void SpawnHitShockwave(AttackObject* obj);
void SpawnEnemyPopup(EnemySlot* enemy, int text);
void SpawnLargeHitRing(float x, float y);
void SpawnLargeHitRing(EnemySlot* enemy);
void SpawnLargeHitRing(PlayerState* player);
void SpawnLargeHitRing(AttackObject* obj);
void SpawnImpactBlast(float x, float y, int where);
void SpawnImpactBlast(EnemySlot* enemy, int where);
void SpawnImpactBlast(PlayerState* player, int where);
void SpawnImpactBlast(AttackObject* obj, int where);
void SpawnRingBurst(float x, float y, int centreKind);
void SpawnRingBurst(EnemySlot* enemy, int centreKind);
void SpawnRingBurst(PlayerState* player, int centreKind);
void SpawnRingBurst(AttackObject* obj, int centreKind);
// `facing` is the spawning record's facing (stored in `variant`).
void SpawnFountainBurst(float x, float y, int facing);
// This family has no EnemySlot overload, only the player and attack-object ones, unlike the hit,
// ring, fan and burst families.
void SpawnFountainBurst(PlayerState* player);
void SpawnFountainBurst(AttackObject* obj);
// These two take int coordinates where the other cores take floats, so a float position passed in
// is truncated toward zero.
void SpawnTrailRibbonEffect(int x, int y);
// The third parameter, named `ignored`, does not change which effects are spawned, as far as this
// declaration tells.
void SpawnSpecialStartBurst(int x, int y, int ignored);
// There is no (x, y) core for this spawner; it reads the boss slot directly.
void SpawnBossAfterimage(EnemySlot* boss, int variant);
// One background effect of kind 500 + `kind`, searching from `firstSlot`.
void SpawnBackgroundEffect(int kind, int param, int firstSlot);

// These take no arguments and act on the global pools and stage state alone.
void SpawnStageAmbientEffects();
// UpdateEffects advances every record in both pools; spawns made between frames are picked up on
// the next call.
void UpdateEffects();
// DrawEffects draws from the same pools the update writes.
void DrawEffects();
