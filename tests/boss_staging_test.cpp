// Boss staging: the boss life by difficulty, the phase table of every fight
// (and what it leaves alone), and who stands where when each boss area fills
// its slots, down to the aides' own draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "boss/boss.h"
#include "enemy/enemy.h"
#include "player/player.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "support/boss_world.h"

namespace {

using BossStaging = BossWorld;

// Each row holds the base life, then the expected life at difficulties 0 to 3. Difficulty 4
// expects the base life unchanged. For example, base 3000 at difficulty 3 expects 3449, which is
// the truncated product rather than a rounded one.
TEST_F(BossStaging, ScaleBossHpByDifficulty) {
    // Single-precision factors times the life in double precision, truncated.
    const int want[5][5] = {
        {3000, 2400, 3000, 3300, 3449}, {3500, 2800, 3500, 3850, 4024}, {4000, 3200, 4000, 4400, 4599},
        {5000, 4000, 5000, 5500, 5749}, {6000, 4800, 6000, 6600, 6899},
    };
    for (const auto& row : want)
        for (int d = 0; d <= 4; d++) {
            g_difficulty = (uint8_t)d;
            // The index shift maps d 0 to row[1] and d 3 to row[4], while d 4 falls back to
            // row[0]. So a row's first column is both the input and the difficulty-4 answer.
            EXPECT_EQ(ScaleBossHp(row[0]), d == 4 ? row[0] : row[d + 1]) << row[0] << " at " << d;
        }
    g_difficulty = 7; // any other value: the base life
    EXPECT_EQ(ScaleBossHp(3000), 3000);
}

// Every entry of g_bossPhaseTable is filled with a sentinel, then SetBossBonusTable runs for one
// stage and character pair. The first count entries must match the case, and every later entry
// must still hold the sentinel.
TEST_F(BossStaging, BonusTablePerStageAndPairLeavesTheTail) {
    // Each want entry is written as index, duration, value in SpecialParam's order. Entries past
    // count stay zero and are never read.
    struct Case {
        int stage, first, second;
        int count;
        SpecialParam want[5];
    };
    const Case cases[] = {
        {1, 0, 1, 3, {{0, 5400, 10}, {1, 5400, 10}, {2, 7200, 15}}},
        {2, 0, 1, 4, {{0, 5400, 20}, {1, 5400, 20}, {2, 7200, 20}, {3, 7200, 25}}},
        {3, 0, 1, 4, {{0, 5400, 30}, {1, 5400, 30}, {2, 7200, 30}, {3, 7200, 35}}},
        {4, 0, 1, 4, {{0, 5400, 30}, {1, 5400, 30}, {2, 7200, 30}, {3, 7200, 35}}},
        {5, 1, 2, 3, {{0, 5400, 10}, {1, 5400, 10}, {2, 9800, 15}}}, // Ve and Du meet Rv1
        {5, 0, 1, 3, {{0, 5400, 10}, {1, 6400, 10}, {2, 8800, 15}}}, // Ko and Ve meet Rv3
        {5, 2, 0, 3, {{0, 5400, 10}, {1, 5400, 10}, {2, 9600, 15}}}, // Ko and Du meet Rv2
        {6, 0, 1, 5, {{0, 7000, 20}, {1, 7000, 20}, {2, 7000, 20}, {3, 7000, 20}, {4, 9900, 25}}},
        {7, 0, 1, 0, {}}, // no such stage: nothing written
        {0, 0, 1, 0, {}},
    };
    // The sentinel differs in all three fields from every expected row, so an entry that was
    // written cannot pass for an untouched one.
    const SpecialParam old{0xEE, 0xBEEF, -7};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " pair " << c.first << c.second);
        // This is reset per case; otherwise a three-entry stage checked after a four-entry one
        // would find the earlier case's fourth entry where the sentinel should be.
        for (SpecialParam& e : g_bossPhaseTable)
            e = old;
        g_stage = c.stage;
        // The pair comes from players 0 and 1. Only the stage 5 cases vary it; every other stage
        // is checked with characters 0 and 1.
        g_players[0].character = (uint8_t)c.first;
        g_players[1].character = (uint8_t)c.second;
        SetBossBonusTable();
        // All five entries are checked even when count is smaller, which is what catches a write
        // past the end of a stage's row.
        for (int k = 0; k < 5; k++) {
            const SpecialParam& want = k < c.count ? c.want[k] : old;
            EXPECT_EQ(g_bossPhaseTable[k].index, want.index) << k;
            EXPECT_EQ(g_bossPhaseTable[k].duration, want.duration) << k;
            EXPECT_EQ(g_bossPhaseTable[k].value, want.value) << k;
        }
    }
}

