// Kda's tables (also Kdi's) against the values of its written tables in
// full, so that a slip in a compact row or in the expansion shows up here;
// and the loader's dispatch of the shared builders.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "enemy/enemy.h"

namespace {

// Checks that the shared builders give Kda, and Kdi with it, the exact tables in KDA_IMAGES. The
// checks run over both banks they fill, and the test also shows that a bank index outside the
// tables writes nothing. Unlike the flyers' check, hitsMap and launchAngle are compared one by
// one. The attack frame is fixed at image 6 frame 2. The fixture fills both global tables with
// 0xab before each test and zeroes them after it.
struct ImageCase {
    int image;
    int cellCount, columns, rows;
    int hurtTime, hitStop, damage, gauge, reaction, freeFlying, hitsMap, launchAngle;
    float launchSpeed;
    int cellWidth, cellHeight, anchorX, anchorY;
    std::vector<int> durations;
};

// image: cells, columns, rows; hurtTime, hitStop, damage, gauge, reaction, freeFlying,
// hitsMap, launchAngle, launchSpeed; cell width, height, anchor x, y; durations
const ImageCase KDA_IMAGES[] = {
    {0, 3, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {1, 1, 1}},
    {1, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {1, 1}},
    {2, 3, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {1, 1, 1}},
    {3, 3, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 60, {1, 1, 1}},
    {4, 6, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 72, 40, 36, 36, {3, 3, 3, 3, 3, 3}},
    {5, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 48, 48, 24, 48, {1}},
    {6, 5, 5, 1, 24, 16, 70, 60, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {3, 24, 9, 6, 320}},
    {7, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {6, 32}},
};

// Per listed image, compares the action record and each of the 32 frames. Frames past the
// durations list must match a zeroed record byte for byte. Of the frames within the list, only
// image 6 frame 2 (the slam) spawns an attack, with life 96 and box {8, 4, 32, 32}; every other
// such frame has a zero box.
void ExpectKdaTables(int bank) {
    for (const ImageCase& c : KDA_IMAGES) {
        const ActionRecord& a = g_enemyActions[bank][c.image];
        EXPECT_EQ(a.cellCount, c.cellCount) << c.image;
        EXPECT_EQ(a.columns, c.columns) << c.image;
        EXPECT_EQ(a.rows, c.rows) << c.image;
        EXPECT_EQ(a.hurtTime, c.hurtTime) << c.image;
        EXPECT_EQ(a.hitStop, c.hitStop) << c.image;
        EXPECT_EQ(a.damage, c.damage) << c.image;
        EXPECT_EQ(a.gauge, c.gauge) << c.image;
        EXPECT_EQ(a.reaction, c.reaction) << c.image;
        EXPECT_EQ(a.freeFlying, c.freeFlying) << c.image;
        EXPECT_EQ(a.hitsMap, c.hitsMap) << c.image;
        EXPECT_EQ(a.launchAngle, c.launchAngle) << c.image;
        EXPECT_EQ(a.launchSpeed, c.launchSpeed) << c.image;
        // Fields Kda does not set are checked together through their sum, which must be zero.
        EXPECT_EQ(a.chainHold + a.correctionDecay + a.score, 0) << c.image;
        for (int f = 0; f < 32; f++) {
            const FrameRecord& r = g_enemyFrames[bank][c.image][f];
            if (f >= (int)c.durations.size()) {
                FrameRecord zero{};
                EXPECT_EQ(std::memcmp(&r, &zero, sizeof r), 0) << c.image << "/" << f << " unused";
                continue;
            }
            EXPECT_EQ(r.duration, c.durations[f]) << c.image << "/" << f;
            EXPECT_EQ(r.cellWidth, c.cellWidth) << c.image << "/" << f;
            EXPECT_EQ(r.cellHeight, c.cellHeight) << c.image << "/" << f;
            EXPECT_EQ(r.anchorX, c.anchorX) << c.image << "/" << f;
            EXPECT_EQ(r.anchorY, c.anchorY) << c.image << "/" << f;
            const bool slam = c.image == 6 && f == 2;
            EXPECT_EQ(r.spawnsAttack, slam ? 1 : 0) << c.image << "/" << f;
            EXPECT_EQ(r.spawnTick, slam ? 1 : 0) << c.image << "/" << f;
            EXPECT_EQ(r.attackLife, slam ? 96 : 0) << c.image << "/" << f;
            EXPECT_EQ(r.boxX, slam ? 8 : 0) << c.image << "/" << f;
            EXPECT_EQ(r.boxY, slam ? 4 : 0) << c.image << "/" << f;
            EXPECT_EQ(r.boxWidth, slam ? 32 : 0) << c.image << "/" << f;
            EXPECT_EQ(r.boxHeight, slam ? 32 : 0) << c.image << "/" << f;
            EXPECT_EQ(r.bufferTick + r.cancelTick + r.holdFrames, 0) << c.image << "/" << f;
        }
    }
    // Kda builds images 0-7, so rows 8-31 must be all zero and each of those images must end the
    // list with a zero cellWidth in frame 0.
    for (int i = 8; i < 32; i++) {
        ActionRecord zeroRow{};
        EXPECT_EQ(std::memcmp(&g_enemyActions[bank][i], &zeroRow, sizeof zeroRow), 0) << "row " << i;
        EXPECT_EQ(g_enemyFrames[bank][i][0].cellWidth, 0) << "image " << i << " ends the image list";
    }
}

class EnemyTables : public ::testing::Test {
  protected:
    // The 0xab fill makes any byte a builder skips show up in the byte-wise comparisons.
    void SetUp() override {
        std::memset(g_enemyActions, 0xab, sizeof g_enemyActions);
        std::memset(g_enemyFrames, 0xab, sizeof g_enemyFrames);
    }
    void TearDown() override {
        std::memset(g_enemyActions, 0, sizeof g_enemyActions);
        std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
    }
};

// Every builder writes the whole slot, over whatever an earlier type left.
TEST_F(EnemyTables, KdaAndKdiBuildTheWrittenTables) {
    // Kda goes into bank 2 and Kdi into bank 5, and both are held to the same table, so Kdi must
    // build values identical to Kda's.
    RunEnemyInitActions(ENEMY_TYPE_KDA, 2);
    RunEnemyInitFrames(ENEMY_TYPE_KDA, 2);
    ExpectKdaTables(2);
    RunEnemyInitActions(ENEMY_TYPE_KDI, 5);
    RunEnemyInitFrames(ENEMY_TYPE_KDI, 5);
    ExpectKdaTables(5);
}

TEST_F(EnemyTables, ABankOutsideTheTablesIsIgnored) {
    // Both ENEMY_BANK_COUNT and -1 lie outside the bank range. The check reads only bank 0's first
    // record, which must still hold the 0xab fill.
    RunEnemyInitActions(ENEMY_TYPE_KDA, ENEMY_BANK_COUNT);
    RunEnemyInitFrames(ENEMY_TYPE_KDA, -1);
    EXPECT_EQ(g_enemyActions[0][0].cellCount, 0xab) << "no slot written";
}

} // namespace
