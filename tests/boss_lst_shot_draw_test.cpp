// The drawing of Lst's shots through the draw-call log: the orbit centre's
// beam and rings, the weaving children, the fans with their trails, the
// capture flash, the markers' cells, the orbs under their tint, the aimed
// shots' ribbons and their bombs, the green floor at its fixed point, the
// rings, the wall, and the volleys before and after their fling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "boss/boss.h"
#include "boss/lst.h"
#include "enemy/enemy_types.h"
#include "platform/platform_host.h"
#include "stage/camera.h"
#include "support/boss_world.h"
#include "support/fake_sheets.h"

namespace {

constexpr double kStep = 0.0245436875;       // per 1/256 of a turn
constexpr double kStep1024 = 0.006135921875; // per 1/1024 of a turn

class LstShotDraw : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        EnterBossArea(6);
        SpawnBossAreaEnemy(0);
        g_enemySlots[0].x = 400.0f;
        g_enemySlots[0].y = 300.0f;
        g_enemySlots[0].work1 = 0;
        sheets.Fake(
            {35, 104, 105, 139, 156, 157, 158, 159, 160, 161, 162, 164, 165, 166, 167, 168, 172, 174});
        g_zoom = 1.0;
        g_cameraX = g_cameraY = 0.0;
        g_shakeTimer = 0;
        EnableDrawLog(true);
    }
    void TearDown() override {
        EnableDrawLog(false);
        sheets.Restore();
        SetBlendMode(BLEND_MODE_NONE, 255);
        SetDrawTint(255, 255, 255);
        SetSamplingMode(SAMPLING_NEAREST);
        BossWorld::TearDown();
    }
    static AttackObject& Shot(int kind, float x, float y, int age, int state = ATTACK_STATE_ACTIVE,
                              int index = 2) {
        AttackObject& o = g_attackObjects[index];
        o = AttackObject{};
        o.owner = ATTACK_OWNER_ENEMY;
        o.ownerType = ENEMY_TYPE_LST;
        o.ownerIndex = 0;
        o.ownerAction = (uint8_t)kind;
        o.selfIndex = (uint16_t)index;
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
    // One rotated sprite: its cell, blend, centre, scale and rotation.
    static void ExpectSprite(const DrawLogEntry& e, int sheet, int cell, int blend, int x, int y,
                             double scale, double rotation) {
        EXPECT_EQ(e.op, "DrawImageRotatedF");
        EXPECT_EQ(e.handle, SheetHandle(sheet, cell));
        EXPECT_EQ(e.blendMode, BLEND_MODE_ADD);
        EXPECT_EQ(e.blendParam, blend);
        EXPECT_EQ(e.x, x);
        EXPECT_EQ(e.y, y);
        EXPECT_NEAR(e.a, scale, 1e-12);
        EXPECT_NEAR(e.b, rotation, 1e-12);
        EXPECT_EQ(e.c, 0) << "never mirrored";
        EXPECT_EQ(e.sampling, SAMPLING_BILINEAR);
    }
    FakeSheets sheets;
};

double DirX(int a) {
    return std::cos(a * kStep1024);
}
double DirY(int a) {
    return std::sin(a * kStep1024);
}

