// Zet's action and frame tables. The blows of actions 2, 3, 7 to 10, 12, 13
// and 14 spawn their shot from a frame mark; the three-way and seven-way
// shots (images 22 and 23) are fired by the action handler. Images 18, 19
// and 21 are loaded with the rest though nothing starts their actions.
#include "enemy/enemy_types.h"
#include "player/table_builder.h"

namespace {

// One image; score 1, no chain hold, no map hits, launch angle 0.
constexpr ActionRow ZetImage(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows, uint16_t hurtTime,
                             uint16_t hitStop, uint16_t damage, uint16_t gauge, uint16_t decay,
                             uint8_t reaction, uint8_t freeFlying, float launchSpeed) {
    return {image, cells, columns, rows,     hurtTime,   hitStop, 0, damage,
            gauge, decay, 1,       reaction, freeFlying, 0,       0, launchSpeed};
}
constexpr ActionRow ZetPose(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows) {
    return ZetImage(image, cells, columns, rows, 24, 2, 4, 0, 3, 0, 0, 0.0f);
}

// image, cells, columns, rows, hurtTime, hitStop, damage, gauge,
// correctionDecay, reaction, freeFlying, launchSpeed
constexpr ActionRow ZET_ACTION_ROWS[] = {
    ZetPose(0, 6, 6, 1),                                  // stand
    ZetPose(1, 6, 6, 1),                                  // walk
    ZetPose(2, 2, 2, 1),                                  // air
    ZetPose(3, 2, 2, 1),                                  //
    ZetPose(4, 8, 8, 1),                                  //
    ZetPose(5, 1, 1, 1),                                  //
    ZetImage(6, 6, 3, 2, 16, 12, 48, 100, 3, 2, 0, 0),    // action 0: opening
    ZetImage(7, 2, 2, 1, 16, 12, 22, 30, 3, 0, 0, 0),     // action 1: command
    ZetImage(8, 6, 3, 2, 64, 32, 150, 100, 3, 4, 0, 0),   // action 2: lunge slash
    ZetImage(9, 6, 3, 2, 42, 32, 100, 100, 3, 4, 1, 0),   // action 3: lunge beam
    ZetImage(10, 5, 5, 1, 16, 12, 22, 30, 3, 0, 0, 0),    // forward dash
    ZetImage(11, 5, 5, 1, 16, 12, 22, 30, 3, 0, 0, 0),    // backward leap
    ZetImage(12, 6, 3, 2, 16, 12, 48, 100, 3, 2, 0, 0),   // action 6
    ZetImage(13, 6, 4, 2, 16, 3, 16, 10, 4, 0, 0, 0),     // action 7: combo
    ZetImage(14, 6, 3, 2, 24, 12, 24, 20, 4, 0, 0, 0),    // action 8
    ZetImage(15, 6, 3, 2, 36, 24, 32, 100, 4, 4, 0, 0),   // action 9
    ZetImage(16, 4, 2, 2, 36, 24, 72, 100, 4, 4, 0, 0),   // action 10: dash strike
    ZetImage(17, 2, 2, 1, 36, 24, 48, 100, 4, 4, 0, 0),   // action 11: parry
    ZetImage(18, 4, 2, 2, 36, 24, 3, 100, 4, 4, 0, 0),    // action 12
    ZetImage(19, 4, 4, 1, 36, 24, 32, 100, 4, 4, 0, 0),   // action 13
    ZetImage(20, 9, 4, 3, 38, 32, 80, 100, 4, 4, 0, 0),   // action 14: jump attack
    ZetImage(21, 13, 10, 2, 16, 12, 48, 100, 3, 2, 0, 0), // action 15
    ZetImage(22, 6, 3, 2, 38, 32, 70, 100, 3, 4, 1, 14),  // action 16: three-way shot
    ZetImage(23, 9, 4, 3, 38, 32, 70, 100, 4, 4, 1, 14),  // action 17: seven-way shot
};

// images, durations, cell and anchor, box, spawn mark (frame: tick, life)
constexpr FrameRow ZET_FRAME_ROWS[] = {
    {"0", "1 x6", "96 x 96, (48, 96)", "32, 32, 32 x 32"},
    {"1", "5 x6", "96 x 96, (48, 96)", "same"},
    {"2", "1, 1", "96 x 96, (48, 96)", "same"},
    {"3", "3, 3", "96 x 96, (48, 96)", "same"},
    {"4", "3 x8", "96 x 96, (48, 96)", "same"},
    {"5", "1", "96 x 96, (48, 96)", "same"},
    {"6, 12", "6: 18, 3, 2, 2, 3, 72", "192 x 96, (96, 96)", "12, 8, 18 x 18"},
    {"7", "6, 24", "96 x 96, (48, 96)", "18, -16, 14 x 14"},
    {"8", "6: 8, 101, 16, 4, 6, 124", "96 x 96, (48, 96)", "12, -16, 256 x 56", "2: 1, 12"},
    {"9", "6: 8, 78, 16, 4, 6, 124", "96 x 96, (48, 96)", "12, -16, 800 x 32", "2: 1, 12"},
    {"10, 11", "3 x5", "96 x 96, (48, 96)", "18, -16, 14 x 14"},
    {"13", "6: 3, 3, 2, 2, 3, 24", "192 x 96, (96, 96)", "32, -12, 96 x 38", "3: 1, 12"},
    {"14", "6: 4, 3, 2, 2, 3, 39", "192 x 96, (96, 96)", "32, -12, 92 x 64", "3: 1, 12"},
    {"15", "6: 5, 10, 2, 2, 3, 39", "192 x 128, (96, 128)", "same", "3: 1, 12"},
    {"16", "4: 2, 6, 6, 48", "192 x 64, (96, 64)", "12, -12, 108 x 96", "1: 1, 14"},
    {"17", "4, 39", "96 x 96, (48, 96)", "same"},
    {"18", "4: 2, 8, 4, 48", "192 x 64, (96, 64)", "same", "1: 1, 14"},
    {"19", "4: 12, 2, 3, 39", "96 x 96, (48, 96)", "same", "1: 1, 12"},
    {"20", "9: 8, 6, 2, 2, 2, 3, 3, 96, 39", "160 x 160, (80, 102)", "0, -12, 120 x 120", "2: 1, 10"},
    {"21", "13: 3 x7, 2 x4, 3, 999", "96 x 96, (48, 96)", "12, 8, 18 x 18"},
    {"22", "6: 4, 42, 2, 2, 3, 39", "192 x 96, (96, 96)", "32, -12, 48 x 48"},
    {"23", "9: 46, 16, 2, 2, 2, 2, 3, 96, 39", "160 x 160, (80, 102)", "0, 0, 48 x 48"},
};

constexpr ActionTable ZET_ACTIONS = ExpandActionRows(ZET_ACTION_ROWS);
constexpr FrameTable ZET_FRAMES = ExpandFrameRows(ZET_FRAME_ROWS);

} // namespace

void ZetInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], ZET_ACTIONS);
}

void ZetInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], ZET_FRAMES);
}
