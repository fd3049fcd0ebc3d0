// The homing prediction of the tag-in dash leaves the game as it was; move
// and slot numbers kept in records are checked before they index a table.
#include <cstring>
#include <vector>

#include "support/player_world.h"

namespace {

// A downed target flying left at 8 px a frame from x 300, toward Ko's aim
// point 8 px in front of him, with a heavy fall whose trail draws a random
// number on odd ages.
void SetUpFlyingTarget(bool drawsRandom) {
    g_enemySlotCount = 1;
    EnemySlot& e = g_enemySlots[0];
    e.state = ENEMY_STATE_DOWN;
    e.airborne = 1;
    e.x = 300.0f;
    e.y = 300.0f;
    e.vx = -8.0f;
    e.vy = -6.0f;
    e.age = 1;
    e.heavyFall = drawsRandom ? 1 : 0;
    e.knockback = KNOCKBACK_STUN;
    g_chainTarget = 0;
    g_partnerMode = PARTNER_MODE_STAY;
}

struct Snapshot {
    std::vector<unsigned char> records, objects, slots;
    Snapshot() {
        auto take = [](std::vector<unsigned char>& v, const void* p, size_t n) {
            v.assign((const unsigned char*)p, (const unsigned char*)p + n);
        };
        take(records, &g_records, sizeof g_records);
        take(objects, g_attackObjects, sizeof g_attackObjects);
        take(slots, g_enemySlots, sizeof g_enemySlots);
    }
    bool operator==(const Snapshot& o) const {
        return records == o.records && objects == o.objects && slots == o.slots;
    }
};

} // namespace

// The prediction finds the crossing (about 21 steps at 8 px a frame) and
// aims the homing jump there; the real game is untouched.
TEST_F(PlayerWorld, HomingPredictionHasNoSideEffects) {
    SetUpFlyingTarget(true);
    g_chainCount = 5;
    g_specialGauge = 1234;
    g_shakeTimer = 3;
    const Snapshot before;
    SetPad(PAD_TAG);
    StartTagInDash(&P(0));
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_EQ(g_shakeTimer, 3);
    EXPECT_EQ(g_enemyFlightPrediction, 0);
    EXPECT_EQ(P(0).state, PLAYER_STATE_AIR);
    EXPECT_EQ(P(0).preJumpTimer, 8);
    EXPECT_EQ(P(0).dashKind, DASH_KIND_HOMING);
    EXPECT_EQ(P(0).airDashUsed, 1);
    EXPECT_GE(P(0).homingTime, 18);
    EXPECT_LE(P(0).homingTime, 23);
    EXPECT_GT(P(0).homingCurve, 0.0f);
    EXPECT_LE(P(0).homingCurve, 0.06f);
    EXPECT_LT(P(0).homingTargetY, 400.0f);
}

// Decision: the prediction runs the down-state update frame by frame, so the
// random draws that update makes are made as in any frame it runs; only their
// effects are not spawned. Without a heavy fall the update draws nothing.
TEST_F(PlayerWorld, HomingPredictionKeepsTheDownStateDraws) {
    struct Case {
        bool drawsRandom;
        bool streamMoved;
    };
    const Case cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawsRandom);
        SetUp();
        SetUpFlyingTarget(c.drawsRandom);
        SeedRandom(77);
        const int untouched = GetRandomUpTo(1 << 30);
        SeedRandom(77);
        SetPad(PAD_TAG);
        StartTagInDash(&P(0));
        const int next = GetRandomUpTo(1 << 30);
        EXPECT_EQ(next != untouched, c.streamMoved);
    }
}

TEST_F(PlayerWorld, FailedPredictionFallsBackToTheStraightHomingDash) {
    SetUpFlyingTarget(false);
    g_enemySlots[0].vx = -1.0f; // lands long before it crosses the aim point
    SetPad(PAD_TAG);
    StartTagInDash(&P(0));
    EXPECT_EQ(P(0).state, PLAYER_STATE_DASH);
    EXPECT_EQ(P(0).dashKind, DASH_KIND_HOMING);
}

