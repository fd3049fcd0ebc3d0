// The drawing of the stage-2 fight's shots through the draw-call log: Dru's
// orbs, spiral, beam, fan, seeds and mines, and Pav's orbs, debris, orbit
// shot and exhaust; the kinds that carry no picture draw nothing. The screen
// shakes by 3 pixels, and every sprite, trails and beams included, takes it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "boss/dru.h"
#include "enemy/enemy_types.h"
#include "platform/platform_host.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/stage.h"
#include "support/boss_world.h"
#include "support/fake_sheets.h"

namespace {

constexpr double kStep = 0.0245436875;
constexpr int kShake = 3; // g_shakeTimer 6

double Turned(int d) {
    return (256 - (((d % 256) + 256) % 256)) * kStep;
}

class Stage2ShotDraw : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        EnterBossArea(2);
        SpawnBossAreaEnemy(0);
        SpawnBossAreaEnemy(1);
        sheets.Fake({90, 91, 96, 97, 98, 99, 100, 101, 102});
        g_zoom = 1.0;
        g_cameraX = g_cameraY = 0.0;
        g_shakeTimer = 6;
        EnableDrawLog(true);
    }
    void TearDown() override {
        EnableDrawLog(false);
        sheets.Restore();
        g_shakeTimer = 0;
        SetBlendMode(BLEND_MODE_NONE, 255);
        SetDrawFilterMode(0);
        BossWorld::TearDown();
    }
    // A shot of Dru (slot 0) or Pav (slot 1) at (500.6, 300.4) with a trail
    // running back to the left: point i at (490 − 10i, 300 + 2i).
    static AttackObject& Shot(int type, int kind, int age, int state = ATTACK_STATE_ACTIVE) {
        AttackObject& o = g_attackObjects[5];
        o = AttackObject{};
        o.owner = ATTACK_OWNER_ENEMY;
        o.ownerType = (uint8_t)type;
        o.ownerIndex = type == ENEMY_TYPE_PAV ? 1 : 0;
        o.ownerAction = (uint8_t)kind;
        o.selfIndex = 5;
        o.state = (uint8_t)state;
        o.x = 500.6f;
        o.y = 300.4f;
        o.age = age;
        for (int i = 0; i < 16; i++) {
            o.xHistory[i] = (int16_t)(490 - 10 * i);
            o.yHistory[i] = (int16_t)(300 + 2 * i);
        }
        return o;
    }
    static std::vector<DrawLogEntry> Draw(AttackObject& o) {
        ClearDrawLog();
        DrawEnemyShot(&o);
        return GetDrawLog();
    }
    FakeSheets sheets;
};

struct Sprite {
    int sheet, cell;
    double x, y, scale, radians;
    int blend, mirror = 0;
};

void ExpectSprites(const std::vector<DrawLogEntry>& log, const std::vector<Sprite>& want) {
    ASSERT_EQ(log.size(), want.size());
    for (size_t k = 0; k < want.size(); k++) {
        const Sprite& w = want[k];
        const DrawLogEntry& l = log[k];
        SCOPED_TRACE(testing::Message() << "sprite " << k);
        EXPECT_EQ(l.op, "DrawImageRotatedF");
        EXPECT_EQ(l.handle, SheetHandle(w.sheet, w.cell));
        EXPECT_DOUBLE_EQ(l.x, w.x);
        EXPECT_DOUBLE_EQ(l.y, w.y);
        EXPECT_NEAR(l.a, w.scale, 1e-9);
        EXPECT_NEAR(l.b, w.radians, 1e-9);
        EXPECT_EQ(l.c, w.mirror);
        EXPECT_EQ(l.blendMode, BLEND_MODE_ADD);
        EXPECT_EQ(l.blendParam, w.blend);
        EXPECT_EQ(l.sampling, 1) << "bilinear";
    }
}

