// The sprite-sheet table: 277 named sheets with their cell grids and the
// resource sets they belong to. The sample resource generator builds its
// placeholder sheets from this same table.
#include "shell/shell.h"

#include <cstdio>
#include <cstring>

SpriteSheetDef g_sheetTable[SHEET_CAPACITY];

// Names in table order: a printf stem over a range of numbers.
struct SheetNameRun {
    const char* format;
    int first, last;
};
// clang-format off
static const SheetNameRun kSheetNames[] = {
    {"p_ef_%02d", 0, 73},   {"b_ef_%02d", 0, 3},   {"e_ef_%02d", 0, 99},  {"e_ef_9a", 0, 0},
    {"spef_%02d", 0, 3},    {"spn", 0, 0},         {"spnp", 0, 0},        {"f_ef_%02d", 0, 2},
    {"t_ef_%02d", 0, 4},    {"t_ef_04b", 0, 0},    {"t_ef_%02d", 5, 7},   {"stef_%02d", 0, 3},
    {"it", 0, 0},           {"shdw_%02d", 0, 1},   {"name_%02d", 0, 1},   {"font_%02d", 1, 3},
    {"font_03b", 0, 0},     {"font_%02d", 4, 18},  {"font_bn", 0, 0},     {"font_bs", 0, 0},
    {"c_logo", 0, 0},       {"c_logo2", 0, 0},     {"tit", 0, 0},         {"status%02d", 0, 3},
    {"back_e%02d", 0, 1},   {"font_e%02d", 0, 4},  {"ed_%02d", 0, 9},     {"sl_bst00", 0, 0},
    {"sl_bst01", 0, 0},     {"sl_csl", 0, 0},      {"sl_twin", 0, 0},     {"sl_ccl", 0, 0},
    {"font_sl%02d", 0, 11}, {"rank_%02d", 0, 1},   {"face_%02d", 0, 2},   {"win", 0, 0},
    {"load", 0, 0},         {"zobel", 0, 0},       {"pramsil", 0, 0},
};
// clang-format on

// Load flags by runs of entries.
struct SheetFlagRun {
    int first, last;
    int32_t flags;
};
// clang-format off
static const SheetFlagRun kSheetFlags[] = {
    {0, 18, 0x2},       {19, 20, 0x5020},   {21, 24, 0x20},     {25, 29, 0x10},     {30, 30, 0x5020},
    {31, 31, 0x10},     {32, 34, 0x5020},   {35, 35, 0x6040},   {36, 36, 0x4840},   {37, 37, 0xffff},
    {38, 43, 0x40},     {44, 44, 0x5040},   {45, 52, 0x40},     {53, 59, 0x2},      {60, 63, 0x5010},
    {64, 66, 0x40},     {67, 68, 0x20},     {69, 71, 0x5020},   {72, 72, 0x6000},   {73, 76, 0x2},
    {77, 77, 0x5000},   {78, 81, 0x2},      {82, 84, 0x7900},   {85, 85, 0x2},      {86, 86, 0x8},
    {87, 91, 0x2},      {92, 92, 0x4900},   {93, 93, 0x4100},   {94, 95, 0x2},      {96, 96, 0x4200},
    {97, 97, 0x4a00},   {98, 98, 0x4200},   {99, 99, 0x2},      {100, 100, 0x4200}, {101, 101, 0x4a00},
    {102, 102, 0x4200}, {103, 103, 0x8},    {104, 105, 0x6200}, {106, 117, 0x4400}, {118, 118, 0x2},
    {119, 126, 0x4800}, {127, 127, 0x2},    {128, 133, 0x4800}, {134, 138, 0x5000}, {139, 139, 0x7000},
    {140, 151, 0x5000}, {152, 174, 0x6000}, {175, 177, 0x800},  {178, 178, 0x1000}, {179, 182, 0x2},
    {183, 183, 0x8},    {184, 187, 0x2},    {188, 196, 0x1},    {197, 205, 0x2},    {206, 206, 0xffff},
    {207, 207, 0x2},    {208, 209, 0xffff}, {210, 212, 0x2},    {213, 213, 0x4},    {214, 215, 0x1},
    {216, 216, 0x8},    {217, 219, 0x2},    {220, 221, 0x6000}, {222, 223, 0x1},    {224, 224, 0x2},
    {225, 226, 0x8},    {227, 229, 0x1},    {230, 232, 0x2},    {233, 233, 0x8},    {234, 250, 0x4},
    {251, 253, 0x1},    {254, 254, 0xffff}, {255, 267, 0x1},    {268, 269, 0x2},    {270, 272, 0xffff},
    {273, 273, 0x2},    {274, 274, 0xffff}, {275, 276, 0x1},
};
// clang-format on

