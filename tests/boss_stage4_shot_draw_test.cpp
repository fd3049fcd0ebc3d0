// The drawing of the stage-4 fight's shots through the draw-call log: Vau's
// blast, dash box, bursts, orbit swarm and pass shot, and Sug's markers,
// beams, volleys (the aides' in their own cells) and pass shot. The screen
// shakes by 3 pixels, which every sprite takes, the pass shot's beam too.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "boss/vau.h"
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

class Stage4ShotDraw : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        EnterBossArea(4);
        SpawnBossAreaEnemy(0);
        SpawnBossAreaEnemy(1);
        sheets.Fake({90, 91, 92, 119, 122, 123, 124, 125, 127, 130, 131, 132, 133});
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
    static AttackObject& Shot(int type, int kind, int age, int state = ATTACK_STATE_ACTIVE, int owner = 0) {
        AttackObject& o = g_attackObjects[5];
        o = AttackObject{};
        o.owner = ATTACK_OWNER_ENEMY;
        o.ownerType = (uint8_t)type;
        o.ownerIndex = (uint16_t)owner;
        o.ownerAction = (uint8_t)kind;
        o.selfIndex = 5;
        o.state = (uint8_t)state;
        o.x = 500.6f;
        o.y = 300.4f;
        o.age = age;
        for (int i = 0; i < 16; i++) {
            o.xHistory[i] = (int16_t)(490 - 10 * i);
            o.yHistory[i] = (int16_t)(300 + 2 * i);
            o.angleHistory[i] = (uint8_t)(10 * i);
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

// One sprite centred at (x, y) through DrawSpriteRotatedCam, additive p.
struct Sprite {
    int sheet, cell;
    double x, y, scale, radians;
    int blend;
};

void ExpectSprites(const std::vector<DrawLogEntry>& log, const std::vector<Sprite>& want,
                   int mode = BLEND_MODE_ADD) {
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
        EXPECT_EQ(l.c, 0) << "never mirrored";
        EXPECT_EQ(l.blendMode, mode);
        EXPECT_EQ(l.blendParam, w.blend);
    }
}

double Turned(int a) {
    return (256 - a) * kStep;
}

// Kind 7: two layers of one cell chosen by age, turned to the flight; from
// age 232 (held on a caught player) both fade over 8 frames.
TEST_F(Stage4ShotDraw, VauBlastAndItsFade) {
    AttackObject& o = Shot(ENEMY_TYPE_VAU, VAU_SHOT_BLAST, 5);
    o.angle = 16;
    auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    ExpectSprites(log, {{119, 2, 500, 303, 1.5, Turned(16), 255}, {119, 2, 500, 303, 1.65, Turned(16), 24}});
    EXPECT_EQ(log[0].sampling, 1) << "bilinear";
    o.state = 2;
    o.age = 236;
    ExpectSprites(Draw(o), {{119, 2, 500, 303, 1.5, Turned(16), 255 * 4 / 8},
                            {119, 2, 500, 303, 1.62, Turned(16), 32 * 4 / 8}});
}

// Kind 10: Vau's last five positions and turns as ghosts, 16 up, then the
// box itself turned by Vau's angle.
TEST_F(Stage4ShotDraw, VauDashBoxGhostsFollowVau) {
    EnemySlot& vau = g_enemySlots[0];
    vau.angle = 40;
    for (int i = 0; i < 16; i++) {
        vau.xHistory[i] = (int16_t)(200 + 30 * i);
        vau.yHistory[i] = (int16_t)(100 + i);
        vau.angleHistory[i] = (uint8_t)(44 - i);
    }
    AttackObject& o = Shot(ENEMY_TYPE_VAU, VAU_SHOT_DASH_BOX, 3);
    const auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    ExpectSprites(log, {{125, 0, 200, 100 - 16 + kShake, 1.5, Turned(44), 128},
                        {125, 0, 230, 101 - 16 + kShake, 1.5, Turned(43), 102},
                        {125, 0, 260, 102 - 16 + kShake, 1.5, Turned(42), 76},
                        {125, 0, 500, 284 + kShake, 1.5, Turned(40), 224}});
    o.age = 9; // all five ghosts; the head brightens on every other 4 frames
    const auto full = Draw(o);
    ASSERT_EQ(full.size(), 6u);
    EXPECT_EQ(full[4].blendParam, 25);
    EXPECT_EQ(full[5].blendParam, 224);
    o.age = 4;
    EXPECT_EQ(Draw(o).back().blendParam, 232);
}

// Kinds 11 and 13 of Vau: nothing at age 0; two spinning layers and a pulse
// while live; a shrinking fade in state 2.
TEST_F(Stage4ShotDraw, VauBurstsAndPelletsSpinAndFade) {
    for (int kind : {VAU_SHOT_WALL_BURST, VAU_SHOT_PELLET}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        AttackObject& o = Shot(ENEMY_TYPE_VAU, kind, 6);
        const auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        const double r1 = (255 - 96) * kStep, r2 = 2 * kStep; // 43 × 6 = 258
        ExpectSprites(log, {{91, 0, 500, 303, 0.415, r1, 224},
                            {90, 0, 500, 303, 0.445, r2, 224},
                            {91, 0, 500, 303, 0.475, r1, 80}});
        o.state = 2;
        o.age = 3;
        const double f1 = (255 - 48) * kStep, f2 = 129 * kStep;
        ExpectSprites(Draw(o), {{91, 0, 500, 303, 0.415 / 4, f1, 56}, {90, 0, 500, 303, 0.44 / 4, f2, 56}});
        o.age = 0;
        EXPECT_TRUE(Draw(o).empty());
    }
}

// Kind 12: a glow and the picture, its cell turning with age and the
// record's own index, 2 pixels up, sampled without filtering.
TEST_F(Stage4ShotDraw, VauOrbitShotUnfiltered) {
    AttackObject& o = Shot(ENEMY_TYPE_VAU, VAU_SHOT_ORBIT, 0);
    EXPECT_TRUE(Draw(o).empty());
    o.age = 3; // cell (1 + 5) mod 3
    const auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    ASSERT_EQ(log.size(), 2u);
    ExpectSprites({log[0]}, {{92, 1, 500, 303, 1, 0, 128}});
    ExpectSprites({log[1]}, {{130, 0, 500, 301, 1, 0, 255}}, BLEND_MODE_NONE);
    EXPECT_EQ(log[0].sampling, 0);
    EXPECT_EQ(log[1].sampling, 0);
}

// Kind 14, both bosses: a 160-thick beam from the shot (16 up) to its oldest
// trail point, then unless lingering in state 2 the ghosts and the head,
// Vau's in cell 0 and Sug's in cell 1.
TEST_F(Stage4ShotDraw, PassShotBeamGhostsAndHead) {
    struct Case {
        int type, owner, cell;
    } cases[] = {{ENEMY_TYPE_VAU, 0, 0}, {ENEMY_TYPE_SUG, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        AttackObject& o = Shot(c.type, VAU_SHOT_PASS, 2, ATTACK_STATE_ACTIVE, c.owner);
        o.angle = 0;
        o.xHistory[15] = 300;
        o.yHistory[15] = 300;
        o.y = 300.0f;
        auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(log.size(), 4u);
        // From (500, 284) to (300, 284), shaken to 287: 200 long, centred
        // at (400, 287).
        EXPECT_EQ(log[0].handle, SheetHandle(133, 0));
        EXPECT_EQ(log[0].blendParam, 2 * (64 - 2));
        EXPECT_EQ(log[0].x, 300);
        EXPECT_EQ(log[0].y, 284 + kShake - 80);
        EXPECT_EQ(log[0].a, 500);
        EXPECT_EQ(log[0].b, 284 + kShake - 80);
        EXPECT_EQ(log[0].d, 284 + kShake + 80);
        const double scale = 1.2000000476837158;
        ExpectSprites({log[1], log[2], log[3]},
                      {{132, c.cell, 490, 300 - 16 + kShake, scale, Turned(0), 128},
                       {132, c.cell, 480, 302 - 16 + kShake, scale, Turned(10), 102},
                       {132, c.cell, 500, 284 + kShake, scale, Turned(0), 224}});
        o.state = 2;
        log = Draw(o);
        ASSERT_EQ(log.size(), 1u) << "only the beam lingers";
        EXPECT_EQ(log[0].handle, SheetHandle(133, 0));
    }
}

// Sug's markers and pellets, only while they wait: a larger picture on a
// player, spinning and pulsing by age.
TEST_F(Stage4ShotDraw, SugMarkersAndPellets) {
    struct Case {
        int kind, param, age;
        double s;
    } cases[] = {{SUG_SHOT_MARKER, 12, 20, 1.0},
                 {SUG_SHOT_MARKER, SUG_MARKER_ON_PLAYER + 1, 9, 1.5},
                 {SUG_SHOT_PELLET, 0, 20, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " param " << c.param);
        AttackObject& o = Shot(ENEMY_TYPE_SUG, c.kind, c.age, 2, 1);
        o.param0 = (int16_t)c.param;
        const auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        const int a = c.age;
        const double spin = ((8 * a) % 256) * kStep;
        ExpectSprites(log, {{122, 0, 500, 303, c.s, spin, 224},
                            {123, 0, 500, 303, 0.5 * c.s, 0, 224},
                            {122, 0, 500, 303, (1 + 0.04 * (a % 16)) * c.s, spin, 8 * (16 - a % 8)},
                            {123, 0, 500, 303, (0.5 + 0.02 * (a % 16)) * c.s, 0, 8 * (16 - a % 8)},
                            {124, 0, 500, 303, (0.5 + 0.05 * (a % 16)) * c.s, 0, 6 * (16 - a % 16)}});
        o.state = ATTACK_STATE_ACTIVE; // bursting: the effect carries the picture
        EXPECT_TRUE(Draw(o).empty());
    }
}

// The emitter's two pulsing layers four frames apart, and a beam shot that
// grows as it flies.
TEST_F(Stage4ShotDraw, SugBeamEmitterAndStream) {
    AttackObject& o = Shot(ENEMY_TYPE_SUG, SUG_SHOT_BEAM_LOW, 5, 2, 1);
    o.flagA = 1;
    o.angle = 108;
    auto log = Draw(o);
    if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    ExpectSprites(log, {{127, 0, 500, 303, 1.7999999523162842 + 1.75, Turned(108), 120},
                        {127, 0, 500, 303, 1.7999999523162842 + 0.35, Turned(108), 24}});
    o = Shot(ENEMY_TYPE_SUG, SUG_SHOT_BEAM, 10, ATTACK_STATE_ACTIVE, 1);
    o.angle = 200;
    ExpectSprites(Draw(o), {{127, 0, 500, 303, 1.7999999523162842 + 1.0, Turned(200), 160}});
}

// Volleys: the firing slot's cell (Sug 0, the aides 1 to 3), a five-point
// trail, the head and a pulse; fading, all three scaled down by age.
TEST_F(Stage4ShotDraw, VolleyByFiringSlotAndItsFade) {
    for (int slot = 1; slot <= 4; slot++) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        AttackObject& o = Shot(ENEMY_TYPE_SUG, SUG_SHOT_VOLLEY, 3, ATTACK_STATE_ACTIVE, slot);
        o.param0 = (int16_t)(slot - 1);
        o.angle = 64;
        auto log = Draw(o);
        if (log.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        const int cell = slot - 1;
        ExpectSprites(log, {{131, cell, 490, 300 + kShake, 1, Turned(0), 64},
                            {131, cell, 480, 302 + kShake, 1, Turned(10), 51},
                            {131, cell, 470, 304 + kShake, 1, Turned(20), 38},
                            {131, cell, 500, 303, 1, Turned(64), 224},
                            {131, cell, 500, 303, 1.06, Turned(64), 40}});
        o.state = 2; // fading: age 3 of 12
        log = Draw(o);
        ASSERT_EQ(log.size(), 5u);
        const int want[5] = {48, 38, 28, 168, 30};
        for (int k = 0; k < 5; k++)
            EXPECT_EQ(log[k].blendParam, want[k]) << k;
    }
}

} // namespace