// EnterBossArea sets stage, pair and difficulty. The slot is then filled with junk and the phase
// table zeroed before SpawnBossAreaEnemy runs, and every field is compared. A case value of 77, or
// 9 for phases, marks a field the placement must leave alone.
TEST_F(BossStaging, PlacementOfEveryBossArea) {
    struct Case {
        int stage, slot, first, second, difficulty;
        int type;
        float x, y, vx, vy;
        // Boss rows expect the ScaleBossHp result for their difficulty; for example, stage 1 Wix
        // at difficulty 3 expects 3449, as the 3000 row of the scale test does. Non-boss pieces
        // expect 9999 at any difficulty.
        int hp, airborne, score, phases, isBoss, shares, facing;
    };
    // Fields a placement leaves alone keep the junk written beforehand: 77
    // for the flags, 9 for phasesLeft.
    const Case cases[] = {
        {1, 0, 0, 1, 3, ENEMY_TYPE_WIX, 640, 270, 0, 0, 3449, 77, 5000, 3, 1, 77, 1},
        {1, 1, 0, 1, 3, ENEMY_TYPE_HUL, 880, 385, -14, 3, 9999, 1, 0, 9, 77, 77, 1},
        {2, 0, 0, 1, 0, ENEMY_TYPE_DRU, 620, 270, 0, 0, 2800, 1, 5000, 4, 1, 77, 1},
        {2, 1, 0, 1, 0, ENEMY_TYPE_PAV, 180, 270, 0, 0, 9999, 1, 0, 9, 1, 1, 0},
        {3, 0, 0, 1, 2, ENEMY_TYPE_IBB, 700, 120, 0, 0, 4400, 1, 5000, 4, 1, 77, 1},
        {3, 1, 0, 1, 2, ENEMY_TYPE_ZET, 0, 272, 0, 0, 9999, 0, 0, 9, 1, 1, 0},
        {3, 2, 0, 1, 2, ENEMY_TYPE_AIDE18, 180, 270, 0, 0, 9999, 1, 0, 9, 77, 77, 0},
        {4, 0, 0, 1, 1, ENEMY_TYPE_VAU, -100, 300, 40, 12, 5000, 1, 5000, 4, 1, 77, 0},
        {4, 1, 0, 1, 1, ENEMY_TYPE_SUG, 400, 500, 0, -16, 9999, 1, 0, 9, 1, 1, 0},
        {5, 0, 1, 2, 4, ENEMY_TYPE_RV1, 700, 464, 0, 0, 6000, 1, 5000, 3, 1, 77, 1},
        {5, 0, 0, 1, 4, ENEMY_TYPE_RV3, 700, 464, 0, 0, 6000, 1, 5000, 3, 1, 77, 1},
        {5, 0, 0, 2, 3, ENEMY_TYPE_RV2, 700, 464, 0, 0, 6899, 1, 5000, 3, 1, 77, 1},
        {6, 0, 0, 1, 2, ENEMY_TYPE_LST, 401, 200, 0, 0, 6600, 1, 7000, 5, 1, 77, 1},
        {6, 1, 0, 1, 2, ENEMY_TYPE_LST, 401, 200, 0, 0, 6600, 1, 7000, 5, 77, 77, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " slot " << c.slot);
        // EnterBossArea runs before the memset, so anything it leaves in the slot is overwritten
        // by the junk pattern.
        EnterBossArea(c.stage, c.first, c.second, c.difficulty);
        EnemySlot& e = g_enemySlots[c.slot];
        // Every byte becomes 77, so any field the placement skips reads back as junk instead of a
        // plausible value.
        std::memset(&e, 77, sizeof e);
        e.phasesLeft = 9;
        // With the table zeroed, a nonzero duration in entry 0 can only have been written by this
        // spawn.
        for (SpecialParam& p : g_bossPhaseTable)
            p = SpecialParam{};
        SpawnBossAreaEnemy(c.slot);
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.state, ENEMY_STATE_APPEAR);
        EXPECT_EQ(e.age, 0);
        EXPECT_EQ(e.slotIndex, c.slot);
        EXPECT_EQ(e.image, 0);
        EXPECT_EQ(e.hitWindow, 0);
        EXPECT_EQ(e.onGround, 0);
        EXPECT_EQ(e.hidden, 0);
        EXPECT_EQ(e.holdState, 0);
        // Positions and speeds are compared as exact floats; every case value is a whole number,
        // which float holds exactly.
        EXPECT_EQ(e.x, c.x);
        EXPECT_EQ(e.y, c.y);
        EXPECT_EQ(e.vx, c.vx);
        EXPECT_EQ(e.vy, c.vy);
        EXPECT_EQ(e.hp, c.hp);
        EXPECT_EQ(e.maxHp, c.hp);
        EXPECT_EQ(e.airborne, c.airborne);
        EXPECT_EQ(e.scoreValue, c.score);
        EXPECT_EQ(e.phasesLeft, c.phases);
        EXPECT_EQ(e.isBoss, c.isBoss);
        EXPECT_EQ(e.sharesBossHp, c.shares);
        EXPECT_EQ(e.facing, c.facing);
        // Only a slot with isBoss set writes the fight's phase table.
        EXPECT_EQ(g_bossPhaseTable[0].duration != 0, c.isBoss != 0);
    }
}

