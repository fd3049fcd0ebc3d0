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
void SpawnHitEffect(EnemySlot* enemy, int variant, int direction);
void SpawnHitRing(EnemySlot* enemy);
void SpawnHitFan(EnemySlot* enemy, int direction);
void SpawnLargeHitRing(EnemySlot* enemy);
void SpawnImpactBlast(AttackObject* obj, int where);
void SpawnRingBurst(AttackObject* obj, int centreKind);
void SpawnSpecialStartBurst(int x, int y, int ignored);

void SpawnStageAmbientEffects();
void UpdateEffects();
void DrawEffects();
