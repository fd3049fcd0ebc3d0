// Small pieces the hitbox families of Ve and Du share: the move of an
// object, directions and velocities, the hold object, feats, items and the
// first-hit CP of a command move.
#pragma once

#include <cstdint>

#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/items.h"
#include "stage/stage.h"

namespace hitbox {

constexpr double kAngleStep = 2.0 * 3.14159265358979323846 / 256.0;

// The move an object was spawned for. Signed: an object spawned from one of
// the plain rows 0-6 has a negative move, which no handler knows.
inline int MoveOf(const AttackObject* obj) {
    return (int)obj->ownerAction - PLAYER_ACTION_FIRST_MOVE;
}

inline int Wrap(int a) {
    return a & 255;
}

// An 8-bit angle as seen by a record facing `facing` (1 = left).
inline uint8_t Mirror(int a, int facing) {
    return (uint8_t)Wrap(facing ? 128 - a : a);
}

// length along angle a: (length × cos, length × −sin) / 256.
inline float AlongX(float length, int a) {
    return length * g_cosTable[Wrap(a)] / 256;
}
inline float AlongY(float length, int a) {
    return length * g_negSinTable[Wrap(a)] / 256;
}

// The object's velocity from its speed and angle.
inline void AimBySpeed(AttackObject* obj) {
    obj->vx = AlongX(obj->speed, obj->angle);
    obj->vy = AlongY(obj->speed, obj->angle);
}

// Each component below the floor in absolute value becomes 0.
inline void DropSlow(float* v, float floor) {
    if (*v<floor&& * v> - floor) *v = 0.0f;
}

inline void RaiseShake(int32_t atLeast) {
    if (g_shakeTimer < atLeast) g_shakeTimer = atLeast;
}

// The owner's hold object, or null when its kept index is not a record.
inline AttackObject* HoldObjectOf(const PlayerState* owner) {
    if (owner->moveWork >= ATTACK_OBJECT_COUNT) return nullptr;
    return &g_attackObjects[owner->moveWork];
}

// The chain target's slot, or null when there is none (or it names no slot).
inline EnemySlot* ChainTarget() {
    if (g_chainTarget >= ENEMY_SLOT_COUNT) return nullptr;
    return &g_enemySlots[g_chainTarget];
}

inline EnemySlot* SlotOrNull(int index) {
    if (index < 0 || index >= ENEMY_SLOT_COUNT) return nullptr;
    return &g_enemySlots[index];
}

inline void SetFeat(const AttackObject* obj, int feat) {
    if (obj->ownerIndex < 2) g_chainFeats[obj->ownerIndex][feat] = 1;
}

inline void SpawnItems(const EnemySlot* e, int count) {
    for (int i = 0; i < count; i++)
        SpawnItem(e->x, e->y, e->slotIndex);
}

// The first hit of a command move earns CP, except on the enemies that
// stand in for others (a summoned Kde, the stage-1 boss, aide 19).
inline void AwardFirstHitCp(PlayerState* owner, const EnemySlot* e) {
    if (owner->moveFlag != 0) return;
    if (e->type != ENEMY_TYPE_KDE && e->type != ENEMY_TYPE_HUL && e->type != ENEMY_TYPE_AIDE19)
        AwardCp(CP_AWARD_MOVE_HIT, 0);
    owner->moveFlag = 1;
}

} // namespace hitbox