TEST_F(PlayerWorld, NoLaunchHitboxRidesARealEnemyDuringThePrediction) {
    g_enemyFlightPrediction = 1;
    SpawnLaunchHitbox(100.0f, 100.0f, 0, 3);
    EXPECT_EQ(g_attackObjects[0].state, ATTACK_STATE_FREE);
    g_enemyFlightPrediction = 0;
    SpawnLaunchHitbox(100.0f, 100.0f, 0, 3);
    const AttackObject& obj = g_attackObjects[0];
    EXPECT_EQ(obj.state, ATTACK_STATE_ACTIVE);
    EXPECT_EQ(obj.ownerType, CHARACTER_LAUNCH);
    EXPECT_EQ(obj.ownerIndex, 2);
    EXPECT_EQ(obj.param0, 3);
    EXPECT_EQ(obj.round, 1);
    EXPECT_EQ(obj.hitEnemy[3], 1);
    EXPECT_EQ(obj.width, 48);
}

TEST_F(PlayerWorld, MoveOfAnActionBelowTheMovesIsNoMove) {
    const struct {
        int action, move;
    } cases[] = {{0, INDEX_NONE}, {6, INDEX_NONE}, {7, 0}, {22, 15}, {31, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(MoveOfAction(c.action), c.move) << c.action;
}

// Objects whose kept numbers point outside the tables are dropped by the pass
// instead of reading past them.
TEST_F(PlayerWorld, ObjectsWithBadNumbersAreDropped) {
    struct Case {
        const char* name;
        uint16_t ownerIndex;
        uint8_t ownerAction, ownerFrame;
        int16_t param0;
    };
    const Case cases[] = {
        {"launch hitbox carried by no slot", 2, 7, 0, INDEX_NONE},
        {"launch hitbox with a negative slot", 2, 7, 0, -1},
        {"owner past the records", 7, 7, 0, 0},
        {"action past the table", 0, 200, 0, 0},
        {"frame past the table", 0, 7, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AttackObject& obj = g_attackObjects[5];
        obj.state = ATTACK_STATE_ACTIVE;
        obj.owner = ATTACK_OWNER_PLAYER;
        obj.ownerType = c.ownerIndex == 2 ? CHARACTER_LAUNCH : CHARACTER_KO;
        obj.ownerIndex = c.ownerIndex;
        obj.ownerAction = c.ownerAction;
        obj.ownerFrame = c.ownerFrame;
        obj.freeFlying = 1;
        obj.param0 = c.param0;
        UpdateAttackObjects();
        EXPECT_EQ(obj.state, ATTACK_STATE_FREE);
    }
}

TEST_F(PlayerWorld, LaunchHitboxRidesItsCarrierUntilItLands) {
    g_enemySlotCount = 2;
    EnemySlot& carrier = g_enemySlots[1];
    carrier.state = ENEMY_STATE_DOWN;
    carrier.airborne = 1;
    carrier.age = 5;
    carrier.x = 200.0f;
    carrier.y = 150.0f;
    SpawnLaunchHitbox(carrier.x, carrier.y, 0, 1);
    carrier.x = 230.0f;
    UpdateAttackObjects();
    EXPECT_EQ(g_attackObjects[0].x, 230.0f);
    EXPECT_EQ(g_attackObjects[0].state, ATTACK_STATE_ACTIVE);
    carrier.airborne = 0;
    UpdateAttackObjects();
    EXPECT_EQ(g_attackObjects[0].state, ATTACK_STATE_FREE);
}

TEST_F(PlayerWorld, BufferedMoveIdPastTheTablesStartsNothing) {
    Frame(PAD_ATTACK);
    ASSERT_EQ(P(0).state, PLAYER_STATE_ATTACK);
    StartPlayerMove(&P(0), 40);
    EXPECT_EQ(P(0).move, KO_MOVE_STRIKE_1);
    P(0).move = 60; // as a script could leave it
    Frame();
    EXPECT_EQ(P(0).state, PLAYER_STATE_STAND);
}