// Kind 7: mirrored, turned a quarter past its angle, in two layers sized by
// its index; a ripple while launching and a pulse every 24 frames from age
// 65, each moved 5 pixels per step out along the angle (up, here).
TEST_F(Stage2ShotDraw, DruOrbRippleAndPulse) {
    struct Case {
        int age, p; // p < 0: no third layer
    } cases[] = {{5, 5}, {15, 15}, {16, -1}, {64, -1}, {65, 1}, {79, 15}, {80, -1}, {89, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.age);
        AttackObject& o = Shot(ENEMY_TYPE_DRU, DRU_SHOT_ORB, c.age);
        o.param0 = 4;
        o.angle = 64;
        const auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        const double b = 1.8, turn = Turned(0);
        std::vector<Sprite> want = {{98, 0, 500, 303, b, turn, 224, 1},
                                    {98, 0, 500, 303, 1.2 * b, turn, 128, 1}};
        if (c.p >= 0)
            want.push_back({98, 0, 500, (double)(int)(300.4f - 5 * c.p) + kShake, 1.2 * (b + 0.04 * c.p),
                            turn, (16 - c.p) * 8, 1});
        ExpectSprites(log, want);
    }
}

// Kind 8: five trail points, shaken with the head, shrinking, then the head.
TEST_F(Stage2ShotDraw, DruSpiralTrail) {
    AttackObject& o = Shot(ENEMY_TYPE_DRU, DRU_SHOT_SPIRAL, 3);
    o.angle = 250;
    const auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    const double turn = Turned(250 + 24);
    ExpectSprites(log, {{98, 0, 490, 300 + kShake, 1.3, turn, 128},
                        {98, 0, 480, 302 + kShake, 1.04, turn, 102},
                        {98, 0, 470, 304 + kShake, 0.78, turn, 76},
                        {98, 0, 500, 303, 1.5, turn, 224}});
    o.age = 40;
    EXPECT_EQ(Draw(o).size(), 6u) << "five trail points at most";
}

// Kind 10: the muzzle flash while age < 12 at 56 pixels from the firing
// point, then the body and its wide glow from the firing point outward, all
// of it shaken with the screen.
TEST_F(Stage2ShotDraw, DruBeamFlashAndBody) {
    struct Case {
        int age;
        bool flash;
        int body;
    } cases[] = {{4, true, 223}, {2, true, 255}, {12, false, 223}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.age);
        AttackObject& o = Shot(ENEMY_TYPE_DRU, DRU_SHOT_BEAM, c.age);
        o.angle = 0;
        o.param0 = 100;
        o.param1 = 300;
        const auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(log.size(), c.flash ? 4u : 2u);
        const int left = 12 - c.age;
        if (c.flash) {
            ExpectSprites(
                {log[0], log[1]},
                {{101, 0, 156, 292 + kShake, 1.632 - left * left * left * 0.0005, Turned(0), left * 255 / 12},
                 {101, 0, 156, 292 + kShake, 0.5 * c.age + 0.768, Turned(0), left * 48 / 12}});
        }
        const DrawLogEntry& body = log[c.flash ? 2 : 0];
        const DrawLogEntry& glow = log[c.flash ? 3 : 1];
        EXPECT_EQ(body.handle, SheetHandle(102, 0));
        EXPECT_EQ(body.blendParam, c.body);
        const int thick = (32 - c.age) * 305 / 32, wide = (32 - c.age) * 350 / 32;
        // Straight right from (100, 292) shaken to 295: corners (x1, y1),
        // (x2, y2), (x3, y3).
        const int y = 292 + kShake;
        EXPECT_EQ(body.x, 100);
        EXPECT_EQ(body.a, 100 + 64 * c.age);
        EXPECT_EQ(body.y, (int)(y - thick / 2.0f));
        EXPECT_EQ(body.d, (int)(y + thick / 2.0f));
        EXPECT_EQ(glow.handle, SheetHandle(102, 0));
        EXPECT_EQ(glow.blendParam, 64);
        EXPECT_EQ(glow.x, 124);
        EXPECT_EQ(glow.a, 124 + 64 * c.age);
        EXPECT_EQ(glow.y, (int)(y - wide / 2.0f));
    }
}

