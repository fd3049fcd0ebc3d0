// Drawing of Kdc, Kdd, Usa and Usb through the draw-call log: each type's
// body mirror, its down group, Kdc's tumbling rebound, and the shots of Kdd
// (bomb with its trail, fire column) and Usb.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "enemy/enemy.h"
#include "enemy/enemy_types.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/draw_wrappers.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"
#include "support/stage_fixture.h"

namespace {

// kStep differs from kTurn in its last digits. Body rotations from DrawEnemies are checked against
// kStep, and shot rotations against kTurn.
constexpr double kStep = 0.0245436875; // the enemy drawing's 8-bit step
constexpr double kTurn = 2.0 * M_PI / 256.0;
constexpr int kSheetUsbShot = 94; // e_ef_16
constexpr int kSheetKddFire = 99; // e_ef_21

class Stage2Draw : public ::testing::Test {
  protected:
    // Every type uses bank 0 because the resource slots are zeroed. The ring, fire and bullet
    // pictures are blank images placed in the sheets the drawing reads. The test is skipped when
    // images cannot be made.
    void SetUp() override {
        ResetStageState();
        for (int32_t& slot : g_enemyResourceSlot)
            slot = 0;
        ring = CreateBlankImage(32, 32, 0);
        if (ring <= 0) GTEST_SKIP() << "the platform layer cannot make images here";
        g_spriteSheets[16][1] = {ring, 32, 32};
        fire = CreateBlankImage(64, 64, 0);
        g_spriteSheets[kSheetKddFire][0] = {fire, 64, 64};
        bullet = CreateBlankImage(64, 64, 0);
        g_spriteSheets[kSheetUsbShot][0] = {bullet, 64, 64};
        g_enemySlotCount = ENEMY_SLOT_COUNT;
        g_modeFrame = 9;
        SetBlendMode(BLEND_MODE_NONE, 255);
        EnableDrawLog(true);
        ClearDrawLog();
    }
    // Draw state is put back to defaults, and the sheet cells are emptied so later tests do not
    // see handles that have been released.
    void TearDown() override {
        EnableDrawLog(false);
        ReleaseBank();
        for (int h : {ring, fire, bullet})
            if (h > 0) ReleaseImage(h, 0);
        g_spriteSheets[16][1] = SpriteCell{};
        g_spriteSheets[kSheetKddFire][0] = SpriteCell{};
        g_spriteSheets[kSheetUsbShot][0] = SpriteCell{};
        SetDrawTint(255, 255, 255);
        SetBlendMode(BLEND_MODE_NONE, 255);
        SetDrawFilterMode(0);
        ResetStageState();
    }

    // Frees every bank-0 picture and zeroes the action and frame tables, so no type's tables leak
    // into the next UseType.
    static void ReleaseBank() {
        for (auto& image : g_enemySprites[0])
            for (SpriteCell& c : image) {
                if (c.handle > 0) ReleaseImage(c.handle, 0);
                c = SpriteCell{};
            }
        std::memset(g_enemyActions, 0, sizeof g_enemyActions);
        std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
    }
    // The type's tables in bank 0 with one picture per image and frame.
    static void UseType(int type) {
        ReleaseBank();
        RunEnemyInitActions(type, 0);
        RunEnemyInitFrames(type, 0);
        // Each frame gets its own blank image sized from its frame record, so a log entry's handle
        // identifies exactly which image and frame was drawn.
        for (int i = 0; i < 32; i++)
            for (int f = 0; f < g_enemyActions[0][i].cellCount; f++) {
                const FrameRecord& r = g_enemyFrames[0][i][f];
                g_enemySprites[0][i][f] = {CreateBlankImage(r.cellWidth, r.cellHeight, 0), r.cellWidth,
                                           r.cellHeight};
            }
    }
    static EnemySlot& Slot(int type, uint8_t state, uint8_t facing, int age) {
        EnemySlot& e = g_enemySlots[0];
        e = EnemySlot{};
        e.type = (uint8_t)type;
        e.state = state;
        e.facing = facing;
        e.age = age;
        e.hp = 500;
        // The fractional x and y show that drawing truncates them: the logs expect 300 and 464.
        e.x = 300.7f;
        e.y = 464.2f;
        return e;
    }
    static int Cell(int image, int frame) { return g_enemySprites[0][image][frame].handle; }
    static std::vector<DrawLogEntry> Draw() {
        ClearDrawLog();
        DrawEnemies();
        return GetDrawLog();
    }
    static std::vector<DrawLogEntry> DrawShot(AttackObject& obj) {
        ClearDrawLog();
        RunEnemyDrawShots(&obj);
        return GetDrawLog();
    }

