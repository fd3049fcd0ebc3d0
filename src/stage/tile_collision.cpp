// What the tile codes mean to movers: floor queries, landing, walking on the
// ground and slopes, and the slope segments built when a map is loaded.
#include <cstring>

#include "shell/shell.h"
#include "stage/draw_wrappers.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

// Stage 3 draws its slope codes as half-height slopes; 19 is a half slope
// there outside the boss area and a platform everywhere else.
bool IsHalfSlopeStage() {
    return g_stage == 3;
}
bool IsHalfSlope19() {
    return g_stage == 3 && g_area != 5;
}

// The query kind of a code: 1 solid floor, 2 platform, 0 nothing.
int QueryKindOfCode(int code) {
    if ((code >= 1 && code <= 4) || (code >= 9 && code <= 12) || code == 25) return TILE_QUERY_SOLID;
    if (code >= 20 && code <= 24) return TILE_QUERY_PLATFORM;
    if (code == TILE_SLOPE_HALF && !IsHalfSlope19()) return TILE_QUERY_PLATFORM;
    return TILE_QUERY_NONE;
}

bool IsFlatFloorCode(int code) {
    return (code >= 1 && code <= 4) || (code >= 9 && code <= 12);
}

int FloorMod32(int v) {
    int m = v % 32;
    return m < 0 ? m + 32 : m;
}

// The surface y of a slope code at xr pixels into a cell whose top is top;
// false when the code is not a slope for the point probe.
bool SlopeSurface(int code, int top, int xr, int* surface) {
    if (code == TILE_SLOPE_RISING) {
        *surface = IsHalfSlopeStage() ? top + 31 - xr / 2 : top + xr;
        return true;
    }
    if (code == TILE_SLOPE_FALLING) {
        *surface = IsHalfSlopeStage() ? top + 15 - xr / 2 : top + 31 - xr;
        return true;
    }
    if (code == TILE_SLOPE_HALF && IsHalfSlope19()) {
        *surface = top + 15 - xr / 2;
        return true;
    }
    return false;
}

int CollideWithGroundBox(float* x, float* y, int oldX, int oldY, int w, int h, int yOffset,
                         int passPlatforms) {
    float dy = *y - (float)oldY;
    int d = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    if (QueryTilesInBox((int)*x, (int)*y, w, h, yOffset, d) == 0) return 0;
    if (*x == (float)oldX && *y == (float)oldY) return 0;
    int k = QueryTilesInBox(oldX, (int)*y, w, h, yOffset, d);
    bool land = false;
    if (k == TILE_QUERY_SOLID)
        land = d == 1 && passPlatforms == 0 && QueryTilesInBox(oldX, oldY, w, h, yOffset, d) == 0;
    else if (k == TILE_QUERY_PLATFORM)
        land = d == 1;
    if (!land) return 0;
    int row = ((int)*y + h / 2 + yOffset) / TILE_SIZE;
    *y = (float)(row * TILE_SIZE - h / 2 - yOffset);
    return 1;
}

void CollideWithGroundPoint(float* x, float* y, int h, int yOffset) {
    int foot = (int)*y + h / 2 + yOffset;
    int c = (int)(*x * 0.03125f);
    int r = (foot - 1) / TILE_SIZE;
    int xr = FloorMod32((int)*x);
    int top = TILE_SIZE * r;
    int code = GetTileCode(c, r);
    int surface = 0;
    bool slope = false;
    if (SlopeSurface(code, top, xr, &surface)) {
        slope = true;
    } else if (IsFlatFloorCode(code)) {
        surface = top;
    } else if (code == 0 || (code >= 13 && code <= 16)) {
        // An empty cell: step down onto the cell below it.
        int below = GetTileCode(c, r + 1);
        int belowTop = top + TILE_SIZE;
        if (SlopeSurface(below, belowTop, xr, &surface))
            slope = true;
        else if (IsFlatFloorCode(below))
            surface = belowTop;
        else
            return;
    } else {
        return;
    }
    if (slope)
        *y = *y - (float)(foot - surface); // keeps the fraction of y
    else
        *y = (float)(surface - h / 2 - yOffset);
}

int SegmentSurface(const SlopeSegment& s, int x) {
    switch (s.kind) {
    case TILE_SLOPE_RISING: return s.y0 + (x - s.x0);
    case TILE_SLOPE_FALLING: return s.y0 + (s.x0 - x);
    default: return s.y0 + (s.x0 - x) / 2;
    }
}