// Cell grids. Effect sheets are mostly drawn a few cells at a time, scaled
// and turned, which says nothing of their size: those keep the common grid of
// sixteen 64x64 cells. The rows below are the grids the game states, and the
// grids its drawing implies: the cells it picks and the size a cell is drawn
// at unscaled, or stretched to always the same rectangle.
struct SheetGrid {
    int first, last;
    int cellCount, columns, rows, cellWidth, cellHeight;
};
static const SheetGrid kDefaultGrid = {0, 0, 16, 4, 4, 64, 64};
// clang-format off
static const SheetGrid kSheetGrids[] = {
    {0, 0, 2, 1, 2, 256, 256},        // p_ef_00
    {8, 8, 8, 2, 4, 64, 64},          // p_ef_08
    {37, 37, 20, 10, 2, 64, 64},      // p_ef_37: 20 frames played backwards
    {74, 74, 2, 1, 2, 680, 128},      // b_ef_00: the warning, pulled into a bar from 680 x 128
    {76, 76, 1, 1, 1, 800, 112},      // b_ef_02: the tape strip, stretched 800 x 112
    {77, 77, 2, 1, 2, 680, 128},      // b_ef_03: the stage-5 warning in b_ef_00's place
    {82, 82, 5, 5, 1, 64, 320},       // e_ef_04: 5 pillar frames, 640 rows at scale 2
    {117, 117, 21, 8, 3, 128, 128},   // e_ef_39
    {152, 152, 16, 4, 4, 48, 48},     // e_ef_74: a glow on a tile, 24 px either side of its centre
    {178, 178, 20, 5, 4, 64, 64},     // e_ef_9a
    {180, 180, 1, 1, 1, 800, 100},    // spef_01: bars that tile an 800 px edge, 50 px in
    {183, 183, 8, 1, 8, 512, 32},     // spn: name plates of the phase kinds
    {184, 184, 8, 1, 8, 320, 32},     // spnp: special-move name plates
    {185, 185, 13, 1, 13, 356, 72},   // f_ef_00: pop-up texts 0-12, 356 x 72 at full size
    {186, 186, 2, 1, 2, 800, 32},     // f_ef_01: banner strips, stretched 800 x 32
    {189, 189, 1, 1, 1, 800, 64},     // t_ef_01: the caption band, stretched 800 x 64
    {195, 195, 4, 2, 2, 400, 300},    // t_ef_06: four quarters of an 800 x 600 picture
    {196, 196, 1, 1, 1, 800, 40},     // t_ef_07: the item flash, 800 x 40 at its height
    {198, 198, 2, 1, 2, 1248, 32},    // stef_01: bars of 1248 x 32 and 1248 x 24
    {200, 200, 1, 1, 1, 512, 64},     // stef_03
    {203, 203, 1, 1, 1, 800, 200},    // shdw_01: the curtains' edge, stretched 800 x 200
    {204, 204, 3, 1, 3, 178, 20},     // name_00: a plate per character, 88..266 x 7..27
    {205, 205, 6, 1, 6, 178, 20},     // name_01: a boss name per stage, in name_00's place on stage 5
    {206, 206, 2, 1, 2, 192, 64},     // font_01
    {207, 207, 1, 1, 1, 192, 64},     // font_02: collapses from 192 x 64
    {208, 208, 10, 1, 10, 128, 32},   // font_03
    {209, 209, 3, 3, 1, 18, 26},      // font_03b
    {211, 211, 1, 1, 1, 310, 64},     // font_05: unfolds to 310 x 64
    {212, 212, 1, 1, 1, 298, 64},     // font_06: unfolds to 298 x 64
    {213, 213, 1, 1, 1, 386, 82},     // font_07: the game-over banner, 386 x 82
    {214, 214, 10, 10, 1, 34, 36},    // font_08
    {225, 225, 2, 1, 2, 360, 48},     // font_bn: the boss's name lines
    {226, 226, 5, 1, 5, 512, 42},     // font_bs
    {230, 230, 1, 1, 1, 380, 64},     // status00: the panel, mirrored at x 420 to the screen's edge
    {231, 231, 3, 1, 3, 120, 64},     // status01: portraits, mirrored at x 680 to the screen's edge
    {233, 233, 6, 1, 6, 120, 64},     // status03: boss plates by stage, in status01's place
    {234, 235, 1, 1, 1, 800, 600},    // back_e00, back_e01
    {239, 239, 30, 1, 30, 430, 40},   // font_e03: credit lines
    {270, 270, 3, 1, 3, 24, 24},      // face_00
    {271, 271, 1, 1, 1, 174, 20},     // face_01: the balance bar, stretched 174 x 20
    {273, 273, 1, 1, 1, 800, 600},    // win
    {274, 274, 8, 1, 8, 256, 64},     // load
};
// clang-format on

