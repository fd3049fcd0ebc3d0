// Wix's action and frame tables. Every image is one row of cells; a shot
// takes its hit values and launch from the row of the image Wix shows when
// it fires (that image is the shot's kind). No frame fires by itself: every
// shot comes from the behaviour or the action handler.
#include "boss/wix.h"
#include "enemy/enemy_types.h"
#include "player/table_builder.h"

namespace {

// One image of a single row of cells; score 1, no chain hold, no map hits.
constexpr ActionRow WixImage(uint8_t image, uint8_t cells, uint16_t hurtTime, uint16_t hitStop,
                             uint16_t damage, uint16_t gauge, uint16_t decay, uint8_t reaction,
                             uint8_t freeFlying, uint8_t launchAngle, float launchSpeed) {
    return {image, cells, cells, 1,        hurtTime,   hitStop, 0,           damage,
            gauge, decay, 1,     reaction, freeFlying, 0,       launchAngle, launchSpeed};
}
constexpr ActionRow WixPose(uint8_t image, uint8_t cells) {
    return WixImage(image, cells, 24, 2, 4, 0, 3, 0, 0, 0, 0.0f);
}

// image, cells, hurtTime, hitStop, damage, gauge, correctionDecay, reaction,
// freeFlying, launchAngle, launchSpeed
constexpr ActionRow WIX_ACTION_ROWS[] = {
    WixPose(0, 6),                                    // stand
    WixPose(1, 6),                                    // move
    WixPose(2, 1),                                    // air
    WixPose(3, 3),                                    // hurt
    WixPose(4, 9),                                    // down
    WixPose(5, 1),                                    // spare pose
    WixImage(6, 9, 16, 12, 48, 100, 3, 2, 1, 0, 0),   // action 0: phase opening
    WixImage(7, 9, 28, 28, 100, 100, 3, 2, 1, 0, 0),  // action 1; shot kind 7
    WixImage(8, 9, 28, 28, 100, 100, 3, 2, 1, 0, 0),  // action 2; shot kind 8
    WixImage(9, 9, 16, 12, 48, 100, 3, 0, 1, 0, 0),   // never played
    WixImage(10, 9, 24, 12, 2, 2, 4, 1, 1, 224, 32),  // action 4; shot kind 10
    WixImage(11, 9, 24, 12, 2, 2, 4, 1, 1, 224, 32),  // shot kind 11
    WixImage(12, 9, 24, 12, 2, 2, 4, 0, 1, 224, 8),   // shot kind 12
    WixImage(13, 9, 16, 12, 48, 100, 3, 0, 1, 0, 0),  // action 7: last-phase opening
    WixImage(14, 8, 8, 12, 18, 30, 3, 0, 1, 64, 16),  // action 8; shot kind 14
    WixImage(15, 8, 24, 20, 2, 2, 4, 0, 1, 64, 32),   // shot kind 15
    WixImage(16, 9, 16, 20, 100, 100, 3, 2, 1, 0, 0), // action 10
    WixImage(17, 9, 16, 20, 100, 100, 3, 2, 1, 0, 0), // action 11; shot kind 17
};

// images, durations, cell and anchor, box. Every frame of an image shares
// its cell, anchor and box.
constexpr FrameRow WIX_FRAME_ROWS[] = {
    {"0", "1 x6", "96 x 96, (48, 96)", "32, 32, 32 x 32"},
    {"1", "4 x6", "96 x 96, (48, 96)", "same"},
    {"2", "1", "96 x 96, (48, 96)", "same"},
    {"3", "3 x3", "96 x 96, (48, 96)", "same"},
    {"4", "3 x9", "96 x 96, (48, 96)", "same"},
    {"5", "1", "80 x 80, (40, 80)", "same"},
    {"6, 9", "9: 3, 3, 16, 2, 3, 3, 3, 3, 96", "96 x 90, (48, 90)", "0, 32, 32 x 1200"},
    {"7", "9: 3, 3, 16, 2, 3, 3, 3, 3, 290", "96 x 90, (48, 90)", "same"},
    {"8", "9: 3, 3, 16, 2, 3, 3, 3, 3, 380", "96 x 90, (48, 90)", "same"},
    {"10", "9: 3, 3, 160, 2, 3, 3, 3, 3, 360", "96 x 90, (48, 90)", "32, 20, 42 x 42"},
    {"11", "9: 3, 3, 160, 2, 3, 3, 3, 3, 420", "96 x 90, (48, 90)", "32, 20, 16 x 16"},
    {"12", "9: 3, 3, 160, 2, 3, 3, 3, 3, 420", "96 x 90, (48, 90)", "32, 32, 24 x 24"},
    {"13", "9: 3, 3, 16, 2, 3, 3, 3, 3, 160", "96 x 90, (48, 90)", "0, 32, 32 x 1200"},
    {"14", "8: 3, 3, 90, 2, 3, 3, 3, 9999", "96 x 90, (48, 90)", "0, -64, 12 x 12"},
    {"15", "8: 3, 3, 16, 2, 3, 3, 3, 9999", "96 x 90, (48, 90)", "0, -76, 16 x 16"},
    {"16", "9: 6, 6, 6, 36, 6, 6, 6, 6, 6", "96 x 90, (48, 90)", "0, 32, 32 x 1200"},
    {"17", "9: 3, 3, 16, 2, 3, 3, 3, 3, 150", "96 x 90, (48, 90)", "same"},
};

constexpr ActionTable WIX_ACTIONS = ExpandActionRows(WIX_ACTION_ROWS);
constexpr FrameTable WIX_FRAMES = ExpandFrameRows(WIX_FRAME_ROWS);

} // namespace

void WixInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], WIX_ACTIONS);
}

void WixInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], WIX_FRAMES);
}
