// Rv1's action and frame tables. A shot takes its hit values and launch
// from the row of the image Rv1 shows when it fires (that image is the
// shot's kind). No frame fires by itself: every shot comes from the action
// handler or from another shot.
#include "boss/rv1.h"
#include "enemy/enemy_types.h"
#include "player/table_builder.h"

namespace {

// One image: its sheet grid and hit values; score 1, no chain hold, no map
// hits, launch angle 0.
constexpr ActionRow Rv1Image(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows, uint16_t hurtTime,
                             uint16_t hitStop, uint16_t damage, uint16_t gauge, uint16_t decay,
                             uint8_t reaction, uint8_t freeFlying, float launchSpeed) {
    return {image, cells, columns, rows,     hurtTime,   hitStop, 0, damage,
            gauge, decay, 1,       reaction, freeFlying, 0,       0, launchSpeed};
}
constexpr ActionRow Rv1Pose(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows) {
    return Rv1Image(image, cells, columns, rows, 24, 2, 4, 0, 3, 0, 0, 0.0f);
}

// image, cells, columns, rows, hurtTime, hitStop, damage, gauge,
// correctionDecay, reaction, freeFlying, launchSpeed
constexpr ActionRow RV1_ACTION_ROWS[] = {
    Rv1Pose(0, 6, 6, 1),                                 // stand
    Rv1Pose(1, 6, 3, 2),                                 // move
    Rv1Pose(2, 6, 4, 2),                                 // air
    Rv1Pose(3, 1, 1, 1),                                 //
    Rv1Pose(4, 9, 5, 2),                                 //
    Rv1Pose(5, 1, 1, 1),                                 //
    Rv1Image(6, 8, 4, 2, 16, 12, 48, 100, 3, 2, 1, 0),   // action 0: opening
    Rv1Image(7, 8, 4, 2, 16, 16, 5, 2, 3, 1, 1, 16),     // action 1; shot kind 7
    Rv1Image(8, 1, 1, 1, 28, 32, 90, 100, 3, 4, 1, 0),   // shot kind 8
    Rv1Image(9, 12, 4, 3, 24, 12, 1, 0, 4, 1, 1, 32),    // action 3; shot kind 9
    Rv1Image(10, 1, 1, 1, 24, 12, 6, 5, 4, 1, 1, 32),    // shot kind 10
    Rv1Image(11, 1, 1, 1, 12, 12, 2, 2, 4, 0, 1, 0),     // shot kind 11
    Rv1Image(12, 8, 4, 2, 8, 12, 18, 30, 3, 0, 1, 0),    // action 6; shot kind 12
    Rv1Image(13, 8, 4, 2, 24, 24, 100, 100, 4, 0, 1, 0), // action 7; shot kind 13
    Rv1Image(14, 9, 9, 1, 16, 20, 100, 100, 3, 2, 1, 0), // loaded, never played
    Rv1Image(15, 9, 9, 1, 16, 20, 100, 100, 3, 2, 1, 0), // loaded, never played
};

// images, durations, cell and anchor, box. Every frame of an image shares
// its cell, anchor and box.
constexpr FrameRow RV1_FRAME_ROWS[] = {
    {"0", "1 x6", "96 x 72, (48, 72)", "32, 32, 32 x 32"},
    {"1", "4 x6", "96 x 96, (48, 86)", "same"},
    {"2", "1 x6", "96 x 96, (48, 90)", "same"},
    {"3", "3", "96 x 96, (48, 90)", "same"},
    {"4", "3 x9", "96 x 96, (48, 96)", "same"},
    {"5", "1", "96 x 96, (96, 96)", "same"},
    {"6", "8: 4, 4, 4, 5, 16, 3, 3, 96", "96 x 96, (48, 86)", "0, 32, 32 x 1200"},
    {"7", "8: 4, 4, 4, 48, 16, 5, 6, 128", "96 x 96, (48, 86)", "0, 0, 64 x 64"},
    {"8", "3", "72 x 72, (36, 72)", "0, 0, 64 x 64"},
    {"9", "12: 3, 60, 2, 120, 5, 5, 4, 4, 75, 3, 3, 240", "96 x 96, (48, 86)", "48, -16, 42 x 28"},
    {"10", "3", "96 x 90, (48, 90)", "48, -16, 40 x 40"},
    {"11", "3", "96 x 90, (48, 90)", "0, -20, 16 x 16"},
    {"12", "8: 4, 4, 4, 5, 90, 3, 3, 96", "96 x 96, (48, 86)", "0, 0, 12 x 12"},
    {"13", "8: 4, 4, 4, 48, 16, 5, 6, 128", "96 x 96, (48, 86)", "0, 0, 36 x 36"},
    {"14", "9: 6, 6, 6, 36, 6, 6, 6, 6, 6", "96 x 90, (48, 90)", "0, 32, 32 x 1200"},
    {"15", "9: 3, 3, 16, 2, 3, 3, 3, 3, 90", "96 x 90, (48, 90)", "same"},
};

constexpr ActionTable RV1_ACTIONS = ExpandActionRows(RV1_ACTION_ROWS);
constexpr FrameTable RV1_FRAMES = ExpandFrameRows(RV1_FRAME_ROWS);

} // namespace

void Rv1InitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], RV1_ACTIONS);
}

void Rv1InitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], RV1_FRAMES);
}