// 45° runs of 17 (down to the right) or 18 (down to the left) of up to four
// tiles. A longer run ends at its fourth tile; the tile after it starts a
// segment of its own later in the pass.
void BuildDiagonalSegment(SlopeSegment* s, int code, int col, int row, int columns, int rows) {
    int step = code == TILE_SLOPE_RISING ? 1 : -1;
    int n = 1;
    for (int k = 1; k <= 3; k++) {
        int c = col + step * k, r = row + k;
        if (c < 0 || c > columns - 1 || r > rows - 1 || g_tileMap[r][c] != code) break;
        n++;
    }
    s->kind = (int16_t)code;
    if (code == TILE_SLOPE_RISING) {
        s->x0 = TILE_SIZE * col;
        s->y0 = TILE_SIZE * row;
        s->x1 = TILE_SIZE * (col + n);
    } else {
        s->x0 = TILE_SIZE * (col + 1);
        s->y0 = TILE_SIZE * row;
        s->x1 = TILE_SIZE * (col - n + 1);
    }
    s->y1 = TILE_SIZE * (row + n);
    g_slopeTileUsed[row + n - 1][col + step * (n - 1)] = 1;
}

// Stage 3's half slopes fall 16 pixels per tile toward the left, the codes
// alternating 17 and 18 one row lower every second column.
void BuildHalfSegment(SlopeSegment* s, int code, int col, int row, int rows) {
    bool fromRising = code == TILE_SLOPE_RISING;
    s->kind = TILE_SLOPE_HALF;
    s->x0 = TILE_SIZE * (col + 1);
    s->y0 = TILE_SIZE * row + (fromRising ? 16 : 0);
    int i = 0;
    // 32 steps is more than the grid's width allows; the walk ends at the
    // last matched tile either way.
    while (i < 32) {
        if (col - i <= 0 || row + (i + 1) / 2 >= rows - 1) break;
        int nextCol = col - 1 - i;
        int nextRow = fromRising ? row + (i + 2) / 2 : row + (i + 1) / 2;
        int expected = fromRising ? TILE_SLOPE_FALLING - i % 2 : TILE_SLOPE_RISING + i % 2;
        if (nextRow > MAP_ROWS - 1 || g_tileMap[nextRow][nextCol] != expected) break;
        i++;
    }
    s->x1 = TILE_SIZE * (col - i);
    if (fromRising)
        s->y1 = 16 * (i % 2) + TILE_SIZE * (row + (i + 2) / 2);
    else
        s->y1 = 16 * ((i + 1) % 2) + TILE_SIZE * (row + (i + 1) / 2);
    if (i > 0) {
        int markRow = row + (i + 1) / 2;
        if (markRow <= MAP_ROWS - 1) g_slopeTileUsed[markRow][col - i] = 1;
    }
}

int FindSheet(const char* name) {
    for (int i = 0; i < SHEET_COUNT; i++)
        if (std::strcmp(g_sheetTable[i].name, name) == 0) return i;
    return -1;
}

// Stage 6 draws its code-1 blocks as a pulsing glow instead of the block.
void DrawFinalStageGlow(int c, int r, int x, int y, int sheet) {
    int o = 8 * (c + r);
    int t = g_modeFrame;
    SpriteCell* e = &g_spriteSheets[sheet][FloorMod32(t / 4 + r + c) % 16];
    auto s = [](int k) { return g_negSinTable[k & 255] / 256.0f; };
    double scale = 1.4 + 0.2 * g_cosTable[(2 * (o + t)) & 255] / 256.0f;
    if (!g_bossPhase.active) {
        SetBlendMode(BLEND_MODE_SUBTRACT, (int)(96 + 12 * s(o + t)));
        DrawSpriteCam(x - 8, y - 4, e, 1, 1, 1);
        SetBlendMode(BLEND_MODE_SUBTRACT, (int)(16 + 4 * s(t / 2 + o)));
    } else {
        SetBlendMode(BLEND_MODE_ADD, (int)(144 + 16 * s(o + t)));
        DrawSpriteCam(x - 8, y - 4, e, 1, 1, 1);
        SetBlendMode(BLEND_MODE_ADD, (int)(24 + 6 * s(t / 2 + o)));
    }
    DrawSpriteRotatedCam(x + 16, y + 20, scale, 0.0, e, 1, 0, 1);
}

} // namespace

int GetTileCode(int col, int row) {
    if (col < 0 || col >= MAP_COLUMNS || row < 0 || row >= MAP_ROWS) return 0;
    return g_tileMap[row][col];
}

