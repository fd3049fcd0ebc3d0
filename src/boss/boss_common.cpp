// What every boss fight is built from: firing through slot 0 on the boss's
// behalf, the damping, easing and hovering of a flying boss, the sparks that
// gather on a charging boss, and the small pieces of the phase engine.
#include <cmath>
#include <cstring>

#include "boss/boss.h"
#include "player/player.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"

bool BossMayLeaveEntrance() {
    return g_modeFrame - g_bossIntroFrame >= BOSS_FIGHT_PLAY_FRAME;
}

int BossPhaseIndex(const EnemySlot* boss, int phaseCount) {
    return phaseCount - boss->phasesLeft;
}

bool BossPhaseRunning() {
    return g_bossPhase.active != 0;
}

bool HoldBossForPhaseStart(EnemySlot* boss) {
    if (g_bossPhase.hold == 0) return false;
    boss->hitWindow = 2;
    return true;
}

void RefillBossHp(EnemySlot* boss, int baseHp) {
    AttractAllItems();
    boss->hp = boss->maxHp = (int16_t)ScaleBossHp(baseHp);
}

void DampBossVelocity(EnemySlot* e, double factor, double floor) {
    e->vx = (float)(e->vx * factor);
    e->vy = (float)(e->vy * factor);
    if (std::fabs(e->vx) < floor) e->vx = 0.0f;
    if (std::fabs(e->vy) < floor) e->vy = 0.0f;
}

void EaseBossToward(EnemySlot* e, float x, float y, double rate) {
    e->vx = (float)((x - e->x) * rate);
    e->vy = (float)((y - e->y) * rate);
}

void ApproachBossPoint(EnemySlot* e, float x, float y, double rate) {
    if (e->state == ENEMY_STATE_IDLE || e->state == ENEMY_STATE_AIR) e->state = ENEMY_STATE_MOVE;
    EaseBossToward(e, x, y, rate);
}

// The bound is the single-precision 0.3 that a full swing stores, so a hover
// that reaches its full speed swings back; against the double 0.3 (a hair
// smaller) it would keep that speed and drift off.
void BobBoss(EnemySlot* e, int k) {
    if (std::fabs(e->vy) <= 0.3f) e->vy = (float)(0.3 * g_negSinTable[k & 255] / 256);
}

void FaceAwayFromPlayerSide(EnemySlot* e) {
    e->facing = g_players[g_activePlayer].x > 400.0f ? 0 : 1;
}

void SpawnConvergingSparks(const EnemySlot* e, int kind, int life) {
    for (int o = 0; o < 256; o += 64) {
        const int direction = o + GetRandomUpTo(63);
        const double speed = 7 + 0.4 * GetRandomUpTo(24);
        SpawnMovingEffect(e->x, e->y - 16, (float)speed, direction, kind, life, false, 0);
    }
}

EnemySlot* GetShotOwnerSlot(const AttackObject* shot) {
    return &g_enemySlots[shot->ownerIndex < ENEMY_SLOT_COUNT ? shot->ownerIndex : 0];
}

EnemySlot* BorrowBossSlot(BossSlotLoan* loan) {
    std::memcpy(&loan->saved, &g_enemySlots[0], sizeof loan->saved);
    return &g_enemySlots[0];
}

void ReturnBossSlot(const BossSlotLoan* loan) {
    std::memcpy(&g_enemySlots[0], &loan->saved, sizeof loan->saved);
}

void FireFromBossSlot(int firstParam, int count) {
    for (int p = firstParam; p < firstParam + count; p++)
        SpawnEnemyShot(&g_enemySlots[0], p);
}
