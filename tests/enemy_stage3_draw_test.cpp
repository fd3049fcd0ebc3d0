// Drawing of Fac, Kde and Kdf through the draw-call log: Fac thinning out
// to a line and back while it teleports (mirrored facing left), a dead Fac
// on the ground in its death image; Kde's two pulsing glows before the ring
// and the body, its orb; Kdf turned by its spin while it rolls and tumbling
// through a rebound.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"
#include "support/stage_fixture.h"

namespace {

constexpr double kStep = 0.0245436875;
constexpr int kSheetOrb = 112; // e_ef_34

class Stage3Draw : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStageState();
        InitTrigTables();
        for (int32_t& slot : g_enemyResourceSlot)
            slot = 0;
        const int types[3] = {ENEMY_TYPE_FAC, ENEMY_TYPE_KDE, ENEMY_TYPE_KDF};
        for (int bank = 0; bank < 3; bank++) {
            RunEnemyInitActions(types[bank], bank);
            RunEnemyInitFrames(types[bank], bank);
            g_enemyResourceSlot[types[bank]] = bank;
            // One picture per image and frame of the bank, sized as its frame says.
            for (int i = 0; i < 32; i++)
                for (int f = 0; f < g_enemyActions[bank][i].cellCount; f++) {
                    const FrameRecord& r = g_enemyFrames[bank][i][f];
                    const int h = CreateBlankImage(r.cellWidth, r.cellHeight, 0);
                    if (h <= 0) GTEST_SKIP() << "the platform layer cannot make images here";
                    g_enemySprites[bank][i][f] = {h, r.cellWidth, r.cellHeight};
                }
        }
        for (int cell = 4; cell <= 7; cell++)
            g_spriteSheets[kSheetOrb][cell] = {CreateBlankImage(64, 64, 0), 64, 64};
        g_spriteSheets[16][1] = {CreateBlankImage(32, 32, 0), 32, 32};
        g_enemySlotCount = ENEMY_SLOT_COUNT;
        g_modeFrame = 9;
        SetBlendMode(BLEND_MODE_NONE, 255);
        EnableDrawLog(true);
        ClearDrawLog();
    }
    void TearDown() override {
        EnableDrawLog(false);
        for (auto& bank : g_enemySprites)
            for (auto& image : bank)
                for (SpriteCell& c : image) {
                    if (c.handle > 0) ReleaseImage(c.handle, 0);
                    c = SpriteCell{};
                }
        for (int cell = 4; cell <= 7; cell++) {
            if (g_spriteSheets[kSheetOrb][cell].handle > 0)
                ReleaseImage(g_spriteSheets[kSheetOrb][cell].handle, 0);
            g_spriteSheets[kSheetOrb][cell] = SpriteCell{};
        }
        if (g_spriteSheets[16][1].handle > 0) ReleaseImage(g_spriteSheets[16][1].handle, 0);
        g_spriteSheets[16][1] = SpriteCell{};
        std::memset(g_enemyActions, 0, sizeof g_enemyActions);
        std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
        SetDrawTint(255, 255, 255);
        SetBlendMode(BLEND_MODE_NONE, 255);
        ResetStageState();
    }

    static EnemySlot& Slot(int type, uint8_t state, uint8_t facing, int age) {
        EnemySlot& e = g_enemySlots[0];
        e = EnemySlot{};
        e.type = (uint8_t)type;
        e.state = state;
        e.facing = facing;
        e.age = age;
        e.hp = 500;
        e.x = 300.7f;
        e.y = 300.2f;
        return e;
    }
    static int Cell(int type, int image, int frame) {
        return g_enemySprites[g_enemyResourceSlot[type]][image][frame].handle;
    }
    static std::vector<DrawLogEntry> Draw() {
        ClearDrawLog();
        DrawEnemies();
        return GetDrawLog();
    }
};

