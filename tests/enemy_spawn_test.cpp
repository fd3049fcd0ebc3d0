// Spawning: the spawn values by type and difficulty, the layout taken into
// the free slots, the bytes that are no ordinary type, single placements and
// the second wave.
#include <gtest/gtest.h>

#include <vector>

#include "enemy/enemy.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/enemy_world.h"
#include "support/stage_fixture.h"

namespace {

using EnemySpawn = EnemyWorld;

// Fills layout 0 with one entry per type, all on y 64, with x stepping by 32 and wrapping every 25
// entries: entry 26 sits at x 32, the same as entry 1. The count is cast to uint16_t.
void SetLayout(const std::vector<int>& types) {
    g_layoutCount[0] = (uint16_t)types.size();
    for (size_t k = 0; k < types.size(); k++) {
        g_layoutType[0][k] = types[k];
        g_layoutX[0][k] = 32 * (int)(k % 25);
        g_layoutY[0][k] = 64;
    }
}

// Each case is spawned at x 100 and at x 600 so both facings are checked. Life scales with
// difficulty, for example Kda has 1000 at 0 and 1, 1200 at 2, and 1350 at 3 and 4. Score and speed
// stay the same, and maxHp always starts equal to hp.
TEST_F(EnemySpawn, LifeScoreAndSpeedByTypeAndDifficulty) {
    struct Case {
        int type, difficulty;
        int hp, score;
        float speed;
    };
    const Case cases[] = {
        {ENEMY_TYPE_KDA, 0, 1000, 100, 1.5f},  {ENEMY_TYPE_KDA, 1, 1000, 100, 1.5f},
        {ENEMY_TYPE_KDA, 2, 1200, 100, 1.5f},  {ENEMY_TYPE_KDA, 3, 1350, 100, 1.5f},
        {ENEMY_TYPE_KDA, 4, 1350, 100, 1.5f},  {ENEMY_TYPE_KDE, 1, 9999, 0, 1.5f},
        {ENEMY_TYPE_KDE, 2, 11998, 0, 1.5f},   {ENEMY_TYPE_KDE, 3, 13498, 0, 1.5f},
        {ENEMY_TYPE_KDE, 4, 13498, 0, 1.5f},   {ENEMY_TYPE_KDH, 2, 360, 50, 2.0f},
        {ENEMY_TYPE_KDH, 4, 405, 50, 2.0f},    {ENEMY_TYPE_FAB, 2, 1800, 400, 2.0f},
        {ENEMY_TYPE_FAB, 3, 2025, 400, 2.0f},  {ENEMY_TYPE_KDC, 0, 1800, 500, 3.5f},
        {ENEMY_TYPE_USB, 0, 1500, 350, 2.5f},  {ENEMY_TYPE_KDG, 0, 1900, 1500, 1.5f},
        {ENEMY_TYPE_KDI, 0, 2000, 1200, 1.5f}, {ENEMY_TYPE_FAF, 4, 4050, 3000, 2.5f},
    };
    for (const Case& c : cases) {
        for (float x : {100.0f, 600.0f}) {
            // Slot 0 is cleared for every case because a spawn takes the lowest free slot; a slot
            // left over from the last case would push the new enemy into slot 1.
            g_enemySlots[0] = EnemySlot{};
            g_difficulty = (uint8_t)c.difficulty;
            // A second argument of 1 places this one type at (x, y). The calls with type 0 and 0
            // take the loaded layout instead.
            SpawnEnemies(c.type, 1, x, 300.0f, 0);
            const EnemySlot& e = g_enemySlots[0];
            EXPECT_EQ(e.hp, c.hp) << c.type << " d" << c.difficulty;
            EXPECT_EQ(e.maxHp, c.hp) << c.type << " d" << c.difficulty;
            EXPECT_EQ(e.scoreValue, c.score) << c.type;
            // Only x above 400 faces left (1), with vx negated. A spawn at exactly 400 faces
            // right, as in the layout test below.
            EXPECT_EQ(e.facing, x > 400.0f ? 1 : 0);
            EXPECT_FLOAT_EQ(e.vx, x > 400.0f ? -c.speed : c.speed) << c.type << " walks toward its facing";
            EXPECT_EQ(e.state, ENEMY_STATE_APPEAR);
        }
    }
}

// Layout entries come column by column; each takes the lowest free slot,
// an occupied slot takes none.
TEST_F(EnemySpawn, LayoutFillsFreeSlotsInFileOrder) {
    ScratchGameFolder folder;
    std::vector<uint8_t> cells(MAP_COLUMNS * MAP_ROWS, 0);
    // The cells are stored column-major: index c * MAP_ROWS + r. The spawn order therefore follows
    // columns first, not the order of these writes.
    auto at = [&](int c, int r) -> uint8_t& { return cells[c * MAP_ROWS + r]; };
    // A cell's position is its centre, 32 * index + 16. Column 3 gives 112, column 12 gives 400
    // and column 13 gives 432; row 2 gives 80, row 5 gives 176 and row 10 gives 336.
    at(13, 5) = ENEMY_TYPE_KDA;
    at(12, 5) = ENEMY_TYPE_KDA;
    at(3, 10) = ENEMY_TYPE_FAA;
    at(3, 2) = ENEMY_TYPE_KDI;
    folder.Write("Resource\\Mpd\\00_e00.mpd", MakeMpd(MAP_COLUMNS, MAP_ROWS, cells));
    LoadEnemyLayout(0, "Resource\\Mpd\\00_e00.mpd");
    // Slot 1 is occupied, so the second layout entry (the Faa) skips to slot 2 and every later
    // entry shifts by one.
    Place(1, ENEMY_TYPE_KDA, 50.0f, 50.0f, ENEMY_STATE_IDLE);

    SpawnEnemies(0, 0, 0.0f, 0.0f, 0);
    struct Expect {
        int slot, type;
        float x, y;
        int facing, layoutIndex;
    };
    const Expect expected[] = {
        {0, ENEMY_TYPE_KDI, 112.0f, 80.0f, 0, 0},
        {2, ENEMY_TYPE_FAA, 112.0f, 336.0f, 0, 1},
        {3, ENEMY_TYPE_KDA, 400.0f, 176.0f, 0, 2}, // column 12: centre 400 faces right
        {4, ENEMY_TYPE_KDA, 432.0f, 176.0f, 1, 3}, // column 13: faces left
    };
    for (const Expect& x : expected) {
        const EnemySlot& e = g_enemySlots[x.slot];
        EXPECT_EQ(e.type, x.type) << x.slot;
        EXPECT_FLOAT_EQ(e.x, x.x) << x.slot;
        EXPECT_FLOAT_EQ(e.y, x.y) << x.slot;
        EXPECT_EQ(e.facing, x.facing) << x.slot;
        EXPECT_EQ(e.layoutIndex, x.layoutIndex) << x.slot;
        EXPECT_EQ(e.slotIndex, x.slot);
        EXPECT_EQ(e.state, ENEMY_STATE_APPEAR) << x.slot;
    }
    EXPECT_EQ(g_enemySlots[1].state, ENEMY_STATE_IDLE) << "the occupied slot is left alone";
    EXPECT_FLOAT_EQ(g_enemySlots[1].x, 50.0f);
    EXPECT_EQ(g_enemySlots[5].state, ENEMY_STATE_FREE);
}

// With slot 7 taken, the 31 other slots take entries 0 to 30 in order, which puts entry 30 in slot
// 31. Entries 31 to 39 find no slot.
TEST_F(EnemySpawn, MoreEntriesThanFreeSlotsDropsTheRest) {
    std::vector<int> types(40, ENEMY_TYPE_KDA);
    SetLayout(types);
    Place(7, ENEMY_TYPE_FAA, 50.0f, 50.0f, ENEMY_STATE_MOVE);
    SpawnEnemies(0, 0, 0.0f, 0.0f, 0);
    int spawned = 0;
    for (const EnemySlot& e : g_enemySlots)
        spawned += e.state == ENEMY_STATE_APPEAR;
    EXPECT_EQ(spawned, 31);
    EXPECT_EQ(g_enemySlots[31].layoutIndex, 30) << "the last free slot takes entry 30; 31-39 are dropped";
    EXPECT_EQ(g_enemySlots[7].type, ENEMY_TYPE_FAA);
}

// Mended: only ordinary types take a slot; a boss type or an unknown byte
// would stand in its entrance for good and the area would never clear.
TEST_F(EnemySpawn, LayoutBytesOutsideTheOrdinaryTypesTakeNoSlot) {
    // The entries are Kda, a boss type, two unknown bytes, Kdb, and a value whose low byte is Faf.
    // Only the three ordinary types spawn. layoutIndex keeps the entry's position (4 for the Kdb),
    // not its spawn count.
    SetLayout({ENEMY_TYPE_KDA, ENEMY_TYPE_HUL, 40, 255, ENEMY_TYPE_KDB, 0x100 + ENEMY_TYPE_FAF});
    SpawnEnemies(0, 0, 0.0f, 0.0f, 0);
    EXPECT_EQ(g_enemySlots[0].type, ENEMY_TYPE_KDA);
    EXPECT_EQ(g_enemySlots[1].type, ENEMY_TYPE_KDB);
    EXPECT_EQ(g_enemySlots[1].layoutIndex, 4);
    EXPECT_EQ(g_enemySlots[2].type, ENEMY_TYPE_FAF) << "the type is the entry's low byte";
    EXPECT_EQ(g_enemySlots[3].state, ENEMY_STATE_FREE);
}

// A spawn resets only some fields: the fall flags, the chain timer and the trail histories carry
// over from the slot's old occupant, while work0, hitWindow, age, image and floorHits start again
// at 0.
TEST_F(EnemySpawn, ASpawnKeepsWhatItDoesNotSet) {
    EnemySlot& old = Place(0, ENEMY_TYPE_KDE, 300.0f, 300.0f, ENEMY_STATE_FREE);
    old.airborne = 1;
    old.heavyFall = 1;
    old.chainHoldTimer = 9;
    old.xHistory[5] = 77;
    old.work0 = 55;
    old.hitWindow = 12;
    old.age = 400;
    old.image = 4;
    old.floorHits = 3;
    SetLayout({ENEMY_TYPE_KDE});
    SpawnEnemies(0, 0, 0.0f, 0.0f, 0);
    const EnemySlot& e = g_enemySlots[0];
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.heavyFall, 1);
    EXPECT_EQ(e.chainHoldTimer, 9);
    EXPECT_EQ(e.xHistory[5], 77);
    EXPECT_EQ(e.work0, 0) << "a Kde from the layout takes param 0: its master is slot 0";
    EXPECT_EQ(e.hitWindow, 0);
    EXPECT_EQ(e.age, 0);
    EXPECT_EQ(e.image, 0);
    EXPECT_EQ(e.floorHits, 0);

