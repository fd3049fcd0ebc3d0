// The stage-5 bosses and their aides on the boss-area fixture: tables as
// written, the phase engine's refills, the volley tree and the orbs of Rv1,
// the thirds of its last phase, the mended faults (the glide height above
// the top edge, a streak that finds no star, satellites past object 99),
// slot 0 lent and returned byte for byte, Rv2's aides knocked away, and the
// glide that opens Rv3's last phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "boss/boss.h"
#include "boss/rv1.h"
#include "boss/rv2.h"
#include "boss/rv3.h"
#include "enemy/enemy_types.h"
#include "stage/effects.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "support/boss_world.h"

namespace {

class Stage5Test : public BossWorld {
  protected:
    static EnemySlot& Boss() { return g_enemySlots[0]; }
    // The boss of the pair past its entrance, hovering at (x, y).
    static EnemySlot& Put(int first, int second, int difficulty, int phasesLeft, float x = 400,
                          float y = 300) {
        EnterBossArea(5, first, second, difficulty);
        SpawnBossAreaEnemy(0);
        EnemySlot& e = Boss();
        e.state = ENEMY_STATE_AIR;
        e.x = x;
        e.y = y;
        e.phasesLeft = (uint8_t)phasesLeft;
        e.age = 0;
        return e;
    }
    static int Count(int type, int kind) { return (int)ShotsOfKind(type, kind).size(); }
};

TEST_F(Stage5Test, TablesAsWritten) {
    struct Case {
        int first, second, type, image, cells, columns, rows, damage, launchAngle, launchSpeed, frames,
            lastDuration;
    };
    const Case cases[] = {
        {CHARACTER_VE, CHARACTER_DU, ENEMY_TYPE_RV1, 9, 12, 4, 3, 1, 0, 32, 12, 240},
        {CHARACTER_VE, CHARACTER_DU, ENEMY_TYPE_RV1, 13, 8, 4, 2, 100, 0, 0, 8, 128},
        {CHARACTER_KO, CHARACTER_DU, ENEMY_TYPE_RV2, 10, 6, 6, 1, 5, 64, 16, 6, 9999},
        {CHARACTER_KO, CHARACTER_DU, ENEMY_TYPE_RV2, 7, 4, 4, 1, 4, 0, 40, 4, 180},
        {CHARACTER_KO, CHARACTER_VE, ENEMY_TYPE_RV3, 4, 11, 6, 2, 4, 0, 0, 11, 30},
        {CHARACTER_KO, CHARACTER_VE, ENEMY_TYPE_RV3, 11, 6, 6, 1, 3, 0, 0, 6, 9999},
    };
    for (const Case& c : cases) {
        EnterBossArea(5, c.first, c.second, 1);
        const int bank = GetEnemyResourceSlot(c.type);
        const ActionRecord& a = g_enemyActions[bank][c.image];
        EXPECT_EQ(a.cellCount, c.cells) << c.type << "/" << c.image;
        EXPECT_EQ(a.columns, c.columns);
        EXPECT_EQ(a.rows, c.rows);
        EXPECT_EQ(a.damage, c.damage);
        EXPECT_EQ(a.launchAngle, c.launchAngle);
        EXPECT_EQ(a.launchSpeed, (float)c.launchSpeed);
        EXPECT_EQ(a.score, 1);
        EXPECT_EQ(g_enemyFrames[bank][c.image][c.frames - 1].duration, c.lastDuration);
        EXPECT_EQ(g_enemyFrames[bank][c.image][c.frames].duration, 0);
    }
    // The aides' tables sit in bank 1 beside Rv2 and Rv3.
    EnterBossArea(5, CHARACTER_KO, CHARACTER_VE, 1);
    const int aides = GetEnemyResourceSlot(ENEMY_TYPE_AIDE20);
    EXPECT_EQ(aides, 1);
    EXPECT_EQ(g_enemyFrames[aides][6][0].anchorX, 116);
    EXPECT_EQ(g_enemyFrames[aides][8][0].boxHeight, 1200);
    EXPECT_EQ(g_enemyActions[aides][5].hurtTime, 24);
    EXPECT_EQ(g_enemyActions[aides][6].cellCount, 0);
}

// After a lost phase: the refill at idle age 1 (ScaleBossHp(6000), then the
// unscaled last-phase life), the next opening at idle age 8, then 2.
TEST_F(Stage5Test, RefillsAndAdvanceAges) {
    struct Case {
        int first, second, type;
        int last[5];
    };
    const Case cases[] = {
        {CHARACTER_VE, CHARACTER_DU, ENEMY_TYPE_RV1, {3000, 3000, 2550, 1949, 1949}},
        {CHARACTER_KO, CHARACTER_DU, ENEMY_TYPE_RV2, {3300, 3300, 2805, 2144, 3300}},
        {CHARACTER_KO, CHARACTER_VE, ENEMY_TYPE_RV3, {2500, 2500, 2125, 1624, 2500}},
    };
    const int scaled[5] = {4800, 6000, 6600, 6899, 6000};
    for (const Case& c : cases)
        for (int d = 0; d < 5; d++) {
            EnemySlot& e = Put(c.first, c.second, d, 3);
            ASSERT_EQ(e.type, c.type);
            g_bossPhase = SpecialSlot{};
            e.state = ENEMY_STATE_IDLE;
            e.hp = 0;
            e.age = 1;
            RunEnemyBehaviour(&e, 0);
            EXPECT_EQ(e.hp, scaled[d]) << c.type << " d" << d;
            EXPECT_EQ(e.maxHp, scaled[d]);
            e.age = 7;
            RunEnemyBehaviour(&e, 0);
            EXPECT_EQ(e.phasesLeft, 3);
            e.age = 8;
            RunEnemyBehaviour(&e, 0);
            EXPECT_EQ(e.phasesLeft, 2);
            EXPECT_EQ(e.state, ENEMY_STATE_ACTION);
            EXPECT_EQ(e.action, c.type == ENEMY_TYPE_RV3 ? 0 : 0);

            e.state = ENEMY_STATE_IDLE;
            e.hp = 0;
            e.age = 1;
            RunEnemyBehaviour(&e, 0);
            EXPECT_EQ(e.hp, c.last[d]) << c.type << " d" << d;
            e.age = 2;
            RunEnemyBehaviour(&e, 0);
            EXPECT_EQ(e.phasesLeft, 1);
            EXPECT_EQ(e.action, c.type == ENEMY_TYPE_RV3 ? RV3_ACTION_LAST_OPENING : 0);
        }
}

// Rv1's volley tree: aimed volleys grow 1, 5, 25, 125 and end in 125
// blasts at difficulty 4; at difficulty 0 1, 3, 9 and 9 blasts; the fourth
// generation holds 75 and 100 at difficulties 2 and 3.
TEST_F(Stage5Test, Rv1VolleyGenerations) {
    struct Case {
        int difficulty;
        std::vector<int> generations;
        int blasts;
    };
    const Case cases[] = {
        {4, {1, 5, 25, 125}, 125}, {0, {1, 3, 9}, 9},   {2, {1, 5, 25, 75}, 75},
        {3, {1, 5, 25, 100}, 100}, {1, {1, 5, 25}, 25},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Put(CHARACTER_VE, CHARACTER_DU, c.difficulty, 3);
        RunPhase(0, 500);
        ClearShots();
        e.work0 = 1; // an aimed volley
        e.image = 7;
        e.frame = 4;
        SpawnEnemyShot(&e, 0);
        // Each generation lives 48 frames; the most alive at once is its size.
        std::vector<int> seen(4, 0);
        int blasts = 0;
        for (int f = 0; f < 48 * 5 + 4; f++) {
            int alive[4] = {};
            for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_RV1, RV1_SHOT_BURST))
                alive[std::min(o->angle / 10, 3)]++;
            for (int g = 0; g < 4; g++)
                seen[g] = std::max(seen[g], alive[g]);
            blasts = std::max(blasts, Count(ENEMY_TYPE_RV1, RV1_SHOT_BLAST));
            FightFrame();
        }
        while (!seen.empty() && seen.back() == 0)
            seen.pop_back();
        EXPECT_EQ(seen, c.generations) << "difficulty " << c.difficulty;
        EXPECT_EQ(blasts, c.blasts) << "difficulty " << c.difficulty;
    }
}