    int ring = 0, fire = 0, bullet = 0;
};

// Usa and Usb are drawn mirrored facing left, Kdc and Kdd facing right; the
// body's corner comes from the cell's width and anchor.
TEST_F(Stage2Draw, BodyMirrorByType) {
    struct Case {
        int type;
        int width, anchorY;
        bool mirroredFacingLeft;
    };
    const Case cases[] = {{ENEMY_TYPE_USA, 80, 80, true},
                          {ENEMY_TYPE_USB, 80, 80, true},
                          {ENEMY_TYPE_KDC, 64, 64, false},
                          {ENEMY_TYPE_KDD, 64, 64, false}};
    for (const Case& c : cases) {
        UseType(c.type);
        for (uint8_t facing : {0, 1}) {
            Slot(c.type, ENEMY_STATE_IDLE, facing, 13);
            // Age 13 in the idle state shows frame 2 of image 0. y is 464 - anchor + 24 + anchor /
            // 2, which gives 448 for Usa's and Usb's 80 and 456 for Kdc's and Kdd's 64.
            const auto log = Draw();
            ASSERT_EQ(log.size(), 1u) << c.type;
            EXPECT_EQ(log[0].handle, Cell(0, 2)) << c.type;
            EXPECT_DOUBLE_EQ(log[0].x, 300) << c.type;
            EXPECT_DOUBLE_EQ(log[0].y, 464 - c.anchorY + 24 + c.anchorY / 2) << c.type;
            // Log field c is the mirror flag. Its sense is reversed between the two type pairs.
            const bool mirrored = c.mirroredFacingLeft ? facing == 1 : facing == 0;
            EXPECT_DOUBLE_EQ(log[0].c, mirrored ? 1 : 0) << c.type << " facing " << (int)facing;
        }
    }
}

// Down: Usa and Usb are group C (8 px higher, lying 16 px higher), Kdc and
// Kdd group A.
TEST_F(Stage2Draw, DownGroups) {
    struct Case {
        int type;
        int16_t holdState;
        uint8_t airborne, facing;
        int image, frame;
        double y, steps;
        int mirror;
    };
    // steps is a rotation in kStep units. Hold state 1 shows image 5 unturned. Airborne with hold
    // 0 turns it: 208 for Usa facing left, 48 for Usb facing right and for Kdd facing left. On the
    // ground, image 4 is shown lying.
    const Case cases[] = {
        {ENEMY_TYPE_USA, 1, 0, 0, 5, 0, 456, 0, 1},   {ENEMY_TYPE_USB, 1, 1, 1, 5, 0, 456, 0, 0},
        {ENEMY_TYPE_USA, 0, 1, 1, 5, 0, 456, 208, 0}, {ENEMY_TYPE_USB, 0, 1, 0, 5, 0, 456, 48, 1},
        {ENEMY_TYPE_USA, 0, 0, 1, 4, 0, 448, 0, 1},   {ENEMY_TYPE_USB, 0, 0, 0, 4, 0, 448, 0, 0},
        {ENEMY_TYPE_KDD, 0, 1, 1, 5, 0, 464, 48, 0},  {ENEMY_TYPE_KDC, 0, 0, 0, 4, 0, 464, 0, 1},
    };
    for (const Case& c : cases) {
        UseType(c.type);
        EnemySlot& e = Slot(c.type, ENEMY_STATE_DOWN, c.facing, 3);
        e.image = ENEMY_IMAGE_DOWN;
        e.holdState = c.holdState;
        e.airborne = c.airborne;
        const auto log = Draw();
        ASSERT_EQ(log.size(), 1u) << c.type;
        EXPECT_EQ(log[0].handle, Cell(c.image, c.frame)) << c.type << " hold " << c.holdState;
        EXPECT_DOUBLE_EQ(log[0].x, 300) << c.type;
        EXPECT_DOUBLE_EQ(log[0].y, c.y) << c.type << " hold " << c.holdState << " air " << (int)c.airborne;
        EXPECT_NEAR(log[0].b, c.steps * kStep, 1e-9) << c.type << " facing " << (int)c.facing;
        EXPECT_DOUBLE_EQ(log[0].c, c.mirror) << c.type << " facing " << (int)c.facing;
    }
}

// Kdc's rebound (action 3) shows the pose tumbling one turn every 16
// frames: + facing left, - facing right and mirrored; the ring comes first.
TEST_F(Stage2Draw, KdcReboundTumbles) {
    UseType(ENEMY_TYPE_KDC);
    for (uint8_t facing : {0, 1}) {
        EnemySlot& e = Slot(ENEMY_TYPE_KDC, ENEMY_STATE_ACTION, facing, 5);
        e.action = 3;
        e.image = 9;
        e.hitWindow = 10;
        const auto log = Draw();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].handle, ring);
        EXPECT_EQ(log[1].handle, Cell(5, 0));
        EXPECT_DOUBLE_EQ(log[1].x, 300);
        EXPECT_DOUBLE_EQ(log[1].y, 464);
        // The tumble angle is age times 16 steps: age 5 gives 80, and 256 steps make one turn
        // every 16 frames. Facing right uses 256 - 80 and is mirrored.
        EXPECT_NEAR(log[1].b, (facing ? 80 : 256 - 80) * kStep, 1e-9);
        EXPECT_DOUBLE_EQ(log[1].c, facing ? 0 : 1);
        // Drawing shows image 5, frame 0, but leaves the slot's own image at 9.
        EXPECT_EQ(e.image, 9);
    }
    // Action 2 (image 8) goes through the ordinary body path and shows the slot's own frame.
    EnemySlot& e = Slot(ENEMY_TYPE_KDC, ENEMY_STATE_ACTION, 0, 5);
    e.action = 2;
    e.image = 8;
    e.frame = 6;
    const auto log = Draw();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].handle, Cell(8, 6)) << "the charge is the standard body";
}

