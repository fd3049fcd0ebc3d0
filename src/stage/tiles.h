// Tile maps, enemy layouts and tile collision. The arena is one screen of
// 32×32 floor tiles; there are no walls.
#pragma once

#include <cstdint>

enum {
    MAP_COLUMNS = 25,
    MAP_ROWS = 19,
    TILE_SIZE = 32,
    LAYOUT_CAPACITY = 450,
    SLOPE_SEGMENT_COUNT = 25,
};

// Answers of QueryTilesInBox.
enum : int32_t {
    TILE_QUERY_NONE = 0,
    TILE_QUERY_SOLID = 1,    // landed on only from clear air; can be dropped through
    TILE_QUERY_PLATFORM = 2, // landed on whenever the body moves down into it
};

enum : int32_t {
    TILE_SLOPE_RISING = 17,  // 45° down to the right (stage 3: half slope piece)
    TILE_SLOPE_FALLING = 18, // 45° down to the left (stage 3: half slope piece)
    TILE_SLOPE_HALF = 19,    // stage 3 outside the boss area: half slope; else a platform
    TILE_CODE_LAST = 28,     // the block sheet holds codes 1-28
};

struct SlopeSegment {
    int16_t used;
    int16_t kind; // 17, 18 or 19
    int32_t x0, y0, x1, y1;
};

extern int32_t g_tileMap[MAP_ROWS][MAP_COLUMNS];
extern int32_t g_mapColumns, g_mapRows;
extern int32_t g_slopeTileUsed[MAP_ROWS][MAP_COLUMNS];
extern SlopeSegment g_slopeSegments[SLOPE_SEGMENT_COUNT];

extern int32_t g_layoutType[2][LAYOUT_CAPACITY];
extern int32_t g_layoutX[2][LAYOUT_CAPACITY];
extern int32_t g_layoutY[2][LAYOUT_CAPACITY];
extern uint16_t g_layoutCount[2];

void LoadTileMap(const char* path);
// False (and the list left as it was) when the file cannot be read.
bool LoadEnemyLayout(int list, const char* path);

int QueryTilesInBox(int cx, int cy, int width, int height, int yOffset, int direction);
int CollideWithGround(float* x, float* y, int oldX, int oldY, int width, int height, int yOffset,
                      int passPlatforms, int boxMode);
int CollideWithSlopes(int x, float* y, int unusedVx, int unusedVy, int unusedWidth, int height, int yOffset,
                      int noEdgeSnap);
void BuildSlopeSegment(int col, int row, int columns, int rows, int fromRight);
void DrawTileMap(int offsetX, int offsetY);

// The code of a cell, 0 for anything outside the 25×19 grid.
int GetTileCode(int col, int row);