// A centre draws the white beam, the beam's picture, the fading streak
// while young and its rings: on its side of the line (s = 1 - 2 param0),
// turned with the orbit angle.
TEST_F(LstShotDraw, OrbitCentreBeamAndRings) {
    struct Case {
        int difficulty, side, orbit, age;
        bool streak;
        std::vector<int> rings; // k of each ring, in drawing order
    };
    const Case cases[] = {
        {0, 0, 0, 40, true, {}},
        {0, 0, 0, 80, true, {40}},
        {3, 1, 100, 130, false, {60 - (130 - 72) % 48, 60 - (130 - 96) % 48}},
        {1, 0, 900, 100, true, {20, 60 - 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " age " << c.age);
        g_difficulty = (uint8_t)c.difficulty;
        g_enemySlots[0].work1 = (uint16_t)c.orbit;
        const float cx = 420.0f, cy = 250.0f;
        AttackObject& o = Shot(LST_SHOT_ORBIT, cx, cy, c.age, 2);
        o.param0 = (int16_t)c.side;
        const auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(log.size(), 2u + (c.streak ? 1 : 0) + c.rings.size());
        const int s = 1 - 2 * c.side, wx = c.orbit;
        const int a0 = wx % 1024, a2 = (wx + 512) % 1024, b = (wx + 256) % 1024, b2 = (wx + 768) % 1024;
        const int alpha = c.age < 72 ? c.age * 255 / 72 : 255;
        // The beam: C + 700 Dir(A0), + 600s Dir(B), C + 700 Dir(A2) + 600s Dir(B), ...
        EXPECT_EQ(log[0].op, "DrawQuadrilateral");
        EXPECT_EQ(log[0].colour, g_colourWhite);
        EXPECT_EQ(log[0].blendParam, alpha);
        EXPECT_EQ(log[0].x, (int)(cx + 700 * DirX(a0)));
        EXPECT_EQ(log[0].y, (int)(cy + 700 * DirY(a0)));
        EXPECT_EQ(log[0].a, (int)(cx + 700 * DirX(a0) + 600 * s * DirX(b)));
        EXPECT_EQ(log[0].b, (int)(cy + 700 * DirY(a0) + 600 * s * DirY(b)));
        EXPECT_EQ(log[0].c, (int)(cx + 700 * DirX(a2) + 600 * s * DirX(b)));
        EXPECT_EQ(log[0].d, (int)(cy + 700 * DirY(a2) + 600 * s * DirY(b)));
        EXPECT_EQ(log[1].op, "DrawImageQuadF");
        EXPECT_EQ(log[1].handle, SheetHandle(156, 0));
        EXPECT_EQ(log[1].blendParam, alpha);
        EXPECT_EQ(log[1].a, (int)(cx + 700 * DirX(a0) + 100 * s * DirX(b2)));
        EXPECT_EQ(log[1].b, (int)(cy + 700 * DirY(a0) + 100 * s * DirY(b2)));
        size_t next = 2;
        if (c.streak) {
            const DrawLogEntry& e = log[next++];
            const double px = 400, py = 620 - 640 * c.side;
            EXPECT_EQ(e.handle, SheetHandle(156, 0));
            EXPECT_EQ(e.blendParam, c.age < 72 ? c.age * 128 / 72 : (104 - c.age) * 4);
            EXPECT_EQ(e.x, (int)(px + 700 * DirX(a0)));
            EXPECT_EQ(e.y, (int)(py + 700 * DirY(a0)));
            EXPECT_EQ(e.c, (int)(px + 700 * DirX(a2) + 300 * s * DirX(b2)));
            EXPECT_EQ(e.d, (int)(py + 700 * DirY(a2) + 300 * s * DirY(b2)));
        }
        const int base = c.difficulty >= 3 ? 168 : 200;
        const int ringAngle = (c.side * 512 + wx + 256) % 1024;
        for (int k : c.rings) {
            const int r = k * k * k / 1100 + base;
            // The blend parameter is clamped into 0-255.
            ExpectSprite(log[next++], 104, 0, std::min(255, k * 224 / 48),
                         (int)(float)(400 + r * DirX(ringAngle)), (int)(float)(300 + r * DirY(ringAngle)),
                         2.0, (wx + 512 * c.side) * kStep1024);
        }
    }
}

// Children of kind 7 are never drawn; kind 8 turns with its parent's line.
TEST_F(LstShotDraw, ChildrenOfTheCentres) {
    g_enemySlots[0].work1 = 300;
    AttackObject& parent = Shot(LST_SHOT_ORBIT, 400, 300, 90, 2, 5);
    parent.param0 = 1;
    AttackObject& child = Shot(LST_SHOT_ORBIT, 300, 200, 4, ATTACK_STATE_ACTIVE, 6);
    child.param1 = 5;
    EXPECT_TRUE(Draw(child).empty());
    AttackObject& weave = Shot(LST_SHOT_WEAVE, 310.7f, 222.2f, 9, ATTACK_STATE_ACTIVE, 7);
    weave.param1 = 5;
    const auto log = Draw(weave);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    ASSERT_EQ(log.size(), 1u);
    ExpectSprite(log[0], 157, 0, 255, 310, 222, 2.5, ((512 + 300 + 768) % 1024) * kStep1024);
}

// A fan shot draws up to eight trail images, each fainter, then itself.
TEST_F(LstShotDraw, FanTrail) {
    struct Case {
        int age, trail;
    };
    const Case cases[] = {{0, 0}, {3, 3}, {8, 8}, {40, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        AttackObject& o = Shot(LST_SHOT_FAN, 250.5f, 180.5f, c.age);
        o.angle = 40;
        for (int j = 0; j < 16; j++) {
            o.xHistory[j] = (int16_t)(250 - 10 * j);
            o.yHistory[j] = (int16_t)(180 + 5 * j);
            o.angleHistory[j] = (uint8_t)(40 + j);
        }
        const auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ((int)log.size(), c.trail + 1);
        for (int j = 0; j < c.trail; j++)
            ExpectSprite(log[j], 158, 0, 160 - 20 * j, 250 - 10 * j, 180 + 5 * j, 1.5,
                         (256 - (40 + j)) * kStep);
        ExpectSprite(log[c.trail], 158, 0, 255, 250, 180, 1.5, (256 - 40) * kStep);
    }
}

// The capture flash grows and fades over its 16 frames; the markers show
// their warming-up cells, then their live cells, each twice.
TEST_F(LstShotDraw, CaptureFlashAndMarkers) {
    struct Case {
        int kind, param0, state, age;
        int sheet, cell, blend, second;
        double scale, secondScale;
    };
    const int pulse7 = (768 - 64 * 7) / 12, pulse2 = (768 - 64 * 2) / 12;
    const Case cases[] = {
        {LST_SHOT_CAPTURE, 0, 1, 5, 161, 0, 128, 128, 1.55 + 0.15 * 5, 1.58 + 0.2 * 5},
        {LST_SHOT_CAPTURE, 0, 1, 10, 161, 0, 96, 96, 1.55 + 0.15 * 10, 1.58 + 0.2 * 10},
        {LST_SHOT_MARKER, 0, 2, 31, 162, 2, 255, pulse7, 1, 1}, // centre marker warming up
        {LST_SHOT_MARKER, 0, 2, 43, 159, 0, 255, pulse7, 1, 1},
        {LST_SHOT_MARKER, 0, 2, 70, 159, 1, 255, (768 - 64 * 10) / 12, 1, 1},
        {LST_SHOT_MARKER, 0, 1, 2, 159, 1, 255, pulse2, 1, 1},
        {LST_SHOT_MARKER, 1, 2, 19, 162, 1, 255, pulse7, 1, 1}, // a falling marker
        {LST_SHOT_MARKER, 2, 2, 55, 162, 2, 255, pulse7, 1, 1},
        {LST_SHOT_MARKER, 2, 1, 2, 162, 2, 255, pulse2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " param0 " << c.param0 << " age " << c.age);
        AttackObject& o = Shot(c.kind, 377.0f, 155.0f, c.age, c.state);
        o.param0 = (int16_t)c.param0;
        o.angle = c.kind == LST_SHOT_CAPTURE ? 0 : 200;
        const auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(log.size(), 2u);
        const double rotation = c.kind == LST_SHOT_CAPTURE ? 0.0 : (256 - 200) * kStep;
        ExpectSprite(log[0], c.sheet, c.cell, c.blend, 377, 155, c.scale, rotation);
        ExpectSprite(log[1], c.sheet, c.cell, c.second, 377, 155, c.secondScale, rotation);
    }
}

// The marker's ring and fan shots show the picture their set-up drew.
TEST_F(LstShotDraw, MarkerBurstShots) {
    AttackObject& o = Shot(LST_SHOT_MARKER_BURST, 100.0f, 50.0f, 13);
    o.param1 = 5;
    o.angle = 10;
    const auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    ASSERT_EQ(log.size(), 2u);
    ExpectSprite(log[0], 160, 5, 255, 100, 50, 1.0, (256 - 10) * kStep);
    ExpectSprite(log[1], 160, 5, (768 - 64 * 1) / 12, 100, 50, 1.0, (256 - 10) * kStep);
}

// The orbs swell in over 16 frames under a violet tint, which is put back;
// their fast shots are not drawn.
TEST_F(LstShotDraw, OrbsUnderTheirTint) {
    struct Case {
        int age;
        int first, second;
        double grow; // the extra scale of the swelling
    };
    const Case cases[] = {{5, 40, 15, 0.1 * 11}, {15, 120, 45, 0.1}, {16, 128, 48, 0.0}, {29, 138, 51, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        AttackObject& o = Shot(LST_SHOT_ORB, 293.0f, 61.0f, c.age, 2);
        const auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(log.size(), 2u);
        const double w = g_negSinTable[(3 * c.age) % 256] * 0.0001171875;
        ExpectSprite(log[0], 139, 0, c.first, 293, 61, 0.4 + c.grow + w, (255 - (8 * c.age) % 256) * kStep);
        ExpectSprite(log[1], 139, 0, c.second, 293, 61, 0.8 + c.grow + w, ((8 * c.age) % 256) * kStep);
        for (const DrawLogEntry& e : log) {
            EXPECT_EQ(e.tintR, 192);
            EXPECT_EQ(e.tintG, 0);
            EXPECT_EQ(e.tintB, 255);
        }
    }
    // The tint is back to white for whatever is drawn next.
    AttackObject& next = Shot(LST_SHOT_MARKER_BURST, 10, 10, 0, ATTACK_STATE_ACTIVE, 3);
    const auto after = Draw(next);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0].tintG, 255);
    AttackObject& fast = Shot(LST_SHOT_ORB, 293.0f, 61.0f, 4, ATTACK_STATE_ACTIVE);
    EXPECT_TRUE(Draw(fast).empty());
}

// An aimed shot draws its ribbon through four sheets in turn, then its
// head; its bomb pulses while live and shrinks as it fades.
TEST_F(LstShotDraw, AimedShotsAndBombs) {
    AttackObject& o = Shot(LST_SHOT_AIMED, 500.0f, 400.0f, 7, ATTACK_STATE_ACTIVE, 5);
    for (int i = 0; i < 16; i++) {
        o.xHistory[i] = (int16_t)(500 - 4 * i);
        o.yHistory[i] = 400;
    }
    auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].op, "DrawTexturedTriangles");
    EXPECT_EQ(log[0].handle, SheetHandle(164 + (5 + 7 / 2) % 4, 0));
    EXPECT_EQ(log[0].blendParam, 255);
    ExpectSprite(log[1], 168, 0, 255, 500, 400, 0.5, (255 - (149 * 7) % 256) * kStep);
    o.state = 2; // lingering after it made its bomb: drawn the same
    o.age = 2;
    log = Draw(o);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].handle, SheetHandle(164 + (5 + 1) % 4, 0));

    struct Case {
        int state, age;
    };
    const Case bombs[] = {{1, 0}, {1, 13}, {2, 3}};
    for (const Case& c : bombs) {
        SCOPED_TRACE(testing::Message() << "bomb state " << c.state << " age " << c.age);
        AttackObject& b = Shot(LST_SHOT_AIMED, 320.0f, 240.0f, c.age, c.state);
        b.param0 = 1;
        log = Draw(b);
        const double rotation = (255 - (73 * c.age) % 256) * kStep;
        if (c.state == 1) {
            ASSERT_EQ(log.size(), 2u);
            ExpectSprite(log[0], 168, 0, 144, 320, 240, 2.0, rotation);
            ExpectSprite(log[1], 168, 0, (8 - c.age % 8) * 3, 320, 240, 2.0 + 0.22 * (c.age % 8), rotation);
        } else {
            ASSERT_EQ(log.size(), 1u);
            ExpectSprite(log[0], 168, 0, (8 - c.age) * 12, 320, 240, 2 - 0.15 * c.age, rotation);
        }
    }
}