// The bomb: up to eight trail copies from its histories (alpha 128 - 16i,
// scale 0.5 + 0.02i, each turned by its own angle), then the head (alpha
// 192, scale 0.5), all additive, mirrored and bilinear.
TEST_F(Stage2Draw, KddBombWithItsTrail) {
    AttackObject obj{};
    obj.ownerType = ENEMY_TYPE_KDD;
    obj.ownerAction = 6;
    obj.state = 1;
    obj.age = 3;
    obj.x = 250.9f;
    obj.y = 200.4f;
    obj.angle = 40;
    for (int i = 0; i < 16; i++) {
        obj.xHistory[i] = (int16_t)(240 - 5 * i);
        obj.yHistory[i] = (int16_t)(210 + 3 * i);
        obj.angleHistory[i] = (uint8_t)(30 + i);
    }
    // Age 3 gives three trail copies: the number of copies follows the age, up to eight. Copy i
    // uses history entry i. Its turn is (256 - angleHistory[i]) steps, so the head's angle of 40
    // gives 216.
    const auto log = DrawShot(obj);
    ASSERT_EQ(log.size(), 4u);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(log[i].handle, fire);
        EXPECT_DOUBLE_EQ(log[i].x, 240 - 5 * i);
        EXPECT_DOUBLE_EQ(log[i].y, 210 + 3 * i);
        EXPECT_DOUBLE_EQ(log[i].a, 0.5 + 0.02 * i);
        EXPECT_NEAR(log[i].b, (256 - (30 + i)) * kTurn, 1e-12);
        EXPECT_DOUBLE_EQ(log[i].c, 1);
        EXPECT_EQ(log[i].blendMode, BLEND_MODE_ADD);
        EXPECT_EQ(log[i].blendParam, 128 - 16 * i);
        EXPECT_EQ(log[i].sampling, 1);
    }
    EXPECT_DOUBLE_EQ(log[3].x, 250);
    EXPECT_DOUBLE_EQ(log[3].y, 200);
    EXPECT_DOUBLE_EQ(log[3].a, 0.5);
    EXPECT_NEAR(log[3].b, 216 * kTurn, 1e-12);
    EXPECT_EQ(log[3].blendParam, 192);
    obj.age = 30;
    // Age 30 gives eight copies plus the head, so nine draws.
    EXPECT_EQ(DrawShot(obj).size(), 9u) << "eight trail copies at most";
}

