// Rv3's action and frame tables. A shot takes its hit values and launch
// from the row of the image slot 0 shows when it fires (that image is the
// shot's kind). No frame fires by itself.
#include "boss/rv3.h"
#include "enemy/enemy_types.h"
#include "player/table_builder.h"

namespace {

// One image: its sheet grid and hit values; score 1, no chain hold, no map
// hits, launch angle 0.
constexpr ActionRow Rv3Image(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows, uint16_t hurtTime,
                             uint16_t hitStop, uint16_t damage, uint16_t gauge, uint16_t decay,
                             uint8_t reaction, uint8_t freeFlying, float launchSpeed) {
    return {image, cells, columns, rows,     hurtTime,   hitStop, 0, damage,
            gauge, decay, 1,       reaction, freeFlying, 0,       0, launchSpeed};
}
constexpr ActionRow Rv3Pose(uint8_t image, uint8_t cells, uint8_t columns = 0, uint8_t rows = 1) {
    return Rv3Image(image, cells, columns ? columns : cells, rows, 24, 2, 4, 0, 3, 0, 0, 0.0f);
}

// image, cells, columns, rows, hurtTime, hitStop, damage, gauge,
// correctionDecay, reaction, freeFlying, launchSpeed
constexpr ActionRow RV3_ACTION_ROWS[] = {
    Rv3Pose(0, 6),                                     // stand
    Rv3Pose(1, 4),                                     // move
    Rv3Pose(2, 6),                                     // float
    Rv3Pose(3, 1),                                     // hurt and down pictures
    Rv3Pose(4, 11, 6, 2),                              //
    Rv3Pose(5, 1),                                     //
    Rv3Image(6, 5, 5, 1, 16, 12, 48, 100, 3, 0, 0, 0), // action 0: opening
    Rv3Image(7, 4, 4, 1, 16, 16, 10, 8, 3, 0, 1, 9),   // action 1; shot kind 7
    Rv3Image(8, 6, 6, 1, 12, 20, 4, 4, 4, 0, 1, 6),    // action 2; shot kind 8
    Rv3Image(9, 3, 3, 1, 16, 12, 48, 10, 5, 0, 0, 0),  // action 3: opening of the last phase
    Rv3Image(10, 3, 3, 1, 12, 16, 8, 10, 3, 0, 1, 7),  // action 4; shot kind 10
    Rv3Image(11, 6, 6, 1, 24, 18, 3, 1, 4, 1, 1, 0),   // action 5; shot kind 11
};

// images, durations, cell and anchor, box. Every frame of an image shares
// its cell, anchor and box.
constexpr FrameRow RV3_FRAME_ROWS[] = {
    {"0", "1 x6", "96 x 96, (48, 96)", "32, 32, 32 x 32"},
    {"1", "4 x4", "96 x 96, (48, 96)", "same"},
    {"2", "1 x6", "96 x 96, (48, 96)", "same"},
    {"3", "3", "96 x 96, (48, 96)", "same"},
    {"4", "11: 4, 8, 2, 2, 2, 2, 2, 2, 30, 30, 30", "96 x 96, (48, 82)", "24, -4, 64 x 64"},
    {"5", "1", "64 x 80, (32, 80)", "32, 32, 32 x 32"},
    {"6", "5: 4, 4, 24, 4, 108", "96 x 96, (48, 96)", "0, 32, 32 x 1200"},
    {"7", "4: 36, 4, 4, 400", "96 x 90, (48, 90)", "0, 32, 22 x 22"},
    {"8", "6: 3, 3, 3, 56, 3, 128", "96 x 96, (48, 96)", "0, -16, 70 x 70"},
    {"9", "3: 4, 4, 196", "96 x 96, (48, 96)", "0, -16, 40 x 40"},
    {"10", "3: 4, 4, 9999", "96 x 96, (48, 96)", "0, -16, 18 x 18"},
    {"11", "6: 5, 5, 5, 8, 13, 9999", "96 x 96, (48, 96)", "0, -16, 1000 x 1000"},
};

constexpr ActionTable RV3_ACTIONS = ExpandActionRows(RV3_ACTION_ROWS);
constexpr FrameTable RV3_FRAMES = ExpandFrameRows(RV3_FRAME_ROWS);

} // namespace

void Rv3InitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], RV3_ACTIONS);
}

void Rv3InitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], RV3_FRAMES);
}