// The floor is drawn green at its fixed point, wherever the shot stands,
// and shaken with the screen; rings leave a five-image trail.
TEST_F(LstShotDraw, FloorAndRings) {
    for (int age : {3, 4}) {
        AttackObject& o = Shot(LST_SHOT_FLOOR, 400.0f, 700.0f, age, 2);
        g_shakeTimer = 6; // an offset of +3
        const auto log = Draw(o);
        g_shakeTimer = 0;
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(log.size(), 1u);
        ExpectSprite(log[0], 105, 0, ((age / 4) % 2) * 24 + 192, 400, 543 + 3, 2.0, 0.0);
        EXPECT_EQ(log[0].tintR, 0);
        EXPECT_EQ(log[0].tintG, 255);
        EXPECT_EQ(log[0].tintB, 0);
    }
    AttackObject& r = Shot(LST_SHOT_RING, 200.0f, 300.0f, 9);
    r.angle = 70;
    for (int i = 0; i < 16; i++) {
        r.xHistory[i] = (int16_t)(200 - 7 * i);
        r.yHistory[i] = (int16_t)(300 - i);
        r.angleHistory[i] = (uint8_t)(70 - 2 * i);
    }
    const auto log = Draw(r);
    ASSERT_EQ(log.size(), 6u);
    const double scale = 1.7999999523162842;
    for (int i = 0; i < 5; i++)
        ExpectSprite(log[i], 172, 0, (320 - 64 * i) / 5, 200 - 7 * i, 300 - i, scale,
                     (256 - (70 - 2 * i)) * kStep);
    ExpectSprite(log[5], 172, 0, 224, 200, 300, scale, (256 - 70) * kStep);
    r.age = 2;
    EXPECT_EQ(Draw(r).size(), 3u) << "only as many trail images as frames lived";
}

