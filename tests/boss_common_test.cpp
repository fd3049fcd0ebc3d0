// What the boss fights share: firing through slot 0 with the slot put back
// byte for byte, the damping, easing and hover of a flying boss, and the
// sparks that gather on a charging boss, drawn direction first.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "boss/boss.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "support/boss_world.h"

namespace {

using BossCommon = BossWorld;

TEST_F(BossCommon, FiringThroughSlot0PutsItBackByteForByte) {
    EnterBossArea(1);
    SpawnBossAreaEnemy(0);
    EnemySlot& wix = g_enemySlots[0];
    wix.x = 123.25f;
    wix.work0 = 7;
    EnemySlot before;
    std::memcpy(&before, &wix, sizeof before);
    BossSlotLoan loan;
    EnemySlot* s = BorrowBossSlot(&loan);
    ASSERT_EQ(s, &g_enemySlots[0]);
    s->x = 300.0f;
    s->y = 100.0f;
    s->state = ENEMY_STATE_ACTION;
    s->image = 14;
    s->frame = 0;
    s->facing = 0;
    FireFromBossSlot(0, 4);
    ReturnBossSlot(&loan);
    EXPECT_EQ(std::memcmp(&before, &wix, sizeof before), 0);
    const auto bombs = ShotsOfKind(ENEMY_TYPE_WIX, 14);
    ASSERT_EQ(bombs.size(), 4u);
    for (const AttackObject* o : bombs) {
        EXPECT_EQ(o->x, 300.0f) << "placed from the borrowed slot";
        EXPECT_EQ(o->y, 100.0f - 64);
        EXPECT_EQ(o->ownerIndex, 0);
    }
}

TEST_F(BossCommon, DampEaseAndBob) {
    EnemySlot e{};
    e.vx = 1.0f;
    e.vy = -0.55f;
    DampBossVelocity(&e, 0.9, 0.5);
    EXPECT_EQ(e.vx, (float)(1.0f * 0.9));
    EXPECT_EQ(e.vy, 0.0f) << "below the floor once damped";
    e.x = 100.5f;
    e.y = 50.0f;
    e.state = ENEMY_STATE_AIR;
    ApproachBossPoint(&e, 700, 200, 0.05);
    EXPECT_EQ(e.state, ENEMY_STATE_MOVE);
    EXPECT_EQ(e.vx, (float)((700.0f - 100.5f) * 0.05));
    EXPECT_EQ(e.vy, (float)((200.0f - 50.0f) * 0.05));
    e.state = ENEMY_STATE_ACTION;
    ApproachBossPoint(&e, 0, 0, 0.5);
    EXPECT_EQ(e.state, ENEMY_STATE_ACTION) << "only idle or airborne bosses take to flying";
    // The hover takes over only from a near-still vertical speed: up to the
    // double 0.3, which the single-precision 0.3 (a hair above) passes, so
    // a hover that reaches its full ±0.3 holds that speed from then on.
    e.vy = 0.29f;
    BobBoss(&e, 64 + 256);
    EXPECT_EQ(e.vy, (float)(0.3 * g_negSinTable[64] / 256));
    EXPECT_EQ(e.vy, -0.3f);
    BobBoss(&e, 0);
    EXPECT_EQ(e.vy, -0.3f);
    e.vy = 0.1f;
    BobBoss(&e, 0);
    EXPECT_EQ(e.vy, 0.0f);
}

TEST_F(BossCommon, ConvergingSparksDrawDirectionThenSpeed) {
    EnemySlot e{};
    e.x = 400.0f;
    e.y = 300.0f;
    SeedRandom(5);
    int directions[4];
    float speeds[4];
    for (int k = 0; k < 4; k++) {
        directions[k] = 64 * k + GetRandomUpTo(63);
        speeds[k] = (float)(7 + 0.4 * GetRandomUpTo(24));
    }
    SeedRandom(5);
    SpawnConvergingSparks(&e, EFFECT_SPARK_C, 24);
    for (int k = 0; k < 4; k++) {
        const Effect& s = g_effects[k];
        EXPECT_EQ(s.kind, EFFECT_SPARK_C);
        EXPECT_EQ(s.life, 24);
        EXPECT_EQ(s.direction, directions[k]);
        EXPECT_EQ(s.speed, speeds[k]);
        // Started 24 steps out so it reaches the point as it dies.
        EXPECT_NEAR(s.x + 24 * s.vx, 400.0f, 1e-3);
        EXPECT_NEAR(s.y + 24 * s.vy, 300.0f - 16, 1e-3);
    }
    EXPECT_EQ(g_effects[4].active, 0);
}

} // namespace