// Teleporting (action 2): the ring, then by age the body, a stretched
// first cell of the image, or nothing; the blend dips with the age.
TEST_F(Stage3Draw, FacThinsOutWhileItTeleports) {
    enum Body { STANDARD, STRETCHED, NOTHING };
    struct Case {
        int age;
        uint8_t facing;
        Body body;
        int halfWidth, halfHeight;
    };
    const Case cases[] = {
        {20, 0, STANDARD, 0, 0},    {33, 1, STANDARD, 0, 0},    {34, 0, STRETCHED, 40, 40},
        {37, 0, STRETCHED, 20, 72}, {37, 1, STRETCHED, 20, 72}, {39, 1, STRETCHED, 6, 93},
        {40, 0, NOTHING, 0, 0},     {43, 1, NOTHING, 0, 0},     {44, 0, STRETCHED, 0, 104},
        {46, 1, STRETCHED, 13, 82}, {49, 0, STRETCHED, 33, 50}, {50, 1, STANDARD, 0, 0},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Slot(ENEMY_TYPE_FAC, ENEMY_STATE_ACTION, c.facing, c.age);
        e.action = 2;
        e.image = 8;
        e.hitWindow = 2;
        const auto log = Draw();
        const size_t draws = c.body == NOTHING ? 1u : 2u;
        ASSERT_EQ(log.size(), draws) << "age " << c.age;
        EXPECT_EQ(log[0].handle, g_spriteSheets[16][1].handle) << "the ring first";
        if (c.body == NOTHING) continue;
        const DrawLogEntry& body = log[1];
        EXPECT_EQ(body.handle, Cell(ENEMY_TYPE_FAC, 8, 0)) << c.age;
        EXPECT_EQ(body.blendMode, BLEND_MODE_ALPHA);
        const int alpha = (int)(255 + 128 * g_negSinTable[c.age * 128 / 96] / 256);
        EXPECT_EQ(body.blendParam, alpha < 255 ? alpha : 255) << c.age;
        if (c.body == STANDARD) {
            EXPECT_EQ(body.op, "DrawImageRotatedF") << "the standard body at " << c.age;
            EXPECT_DOUBLE_EQ(body.c, c.facing) << "mirrored facing left";
            continue;
        }
        EXPECT_EQ(body.op, "DrawImageStretchedF") << c.age;
        const double left = c.facing ? 300 + c.halfWidth : 300 - c.halfWidth;
        const double right = c.facing ? 300 - c.halfWidth : 300 + c.halfWidth;
        EXPECT_DOUBLE_EQ(body.x, left) << c.age << " facing " << (int)c.facing;
        EXPECT_DOUBLE_EQ(body.a, right) << c.age;
        EXPECT_DOUBLE_EQ(body.y, 288 - c.halfHeight) << c.age;
        EXPECT_DOUBLE_EQ(body.b, 288 + c.halfHeight) << c.age;
    }
}

// Mirrored facing left; a dead Fac lying on the ground shows its death
// image (cell 0 in the update it lands, its age just restarted), and the
// slot keeps its own image.
TEST_F(Stage3Draw, FacBodyAndDeathImage) {
    for (uint8_t facing : {0, 1}) {
        Slot(ENEMY_TYPE_FAC, ENEMY_STATE_IDLE, facing, 9);
        const auto log = Draw();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].handle, Cell(ENEMY_TYPE_FAC, 0, 1));
        EXPECT_DOUBLE_EQ(log[0].c, facing) << "mirrored facing left";
    }
    struct Case {
        int age, cell;
    };
    for (const Case& c : {Case{0, 0}, Case{500, 0}, Case{513, 3}, Case{560, 8}}) {
        EnemySlot& e = Slot(ENEMY_TYPE_FAC, ENEMY_STATE_DOWN, 1, c.age);
        e.image = ENEMY_IMAGE_DOWN;
        e.hp = 0;
        const auto log = Draw();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].handle, Cell(ENEMY_TYPE_FAC, 9, c.cell)) << c.age;
        EXPECT_DOUBLE_EQ(log[0].y, 292) << "group B lies 8 px higher";
        EXPECT_DOUBLE_EQ(log[0].c, 1) << "mirrored facing left";
        EXPECT_EQ(e.image, ENEMY_IMAGE_DOWN) << "put back after drawing";
    }
}