// Orb 0 of action 3 fires at ages 48, 112, 176 and 240; the count of orbs
// by difficulty is 3, 4, 5, 6, 6.
TEST_F(Stage5Test, Rv1Orbs) {
    const int counts[5] = {3, 4, 5, 6, 6};
    for (int d = 0; d < 5; d++) {
        EnemySlot& e = Put(CHARACTER_VE, CHARACTER_DU, d, 2);
        RunPhase(1, 500);
        ClearShots();
        e.image = 11;
        for (int i = 0; i < counts[d]; i++)
            SpawnEnemyShot(&e, i);
        EXPECT_EQ(Count(ENEMY_TYPE_RV1, RV1_SHOT_ORB), counts[d]);
    }
    EnemySlot& e = Put(CHARACTER_VE, CHARACTER_DU, 1, 2);
    RunPhase(1, 500);
    ClearShots();
    e.image = 11;
    SpawnEnemyShot(&e, 0);
    AttackObject* orb = &g_attackObjects[0];
    std::vector<int> fired;
    for (int f = 0; f < 260; f++) {
        const int before = Count(ENEMY_TYPE_RV1, RV1_SHOT_ORB);
        const int age = orb->age;
        FightFrame();
        if (Count(ENEMY_TYPE_RV1, RV1_SHOT_ORB) > before) fired.push_back(age);
        for (AttackObject& o : g_attackObjects) // keep only the orb
            if (&o != orb) o.state = ATTACK_STATE_FREE;
    }
    EXPECT_EQ(fired, (std::vector<int>{48, 112, 176, 240}));
}

