// Tile maps and enemy layouts (".mpd"): the input is read as both, the
// layout's enemies are placed, and the collision queries then sweep the
// grid and well beyond it, as movers thrown off the screen would ask.
#include "fuzz_folder.h"

#include "enemy/enemy.h"
#include "stage/stage.h"
#include "stage/tiles.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGameFolder();
    PutFuzzFile("Resource/Mpd/00.mpd", data, size);
    // Each input starts from an empty grid: a short file keeps earlier cells.
    std::memset(g_tileMap, 0, sizeof g_tileMap);
    g_bossStage = 0;
    // The stage decides which slope kinds apply; the first byte picks one.
    g_stage = size > 0 ? 1 + data[0] % 6 : 1;
    LoadTileMap("Resource\\Mpd\\00.mpd");
    LoadEnemyLayout(0, "Resource\\Mpd\\00.mpd");
    LoadEnemyLayout(1, "Resource\\Mpd\\00.mpd");
    std::memset(g_enemySlots, 0, sizeof g_enemySlots);
    g_enemySlotCount = ENEMY_SLOT_COUNT;
    SpawnEnemies(0, 0, 0.0f, 0.0f, 0);
    SpawnEnemies(1, 0, 0.0f, 0.0f, 0);
    // Movers at spots spread over the grid and well beyond it, as movers
    // thrown off the screen would ask; the spots follow from the input.
    uint32_t seed = 2166136261u;
    for (size_t i = 0; i < size; i++)
        seed = (seed ^ data[i]) * 16777619u;
    int sink = 0;
    for (int k = 0; k < 96; k++) {
        seed = seed * 1103515245u + 12345u;
        const int x = (int)(seed >> 8) % 1400 - 300, y = (int)(seed >> 4) % 1100 - 200;
        sink += QueryTilesInBox(x, y, 24, 48, 0, 0);
        sink += GetTileCode(x / 32, y / 32);
        float fx = (float)x, fy = (float)y;
        sink += CollideWithGround(&fx, &fy, x - 3, y - 9, 24, 48, 0, k & 1, (k >> 1) & 1);
        float sy = (float)y;
        sink += CollideWithSlopes(x, &sy, 0, 0, 24, 48, 8 * (k & 1), (k >> 2) & 1);
    }
    volatile int keep = sink;
    (void)keep;
    return 0;
}
