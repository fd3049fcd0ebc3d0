// The action and frame tables of Vau (type 27) and of Sug (type 28, whose
// tables its aides, type 19, share). Action n plays image n + 6; a shot takes
// its hit values from the row of the image its owner showed when it fired.
#include "boss/vau.h"
#include "enemy/enemy_types.h"
#include "player/table_builder.h"

namespace {

// One image of a boss with score 1, no chain hold and no map hits.
constexpr ActionRow BossImage(uint8_t image, uint8_t cells, uint8_t columns, uint8_t rows, uint16_t hurtTime,
                              uint16_t hitStop, uint16_t damage, uint16_t gauge, uint16_t decay,
                              uint8_t reaction, uint8_t freeFlying, float launchSpeed) {
    return {image, cells, columns, rows,     hurtTime,   hitStop, 0, damage,
            gauge, decay, 1,       reaction, freeFlying, 0,       0, launchSpeed};
}

// image, cells, columns, rows, hurtTime, hitStop, damage, gauge,
// correctionDecay, reaction, freeFlying, launchSpeed
constexpr ActionRow VAU_ACTION_ROWS[] = {
    PlainAction(0, 8, 5, 2),                              // idle
    PlainAction(1, 8, 4, 2),                              // move
    PlainAction(2, 8, 5, 2),                              // air
    PlainAction(3, 1, 1, 1),                              // hurt
    PlainAction(4, 7, 7, 1),                              // down
    PlainAction(5, 1, 1, 1),                              // spare pose
    BossImage(6, 3, 3, 1, 16, 12, 0, 0, 3, 0, 1, 0),      // action 0: opening
    BossImage(7, 8, 4, 2, 32, 28, 100, 1, 3, 0, 1, 28),   // action 1; the blast
    BossImage(8, 1, 1, 1, 12, 12, 24, 30, 3, 0, 1, 12),   // action 2: taunt
    BossImage(9, 8, 4, 2, 16, 18, 8, 10, 4, 0, 0, 0),     // action 3: leap
    BossImage(10, 4, 4, 1, 38, 32, 120, 100, 3, 4, 0, 0), // action 4; the dash box
    BossImage(11, 3, 3, 1, 18, 14, 25, 30, 3, 0, 1, 8),   // action 5; the wall burst
    BossImage(12, 13, 4, 4, 12, 16, 12, 10, 3, 0, 1, 6),  // action 6; the orbit shots
    BossImage(13, 4, 4, 1, 16, 18, 30, 30, 3, 0, 1, 0),   // action 7; pellets
    BossImage(14, 1, 1, 1, 38, 32, 120, 100, 3, 4, 1, 0), // action 8; the pass shot
    BossImage(15, 3, 3, 1, 16, 12, 0, 0, 3, 0, 1, 0),     // action 9: landing
    BossImage(16, 3, 3, 1, 16, 12, 0, 0, 3, 0, 0, 0),     // entrance pose
};

constexpr FrameRow VAU_FRAME_ROWS[] = {
    {"0", "1 x8", "128 x 128, (40, 112)", "32, 32, 32 x 32"},
    {"1", "4 x8", "128 x 64, (64, 64)", "same"},
    {"2", "1 x8", "128 x 128, (40, 112)", "same"},
    {"3", "3", "96 x 64, (48, 64)", "same"},
    {"4", "3 x7", "96 x 64, (48, 56)", "same"},
    {"5", "1", "96 x 64, (48, 64)", "same"},
    {"6", "3: 32, 4, 128", "128 x 96, (48, 96)", "0, 32, 16 x 16"},
    {"7", "8: 5, 5, 38, 3, 34, 2, 2, 96", "160 x 112, (80, 108)", "32, -24, 32 x 32"},
    {"8", "200", "160 x 112, (80, 108)", "32, -16, 22 x 22"},
    {"9", "8: 1 x7, 144", "128 x 128, (64, 98)", "same"},
    {"10", "4: 2, 1, 1, 64", "96 x 96, (48, 96)", "0, 0, 64 x 64", "0: 1, 64"},
    {"11", "3: 4, 4, 92", "128 x 112, (64, 112)", "0, 0, 20 x 20"},
    {"12", "13: 4 x5, 36, 3 x4, 192, 9999, 224", "160 x 128, (80, 108)", "0, 0, 16 x 16"},
    {"13", "4: 4, 4, 4, 374", "128 x 96, (64, 96)", "0, -16, 22 x 22"},
    {"14", "9999", "128 x 80, (64, 80)", "0, 0, 64 x 64"},
    {"15", "3: 4, 4, 144", "128 x 112, (64, 112)", "0, 32, 16 x 16"},
    {"16", "3: 4, 4, 124", "128 x 96, (64, 96)", "same"},
};

constexpr ActionRow SUG_ACTION_ROWS[] = {
    PlainAction(0, 8, 8, 1),                              // idle
    PlainAction(1, 8, 4, 2),                              // move
    PlainAction(2, 8, 8, 1),                              // air
    PlainAction(3, 1, 1, 1),                              // hurt
    PlainAction(4, 5, 4, 2),                              // down
    PlainAction(5, 1, 1, 1),                              // spare pose
    BossImage(6, 6, 6, 1, 16, 12, 48, 100, 3, 2, 0, 0),   // action 0: opening
    BossImage(7, 3, 3, 1, 24, 38, 50, 40, 3, 0, 1, 0),    // action 1; markers
    BossImage(8, 8, 4, 2, 20, 20, 14, 10, 3, 1, 1, 24),   // action 2; beams
    BossImage(9, 8, 4, 2, 20, 20, 14, 10, 3, 1, 1, 24),   // action 3
    BossImage(10, 2, 2, 1, 20, 20, 14, 10, 3, 1, 1, 24),  // action 4
    BossImage(11, 6, 6, 1, 16, 12, 22, 30, 3, 0, 1, 0),   // action 5: the call
    BossImage(12, 6, 6, 1, 16, 12, 12, 12, 3, 0, 1, 8),   // action 6; the volley
    BossImage(13, 3, 3, 1, 16, 38, 100, 100, 4, 0, 1, 0), // action 7; pellets
    BossImage(14, 1, 1, 1, 38, 32, 120, 100, 3, 4, 1, 0), // action 8; the pass shot
    BossImage(15, 3, 3, 1, 16, 3, 16, 10, 4, 0, 1, 0),    // action 9: landing
    BossImage(16, 5, 4, 2, 16, 12, 48, 100, 3, 2, 0, 0),  // entrance pose
};

constexpr FrameRow SUG_FRAME_ROWS[] = {
    {"0", "1 x8", "128 x 80, (64, 80)", "32, 32, 32 x 32"},
    {"1", "5 x8", "128 x 80, (64, 78)", "same"},
    {"2", "1 x8", "128 x 80, (64, 80)", "same"},
    {"3", "3", "128 x 128, (64, 128)", "same"},
    {"4", "3 x5", "128 x 128, (64, 122)", "same"},
    {"5", "1", "96 x 96, (48, 96)", "same"},
    {"6", "6: 5, 27, 4, 3, 5, 120", "132 x 112, (66, 110)", "12, 8, 18 x 18"},
    {"7", "3: 108, 6, 128", "128 x 128, (64, 128)", "18, -16, 80 x 80"},
    {"8", "8: 4, 4, 230, 5, 6, 3, 4, 120", "160 x 128, (80, 90)", "0, 0, 28 x 28"},
    {"9", "same", "160 x 128, (80, 128)", "same"},
    {"10", "2: 140, 286", "160 x 128, (80, 103)", "0, 24, 28 x 28"},
    {"11", "6: 3, 3, 3, 96, 4, 188", "128 x 128, (64, 128)", "18, -16, 14 x 14"},
    {"12", "6: 4, 40, 4, 3, 5, 128", "132 x 112, (66, 110)", "12, 8, 18 x 18"},
    {"13", "3: 6, 6, 374", "160 x 128, (80, 122)", "0, -16, 88 x 88"},
    {"14", "9999", "128 x 96, (64, 96)", "0, 0, 64 x 64"},
    {"15", "3: 4, 4, 144", "160 x 128, (80, 122)", "0, 32, 16 x 16"},
    {"16", "5: 64, 4, 4, 4, 4", "160 x 128, (80, 128)", "same"},
};

constexpr ActionTable VAU_ACTIONS = ExpandActionRows(VAU_ACTION_ROWS);
constexpr FrameTable VAU_FRAMES = ExpandFrameRows(VAU_FRAME_ROWS);
constexpr ActionTable SUG_ACTIONS = ExpandActionRows(SUG_ACTION_ROWS);
constexpr FrameTable SUG_FRAMES = ExpandFrameRows(SUG_FRAME_ROWS);

} // namespace

void VauInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], VAU_ACTIONS);
}

void VauInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], VAU_FRAMES);
}

// Sug's aides (type 19) get the same tables in their own bank.
void SugInitActions(int bank) {
    CopyActionTable(g_enemyActions[bank], SUG_ACTIONS);
}

void SugInitFrames(int bank) {
    CopyFrameTable(g_enemyFrames[bank], SUG_FRAMES);
}
