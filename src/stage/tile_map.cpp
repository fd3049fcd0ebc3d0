// Reading ".mpd" tile maps and enemy layouts: a 16-bit column count, a
// 16-bit row count (little-endian), then one byte per cell column by column.
#include <cstdio>
#include <vector>

#include "platform/game_files.h"
#include "stage/tiles.h"

int32_t g_tileMap[MAP_ROWS][MAP_COLUMNS];
int32_t g_mapColumns, g_mapRows;
int32_t g_slopeTileUsed[MAP_ROWS][MAP_COLUMNS];
SlopeSegment g_slopeSegments[SLOPE_SEGMENT_COUNT];

int32_t g_layoutType[2][LAYOUT_CAPACITY];
int32_t g_layoutX[2][LAYOUT_CAPACITY];
int32_t g_layoutY[2][LAYOUT_CAPACITY];
uint16_t g_layoutCount[2];

namespace {

// The cells of a file as far as the 25×19 grid can hold them. The files
// come from outside: a header larger than the grid must never take us
// outside it, so cells beyond 25×19 are not read. A file shorter than its
// header simply ends: the cells it does not reach are missing (-1).
struct MpdFile {
    int columns = 0, rows = 0;         // as the header says
    int gridColumns = 0, gridRows = 0; // clipped to the grid
    std::vector<uint8_t> bytes;

    int Cell(int col, int row) const {
        size_t at = 4 + (size_t)col * (size_t)rows + (size_t)row;
        return at < bytes.size() ? bytes[at] : -1;
    }
};

// False when the file is missing or too short to hold its header; such a
// file changes nothing.
bool ReadMpdFile(const char* path, MpdFile* out) {
    FILE* f = OpenGameFile(path, "rb");
    if (!f) return false;
    uint8_t header[4];
    if (std::fread(header, 1, 4, f) != 4) {
        std::fclose(f);
        return false;
    }
    out->columns = header[0] | (header[1] << 8);
    out->rows = header[2] | (header[3] << 8);
    out->gridColumns = out->columns < MAP_COLUMNS ? out->columns : MAP_COLUMNS;
    out->gridRows = out->rows < MAP_ROWS ? out->rows : MAP_ROWS;
    // Only the columns the grid holds are needed.
    size_t wanted = 4 + (size_t)out->gridColumns * (size_t)out->rows;
    out->bytes.assign(header, header + 4);
    out->bytes.resize(wanted);
    size_t got = std::fread(out->bytes.data() + 4, 1, wanted - 4, f);
    out->bytes.resize(4 + got);
    std::fclose(f);
    return true;
}

} // namespace

void LoadTileMap(const char* path) {
    MpdFile file;
    if (!ReadMpdFile(path, &file)) return; // the previous map stays
    int columns = file.gridColumns, rows = file.gridRows;
    g_mapColumns = columns;
    g_mapRows = rows;
    for (int c = 0; c < columns; c++)
        for (int r = 0; r < rows; r++)
            g_slopeTileUsed[r][c] = 0;
    for (SlopeSegment& s : g_slopeSegments)
        s = SlopeSegment{};
    // Cells outside the file's size, and those a short file does not reach,
    // keep the previous map's codes.
    for (int c = 0; c < columns; c++)
        for (int r = 0; r < rows; r++)
            if (file.Cell(c, r) >= 0) g_tileMap[r][c] = file.Cell(c, r);

    for (int c = 0; c < columns; c++)
        for (int r = 0; r < rows; r++)
            if (g_slopeTileUsed[r][c] != 1) BuildSlopeSegment(c, r, columns, rows, 0);
    for (int c = columns - 1; c >= 0; c--)
        for (int r = 0; r < rows; r++)
            if (g_slopeTileUsed[r][c] != 1) BuildSlopeSegment(c, r, columns, rows, 1);
}

bool LoadEnemyLayout(int list, const char* path) {
    if (list < 0 || list > 1) return false;
    MpdFile file;
    if (!ReadMpdFile(path, &file)) return false; // the list stays as it was
    g_layoutCount[list] = 0;
    for (int k = 0; k < LAYOUT_CAPACITY; k++) {
        g_layoutX[list][k] = 0;
        g_layoutY[list][k] = 0;
    }
    // Column by column, top to bottom: the spawner takes them in this order.
    for (int c = 0; c < file.gridColumns; c++) {
        for (int r = 0; r < file.gridRows; r++) {
            int v = file.Cell(c, r);
            if (v < 1) continue;
            int k = g_layoutCount[list];
            if (k >= LAYOUT_CAPACITY) return true;
            g_layoutType[list][k] = v;
            g_layoutX[list][k] = TILE_SIZE * c;
            g_layoutY[list][k] = TILE_SIZE * r;
            g_layoutCount[list] = (uint16_t)(k + 1);
        }
    }
    return true;
}