// Clearing g_bossStage after entering stage 1 means no boss area is active, so both spawns must
// leave their slots free and set no boss flag.
TEST_F(BossStaging, NothingOutsideABossArea) {
    EnterBossArea(1);
    g_bossStage = 0;
    SpawnBossAreaEnemy(0);
    SpawnBossAreaEnemy(1);
    EXPECT_EQ(g_enemySlots[0].state, ENEMY_STATE_FREE);
    EXPECT_EQ(g_enemySlots[1].state, ENEMY_STATE_FREE);
    EXPECT_EQ(g_enemySlots[0].isBoss, 0);
    // A boss area of no known stage keeps the common fields only.
    g_bossStage = 9;
    // Stage 9 matches none of the placements, so only the common fields are written: state APPEAR,
    // type NONE and facing 1.
    g_stage = 9;
    g_enemySlots[3].x = 500.0f;
    SpawnBossAreaEnemy(3);
    EXPECT_EQ(g_enemySlots[3].state, ENEMY_STATE_APPEAR);
    EXPECT_EQ(g_enemySlots[3].type, ENEMY_TYPE_NONE);
    EXPECT_EQ(g_enemySlots[3].facing, 1);
}

// For each difficulty, Sug in slot 1 gets a known position, facing, frame and age. Slots 2 to 4
// are then spawned as aides, which copy all four values from Sug.
TEST_F(BossStaging, Stage4AidesMoveOutOfThePartner) {
    for (int d = 0; d <= 4; d++) {
        EnterBossArea(4, CHARACTER_KO, CHARACTER_VE, d);
        EnemySlot& sug = g_enemySlots[1];
        sug.x = 321.5f;
        sug.y = 222.0f;
        sug.facing = 1;
        sug.frame = 3;
        sug.age = 17;
        for (SpecialParam& p : g_bossPhaseTable)
            p = SpecialParam{};
        const float wantVx[3] = {8, -24, 24}; // slots 2, 3, 4 beside a partner facing left
        for (int s = 2; s <= 4; s++) {
            SpawnBossAreaEnemy(s);
            const EnemySlot& a = g_enemySlots[s];
            EXPECT_EQ(a.type, ENEMY_TYPE_AIDE19);
            EXPECT_EQ(a.x, 321.5f);
            EXPECT_EQ(a.y, 222.0f);
            EXPECT_EQ(a.facing, 1);
            EXPECT_EQ(a.vx, wantVx[s - 2]) << s;
            EXPECT_EQ(a.vy, 0.0f);
            // Aide life rises by 30 per difficulty step, from 150 at difficulty 0 to 270 at
            // difficulty 4, and maxHp matches it.
            EXPECT_EQ(a.hp, 150 + 30 * d);
            EXPECT_EQ(a.maxHp, 150 + 30 * d);
            EXPECT_EQ(a.airborne, 1);
            EXPECT_EQ(a.state, ENEMY_STATE_ACTION);
            EXPECT_EQ(a.action, 5);
            EXPECT_EQ(a.image, 11);
            EXPECT_EQ(a.frame, 3);
            EXPECT_EQ(a.age, 17);
            // work0 records each aide's own slot (2, 3 or 4), while work1 is 1 for all three.
            EXPECT_EQ(a.work0, s);
            EXPECT_EQ(a.work1, 1);
        }
        // The table was zeroed before the three aide spawns, so entry 0 must still have zero
        // duration after them.
        EXPECT_EQ(g_bossPhaseTable[0].duration, 0) << "aides write no phase table";
    }
    // Beside a partner facing right the senses flip.
    g_enemySlots[1].facing = 0;
    SpawnBossAreaEnemy(2);
    EXPECT_EQ(g_enemySlots[2].vx, -8.0f);
}

