// Enemy drawing through the renderer's draw-call log: the entrance's hidden
// frames, the body's placement and mirroring, the ring and blink of a slot
// that cannot be hit, the poses of a downed enemy and the dying blink.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "enemy/enemy.h"
#include "platform/platform_host.h"
#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"
#include "support/stage_fixture.h"

namespace {

constexpr double kStep = 0.0245436875;

// Kda's tables go into bank 0, with one blank picture per frame of images 0-7 and a 32×32 ring in
// sheet 16 cell 1. A failed picture skips the test mid-loop; TearDown still frees whatever handles
// were made.
class EnemyDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStageState();
        RunEnemyInitActions(ENEMY_TYPE_KDA, 0);
        RunEnemyInitFrames(ENEMY_TYPE_KDA, 0);
        for (int32_t& slot : g_enemyResourceSlot)
            slot = 0;
        // One picture per image and frame of the bank, sized as its frame says.
        for (int i = 0; i < 8; i++)
            for (int f = 0; f < g_enemyActions[0][i].cellCount; f++) {
                const FrameRecord& r = g_enemyFrames[0][i][f];
                const int h = CreateBlankImage(r.cellWidth, r.cellHeight, 0);
                if (h <= 0) GTEST_SKIP() << "the platform layer cannot make images here";
                g_enemySprites[0][i][f] = {h, r.cellWidth, r.cellHeight};
            }
        // The ring's handle is kept in the fixture so TearDown can free it even after a test
        // blanks the cell.
        ring = CreateBlankImage(32, 32, 0);
        g_spriteSheets[16][1] = {ring, 32, 32};
        g_enemySlotCount = ENEMY_SLOT_COUNT;
        g_modeFrame = 9;
        SetBlendMode(BLEND_MODE_NONE, 255);
        EnableDrawLog(true);
        ClearDrawLog();
    }
    void TearDown() override {
        EnableDrawLog(false);
        for (auto& image : g_enemySprites[0])
            for (SpriteCell& c : image) {
                if (c.handle > 0) ReleaseImage(c.handle, 0);
                c = SpriteCell{};
            }
        if (ring > 0) ReleaseImage(ring, 0);
        g_spriteSheets[16][1] = SpriteCell{};
        std::memset(g_enemyActions, 0, sizeof g_enemyActions);
        std::memset(g_enemyFrames, 0, sizeof g_enemyFrames);
        SetDrawTint(255, 255, 255);
        SetBlendMode(BLEND_MODE_NONE, 255);
        ResetStageState();
    }

    // Slot 0 is reset as a Kda with hp 500, so its tint stays white. x 300.7 and y 464.2 are
    // truncated to 300 and 464 in the expectations.
    static EnemySlot& Walker(uint8_t state, uint8_t facing, int age) {
        EnemySlot& e = g_enemySlots[0];
        e = EnemySlot{};
        e.type = ENEMY_TYPE_KDA;
        e.state = state;
        e.facing = facing;
        e.age = age;
        e.hp = 500;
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

    // Stays 0 until SetUp makes the ring; TearDown releases it only when positive.
    int ring = 0;
};

// Age 32 of the entrance still draws nothing; age 33 is the first to show the stand's first cell.
TEST_F(EnemyDraw, InvisibleThroughTheFirst32FramesOfItsEntrance) {
    Walker(ENEMY_STATE_APPEAR, 0, 32);
    EXPECT_TRUE(Draw().empty());
    Walker(ENEMY_STATE_APPEAR, 0, 33);
    const auto log = Draw();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].handle, Cell(0, 0));
}

