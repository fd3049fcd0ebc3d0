// Dru's action and frame tables. A shot takes its hit values and launch from
// the row of the image Dru shows when it fires (that image is the shot's
// kind). Two frames fire by themselves: the seed scatter's and the orbit
// shot's, at their frame 5.
#include "boss/dru.h"
#include "enemy/enemy_types.h"
#include "player/table_builder.h"

namespace {

// An image of score 1 without chain hold or map hits.
constexpr ActionRow DruImage(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows, uint16_t hurtTime,
                             uint16_t hitStop, uint16_t damage, uint16_t gauge, uint16_t decay,
                             uint8_t reaction, uint8_t freeFlying, uint8_t launchAngle, float launchSpeed) {
    return {image, cells, columns, rows,     hurtTime,   hitStop, 0,           damage,
            gauge, decay, 1,       reaction, freeFlying, 0,       launchAngle, launchSpeed};
}
constexpr ActionRow DruPose(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows) {
    return DruImage(image, cells, columns, rows, 24, 2, 4, 0, 3, 0, 0, 0, 0.0f);
}

// image, cells, columns, rows, hurtTime, hitStop, damage, gauge,
// correctionDecay, reaction, freeFlying, launchAngle, launchSpeed
constexpr ActionRow DRU_ACTION_ROWS[] = {
    DruPose(0, 8, 8, 1),                                      // stand
    DruPose(1, 8, 4, 2),                                      // move
    DruPose(2, 8, 8, 1),                                      // air
    DruPose(3, 1, 1, 1),                                      // hurt
    DruPose(4, 8, 8, 1),                                      // down
    DruPose(5, 1, 1, 1),                                      // spare pose
    DruImage(6, 8, 8, 1, 16, 12, 48, 100, 3, 0, 1, 0, 0),     // action 0: opening
    DruImage(7, 8, 8, 1, 28, 28, 100, 100, 3, 0, 1, 0, 0),    // action 1; the orb ring
    DruImage(8, 2, 2, 1, 8, 12, 8, 10, 3, 0, 1, 0, 4),        // action 2; the spiral
    DruImage(9, 9, 9, 1, 16, 12, 48, 100, 3, 0, 1, 0, 0),     // never played
    DruImage(10, 8, 8, 1, 24, 12, 118, 100, 4, 0, 1, 0, 28),  // action 4; the beam
    DruImage(11, 8, 4, 2, 24, 12, 46, 48, 4, 0, 1, 224, 16),  // the fan
    DruImage(12, 9, 9, 1, 16, 12, 48, 100, 3, 0, 1, 0, 0),    // never played
    DruImage(13, 9, 9, 1, 8, 12, 30, 30, 3, 0, 1, 64, 16),    // action 7; the seeds
    DruImage(14, 8, 4, 2, 24, 20, 2, 2, 4, 0, 1, 64, 32),     // action 8
    DruImage(15, 8, 8, 1, 16, 20, 100, 100, 3, 0, 1, 0, 6),   // never played
    DruImage(16, 9, 9, 1, 20, 20, 40, 40, 3, 0, 1, 0, 8),     // action 10; orbit shot, mines
    DruImage(17, 10, 10, 1, 16, 20, 40, 100, 3, 3, 1, 0, 48), // action 11; the ring
    DruImage(18, 8, 8, 1, 16, 20, 40, 100, 3, 3, 1, 0, 48),   // action 12
};

// images, durations, cell and anchor, box, fire mark (frame: tick, life).
// Every frame of an image shares its cell, anchor and box.
constexpr FrameRow DRU_FRAME_ROWS[] = {
    {"0, 2", "1 x8", "96 x 96, (48, 96)", "32, 32, 32 x 32"},
    {"1", "4 x8", "96 x 96, (48, 96)", "same"},
    {"3", "3", "96 x 96, (48, 96)", "same"},
    {"4", "3 x8", "96 x 96, (48, 88)", "same"},
    {"5", "1", "96 x 96, (48, 96)", "same"},
    {"6", "8: 3 x2, 16, 2, 3 x3, 96", "96 x 96, (48, 96)", "0, 32, 32 x 1200"},
    {"7", "8: 3 x2, 96, 2, 3 x2, 6, 9999", "96 x 96, (48, 96)", "0, -16, 16 x 14"},
    {"8", "6, 9999", "96 x 96, (48, 96)", "0, 32, 32 x 1200"},
    {"9", "9: 3 x2, 16, 2, 3 x4, 96", "96 x 90, (48, 90)", "same"},
    {"10", "8: 3 x2, 24, 2, 6, 3 x2, 180", "96 x 96, (48, 96)", "32, 32, 42 x 42"},
    {"11", "same", "96 x 96, (48, 96)", "32, 32, 28 x 28"},
    {"12", "9: 3 x2, 16, 2, 3 x4, 160", "96 x 90, (48, 90)", "0, 32, 16 x 16"},
    {"13", "9: 6, 5 x2, 4, 17, 3, 2, 4, 144", "96 x 96, (48, 96)", "12, 8, 32 x 32", "5: 1, 60"},
    {"14", "8: 4 x7, 42", "96 x 96, (48, 96)", "32, 32, 32 x 32"},
    {"15", "8: 3 x2, 16, 2, 3 x3, 160", "96 x 90, (48, 90)", "0, 32, 16 x 16"},
    {"16", "9: 6, 5 x2, 4, 17, 3, 2, 4, 64", "96 x 96, (48, 96)", "12, 8, 32 x 32", "5: 1, 60"},
    {"17", "10: 6, 5, 4 x2, 42, 4, 2 x3, 120", "96 x 96, (48, 96)", "0, 0, 48 x 48"},
    {"18", "8: 1 x7, 275", "96 x 96, (48, 96)", "0, 32, 32 x 1200"},
};

constexpr ActionTable DRU_ACTIONS = ExpandActionRows(DRU_ACTION_ROWS);
constexpr FrameTable DRU_FRAMES = ExpandFrameRows(DRU_FRAME_ROWS);

} // namespace

void DruInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], DRU_ACTIONS);
}

void DruInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], DRU_FRAMES);
}