// The thirds of the last phase from 1949: the middle at 1298, the bottom at
// 649; a hit straight into the bottom keeps the top pattern.
TEST_F(Stage5Test, Rv1Thirds) {
    EnemySlot& e = Put(CHARACTER_VE, CHARACTER_DU, 3, 1);
    e.hp = e.maxHp = 1949;
    RunPhase(2, 200);
    e.work0 = RV1_THIRD_TOP;
    struct Step {
        int hp, mode;
    };
    const Step steps[] = {
        {1299, RV1_THIRD_TOP}, {1298, RV1_THIRD_MIDDLE}, {650, RV1_THIRD_MIDDLE}, {649, RV1_THIRD_BOTTOM}};
    for (const Step& s : steps) {
        e.state = ENEMY_STATE_AIR;
        e.hp = (int16_t)s.hp;
        g_bossPhase.tick = 200;
        Rv1PhaseScript3(&e, 0);
        EXPECT_EQ(e.work0, s.mode) << s.hp;
    }
    e.work0 = RV1_THIRD_TOP;
    e.hp = 100;
    Rv1PhaseScript3(&e, 0);
    EXPECT_EQ(e.work0, RV1_THIRD_TOP) << "a skipped middle third keeps the top pattern";
}

// Mended: a life maximum below 3 leaves no thirds to divide by; the thirds
// are then counted in single points instead of faulting.
TEST_F(Stage5Test, ThirdsOfATinyMaximum) {
    struct Case {
        int first, second, phase;
        void (*script)(EnemySlot*, int);
    };
    const Case cases[] = {{CHARACTER_VE, CHARACTER_DU, 2, Rv1PhaseScript3},
                          {CHARACTER_KO, CHARACTER_DU, 2, Rv2PhaseScript3}};
    for (const Case& c : cases) {
        EnemySlot& e = Put(c.first, c.second, 1, 1);
        RunPhase(c.phase, 200);
        e.maxHp = 2;
        e.hp = 1;
        e.work0 = 1; // the middle third
        c.script(&e, 0);
        EXPECT_EQ(e.work0, 0) << "HP 1 of 2 is the bottom";
    }
}

