// Dru and Pav, the pair of the stage-2 fight (types 23 and 24, slots 0 and
// 1), on one life bar over four phases. Dru's behaviour runs the phases of
// both; each lures the other's fire, and a shot that catches the partner
// takes 400 of the shared life. A collision of the two ends the fight.
#pragma once

#include <cstdint>

#include "boss/boss.h"

enum : uint8_t {
    DRU_ACTION_OPENING = 0,  // opens phases 0, 1 and 3
    DRU_ACTION_SPIRAL = 1,   // the orb ring and the spiral streams (phase 0)
    DRU_ACTION_ASIDE = 2,    // knocked aside while Pav is hurt or down
    DRU_ACTION_BEAM = 4,     // beams at Pav (phase 1)
    DRU_ACTION_SEEDS = 7,    // seeds that home on Pav (phase 2)
    DRU_ACTION_CROSSING = 8, // to the far side, out of reach (phase 2)
    DRU_ACTION_ORBIT = 10,   // the orbit shot that lays mines (phase 3)
    DRU_ACTION_RUSH = 11,    // the collision rush (phase 3 and the finale)
    DRU_ACTION_WITHDRAW = 12 // the finale's withdrawal
};

// A shot's kind is the image Dru showed when it was fired.
enum : uint8_t {
    DRU_SHOT_ORB = 7,
    DRU_SHOT_SPIRAL = 8,
    DRU_SHOT_BEAM = 10,
    DRU_SHOT_FAN = 11,
    DRU_SHOT_SEED = 13,
    DRU_SHOT_ORBIT = 16, // the orbit shot (spawn parameter 0) and its mines (1)
    DRU_SHOT_RING = 17,
};

enum : uint8_t {
    PAV_ACTION_OPENING = 0,  // opens phases 0 and 3 beside Dru
    PAV_ACTION_VOLLEY = 1,   // orb volleys from the top corner (phase 0)
    PAV_ACTION_ASIDE = 2,    // set aside while Dru is hurt or down
    PAV_ACTION_DASH = 4,     // the dash away from Dru's beam (phase 1)
    PAV_ACTION_POST = 5,     // to its post, then phase 2 starts
    PAV_ACTION_SLAM = 6,     // the dive and slam (phase 2)
    PAV_ACTION_RECOVER = 7,  // the open recovery after the slam
    PAV_ACTION_WINDUP = 8,   // the wind-up before the dive
    PAV_ACTION_ORBIT = 10,   // the orbit shot at Dru (phase 3)
    PAV_ACTION_RUSH = 11,    // the collision rush
    PAV_ACTION_WITHDRAW = 13 // the finale's withdrawal
};

// A shot's kind is the image Pav showed when it was fired (or the image
// set for the spawn).
enum : uint8_t {
    PAV_SHOT_ORB = 7,
    PAV_SHOT_WAVE = 12,
    PAV_SHOT_DEBRIS = 13,
    PAV_SHOT_PILLAR = 14,
    PAV_SHOT_ORBIT = 16,
    PAV_SHOT_EXHAUST = 18,
};

enum { DRU_SLOT = 0, PAV_SLOT = 1 };
enum { DRU_PHASE_COUNT = 4, DRU_BASE_HP = 3500, DRU_LAST_BASE_HP = 4000 };
enum { DRU_SPARK_KIND = 36, PAV_SPARK_KIND = 37, BOSS2_SPARK_LIFE = 24 };
enum { STRIKE_DAMAGE = 400, STRIKE_ITEMS = 24, POPUP_OPEN_WINDOW = 12 };
constexpr double kBoss2BobRate = 2.6666666;     // bob steps per frame of age
constexpr double kBoss2TurnStep = 0.0245436875; // radians per 1/256 of a turn

inline EnemySlot& Dru() {
    return g_enemySlots[DRU_SLOT];
}
inline EnemySlot& Pav() {
    return g_enemySlots[PAV_SLOT];
}
// Hurt (7) or down (8).
inline bool IsHurtOrDowned(const EnemySlot& e) {
    return e.state >= 7;
}

// The point on the ellipse round the arena's centre that both circle in
// phase 3 (Pav on the opposite side: half a turn added); the angle's rate
// rises at ticks 600, 750 and 850 without a jump.
int Boss2OrbitAngle(int tick);
void EaseTowardOrbitPoint(EnemySlot* e, int tick, int halfTurns);
// The slot's facing toward the other: 0 when the other is to its right.
uint8_t FacingToward(const EnemySlot& self, const EnemySlot& other);
// Eases toward (x, y), then sets each velocity component below `floor` to 0.
void EaseWithFloor(EnemySlot* e, float x, float y, double rate, double floor);
// A shot that catches the partner takes `damage` of Dru's life, never
// below 1.
void TakeStrikeDamage(int damage);

// The scripts of phasesLeft 4, 3, 2 and 1 (phase indices 0-3).
void DruPhaseScript1(EnemySlot* slot, int slotIndex);
void DruPhaseScript2(EnemySlot* slot, int slotIndex);
void DruPhaseScript3(EnemySlot* slot, int slotIndex);
void DruPhaseScript4(EnemySlot* slot, int slotIndex);
void PavPhaseScript1(EnemySlot* slot, int slotIndex);
void PavPhaseScript2(EnemySlot* slot, int slotIndex);
void PavPhaseScript3(EnemySlot* slot, int slotIndex);
void PavPhaseScript4(EnemySlot* slot, int slotIndex);
