// The stage-3 fight's pieces on a flat arena: so far the tables of Ibb, Zet
// and the stage-3 aide as the loader gives them, and the aide's barrages and
// shadow.
#include <gtest/gtest.h>

#include "enemy/enemy_types.h"
#include "support/boss_world.h"

namespace {

class Stage3BossTest : public BossWorld {
  protected:
    // Runs the base setup before entering stage 3's boss area, so every test here starts inside
    // that area.
    void SetUp() override {
        BossWorld::SetUp();
        EnterBossArea(3);
    }
    // Zet standing in slot 1 and the aide in slot 2 playing `action`, in
    // phase 0.
    static EnemySlot& PutAide(int action, int mode) {
        // Phase 0 runs before the slot resets below, so whatever it leaves in slots 1 and 2 is
        // overwritten by the Zet and aide built here.
        RunPhase(0, 100);
        EnemySlot& zet = g_enemySlots[1];
        // Assigning a fresh EnemySlot clears every field, history arrays included, so nothing from
        // an earlier case or from the phase run leaks into Zet.
        zet = EnemySlot{};
        zet.type = ENEMY_TYPE_ZET;
        zet.state = ENEMY_STATE_IDLE;
        zet.slotIndex = 1;
        zet.x = 300;
        zet.y = 464;
        EnemySlot& aide = g_enemySlots[2];
        aide = EnemySlot{};
        aide.type = ENEMY_TYPE_AIDE18;
        aide.slotIndex = 2;
        aide.x = 400;
        aide.y = 120;
        aide.airborne = 1;
        aide.state = ENEMY_STATE_ACTION;
        aide.action = (uint8_t)action;
        // The image index is the action plus 6: action 0 plays image 6 and action 2 plays image 8,
        // matching the aide rows the frame table checks.
        aide.image = (uint8_t)(action + 6);
        // The mode goes in work0; the shadow test later switches it from 0 to 1 to get the
        // mirroring behaviour.
        aide.work0 = (uint8_t)mode;
        return aide;
    }
};

// A value of the shared aide frame table that these checks leave alone.
constexpr int ANY = -99999;

struct TableShape {
    int rows, frames;
};

// Scans a fixed 32 by 32 grid per bank; a row counts when its image has any cells, and a frame
// counts when its duration is nonzero, independently of the row count.
TableShape CountTable(int bank) {
    TableShape s{0, 0};
    for (int i = 0; i < 32; i++) {
        if (GetEnemyImage(bank, i).cellCount != 0) s.rows++;
        for (int f = 0; f < 32; f++)
            if (GetEnemyFrame(bank, i, f).duration != 0) s.frames++;
    }
    return s;
}

TEST_F(Stage3BossTest, TablesAsWritten) {
    const int ibb = GetEnemyResourceSlot(ENEMY_TYPE_IBB);
    const int zet = GetEnemyResourceSlot(ENEMY_TYPE_ZET);
    const int aide = GetEnemyResourceSlot(ENEMY_TYPE_AIDE18);
    ASSERT_GE(ibb, 0);
    ASSERT_GE(zet, 0);
    ASSERT_GE(aide, 0);
    EXPECT_EQ(CountTable(ibb).rows, 13);
    EXPECT_EQ(CountTable(ibb).frames, 67);
    EXPECT_EQ(CountTable(zet).rows, 24);
    EXPECT_EQ(CountTable(zet).frames, 130);
    EXPECT_EQ(CountTable(aide).rows, 10);

    struct ActionCase {
        int bank, image, cells, columns, rows, hurtTime, hitStop, damage, gauge, decay, reaction, freeFlying;
        float speed;
    };
    // Rows with zero cells are expected to be an image whose every checked field is zero, score
    // included; the checks for ibb 13, zet 24 and aide 10 show this.
    const ActionCase actions[] = {
        {ibb, 1, 8, 4, 2, 24, 2, 4, 0, 3, 0, 0, 0},        {ibb, 8, 6, 6, 1, 16, 18, 8, 10, 4, 0, 1, 24},
        {ibb, 9, 13, 9, 2, 16, 20, 0, 0, 3, 0, 1, 6},      {ibb, 10, 4, 4, 1, 24, 24, 40, 100, 3, 3, 1, 8},
        {ibb, 12, 1, 1, 1, 16, 20, 0, 0, 3, 3, 1, 48},     {ibb, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {zet, 8, 6, 3, 2, 64, 32, 150, 100, 3, 4, 0, 0},   {zet, 13, 6, 4, 2, 16, 3, 16, 10, 4, 0, 0, 0},
        {zet, 21, 13, 10, 2, 16, 12, 48, 100, 3, 2, 0, 0}, {zet, 23, 9, 4, 3, 38, 32, 70, 100, 4, 4, 1, 14},
        {zet, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},        {aide, 5, 1, 1, 1, 24, 2, 4, 0, 3, 0, 0, 0},
        {aide, 7, 1, 1, 1, 16, 12, 16, 18, 3, 0, 1, 12},   {aide, 9, 1, 1, 1, 24, 12, 3, 2, 3, 1, 1, 0},
        {aide, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const ActionCase& c : actions) {
        const ActionRecord& a = GetEnemyImage(c.bank, c.image);
        const bool used = c.cells != 0;
        EXPECT_EQ(a.cellCount, c.cells) << c.bank << "/" << c.image;
        EXPECT_EQ(a.columns, c.columns) << c.bank << "/" << c.image;
        EXPECT_EQ(a.rows, c.rows) << c.bank << "/" << c.image;
        EXPECT_EQ(a.hurtTime, c.hurtTime) << c.bank << "/" << c.image;
        EXPECT_EQ(a.hitStop, c.hitStop) << c.bank << "/" << c.image;
        EXPECT_EQ(a.damage, c.damage) << c.bank << "/" << c.image;
        EXPECT_EQ(a.gauge, c.gauge) << c.bank << "/" << c.image;
        EXPECT_EQ(a.correctionDecay, c.decay) << c.bank << "/" << c.image;
        EXPECT_EQ(a.reaction, c.reaction) << c.bank << "/" << c.image;
        EXPECT_EQ(a.freeFlying, c.freeFlying) << c.bank << "/" << c.image;
        EXPECT_EQ(a.launchSpeed, c.speed) << c.bank << "/" << c.image;
        // Score is expected to be 1 on every used image and 0 on an unused one.
        EXPECT_EQ(a.score, used ? 1 : 0) << c.bank << "/" << c.image;
        EXPECT_EQ(a.launchAngle, 0) << c.bank << "/" << c.image;
    }

    struct FrameCase {
        int bank, image, frame, duration, cellWidth, cellHeight, anchorX, anchorY, boxX, boxY, boxWidth,
            boxHeight, spawns, life;
    };
    const FrameCase frames[] = {
        {ibb, 4, 0, 24, 96, 96, 48, 88, 32, 32, 32, 32, 0, 0},
        {ibb, 8, 0, 66, 96, 96, 48, 96, 32, -16, 22, 22, 0, 0},
        {ibb, 9, 12, 168, 96, 96, 48, 96, 0, 32, 16, 16, 0, 0},
        {ibb, 10, 3, 9999, 96, 96, 48, 96, 12, 8, 30, 30, 0, 0},
        {ibb, 12, 0, 275, 96, 96, 48, 96, 0, 32, 32, 1200, 0, 0},
        {ibb, 12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {zet, 6, 0, 18, 192, 96, 96, 96, 12, 8, 18, 18, 0, 0},
        {zet, 8, 2, 16, 96, 96, 48, 96, 12, -16, 256, 56, 1, 12},
        {zet, 9, 1, 78, 96, 96, 48, 96, 12, -16, 800, 32, 0, 0},
        {zet, 9, 2, 16, 96, 96, 48, 96, 12, -16, 800, 32, 1, 12},
        {zet, 15, 3, 2, 192, 128, 96, 128, 32, -12, 92, 64, 1, 12},
        {zet, 16, 1, 6, 192, 64, 96, 64, 12, -12, 108, 96, 1, 14},
        {zet, 20, 2, 2, 160, 160, 80, 102, 0, -12, 120, 120, 1, 10},
        {zet, 21, 12, 999, 96, 96, 48, 96, 12, 8, 18, 18, 0, 0},
        {zet, 22, 1, 42, 192, 96, 96, 96, 32, -12, 48, 48, 0, 0},
        {zet, 23, 7, 96, 160, 160, 80, 102, 0, 0, 48, 48, 0, 0},
        {aide, 6, 0, 400, ANY, ANY, ANY, ANY, 0, 0, 12, 12, 0, 0},
        {aide, 7, 0, 400, ANY, ANY, ANY, ANY, 0, 0, 12, 12, 0, 0},
        {aide, 8, 0, 9999, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, 0, 0},
        {aide, 9, 0, 9999, ANY, ANY, ANY, ANY, ANY, ANY, ANY, ANY, 0, 0},
    };
    for (const FrameCase& c : frames) {
        const FrameRecord& f = GetEnemyFrame(c.bank, c.image, c.frame);
        // The want and got arrays keep the same field order, so the "#k" in a failure names the
        // field: 0 is duration and 8 is boxHeight.
        const int want[] = {c.duration, c.cellWidth, c.cellHeight, c.anchorX,  c.anchorY,
                            c.boxX,     c.boxY,      c.boxWidth,   c.boxHeight};
        const int got[] = {f.duration, f.cellWidth, f.cellHeight, f.anchorX,  f.anchorY,
                           f.boxX,     f.boxY,      f.boxWidth,   f.boxHeight};
        for (int k = 0; k < 9; k++)
            if (want[k] != ANY) {
                EXPECT_EQ(got[k], want[k]) << c.bank << "/" << c.image << "/" << c.frame << " #" << k;
            }
        EXPECT_EQ(f.spawnsAttack, c.spawns) << c.bank << "/" << c.image << "/" << c.frame;
        // The spawn tick and attack life are checked only on frames that spawn an attack.
        if (c.spawns) {
            EXPECT_EQ(f.spawnTick, 1) << c.bank << "/" << c.image;
            EXPECT_EQ(f.attackLife, c.life) << c.bank << "/" << c.image;
        }
    }
    // Every spawn mark of Zet, and none of Ibb.
    const int zetMarks[][2] = {{8, 2}, {9, 2}, {13, 3}, {14, 3}, {15, 3}, {16, 1}, {18, 1}, {19, 1}, {20, 2}};
    // This count covers the whole grid; since it must equal the nine listed marks and each listed
    // mark is checked, Zet's spawn marks are exactly those nine.
    int marks = 0;
    for (int i = 0; i < 32; i++)
        for (int f = 0; f < 32; f++) {
            EXPECT_EQ(GetEnemyFrame(ibb, i, f).spawnsAttack, 0) << i << "/" << f;
            if (GetEnemyFrame(zet, i, f).spawnsAttack) marks++;
        }
    EXPECT_EQ(marks, 9);
    for (const auto& m : zetMarks)
        EXPECT_EQ(GetEnemyFrame(zet, m[0], m[1]).spawnsAttack, 1) << m[0];
}

// The fans of actions 0 and 1: every m frames in the first w of each 96,
// c shots a volley, none from age L on.
TEST_F(Stage3BossTest, AideBarrageByDifficulty) {
    struct Case {
        int difficulty, firstAge, shots, lastAge;
    };
    // Difficulty 7 is expected to fire the same volleys as difficulty 1: 4 shots, last at age 249.
    const Case cases[] = {{0, 97, 2, 209}, {1, 97, 4, 249},  {2, 97, 6, 307},
                          {3, 97, 8, 325}, {4, 97, 10, 325}, {7, 97, 4, 249}};
    for (const Case& c : cases) {
        g_difficulty = (uint8_t)c.difficulty;
        // The aide is rebuilt for every case, so g_difficulty must be set before it and no age or
        // shot state carries over.
        EnemySlot& aide = PutAide(0, 0);
        int first = -1, last = -1;
        for (int age = 0; age < 400; age++) {
            // Clearing before each call means n counts only the shots of this one handler call.
            ClearShots();
            // The age is forced each loop, which overrides the handler's own age step seen in the
            // shadow test.
            aide.age = age;
            Aide18ActionHandler(&aide);
            const size_t n = ShotsOfKind(ENEMY_TYPE_AIDE18, 6).size();
            // Ages without a volley are skipped; first and last keep the earliest and latest
            // volley ages.
            if (n == 0) continue;
            EXPECT_EQ(n, (size_t)c.shots) << c.difficulty << " at " << age;
            if (first < 0) first = age;
            last = age;
        }
        EXPECT_EQ(first, c.firstAge) << c.difficulty;
        EXPECT_EQ(last, c.lastAge) << c.difficulty;
        // Leaves no aide shots behind after the case's final age.
        ClearShots();
    }
}

// A shadowing aide stands where Zet stood 15 frames earlier and faces as
// Zet faces now; a mirroring one stands across the arena, 224 below.
TEST_F(Stage3BossTest, AideShadowAndMirror) {
    // Action 2 in mode 0 is the shadowing case.
    EnemySlot& aide = PutAide(2, 0);
    EnemySlot& zet = g_enemySlots[1];
    // With x = 100 + i and y = 400 − i, the expected position (115, 385) is history entry 15,
    // which pins the entry the handler reads.
    for (int i = 0; i < 16; i++) {
        zet.xHistory[i] = (int16_t)(100 + i);
        zet.yHistory[i] = (int16_t)(400 - i);
    }
    zet.facing = 1;
    Aide18ActionHandler(&aide);
    EXPECT_EQ(aide.x, 115);
    EXPECT_EQ(aide.y, 385);
    EXPECT_EQ(aide.facing, 1);
    // The age has gone from 0 to 1 after one call.
    EXPECT_EQ(aide.age, 1);
    EXPECT_EQ(aide.state, ENEMY_STATE_ACTION);

    aide.work0 = 1;
    Aide18ActionHandler(&aide);
    // Zet's y is still 464 from PutAide, and the expected 688 is 224 more; the facing turns from
    // Zet's 1 to 0.
    EXPECT_EQ(aide.x, 500);
    EXPECT_EQ(aide.y, 688);
    EXPECT_EQ(aide.facing, 0);

    zet.state = ENEMY_STATE_DOWN; // a downed Zet ends the action
    Aide18ActionHandler(&aide);
    // The ended action leaves the aide airborne with its age reset to 0.
    EXPECT_EQ(aide.state, ENEMY_STATE_AIR);
    EXPECT_EQ(aide.age, 0);
}

} // namespace