// Mended: a character above the top edge gives the glide height 200.
TEST_F(Stage5Test, Rv1GlideHeightClampedAsSigned) {
    EnemySlot& e = Put(CHARACTER_VE, CHARACTER_DU, 1, 2);
    RunPhase(1, 0);
    g_players[g_activePlayer].y = -40;
    Rv1PhaseScript2(&e, 0);
    EXPECT_EQ(e.work0, 200);
    g_players[g_activePlayer].y = 350.7f;
    Rv1PhaseScript2(&e, 0);
    EXPECT_EQ(e.work0, 350);
}

// Mended: a satellite in object 300 makes homing (selector 1) and spray
// (selector 2) bullets that carry its index.
TEST_F(Stage5Test, Rv1SatelliteBeyondObject99) {
    EnemySlot& e = Put(CHARACTER_VE, CHARACTER_DU, 4, 1);
    RunPhase(2, 200);
    ClearShots();
    for (int i = 0; i < 300; i++) {
        g_attackObjects[i].state = ATTACK_STATE_SPENT; // fill the pool below 300
        g_attackObjects[i].owner = ATTACK_OWNER_PLAYER;
    }
    e.image = 12;
    e.frame = 0;
    SpawnEnemyShot(&e, 20); // a bottom-third satellite
    AttackObject& sat = g_attackObjects[300];
    ASSERT_EQ(sat.ownerAction, RV1_SHOT_SATELLITE);
    ASSERT_EQ(sat.state, 2);
    for (int i = 0; i < 300; i++)
        g_attackObjects[i].state = ATTACK_STATE_FREE;
    sat.age = 128 + 240; // u mod P = 0 next: the homing burst comes at once
    bool homing = false, spray = false;
    for (int f = 0; f < 12; f++) {
        FightFrame();
        for (AttackObject* o : ShotsOfKind(ENEMY_TYPE_RV1, RV1_SHOT_SATELLITE)) {
            if (o->state != ATTACK_STATE_ACTIVE) continue;
            if (o->param0 == RV1_CHILD_HOMING) homing = true;
            if (o->param0 == RV1_CHILD_SPRAY) {
                spray = true;
                EXPECT_EQ(o->param1, 300);
            }
        }
    }
    EXPECT_TRUE(homing);
    EXPECT_TRUE(spray);
}

// Mended: a streak that finds no star heads for object 0 but leaves it
// untouched.
TEST_F(Stage5Test, Rv2StreakWithoutStarLeavesObject0) {
    EnemySlot& e = Put(CHARACTER_KO, CHARACTER_DU, 1, 3);
    RunPhase(0, 200);
    ClearShots();
    AttackObject& other = g_attackObjects[0];
    other.state = ATTACK_STATE_ACTIVE;
    other.owner = ATTACK_OWNER_PLAYER;
    other.param0 = 7;
    other.param1 = 3;
    other.x = e.x;
    other.y = e.y - 16;
    const AttackObject before = other;
    e.image = 7;
    SpawnEnemyShot(&e, 160);
    AttackObject& streak = g_attackObjects[1];
    ASSERT_EQ(streak.param0, 0) << "no star: it heads for object 0";
    Rv2MoveShot(&streak); // it arrives at object 0 and looks for the next star
    EXPECT_EQ(0, std::memcmp(&before, &other, sizeof other));
}

