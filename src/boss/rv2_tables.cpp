// Rv2's action and frame tables. A shot takes its hit values and launch
// from the row of the image slot 0 shows when it fires (that image is the
// shot's kind). No frame fires by itself: every shot comes from the action
// handler, from a star, or from the aides.
#include "boss/rv2.h"
#include "enemy/enemy_types.h"
#include "player/table_builder.h"

namespace {

// One image of a single row of cells; score 1, no chain hold, no map hits.
constexpr ActionRow Rv2Image(uint8_t image, uint8_t cells, uint16_t hurtTime, uint16_t hitStop,
                             uint16_t damage, uint16_t gauge, uint16_t decay, uint8_t reaction,
                             uint8_t freeFlying, uint8_t launchAngle, float launchSpeed) {
    return {image, cells, cells, 1,        hurtTime,   hitStop, 0,           damage,
            gauge, decay, 1,     reaction, freeFlying, 0,       launchAngle, launchSpeed};
}
constexpr ActionRow Rv2Pose(uint8_t image, uint8_t cells) {
    return Rv2Image(image, cells, 24, 2, 4, 0, 3, 0, 0, 0, 0.0f);
}

// image, cells, hurtTime, hitStop, damage, gauge, correctionDecay, reaction,
// freeFlying, launchAngle, launchSpeed
constexpr ActionRow RV2_ACTION_ROWS[] = {
    Rv2Pose(0, 6),                                    // stand
    Rv2Pose(1, 6),                                    // walk
    Rv2Pose(2, 3),                                    // air
    Rv2Pose(3, 1),                                    // hurt and down pictures
    Rv2Pose(4, 7),                                    //
    Rv2Pose(5, 1),                                    //
    Rv2Image(6, 8, 16, 12, 48, 100, 3, 2, 1, 0, 0),   // action 0: opening
    Rv2Image(7, 4, 28, 28, 4, 3, 3, 1, 1, 0, 40),     // action 1; shot kind 7
    Rv2Image(8, 4, 28, 28, 100, 100, 3, 3, 1, 0, 0),  // shot kind 8
    Rv2Image(9, 9, 32, 36, 150, 100, 4, 4, 1, 0, 8),  // action 3; shot kind 9
    Rv2Image(10, 6, 8, 12, 5, 10, 3, 0, 1, 64, 16),   // action 4; shot kind 10
    Rv2Image(11, 8, 24, 20, 12, 14, 4, 0, 1, 0, 0),   // jump picture; shot kind 11
    Rv2Image(12, 8, 16, 20, 100, 100, 3, 4, 1, 0, 0), // jump picture; shot kind 12
};

// images, durations, cell and anchor, box. Every frame of an image shares
// its cell, anchor and box.
constexpr FrameRow RV2_FRAME_ROWS[] = {
    {"0", "1 x6", "96 x 96, (48, 96)", "32, 32, 32 x 32"},
    {"1", "4 x6", "96 x 96, (48, 96)", "same"},
    {"2", "1 x3", "96 x 96, (48, 96)", "same"},
    {"3", "3", "96 x 96, (48, 96)", "same"},
    {"4", "3 x7", "96 x 64, (48, 64)", "same"},
    {"5", "1", "96 x 64, (48, 64)", "same"},
    {"6", "8: 16, 3, 3, 4, 4, 4, 4, 96", "96 x 96, (48, 96)", "19, -12, 54 x 48"},
    {"7", "4: 16, 4, 4, 180", "96 x 96, (48, 96)", "0, -16, 32 x 32"},
    {"8", "4: 3, 3, 16, 380", "96 x 90, (48, 90)", "0, -16, 72 x 24"},
    {"9", "9: 24, 2, 2, 2, 3, 4, 5, 5, 64", "96 x 96, (48, 94)", "0, -16, 100 x 100"},
    {"10", "6: 108, 4, 3, 3, 5, 9999", "96 x 96, (48, 96)", "0, 0, 14 x 14"},
    {"11, 12", "8: 180, 1, 1, 1, 1, 1, 1, 1", "96 x 96, (48, 96)", "0, 0, 72 x 24"},
};

constexpr ActionTable RV2_ACTIONS = ExpandActionRows(RV2_ACTION_ROWS);
constexpr FrameTable RV2_FRAMES = ExpandFrameRows(RV2_FRAME_ROWS);

} // namespace

void Rv2InitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], RV2_ACTIONS);
}

void Rv2InitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], RV2_FRAMES);
}