    // work0 is set beforehand so the single spawn's last argument, 17, can be seen overwriting it.
    g_enemySlots[1].work0 = 3;
    SpawnEnemies(ENEMY_TYPE_KDE, 1, 200.0f, 250.0f, 17);
    EXPECT_EQ(g_enemySlots[1].work0, 17);
    EXPECT_EQ(g_enemySlots[2].state, ENEMY_STATE_FREE) << "a single spawn places one enemy";
}

// A boss stage blocks both the layout spawn and the single spawn.
TEST_F(EnemySpawn, NothingInABossAreaOrWithoutAFreeSlot) {
    SetLayout({ENEMY_TYPE_KDA});
    g_bossStage = 1;
    SpawnEnemies(0, 0, 0.0f, 0.0f, 0);
    SpawnEnemies(ENEMY_TYPE_KDE, 1, 200.0f, 250.0f, 0);
    EXPECT_EQ(g_enemySlots[0].state, ENEMY_STATE_FREE);
    g_bossStage = 0;
    // The free-slot search only looks below g_enemySlotCount. With both slots 0 and 1 filled, the
    // single spawn finds nothing, even though slot 2 is free.
    g_enemySlotCount = 2;
    Place(0, ENEMY_TYPE_KDA, 10.0f, 10.0f, ENEMY_STATE_IDLE);
    Place(1, ENEMY_TYPE_KDA, 10.0f, 10.0f, ENEMY_STATE_IDLE);
    SpawnEnemies(ENEMY_TYPE_KDE, 1, 200.0f, 250.0f, 0);
    EXPECT_EQ(g_enemySlots[2].state, ENEMY_STATE_FREE) << "slots past the area's count are never used";
}

