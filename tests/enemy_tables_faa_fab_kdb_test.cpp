// The tables of Faa, Fab and Kdb against the values of their written tables
// in full, so that a slip in a compact row or in the expansion shows up
// here; every builder writes the whole slot over what an earlier type left.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "enemy/enemy.h"

namespace {

// Checks that the action and frame builders for Faa, Fab and Kdb lay out bank 3 exactly as the
// TYPES table spells it. Each ImageCase row is one image's action record, plus frame values shared
// by every listed frame, plus the list of durations. The durations list also sets how many frames
// the image has. TypeCase adds the one frame that spawns an attack and the box that the other
// frames of images 0-5 carry. The test fills both global tables with 0xab before each build, so
// any byte a builder leaves unwritten makes the comparison fail.
struct ImageCase {
    int image;
    int cellCount, columns, rows;
    int hurtTime, hitStop, damage, gauge, reaction, freeFlying;
    float launchSpeed;
    int cellWidth, cellHeight, anchorX, anchorY;
    std::vector<int> durations;
};

// A hit box as the frame record stores it; Box{} gives all four zero.
struct Box {
    int x, y, width, height;
};

// The single frame of one image that starts an attack: spawnsAttack and spawnTick become 1,
// attackLife takes life and the box takes box.
struct Spawn {
    int image, frame, life;
    Box box;
};

// rows is how many images the type builds; images rows-31 of the bank must stay all zero.
struct TypeCase {
    const char* name;
    int type, rows;
    std::vector<ImageCase> images;
    Spawn spawn;
    Box plainBox; // the box images 0-5 keep, unused
};

// image: cells, columns, rows; hurtTime, hitStop, damage, gauge, reaction,
// freeFlying, launchSpeed; cell width, height, anchor x, y; durations.
// Rows 0-5 of the flyers carry 24, 2, 4 that nothing reads.
const TypeCase TYPES[] = {
    {"Faa",
     ENEMY_TYPE_FAA,
     7,
     {
         {0, 3, 3, 1, 24, 2, 4, 0, 0, 0, 0.0f, 72, 72, 36, 72, {1, 1, 1}},
         {1, 3, 3, 1, 24, 2, 4, 0, 0, 0, 0.0f, 72, 72, 36, 72, {1, 1, 1}},
         {2, 3, 3, 1, 24, 2, 4, 0, 0, 0, 0.0f, 72, 72, 36, 72, {1, 1, 1}},
         {3, 2, 2, 1, 24, 2, 4, 0, 0, 0, 0.0f, 72, 72, 36, 72, {1, 1}},
         {4, 2, 2, 1, 24, 2, 4, 0, 0, 0, 0.0f, 72, 72, 36, 72, {1, 1}},
         {5, 1, 1, 1, 24, 2, 4, 0, 0, 0, 0.0f, 64, 64, 32, 64, {1}},
         {6, 5, 5, 1, 16, 12, 48, 30, 0, 1, 6.0f, 72, 72, 36, 72, {4, 20, 3, 4, 56}},
     },
     {6, 2, 60, {8, -4, 24, 24}},
     {32, 32, 32, 32}},
    {"Fab",
     ENEMY_TYPE_FAB,
     8,
     {
         {0, 3, 3, 1, 24, 2, 4, 0, 0, 0, 0.0f, 72, 72, 36, 72, {1, 1, 1}},
         {1, 3, 3, 1, 24, 2, 4, 0, 0, 0, 0.0f, 72, 72, 36, 72, {1, 1, 1}},
         {2, 3, 3, 1, 24, 2, 4, 0, 0, 0, 0.0f, 72, 72, 36, 72, {1, 1, 1}},
         {3, 2, 2, 1, 24, 2, 4, 0, 0, 0, 0.0f, 72, 72, 36, 72, {1, 1}},
         {4, 2, 2, 1, 24, 2, 4, 0, 0, 0, 0.0f, 72, 72, 36, 72, {1, 1}},
         {5, 1, 1, 1, 24, 2, 4, 0, 0, 0, 0.0f, 64, 64, 32, 64, {1}},
         {6, 5, 5, 1, 16, 12, 9, 16, 0, 1, 6.0f, 72, 72, 36, 72, {6, 18, 3, 42, 56}},
         {7, 2, 2, 1, 16, 12, 9, 16, 0, 1, 6.0f, 72, 72, 36, 72, {6, 24}},
     },
     {6, 3, 60, {12, -24, 20, 24}},
     {0, 0, 0, 0}},
    {"Kdb",
     ENEMY_TYPE_KDB,
     7,
     {
         {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {1}},
         {1, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {1, 1}},
         {2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 64, {1}},
         {3, 3, 3, 1, 0, 0, 0, 0, 0, 0, 0.0f, 64, 64, 32, 60, {1, 1, 1}},
         {4, 6, 6, 1, 0, 0, 0, 0, 0, 0, 0.0f, 72, 40, 36, 36, {3, 3, 3, 3, 3, 3}},
         {5, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0.0f, 48, 48, 24, 48, {1}},
         {6, 6, 6, 1, 32, 24, 80, 100, 2, 0, 0.0f, 64, 64, 32, 64, {16, 2, 2, 2, 60, 40}},
     },
     {6, 1, 64, {0, 0, 56, 56}},
     {0, 0, 0, 0}},
};

// Compares one type's written table with bank `bank`, field by field, with the type and image (and
// frame) in each failure message. The durations list decides which frames are compared by value
// and which must be wholly zero. Image 6 of Faa, for example, lists 5 durations, so frames 5-31
// must equal a value-initialised FrameRecord.
void ExpectTables(const TypeCase& t, int bank) {
    for (const ImageCase& c : t.images) {
        const ActionRecord& a = g_enemyActions[bank][c.image];
        EXPECT_EQ(a.cellCount, c.cellCount) << t.name << " " << c.image;
        EXPECT_EQ(a.columns, c.columns) << t.name << " " << c.image;
        EXPECT_EQ(a.rows, c.rows) << t.name << " " << c.image;
        EXPECT_EQ(a.hurtTime, c.hurtTime) << t.name << " " << c.image;
        EXPECT_EQ(a.hitStop, c.hitStop) << t.name << " " << c.image;
        EXPECT_EQ(a.damage, c.damage) << t.name << " " << c.image;
        EXPECT_EQ(a.gauge, c.gauge) << t.name << " " << c.image;
        EXPECT_EQ(a.reaction, c.reaction) << t.name << " " << c.image;
        EXPECT_EQ(a.freeFlying, c.freeFlying) << t.name << " " << c.image;
        EXPECT_EQ(a.launchSpeed, c.launchSpeed) << t.name << " " << c.image;
        // These fields are never set by these types and are checked together through their sum,
        // which must be zero.
        EXPECT_EQ(a.hitsMap + a.launchAngle + a.chainHold + a.correctionDecay + a.score, 0)
            << t.name << " " << c.image;
        for (int f = 0; f < 32; f++) {
            const FrameRecord& r = g_enemyFrames[bank][c.image][f];
            // Comparing bytes with memcmp catches any leftover 0xab, including padding, which a
            // field-by-field check would miss.
            if (f >= (int)c.durations.size()) {
                FrameRecord zero{};
                EXPECT_EQ(std::memcmp(&r, &zero, sizeof r), 0) << t.name << " " << c.image << "/" << f;
                continue;
            }
            EXPECT_EQ(r.duration, c.durations[f]) << t.name << " " << c.image << "/" << f;
            EXPECT_EQ(r.cellWidth, c.cellWidth) << t.name << " " << c.image << "/" << f;
            EXPECT_EQ(r.cellHeight, c.cellHeight) << t.name << " " << c.image << "/" << f;
            EXPECT_EQ(r.anchorX, c.anchorX) << t.name << " " << c.image << "/" << f;
            EXPECT_EQ(r.anchorY, c.anchorY) << t.name << " " << c.image << "/" << f;
            // Choosing the box: for Faa, image 6 frame 2 takes {8, -4, 24, 24} with life 60, while
            // image 3 frame 1 takes the plain {32, 32, 32, 32}. For Fab and Kdb the plain box is
            // zero, so only their spawn frame has a box. Frames of image 6 or above that do not
            // spawn have no box.
            const bool spawn = c.image == t.spawn.image && f == t.spawn.frame;
            const Box box = spawn ? t.spawn.box : c.image <= 5 ? t.plainBox : Box{};
            EXPECT_EQ(r.spawnsAttack, spawn ? 1 : 0) << t.name << " " << c.image << "/" << f;
            EXPECT_EQ(r.spawnTick, spawn ? 1 : 0) << t.name << " " << c.image << "/" << f;
            EXPECT_EQ(r.attackLife, spawn ? t.spawn.life : 0) << t.name << " " << c.image << "/" << f;
            EXPECT_EQ(r.boxX, box.x) << t.name << " " << c.image << "/" << f;
            EXPECT_EQ(r.boxY, box.y) << t.name << " " << c.image << "/" << f;
            EXPECT_EQ(r.boxWidth, box.width) << t.name << " " << c.image << "/" << f;
            EXPECT_EQ(r.boxHeight, box.height) << t.name << " " << c.image << "/" << f;
            // The frame fields not in the table are likewise checked only through their sum.
            EXPECT_EQ(r.bufferTick + r.cancelTick + r.holdFrames, 0) << t.name << " " << c.image << "/" << f;
        }
    }
    // From rows up to 31 both the action record and the frame list must be empty; a zero cellWidth
    // in frame 0 marks where the image list ends.
    for (int i = t.rows; i < 32; i++) {
        ActionRecord zeroRow{};
        EXPECT_EQ(std::memcmp(&g_enemyActions[bank][i], &zeroRow, sizeof zeroRow), 0)
            << t.name << " row " << i;
        EXPECT_EQ(g_enemyFrames[bank][i][0].cellWidth, 0) << t.name << " image " << i << " ends the list";
    }
}

// Each type is built into bank 3 over a fresh 0xab fill and then checked before the next type is
// built.
TEST(EnemyTablesStage1, FaaFabAndKdbBuildTheWrittenTables) {
    for (const TypeCase& t : TYPES) {
        std::memset(g_enemyActions, 0xab, sizeof g_enemyActions);
        std::memset(g_enemyFrames, 0xab, sizeof g_enemyFrames);
        RunEnemyInitActions(t.type, 3);
        RunEnemyInitFrames(t.type, 3);
        ExpectTables(t, 3);
    }
    // The tables are cleared afterwards so later tests do not start from the last type's values.
    std::memset(g_enemyActions, 0, sizeof g_enemyActions);
    std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
}

} // namespace