static void SetName(SpriteSheetDef* d, const char* format, int number) {
    std::snprintf(d->name, sizeof d->name, format, number);
}

void BuildSheetTable() {
    std::memset(g_sheetTable, 0, sizeof g_sheetTable);
    int k = 0;
    for (const SheetNameRun& run : kSheetNames)
        for (int n = run.first; n <= run.last; n++)
            SetName(&g_sheetTable[k++], run.format, n);
    for (int i = 0; i < k; i++) {
        SpriteSheetDef& d = g_sheetTable[i];
        SheetGrid g = kDefaultGrid;
        for (const SheetGrid& e : kSheetGrids)
            if (i >= e.first && i <= e.last) g = e;
        d.cellCount = g.cellCount;
        d.columns = g.columns;
        d.rows = g.rows;
        d.cellWidth = g.cellWidth;
        d.cellHeight = g.cellHeight;
        for (const SheetFlagRun& f : kSheetFlags)
            if (i >= f.first && i <= f.last) d.loadFlags = f.flags;
    }
    g_sheetTable[k].cellCount = -1; // end mark
}

static bool PairHas(int character, int character0, int character1) {
    return character0 == character || character1 == character;
}

bool SheetLoads(int k, int set, int gameMode, int stage, int area, int character0, int character1) {
    int32_t flags = g_sheetTable[k].loadFlags;
    if (set == 0) {
        if (flags & SHEET_LOAD_MENU) return true;
        return gameMode >= GAME_MODE_QUIT && gameMode <= GAME_MODE_FINAL_ENDING &&
               (flags & SHEET_LOAD_ENDING);
    }
    if (set != 1) return false;
    if (flags & SHEET_LOAD_GAME) return true;
    if (area == 5 && (flags & SHEET_LOAD_BOSS_AREA)) return true;
    for (int c = 0; c < 3; c++)
        if (PairHas(c, character0, character1) && (flags & (SHEET_LOAD_CHARACTER0 << c))) return true;
    if (stage >= 1 && stage <= 6 && (flags & (SHEET_LOAD_STAGE1 << (stage - 1))))
        return area != 5 || (flags & SHEET_LOAD_STAGE_BOSS);
    return false;
}

// Stage 5 has one boss per pair, so its per-stage sheets carry the pair:
// 0 for {1, 2}, 1 for {0, 2}, 2 for {0, 1}.
static int StageFivePairDigit(int character0, int character1) {
    if (character0 != 0 && character1 != 0) return 0;
    if (character0 != 1 && character1 != 1) return 1;
    return 2;
}

bool BuildSheetFileName(int k, int stage, int character0, int character1, char* out, int outSize) {
    const char* name = g_sheetTable[k].name;
    int pairDigit = StageFivePairDigit(character0, character1);
    bool perStage = !std::strcmp(name, "font_bn") || !std::strcmp(name, "font_bs") ||
                    !std::strcmp(name, "spn") || !std::strcmp(name, "stef_03");
    if (perStage && stage == 0) return false;
    static const char kPairLetter[3] = {'a', 'b', 'c'}; // by pair index {0,1} {0,2} {1,2}
    int pair = GetPairIndex(character0, character1);
    if (!std::strcmp(name, "font_bn") || !std::strcmp(name, "font_bs")) {
        if (stage == 5)
            std::snprintf(out, outSize, "Resource\\%s%02d%d.dat", name, stage, pairDigit);
        else
            std::snprintf(out, outSize, "Resource\\%s%02d.dat", name, stage);
    } else if (!std::strcmp(name, "spn")) {
        if (stage == 5)
            std::snprintf(out, outSize, "Resource\\%s_%02d%d.dat", name, stage, pairDigit);
        else
            std::snprintf(out, outSize, "Resource\\%s_%02d.dat", name, stage);
    } else if (!std::strcmp(name, "stef_03")) {
        std::snprintf(out, outSize, "Resource\\stef_03_%02d.dat", stage);
    } else if (!std::strcmp(name, "win")) {
        static const char* const kWin[3] = {"w_kv", "w_kd", "w_vd"};
        std::snprintf(out, outSize, "Resource\\%s.dat", kWin[pair]);
    } else if (!std::strcmp(name, "back_e00") || !std::strcmp(name, "back_e01")) {
        std::snprintf(out, outSize, "Resource\\%s%c.dat", name, kPairLetter[pair]);
    } else {
        std::snprintf(out, outSize, "Resource\\%s.dat", name);
    }
    return true;
}