// The body's top-left corner is (x − width / 2, y − anchor y + 24); it is
// drawn mirrored while facing right.
TEST_F(EnemyDraw, BodyPlacedByItsCellAndMirroredFacingRight) {
    // At age 13 the idle cell is (13 / 6) mod 3 = 2. The logged x is the cell's centre: x0 = 300 −
    // 32, plus half the width 32, gives 300. y is 464 − 64 + 24 + 32 = 456.
    for (uint8_t facing : {0, 1}) {
        Walker(ENEMY_STATE_IDLE, facing, 13);
        const auto log = Draw();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].handle, Cell(0, 2)) << "idle cell (13 / 6) mod 3";
        EXPECT_DOUBLE_EQ(log[0].x, 300 - 32 + 32) << "centre of the cell";
        EXPECT_DOUBLE_EQ(log[0].y, 464 - 64 + 24 + 32);
        EXPECT_DOUBLE_EQ(log[0].c, facing == 0 ? 1 : 0) << "mirror flag, facing " << (int)facing;
        EXPECT_EQ(log[0].blendMode, BLEND_MODE_NONE);
    }
    // A hurt Kda shows the current frame, Cell(3, 2), whose anchor y of 60 gives 464 − 60 + 24 +
    // 32.
    EnemySlot& hurt = Walker(ENEMY_STATE_HURT, 1, 20);
    hurt.image = ENEMY_IMAGE_HURT;
    const auto log = Draw();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].handle, Cell(3, 2)) << "the hurt state shows the type's current frame";
    EXPECT_DOUBLE_EQ(log[0].y, 464 - 60 + 24 + 32);
}

// x0 comes from half the cell's width (truncated), not from its anchor x
// as the players' bodies do; the slot's x is truncated first.
TEST_F(EnemyDraw, BodyX0FromHalfAnOddCellWidthNotTheAnchor) {
    // Frame 2 of image 0 becomes 45 px wide with anchor x 5. x0 = 300 − 45 / 2 = 278 and the
    // centre is 278 + 22 = 300, so the anchor plays no part. The old picture is released first so
    // TearDown frees only the new one.
    FrameRecord& r = g_enemyFrames[0][0][2];
    r.cellWidth = 45;
    r.anchorX = 5;
    const int handle = CreateBlankImage(45, r.cellHeight, 0);
    if (handle <= 0) GTEST_SKIP() << "the platform layer cannot make images here";
    ReleaseImage(g_enemySprites[0][0][2].handle, 0);
    g_enemySprites[0][0][2] = {handle, 45, r.cellHeight};
    for (uint8_t facing : {0, 1}) {
        Walker(ENEMY_STATE_IDLE, facing, 13);
        const auto log = Draw();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].handle, handle);
        EXPECT_DOUBLE_EQ(log[0].x, 300 - 22 + 22) << "x0 = 300 - 45 / 2, drawn about its centre";
        EXPECT_DOUBLE_EQ(log[0].y, 464 - r.anchorY + 24 + r.cellHeight / 2);
        EXPECT_DOUBLE_EQ(log[0].c, facing == 0 ? 1 : 0);
    }
}

