/*
 * Builds a flat tile arena for enemy tests and steps it. SetUp reseeds the generator, resets stage
 * state and lays a solid floor across row 15. It then clears the enemy tables, reloads slot 0 with
 * Kda's actions and frames, sets the mode frame past the intro and parks the target far away.
 * Frame runs one enemy update and then advances the mode frame, and the random helpers reseed so a
 * test can count draws or pick them.
 */
#include "support/enemy_world.h"

#include <cstring>
#include <vector>

#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/stage_fixture.h"

void EnemyWorld::SetUp() {
    // Every test starts from the generator's first draw, as it does alone in
    // its own process, so no test depends on the draws of the tests before it.
    SeedRandom(4357);
    ResetStageState();
    ClearMap();
    g_mapColumns = MAP_COLUMNS;
    g_mapRows = MAP_ROWS;
    SetFloor(15, 0, MAP_COLUMNS - 1);
    std::memset(g_enemyActions, 0, sizeof g_enemyActions);
    std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
    // Every type's resource slot points at slot 0, where Kda's tables are loaded just below.
    for (int32_t& slot : g_enemyResourceSlot)
        slot = 0;
    RunEnemyInitActions(ENEMY_TYPE_KDA, 0);
    RunEnemyInitFrames(ENEMY_TYPE_KDA, 0);
    g_enemySlotCount = ENEMY_SLOT_COUNT;
    g_modeFrame = 1000; // past the intro
    g_bossIntroFrame = 0;
    g_chainTarget = INDEX_NONE;
    PutTarget(2000.0f, 0.0f);
}

void EnemyWorld::TearDown() {
    ResetStageState();
    std::memset(g_enemyActions, 0, sizeof g_enemyActions);
    std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
}

void EnemyWorld::SetFloor(int row, int first, int last, int code) {
    for (int c = first; c <= last; c++)
        g_tileMap[row][c] = code;
}

void EnemyWorld::ClearMap() {
    std::memset(g_tileMap, 0, sizeof g_tileMap);
    std::memset(g_slopeSegments, 0, sizeof g_slopeSegments);
}

EnemySlot& EnemyWorld::Place(int slot, int type, float x, float y, uint8_t state, uint8_t facing) {
    EnemySlot& e = g_enemySlots[slot];
    e = EnemySlot{};
    e.type = (uint8_t)type;
    e.x = x;
    e.y = y;
    e.state = state;
    e.facing = facing;
    e.slotIndex = (uint16_t)slot;
    e.hp = 1000;
    // The position history starts at the placed position, cut down to integers.
    e.xHistory[0] = (int16_t)x;
    e.yHistory[0] = (int16_t)y;
    return e;
}

void EnemyWorld::PutTarget(float x, float y) {
    g_players[g_activePlayer].x = x;
    g_players[g_activePlayer].y = y;
}

void EnemyWorld::Frame() {
    UpdateEnemies();
    g_modeFrame++;
}

// Runs the step, takes one marker draw, then replays the seed's sequence from the start. The index
// of the first draw equal to the marker is the step's draw count: a step drawing 3 numbers makes
// the marker draw number 3, found at n = 3 unless an earlier draw has the same value. The result
// is -1 past 64 draws.
int EnemyWorld::CountDraws(const std::function<void()>& step, uint32_t seed) {
    SeedRandom(seed);
    step();
    const int marker = GetRandomUpTo(1000000);
    SeedRandom(seed);
    for (int n = 0; n < 64; n++)
        if (GetRandomUpTo(1000000) == marker) return n;
    return -1;
}

uint32_t EnemyWorld::SeedGiving(std::initializer_list<std::pair<int, int>> draws) {
    // Tries seeds in order and returns the first whose opening draws match every pair. It leaves
    // the generator past those draws, so the caller must reseed with the result; it returns 0 with
    // a test failure when no seed is found.
    for (uint32_t seed = 1; seed < 1000000; seed++) {
        SeedRandom(seed);
        bool all = true;
        for (const auto& d : draws)
            if (GetRandomUpTo(d.first) != d.second) {
                all = false;
                break;
            }
        if (all) return seed;
    }
    ADD_FAILURE() << "no seed gives the draws asked for";
    return 0;
}