// Kde: two glows at add 64 + 16 × the pulse, scale 1.2, then the ring and
// the body mirrored facing right.
TEST_F(Stage3Draw, KdeGlowsBeforeItsBody) {
    for (int modeFrame : {0, 21, 64}) {
        g_modeFrame = modeFrame;
        EnemySlot& e = Slot(ENEMY_TYPE_KDE, ENEMY_STATE_IDLE, 0, 9);
        e.hitWindow = 10;
        const auto log = Draw();
        ASSERT_EQ(log.size(), 4u);
        const int glow = (int)(64 + 16 * g_negSinTable[(3 * modeFrame) % 256] / 256);
        for (int k = 0; k < 2; k++) {
            EXPECT_EQ(log[k].handle, g_spriteSheets[kSheetOrb][4 + k].handle);
            EXPECT_EQ(log[k].blendMode, BLEND_MODE_ADD);
            EXPECT_EQ(log[k].blendParam, glow) << modeFrame;
            EXPECT_DOUBLE_EQ(log[k].x, 300);
            EXPECT_DOUBLE_EQ(log[k].y, 300);
            EXPECT_DOUBLE_EQ(log[k].a, 1.2);
            EXPECT_DOUBLE_EQ(log[k].c, 0);
        }
        EXPECT_EQ(log[2].handle, g_spriteSheets[16][1].handle);
        EXPECT_EQ(log[3].handle, Cell(ENEMY_TYPE_KDE, 0, 0));
        EXPECT_DOUBLE_EQ(log[3].c, 1) << "mirrored facing right";
    }
    // Down, it is drawn as group A: only the pose or its frame.
    EnemySlot& d = Slot(ENEMY_TYPE_KDE, ENEMY_STATE_DOWN, 0, 9);
    d.image = ENEMY_IMAGE_DOWN;
    const auto log = Draw();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].handle, Cell(ENEMY_TYPE_KDE, 4, 0));
}

// The orb: cells 6 and 7 of e_ef_34 at scale 0.7, additive with a pulse
// between 92 and 124, bilinear; the blend stays set.
TEST_F(Stage3Draw, KdeOrb) {
    AttackObject orb{};
    orb.ownerType = ENEMY_TYPE_KDE;
    orb.x = 120.9f;
    orb.y = 80.4f;
    for (int age : {0, 21, 43}) {
        orb.age = age;
        ClearDrawLog();
        KdeDrawShots(&orb);
        const auto log = GetDrawLog();
        ASSERT_EQ(log.size(), 2u);
        const int pulse = (int)(g_negSinTable[(3 * age) % 256] / 256 * 16 + 108);
        for (int k = 0; k < 2; k++) {
            EXPECT_EQ(log[k].handle, g_spriteSheets[kSheetOrb][6 + k].handle);
            EXPECT_EQ(log[k].blendMode, BLEND_MODE_ADD);
            EXPECT_EQ(log[k].blendParam, pulse) << age;
            EXPECT_GE(pulse, 92);
            EXPECT_LE(pulse, 124);
            EXPECT_EQ(log[k].sampling, 1);
            EXPECT_DOUBLE_EQ(log[k].x, 120);
            EXPECT_DOUBLE_EQ(log[k].y, 80);
            EXPECT_DOUBLE_EQ(log[k].a, 0.7);
            EXPECT_DOUBLE_EQ(log[k].b, 0.0);
        }
    }
}

// Kdf: rolling, its current frame centred and turned by (256 − angle)
// steps, mirrored facing right; rebounding, the pose tumbling as in the air
// when downed; otherwise the standard body.
TEST_F(Stage3Draw, KdfRollsAndTumbles) {
    struct Case {
        uint8_t action, facing, angle, frame;
        int age;
        int image, cell;
        double steps;
        int mirror;
    };
    const Case cases[] = {
        {2, 0, 40, 4, 3, 8, 4, 216, 1}, {2, 1, 0, 2, 3, 8, 2, 256, 0},  {3, 1, 0, 0, 3, 5, 0, 48, 0},
        {3, 0, 0, 0, 3, 5, 0, 208, 1},  {3, 0, 0, 0, 16, 5, 0, 256, 1},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Slot(ENEMY_TYPE_KDF, ENEMY_STATE_ACTION, c.facing, c.age);
        e.action = c.action;
        e.image = (uint8_t)(c.action + 6);
        e.frame = c.frame;
        e.angle = c.angle;
        const auto log = Draw();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].handle, Cell(ENEMY_TYPE_KDF, c.image, c.cell)) << (int)c.action;
        EXPECT_DOUBLE_EQ(log[0].x, 300);
        EXPECT_DOUBLE_EQ(log[0].y, 300);
        EXPECT_NEAR(log[0].b, c.steps * kStep, 1e-9) << (int)c.action << " angle " << (int)c.angle;
        EXPECT_DOUBLE_EQ(log[0].c, c.mirror);
    }
    EnemySlot& e = Slot(ENEMY_TYPE_KDF, ENEMY_STATE_ACTION, 0, 5);
    e.action = 0;
    e.image = 6;
    e.frame = 2;
    e.hitWindow = -2;
    const auto log = Draw();
    ASSERT_EQ(log.size(), 1u) << "armoured: no ring";
    EXPECT_EQ(log[0].handle, Cell(ENEMY_TYPE_KDF, 6, 2));
    EXPECT_DOUBLE_EQ(log[0].c, 1) << "mirrored facing right";
}

} // namespace
