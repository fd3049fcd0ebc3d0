// Pav's action and frame tables. A shot takes its hit values and launch from
// the row of the image Pav shows when it fires, or of the image set for the
// spawn (the slam's pillar, wave and debris, the orbit shot's exhaust). The
// orbit shot's frame fires it by itself, at its frame 8.
#include "boss/dru.h"
#include "enemy/enemy_types.h"
#include "player/table_builder.h"

namespace {

// An image of score 1 without chain hold or map hits.
constexpr ActionRow PavImage(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows, uint16_t hurtTime,
                             uint16_t hitStop, uint16_t damage, uint16_t gauge, uint16_t decay,
                             uint8_t reaction, uint8_t freeFlying, uint8_t launchAngle, float launchSpeed) {
    return {image, cells, columns, rows,     hurtTime,   hitStop, 0,           damage,
            gauge, decay, 1,       reaction, freeFlying, 0,       launchAngle, launchSpeed};
}
constexpr ActionRow PavPose(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows) {
    return PavImage(image, cells, columns, rows, 24, 2, 4, 0, 3, 0, 0, 0, 0.0f);
}

// image, cells, columns, rows, hurtTime, hitStop, damage, gauge,
// correctionDecay, reaction, freeFlying, launchAngle, launchSpeed
constexpr ActionRow PAV_ACTION_ROWS[] = {
    PavPose(0, 8, 8, 1),                                      // stand
    PavPose(1, 3, 3, 1),                                      // move
    PavPose(2, 8, 8, 1),                                      // air
    PavPose(3, 1, 1, 1),                                      // hurt
    PavPose(4, 8, 8, 1),                                      // down
    PavPose(5, 1, 1, 1),                                      // spare pose
    PavImage(6, 13, 10, 2, 16, 12, 48, 100, 3, 2, 1, 0, 0),   // action 0: opening
    PavImage(7, 13, 10, 2, 16, 12, 22, 30, 3, 0, 1, 238, 10), // action 1; the orbs
    PavImage(8, 2, 2, 1, 28, 28, 100, 100, 3, 0, 1, 0, 0),    // action 2
    PavImage(9, 9, 9, 1, 16, 12, 48, 100, 3, 0, 1, 0, 0),     // never played
    PavImage(10, 4, 4, 1, 24, 12, 2, 2, 4, 0, 1, 0, 0),       // action 4
    PavImage(11, 13, 10, 2, 16, 12, 48, 100, 3, 2, 1, 0, 0),  // action 5
    PavImage(12, 9, 9, 1, 32, 32, 120, 100, 3, 4, 1, 0, 0),   // action 6; the floor wave
    PavImage(13, 4, 4, 1, 24, 20, 35, 33, 4, 0, 1, 64, 32),   // action 7; the debris
    PavImage(14, 3, 3, 1, 32, 32, 150, 100, 3, 4, 1, 0, 0),   // action 8; the pillar
    PavImage(15, 8, 8, 1, 16, 12, 48, 100, 3, 2, 1, 0, 0),    // never played
    PavImage(16, 13, 10, 2, 32, 32, 120, 100, 3, 0, 1, 0, 5), // action 10; the orbit shot
    PavImage(17, 9, 9, 1, 32, 32, 150, 100, 3, 4, 1, 0, 0),   // action 11
    PavImage(18, 3, 3, 1, 32, 32, 18, 25, 3, 0, 1, 128, 5),   // the exhaust
    PavImage(19, 3, 3, 1, 32, 32, 18, 25, 3, 0, 1, 128, 5),   // action 13
};

// images, durations, cell and anchor, box, fire mark (frame: tick, life).
constexpr FrameRow PAV_FRAME_ROWS[] = {
    {"0, 2", "1 x8", "96 x 96, (48, 96)", "32, 32, 32 x 32"},
    {"1", "5 x3", "96 x 96, (48, 96)", "same"},
    {"3", "3", "96 x 96, (48, 96)", "same"},
    {"4", "3 x8", "96 x 96, (48, 88)", "same"},
    {"5", "1", "96 x 96, (48, 96)", "same"},
    {"6", "13: 3 x7, 2 x4, 3, 64", "96 x 96, (48, 96)", "12, 8, 18 x 18"},
    {"7", "13: 4 x8, 64, 4, 3, 4, 36", "96 x 96, (48, 96)", "18, -16, 14 x 14"},
    {"8", "6, 9999", "96 x 96, (48, 96)", "0, 32, 32 x 1200"},
    {"9", "9: 3 x2, 16, 2, 3 x4, 96", "96 x 90, (48, 90)", "same"},
    {"10", "4: 6, 5 x2, 9999", "96 x 96, (48, 96)", "32, 32, 42 x 42"},
    {"11", "13: 3 x7, 2 x4, 3, 999", "96 x 96, (48, 96)", "12, 8, 18 x 18"},
    {"12", "9: 16, 4 x4, 12, 4 x2, 9999", "96 x 96, (48, 96)", "0, -64, 800 x 12"},
    {"13", "4: 8, 6 x2, 180", "96 x 96, (48, 90)", "0, -64, 18 x 18"},
    {"14", "3: 6, 42, 181", "96 x 96, (48, 96)", "0, 32, 96 x 64"},
    {"15", "8: 3 x2, 16, 2, 3 x3, 96", "96 x 90, (48, 90)", "0, 32, 32 x 1200"},
    {"16", "13: 3 x7, 16, 2 x3, 3, 64", "96 x 96, (48, 96)", "12, 8, 48 x 48", "8: 1, 60"},
    {"17", "9: 5, 4 x2, 48, 4, 2 x3, 120", "96 x 96, (48, 96)", "0, 32, 48 x 48"},
    {"18", "3: 6, 42, 181", "96 x 90, (48, 90)", "0, 0, 10 x 10"},
    {"19", "3: 1 x2, 280", "96 x 96, (48, 96)", "0, 32, 96 x 48"},
};

// The rush leans forward in its frames 1 to 6: the box moves with it.
consteval FrameTable BuildPavFrames() {
    FrameTable t = ExpandFrameRows(PAV_FRAME_ROWS);
    for (int f = 1; f <= 6; f++) {
        t.frame[17][f].boxX = 12;
        t.frame[17][f].boxY = 8;
    }
    return t;
}

constexpr ActionTable PAV_ACTIONS = ExpandActionRows(PAV_ACTION_ROWS);
constexpr FrameTable PAV_FRAMES = BuildPavFrames();

} // namespace

void PavInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], PAV_ACTIONS);
}

void PavInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], PAV_FRAMES);
}
