// Ibb's action and frame tables. No frame spawns a shot by itself: every
// shot of Ibb comes from its action handler, placed at the box of the image
// and frame it shows at that moment.
#include "enemy/enemy_types.h"
#include "player/table_builder.h"

namespace {

// One image; score 1, no chain hold, no map hits, launch angle 0.
constexpr ActionRow IbbImage(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows, uint16_t hurtTime,
                             uint16_t hitStop, uint16_t damage, uint16_t gauge, uint16_t decay,
                             uint8_t reaction, uint8_t freeFlying, float launchSpeed) {
    return {image, cells, columns, rows,     hurtTime,   hitStop, 0, damage,
            gauge, decay, 1,       reaction, freeFlying, 0,       0, launchSpeed};
}
constexpr ActionRow IbbPose(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows) {
    return IbbImage(image, cells, columns, rows, 24, 2, 4, 0, 3, 0, 0, 0.0f);
}

// image, cells, columns, rows, hurtTime, hitStop, damage, gauge,
// correctionDecay, reaction, freeFlying, launchSpeed
constexpr ActionRow IBB_ACTION_ROWS[] = {
    IbbPose(0, 6, 6, 1),                                // hover
    IbbPose(1, 8, 4, 2),                                // glide
    IbbPose(2, 6, 6, 1),                                // air
    IbbPose(3, 1, 1, 1),                                //
    IbbPose(4, 1, 1, 1),                                //
    IbbPose(5, 1, 1, 1),                                //
    IbbImage(6, 6, 6, 1, 16, 12, 0, 0, 3, 0, 1, 0),     // action 0
    IbbImage(7, 6, 6, 1, 12, 12, 24, 30, 3, 0, 1, 12),  // action 1: spray shots
    IbbImage(8, 6, 6, 1, 16, 18, 8, 10, 4, 0, 1, 24),   // action 2: rising shots
    IbbImage(9, 13, 9, 2, 16, 20, 0, 0, 3, 0, 1, 6),    // action 3
    IbbImage(10, 4, 4, 1, 24, 24, 40, 100, 3, 3, 1, 8), // action 4: ring bursts
    IbbImage(11, 8, 8, 1, 12, 12, 18, 20, 3, 0, 1, 8),  // action 4's volley shots
    IbbImage(12, 1, 1, 1, 16, 20, 0, 0, 3, 3, 1, 48),   // action 6: defeat
};

// images, durations, cell and anchor, box
constexpr FrameRow IBB_FRAME_ROWS[] = {
    {"0", "1 x6", "96 x 96, (48, 96)", "32, 32, 32 x 32"},
    {"1", "4 x8", "96 x 96, (48, 96)", "same"},
    {"2", "1 x6", "96 x 96, (48, 96)", "same"},
    {"3", "3", "96 x 96, (48, 96)", "same"},
    {"4", "24", "96 x 96, (48, 88)", "same"},
    {"5", "1", "96 x 96, (48, 96)", "same"},
    {"6", "6: 16, 5, 5, 5, 5, 128", "96 x 96, (48, 96)", "0, 32, 16 x 16"},
    {"7", "6: 16, 5, 5, 5, 5, 144", "96 x 96, (48, 96)", "32, -16, 22 x 22"},
    {"8", "6: 66, 5, 5, 5, 5, 144", "96 x 96, (48, 96)", "same"},
    {"9", "13: 999, 4, 4, 96, 3, 2, 2, 2, 3, 4, 4, 4, 168", "96 x 96, (48, 96)", "0, 32, 16 x 16"},
    {"10", "9999 x4", "96 x 96, (48, 96)", "12, 8, 30 x 30"},
    {"11", "3 x8", "96 x 96, (48, 96)", "0, 0, 22 x 22"},
    {"12", "275", "96 x 96, (48, 96)", "0, 32, 32 x 1200"},
};

constexpr ActionTable IBB_ACTIONS = ExpandActionRows(IBB_ACTION_ROWS);
constexpr FrameTable IBB_FRAMES = ExpandFrameRows(IBB_FRAME_ROWS);

} // namespace

void IbbInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], IBB_ACTIONS);
}

void IbbInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], IBB_FRAMES);
}