// Firing on the boss's behalf returns slot 0 byte for byte: Rv2's aide,
// Rv3's satellite and its emitter.
TEST_F(Stage5Test, AidesAndEmitterReturnSlot0) {
    {
        EnemySlot& e = Put(CHARACTER_KO, CHARACTER_DU, 1, 1);
        RunPhase(2, 200);
        e.work0 = RV2_THIRD_MIDDLE;
        SpawnBossAreaEnemy(9); // a drifting aide
        EnemySlot& aide = g_enemySlots[9];
        aide.state = ENEMY_STATE_AIR;
        aide.work0 = AIDE21_ATTACK;
        aide.age = 42;
        const EnemySlot before = e;
        Aide21Behaviour(&aide, 9);
        EXPECT_EQ(0, std::memcmp(&before, &e, sizeof e));
        EXPECT_EQ(Count(ENEMY_TYPE_RV2, RV2_SHOT_AIDE_BULLET), 1);
    }
    {
        EnemySlot& e = Put(CHARACTER_KO, CHARACTER_VE, 1, 1);
        RunPhase(2, 200);
        StartEnemyAction(&e, RV3_ACTION_SATELLITES);
        e.age = 200;
        SpawnBossAreaEnemy(1);
        EnemySlot& sat = g_enemySlots[1];
        sat.state = ENEMY_STATE_AIR;
        sat.age = 65 + 128;
        const EnemySlot before = e;
        Aide20Behaviour(&sat, 1);
        EXPECT_EQ(0, std::memcmp(&before, &e, sizeof e));
        EXPECT_EQ(Count(ENEMY_TYPE_RV3, RV3_SHOT_BULLET), 4);
    }
}

// A type-21 aide is knocked away by exactly 50 damage, in any mode.
TEST_F(Stage5Test, Aide21KnockedAwayAt50Damage) {
    for (int mode : {AIDE21_APPROACH, AIDE21_ATTACK}) {
        EnemySlot& e = Put(CHARACTER_KO, CHARACTER_DU, 1, 1);
        e.work0 = RV2_THIRD_TOP;
        SpawnBossAreaEnemy(2);
        EnemySlot& aide = g_enemySlots[2];
        aide.work0 = (uint16_t)mode;
        aide.hp = 8951;
        Aide21Behaviour(&aide, 2);
        EXPECT_NE(aide.work0, AIDE21_KNOCKED_AWAY);
        aide.work0 = (uint16_t)mode;
        aide.hp = 8950;
        Aide21Behaviour(&aide, 2);
        EXPECT_EQ(aide.work0, AIDE21_KNOCKED_AWAY) << mode;
        EXPECT_LT(aide.vy, -7.0f);
    }
}

// The glide that opens Rv3's last phase ends before age 100 of its long
// frame even from an arena edge, so the phase starts there and the charge
// at 179.
TEST_F(Stage5Test, Rv3GlideEndsBeforeAge100) {
    for (float x : {16.0f, 784.0f})
        for (float y : {40.0f, 464.0f}) {
            EnemySlot& e = Put(CHARACTER_KO, CHARACTER_VE, 1, 2, x, y);
            g_bossPhase = SpecialSlot{};
            e.state = ENEMY_STATE_IDLE;
            e.hp = 100;
            e.age = 1;
            RunEnemyBehaviour(&e, 0);
            ASSERT_EQ(e.action, RV3_ACTION_LAST_OPENING);
            int stillAt = -1;
            for (int f = 0; f < 400 && e.action == RV3_ACTION_LAST_OPENING; f++) {
                FightFrame();
                if (stillAt < 0 && e.frame == 2 && e.vx == 0.0f && e.vy == 0.0f) stillAt = e.age;
            }
            EXPECT_GE(stillAt, 0);
            EXPECT_LT(stillAt, 100) << x << "," << y;
            EXPECT_EQ(e.action, RV3_ACTION_SATELLITES);
            EXPECT_EQ(g_bossPhase.kind, 2);
        }
}

} // namespace
