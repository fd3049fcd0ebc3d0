// The drawing of Wix's and Hul's shots through the draw-call log: the
// pillar's three stages, a doubled beam with its flash, the bomb's muzzle
// flash that draws its picture as it is drawn, and Hul's ring shots.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "boss/boss.h"
#include "enemy/enemy_types.h"
#include "platform/platform_host.h"
#include "stage/camera.h"
#include "support/boss_world.h"
#include "support/fake_sheets.h"

namespace {

constexpr double kStep = 0.0245436875;

class BossShotDraw : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        EnterBossArea(1);
        SpawnBossAreaEnemy(0);
        g_enemySlots[0].x = 500.0f;
        g_enemySlots[0].y = 300.0f;
        g_enemySlots[0].facing = 0;
        sheets.Fake({15, 82, 84, 88, 90, 91, 92, 93});
        g_zoom = 1.0;
        g_cameraX = g_cameraY = 0.0;
        EnableDrawLog(true);
    }
    void TearDown() override {
        EnableDrawLog(false);
        sheets.Restore();
        SetBlendMode(BLEND_MODE_NONE, 255);
        BossWorld::TearDown();
    }
    // A live shot of a kind of a type at (x, y), owned by slot 0 or 1.
    static AttackObject& Shot(int type, int kind, float x, float y, int age,
                              int state = ATTACK_STATE_ACTIVE) {
        AttackObject& o = g_attackObjects[2];
        o = AttackObject{};
        o.owner = ATTACK_OWNER_ENEMY;
        o.ownerType = (uint8_t)type;
        o.ownerIndex = type == ENEMY_TYPE_HUL ? 1 : 0;
        o.ownerAction = (uint8_t)kind;
        o.selfIndex = 2;
        o.state = (uint8_t)state;
        o.x = x;
        o.y = y;
        o.age = age;
        return o;
    }
    static std::vector<DrawLogEntry> Draw(AttackObject& o) {
        ClearDrawLog();
        DrawEnemyShot(&o);
        return GetDrawLog();
    }
    FakeSheets sheets;
};

TEST_F(BossShotDraw, PillarStages) {
    AttackObject& o = Shot(ENEMY_TYPE_WIX, 7, 300.0f, 466.0f, 10, 2);
    auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    // The warning: three yellow columns over the whole height, narrowing.
    ASSERT_EQ(log.size(), 3u);
    const int halfWidths[3] = {44, 55, 66}, alphas[3] = {40, 10, 10};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(log[k].op, "DrawRectangle");
        EXPECT_EQ(log[k].colour, MakeScreenColor(255, 224, 0));
        EXPECT_EQ(log[k].x, 300 - halfWidths[k]);
        EXPECT_EQ(log[k].a, 300 + halfWidths[k]);
        EXPECT_EQ(log[k].y, 0);
        EXPECT_EQ(log[k].b, 600);
        EXPECT_EQ(log[k].blendMode, BLEND_MODE_ADD);
        EXPECT_EQ(log[k].blendParam, alphas[k]);
    }
    // Lit: the opening flash, then the column picture (cell by age and slot).
    o.state = 1;
    o.age = 3;
    log = Draw(o);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].handle, SheetHandle(84, 0));
    EXPECT_EQ(log[0].blendParam, 80);
    EXPECT_EQ(log[0].x, 300 - 3 * 180 / 8);
    EXPECT_EQ(log[0].y, 466 - 620);
    EXPECT_EQ(log[1].handle, SheetHandle(82, (1 + 3 * 2) % 5));
    EXPECT_EQ(log[1].blendParam, 224);
    EXPECT_EQ(log[1].a, 2.0);
    EXPECT_EQ(log[1].c, 0) << "not mirrored";
    o.age = 10;
    log = Draw(o);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].handle, SheetHandle(82, (5 + 6) % 5));
    EXPECT_EQ(log[0].c, 1) << "mirrored in the second half of its cycle";
    // Fading.
    o.state = 3;
    o.age = 4;
    log = Draw(o);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].handle, SheetHandle(82, (2 + 6) % 5));
    EXPECT_EQ(log[0].blendParam, 12 * 224 / 16);
    EXPECT_EQ(log[0].x, 300 - 48);
}