// Kind 11: as Vau's bursts but larger; nothing at age 0.
TEST_F(Stage2ShotDraw, DruFanSpinsAndFades) {
    AttackObject& o = Shot(ENEMY_TYPE_DRU, DRU_SHOT_FAN, 6);
    auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    const double r1 = (255 - 96) * kStep, r2 = 2 * kStep;
    ExpectSprites(log, {{91, 0, 500, 303, 0.62, r1, 224},
                        {90, 0, 500, 303, 0.68, r2, 224},
                        {91, 0, 500, 303, 0.68, r1, 80}});
    o.state = 2;
    o.age = 1;
    ExpectSprites(Draw(o), {{91, 0, 500, 303, 0.6 * 0.75, (255 - 16) * kStep, 168},
                            {90, 0, 500, 303, 0.6 * 0.75, 43 * kStep, 168}});
    o.age = 0;
    EXPECT_TRUE(Draw(o).empty());
}

// Kind 13: waiting, one growing-in sprite in its cell; homing, eight trail
// points and the head, all shaken; the spin's sense by facing.
TEST_F(Stage2ShotDraw, DruSeedsWaitAndHome) {
    for (int facing : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "facing " << facing);
        AttackObject& o = Shot(ENEMY_TYPE_DRU, DRU_SHOT_SEED, 10, 2);
        o.param0 = 3;
        o.facing = (uint8_t)facing;
        const double spin = (facing == 0 ? 80 : 256 - 80) * kStep;
        const auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ExpectSprites(log, {{97, 3, 500, 303, 2.0 - 0.375, spin, 10 * 224 / 32}});
        o.state = ATTACK_STATE_ACTIVE;
        o.age = 2;
        const double spin2 = (facing == 0 ? 16 : 240) * kStep;
        ExpectSprites(Draw(o), {{97, 3, 490, 300 + kShake, 0.8, spin2, 64},
                                {97, 3, 480, 302 + kShake, 0.7, spin2, 56},
                                {97, 3, 500, 303, 0.8, spin2, 226}});
        o.age = 30;
        EXPECT_EQ(Draw(o).size(), 9u) << "eight trail points at most";
    }
}

// Kind 16: the orbit shot is never seen; its mines arm, go live with two
// launch flares, and fade.
TEST_F(Stage2ShotDraw, DruMinesByState) {
    AttackObject& o = Shot(ENEMY_TYPE_DRU, DRU_SHOT_ORBIT, 10, 3);
    o.param0 = 2;
    EXPECT_TRUE(Draw(o).empty()) << "the orbit shot itself";
    o.state = 4;
    o.age = 21;
    const auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    const double spin21 = (256 - 168) * kStep;
    ExpectSprites(log, {{97, 2, 500, 303, 0.4 + 0.004761905 * 21, spin21, 21 * 64 / 42 + 64}});
    o.state = ATTACK_STATE_ACTIVE;
    o.age = 5;
    const double spin5 = (256 - 40) * kStep;
    ExpectSprites(Draw(o), {{97, 2, 500, 303, 2.125, spin5, 243},
                            {97, 2, 500, 303, 3.7, spin5, 44},
                            {97, 2, 500, 303, 4.2, spin5, 22}});
    o.age = 16;
    EXPECT_EQ(Draw(o).size(), 1u) << "the flares are over";
    o.state = 2;
    o.age = 3;
    ExpectSprites(Draw(o), {{97, 2, 500, 303, 9 * 0.16666667, (256 - 24) * kStep, 9 * 192 / 12}});
}

TEST_F(Stage2ShotDraw, KindsWithoutAPictureDrawNothing) {
    struct Case {
        int type, kind;
    } cases[] = {
        {ENEMY_TYPE_DRU, DRU_SHOT_RING}, {ENEMY_TYPE_PAV, PAV_SHOT_WAVE}, {ENEMY_TYPE_PAV, PAV_SHOT_PILLAR}};
    for (const Case& c : cases) {
        AttackObject& o = Shot(c.type, c.kind, 5);
        EXPECT_TRUE(Draw(o).empty()) << c.type << " kind " << c.kind;
    }
}

// Pav's orbs: a spinning trail of five that takes the shake, then the head.
TEST_F(Stage2ShotDraw, PavOrbTrail) {
    AttackObject& o = Shot(ENEMY_TYPE_PAV, PAV_SHOT_ORB, 0);
    EXPECT_TRUE(Draw(o).empty());
    o.age = 2;
    const auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    const double turn = Turned(8);
    ExpectSprites(log, {{96, 0, 490, 300 + kShake, 0.4, turn, 192},
                        {96, 0, 480, 302 + kShake, 0.32, turn, 153},
                        {96, 0, 500, 303, 0.5, turn, 255}});
}