// With Rv3 in slot 0, slots 1 to 6 each store a fixed angle in work1. They stand 230 from Rv3's
// placement point (700, 464), with y raised a further 16.
TEST_F(BossStaging, Rv3SatellitesStandOnACircle) {
    EnterBossArea(5, CHARACTER_KO, CHARACTER_VE);
    SpawnBossAreaEnemy(0);
    ASSERT_EQ(g_enemySlots[0].type, ENEMY_TYPE_RV3);
    const int angles[6] = {256, 426, 597, 768, 938, 85};
    for (int s = 1; s <= 6; s++) {
        SpawnBossAreaEnemy(s);
        const EnemySlot& a = g_enemySlots[s];
        // The expectation uses the same formula in double, cast to float, so the exact comparison
        // holds only while the placement keeps the same constant and order of operations.
        const double r = angles[s - 1] * 0.006135921875;
        EXPECT_EQ(a.type, ENEMY_TYPE_AIDE20);
        EXPECT_EQ(a.work1, angles[s - 1]);
        EXPECT_EQ(a.x, (float)(700.0f + 230 * std::cos(r)));
        EXPECT_EQ(a.y, (float)(464.0f + 230 * std::sin(r) - 16));
        EXPECT_EQ(a.hp, 9000);
        EXPECT_EQ(a.maxHp, 9000);
        // The satellites are not bosses and have a fixed life of 9000 at the default difficulty
        // used here.
        EXPECT_EQ(a.isBoss, 0);
        EXPECT_EQ(a.airborne, 1);
    }
}