int QueryTilesInBox(int cx, int cy, int w, int h, int yOffset, int /*direction*/) {
    int top = (cy - h / 2 + yOffset) / TILE_SIZE;
    int bottom = (cy + h / 2 + yOffset - 1) / TILE_SIZE;
    int left = (cx - w / 2) / TILE_SIZE;
    int right = (cx + w / 2 - 1) / TILE_SIZE;
    if (right > MAP_COLUMNS - 1 || right < 0 || bottom > MAP_ROWS - 1 || bottom < 0) return 0;
    int best = 9999;
    for (int c = left; c <= right; c++) {
        for (int r = top; r <= bottom; r++) {
            int code = GetTileCode(c, r); // cells left of or above the grid read empty
            if (code == 44 || code <= 0 || code >= best) continue;
            int kind = QueryKindOfCode(code);
            if (kind == TILE_QUERY_NONE) continue;
            best = kind;
            break;
        }
    }
    return best == 9999 ? 0 : best;
}

int CollideWithGround(float* x, float* y, int oldX, int oldY, int width, int height, int yOffset,
                      int passPlatforms, int boxMode) {
    if (boxMode) return CollideWithGroundBox(x, y, oldX, oldY, width, height, yOffset, passPlatforms);
    CollideWithGroundPoint(x, y, height, yOffset);
    return 0;
}

int CollideWithSlopes(int x, float* y, int, int, int, int height, int yOffset, int noEdgeSnap) {
    int lift = height / 2 + yOffset;
    for (const SlopeSegment& s : g_slopeSegments) {
        if (!s.used) continue;
        bool rising = s.kind == TILE_SLOPE_RISING;
        bool over = rising ? (x >= s.x0 && x <= s.x1) : (x >= s.x1 && x <= s.x0);
        if (over) {
            int v = SegmentSurface(s, x) - lift;
            if ((float)v <= *y) {
                *y = (float)v;
                return s.kind;
            }
        }
        bool runIn = rising ? (x >= s.x0 - 24 && x < s.x0) : (x > s.x0 && x <= s.x0 + 24);
        if (runIn) {
            int v = s.y0 - lift + 1;
            if ((float)v <= *y) {
                *y = (float)v;
                return s.kind;
            }
        }
        bool edge = rising ? (x > s.x1 && x <= s.x1 + 24) : (x >= s.x1 - 24 && x < s.x1);
        if (edge) {
            int v = s.y1 - lift + 1;
            if ((float)(v - 9) < *y && *y <= (float)v && noEdgeSnap == 0) {
                *y = (float)v;
                return s.kind;
            }
        }
    }
    return 0;
}

void BuildSlopeSegment(int col, int row, int columns, int rows, int fromRight) {
    int code = GetTileCode(col, row);
    bool starts = (code == TILE_SLOPE_RISING && (fromRight == 0 || g_stage == 3)) ||
                  (code == TILE_SLOPE_FALLING && (fromRight == 1 || g_stage == 3)) ||
                  (code == TILE_SLOPE_HALF && IsHalfSlope19());
    if (!starts) return;
    SlopeSegment* s = nullptr;
    for (SlopeSegment& candidate : g_slopeSegments)
        if (candidate.used == 0) {
            s = &candidate;
            break;
        }
    if (!s) return;
    g_slopeTileUsed[row][col] = 1;
    s->used = 1;
    if (g_stage == 3)
        BuildHalfSegment(s, code, col, row, rows);
    else
        BuildDiagonalSegment(s, code, col, row, columns, rows);
}

void DrawTileMap(int offsetX, int offsetY) {
    int c0 = offsetX / TILE_SIZE, c1 = c0 + 25;
    int r0 = offsetY / TILE_SIZE, r1 = r0 + 19;
    if (c0 < 0) c0 = 0;
    if (r0 < 0) r0 = 0;
    if (c1 > g_mapColumns - 1) c1 = g_mapColumns - 1;
    if (r1 > g_mapRows - 1) r1 = g_mapRows - 1;
    if (c0 > c1 || r0 > r1) return;
    int glowSheet = g_stage == 6 ? FindSheet("e_ef_74") : -1;
    for (int c = c0; c <= c1; c++) {
        for (int r = r0; r <= r1; r++) {
            int code = g_tileMap[r][c];
            // Codes above the block sheet have no image and draw nothing.
            if (code <= 0 || code > TILE_CODE_LAST) continue;
            int x = TILE_SIZE * c - offsetX, y = TILE_SIZE * r - offsetY;
            if (code == 1 && g_stage == 6) {
                if (glowSheet >= 0) DrawFinalStageGlow(c, r, x, y, glowSheet);
                continue;
            }
            DrawSpriteCam(x, y, &g_blockCells[code], 1, 1, 1);
        }
    }
}