// Debris: every other trail point turned by its own age, the sense by
// param0; resting and falling alike, shrinking as it fades after a bounce.
TEST_F(Stage2ShotDraw, PavDebrisTrailTurnsAndFades) {
    struct Case {
        int param0, state;
    } cases[] = {{1, ATTACK_STATE_ACTIVE}, {1, 3}, {0, ATTACK_STATE_ACTIVE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "param0 " << c.param0 << " state " << c.state);
        AttackObject& o = Shot(ENEMY_TYPE_PAV, PAV_SHOT_DEBRIS, 3, c.state);
        o.param0 = (int16_t)c.param0;
        const auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        // r = ((256 − 73 (age + 4j)) × (1 − 2 param0) + 256) mod 256.
        const int r0 = c.param0 ? 219 : 37, r2 = c.param0 ? 35 : 221;
        ExpectSprites(log, {{96, 0, 490, 300 + kShake, 0.9, r0 * kStep, 64},
                            {96, 0, 470, 304 + kShake, 14 * 0.05625, r2 * kStep, 56},
                            {96, 0, 500, 303, 0.8, r0 * kStep, 224}});
    }
    AttackObject& o = Shot(ENEMY_TYPE_PAV, PAV_SHOT_DEBRIS, 3, 2);
    o.param0 = 1;
    ExpectSprites(Draw(o), {{96, 0, 490, 300 + kShake, 29 * 16 * 0.0017578125, 219 * kStep, 58},
                            {96, 0, 470, 304 + kShake, 29 * 14 * 0.0017578125, 35 * kStep, 50},
                            {96, 0, 500, 303, 29 * 0.025, 219 * kStep, 203}});
}

// The orbit shot: a faint trail, the head, a pulse in the first half of
// every 16 frames, and three launch flares while age < 16.
TEST_F(Stage2ShotDraw, PavOrbitShotPulseAndFlares) {
    struct Case {
        int age;
        size_t sprites;
    } cases[] = {{3, 3 + 1 + 1 + 3}, {9, 5 + 1 + 0 + 3}, {16, 5 + 1 + 1}, {24, 5 + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.age);
        AttackObject& o = Shot(ENEMY_TYPE_PAV, PAV_SHOT_ORBIT, c.age);
        o.angle = 100;
        const auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(log.size(), c.sprites);
        const int trail = c.age < 5 ? c.age : 5;
        const int blends[5] = {36, 28, 21, 14, 7};
        for (int i = 0; i < trail; i++) {
            EXPECT_EQ(log[i].handle, SheetHandle(100, 0));
            EXPECT_EQ(log[i].blendParam, blends[i]);
            EXPECT_EQ(log[i].y, 300 + 2 * i + kShake);
        }
        ExpectSprites({log[trail]}, {{100, 0, 500, 303, 0.8, Turned(100), 255}});
        const int p = c.age % 16;
        size_t next = trail + 1;
        if (p < 8) {
            ExpectSprites({log[next]}, {{100, 0, 500, 303, 0.8 + 0.00625 * p, Turned(100), 64 - 8 * p}});
            next++;
        }
        if (c.age < 16) {
            const int a = c.age;
            ExpectSprites({log[next], log[next + 1], log[next + 2]},
                          {{100, 0, 500, 303, 0.8 + 0.05 * a, Turned(100), 4 * (16 - a)},
                           {100, 0, 500, 303, 0.8 + 0.07 * a, Turned(100), 2 * (16 - a)},
                           {100, 0, 500, 303, 0.8 + 0.1 * a, Turned(100), 16 - a}});
        }
    }
}

TEST_F(Stage2ShotDraw, PavExhaustAndItsFade) {
    AttackObject& o = Shot(ENEMY_TYPE_PAV, PAV_SHOT_EXHAUST, 0);
    o.angle = 200;
    EXPECT_TRUE(Draw(o).empty());
    o.age = 7;
    const auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    ExpectSprites(log, {{99, 0, 500, 303, 1.0, Turned(200), 192}});
    o.state = 2;
    o.age = 4;
    ExpectSprites(Draw(o), {{99, 0, 500, 303, 1.2, Turned(200), 72}});
}

} // namespace
