// What the effect spawners and the effect update share.
#pragma once

#include "shell/shell.h"
#include "stage/effects.h"

// Directions are 8-bit, but a record may carry any 16-bit value (callers pass
// sums such as 64i + rand(63)): every read of a 256-entry table takes the
// direction floor-mod 256, so it never reads past the table.
inline int WrapDirection(int d) {
    return d & 255;
}
inline float DirectionX(int d) {
    return g_cosTable[d & 255] / 256;
}
inline float DirectionY(int d) {
    return g_negSinTable[d & 255] / 256;
}
inline int FloorMod(int a, int n) {
    const int r = a % n;
    return r < 0 ? r + n : r;
}

// Marks a record started with its kind, position, velocity, direction and
// life; every other field keeps what the record last held.
void StartEffectRecord(Effect* e, int kind, float x, float y, float vx, float vy, int direction, int life);
