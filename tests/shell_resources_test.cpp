// The sheet table and the files each resource set asks for.
#include <gtest/gtest.h>

#include "player/player_types.h"
#include "frontend/frontend.h"
#include "stage/stage.h"
#include "stage/specials.h"
#include "enemy/enemy.h"
#include "boss/boss.h"
#include "shell/request_log.h"
#include "shell/shell.h"

#include <algorithm>
#include <string>

namespace {

// True when the log holds exactly this file name.
bool Asked(const std::string& file) {
    const auto& log = GetFileRequestLog();
    return std::find(log.begin(), log.end(), file) != log.end();
}

// Counts logged names that start with prefix; rfind from position 0 can only match at the start.
int CountAsked(const std::string& prefix) {
    int n = 0;
    for (const std::string& f : GetFileRequestLog())
        n += f.rfind(prefix, 0) == 0;
    return n;
}

// Loads a set with the given mode, stage, area and pair, noting the files.
void Load(int set, int mode, int stage, int area, int first, int second) {
    g_gameMode = mode;
    g_stage = stage;
    g_area = area;
    g_firstCharacter = (uint8_t)first;
    g_secondCharacter = (uint8_t)second;
    // Logging is turned on and cleared just before the load and turned off after it, so the log
    // holds only this load's requests.
    EnableFileRequestLog(true);
    ClearFileRequestLog();
    LoadGameResources(set);
    EnableFileRequestLog(false);
}

// Saves mode, stage and area at construction through the member initialisers and puts them back
// when the scope ends. The character globals are not restored.
struct Restore {
    int mode = g_gameMode, stage = g_stage, area = g_area;
    ~Restore() {
        g_gameMode = mode;
        g_stage = stage;
        g_area = area;
    }
};

// BuildSheetTable fills g_sheetTable with SHEET_COUNT definitions, followed by an end mark whose
// cellCount is -1.
TEST(SheetTable, NamesPositionsAndGrids) {
    BuildSheetTable();
    struct Case {
        int k;
        const char* name;
    };
    // Names follow table order: p_ef at 0-73, b_ef at 74-77, e_ef at 78-178 with e_ef_9a after
    // e_ef_99, then the rest.
    const Case names[] = {
        {0, "p_ef_00"},     {73, "p_ef_73"},   {74, "b_ef_00"},   {77, "b_ef_03"},  {78, "e_ef_00"},
        {177, "e_ef_99"},   {178, "e_ef_9a"},  {179, "spef_00"},  {183, "spn"},     {184, "spnp"},
        {185, "f_ef_00"},   {192, "t_ef_04"},  {193, "t_ef_04b"}, {194, "t_ef_05"}, {196, "t_ef_07"},
        {197, "stef_00"},   {200, "stef_03"},  {201, "it"},       {203, "shdw_01"}, {205, "name_01"},
        {206, "font_01"},   {208, "font_03"},  {209, "font_03b"}, {210, "font_04"}, {224, "font_18"},
        {225, "font_bn"},   {226, "font_bs"},  {227, "c_logo"},   {229, "tit"},     {233, "status03"},
        {235, "back_e01"},  {240, "font_e04"}, {250, "ed_09"},    {254, "sl_twin"}, {255, "sl_ccl"},
        {267, "font_sl11"}, {269, "rank_01"},  {272, "face_02"},  {273, "win"},     {274, "load"},
        {276, "pramsil"},
    };
    for (const Case& c : names)
        EXPECT_STREQ(g_sheetTable[c.k].name, c.name) << c.k;
    EXPECT_EQ(g_sheetTable[SHEET_COUNT].cellCount, -1) << "end mark after 277 entries";

    // Every real entry loads in some case, has 1 to SHEET_CELLS cells, and has a grid of columns *
    // rows large enough for its cells.
    for (int k = 0; k < SHEET_COUNT; k++) {
        const SpriteSheetDef& d = g_sheetTable[k];
        EXPECT_NE(d.loadFlags, 0) << d.name;
        EXPECT_GE(d.cellCount, 1) << d.name;
        EXPECT_LE(d.cellCount, SHEET_CELLS) << d.name;
        EXPECT_GE(d.columns * d.rows, d.cellCount) << d.name;
    }
    struct Grid {
        int k, cells, columns, rows, w, h;
    };
    // Each row gives the table index, cells, columns, rows, cell width and cell height.
    const Grid grids[] = {
        {0, 2, 1, 2, 256, 256},    {8, 8, 2, 4, 64, 64},      {37, 20, 10, 2, 64, 64},
        {117, 21, 8, 3, 128, 128}, {178, 20, 5, 4, 64, 64},   {183, 8, 1, 8, 512, 32},
        {184, 8, 1, 8, 320, 32},   {200, 1, 1, 1, 512, 64},   {206, 2, 1, 2, 192, 64},
        {208, 10, 1, 10, 128, 32}, {209, 3, 3, 1, 18, 26},    {214, 10, 10, 1, 34, 36},
        {225, 2, 1, 2, 360, 48},   {226, 5, 1, 5, 512, 42},   {234, 1, 1, 1, 800, 600},
        {235, 1, 1, 1, 800, 600},  {239, 30, 1, 30, 430, 40}, {270, 3, 1, 3, 24, 24},
        {273, 1, 1, 1, 800, 600},  {274, 8, 1, 8, 256, 64},
    };
    for (const Grid& g : grids) {
        const SpriteSheetDef& d = g_sheetTable[g.k];
        EXPECT_EQ(d.cellCount, g.cells) << d.name;
        EXPECT_EQ(d.columns, g.columns) << d.name;
        EXPECT_EQ(d.rows, g.rows) << d.name;
        EXPECT_EQ(d.cellWidth, g.w) << d.name;
        EXPECT_EQ(d.cellHeight, g.h) << d.name;
    }
    // Grids implied by how the sheets are drawn: the cells picked and the
    // size a cell is drawn at unscaled, or always stretched to.
    const Grid derived[] = {
        {74, 2, 1, 2, 680, 128},   {76, 1, 1, 1, 800, 112}, {77, 2, 1, 2, 680, 128},
        {82, 5, 5, 1, 64, 320},    {152, 16, 4, 4, 48, 48}, {180, 1, 1, 1, 800, 100},
        {185, 13, 1, 13, 356, 72}, {186, 2, 1, 2, 800, 32}, {189, 1, 1, 1, 800, 64},
        {195, 4, 2, 2, 400, 300},  {196, 1, 1, 1, 800, 40}, {198, 2, 1, 2, 1248, 32},
        {203, 1, 1, 1, 800, 200},  {204, 3, 1, 3, 178, 20}, {205, 6, 1, 6, 178, 20},
        {207, 1, 1, 1, 192, 64},   {211, 1, 1, 1, 310, 64}, {212, 1, 1, 1, 298, 64},
        {213, 1, 1, 1, 386, 82},   {230, 1, 1, 1, 380, 64}, {231, 3, 1, 3, 120, 64},
        {233, 6, 1, 6, 120, 64},   {271, 1, 1, 1, 174, 20},
    };
    for (const Grid& g : derived) {
        const SpriteSheetDef& d = g_sheetTable[g.k];
        EXPECT_EQ(d.cellCount, g.cells) << d.name;
        EXPECT_EQ(d.columns, g.columns) << d.name;
        EXPECT_EQ(d.rows, g.rows) << d.name;
        EXPECT_EQ(d.cellWidth, g.w) << d.name;
        EXPECT_EQ(d.cellHeight, g.h) << d.name;
    }
    // Nothing implies more of the others: the common sixteen 64 x 64 cells.
    for (int k : {1, 49, 88, 201, 227, 229, 232, 236, 241, 250, 254, 275}) {
        const SpriteSheetDef& d = g_sheetTable[k];
        EXPECT_EQ(d.cellCount, 16) << d.name;
        // Sixteen cells that tile 256 by 256, whatever the split into columns and rows.
        EXPECT_EQ(d.columns * d.cellWidth, 256) << d.name;
        EXPECT_EQ(d.rows * d.cellHeight, 256) << d.name;
    }
    // 0xffff is the flag value that the set rules below load in both set 0 and set 1.
    EXPECT_EQ(g_sheetTable[37].loadFlags, 0xffff);
    EXPECT_EQ(g_sheetTable[36].loadFlags, 0x4840);
    EXPECT_EQ(g_sheetTable[82].loadFlags, 0x7900);
    EXPECT_EQ(g_sheetTable[178].loadFlags, 0x1000);
}

// SheetLoads takes the sheet, the set, the mode, stage, area and both characters. Judging by the
// rows, set 0 holds the menu sheets and set 1 the game sheets.
TEST(SheetTable, SetRules) {
    BuildSheetTable();
    struct Case {
        int k, set, mode, stage, area, c0, c1;
        bool loads;
    };
    const Case cases[] = {
        {188, 0, GAME_MODE_LOGO, 0, 0, 0, 1, true}, // t_ef_00, menu
        {188, 1, GAME_MODE_GAME, 1, 1, 0, 1, false},
        {0, 1, GAME_MODE_GAME, 1, 1, 0, 1, true}, // p_ef_00, game
        {0, 0, GAME_MODE_TITLE, 0, 0, 0, 1, false},
        {241, 0, GAME_MODE_LOGO, 0, 0, 0, 1, false}, // ed_00 only in modes 6-9
        {241, 0, GAME_MODE_QUIT, 0, 0, 0, 1, true},
        {241, 0, GAME_MODE_FINAL_ENDING, 0, 0, 0, 1, true},
        {241, 0, GAME_MODE_OPTIONS, 0, 0, 0, 1, false},
        {86, 1, GAME_MODE_GAME, 3, 5, 0, 1, true}, // e_ef_08, boss area
        {86, 1, GAME_MODE_GAME, 3, 4, 0, 1, false},
        {25, 1, GAME_MODE_GAME, 1, 1, 1, 0, true}, // p_ef_25, Ko in the pair
        {25, 1, GAME_MODE_GAME, 1, 1, 1, 2, false},
        {38, 1, GAME_MODE_GAME, 1, 1, 2, 1, true},  // p_ef_38, Du
        {175, 1, GAME_MODE_GAME, 4, 2, 0, 1, true}, // e_ef_97, stage 4 outside area 5
        {175, 1, GAME_MODE_GAME, 4, 5, 0, 1, false},
        {106, 1, GAME_MODE_GAME, 3, 2, 0, 1, true}, // e_ef_28, stage 3 with its boss area
        {106, 1, GAME_MODE_GAME, 3, 5, 0, 1, true},
        {106, 1, GAME_MODE_GAME, 4, 2, 0, 1, false},
        {36, 1, GAME_MODE_GAME, 4, 5, 0, 1, true}, // p_ef_36: stage 4 boss area
        {36, 1, GAME_MODE_GAME, 1, 1, 0, 2, true}, // and Du
        {36, 1, GAME_MODE_GAME, 1, 1, 0, 1, false},
        {37, 0, GAME_MODE_LOGO, 0, 0, 0, 1, true}, // 0xffff loads in both sets
        {37, 1, GAME_MODE_GAME, 2, 3, 0, 1, true},
        {37, 2, GAME_MODE_GAME, 2, 3, 0, 1, false}, // any other set loads nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(SheetLoads(c.k, c.set, c.mode, c.stage, c.area, c.c0, c.c1), c.loads)
            << g_sheetTable[c.k].name << " set " << c.set << " mode " << c.mode << " stage " << c.stage
            << " area " << c.area;
}

// Stage 5 names carry a suffix chosen by the pair: 050 for 1 and 2, 051 for 2 and 0, 052 for 0 and
// 1. Stage 3 uses its plain number, 03.
TEST(ResourceLoader, StageFiveFilesFollowThePair) {
    Restore restore;
    Load(1, GAME_MODE_GAME, 5, 5, 1, 2);
    for (const char* f : {"Resource\\font_bn050.dat", "Resource\\font_bs050.dat", "Resource\\spn_050.dat",
                          "Resource\\stef_03_05.dat", "Resource\\w_vd.dat"})
        EXPECT_TRUE(Asked(f)) << f;
    Load(1, GAME_MODE_GAME, 5, 5, 2, 0);
    EXPECT_TRUE(Asked("Resource\\spn_051.dat"));
    EXPECT_TRUE(Asked("Resource\\w_kd.dat"));
    Load(1, GAME_MODE_GAME, 5, 5, 0, 1);
    EXPECT_TRUE(Asked("Resource\\font_bn052.dat"));
    EXPECT_TRUE(Asked("Resource\\w_kv.dat"));
    Load(1, GAME_MODE_GAME, 3, 5, 0, 1);
    EXPECT_TRUE(Asked("Resource\\font_bn03.dat"));
    EXPECT_TRUE(Asked("Resource\\spn_03.dat"));
    Load(1, GAME_MODE_GAME, 3, 2, 0, 1);
    EXPECT_FALSE(Asked("Resource\\spn_03.dat")) << "spn is a boss-area sheet";
    EXPECT_TRUE(Asked("Resource\\stef_03_03.dat"));
    // Stage 0 asks for just one spn file and no font_bn file.
    Load(1, GAME_MODE_GAME, 0, 5, 0, 1);
    EXPECT_EQ(CountAsked("Resource\\spn"), 1) << "stage 0 skips the per-stage names (spnp stays)";
    EXPECT_EQ(CountAsked("Resource\\font_bn"), 0);
}

// Set 0 in the ending mode asks for ed_00, the b backgrounds and font_07. In the logo mode it asks
// for tit instead, and no game sheets.
TEST(ResourceLoader, EndingSheetsOnlyInModesSixToNine) {
    Restore restore;
    Load(0, GAME_MODE_ENDING, 1, 1, 0, 2);
    EXPECT_TRUE(Asked("Resource\\ed_00.dat"));
    EXPECT_TRUE(Asked("Resource\\back_e00b.dat"));
    EXPECT_TRUE(Asked("Resource\\back_e01b.dat"));
    EXPECT_TRUE(Asked("Resource\\font_07.dat"));
    EXPECT_FALSE(Asked("Resource\\bld00.dat")) << "masks load only in mode 9 or stage 6 play";
    Load(0, GAME_MODE_LOGO, 1, 1, 0, 1);
    EXPECT_FALSE(Asked("Resource\\ed_00.dat"));
    EXPECT_FALSE(Asked("Resource\\back_e00a.dat"));
    EXPECT_TRUE(Asked("Resource\\tit.dat"));
    EXPECT_FALSE(Asked("Resource\\p_ef_00.dat"));
    // The final ending with the pair 1 and 2 asks for back_e00c and both mask files.
    Load(0, GAME_MODE_FINAL_ENDING, 1, 1, 1, 2);
    EXPECT_TRUE(Asked("Resource\\back_e00c.dat"));
    EXPECT_TRUE(Asked("Resource\\bld00.dat"));
    EXPECT_TRUE(Asked("Resource\\bld01.dat"));
    // Stage 6 play asks for bld01 too, outside the ending modes.
    Load(1, GAME_MODE_GAME, 6, 5, 0, 1);
    EXPECT_TRUE(Asked("Resource\\bld01.dat"));
}

TEST(ResourceLoader, StageSheetsAndTheirBossAreas) {
    Restore restore;
    // e_ef_97-99 (stage 4 only) stay out of stage 4's boss area.
    Load(1, GAME_MODE_GAME, 4, 2, 0, 1);
    for (const char* f : {"Resource\\e_ef_97.dat", "Resource\\e_ef_98.dat", "Resource\\e_ef_99.dat"})
        EXPECT_TRUE(Asked(f)) << f;
    EXPECT_FALSE(Asked("Resource\\e_ef_28.dat")) << "a stage-3 sheet";
    Load(1, GAME_MODE_GAME, 4, 5, 0, 1);
    EXPECT_FALSE(Asked("Resource\\e_ef_97.dat"));
    EXPECT_FALSE(Asked("Resource\\e_ef_99.dat"));
    // e_ef_28-39 (stage 3 with its boss area) load in both.
    for (int area : {2, 5}) {
        Load(1, GAME_MODE_GAME, 3, area, 0, 1);
        EXPECT_TRUE(Asked("Resource\\e_ef_28.dat")) << area;
        EXPECT_TRUE(Asked("Resource\\e_ef_39.dat")) << area;
    }
}

// Loading a pair asks for each member's player files, fills g_players and g_playerMotion, and asks
// for 77 sound effects.
TEST(ResourceLoader, PlayerBanksCutInsAndEffects) {
    Restore restore;
    Load(1, GAME_MODE_GAME, 1, 1, 0, 2);
    // Ko has 27 banks, with no p_ko_27, and Du has 28. The absent character's folder is never
    // asked for.
    EXPECT_EQ(CountAsked("Resource\\Player\\ko\\p_ko_"), 27);
    EXPECT_FALSE(Asked("Resource\\Player\\ko\\p_ko_27.dat"));
    EXPECT_EQ(CountAsked("Resource\\Player\\du\\p_du_"), 28);
    EXPECT_TRUE(Asked("Resource\\Player\\du\\b_du_01.dat"));
    EXPECT_EQ(CountAsked("Resource\\Player\\ve\\"), 0);
    EXPECT_EQ(g_players[0].character, CHARACTER_KO);
    EXPECT_EQ(g_players[1].character, CHARACTER_DU);
    // In this load the third slot holds CHARACTER_LAUNCH with index 2.
    EXPECT_EQ(g_players[2].character, CHARACTER_LAUNCH);
    EXPECT_EQ(g_players[2].index, 2);
    // Motion rows follow the player slots: row 1 is Du's and row 0 is Ko's in this load.
    EXPECT_EQ(g_playerMotion[1][0], 3.5f);
    EXPECT_EQ(g_playerMotion[1][2], 0.35f);
    EXPECT_EQ(g_playerMotion[0][3], 15.0f);
    // Swapping to the pair 1, 0 puts ve in the first slot, with 31 banks and its own motion value.
    Load(1, GAME_MODE_GAME, 1, 1, 1, 0);
    EXPECT_EQ(CountAsked("Resource\\Player\\ve\\p_ve_"), 31);
    EXPECT_EQ(g_playerMotion[0][1], 7.25f);

    EXPECT_EQ(CountAsked("Resource\\SE\\"), 77);
    EXPECT_TRUE(Asked("Resource\\SE\\act15b.wav"));
    EXPECT_TRUE(Asked("Resource\\SE\\spel05.wav"));
    // Order: player sheets, then the sheet table, then the effects last.
    const auto& log = GetFileRequestLog();
    // Returns an iterator to the first request that starts with prefix, or log.end() if there is
    // none, so each ordering check needs every prefix to be asked for.
    auto first = [&](const std::string& prefix) {
        return std::find_if(log.begin(), log.end(),
                            [&](const std::string& f) { return f.rfind(prefix, 0) == 0; });
    };
    EXPECT_LT(first("Resource\\Player\\"), first("Resource\\p_ef_"));
    EXPECT_LT(first("Resource\\p_ef_"), first("Resource\\SE\\"));
    // The last request of the whole load is the last sound effect.
    EXPECT_EQ(log.back(), "Resource\\SE\\spel05.wav");
}

} // namespace
