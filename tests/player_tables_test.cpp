// The characters' tables against values copied from the move sheets in
// full (no shorthand), so that a slip in a compact row or in the expansion
// shows up as a mismatch here.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "player/characters.h"

namespace {

// One expected action row. The field order matches the initializer rows below, so a row written in
// a different order compares the wrong fields. launchSpeed is a float compared exactly, which
// works because every listed value (0, 8, 16, 32 and so on) is a whole number.
struct ActionCase {
    uint8_t character;
    int action;
    int cellCount, columns, rows;
    int hurtTime, hitStop, chainHold, damage, gauge, correctionDecay, score;
    int reaction, freeFlying, hitsMap, launchAngle;
    float launchSpeed;
};

// One action's frames: a single cell size, anchor and box shared by all of its frames, with the
// test making one exception for Ve. There is one duration per frame, so the vector's length is the
// number of frames the action has. Every frame past that length must be all zero.
struct FrameCase {
    uint8_t character;
    int action;
    int cellWidth, cellHeight, anchorX, anchorY;
    int boxX, boxY, boxWidth, boxHeight;
    std::vector<int> durations;
};

// One frame that carries a nonzero spawn, buffer, cancel or hold mark. A frame with no row here is
// expected to have all six marks zero.
struct MarkCase {
    uint8_t character;
    int action, frame;
    int spawnsAttack, spawnTick, attackLife, bufferTick, cancelTick, holdFrames;
};

// character, action: cells, columns, rows; hurtTime, hitStop, chainHold, damage, gauge,
// correctionDecay, score, reaction, freeFlying, hitsMap, launchAngle, launchSpeed
const ActionCase ACTION_CASES[] = {
    {CHARACTER_KO, 0, 6, 6, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 1, 6, 6, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 2, 3, 3, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 3, 3, 3, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 4, 7, 4, 2, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 5, 4, 4, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 6, 7, 7, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 7, 4, 4, 1, 20, 1, 36, 100, 10, 1, 10, 0, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 8, 4, 4, 1, 24, 1, 36, 100, 10, 2, 10, 0, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 9, 4, 4, 1, 36, 3, 46, 180, 12, 6, 15, 0, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 10, 5, 5, 1, 48, 22, 56, 340, 15, 10, 30, 3, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 11, 7, 5, 2, 48, 16, 56, 300, 8, 8, 20, 4, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 12, 5, 5, 1, 48, 18, 80, 280, 8, 11, 18, 6, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 13, 4, 4, 1, 28, 1, 36, 100, 10, 1, 12, 0, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 14, 4, 4, 1, 32, 1, 36, 100, 10, 2, 12, 0, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 15, 4, 4, 1, 42, 3, 38, 180, 12, 6, 17, 0, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 16, 5, 5, 1, 48, 22, 56, 340, 15, 10, 35, 3, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 17, 6, 4, 2, 48, 16, 64, 100, 10, 10, 25, 4, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 18, 5, 5, 1, 48, 18, 80, 280, 10, 10, 20, 6, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 19, 7, 6, 2, 24, 12, 42, 25, 1, 1, 1, 1, 1, 0, 0, 0.0f},
    {CHARACTER_KO, 20, 7, 6, 2, 48, 20, 96, 600, 30, 4, 50, 4, 1, 0, 32, 8.0f},
    {CHARACTER_KO, 21, 4, 4, 1, 24, 2, 56, 40, 1, 1, 1, 5, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 22, 10, 5, 2, 24, 28, 48, 400, 15, 12, 45, 6, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 23, 8, 8, 1, 48, 32, 90, 0, 0, 0, 100, 8, 1, 0, 0, 0.0f},
    {CHARACTER_KO, 24, 3, 3, 1, 24, 2, 0, 4, 0, 3, 1, 8, 0, 0, 0, 0.0f},
    {CHARACTER_KO, 25, 10, 5, 2, 24, 12, 96, 30, 0, 0, 1, 1, 1, 0, 0, 32.0f},
    {CHARACTER_KO, 26, 10, 4, 3, 24, 12, 96, 30, 0, 0, 1, 1, 1, 0, 0, 32.0f},
    {CHARACTER_VE, 0, 6, 6, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_VE, 1, 6, 6, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_VE, 2, 3, 3, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_VE, 3, 3, 3, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_VE, 4, 7, 4, 2, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_VE, 5, 1, 1, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_VE, 6, 7, 7, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_VE, 7, 4, 4, 1, 18, 3, 36, 65, 5, 1, 10, 0, 1, 0, 0, 18.0f},
    {CHARACTER_VE, 8, 1, 1, 1, 21, 3, 36, 50, 5, 1, 6, 0, 1, 0, 244, 16.0f},
    {CHARACTER_VE, 9, 8, 8, 1, 32, 2, 46, 40, 5, 2, 4, 0, 1, 0, 14, 18.0f},
    {CHARACTER_VE, 10, 8, 8, 1, 48, 20, 56, 300, 10, 9, 30, 3, 1, 0, 0, 16.0f},
    {CHARACTER_VE, 11, 6, 6, 1, 48, 12, 56, 0, 5, 0, 20, 3, 1, 0, 0, 0.0f},
    {CHARACTER_VE, 12, 9, 9, 1, 48, 14, 80, 240, 10, 9, 18, 5, 1, 0, 0, 10.0f},
    {CHARACTER_VE, 13, 4, 4, 1, 18, 3, 36, 65, 5, 1, 10, 0, 1, 0, 0, 18.0f},
    {CHARACTER_VE, 14, 1, 1, 1, 21, 3, 36, 50, 5, 1, 6, 0, 1, 0, 244, 16.0f},
    {CHARACTER_VE, 15, 8, 8, 1, 32, 2, 46, 40, 5, 2, 4, 0, 1, 0, 14, 18.0f},
    {CHARACTER_VE, 16, 8, 8, 1, 48, 20, 56, 300, 10, 9, 30, 3, 1, 0, 0, 16.0f},
    {CHARACTER_VE, 17, 6, 4, 2, 48, 12, 64, 100, 5, 0, 25, 4, 0, 0, 0, 0.0f},
    {CHARACTER_VE, 18, 8, 8, 1, 48, 18, 80, 280, 12, 9, 20, 6, 0, 0, 0, 0.0f},
    {CHARACTER_VE, 19, 1, 1, 1, 48, 24, 56, 260, 5, 9, 20, 4, 1, 0, 0, 0.0f},
    {CHARACTER_VE, 20, 4, 4, 1, 18, 3, 36, 0, 5, 0, 10, 3, 1, 1, 0, 0.0f},
    {CHARACTER_VE, 21, 8, 8, 1, 48, 24, 56, 500, 15, 12, 50, 6, 1, 0, 0, 0.0f},
    {CHARACTER_VE, 22, 3, 3, 1, 18, 3, 36, 0, 1, 0, 10, 3, 1, 0, 0, 0.0f},
    {CHARACTER_VE, 23, 5, 5, 1, 18, 3, 36, 28, 3, 1, 50, 0, 0, 0, 0, 0.0f},
    {CHARACTER_VE, 24, 5, 5, 1, 48, 24, 56, 300, 10, 10, 50, 6, 0, 0, 0, 0.0f},
    {CHARACTER_VE, 25, 4, 4, 1, 42, 24, 80, 250, 12, 4, 10, 3, 1, 0, 0, 8.0f},
    {CHARACTER_VE, 26, 9, 9, 1, 48, 32, 90, 0, 0, 0, 100, 8, 1, 0, 0, 0.0f},
    {CHARACTER_VE, 27, 3, 3, 1, 24, 2, 0, 4, 0, 3, 1, 8, 0, 0, 0, 0.0f},
    {CHARACTER_VE, 28, 4, 4, 1, 24, 16, 96, 0, 0, 0, 1, 3, 1, 1, 0, 16.0f},
    {CHARACTER_VE, 29, 14, 8, 2, 24, 2, 96, 100, 0, 0, 1, 3, 1, 0, 0, 0.0f},
    {CHARACTER_VE, 30, 1, 1, 1, 24, 32, 96, 1000, 0, 0, 1, 4, 1, 0, 0, 0.0f},
    {CHARACTER_DU, 0, 6, 6, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_DU, 1, 4, 4, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_DU, 2, 3, 3, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_DU, 3, 1, 1, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_DU, 4, 7, 4, 2, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_DU, 5, 1, 1, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_DU, 6, 11, 6, 2, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_DU, 7, 5, 5, 1, 38, 3, 40, 50, 5, 1, 10, 0, 1, 0, 0, 16.0f},
    {CHARACTER_DU, 8, 6, 6, 1, 30, 3, 46, 10, 0, 1, 2, 0, 1, 0, 14, 20.0f},
    {CHARACTER_DU, 9, 5, 5, 1, 48, 20, 56, 40, 5, 1, 30, 3, 1, 0, 0, 24.0f},
    {CHARACTER_DU, 10, 4, 4, 1, 48, 20, 56, 150, 10, 8, 20, 4, 1, 0, 0, 0.0f},
    {CHARACTER_DU, 11, 11, 6, 2, 48, 18, 80, 240, 12, 8, 18, 6, 1, 0, 0, 0.0f},
    {CHARACTER_DU, 12, 5, 5, 1, 38, 3, 40, 50, 5, 1, 10, 0, 1, 0, 0, 16.0f},
    {CHARACTER_DU, 13, 6, 6, 1, 30, 3, 46, 10, 0, 1, 2, 0, 1, 0, 14, 18.0f},
    {CHARACTER_DU, 14, 5, 5, 1, 48, 20, 56, 40, 5, 1, 30, 3, 1, 0, 0, 24.0f},
    {CHARACTER_DU, 15, 6, 4, 2, 48, 20, 64, 100, 10, 0, 25, 4, 0, 0, 0, 0.0f},
    {CHARACTER_DU, 16, 11, 6, 2, 48, 18, 80, 280, 12, 8, 20, 6, 1, 0, 0, 0.0f},
    {CHARACTER_DU, 17, 1, 1, 1, 48, 6, 52, 25, 2, 1, 20, 0, 1, 0, 0, 0.0f},
    {CHARACTER_DU, 18, 1, 1, 1, 56, 26, 56, 380, 10, 8, 20, 3, 1, 0, 0, 0.0f},
    {CHARACTER_DU, 19, 4, 4, 1, 32, 8, 64, 22, 1, 1, 1, 5, 1, 1, 0, 0.0f},
    {CHARACTER_DU, 20, 5, 5, 1, 160, 12, 255, 0, 5, 1, 50, 7, 1, 0, 0, 12.0f},
    {CHARACTER_DU, 21, 5, 5, 1, 48, 22, 64, 550, 35, 2, 30, 3, 1, 0, 0, 0.0f},
    {CHARACTER_DU, 22, 6, 6, 1, 42, 24, 40, 10, 1, 1, 10, 0, 1, 0, 0, 18.0f},
    {CHARACTER_DU, 23, 1, 1, 1, 42, 22, 96, 108, 5, 3, 10, 5, 1, 0, 0, 8.0f},
    {CHARACTER_DU, 24, 4, 4, 1, 48, 32, 90, 0, 0, 0, 100, 8, 1, 0, 0, 0.0f},
    {CHARACTER_DU, 25, 3, 3, 1, 24, 2, 0, 4, 0, 3, 1, 8, 0, 0, 0, 0.0f},
    {CHARACTER_DU, 26, 3, 3, 1, 24, 8, 96, 28, 0, 0, 1, 1, 1, 0, 64, 36.0f},
    {CHARACTER_DU, 27, 6, 6, 1, 24, 8, 96, 20, 0, 0, 1, 1, 1, 0, 64, 42.0f},
};

// character, action: cell width x height, anchor x, y; box x, y, width x height; every duration
const FrameCase FRAME_CASES[] = {
    {CHARACTER_KO, 0, 96, 72, 48, 72, 32, 32, 32, 32, {4, 4, 4, 4, 4, 4}},
    {CHARACTER_KO, 1, 96, 96, 48, 96, 32, 32, 32, 32, {4, 4, 4, 4, 4, 4}},
    {CHARACTER_KO, 2, 100, 80, 50, 80, 32, 32, 32, 32, {4, 4, 4}},
    {CHARACTER_KO, 3, 80, 80, 40, 80, 32, 32, 32, 32, {4, 4, 4}},
    {CHARACTER_KO, 4, 64, 64, 16, 16, 32, 32, 32, 32, {4, 8, 12, 24}},
    {CHARACTER_KO, 5, 128, 80, 64, 80, 32, 32, 32, 32, {4, 4, 4, 4}},
    {CHARACTER_KO, 6, 80, 96, 40, 86, 24, -4, 64, 64, {4, 8, 2, 2, 30, 30, 30}},
    {CHARACTER_KO, 7, 96, 96, 48, 96, 24, -8, 52, 36, {2, 4, 2, 16}},
    {CHARACTER_KO, 8, 96, 96, 48, 96, 24, -8, 52, 36, {2, 4, 2, 16}},
    {CHARACTER_KO, 9, 128, 96, 64, 96, 26, -10, 80, 44, {7, 2, 2, 29}},
    {CHARACTER_KO, 10, 160, 96, 80, 96, 28, -12, 116, 48, {8, 3, 2, 2, 30}},
    {CHARACTER_KO, 11, 144, 128, 72, 128, 4, -38, 96, 92, {3, 7, 1, 1, 1, 2, 28}},
    {CHARACTER_KO, 12, 128, 112, 64, 92, 24, -4, 66, 80, {4, 8, 2, 2, 30}},
    {CHARACTER_KO, 13, 96, 96, 48, 96, 24, -8, 52, 36, {2, 2, 2, 18}},
    {CHARACTER_KO, 14, 96, 96, 48, 96, 24, -8, 52, 36, {2, 2, 2, 18}},
    {CHARACTER_KO, 15, 128, 96, 64, 96, 26, -10, 80, 44, {7, 2, 2, 25}},
    {CHARACTER_KO, 16, 160, 96, 80, 96, 28, -12, 116, 48, {8, 3, 2, 2, 30}},
    {CHARACTER_KO, 17, 128, 72, 64, 72, 32, -32, 64, 64, {4, 4, 2, 2, 2, 28}},
    {CHARACTER_KO, 18, 128, 112, 64, 92, 24, -4, 66, 80, {4, 8, 2, 2, 30}},
    {CHARACTER_KO, 19, 96, 96, 48, 96, 420, -16, 800, 60, {3, 3, 8, 2, 2, 2, 48}},
    {CHARACTER_KO, 20, 96, 96, 48, 96, 32, -22, 112, 86, {3, 3, 5, 2, 2, 2, 32}},
    {CHARACTER_KO, 21, 128, 128, 64, 88, 8, -14, 48, 96, {1, 1, 1, 32}},
    {CHARACTER_KO, 22, 128, 128, 64, 96, 18, -18, 96, 148, {2, 2, 2, 2, 2, 2, 2, 5, 2, 46}},
    {CHARACTER_KO, 23, 96, 96, 48, 88, 0, -16, 400, 400, {8, 3, 2, 6, 4, 4, 4, 48}},
    {CHARACTER_KO, 24, 96, 96, 48, 96, 32, 32, 32, 32, {4, 4, 120}},
    {CHARACTER_KO, 25, 96, 96, 48, 96, 0, -16, 40, 40, {6, 4, 4, 24, 2, 2, 3, 3, 3, 200}},
    {CHARACTER_KO, 26, 96, 96, 48, 88, 0, -16, 40, 40, {6, 4, 4, 24, 2, 2, 3, 3, 3, 200}},
    {CHARACTER_VE, 0, 96, 96, 48, 96, 32, 32, 32, 32, {4, 4, 4, 4, 4, 4}},
    {CHARACTER_VE, 1, 96, 96, 48, 96, 32, 32, 32, 32, {4, 4, 4, 4, 4, 4}},
    {CHARACTER_VE, 2, 96, 96, 48, 96, 32, 32, 32, 32, {4, 4, 4}},
    {CHARACTER_VE, 3, 96, 96, 48, 96, 32, 32, 32, 32, {4, 4, 4}},
    {CHARACTER_VE, 4, 64, 64, 16, 16, 32, 32, 32, 32, {4, 8, 12, 24}},
    {CHARACTER_VE, 5, 96, 96, 48, 96, 32, 32, 32, 32, {4}},
    {CHARACTER_VE, 6, 96, 64, 48, 64, 24, -4, 64, 64, {4, 8, 2, 2, 30, 30, 30}},
    {CHARACTER_VE, 7, 96, 96, 48, 96, 16, -8, 48, 48, {4, 2, 2, 24}},
    {CHARACTER_VE, 8, 96, 96, 48, 96, 28, -28, 48, 48, {36}},
    {CHARACTER_VE, 9, 96, 96, 48, 96, 19, -12, 48, 48, {4, 3, 3, 3, 3, 3, 3, 38}},
    {CHARACTER_VE, 10, 96, 96, 48, 96, 19, -12, 54, 48, {8, 3, 3, 4, 4, 4, 4, 38}},
    {CHARACTER_VE, 11, 96, 96, 48, 96, 19, -12, 48, 48, {8, 4, 3, 3, 3, 42}},
    {CHARACTER_VE, 12, 96, 96, 48, 96, 19, -12, 48, 48, {8, 3, 2, 2, 2, 4, 4, 6, 38}},
    {CHARACTER_VE, 13, 96, 96, 48, 96, 16, -8, 48, 48, {4, 2, 2, 24}},
    {CHARACTER_VE, 14, 96, 96, 48, 96, 28, -28, 48, 48, {36}},
    {CHARACTER_VE, 15, 96, 96, 48, 96, 19, -12, 48, 48, {4, 3, 3, 3, 3, 3, 3, 38}},
    {CHARACTER_VE, 16, 96, 96, 48, 96, 19, -12, 56, 48, {8, 3, 3, 3, 3, 3, 3, 38}},
    {CHARACTER_VE, 17, 128, 72, 64, 72, 32, -32, 64, 64, {4, 4, 2, 2, 2, 28}},
    {CHARACTER_VE, 18, 96, 112, 48, 112, 24, -4, 64, 80, {5, 5, 5, 2, 2, 3, 3, 24}},
    {CHARACTER_VE, 19, 96, 96, 48, 96, 28, -28, 36, 36, {48}},
    {CHARACTER_VE, 20, 96, 96, 48, 96, 16, -8, 32, 32, {4, 2, 2, 24}},
    {CHARACTER_VE, 21, 96, 96, 48, 96, 19, -12, 255, 255, {24, 3, 3, 3, 3, 3, 3, 28}},
    {CHARACTER_VE, 22, 96, 96, 48, 96, 32, -8, 32, 32, {3, 3, 24}},
    {CHARACTER_VE, 23, 96, 96, 48, 96, 19, -12, 255, 255, {8, 4, 999, 1, 16}},
    {CHARACTER_VE, 24, 96, 96, 48, 96, 19, -12, 255, 255, {6, 18, 2, 2, 56}},
    {CHARACTER_VE, 25, 96, 96, 48, 96, 16, -8, 108, 58, {4, 2, 2, 32}},
    {CHARACTER_VE, 26, 96, 96, 48, 88, 0, -16, 400, 400, {8, 2, 2, 2, 3, 4, 5, 5, 48}},
    {CHARACTER_VE, 27, 96, 96, 48, 96, 32, 32, 32, 32, {4, 4, 120}},
    {CHARACTER_VE, 28, 96, 96, 48, 96, 0, -16, 40, 40, {4, 2, 2, 72}},
    {CHARACTER_VE, 29, 96, 96, 48, 96, 0, -16, 40, 40, {24, 3, 3, 3, 3, 3, 3, 36, 8, 4, 3, 3, 3, 128}},
    {CHARACTER_VE, 30, 96, 96, 48, 96, 28, -28, 108, 500, {48}},
    {CHARACTER_DU, 0, 96, 96, 48, 96, 32, 32, 32, 32, {4, 4, 4, 4, 4, 4}},
    {CHARACTER_DU, 1, 96, 96, 48, 96, 32, 32, 32, 32, {6, 6, 6, 6}},
    {CHARACTER_DU, 2, 96, 96, 48, 96, 32, 32, 32, 32, {4, 4, 4}},
    {CHARACTER_DU, 3, 96, 96, 48, 96, 32, 32, 32, 32, {4}},
    {CHARACTER_DU, 4, 64, 64, 16, 16, 32, 32, 32, 32, {4, 8, 12, 24}},
    {CHARACTER_DU, 5, 96, 96, 48, 96, 32, 32, 32, 32, {4}},
    {CHARACTER_DU, 6, 96, 96, 48, 82, 24, -4, 64, 64, {4, 8, 2, 2, 2, 2, 2, 2, 30, 30, 30}},
    {CHARACTER_DU, 7, 96, 96, 48, 96, 14, -13, 50, 50, {4, 4, 8, 2, 32}},
    {CHARACTER_DU, 8, 96, 96, 48, 96, 16, -12, 70, 70, {3, 3, 3, 6, 3, 62}},
    {CHARACTER_DU, 9, 96, 96, 48, 96, 19, -12, 98, 58, {4, 4, 14, 3, 64}},
    {CHARACTER_DU, 10, 96, 96, 48, 96, 0, -16, 52, 86, {8, 5, 5, 42}},
    {CHARACTER_DU, 11, 96, 96, 48, 96, 0, 4, 166, 88, {4, 3, 3, 8, 5, 5, 5, 5, 3, 2, 24}},
    {CHARACTER_DU, 12, 96, 96, 48, 96, 14, -13, 50, 50, {4, 4, 8, 2, 32}},
    {CHARACTER_DU, 13, 96, 96, 48, 96, 16, -12, 70, 70, {3, 3, 3, 6, 3, 60}},
    {CHARACTER_DU, 14, 96, 96, 48, 96, 19, -12, 98, 58, {4, 4, 14, 3, 64}},
    {CHARACTER_DU, 15, 128, 72, 64, 72, 32, -32, 48, 160, {4, 4, 2, 2, 2, 28}},
    {CHARACTER_DU, 16, 96, 96, 48, 96, 0, 4, 166, 88, {4, 3, 3, 8, 5, 5, 5, 5, 3, 2, 24}},
    {CHARACTER_DU, 17, 96, 96, 48, 96, 0, 0, 76, 76, {48}},
    {CHARACTER_DU, 18, 96, 96, 48, 96, 0, 0, 144, 144, {48}},
    {CHARACTER_DU, 19, 96, 96, 48, 96, 240, -8, 80, 600, {8, 5, 5, 72}},
    {CHARACTER_DU, 20, 96, 96, 48, 96, 16, -15, 48, 48, {4, 4, 10, 2, 32}},
    {CHARACTER_DU, 21, 96, 96, 48, 96, 0, 0, 160, 160, {8, 4, 999, 1, 16}},
    {CHARACTER_DU, 22, 96, 96, 48, 96, 0, -12, 48, 48, {3, 3, 3, 8, 3, 80}},
    {CHARACTER_DU, 23, 96, 96, 48, 96, 0, 0, 108, 108, {3}},
    {CHARACTER_DU, 24, 96, 96, 48, 88, 0, -16, 400, 400, {8, 4, 6, 61}},
    {CHARACTER_DU, 25, 96, 96, 48, 96, 32, 32, 32, 32, {4, 4, 120}},
    {CHARACTER_DU, 26, 96, 96, 48, 96, 0, -16, 40, 40, {4, 12, 217}},
    {CHARACTER_DU, 27, 96, 96, 48, 96, 0, -16, 32, 32, {5, 5, 5, 8, 13, 120}},
};

// character, action, frame: spawnsAttack, spawnTick, attackLife, bufferTick, cancelTick, holdFrames
const MarkCase MARK_CASES[] = {
    {CHARACTER_KO, 7, 1, 1, 1, 2, 1, 0, 0},
    {CHARACTER_KO, 7, 2, 0, 0, 0, 1, 0, 0},
    {CHARACTER_KO, 7, 3, 0, 0, 0, 1, 2, 0},
    {CHARACTER_KO, 8, 1, 1, 1, 2, 1, 0, 0},
    {CHARACTER_KO, 8, 2, 0, 0, 0, 1, 0, 0},
    {CHARACTER_KO, 8, 3, 0, 0, 0, 1, 2, 0},
    {CHARACTER_KO, 9, 1, 1, 1, 4, 1, 0, 0},
    {CHARACTER_KO, 9, 2, 0, 0, 0, 1, 0, 0},
    {CHARACTER_KO, 9, 3, 0, 0, 0, 1, 7, 0},
    {CHARACTER_KO, 10, 0, 0, 0, 0, 0, 0, 20},
    {CHARACTER_KO, 10, 2, 1, 1, 4, 1, 0, 0},
    {CHARACTER_KO, 10, 3, 0, 0, 0, 1, 1, 0},
    {CHARACTER_KO, 10, 4, 0, 0, 0, 1, 1, 0},
    {CHARACTER_KO, 11, 1, 0, 0, 0, 0, 0, 20},
    {CHARACTER_KO, 11, 3, 1, 0, 6, 1, 0, 0},
    {CHARACTER_KO, 11, 4, 0, 0, 0, 1, 1, 0},
    {CHARACTER_KO, 11, 5, 0, 0, 0, 1, 1, 0},
    {CHARACTER_KO, 11, 6, 0, 0, 0, 1, 1, 0},
    {CHARACTER_KO, 12, 1, 0, 0, 0, 0, 0, 20},
    {CHARACTER_KO, 12, 2, 1, 1, 6, 1, 0, 0},
    {CHARACTER_KO, 12, 3, 0, 0, 0, 1, 1, 0},
    {CHARACTER_KO, 12, 4, 0, 0, 0, 1, 1, 0},
    {CHARACTER_KO, 13, 1, 1, 1, 2, 1, 0, 0},
    {CHARACTER_KO, 13, 2, 0, 0, 0, 1, 0, 0},
    {CHARACTER_KO, 13, 3, 0, 0, 0, 1, 5, 0},
    {CHARACTER_KO, 14, 1, 1, 1, 2, 1, 0, 0},
    {CHARACTER_KO, 14, 2, 0, 0, 0, 1, 0, 0},
    {CHARACTER_KO, 14, 3, 0, 0, 0, 1, 5, 0},
    {CHARACTER_KO, 15, 1, 1, 1, 4, 1, 0, 0},
    {CHARACTER_KO, 15, 2, 0, 0, 0, 1, 0, 0},
    {CHARACTER_KO, 15, 3, 0, 0, 0, 1, 7, 0},
    {CHARACTER_KO, 16, 0, 0, 0, 0, 0, 0, 18},
    {CHARACTER_KO, 16, 2, 1, 1, 4, 1, 0, 0},
    {CHARACTER_KO, 16, 3, 0, 0, 0, 1, 1, 0},
    {CHARACTER_KO, 16, 4, 0, 0, 0, 1, 1, 0},
    {CHARACTER_KO, 17, 2, 1, 1, 6, 0, 0, 0},
    {CHARACTER_KO, 17, 4, 0, 0, 0, 1, 1, 0},
    {CHARACTER_KO, 17, 5, 0, 0, 0, 1, 1, 0},
    {CHARACTER_KO, 18, 1, 0, 0, 0, 0, 0, 18},
    {CHARACTER_KO, 18, 2, 1, 1, 6, 1, 0, 0},
    {CHARACTER_KO, 18, 3, 0, 0, 0, 1, 1, 0},
    {CHARACTER_KO, 18, 4, 0, 0, 0, 1, 1, 0},
    {CHARACTER_KO, 19, 6, 0, 0, 0, 4, 22, 0},
    {CHARACTER_KO, 20, 6, 0, 0, 0, 4, 22, 0},
    {CHARACTER_KO, 21, 3, 0, 0, 2, 4, 22, 0},
    {CHARACTER_KO, 22, 8, 1, 0, 4, 4, 22, 0},
    {CHARACTER_KO, 22, 9, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 7, 2, 1, 1, 2, 1, 0, 0},
    {CHARACTER_VE, 7, 3, 0, 0, 0, 1, 8, 0},
    {CHARACTER_VE, 8, 0, 1, 2, 2, 7, 8, 0},
    {CHARACTER_VE, 9, 2, 1, 1, 4, 0, 0, 0},
    {CHARACTER_VE, 9, 6, 0, 0, 0, 1, 0, 0},
    {CHARACTER_VE, 9, 7, 0, 0, 0, 1, 4, 0},
    {CHARACTER_VE, 10, 0, 0, 0, 0, 0, 0, 20},
    {CHARACTER_VE, 10, 2, 1, 1, 4, 1, 0, 0},
    {CHARACTER_VE, 10, 3, 0, 0, 0, 1, 0, 0},
    {CHARACTER_VE, 10, 4, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 10, 5, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 10, 6, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 10, 7, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 11, 0, 0, 0, 0, 0, 0, 20},
    {CHARACTER_VE, 11, 2, 1, 1, 4, 0, 0, 0},
    {CHARACTER_VE, 11, 5, 0, 0, 0, 16, 16, 0},
    {CHARACTER_VE, 12, 0, 0, 0, 0, 0, 0, 20},
    {CHARACTER_VE, 12, 3, 1, 1, 4, 1, 0, 0},
    {CHARACTER_VE, 12, 4, 0, 0, 0, 1, 0, 0},
    {CHARACTER_VE, 12, 5, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 12, 6, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 12, 7, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 12, 8, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 13, 2, 1, 1, 2, 1, 0, 0},
    {CHARACTER_VE, 13, 3, 0, 0, 0, 1, 8, 0},
    {CHARACTER_VE, 14, 0, 1, 2, 2, 7, 8, 0},
    {CHARACTER_VE, 15, 2, 1, 1, 4, 0, 0, 0},
    {CHARACTER_VE, 15, 6, 0, 0, 0, 1, 0, 0},
    {CHARACTER_VE, 15, 7, 0, 0, 0, 1, 4, 0},
    {CHARACTER_VE, 16, 0, 0, 0, 0, 0, 0, 18},
    {CHARACTER_VE, 16, 2, 1, 1, 4, 1, 0, 0},
    {CHARACTER_VE, 16, 3, 0, 0, 0, 1, 0, 0},
    {CHARACTER_VE, 16, 4, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 16, 5, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 16, 6, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 16, 7, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 17, 2, 1, 1, 6, 0, 0, 0},
    {CHARACTER_VE, 18, 2, 0, 0, 0, 0, 0, 14},
    {CHARACTER_VE, 18, 3, 1, 1, 6, 1, 0, 0},
    {CHARACTER_VE, 18, 4, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 18, 5, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 18, 6, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 18, 7, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 19, 0, 1, 20, 22, 22, 30, 0},
    {CHARACTER_VE, 20, 2, 1, 1, 2, 0, 0, 0},
    {CHARACTER_VE, 21, 6, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 21, 7, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 22, 1, 1, 2, 2, 0, 0, 0},
    {CHARACTER_VE, 23, 3, 1, 0, 0, 0, 0, 0},
    {CHARACTER_VE, 24, 2, 1, 0, 0, 0, 0, 0},
    {CHARACTER_VE, 24, 4, 0, 0, 0, 1, 1, 0},
    {CHARACTER_VE, 25, 2, 1, 1, 2, 0, 0, 0},
    {CHARACTER_VE, 25, 3, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 7, 2, 0, 0, 0, 0, 0, 16},
    {CHARACTER_DU, 7, 3, 1, 1, 2, 0, 0, 0},
    {CHARACTER_DU, 7, 4, 0, 0, 0, 2, 9, 0},
    {CHARACTER_DU, 8, 3, 0, 0, 0, 0, 0, 16},
    {CHARACTER_DU, 8, 4, 1, 1, 4, 0, 0, 0},
    {CHARACTER_DU, 8, 5, 0, 0, 0, 3, 16, 0},
    {CHARACTER_DU, 9, 2, 0, 0, 0, 0, 0, 20},
    {CHARACTER_DU, 9, 3, 1, 1, 4, 1, 1, 0},
    {CHARACTER_DU, 9, 4, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 10, 0, 0, 0, 0, 0, 0, 20},
    {CHARACTER_DU, 10, 2, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 10, 3, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 11, 3, 0, 0, 0, 0, 0, 20},
    {CHARACTER_DU, 11, 4, 1, 1, 4, 1, 1, 0},
    {CHARACTER_DU, 11, 5, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 11, 6, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 11, 7, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 11, 8, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 11, 9, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 11, 10, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 12, 2, 0, 0, 0, 0, 0, 16},
    {CHARACTER_DU, 12, 3, 1, 1, 2, 0, 0, 0},
    {CHARACTER_DU, 12, 4, 0, 0, 0, 2, 9, 0},
    {CHARACTER_DU, 13, 3, 0, 0, 0, 0, 0, 16},
    {CHARACTER_DU, 13, 4, 1, 1, 4, 0, 0, 0},
    {CHARACTER_DU, 13, 5, 0, 0, 0, 3, 16, 0},
    {CHARACTER_DU, 14, 2, 0, 0, 0, 0, 0, 20},
    {CHARACTER_DU, 14, 3, 1, 1, 4, 1, 1, 0},
    {CHARACTER_DU, 14, 4, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 16, 3, 0, 0, 0, 0, 0, 20},
    {CHARACTER_DU, 16, 4, 1, 1, 4, 1, 1, 0},
    {CHARACTER_DU, 16, 5, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 16, 6, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 16, 7, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 16, 8, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 16, 9, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 16, 10, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 17, 0, 1, 20, 22, 28, 30, 0},
    {CHARACTER_DU, 18, 0, 1, 20, 22, 28, 30, 0},
    {CHARACTER_DU, 19, 2, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 19, 3, 0, 0, 0, 1, 1, 0},
    {CHARACTER_DU, 20, 3, 1, 1, 2, 0, 0, 0},
    {CHARACTER_DU, 20, 4, 0, 0, 0, 2, 10, 0},
    {CHARACTER_DU, 21, 3, 1, 0, 0, 0, 0, 0},
    {CHARACTER_DU, 22, 5, 0, 0, 0, 60, 60, 0},
    {CHARACTER_DU, 23, 0, 1, 1, 4, 0, 0, 0},
};

// A record whose tables hold garbage before the builders run, so that every
// entry the builders leave out must come out zero.
PlayerState* BuildRecord(uint8_t character) {
    // One slot per character code, so every code passed in must be below 4. Each call rebuilds the
    // same slot in place. A reference a caller holds into it stays valid, because the storage is
    // static, but it sees the next build of that slot.
    static PlayerState records[4];
    PlayerState* p = &records[character];
    // Filling with 0xA5 makes any byte the builder does not write come out nonzero, so the zero
    // and byte-compare checks catch an entry it skipped.
    std::memset(p, 0xA5, sizeof *p);
    // The builder picks its tables from character, as the last test shows by changing it and
    // rebuilding.
    p->character = character;
    p->index = 0;
    // Other fields keep the fill. Only the action and frame tables are checked in this file.
    InitCharacterTables(p);
    return p;
}

// Compares raw bytes. Unlike the field checks below, it therefore also requires every padding byte
// inside the object to be zero.
bool IsZero(const void* data, size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        if (b[i] != 0) return false;
    // An empty range (size 0) counts as zero.
    return true;
}

// Compares named fields only, so padding between them may keep the 0xA5 fill. It covers the shape
// fields and the six marks, so a mark left on a frame past an action's last duration fails here
// too.
bool IsZeroFrame(const FrameRecord& r) {
    return r.duration == 0 && r.cellWidth == 0 && r.cellHeight == 0 && r.anchorX == 0 && r.anchorY == 0 &&
           r.boxX == 0 && r.boxY == 0 && r.boxWidth == 0 && r.boxHeight == 0 && r.spawnsAttack == 0 &&
           r.spawnTick == 0 && r.attackLife == 0 && r.bufferTick == 0 && r.cancelTick == 0 && r.holdFrames == 0;
}

// Checks every ActionRecord value the cases carry, field by field. launchSpeed == 0.0f also holds
// for -0.0f.
bool IsZeroAction(const ActionRecord& r) {
    return r.cellCount == 0 && r.columns == 0 && r.rows == 0 && r.hurtTime == 0 && r.hitStop == 0 &&
           r.chainHold == 0 && r.damage == 0 && r.gauge == 0 && r.correctionDecay == 0 && r.score == 0 &&
           r.reaction == 0 && r.freeFlying == 0 && r.hitsMap == 0 && r.launchAngle == 0 && r.launchSpeed == 0.0f;
}

// Launch hitbox (record 2): rows 0-6 one plain cell each, row 7 the hitbox.
const ActionCase LAUNCH_ACTION_CASES[] = {
    {CHARACTER_LAUNCH, 0, 1, 1, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_LAUNCH, 1, 1, 1, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_LAUNCH, 2, 1, 1, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_LAUNCH, 3, 1, 1, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_LAUNCH, 4, 1, 1, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_LAUNCH, 5, 1, 1, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_LAUNCH, 6, 1, 1, 1, 24, 2, 0, 4, 0, 3, 1, 0, 0, 0, 0, 0.0f},
    {CHARACTER_LAUNCH, 7, 1, 1, 1, 38, 20, 72, 500, 0, 1, 200, 5, 1, 0, 0, 0.0f},
};

// Each launch row has one frame of one duration. Only row 7 has a nonzero box (48 by 48). No
// launch mark rows exist, so every launch mark must be zero.
const FrameCase LAUNCH_FRAME_CASES[] = {
    {CHARACTER_LAUNCH, 0, 96, 96, 48, 96, 0, 0, 0, 0, {4}},
    {CHARACTER_LAUNCH, 1, 96, 96, 48, 96, 0, 0, 0, 0, {6}},
    {CHARACTER_LAUNCH, 2, 96, 96, 48, 96, 0, 0, 0, 0, {4}},
    {CHARACTER_LAUNCH, 3, 96, 96, 48, 96, 0, 0, 0, 0, {4}},
    {CHARACTER_LAUNCH, 4, 64, 64, 16, 16, 0, 0, 0, 0, {4}},
    {CHARACTER_LAUNCH, 5, 96, 96, 48, 96, 0, 0, 0, 0, {4}},
    {CHARACTER_LAUNCH, 6, 96, 96, 48, 82, 0, 0, 0, 0, {4}},
    {CHARACTER_LAUNCH, 7, 96, 96, 48, 96, 0, 0, 48, 48, {4}},
};

// Copies two arrays of the same case type into one vector, a first and then b. N and M are deduced
// from the array references, so real arrays must be passed, not pointers.
template <typename Case, size_t N, size_t M>
std::vector<Case> Join(const Case (&a)[N], const Case (&b)[M]) {
    std::vector<Case> all(a, a + N);
    all.insert(all.end(), b, b + M);
    return all;
}

// The four records the builder makes, launch included. The zero sweeps run over every action row
// of each.
const uint8_t ALL_RECORDS[] = {CHARACTER_KO, CHARACTER_VE, CHARACTER_DU, CHARACTER_LAUNCH};

TEST(PlayerTables, ActionRowsMatchTheMoveSheets) {
    // Marks which [character][action] rows the cases cover. At 4 by 32, every character code must
    // be below 4 and every action below 32.
    bool listed[4][32] = {};
    for (const ActionCase& c : Join(ACTION_CASES, LAUNCH_ACTION_CASES)) {
        SCOPED_TRACE(testing::Message() << "character " << int(c.character) << " action " << c.action);
        listed[c.character][c.action] = true;
        // A fresh build per case means each case checks a whole new build. r points into the
        // static slot and is only read before the next iteration rebuilds it.
        const ActionRecord& r = BuildRecord(c.character)->actions[c.action];
        EXPECT_EQ(r.cellCount, c.cellCount);
        EXPECT_EQ(r.columns, c.columns);
        EXPECT_EQ(r.rows, c.rows);
        EXPECT_EQ(r.hurtTime, c.hurtTime);
        EXPECT_EQ(r.hitStop, c.hitStop);
        EXPECT_EQ(r.chainHold, c.chainHold);
        EXPECT_EQ(r.damage, c.damage);
        EXPECT_EQ(r.gauge, c.gauge);
        EXPECT_EQ(r.correctionDecay, c.correctionDecay);
        EXPECT_EQ(r.score, c.score);
        EXPECT_EQ(r.reaction, c.reaction);
        EXPECT_EQ(r.freeFlying, c.freeFlying);
        EXPECT_EQ(r.hitsMap, c.hitsMap);
        EXPECT_EQ(r.launchAngle, c.launchAngle);
        EXPECT_EQ(r.launchSpeed, c.launchSpeed);
    }
    // Every action row that no case names must have all fields zero. For example, Ko's cases stop
    // at action 26, so rows 27 to 31 must be empty, and launch rows 8 to 31 likewise.
    for (uint8_t ch : ALL_RECORDS) {
        const PlayerState* p = BuildRecord(ch);
        for (int a = 0; a < 32; ++a) {
            if (!listed[ch][a]) {
                EXPECT_TRUE(IsZeroAction(p->actions[a])) << "character " << int(ch) << " action " << a;
            }
        }
    }
}

// Listed rows are compared frame by frame for their first durations.size() frames and must be zero
// after that. Unlisted rows must be zero as raw bytes.
TEST(PlayerTables, FramesTakeTheirActionsCellAnchorBoxAndDurations) {
    bool listed[4][32] = {};
    for (const FrameCase& c : Join(FRAME_CASES, LAUNCH_FRAME_CASES)) {
        SCOPED_TRACE(testing::Message() << "character " << int(c.character) << " action " << c.action);
        listed[c.character][c.action] = true;
        const PlayerState* p = BuildRecord(c.character);
        // For Ko 7 the durations {2, 4, 2, 16} give 4 frames. Frames 0 to 3 are compared and
        // frames 4 to 31 must be zero.
        const int count = static_cast<int>(c.durations.size());
        // Mark fields are not compared here. The mark test checks them on every frame.
        for (int f = 0; f < count; ++f) {
            SCOPED_TRACE(testing::Message() << "frame " << f);
            const FrameRecord& r = p->frames[c.action][f];
            EXPECT_EQ(r.duration, c.durations[f]);
            EXPECT_EQ(r.cellWidth, c.cellWidth);
            // The one frame whose height differs from its action's: Ve's
            // third dash frame.
            const bool shortFrame = c.character == CHARACTER_VE && c.action == 3 && f == 2;
            // Ve row 3 frame 2 must have height 6, while its row lists 96 for the other frames.
            EXPECT_EQ(r.cellHeight, shortFrame ? 6 : c.cellHeight);
            EXPECT_EQ(r.anchorX, c.anchorX);
            EXPECT_EQ(r.anchorY, c.anchorY);
            EXPECT_EQ(r.boxX, c.boxX);
            EXPECT_EQ(r.boxY, c.boxY);
            EXPECT_EQ(r.boxWidth, c.boxWidth);
            EXPECT_EQ(r.boxHeight, c.boxHeight);
        }
        // Rejects a stray duration, box or mark on any frame past the last listed one, e.g. a
        // fifth frame on Ko 7.
        for (int f = count; f < 32; ++f) EXPECT_TRUE(IsZeroFrame(p->frames[c.action][f])) << "frame " << f;
    }
    for (uint8_t ch : ALL_RECORDS) {
        const PlayerState* p = BuildRecord(ch);
        for (int a = 0; a < 32; ++a) {
            if (!listed[ch][a]) {
                // Unlisted actions are checked as raw bytes over the whole frame row. The builder
                // must clear those rows entirely, padding included, not just set fields to zero.
                EXPECT_TRUE(IsZero(p->frames[a], sizeof p->frames[a])) << "character " << int(ch) << " action " << a;
            }
        }
    }
}

TEST(PlayerTables, SpawnBufferCancelAndHoldMarksSitOnTheirFramesOnly) {
    // Copied into a vector only to scan. The scan below runs over every case for each of the 4 ×
    // 32 × 32 = 4096 frames checked.
    std::vector<MarkCase> cases(std::begin(MARK_CASES), std::end(MARK_CASES));
    for (uint8_t ch : ALL_RECORDS) {
        const PlayerState* p = BuildRecord(ch);
        for (int a = 0; a < 32; ++a) {
            for (int f = 0; f < 32; ++f) {
                // Starts as all marks zero, and the scan replaces it with the matching case. With
                // duplicate rows the later one wins, because the loop does not stop at a match.
                MarkCase want{ch, a, f, 0, 0, 0, 0, 0, 0};
                for (const MarkCase& c : cases)
                    if (c.character == ch && c.action == a && c.frame == f) want = c;
                const FrameRecord& r = p->frames[a][f];
                SCOPED_TRACE(testing::Message() << "character " << int(ch) << " action " << a << " frame " << f);
                // For example, Ko action 7 frame 1 expects spawnsAttack 1, spawnTick 1, attackLife
                // 2, bufferTick 1, cancelTick 0, holdFrames 0. Frame 0 of that action has no row,
                // so all six of its marks must be zero.
                EXPECT_EQ(r.spawnsAttack, want.spawnsAttack);
                EXPECT_EQ(r.spawnTick, want.spawnTick);
                EXPECT_EQ(r.attackLife, want.attackLife);
                EXPECT_EQ(r.bufferTick, want.bufferTick);
                EXPECT_EQ(r.cancelTick, want.cancelTick);
                EXPECT_EQ(r.holdFrames, want.holdFrames);
            }
        }
    }
}

// The loader cuts sheet s by action row s and frame [s][0]; every sheet a
// character loads needs a grid that holds its cells and a cell size, and a
// move must have a duration for every cell it plays.
TEST(PlayerTables, EverySheetTheLoaderReadsHasAGridAndACellSize) {
    // Only the three characters are swept here. The launch record's sheets are checked by the
    // table tests above.
    const uint8_t characters[] = {CHARACTER_KO, CHARACTER_VE, CHARACTER_DU};
    for (uint8_t ch : characters) {
        const PlayerState* p = BuildRecord(ch);
        for (int s = 0; s < 32; ++s) {
            SCOPED_TRACE(testing::Message() << "character " << int(ch) << " sheet " << s);
            const ActionRecord& a = p->actions[s];
            // Sheets at or past the character's sheet count must be empty: no cells and no frame 0
            // cell width.
            if (s >= PLAYER_SHEET_COUNT[ch]) {
                EXPECT_EQ(a.cellCount, 0);
                EXPECT_EQ(p->frames[s][0].cellWidth, 0);
                continue;
            }
            // A sheet within the count needs at least one cell.
            EXPECT_GT(a.cellCount, 0);
            // The grid must hold every cell. Ko action 4 has 7 cells on a 4 by 2 grid (8 places),
            // and Ve 29 has 14 cells on 8 by 2 (16).
            EXPECT_LE(a.cellCount, a.columns * a.rows);
            // Frame 0 supplies the sheet's cell size, so both sides must be positive.
            EXPECT_GT(p->frames[s][0].cellWidth, 0);
            EXPECT_GT(p->frames[s][0].cellHeight, 0);
            // Row 4 is a spare sheet that no state plays.
            if (s >= 7) {
                // From row 7 on, each cell the move plays needs a positive duration. For example,
                // Ve 29's 14 cells have 14 durations, the last being 128. Rows below 7 are not
                // checked for durations.
                for (int f = 0; f < a.cellCount; ++f) EXPECT_GT(p->frames[s][f].duration, 0) << "frame " << f;
            }
        }
    }
}

// Builds Du's slot, then rebuilds it as Ko without clearing it first. Du's action 6 has 11 frames
// against Ko's 7, so frames 7 to 10 start out filled. The builder must overwrite them for the
// comparison to match.
TEST(PlayerTables, BuildersOverwriteARecordWhole) {
    PlayerState* p = BuildRecord(CHARACTER_DU);
    p->character = CHARACTER_KO;
    InitCharacterTables(p);
    // fresh is Ko's own slot, built over the 0xA5 fill, while p started from Du's tables.
    PlayerState* fresh = BuildRecord(CHARACTER_KO);
    // memcmp compares every byte, padding included. Both builds must therefore leave identical
    // bytes whatever the slot held before.
    EXPECT_EQ(std::memcmp(p->actions, fresh->actions, sizeof p->actions), 0);
    EXPECT_EQ(std::memcmp(p->frames, fresh->frames, sizeof p->frames), 0);
}

}  // namespace
