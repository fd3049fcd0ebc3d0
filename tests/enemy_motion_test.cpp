// The motion helpers: the overlap tests of every hit, the averages used as
// friction, the acceleration window and the homing step of steered shots,
// and the proximity test over the enemy slots.
#include <gtest/gtest.h>

#include <cstring>

#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"
#include "support/stage_fixture.h"

namespace {

// SetUp builds the trig tables that ExpectAimedAt reads, and clears the chain target so a
// player-owned shot has nothing to steer at unless a case sets one.
class MotionHelpers : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStageState();
        InitTrigTables();
        g_chainTarget = INDEX_NONE;
    }
    void TearDown() override { ResetStageState(); }
};

// The cases show that boxes overlap only when |dx| < aw + bw and |dy| < ah + bh, so the sizes act
// as half-extents around the positions. For example, 130 − 100 = 30 = 14 + 16 only touches, while
// 29 overlaps.
TEST_F(MotionHelpers, BoxOverlapIsStrict) {
    struct Case {
        float ax, ay, bx, by;
        int aw, ah, bw, bh;
        bool overlap;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 10, 10, 10, 10, true, "same box"},
        {0, 0, 20, 0, 10, 10, 10, 10, false, "right edges coincide"},
        {0, 0, -20, 0, 10, 10, 10, 10, false, "left edges coincide"},
        {0, 0, 0, 20, 10, 10, 10, 10, false, "bottom edges coincide"},
        {0, 0, 0, -20, 10, 10, 10, 10, false, "top edges coincide"},
        {0, 0, 19.5f, 0, 10, 10, 10, 10, true, "half a pixel in"},
        {0, 0, 0, -19.9f, 10, 10, 10, 10, true, "a fraction in from above"},
        {100, 50, 130, 50, 14, 14, 16, 16, false, "wide apart"},
        {100, 50, 129, 50, 14, 14, 16, 16, true, "one pixel in"},
        {0, 0, 5, 30, 40, 4, 4, 25, false, "overlap across, apart down"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestBoxOverlap(c.ax, c.ay, c.bx, c.by, c.aw, c.ah, c.bw, c.bh), c.overlap) << c.what;
}