// A positive hitWindow draws the ring before the body. Its alpha rises with hitWindow (10 → 53, 12
// → 64) and stops at 128. Its scale is 0.8 + (hitWindow − 24) × 0.003, and its turn is 2 ×
// hitWindow steps wrapped at 256 (200 → 144). The body blinks at alpha 192 on even mode frames. A
// hitWindow of 0 or below draws no ring and no blink.
TEST_F(EnemyDraw, RingAndBlinkWhileItCannotBeHit) {
    struct Case {
        int hitWindow, modeFrame;
        bool ring;
        int ringAlpha;
        double scale, steps;
        int bodyMode, bodyParam;
    };
    const Case cases[] = {
        {10, 8, true, 53, 0.8 - 14 * 0.003, 20, BLEND_MODE_ALPHA, 192},
        {12, 4, true, 64, 0.8 - 12 * 0.003, 24, BLEND_MODE_ALPHA, 192},
        {12, 7, true, 64, 0.8 - 12 * 0.003, 24, BLEND_MODE_NONE, 255},
        {10, 9, true, 53, 0.8 - 14 * 0.003, 20, BLEND_MODE_NONE, 255},
        {30, 12, true, 128, 0.8 + 6 * 0.003, 60, BLEND_MODE_ALPHA, 192},
        {200, 13, true, 128, 0.8 + 176 * 0.003, 144, BLEND_MODE_NONE, 255},
        {0, 8, false, 0, 0, 0, BLEND_MODE_NONE, 255},
        {-5, 8, false, 0, 0, 0, BLEND_MODE_NONE, 255},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Walker(ENEMY_STATE_MOVE, 1, 4);
        e.image = ENEMY_IMAGE_MOVE;
        e.hitWindow = (int16_t)c.hitWindow;
        g_modeFrame = c.modeFrame;
        // Leaving a subtract blend set shows that the ring and the body each set their own blend
        // rather than inherit it.
        SetBlendMode(BLEND_MODE_SUBTRACT, 33); // whatever the last drawing left
        const auto log = Draw();
        ASSERT_EQ(log.size(), c.ring ? 2u : 1u) << c.hitWindow;
        if (c.ring) {
            EXPECT_EQ(log[0].handle, ring);
            EXPECT_EQ(log[0].blendMode, BLEND_MODE_ADD);
            EXPECT_EQ(log[0].blendParam, c.ringAlpha) << c.hitWindow;
            EXPECT_DOUBLE_EQ(log[0].x, 300);
            EXPECT_DOUBLE_EQ(log[0].y, 464);
            EXPECT_NEAR(log[0].a, c.scale, 1e-9) << c.hitWindow;
            EXPECT_NEAR(log[0].b, c.steps * kStep, 1e-9) << c.hitWindow;
        }
        EXPECT_EQ(log.back().handle, Cell(1, 1));
        EXPECT_EQ(log.back().blendMode, c.bodyMode) << c.hitWindow << " frame " << c.modeFrame;
        EXPECT_EQ(log.back().blendParam, c.bodyParam) << c.hitWindow;
    }
}

// The ring's cell goes through the bounded sheet lookup: with no picture in
// p_ef_16 cell 1 the ring is left out and the blink still shows.
TEST_F(EnemyDraw, MissingRingCellLeavesTheBlink) {
    // The cell is restored before the asserts run, so a failing assert still leaves TearDown a
    // ring to free.
    const SpriteCell kept = g_spriteSheets[16][1];
    g_spriteSheets[16][1] = SpriteCell{};
    EnemySlot& e = Walker(ENEMY_STATE_MOVE, 1, 4);
    e.image = ENEMY_IMAGE_MOVE;
    e.hitWindow = 12;
    g_modeFrame = 8;
    const auto log = Draw();
    g_spriteSheets[16][1] = kept;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].handle, Cell(1, 1));
    EXPECT_EQ(log[0].blendMode, BLEND_MODE_ALPHA);
    EXPECT_EQ(log[0].blendParam, 192);
}

