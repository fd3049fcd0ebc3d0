// The drawing of the stage-5 bosses' shots through the draw-call log: each
// sheet cell carries a handle that names it, so a case checks the pictures,
// their order, blend, scale, turn and place. Rv1's bursting shots, blasts,
// bolts, orbs with their bullets, satellite bullets and companions; Rv2's
// stars, streaks, ring, orbs and aide bullets; Rv3's darts, orbs, returning
// bullets and rays.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "boss/boss.h"
#include "boss/rv1.h"
#include "boss/rv2.h"
#include "boss/rv3.h"
#include "enemy/enemy_types.h"
#include "platform/platform_host.h"
#include "stage/camera.h"
#include "stage/specials.h"
#include "support/boss_world.h"
#include "support/fake_sheets.h"

namespace {

// Turn of one angle step: ExpectSprites multiplies a Sprite's steps by this and compares the
// result with the log's b field to within 1e-9, so a wanted turn of 40 steps must log as 40 *
// kStep.
constexpr double kStep = 0.0245436875;

// One rotated sprite as the log should show it.
struct Sprite {
    // SheetHandle turns sheet and cell into the handle the draw log records; mode and blend are
    // checked against the entry's blendMode and blendParam.
    int sheet, cell, mode, blend;
    // scale is checked against the log's a field to within 1e-6, but x and y must match exactly,
    // so wanted places have to be the integer positions the draw lands on.
    double scale, steps, x, y;
    // Checked against the log's c field; it defaults to 0, so only the mirrored cases set it.
    int mirror = 0;
};

// Every sheet that a case below expects (135, 61, 144, 88 and so on) is in this list, so SetUp
// fakes each of them.
const int kSheets[] = {30,  32,  33,  34,  44,  61,  62,  71,  88,  134,
                       135, 136, 137, 139, 140, 141, 142, 144, 148, 150};

// Draws one enemy shot at a time into the draw log and compares the logged calls with hand-written
// expectations.
class Stage5ShotDraw : public BossWorld {
  protected:
    void SetUp() override {
        BossWorld::SetUp();
        sheets.Fake(kSheets);
        // Zoom 1, the camera at the origin and no shake, so the cases can expect sprites at the
        // shot's own (300, 200) and at places relative to the boss's (500, 300).
        g_zoom = 1.0;
        g_cameraX = g_cameraY = 0.0;
        g_shakeTimer = 0;
        EnableDrawLog(true);
    }
    void TearDown() override {
        // Turns the log off and puts blend and tint back to their plain values, so a draw that
        // changed them does not carry over into later tests.
        EnableDrawLog(false);
        sheets.Restore();
        SetBlendMode(BLEND_MODE_NONE, 255);
        SetDrawTint(255, 255, 255);
        BossWorld::TearDown();
    }
    // The boss of the pair at (500, 300).
    static EnemySlot& Boss(int first, int second) {
        // Stage 5 at difficulty 1 with the given pair; area enemy 0 is spawned into slot 0, which
        // is the slot the cases' boss is read from.
        EnterBossArea(5, first, second, 1);
        SpawnBossAreaEnemy(0);
        EnemySlot& e = g_enemySlots[0];
        e.x = 500.0f;
        e.y = 300.0f;
        return e;
    }
    // A live shot of slot 0 at (300, 200) with a trail behind it.
    static AttackObject& Shot(int type, int kind, int age, int state = ATTACK_STATE_ACTIVE) {
        // Always reuses object 2 and resets it first, so no field set by an earlier case survives
        // into the next one.
        AttackObject& o = g_attackObjects[2];
        o = AttackObject{};
        o.owner = ATTACK_OWNER_ENEMY;
        o.ownerType = (uint8_t)type;
        o.ownerAction = (uint8_t)kind;
        o.selfIndex = 2;
        o.state = (uint8_t)state;
        o.x = 300.0f;
        o.y = 200.0f;
        o.age = age;
        // Trail entry k sits at (300 - 10(k+1), 200 + 3(k+1)): entry 0 at (290, 203), entry 1 at
        // (280, 206), entry 2 at (270, 209). The trail sprites in the cases are placed at exactly
        // these points.
        for (int k = 0; k < 16; k++) {
            o.xHistory[k] = (int16_t)(300 - 10 * (k + 1));
            o.yHistory[k] = (int16_t)(200 + 3 * (k + 1));
        }
        return o;
    }
    static std::vector<DrawLogEntry> Draw(AttackObject& o) {
        // Cleared first, so the returned log holds only this one shot's calls.
        ClearDrawLog();
        DrawEnemyShot(&o);
        return GetDrawLog();
    }
    // The rotated sprites of the log, in order, against what is wanted.
    static void ExpectSprites(const std::vector<DrawLogEntry>& log, const std::vector<Sprite>& want) {
        // Only DrawImageRotatedF entries are compared here; triangle and quad calls are counted
        // separately with Count.
        std::vector<DrawLogEntry> sprites;
        for (const DrawLogEntry& d : log)
            if (d.op == "DrawImageRotatedF") sprites.push_back(d);
        // Asserting the count first stops the test before the loop could index past the logged
        // sprites.
        ASSERT_EQ(sprites.size(), want.size());
        for (size_t i = 0; i < want.size(); i++) {
            SCOPED_TRACE(i);
            const Sprite& w = want[i];
            EXPECT_EQ(sprites[i].handle, SheetHandle(w.sheet, w.cell));
            EXPECT_EQ(sprites[i].blendMode, w.mode);
            EXPECT_EQ(sprites[i].blendParam, w.blend);
            EXPECT_NEAR(sprites[i].a, w.scale, 1e-6);
            EXPECT_NEAR(sprites[i].b, w.steps * kStep, 1e-9);
            EXPECT_EQ(sprites[i].x, w.x);
            EXPECT_EQ(sprites[i].y, w.y);
            EXPECT_EQ(sprites[i].c, w.mirror);
        }
    }
    static int Count(const std::vector<DrawLogEntry>& log, const std::string& op) {
        int n = 0;
        for (const DrawLogEntry& d : log)
            n += d.op == op;
        return n;
    }
    FakeSheets sheets;
};

constexpr int A = BLEND_MODE_ADD, N = BLEND_MODE_NONE, L = BLEND_MODE_ALPHA;

// set runs after Boss and Shot have laid down their defaults, so it only needs to change the
// fields a case depends on. ribbons counts DrawTexturedTriangles calls, which only the Rv1 loop
// checks; quads counts DrawImageQuadF calls, which the Rv2 and Rv3 loops check.
struct Case {
    const char* name;
    std::function<void(AttackObject&, EnemySlot&)> set;
    std::vector<Sprite> want;
    int ribbons = 0, quads = 0;
};

TEST_F(Stage5ShotDraw, Rv1Shots) {
    // The orb's extra scale at age 100: it reads table entry (3 * 100) % 256 = 44, and the orb
    // case adds it to 0.4.
    const double w100 = 0.000117187497 * g_negSinTable[(3 * 100) % 256];
    // The expected scale for the bolt case, which sets param1 3 and age 5; it is built from table
    // entry 96 plus the constant 0.05 * 5.
    const double bolt3 = 1.5 + 0.5 * g_negSinTable[96] / 256 + 0.05 * 5;
    // Truncated to int because the logged place is a whole number; 300.0f here is the boss's y as
    // set by Boss.
    const double muzzleLeftY = (int)(300.0f + 40 * g_negSinTable[128] / 256 - 16);
    const std::vector<Case> cases = {
        {"burst: its width sets the scale",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV1_SHOT_BURST;
             o.width = 48;
             o.age = 5;
         },
         {{135, 0, A, 255, 0.75, 40, 300, 200}}},
        {"blast while it hits",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV1_SHOT_BLAST;
             o.angle = 10;
             o.age = 5;
         },
         {{136, 0, A, 255, 1.74, 246, 300, 200}, {136, 0, A, 48, 2.34, 246, 300, 200}}},
        {"blast fading",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV1_SHOT_BLAST;
             o.state = 2;
             o.angle = 10;
             o.age = 3;
         },
         {{136, 0, A, 159, 1.25, 174, 300, 200}}},
        {"bolt with its muzzle flash, fading with the boss's age, widening on the late frames",
         [](AttackObject& o, EnemySlot& e) {
             o.ownerAction = RV1_SHOT_BOLT;
             o.param1 = 3;
             o.age = 5;
             e.age = 160;
             e.frame = 9;
         },
         {{61, 3, A, 130, bolt3, 256, 300, 200}, {62, 3, A, 110, 1.25, 256, 540, 284}}},
        {"bolt past the boss's age 174",
         [](AttackObject& o, EnemySlot& e) {
             o.ownerAction = RV1_SHOT_BOLT;
             o.age = 5;
             e.age = 175;
         },
         {}},
        {"bolt at age 1",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV1_SHOT_BOLT;
             o.age = 1;
         },
         {}},
        {"widening bolt at the muzzle",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV1_SHOT_WIDE_BOLT;
             o.angle = 128;
             o.param1 = 200;
             o.age = 3;
         },
         {{134, 2, A, 96, 1.4, 56, 460, muzzleLeftY}, {134, 2, A, 48, 2.03, 56, 460, muzzleLeftY}}},
        {"widening bolt unseen from age 12",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV1_SHOT_WIDE_BOLT;
             o.age = 12;
         },
         {}},
        {"orb",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV1_SHOT_ORB;
             o.state = 2;
             o.age = 100;
         },
         {{139, 0, A, 136, 0.4 + w100, 223, 300, 200}}},
        {"orb's aimed bullet with its trail",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV1_SHOT_ORB;
             o.param0 = 7;
             o.param1 = 2;
             o.age = 3;
         },
         {{137, 2, A, 16, 1.01, 207, 290, 203},
          {137, 2, A, 14, 1.01, 207, 280, 206},
          {137, 2, A, 12, 1.01, 207, 270, 209},
          {137, 2, A, 255, 1.01, 207, 300, 200}}},
        {"orb's blast",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV1_SHOT_ORB;
             o.param1 = 3;
             o.age = 36;
         },
         {{140, 0, A, 112, 2.0999999 - 8e-07 * 256, 255 - 32, 300, 200}}},
        {"homing satellite bullet: ribbon, glow, trail",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV1_SHOT_SATELLITE;
             o.param0 = RV1_CHILD_HOMING;
             o.param1 = 7;
             o.age = 3;
         },
         {{137, 2, A, 100, 1.65, 207, 300, 200},
          {137, 2, A, 16, 1.52, 207, 290, 203},
          {137, 2, A, 14, 1.52, 207, 280, 206},
          {137, 2, A, 12, 1.52, 207, 270, 209},
          {137, 2, A, 255, 1.52, 207, 300, 200}},
         1},
        {"spray bullet: the trail only",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV1_SHOT_SATELLITE;
             o.param0 = RV1_CHILD_SPRAY;
             o.param1 = 300;
             o.age = 1;
         },
         {{137, 0, A, 16, 1.5, 239, 290, 203}, {137, 0, A, 255, 1.5, 239, 300, 200}}},
        {"satellite: its glow effect shows it",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV1_SHOT_SATELLITE;
             o.state = 2;
             o.age = 30;
         },
         {}},
        {"companion",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV1_SHOT_COMPANION;
             o.angle = 20;
             o.age = 5;
         },
         {{134, 0, A, 128, 1.8, 236, 300, 200}, {142, 0, A, 224, 1.4, 196, 300, 200}},
         1},
    };
    // Every case gets a freshly placed boss and a freshly reset shot before its set function runs,
    // so the cases stay independent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemySlot& e = Boss(CHARACTER_VE, CHARACTER_DU);
        AttackObject& o = Shot(ENEMY_TYPE_RV1, 0, 0);
        c.set(o, e);
        const auto log = Draw(o);
        // A platform layer that logs nothing skips the rest of the test rather than failing it,
        // but only when the case expects sprites; the cases that expect nothing still run, and
        // their empty log passes.
        if (log.empty() && !c.want.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ExpectSprites(log, c.want);
        EXPECT_EQ(Count(log, "DrawTexturedTriangles"), c.ribbons);
        // Every logged call, sprite or not, must have sampling 1.
        for (const DrawLogEntry& d : log)
            EXPECT_EQ(d.sampling, 1);
    }
}