// Positions are cut toward zero before the distance is measured, and the distance must be strictly
// less than r. So (3, 4) is not within 5, and 2.9 becomes 2, which is not within 2.
TEST_F(MotionHelpers, RadiusTestTruncatesThePositionsFirst) {
    struct Case {
        float x1, y1, x2, y2;
        int r;
        bool within;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, false, "radius 0 is never within"},
        {0.9f, 0.9f, 0, 0, 1, true, "under a pixel apart counts as 0"},
        {-0.5f, 0, 0.5f, 0, 1, true, "truncated toward zero on both sides"},
        {3, 4, 0, 0, 5, false, "distance equal to r"},
        {3, 4, 0, 0, 6, true, "inside"},
        {2.9f, 0, 0, 0, 2, false, "2.9 counts as 2, not inside 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWithinRadius(c.x1, c.y1, c.x2, c.y2, c.r), c.within) << c.what;
}

// The results match (a·wa + b·wb) / (wa + wb). For example, 10·4/5 = 8 and 13·12/13 = 12.
// BlendVector applies the same average to each component: (2 + 6)/2 = 4, (−4 + 4)/2 = 0, then (4·3
// + 0)/4 = 3.
TEST_F(MotionHelpers, WeightedAverageAndBlend) {
    EXPECT_FLOAT_EQ(ComputeWeightedAverage(10.0f, 0.0f, 4, 1), 8.0f) << "keeps four fifths";
    EXPECT_FLOAT_EQ(ComputeWeightedAverage(13.0f, 0.0f, 12, 1), 12.0f) << "loses a thirteenth";
    EXPECT_FLOAT_EQ(ComputeWeightedAverage(1.0f, 3.0f, 1, 1), 2.0f);
    float vx = 2.0f, vy = -4.0f;
    BlendVector(&vx, &vy, 6.0f, 4.0f, 1, 1);
    EXPECT_FLOAT_EQ(vx, 4.0f);
    EXPECT_FLOAT_EQ(vy, 0.0f);
    BlendVector(&vx, &vy, 0.0f, 0.0f, 3, 1);
    EXPECT_FLOAT_EQ(vx, 3.0f);
}

// With the bounds 16 and 36, only ages 17 to 35 scale vx, vy and speed by 1.5, so 2 becomes 3 and
// 3 becomes 4.5. The loop runs from 14 to 38 to cover both sides of each excluded end.
TEST_F(MotionHelpers, ScaleWindowIsOpenAtBothEnds) {
    for (int age = 14; age <= 38; age++) {
        AttackObject obj{};
        obj.age = age;
        obj.vx = 2.0f;
        obj.vy = -1.0f;
        obj.speed = 3.0f;
        ScaleShotVelocityInWindow(&obj, 1.5f, 16, 36);
        const bool inside = age >= 17 && age <= 35;
        EXPECT_FLOAT_EQ(obj.vx, inside ? 3.0f : 2.0f) << age;
        EXPECT_FLOAT_EQ(obj.vy, inside ? -1.5f : -1.0f) << age;
        EXPECT_FLOAT_EQ(obj.speed, inside ? 4.5f : 3.0f) << age;
    }
}

// The velocity a full turn (keep 0, turn 1) gives toward a target point.
void ExpectAimedAt(const AttackObject& obj, float x, float y, float tx, float ty, const char* what) {
    // Positions are cut to int before the direction is taken. The table index is (257 − direction)
    // mod 256, and each component is speed times the table entry over 256.
    const int a = (257 - GetDirectionBetween((int)x, (int)y, (int)tx, (int)ty)) % 256;
    EXPECT_FLOAT_EQ(obj.vx, obj.speed * g_cosTable[a] / 256) << what;
    EXPECT_FLOAT_EQ(obj.vy, obj.speed * g_negSinTable[a] / 256) << what;
    // The velocity is scaled by 1000 before the int casts, so fractional components still give the
    // direction of the angle that must be drawn.
    const int drawn = (257 - GetDirectionBetween(0, 0, (int)(1000 * obj.vx), (int)(1000 * obj.vy))) % 256;
    EXPECT_EQ(obj.angle, drawn) << what << ": the drawn angle follows the new velocity";
}

// A shot at (300, 200) moving straight down at 3, with speed 5 and age 10, which lies inside the
// windows the tests pass to SteerShotToTarget.
AttackObject Shot(uint8_t owner) {
    AttackObject obj{};
    obj.owner = owner;
    obj.x = 300.0f;
    obj.y = 200.0f;
    obj.vx = 0.0f;
    obj.vy = 3.0f;
    obj.speed = 5.0f;
    obj.age = 10;
    return obj;
}

// Each possible target is placed apart from the others: slot 3 as the chain target, slot 5 as
// named by param0, player 0 as named by ownerIndex, and player 1 as both the active character and
// param1.
TEST_F(MotionHelpers, SteeringSelectorsPickTheirTargets) {
    g_enemySlots[3].x = 500.0f;
    g_enemySlots[3].y = 100.0f;
    g_enemySlots[5].x = 120.0f;
    g_enemySlots[5].y = 420.0f;
    g_players[0].x = 40.0f;
    g_players[0].y = 300.0f;
    g_players[1].x = 650.0f;
    g_players[1].y = 420.0f;
    g_activePlayer = 1;
    g_enemySlotCount = 6; // slot 5 in play
    struct Case {
        uint8_t owner;
        float tx, ty;
        const char* what;
    };
    const Case cases[] = {
        {ATTACK_OWNER_PLAYER, 500.0f, 100.0f, "the chain target"},
        {ATTACK_OWNER_ENEMY, 650.0f, 404.0f, "the active character, 16 px above its feet"},
        {ATTACK_STEER_OWNER_PLAYER, 40.0f, 300.0f, "player record ownerIndex"},
        {ATTACK_STEER_ENEMY, 120.0f, 420.0f, "enemy slot param0"},
        {ATTACK_STEER_PLAYER, 650.0f, 420.0f, "player record param1"},
        {ATTACK_STEER_POINT, 700.0f, 55.0f, "the packed point"},
    };
    for (const Case& c : cases) {
        g_chainTarget = 3;
        AttackObject obj = Shot(c.owner);
        obj.ownerIndex = 0;
        obj.param0 = 5;
        obj.param1 = 1;
        obj.targetPoint = 700 * 1000 + 55;
        // Window 0 to 100, keep 0 and turn 1, which is the full turn that ExpectAimedAt expects.
        // targetPoint packs x·1000 + y, so 700·1000 + 55 is (700, 55).
        SteerShotToTarget(&obj, 0, 100, 0, 1);
        ExpectAimedAt(obj, 300.0f, 200.0f, c.tx, c.ty, c.what);
    }
}

// A full-turn copy gives the aimed velocity. With keep 1 and turn 1, each of the three calls must
// cut the remaining gap to that velocity in half. The target lies straight below the shot, so the
// aimed velocity is worked out once and reused.
TEST_F(MotionHelpers, EqualWeightsHalveTheDifferenceEachFrame) {
    AttackObject obj = Shot(ATTACK_STEER_POINT);
    obj.targetPoint = 300 * 1000 + 600; // straight below
    AttackObject aimed = obj;
    SteerShotToTarget(&aimed, 0, 100, 0, 1);
    const float tx = aimed.vx, ty = aimed.vy;
    for (int k = 0; k < 3; k++) {
        const float dx = obj.vx - tx, dy = obj.vy - ty;
        SteerShotToTarget(&obj, 0, 100, 1, 1);
        EXPECT_NEAR(obj.vx - tx, dx / 2, 1e-5) << k;
        EXPECT_NEAR(obj.vy - ty, dy / 2, 1e-5) << k;
    }
}

// The whole object is compared byte for byte, so angle 77 and the other fields must stay as they
// were. The window 8 to 64 excludes both of its ends.
TEST_F(MotionHelpers, SteeringOutsideItsWindowOrWithoutATargetChangesNothing) {
    struct Case {
        uint8_t owner;
        int age;
        int chainTarget, ownerIndex, param0, param1;
        const char* what;
    };
    const Case cases[] = {
        {ATTACK_STEER_POINT, 8, 3, 0, 0, 0, "age at the window's start"},
        {ATTACK_STEER_POINT, 64, 3, 0, 0, 0, "age at the window's end"},
        {ATTACK_OWNER_PLAYER, 10, INDEX_NONE, 0, 0, 0, "no chain target"},
        {ATTACK_STEER_ENEMY, 10, 3, 0, INDEX_NONE, 0, "param0 names no slot"},
        {ATTACK_STEER_ENEMY, 10, 3, 0, -1, 0, "param0 negative"},
        {ATTACK_STEER_ENEMY, 10, 3, 0, 4, 0, "param0 past the slots in play"},
        {ATTACK_STEER_OWNER_PLAYER, 10, 3, 7, 0, 0, "ownerIndex past the records"},
        {ATTACK_STEER_PLAYER, 10, 3, 0, 0, -1, "param1 negative"},
        {5, 10, 3, 0, 0, 0, "an owner that selects nothing"},
    };
    // Slot 4 is given a position but lies at the count, so "param0 past the slots in play" must
    // not reach it.
    g_enemySlotCount = 4;
    g_enemySlots[4].x = 500.0f; // a stale slot past the count
    for (const Case& c : cases) {
        // The casts carry INDEX_NONE and −1 into the object's fields as they are, so the invalid
        // indexes reach SteerShotToTarget.
        g_chainTarget = (uint16_t)c.chainTarget;
        AttackObject obj = Shot(c.owner);
        obj.age = c.age;
        obj.angle = 77;
        obj.ownerIndex = (uint16_t)c.ownerIndex;
        obj.param0 = (int16_t)c.param0;
        obj.param1 = (int16_t)c.param1;
        obj.targetPoint = 50 * 1000 + 50;
        const AttackObject before = obj;
        SteerShotToTarget(&obj, 8, 64, 0, 1);
        EXPECT_EQ(std::memcmp(&obj, &before, sizeof obj), 0) << c.what;
    }
}

// A free slot and a slot past the count sit right at the point, yet neither counts. Slot 3 is at
// (130, 140), exactly 50 away, which fails the strict test at 50 and passes at 51. 100.9 is cut to
// 100, which gives the same distance.
TEST_F(MotionHelpers, NearTestSeesOnlyOccupiedSlotsBelowTheCount) {
    g_enemySlotCount = 4;
    g_enemySlots[1].state = ENEMY_STATE_FREE; // free: never near
    g_enemySlots[1].x = 100.0f;
    g_enemySlots[1].y = 100.0f;
    g_enemySlots[6].state = ENEMY_STATE_IDLE; // stale data past the count
    g_enemySlots[6].x = 100.0f;
    g_enemySlots[6].y = 100.0f;
    EXPECT_FALSE(IsAnyEnemyNear(100.0f, 100.0f, 50));
    g_enemySlots[3].state = ENEMY_STATE_MOVE;
    g_enemySlots[3].x = 130.0f;
    g_enemySlots[3].y = 140.0f;
    EXPECT_FALSE(IsAnyEnemyNear(100.0f, 100.0f, 50)) << "50 away is not inside 50";
    EXPECT_TRUE(IsAnyEnemyNear(100.0f, 100.0f, 51));
    EXPECT_TRUE(IsAnyEnemyNear(100.9f, 100.9f, 51)) << "positions truncated";
}

} // namespace
