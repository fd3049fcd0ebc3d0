// Tile maps, enemy layouts and tile collision.
#include <gtest/gtest.h>

#include <cstring>

#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/stage_fixture.h"

namespace {

class TileMapTest : public ::testing::Test {
  protected:
    // Every test starts from reset stage globals, so maps, sizes, layouts and slope segments left
    // by an earlier test cannot leak into the next one.
    void SetUp() override { ResetStageState(); }
    // The tests write their map files into this folder under backslash paths such as
    // "Resource\\Mpd\\00.mpd"; the same file is reached on disk as folder.root() +
    // "/Resource/Mpd/00.mpd".
    ScratchGameFolder folder;
};

// A 25×19 map from a list of (column, row, code) cells.
struct Cell {
    int c, r, code;
};
// Lays the cells out column by column, so cell (c, r) lands at byte c * MAP_ROWS + r; for example
// (3, 5) goes to byte 3 * 19 + 5 = 62. Unlisted cells stay 0, and a cell listed twice keeps its
// last code.
std::vector<uint8_t> FullMap(std::initializer_list<Cell> cells) {
    std::vector<uint8_t> bytes(MAP_COLUMNS * MAP_ROWS, 0);
    for (const Cell& cell : cells)
        bytes[cell.c * MAP_ROWS + cell.r] = (uint8_t)cell.code;
    return MakeMpd(MAP_COLUMNS, MAP_ROWS, bytes);
}

// Marks every entry of g_tileMap, including those beyond a small map's size, so a later check can
// tell an untouched cell by its code.
void FillMap(int code) {
    for (auto& row : g_tileMap)
        for (int& v : row)
            v = code;
}

// The file holds column 0 first, while g_tileMap is indexed [row][column], so the file's second
// byte lands at row 1, column 0.
TEST_F(TileMapTest, CellsAreStoredColumnByColumn) {
    folder.Write("Resource\\Mpd\\00.mpd", MakeMpd(2, 2, {1, 2, 3, 4}));
    LoadTileMap("Resource\\Mpd\\00.mpd");
    EXPECT_EQ(g_mapColumns, 2);
    EXPECT_EQ(g_mapRows, 2);
    EXPECT_EQ(g_tileMap[0][0], 1);
    EXPECT_EQ(g_tileMap[1][0], 2);
    EXPECT_EQ(g_tileMap[0][1], 3);
    EXPECT_EQ(g_tileMap[1][1], 4);
}

// A 2 × 2 load writes only its four cells; the 7s at row 0, column 2 and at row 2, column 0 show
// the rest are not cleared.
TEST_F(TileMapTest, CellsOutsideASmallMapKeepThePreviousCodes) {
    FillMap(7);
    folder.Write("Resource\\Mpd\\00.mpd", MakeMpd(2, 2, {1, 2, 3, 4}));
    LoadTileMap("Resource\\Mpd\\00.mpd");
    EXPECT_EQ(g_tileMap[0][2], 7);
    EXPECT_EQ(g_tileMap[2][0], 7);
}

TEST_F(TileMapTest, MalformedFilesStayInsideTheGrid) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool written;      // false: no file at all
        bool mapKept;      // the previous map and size stay
        int columns, rows; // size after the load
    };
    // 30 × 22 cells numbered by their place in the file.
    std::vector<uint8_t> big(30 * 22);
    for (size_t i = 0; i < big.size(); i++)
        big[i] = (uint8_t)(1 + i % 200);
    // The header claims 25 × 19 cells, but only ten cell bytes follow.
    std::vector<uint8_t> truncated = MakeMpd(25, 19, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    // The first three cases keep both the old map and the 3 × 3 size. The other three set the size
    // to the 25 × 19 grid, even when the header is larger or the data runs short.
    const Case cases[] = {
        {"missing", {}, false, true, 3, 3},
        {"empty", {}, true, true, 3, 3},
        {"three bytes", {25, 0, 19}, true, true, 3, 3},
        {"oversized header", MakeMpd(30, 22, big), true, false, 25, 19},
        {"truncated", truncated, true, false, 25, 19},
        {"header only, huge", MakeMpd(65535, 65535, {}), true, false, 25, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStageState();
        FillMap(7);
        // A size no real load produces, so a kept size is unmistakable.
        g_mapColumns = g_mapRows = 3;
        const char* path = "Resource\\Mpd\\01.mpd";
        // Each case starts from an empty file, which is then overwritten with the case's bytes or
        // deleted for the missing case.
        folder.Write(path, {});
        if (c.written)
            folder.Write(path, c.file);
        else
            std::remove((folder.root() + "/Resource/Mpd/01.mpd").c_str());
        LoadTileMap(path);
        EXPECT_EQ(g_mapColumns, c.columns);
        EXPECT_EQ(g_mapRows, c.rows);
        if (c.mapKept) {
            EXPECT_EQ(g_tileMap[0][0], 7);
            // Row 18, column 24 is the grid's last cell, beyond any 3 × 3 area.
            EXPECT_EQ(g_tileMap[18][24], 7);
        }
    }
    // The oversized file: each grid cell comes from its place in the file
    // (rows are 22 long in the file), nothing beyond the grid is used.
    folder.Write("Resource\\Mpd\\02.mpd", MakeMpd(30, 22, big));
    LoadTileMap("Resource\\Mpd\\02.mpd");
    // Row 0, column 1 comes from file column 1, which starts at byte 22 because the file's columns
    // are 22 cells long.
    EXPECT_EQ(g_tileMap[0][1], big[1 * 22 + 0]);
    // Row 18, column 24 comes from byte 24 * 22 + 18 = 546, whose value is 1 + 546 % 200 = 147.
    EXPECT_EQ(g_tileMap[18][24], big[24 * 22 + 18]);
    // The truncated file: the ten bytes fill column 0; the cells it does not
    // reach keep the previous map's codes.
    FillMap(7);
    folder.Write("Resource\\Mpd\\03.mpd", truncated);
    LoadTileMap("Resource\\Mpd\\03.mpd");
    // The ten bytes fill rows 0 to 9 of column 0, so row 9 holds 9 and row 10 keeps the earlier 7.
    EXPECT_EQ(g_tileMap[9][0], 9);
    EXPECT_EQ(g_tileMap[10][0], 7);
    EXPECT_EQ(g_tileMap[18][24], 7);
}

// Map 00 has two code-17 cells on a diagonal, enough for one slope segment; map 01 has none, so
// loading it must drop that segment as well as the cells.
TEST_F(TileMapTest, ANewMapReplacesEveryCellAndItsSlopes) {
    folder.Write("Resource\\Mpd\\00.mpd", FullMap({{3, 5, 17}, {4, 6, 17}}));
    folder.Write("Resource\\Mpd\\01.mpd", FullMap({{0, 0, 1}}));
    LoadTileMap("Resource\\Mpd\\00.mpd");
    EXPECT_EQ(g_slopeSegments[0].used, 1);
    LoadTileMap("Resource\\Mpd\\01.mpd");
    EXPECT_EQ(g_slopeSegments[0].used, 0);
    // FullMap writes all 475 cells, so the old slope cell at row 5, column 3 becomes 0.
    EXPECT_EQ(g_tileMap[5][3], 0);
    EXPECT_EQ(g_tileMap[0][0], 1);
}

TEST_F(TileMapTest, LayoutEntriesFollowColumnMajorOrder) {
    std::vector<uint8_t> cells(MAP_COLUMNS * MAP_ROWS, 0);
    // Column 3, row 10 holds type 5; the next line puts type 7 at column 3, row 2.
    cells[3 * MAP_ROWS + 10] = 5;
    cells[3 * MAP_ROWS + 2] = 7;
    folder.Write("Resource\\Mpd\\00_e00.mpd", MakeMpd(MAP_COLUMNS, MAP_ROWS, cells));
    LoadEnemyLayout(0, "Resource\\Mpd\\00_e00.mpd");
    // The ASSERT stops the test before it indexes entries that may not exist.
    ASSERT_EQ(g_layoutCount[0], 2);
    // Entries follow file order, so the row-2 cell comes before the row-10 cell of the same
    // column; positions are 32 px per cell: x 3 * 32 = 96, y 2 * 32 = 64 and 10 * 32 = 320.
    EXPECT_EQ(g_layoutType[0][0], 7);
    EXPECT_EQ(g_layoutX[0][0], 96);
    EXPECT_EQ(g_layoutY[0][0], 64);
    EXPECT_EQ(g_layoutType[0][1], 5);
    EXPECT_EQ(g_layoutX[0][1], 96);
    EXPECT_EQ(g_layoutY[0][1], 320);
}

TEST_F(TileMapTest, LayoutsStopAtTheirCapacityAndGrid) {
    // 475 placements: the list keeps the first 450.
    folder.Write("Resource\\Mpd\\full.mpd", MakeMpd(MAP_COLUMNS, MAP_ROWS, std::vector<uint8_t>(475, 3)));
    LoadEnemyLayout(0, "Resource\\Mpd\\full.mpd");
    ASSERT_EQ(g_layoutCount[0], 450);
    // Entry 449 is column 449 / 19 = 23 and row 449 % 19 = 12, so it sits at x 736, y 384.
    EXPECT_EQ(g_layoutX[0][449], 32 * (449 / 19));
    EXPECT_EQ(g_layoutY[0][449], 32 * (449 % 19));
    // A layout wider than the grid places nothing beyond column 24; a
    // missing layout leaves the list alone.
    std::vector<uint8_t> wide(40 * 2, 0);
    // Column 30, row 0 lies past column 24 and must be skipped.
    wide[30 * 2] = 4;
    // Column 0, row 1 is the one placement kept.
    wide[1] = 2;
    folder.Write("Resource\\Mpd\\wide.mpd", MakeMpd(40, 2, wide));
    LoadEnemyLayout(0, "Resource\\Mpd\\wide.mpd");
    // A count of 1, not 451, shows the new layout replaced the 450 earlier entries instead of
    // adding to them.
    ASSERT_EQ(g_layoutCount[0], 1);
    EXPECT_EQ(g_layoutType[0][0], 2);
    LoadEnemyLayout(0, "Resource\\Mpd\\none.mpd");
    EXPECT_EQ(g_layoutCount[0], 1);
    // A two-byte file, like a missing one, leaves the one entry in place.
    folder.Write("Resource\\Mpd\\short.mpd", {1, 0});
    LoadEnemyLayout(0, "Resource\\Mpd\\short.mpd");
    EXPECT_EQ(g_layoutCount[0], 1);
}

// ---------------------------------------------------------------- queries and landing

class TileCollisionTest : public ::testing::Test {
  protected:
    // Same reset as the tile map fixture; these tests write g_tileMap directly and need no files.
    void SetUp() override { ResetStageState(); }
};

// QueryTilesInBox returns 0 for nothing, 1 for a solid code and 2 for a platform. The box is given
// by its centre: (176, 330), 20 × 32, covers x 166-186 and y 314-346, which falls inside cell (5,
// 10) at x 160-191, y 320-351.
TEST_F(TileCollisionTest, QueryKinds) {
    struct Case {
        const char* name;
        int stage, area;
        std::vector<Cell> cells;
        int cx, cy, w, h;
        int expected;
    };
    // A box whose far edge crosses column 25 or row 19 is expected to find nothing even over a
    // solid cell. A box sticking out above and left of the grid still finds cell (0, 0).
    const Case cases[] = {
        {"solid floor", 1, 1, {{5, 10, 1}}, 176, 330, 20, 32, 1},
        {"platform", 1, 1, {{5, 10, 22}}, 176, 330, 20, 32, 2},
        {"platform above a solid code in one column", 1, 1, {{5, 10, 20}, {5, 11, 3}}, 176, 350, 20, 64, 2},
        {"after a platform only code 1 counts", 1, 1, {{5, 10, 20}, {6, 11, 3}}, 192, 350, 20, 64, 2},
        {"code 1 in a neighbouring column wins", 1, 1, {{5, 10, 20}, {6, 11, 1}}, 192, 350, 20, 64, 1},
        {"slope codes are not floors", 1, 1, {{5, 10, 17}}, 176, 330, 20, 32, 0},
        {"decoration", 1, 1, {{5, 10, 26}}, 176, 330, 20, 32, 0},
        {"code 44 is empty", 1, 1, {{5, 10, 44}}, 176, 330, 20, 32, 0},
        {"19 is a platform outside stage 3", 2, 1, {{5, 10, 19}}, 176, 330, 20, 32, 2},
        {"19 is a slope in stage 3", 3, 2, {{5, 10, 19}}, 176, 330, 20, 32, 0},
        {"19 is a platform in stage 3's boss area", 3, 5, {{5, 10, 19}}, 176, 330, 20, 32, 2},
        {"box reaching column 25", 1, 1, {{24, 10, 1}}, 800, 330, 20, 32, 0},
        {"box reaching row 19", 1, 1, {{5, 18, 1}}, 176, 600, 20, 32, 0},
        {"box above and left of the grid", 1, 1, {{0, 0, 1}}, -20, -20, 60, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the global map, so each one starts from an all-empty grid.
        std::memset(g_tileMap, 0, sizeof g_tileMap);
        g_stage = c.stage;
        g_area = c.area;
        for (const Cell& cell : c.cells)
            g_tileMap[cell.r][cell.c] = cell.code;
        EXPECT_EQ(QueryTilesInBox(c.cx, c.cy, c.w, c.h, 0, 1), c.expected);
    }
}

// Row 13 spans y 416-447. With height 32 the foot is y + 16, so landing puts y at 400; fromY 395
// puts the foot at 411, clear of the row, and toY 402 puts it at 418, inside.
TEST_F(TileCollisionTest, FallingBoxesLandOnTheRowTop) {
    struct Case {
        const char* name;
        int code;
        float fromY, toY;
        int passPlatforms;
        int landed;
        float y;
    };
    // Only a platform lands a box that already overlapped it. A box moving up never lands, and
    // with passPlatforms set it falls through a solid floor too.
    const Case cases[] = {
        {"onto a platform", 20, 395, 402, 0, 1, 400},
        {"onto a solid floor from clear air", 1, 395, 402, 0, 1, 400},
        {"through a solid floor while dropping", 1, 395, 402, 1, 0, 402},
        {"solid floor already overlapped", 1, 401, 404, 0, 0, 404},
        {"platform already overlapped", 20, 401, 404, 0, 1, 400},
        {"rising into a platform", 20, 410, 402, 0, 0, 402},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_tileMap, 0, sizeof g_tileMap);
        for (int col = 0; col < MAP_COLUMNS; col++)
            g_tileMap[13][col] = c.code;
        float x = 200, y = c.toY;
        // The previous position is (200, fromY) and the new one is (x, y). The return value says
        // whether the box landed, and x must stay at 200 in every case.
        EXPECT_EQ(CollideWithGround(&x, &y, 200, (int)c.fromY, 20, 32, 0, c.passPlatforms, 1), c.landed);
        EXPECT_FLOAT_EQ(y, c.y);
        EXPECT_FLOAT_EQ(x, 200);
    }
}

TEST_F(TileCollisionTest, GroundProbeFollowsFloorsAndSlopes) {
    struct Case {
        const char* name;
        int stage, area;
        std::vector<Cell> cells;
        float x, y; // the body's y; height 32, so the foot is y + 16
        float expected;
    };
    // Slopes keep the foot's fraction of a pixel: 10 px into a rising 45° cell gives a foot at
    // 330.5. The stage-3 half slopes rise 5 px over those 10 px. Flat floors snap to a whole
    // pixel.
    const Case cases[] = {
        // Cell (3, 10) spans x 96-127, y 320-351.
        {"45° rising slope, 10 px in", 1, 1, {{3, 10, 17}}, 106, 320.5f, 330.5f - 16 + 0},
        {"45° falling slope", 1, 1, {{3, 10, 18}}, 106, 320.5f, 320 + 31 - 10 - 16 + 0.5f},
        {"stage 3 half slope 17", 3, 1, {{3, 10, 17}}, 106, 320.5f, 320 + 31 - 5 - 16 + 0.5f},
        {"stage 3 code 19", 3, 1, {{3, 10, 19}}, 106, 320.5f, 320 + 15 - 5 - 16 + 0.5f},
        {"code 19 elsewhere keeps y", 1, 1, {{3, 10, 19}}, 106, 320.5f, 320.5f},
        {"flat floor snaps exactly", 1, 1, {{3, 10, 2}}, 106, 320.5f, 320 - 16},
        {"steps down onto the floor below", 1, 1, {{3, 11, 9}}, 106, 320.5f, 352 - 16},
        {"steps down onto a slope below", 1, 1, {{3, 11, 17}}, 106, 320.5f, 320.5f + (352 + 10 - 336)},
        {"nothing below", 1, 1, {}, 106, 320.5f, 320.5f},
        {"platform codes are not probed", 1, 1, {{3, 10, 21}}, 106, 320.5f, 320.5f},
        {"left of the grid", 1, 1, {{0, 10, 1}}, -40, 320.5f, 320.5f},
        {"below the grid", 1, 1, {{3, 18, 1}}, 106, 600, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_tileMap, 0, sizeof g_tileMap);
        g_stage = c.stage;
        g_area = c.area;
        for (const Cell& cell : c.cells)
            g_tileMap[cell.r][cell.c] = cell.code;
        float x = c.x, y = c.y;
        // In every case here the return value is 0, even when y moves.
        EXPECT_EQ(CollideWithGround(&x, &y, (int)c.x, (int)c.y, 20, 32, 0, 0, 0), 0);
        EXPECT_FLOAT_EQ(y, c.expected);
    }
}

// ---------------------------------------------------------------- slope segments

class SlopeTest : public TileMapTest {};

// Compares all six fields, so any segment that differs in kind or end point does not match.
bool SameSegment(const SlopeSegment& a, const SlopeSegment& b) {
    return a.used == b.used && a.kind == b.kind && a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 &&
           a.y1 == b.y1;
}

// In the three-cell rising run, the segment spans three 32 px cells: from (96, 160) to (96 + 96,
// 160 + 96). In the run of five, the first segment stops after four cells, at (64 + 128, 64 +
// 128).
TEST_F(SlopeTest, SegmentsFromLoadedMaps) {
    // Middle cells of a run start overlapping segments of their own, so a
    // map yields more segments than runs; each case names one it must hold.
    struct Case {
        const char* name;
        int stage, area;
        std::initializer_list<Cell> cells;
        SlopeSegment expected;
        int segments;
    };
    const Case cases[] = {
        {"45° rising run of three",
         1,
         1,
         {{3, 5, 17}, {4, 6, 17}, {5, 7, 17}},
         {1, 17, 96, 160, 192, 256},
         2},
        {"45° falling run of two", 1, 1, {{8, 5, 18}, {7, 6, 18}}, {1, 18, 288, 160, 224, 224}, 1},
        // Five in line: the first run ends at its fourth tile.
        {"45° run of five",
         1,
         1,
         {{2, 2, 17}, {3, 3, 17}, {4, 4, 17}, {5, 5, 17}, {6, 6, 17}},
         {1, 17, 64, 64, 192, 192},
         3},
        {"half slope 19, 17, 18",
         3,
         1,
         {{10, 4, 19}, {9, 4, 17}, {8, 5, 18}},
         {1, 19, 352, 128, 256, 176},
         3},
        {"half slope 19, 17", 3, 1, {{10, 4, 19}, {9, 4, 17}}, {1, 19, 352, 128, 288, 160}, 2},
        {"19 starts nothing in stage 3's boss area", 3, 5, {{10, 4, 19}}, {0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStageState();
        g_stage = c.stage;
        g_area = c.area;
        folder.Write("Resource\\Mpd\\s.mpd", FullMap(c.cells));
        LoadTileMap("Resource\\Mpd\\s.mpd");
        int used = 0;
        // A case that expects no segment counts as found from the start and checks only the total.
        bool found = c.expected.used == 0;
        for (const SlopeSegment& seg : g_slopeSegments) {
            used += seg.used;
            if (seg.used && SameSegment(seg, c.expected)) found = true;
            if (seg.used) {
                // An end point of (0, 0) would mean a segment that was opened but never closed.
                EXPECT_FALSE(seg.x1 == 0 && seg.y1 == 0) << "a segment without an end";
            }
        }
        EXPECT_EQ(used, c.segments);
        EXPECT_TRUE(found);
    }
    // The half slope marks the 18 cell at its end.
    ResetStageState();
    g_stage = 3;
    folder.Write("Resource\\Mpd\\s.mpd", FullMap({{10, 4, 19}, {9, 4, 17}, {8, 5, 18}}));
    LoadTileMap("Resource\\Mpd\\s.mpd");
    // Row 5, column 8 is the code-18 cell that ends the half slope.
    EXPECT_EQ(g_slopeTileUsed[5][8], 1);
}

TEST_F(SlopeTest, BodiesStandOnSegments) {
    // A 45° segment from (96, 160) to (192, 256); the body is 32 high, so its foot is y + 16.
    g_slopeSegments[0] = {1, 17, 96, 160, 192, 256};
    struct Case {
        const char* name;
        int x;
        float y;
        int noEdgeSnap;
        int kind;
        float expected;
    };
    // At x 120 the surface is at 160 + 24 = 184, which gives y 168. Before the upper end and just
    // past the lower end, the body is set one pixel lower: 145 and 241. A foot at 236 is too far
    // above the lower end to snap.
    const Case cases[] = {
        {"over the slope, below its surface", 120, 300, 0, 17, 184 - 16},
        {"over the slope, above its surface", 120, 100, 0, 0, 100},
        {"run-in before the upper end", 80, 200, 0, 17, 160 - 16 + 1},
        {"edge after the lower end, near", 200, 238, 0, 17, 256 - 16 + 1},
        {"edge after the lower end, too high", 200, 220, 0, 0, 220},
        {"edge without the snap", 200, 238, 1, 0, 238},
        {"far away", 400, 300, 0, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float y = c.y;
        // The result is the kind of segment stood on, or 0 when y is left alone.
        EXPECT_EQ(CollideWithSlopes(c.x, &y, 0, 0, 20, 32, 0, c.noEdgeSnap), c.kind);
        EXPECT_FLOAT_EQ(y, c.expected);
    }
}

} // namespace