// The aides beside Rv2 draw their positions from the run's generator, in
// the written order, and a random variant for their spark.
TEST_F(BossStaging, Rv2AidesDrawTheirPlaces) {
    // bossWork0 chooses the branch: 0 puts the aides on a circle round the target, and a nonzero
    // value scatters them.
    struct Case {
        int difficulty, slot, bossWork0;
    };
    // work1 comes from l = slot - 1 as (l / 8) % 3. For example, slot 18 gives l 17 and work1 2,
    // so that aide is redrawn near the boss.
    const Case cases[] = {
        {0, 1, 0}, {0, 5, 0}, {2, 2, 0},  {3, 13, 0}, // on the circle round the player
        {1, 3, 1}, {0, 6, 1}, {4, 18, 1}, {2, 23, 1}, // scattered; work1 2 (slots 17-24) near the boss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " slot " << c.slot);
        EnterBossArea(5, CHARACTER_KO, CHARACTER_DU, c.difficulty);
        SpawnBossAreaEnemy(0);
        EnemySlot& boss = g_enemySlots[0];
        ASSERT_EQ(boss.type, ENEMY_TYPE_RV2);
        boss.work0 = (uint16_t)c.bossWork0;
        boss.x = 650.0f;
        boss.y = 300.0f;
        // The target at (300, 420) is the circle's centre in the bossWork0 0 branch.
        PutTarget(300.0f, 420.0f);
        // Zeroed effects let the spark be found at g_effects[0].
        std::memset(g_effects, 0, sizeof g_effects);

        // What the draws must give, from the same seed.
        const int l = c.slot - 1;
        // Both the replay and the spawn start from this seed, so the replay must call
        // GetRandomUpTo with the same bounds in the same order as the placement does.
        SeedRandom(4242);
        float x, y;
        if (c.difficulty >= 1) {
            const int r1 = GetRandomUpTo(179);
            // For example, at difficulty 1, slot 3 gives l 2, sign +1 and offset 180, so x = 580 +
            // r1. y gains 150 whenever (l / 4) % 2 is 1.
            x = (float)(400 + (1 - 2 * (l % 2)) * (r1 + 180 * ((l / 2) % 2)));
            const int r2 = GetRandomUpTo(200);
            y = (float)(r2 + 150 * ((l / 4) % 2) + 100);
        } else {
            const int r1 = GetRandomUpTo(199);
            // At difficulty 0, slots 1 to 3 count up from 100 in steps of 200, and later slots
            // count down from 700. For example, slot 5 (l 4) gives x = 500 - r1.
            x = (float)(c.slot < 4 ? r1 + 200 * (l % 3) + 100 : 700 - 200 * (l % 3) - r1);
            const int r2 = GetRandomUpTo(180);
            y = (float)(r2 + 150);
        }
        int work0 = 0, work1 = (l / 8) % 3, angle = 0;
        if (c.bossWork0 != 0) {
            // Only scattered aides with work1 2 make two more draws, landing within 128 of the
            // boss. Their x is clamped to 16 to 784, but y is not clamped.
            if (work1 == 2) {
                const int r3 = GetRandomUpTo(256);
                x = 650.0f - 128 + r3;
                const int r4 = GetRandomUpTo(128);
                y = 300.0f - 128 + r4;
                x = std::fmin(std::fmax(x, 16.0f), 784.0f);
            }
        } else {
            work0 = 2;
            work1 = 3;
            // Angles run over 256 steps. Difficulty 0 has three spots, turned 128 for slots 4 and
            // up; difficulty 1 has six, difficulty 2 has eight spaced 32 apart, and higher
            // difficulties have twelve. For example, difficulty 2, slot 2 gives a = 32.
            int a = c.difficulty == 0   ? ((l % 3) * 256 / 3 + (c.slot >= 4 ? 128 : 0)) % 256
                    : c.difficulty == 1 ? (l % 6) * 256 / 6
                    : c.difficulty == 2 ? (l % 8) * 32
                                        : (l % 12) * 256 / 12;
            x = 300.0f + 160 * g_cosTable[a] / 256;
            y = 420.0f + 160 * g_negSinTable[a] / 256;
            // The stored angle points the opposite way from a, half a turn round.
            angle = (a + 128) % 256;
        }
        // After placement, one draw sets the spark's variant. A final draw is recorded so the
        // spawn can be shown to make exactly as many draws as the replay.
        const int variant = GetRandomUpTo(255);
        const int after = GetRandomUpTo(1000000);

        SeedRandom(4242);
        SpawnBossAreaEnemy(c.slot);
        const EnemySlot& a = g_enemySlots[c.slot];
        EXPECT_EQ(a.type, ENEMY_TYPE_AIDE21);
        EXPECT_EQ(a.x, x);
        EXPECT_EQ(a.y, y);
        EXPECT_EQ(a.work0, work0);
        EXPECT_EQ(a.work1, work1);
        EXPECT_EQ(a.angle, angle);
        EXPECT_EQ(a.hp, 9000);
        // Aides right of x 400 face 1; all others face 0.
        EXPECT_EQ(a.facing, x > 400.0f ? 1 : 0);
        EXPECT_EQ(GetRandomUpTo(1000000), after) << "no draw more or less";
        const Effect& spark = g_effects[0];
        EXPECT_EQ(spark.kind, 109);
        EXPECT_EQ(spark.life, 8);
        EXPECT_EQ(spark.variant2, variant);
        EXPECT_EQ(spark.x, x);
        EXPECT_EQ(spark.y, y);
    }
}

} // namespace