// A column: six layers d = 0..5, rising faster the further out, shrinking
// and fading once age reaches 2d + 4.
TEST_F(Stage2Draw, KddColumnLayers) {
    AttackObject obj{};
    obj.ownerType = ENEMY_TYPE_KDD;
    obj.ownerAction = 7;
    obj.state = 1;
    obj.x = 400.6f;
    obj.y = 448.0f;
    // Worked example with d = 2 at age 9: the fade starts at age 8, and w is 16. Alpha is (24 - 9)
    // * 160 / 16 = 150. y is 448 + 9 - 36 / 5 - 8 = 442 in integer division. Scale is 0.06 * 15 +
    // 0.7 = 1.6. At age 24 every alpha reaches 0 and every scale reaches 0.7.
    for (int age : {0, 9, 24}) {
        obj.age = age;
        const auto log = DrawShot(obj);
        ASSERT_EQ(log.size(), 6u);
        for (int d = 0; d < 6; d++) {
            const int w = 20 - 2 * d;
            EXPECT_EQ(log[d].handle, fire);
            EXPECT_EQ(log[d].blendMode, BLEND_MODE_ADD);
            EXPECT_EQ(log[d].blendParam, age < 2 * d + 4 ? 160 : (24 - age) * 160 / w) << age << " " << d;
            EXPECT_DOUBLE_EQ(log[d].x, 400);
            EXPECT_DOUBLE_EQ(log[d].y, 448 + age - (age * d * d) / 5 - 8) << age << " " << d;
            EXPECT_DOUBLE_EQ(log[d].a, (0.01 * d + 0.04) * (24 - age) + 0.7);
            EXPECT_NEAR(log[d].b, 3 * M_PI / 2, 1e-12);
            EXPECT_DOUBLE_EQ(log[d].c, 1);
        }
    }
}

// Usb's shot: the trail at alpha 64 - 8i, all turned by the shot's current
// angle and not mirrored, then the head drawn solid.
TEST_F(Stage2Draw, UsbShotTrail) {
    AttackObject obj{};
    obj.ownerType = ENEMY_TYPE_USB;
    obj.ownerAction = 6;
    obj.state = 1;
    obj.age = 12;
    obj.x = 500.2f;
    obj.y = 300.9f;
    obj.angle = 126;
    for (int i = 0; i < 16; i++) {
        obj.xHistory[i] = (int16_t)(509 + 9 * i);
        obj.yHistory[i] = (int16_t)300;
        obj.angleHistory[i] = 7; // not used: the trail takes the current angle
    }
    // At age 12 there are eight trail copies and the head. Every copy is turned 130 steps for a
    // shot angle of 126, at scale 1 and unmirrored. The head sits at the truncated 500, 300.
    const auto log = DrawShot(obj);
    ASSERT_EQ(log.size(), 9u);
    for (int i = 0; i < 9; i++) {
        EXPECT_EQ(log[i].handle, bullet);
        EXPECT_DOUBLE_EQ(log[i].a, 1.0);
        EXPECT_NEAR(log[i].b, 130 * kTurn, 1e-12);
        EXPECT_DOUBLE_EQ(log[i].c, 0);
        EXPECT_EQ(log[i].sampling, 1);
        if (i < 8) {
            EXPECT_DOUBLE_EQ(log[i].x, 509 + 9 * i);
            EXPECT_EQ(log[i].blendMode, BLEND_MODE_ADD);
            EXPECT_EQ(log[i].blendParam, 64 - 8 * i);
        }
    }
    EXPECT_DOUBLE_EQ(log[8].x, 500);
    EXPECT_DOUBLE_EQ(log[8].y, 300);
    EXPECT_EQ(log[8].blendMode, BLEND_MODE_NONE);
    // Age 1 allows one trail copy, so the draws are that copy plus the head.
    obj.age = 1;
    EXPECT_EQ(DrawShot(obj).size(), 2u);
}

} // namespace
