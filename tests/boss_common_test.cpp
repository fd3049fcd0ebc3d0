// What the boss fights share: firing through slot 0 with the slot put back
// byte for byte, the damping, easing and hover of a flying boss, and the
// sparks that gather on a charging boss, drawn direction first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "boss/boss.h"
#include "boss/lst.h"
#include "boss/rv3.h"
#include "boss/wix.h"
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
    // The hover takes over only from a near-still vertical speed, up to the
    // bob's own full swing: a hover that reaches ±0.3 (the single-precision
    // value) swings on; anything faster is left alone.
    e.vy = 0.29f;
    BobBoss(&e, 64 + 256);
    EXPECT_EQ(e.vy, (float)(0.3 * g_negSinTable[64] / 256));
    EXPECT_EQ(e.vy, -0.3f);
    BobBoss(&e, 0);
    EXPECT_EQ(e.vy, 0.0f) << "the full swing bobs on";
    e.vy = 0.31f;
    BobBoss(&e, 64);
    EXPECT_EQ(e.vy, 0.31f) << "a faster motion is left alone";
}

// A boss hovering through a long frame of an action bobs up and down about
// where it started: its vertical speed keeps swinging both ways, also after
// the bob has reached its full speed, and it does not drift off.
TEST_F(BossCommon, LongHoverKeepsBobbing) {
    struct Case {
        const char* name;
        int stage, first, second, action, frame, ticks;
    } cases[] = {
        {"Wix's pillar drops", 1, CHARACTER_KO, CHARACTER_VE, WIX_ACTION_PILLARS, 8, 289},
        {"Rv3's emitter", 5, CHARACTER_KO, CHARACTER_VE, RV3_ACTION_EMITTER, 3, 399},
        {"Lst's orbit centres", 6, CHARACTER_KO, CHARACTER_VE, LST_ACTION_ORBIT, 7, 159},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterBossArea(c.stage, c.first, c.second, 1);
        SpawnBossAreaEnemy(0);
        RunPhase(1, 200);
        EnemySlot& e = g_enemySlots[0];
        StartEnemyAction(&e, c.action);
        e.frame = (uint8_t)c.frame;
        e.age = 1;
        e.x = 400.0f;
        e.y = 250.0f;
        e.vx = e.vy = 0.0f;
        e.airborne = 1;
        float low = e.y, high = e.y, slowest = 0.0f, fastest = 0.0f;
        for (int i = 0; i < c.ticks; i++) {
            FightFrame();
            ASSERT_EQ(e.action, c.action);
            ASSERT_EQ(e.frame, c.frame) << "still in the hovering frame";
            low = std::min(low, e.y);
            high = std::max(high, e.y);
            slowest = std::min(slowest, e.vy);
            fastest = std::max(fastest, e.vy);
        }
        // A full swing of ±0.3 over 128 frames moves it about 12 px.
        EXPECT_GT(low, 250.0f - 14) << "no climb";
        EXPECT_LT(high, 250.0f + 14) << "no sink";
        EXPECT_LT(slowest, -0.29f);
        EXPECT_GT(fastest, 0.29f) << "the bob swings back down";
    }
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
