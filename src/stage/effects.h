// The two effect pools: short-lived visuals of stage play.
#pragma once

#include <cstdint>

struct Effect {
    uint16_t kind; // 0-130 in g_effects, 500-524 in g_backgroundEffects
    float x, y;
    float vx, vy;
    float speed;
    int16_t xHistory[8], yHistory[8];
    uint16_t directionHistory[8];
    int32_t life;
    int16_t param;
    uint16_t variant2;
    uint16_t active;
    uint16_t direction;
    uint16_t variant;
    uint16_t param2;
};

enum { EFFECT_POOL_SIZE = 512, BACKGROUND_EFFECT_POOL_SIZE = 128, BACKGROUND_EFFECT_KIND_BASE = 500 };

extern Effect g_effects[EFFECT_POOL_SIZE];
extern Effect g_backgroundEffects[BACKGROUND_EFFECT_POOL_SIZE];

struct PlayerState;
struct EnemySlot;
struct AttackObject;

// Spawners (each takes the first free record and drops the spawn when the
// pool is full).
void SpawnEffect(float x, float y, int kind, int life, int variant, int direction);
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
void SpawnFountainBurst(PlayerState* player);
void SpawnFountainBurst(AttackObject* obj);
void SpawnTrailRibbonEffect(int x, int y);
void SpawnSpecialStartBurst(int x, int y, int ignored);
void SpawnBossAfterimage(EnemySlot* boss, int variant);
// One background effect of kind 500 + `kind`, searching from `firstSlot`.
void SpawnBackgroundEffect(int kind, int param, int firstSlot);

void SpawnStageAmbientEffects();
void UpdateEffects();
void DrawEffects();
