// What Usa (type 7) and its gunner kin Usb (type 8) share: their entrance,
// the way they look for the active character, the patrol's turns at walls
// and ledges, the change of floor and the air state with its crouch and
// leap. Usa's file holds them; Usb's file adds what differs.
#pragma once

#include "enemy/enemy.h"

struct UsaTarget {
    float dx, dy; // active character minus the slot
};

UsaTarget UsaLookAtTarget(const EnemySlot* e);
// Ahead on the slot's own facing: dx < 0 facing left, dx >= 0 facing right.
bool UsaIsAhead(const EnemySlot* e, const UsaTarget& t);
// Turns toward the target; straight above or below keeps the facing.
void UsaFaceTarget(EnemySlot* e, const UsaTarget& t);
// Turns toward the target; straight above or below faces left.
void UsaReAim(EnemySlot* e, const UsaTarget& t);
// Facing and velocity both reversed.
void UsaTurn(EnemySlot* e);
// Idle, at rest, its age restarted.
void UsaStop(EnemySlot* e);

// The appear state; it leaves it patrolling (work0 0).
void UsaAppear(EnemySlot* e);
// A patroller's two looks around, at idle ages 16 and 24.
void UsaLookAround(EnemySlot* e);
// From idle age 28 a walk may start: at 4.5 alert, 2.5 patrolling.
void UsaMaybeWalk(EnemySlot* e);
// The end of a floor check: for a target 64-300 px higher the slot crouches
// to leap, for one 64-300 px lower it drops through the floor. True when it
// did either (the walk step then ends).
bool UsaTakeOtherFloor(EnemySlot* e, const UsaTarget& t);
// The walk's map collision: a patroller turns at walls and ledges (an alert
// one runs on), and a slot that left the ground takes to the air.
void UsaWalkMeetsMap(EnemySlot* e);
// The air state: the crouch on the ground, the leap, the fall and landing.
void UsaAir(EnemySlot* e);