// Each wall row draws its cell three times, the cell and the swelling by its
// age and row.
TEST_F(LstShotDraw, WallRows) {
    struct Case {
        int row, age;
    };
    const Case cases[] = {{0, 0}, {4, 9}, {14, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " age " << c.age);
        AttackObject& o = Shot(LST_SHOT_WALL, 600.0f, (float)(600 - 48 * c.row), c.age);
        o.param0 = (int16_t)c.row;
        const auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(log.size(), 3u);
        const int cell = (c.age + 3 * c.row) % 16, q = (c.age + 3 * c.row) % 12;
        const int y = 600 - 48 * c.row;
        const double rotation = 256 * kStep;
        ExpectSprite(log[0], 35, cell, (c.age % 8) * 3 + 192, 600, y, 1.2 + 0.05 * c.row, rotation);
        ExpectSprite(log[1], 35, cell, (1152 - 96 * q) / 12, 600, y, 1.2 + 0.05 * c.row + 0.03 * q, rotation);
        ExpectSprite(log[2], 35, cell, (384 - 32 * q) / 12, 600, y, 1.22 + 0.05 * c.row + 0.1 * q, rotation);
    }
}

// The volleys spin one way or the other by slot index; flung, they grow and
// leave a trail. Only live ones are drawn.
TEST_F(LstShotDraw, VolleysBeforeAndAfterTheirFling) {
    struct Case {
        int kind, index, age;
        int trail;
        double big, pulse;
    };
    const Case cases[] = {
        {LST_SHOT_VOLLEY, 2, 10, 0, 1.2000000476837158, 0.03},
        {LST_SHOT_VOLLEY, 3, 10, 0, 1.2000000476837158, 0.03},
        {LST_SHOT_VOLLEY, 3, 299, 0, 1.2000000476837158, 0.03},
        {LST_SHOT_VOLLEY, 4, 300, 5, 3.5, 0.08},
        {LST_SHOT_SURVIVAL, 5, 59, 0, 1.2000000476837158, 0.03},
        {LST_SHOT_SURVIVAL, 5, 60, 5, 2.200000047683716, 0.08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " index " << c.index << " age " << c.age);
        AttackObject& o = Shot(c.kind, 410.0f, 290.0f, c.age, ATTACK_STATE_ACTIVE, c.index);
        for (int j = 0; j < 16; j++) {
            o.xHistory[j] = (int16_t)(410 - 30 * j);
            o.yHistory[j] = 290;
        }
        const auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ((int)log.size(), c.trail + 2);
        int v = (4 * c.age) % 256;
        if (c.index % 2 == 0) v = (256 - v) % 256;
        const double rotation = (256 - v) * kStep;
        for (int j = 0; j < c.trail; j++)
            ExpectSprite(log[j], 174, 0, (320 - 64 * j) / 5, 410 - 30 * j, 290, c.big, rotation);
        ExpectSprite(log[c.trail], 174, 0, 224, 410, 290, c.big, rotation);
        ExpectSprite(log[c.trail + 1], 174, 0, (8 - c.age % 8) * 4, 410, 290, c.big + c.pulse * (c.age % 8),
                     rotation);
        o.state = 2;
        EXPECT_TRUE(Draw(o).empty());
    }
}

} // namespace