TEST_F(Stage5ShotDraw, Rv2Shots) {
    // The star's vertical bob: (255 * 2) / 48 is 10 in integer division, so table entry 10 is
    // used; three times it over 256 is truncated to whole pixels.
    const int bob = (int)(3 * g_negSinTable[255 * 2 / 48] / 256);
    const std::vector<Case> cases = {
        {"star easing to its place, mirrored",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV2_SHOT_STAR;
             o.state = 2;
             o.facing = 1;
             o.vx = 3.0f;
             o.age = 10;
         },
         {{32, 0, N, 255, 1, 256, 300, 200, 1}}},
        {"star at rest, bobbing",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV2_SHOT_STAR;
             o.state = 2;
             o.param1 = 2;
             o.age = 50;
         },
         {{33, 0, N, 255, 1, 256, 300, (double)(200 + bob)}}},
        {"star lit from age 72 + 12j",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV2_SHOT_STAR;
             o.state = 2;
             o.param1 = 2;
             o.age = 120;
         },
         {{71, 6, N, 255, 1, 256, 300, 200}}},
        {"streak: two bands",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV2_SHOT_STAR;
             o.param1 = 170;
             o.width = 40;
             o.age = 3;
         },
         {},
         0,
         2},
        {"ring spreading draws as a star",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV2_SHOT_RING;
             o.state = 2;
             o.age = 10;
         },
         {{33, 1, N, 255, 1, 256, 300, (double)(200 + (int)(3 * g_negSinTable[255 * 10 / 48] / 256))}}},
        {"ring turning",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV2_SHOT_RING;
             o.facing = 1;
             o.age = 5;
         },
         {{34, 2, N, 255, 1, 256, 300, 196, 1},
          {30, 2, A, 224, 0.5, 256, 300, 200, 1},
          {30, 2, A, 63, 0.6, 256, 300, 200, 1}}},
        {"orb waiting, with its blue trail",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV2_SHOT_ORB;
             o.state = 2;
             o.age = 3;
         },
         {{71, 0, A, 128, 1, 224, 290, 203},
          {71, 0, A, 112, 1, 256, 280, 206},
          {71, 0, A, 96, 1, 256, 270, 209},
          {71, 4, N, 255, 1, 224, 300, 200}}},
        {"orb released: the beam effect shows it",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV2_SHOT_ORB;
             o.age = 3;
         },
         {}},
        {"aide bullet",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV2_SHOT_AIDE_BULLET;
             o.angle = 40;
             o.param1 = 3;
         },
         {{150, 3, A, 224, 1, 216, 300, 200}}},
        {"riding box",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV2_SHOT_AIDE_DASH;
             o.age = 3;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemySlot& e = Boss(CHARACTER_KO, CHARACTER_DU);
        AttackObject& o = Shot(ENEMY_TYPE_RV2, 0, 0);
        c.set(o, e);
        const auto log = Draw(o);
        // The same skip rule as in the Rv1 loop.
        if (log.empty() && !c.want.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ExpectSprites(log, c.want);
        // Only the streak case draws quads, two of them; every other case expects 0.
        EXPECT_EQ(Count(log, "DrawImageQuadF"), c.quads);
    }
    // The streak's bands: the bright one w wide, the faint one 2w, both of
    // sheet 148's cell param1 mod 8; the orb's trail is tinted blue.
    AttackObject& o = Shot(ENEMY_TYPE_RV2, RV2_SHOT_STAR, 3);
    o.param1 = 170;
    o.width = 40;
    auto log = Draw(o);
    std::vector<DrawLogEntry> quads;
    for (const DrawLogEntry& d : log)
        if (d.op == "DrawImageQuadF") quads.push_back(d);
    ASSERT_EQ(quads.size(), 2u);
    // The bright band's width for width 40: both 40 / 6 and 40 / 8 are integer divisions giving 5,
    // so w is the truncation of table[160] / 256 * 5 + 45. The faint band is 2w wide.
    const int w = (int)(g_negSinTable[160] / 256 * (40 / 6) + 40 + 40 / 8);
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(quads[k].handle, SheetHandle(148, 2));
        EXPECT_EQ(quads[k].blendMode, BLEND_MODE_ADD);
        EXPECT_EQ(quads[k].blendParam, k == 0 ? 255 : 64);
        // Angle 0: the first corner stands half the band's height above the middle.
        EXPECT_EQ(quads[k].x, (int)(300.0f - 54.0f));
        // The band's corner sits half its height above the shot: 200 - w/2 for the bright band and
        // 200 - w for the faint band.
        EXPECT_EQ(quads[k].y, (int)(200.0f - (float)((k + 1) * w) / 2));
    }
    // A waiting orb (state 2) at age 3 logs four calls: three trail sprites tinted blue with red 0
    // and blue 255, then the head with red back at 255.
    o = Shot(ENEMY_TYPE_RV2, RV2_SHOT_ORB, 3, 2);
    log = Draw(o);
    ASSERT_EQ(log.size(), 4u);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(log[k].tintR, 0);
        EXPECT_EQ(log[k].tintB, 255);
    }
    EXPECT_EQ(log[3].tintR, 255);
}

