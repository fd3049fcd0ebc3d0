// Checks an enemy type's built tables against values copied from its
// written tables: every listed image's sheet grid, attack values and frames,
// the frames that spawn a box, and all-zero records everywhere else.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "enemy/enemy.h"

struct EnemyImageCase {
    int image;
    int cellCount, columns, rows;
    int hurtTime, hitStop, damage, gauge, reaction, freeFlying, hitsMap, launchAngle;
    float launchSpeed;
    int cellWidth, cellHeight, anchorX, anchorY;
    std::vector<int> durations;
};

struct EnemySpawnCase {
    int image, frame;
    int spawnTick, attackLife, boxX, boxY, boxWidth, boxHeight;
};

inline void ExpectEnemyTables(int bank, std::initializer_list<EnemyImageCase> images,
                              std::initializer_list<EnemySpawnCase> spawns) {
    // One past the highest listed image; every row from here to 31 must be all zero.
    int used = 0;
    for (const EnemyImageCase& c : images) {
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
        // chainHold, correctionDecay and score are checked together, through their sum, against
        // zero.
        EXPECT_EQ(a.chainHold + a.correctionDecay + a.score, 0) << c.image;
        if (c.image + 1 > used) used = c.image + 1;
        // Each image has 32 frame records, and frames past the durations list must be
        // byte-for-byte zero, so the list's length is the frame count checked.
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
            // Starts as a case with every spawn value zero. A matching spawn case replaces it, and
            // when a frame is listed twice the later entry wins.
            EnemySpawnCase s{c.image, f, 0, 0, 0, 0, 0, 0};
            bool marked = false;
            for (const EnemySpawnCase& k : spawns)
                if (k.image == c.image && k.frame == f) {
                    s = k;
                    marked = true;
                }
            // Only listed frames may carry the spawn mark.
            EXPECT_EQ(r.spawnsAttack, marked ? 1 : 0) << c.image << "/" << f;
            EXPECT_EQ(r.spawnTick, s.spawnTick) << c.image << "/" << f;
            EXPECT_EQ(r.attackLife, s.attackLife) << c.image << "/" << f;
            EXPECT_EQ(r.boxX, s.boxX) << c.image << "/" << f;
            EXPECT_EQ(r.boxY, s.boxY) << c.image << "/" << f;
            EXPECT_EQ(r.boxWidth, s.boxWidth) << c.image << "/" << f;
            EXPECT_EQ(r.boxHeight, s.boxHeight) << c.image << "/" << f;
            EXPECT_EQ(r.bufferTick + r.cancelTick + r.holdFrames, 0) << c.image << "/" << f;
        }
    }
    // Listed images need not be consecutive, and an unlisted image below `used` is not checked.
    // Past the last listed image, the row must be zero and frame 0 must have no cell width, the
    // mark of the list's end.
    for (int i = used; i < 32; i++) {
        ActionRecord zeroRow{};
        EXPECT_EQ(std::memcmp(&g_enemyActions[bank][i], &zeroRow, sizeof zeroRow), 0) << "row " << i;
        EXPECT_EQ(g_enemyFrames[bank][i][0].cellWidth, 0) << "image " << i << " ends the image list";
    }
}