// Held: the pose, mirrored facing right. In the air without hit-stop: the
// pose tumbling one turn every 16 frames. Otherwise the current frame.
TEST_F(EnemyDraw, DownedPoses) {
    // Tumbling at age 3 is 48 steps facing left or 208 = 256 − 48 facing right, and age 16 makes a
    // whole turn. Hit-stop and the ground show the current frame unturned. Held shows image 5,
    // mirrored only by facing.
    struct Case {
        const char* what;
        int16_t holdState;
        uint8_t airborne;
        int16_t hitStop;
        uint8_t facing;
        int age;
        int image, frame;
        double steps;
        int mirror;
    };
    const Case cases[] = {
        {"tumbling, facing left", 0, 1, 0, 1, 3, 5, 0, 48, 0},
        {"tumbling, facing right", 0, 1, 0, 0, 3, 5, 0, 208, 1},
        {"a whole turn", 0, 1, 0, 0, 16, 5, 0, 256, 1},
        {"in hit-stop in the air", 0, 1, 4, 1, 9, 4, 2, 0, 0},
        {"on the ground, facing right", 0, 0, 0, 0, 30, 4, 5, 0, 1},
        {"held", 2, 1, 0, 0, 3, 5, 0, 0, 1},
        {"held, facing left", 1, 0, 0, 1, 3, 5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EnemySlot& e = Walker(ENEMY_STATE_DOWN, c.facing, c.age);
        e.image = ENEMY_IMAGE_DOWN;
        e.holdState = c.holdState;
        e.airborne = c.airborne;
        e.hitStop = c.hitStop;
        e.hitWindow = 20; // no ring while down
        const auto log = Draw();
        ASSERT_EQ(log.size(), 1u) << c.what;
        EXPECT_EQ(log[0].handle, Cell(c.image, c.frame)) << c.what;
        EXPECT_DOUBLE_EQ(log[0].x, 300) << c.what;
        EXPECT_DOUBLE_EQ(log[0].y, 464) << c.what;
        EXPECT_DOUBLE_EQ(log[0].a, 1.0) << c.what;
        EXPECT_NEAR(log[0].b, c.steps * kStep, 1e-9) << c.what;
        EXPECT_DOUBLE_EQ(log[0].c, c.mirror) << c.what;
        // The downed pose is chosen at draw time; the slot keeps ENEMY_IMAGE_DOWN.
        EXPECT_EQ(e.image, ENEMY_IMAGE_DOWN) << "the slot's image is kept";
    }
}

// hp 1 stays white. At hp 0 or below the green and blue tint drops to 160 at ages 4 and 9 but not
// at age 6. After two floor hits the body is solid with no blend; one floor hit leaves whatever
// blend was already set.
TEST_F(EnemyDraw, DyingBlinkAndSolidAfterFloorHits) {
    struct Case {
        int hp, age;
        int green;
    };
    const Case cases[] = {{1, 4, 255}, {0, 4, 160}, {0, 6, 255}, {-20, 9, 160}};
    for (const Case& c : cases) {
        EnemySlot& e = Walker(ENEMY_STATE_IDLE, 0, c.age);
        e.hp = (int16_t)c.hp;
        const auto log = Draw();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].tintR, 255);
        EXPECT_EQ(log[0].tintG, c.green) << c.hp << " age " << c.age;
        EXPECT_EQ(log[0].tintB, c.green);
    }
    for (uint8_t floorHits : {1, 2}) {
        EnemySlot& e = Walker(ENEMY_STATE_DOWN, 0, 20);
        e.image = ENEMY_IMAGE_DOWN;
        e.floorHits = floorHits;
        SetBlendMode(BLEND_MODE_ADD, 100);
        const auto log = Draw();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].blendMode, floorHits >= 2 ? BLEND_MODE_NONE : BLEND_MODE_ADD)
            << "the down draws set no blend of their own";
    }
}

// Each case alone draws nothing: a hidden slot, a free slot, an unknown type of 40, a frame past
// the bank, or a slot count of 0.
TEST_F(EnemyDraw, NothingForHiddenFreeOrUnknownSlots) {
    Walker(ENEMY_STATE_IDLE, 0, 5).hidden = 1;
    EXPECT_TRUE(Draw().empty());
    Walker(ENEMY_STATE_FREE, 0, 5);
    EXPECT_TRUE(Draw().empty());
    Walker(ENEMY_STATE_IDLE, 0, 5).type = 40;
    EXPECT_TRUE(Draw().empty());
    EnemySlot& e = Walker(ENEMY_STATE_ACTION, 0, 5);
    e.image = 6;
    e.frame = 40; // a frame past the bank draws nothing
    EXPECT_TRUE(Draw().empty());
    Walker(ENEMY_STATE_IDLE, 0, 5);
    g_enemySlotCount = 0;
    EXPECT_TRUE(Draw().empty()) << "only the area's slots are drawn";
}

} // namespace