TEST_F(EnemySpawn, TheSecondWaveComesOnce) {
    ScratchGameFolder folder;
    std::vector<uint8_t> cells(MAP_COLUMNS * MAP_ROWS, 0);
    // Column 5, row 7 puts the Kdb at x 5 * 32 + 16 = 176.
    cells[5 * MAP_ROWS + 7] = ENEMY_TYPE_KDB;
    folder.Write("Resource\\Mpd\\03_e01.mpd", MakeMpd(MAP_COLUMNS, MAP_ROWS, cells));
    g_stage = 1;
    g_area = 3;
    EXPECT_FALSE(LoadNextEnemyWave()) << "area 3 has no second wave";
    g_area = 4;
    EXPECT_TRUE(LoadNextEnemyWave());
    EXPECT_EQ(g_enemyWave, 1);
    EXPECT_EQ(g_enemySlots[0].type, ENEMY_TYPE_KDB);
    EXPECT_FLOAT_EQ(g_enemySlots[0].x, 176.0f);
    // After the second wave has loaded (g_enemyWave is 1), another call returns false and spawns
    // nothing into the freed slot.
    g_enemySlots[0] = EnemySlot{};
    EXPECT_FALSE(LoadNextEnemyWave());
    EXPECT_EQ(g_enemySlots[0].state, ENEMY_STATE_FREE);
}

} // namespace