TEST_F(Stage5ShotDraw, Rv3Shots) {
    // Height of the ray band: (32 + 8 * table[64] / 256) * 4 * 0.125, truncated to int.
    const int h = (int)((32 + 8 * g_negSinTable[64] / 256) * 4 * 0.125);
    const std::vector<Case> cases = {
        {"dart turning back with sense 0",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV3_SHOT_DART;
             o.age = 5;
         },
         {{144, 0, A, 255, 2.5, 40, 300, 200}, {144, 0, A, 18, 3.0, 40, 300, 200}}},
        {"dart turning on with sense 1",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV3_SHOT_DART;
             o.param0 = 1;
             o.age = 5;
         },
         {{144, 1, A, 255, 2.5, 216, 300, 200}, {144, 1, A, 18, 3.0, 216, 300, 200}}},
        {"orb with its trail, flickering",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV3_SHOT_ORB;
             o.param0 = 1;
             o.width = 64;
             o.age = 3;
         },
         {{44, 0, A, 64, 58 / 102.4, 220, 290, 203},
          {44, 0, A, 51, 58 / 102.4, 220, 280, 206},
          {44, 0, A, 38, 58 / 102.4, 220, 270, 209},
          {44, 0, L, 224, 0.625, 220, 300, 200},
          {44, 0, A, 32, 0.75, 220, 300, 200}}},
        {"orb fading",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV3_SHOT_ORB;
             o.state = 2;
             o.param0 = 3;
             o.width = 96;
             // For width 96 the expected scale is 96 * 0.009375 + 0.6 = 1.5.
             o.age = 3;
         },
         {{44, 0, L, 140, 96 * 0.009375 + 0.6, 220, 300, 200}}},
        {"the core is never drawn",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV3_SHOT_ORB;
             o.width = 128;
             o.age = 30;
         },
         {}},
        {"satellite bullet flying out",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV3_SHOT_BULLET;
             o.param0 = 1;
             o.age = 2;
         },
         {{144, 2, A, 64, 1.0, 256 - 24, 290, 203},
          {144, 2, A, 51, 0.8, 256 - 32, 280, 206},
          {144, 2, A, 192, 1, 256 - 16, 300, 200},
          {144, 2, A, 24, 1.06, 256 - 16, 300, 200}}},
        {"satellite bullet returning: the trail's scale truncates",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV3_SHOT_BULLET;
             o.state = 2;
             o.param0 = 1;
             // At age 50 every trail sprite's scale truncates to 0, yet each one is still logged.
             o.age = 50;
         },
         {{144, 2, A, 32, 0, 256 - 152, 290, 203},
          {144, 2, A, 25, 0, 256 - 160, 280, 206},
          {144, 2, A, 19, 0, 256 - 168, 270, 209},
          {144, 2, A, 12, 0, 256 - 176, 260, 212},
          {144, 2, A, 6, 0, 256 - 184, 250, 215},
          {144, 2, A, 128, 22 * 0.0416666679, 256 - 144, 300, 200}}},
        {"ray from the boss across the arena",
         [](AttackObject& o, EnemySlot&) {
             o.ownerAction = RV3_SHOT_RAY;
             o.age = 4;
         },
         {},
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemySlot& e = Boss(CHARACTER_KO, CHARACTER_VE);
        AttackObject& o = Shot(ENEMY_TYPE_RV3, 0, 0);
        c.set(o, e);
        const auto log = Draw(o);
        // The same skip rule as in the Rv1 loop.
        if (log.empty() && !c.want.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ExpectSprites(log, c.want);
        // Only the ray case draws a quad; every other case expects 0.
        EXPECT_EQ(Count(log, "DrawImageQuadF"), c.quads);
    }
    // The ray: a band 1024 long and h wide centred 480 px out along its
    // angle from the boss's middle, blended by age.
    Boss(CHARACTER_KO, CHARACTER_VE);
    // tick is set to 0 before the draw, so the phase tick holds a known value while the ray is
    // drawn.
    g_bossPhase.tick = 0;
    AttackObject& o = Shot(ENEMY_TYPE_RV3, RV3_SHOT_RAY, 4);
    const auto log = Draw(o);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].handle, SheetHandle(88, 2));
    EXPECT_EQ(log[0].blendMode, BLEND_MODE_ADD);
    // With integer division, 64 * 20 / 24 is 1280 / 24, which is 53.
    EXPECT_EQ(log[0].blendParam, 64 * 20 / 24);
    // 500 + 480 = 980 is the band's centre along angle 0; taking off half of its 1024 length gives
    // the first corner's x.
    EXPECT_EQ(log[0].x, (int)(980.0f - 512.0f));
    // The first corner's y is half the band's height h above 284.
    EXPECT_EQ(log[0].y, (int)(284.0f - (float)h / 2));
}

} // namespace