TEST_F(BossShotDraw, DoubledBeamAndItsFlash) {
    AttackObject& o = Shot(ENEMY_TYPE_WIX, 10, 0.0f, 0.0f, 4);
    o.angle = 224;
    o.param0 = 6; // the boss's age at the firing: 6 mod 4 is 2, doubled
    o.param1 = 3;
    const auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].handle, SheetHandle(88, 1));
    EXPECT_EQ(log[0].blendParam, 64 * 12 / 16);
    EXPECT_EQ(log[1].handle, SheetHandle(88, 1));
    EXPECT_EQ(log[1].blendParam, 16 * 12 / 16);
    EXPECT_EQ(log[2].handle, SheetHandle(15, 3));
    EXPECT_EQ(log[2].blendParam, 12 * 8);
    EXPECT_EQ(log[2].x, 500 + 24);
    EXPECT_EQ(log[2].y, 300 + 16);
    EXPECT_NEAR(log[2].a, 1.2, 1e-12);
    EXPECT_NEAR(log[2].b, (256 - 224) * kStep, 1e-12);
}

// Every fourth age of its first 16, a bomb whose slot index leaves 2 by 3
// draws the picture of its muzzle flash: drawing draws from the run's
// generator, so headless runs draw every frame.
TEST_F(BossShotDraw, BombMuzzleFlashDrawsItsPicture) {
    struct Case {
        int selfIndex, age, draws, calls;
    };
    const Case cases[] = {{2, 4, 1, 2},  {2, 5, 0, 2}, {2, 16, 1, 2},
                          {2, 17, 0, 1}, {3, 4, 0, 1}, {2, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot index " << c.selfIndex << " age " << c.age);
        AttackObject& o = Shot(ENEMY_TYPE_WIX, 14, 420.0f, 200.0f, c.age);
        o.selfIndex = (uint16_t)c.selfIndex;
        o.angle = 70;
        EXPECT_EQ(CountDraws([&] { DrawEnemyShot(&o); }), c.draws);
        const uint32_t seed = SeedGiving({{3, 2}});
        SeedRandom(seed);
        o.param1 = 1;
        const auto log = Draw(o);
        if (log.empty() && c.calls > 0) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ((int)log.size(), c.calls);
        if (c.calls == 0) continue;
        EXPECT_EQ(log[0].handle, SheetHandle(92, 0));
        EXPECT_EQ(log[0].blendMode, BLEND_MODE_ALPHA);
        EXPECT_EQ(log[0].blendParam, 224);
        if (c.calls < 2) continue;
        EXPECT_EQ(log[1].handle, SheetHandle(15, c.draws ? 2 : 1));
        EXPECT_EQ(log[1].blendParam, (16 - c.age) * 96 / 16);
        EXPECT_EQ(log[1].y, 300 - 72);
    }
}

TEST_F(BossShotDraw, HulRingShots) {
    SpawnBossAreaEnemy(1);
    AttackObject& o = Shot(ENEMY_TYPE_HUL, 7, 250.0f, 400.0f, 1);
    auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].handle, SheetHandle(93, 0));
    EXPECT_EQ(log[0].blendMode, BLEND_MODE_NONE);
    EXPECT_EQ(log[0].a, 1.0);
    EXPECT_NEAR(log[0].b, 4 * kStep, 1e-12);
    EXPECT_EQ(log[0].c, 1) << "mirrored";
    EXPECT_EQ(log[1].blendMode, BLEND_MODE_ADD);
    EXPECT_EQ(log[1].blendParam, 96);
    EXPECT_EQ(log[1].a, 1.05);
    o.age = 66;
    log = Draw(o);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NEAR(log[0].b, (4 * 66 % 256) * kStep, 1e-12);
    // The strike's box is never seen.
    o.ownerAction = 6;
    EXPECT_TRUE(Draw(o).empty());
}

} // namespace
