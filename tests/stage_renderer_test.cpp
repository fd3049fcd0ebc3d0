// The stage frame as the platform sees it: the order of the layers, where
// and how the characters are drawn, the frame pick left undone, the F1 and
// F4 keys and the fast-forward skip. These read the platform's draw log, so
// they skip on a platform layer that cannot make images or log draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/ingame_menu.h"
#include "stage/items.h"
#include "stage/loading_indicator.h"
#include "stage/renderer.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"
#include "support/stage_fixture.h"

namespace {

// A character type without a frame pick of its own: its pick is frame 0.
constexpr uint8_t kPlainCharacter = 7;
constexpr int kItemSheet = 201;

class StageRendererTest : public ::testing::Test {
  protected:
    // Pictures: one per role, each a distinct size so that draws can be told apart.
    enum Picture { BACKDROP, BLOCK, ACTIVE, PARTNER, ITEM, COUNT };

    void SetUp() override {
        ResetStageState();
        g_chainTarget = 999;
        g_cameraMode = CAMERA_MODE_HOLD;
        for (int i = 0; i < COUNT; i++) {
            handles[i] = CreateBlankImage(40 + 2 * i, 20 + 2 * i, 0);
            if (handles[i] <= 0) GTEST_SKIP() << "the platform layer cannot make images here";
        }
        g_backgroundCells[0] = Cell(BACKDROP);
        for (SpriteCell& c : g_blockCells)
            c = Cell(BLOCK);
        g_mapColumns = MAP_COLUMNS;
        g_mapRows = MAP_ROWS;
        g_tileMap[3][4] = 1;
        PlaceCharacter(0, ACTIVE, 200, 400);
        PlaceCharacter(1, PARTNER, 120, 400);
        g_spriteSheets[kItemSheet][0] = Cell(ITEM);
        EnableDrawLog(true);
        ClearDrawLog();
    }
    void TearDown() override {
        EnableDrawLog(false);
        SetKeyDownForTest(SCANCODE_F1, false);
        SetKeyDownForTest(SCANCODE_F4, false);
        g_backgroundCells[0] = SpriteCell{};
        for (SpriteCell& c : g_blockCells)
            c = SpriteCell{};
        for (auto& sheet : g_playerSheets)
            for (auto& action : sheet)
                for (SpriteCell& c : action)
                    c = SpriteCell{};
        g_spriteSheets[kItemSheet][0] = SpriteCell{};
        for (Item& item : g_items)
            item = Item{};
        g_foregroundMap = 0;
        g_tagFlashTimer = 0;
        g_fastForward = 0;
        g_abandonRequested = 0;
        g_chainTarget = 999;
        for (int h : handles)
            if (h > 0) ReleaseImage(h, 0);
    }

    SpriteCell Cell(int picture) const { return {handles[picture], 40 + 2 * picture, 20 + 2 * picture}; }

    // Record r standing at (x, y) in action 1, its picture in every frame of that action.
    void PlaceCharacter(int r, int picture, float x, float y) {
        PlayerState& p = g_players[r];
        p.character = kPlainCharacter;
        p.x = x;
        p.y = y;
        p.action = 1;
        for (int k = 0; k < 32; k++) {
            g_playerSheets[r][1][k] = Cell(picture);
            FrameRecord& f = p.frames[1][k];
            f.cellWidth = (uint16_t)(40 + 2 * picture);
            f.cellHeight = (uint16_t)(20 + 2 * picture);
            f.anchorX = 12;
            f.anchorY = 30;
        }
    }

    // Index in the log of the first draw of a picture, or -1.
    int FirstDraw(int picture) const {
        const auto& log = GetDrawLog();
        for (size_t i = 0; i < log.size(); i++)
            if (log[i].handle == handles[picture]) return (int)i;
        return -1;
    }
    std::vector<DrawLogEntry> DrawsOf(int picture) const {
        std::vector<DrawLogEntry> out;
        for (const DrawLogEntry& e : GetDrawLog())
            if (e.handle == handles[picture]) out.push_back(e);
        return out;
    }
    bool NoLog() const { return GetDrawLog().empty(); }

    int handles[COUNT] = {};
};

// Backdrop, tile map, items, partner, active character, the map again in
// front of them, then the flash over everything.
TEST_F(StageRendererTest, LayersBackToFront) {
    g_foregroundMap = 1;
    g_flashTimer = 5;
    g_flashLength = 10;
    g_items[0].active = 1;
    g_items[0].x = 300;
    g_items[0].y = 300;
    DrawStageFrame();
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    const auto& log = GetDrawLog();
    int flash = -1;
    for (size_t i = 0; i < log.size(); i++)
        if (log[i].op == "DrawRectangle" && log[i].blendMode == BLEND_MODE_ADD) flash = (int)i;
    const int order[] = {FirstDraw(BACKDROP), FirstDraw(BLOCK), FirstDraw(ITEM), FirstDraw(PARTNER),
                         FirstDraw(ACTIVE)};
    for (size_t i = 0; i < std::size(order); i++) {
        SCOPED_TRACE(i);
        ASSERT_GE(order[i], 0);
        if (i > 0) {
            EXPECT_LT(order[i - 1], order[i]);
        }
    }
    // The map's second pass lies over the characters, half see-through.
    auto blocks = DrawsOf(BLOCK);
    ASSERT_EQ(blocks.size(), 2u);
    int lastBlock = -1;
    for (size_t i = 0; i < log.size(); i++)
        if (log[i].handle == handles[BLOCK]) lastBlock = (int)i;
    EXPECT_GT(lastBlock, FirstDraw(ACTIVE));
    EXPECT_EQ(log[lastBlock].blendMode, BLEND_MODE_ALPHA);
    EXPECT_EQ(log[lastBlock].blendParam, 160);
    EXPECT_GT(flash, lastBlock);
}

// The body sits by its anchor (the logged point is the cell's centre), its
// feet 24 pixels below the frame's anchor; facing left mirrors it about the
// character. The shake moves it down with the rest of the world.
TEST_F(StageRendererTest, CharacterPlacement) {
    struct Case {
        const char* name;
        uint8_t facing;
        int shakeTimer; // the offset is timer / 2, signed by the timer's parity after the count-down
        uint8_t tagFlash;
        double x, y;
        int mirror, blendMode, blendParam;
    };
    // ACTIVE is 44 x 24; anchor (12, 30); record at (200, 400).
    const Case cases[] = {
        {"facing right", 0, 0, 0, 200 - 12 + 22, 400 - 30 + 24 + 12, 0, BLEND_MODE_NONE, 255},
        {"facing left", 1, 0, 0, 200 + 12 - 44 + 22, 400 - 30 + 24 + 12, 1, BLEND_MODE_NONE, 255},
        {"shaken by 4", 0, 9, 0, 200 - 12 + 22, 400 - 30 + 24 + 12 + 4, 0, BLEND_MODE_NONE, 255},
        {"blinking during the tag flash", 0, 0, 20, 200 - 12 + 22, 400 - 30 + 24 + 12, 0, BLEND_MODE_ALPHA,
         192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_players[0].facing = c.facing;
        g_shakeTimer = c.shakeTimer;
        g_tagFlashTimer = c.tagFlash;
        g_modeFrame = 8; // a multiple of 4: the blinking frame while the flash runs
        ClearDrawLog();
        DrawStageFrame();
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        auto draws = DrawsOf(ACTIVE);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].op, "DrawImageRotatedF");
        EXPECT_NEAR(draws[0].x, c.x, 1e-3);
        EXPECT_NEAR(draws[0].y, c.y, 1e-3);
        EXPECT_EQ((int)draws[0].c, c.mirror);
        EXPECT_EQ(draws[0].blendMode, c.blendMode);
        EXPECT_EQ(draws[0].blendParam, c.blendParam);
    }
}

// The picture is the one the pick chose, and the record's frame is what it
// was before the draw. A hidden record is not drawn at all.
TEST_F(StageRendererTest, FramePickIsUndoneAndHiddenIsSkipped) {
    SpriteCell picked = Cell(ITEM);
    g_playerSheets[0][1][0] = picked; // the plain pick is frame 0
    g_players[0].frame = 7;
    g_players[1].frame = 5;
    g_players[1].hidden = 1;
    DrawStageFrame();
    EXPECT_EQ(g_players[0].frame, 7);
    EXPECT_EQ(g_players[1].frame, 5);
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    EXPECT_EQ(DrawsOf(ITEM).size(), 1u);
    EXPECT_TRUE(DrawsOf(ACTIVE).empty());
    EXPECT_TRUE(DrawsOf(PARTNER).empty());
}

// While running the character leaves eight fading copies behind it, oldest
// first, tinted by the dash kind; then the body itself.
TEST_F(StageRendererTest, RunAfterimages) {
    PlayerState& p = g_players[0];
    p.state = 5;
    p.dashKind = 1;
    for (int i = 0; i < 8; i++) {
        p.actionHistory[i] = 1;
        p.xHistory[i] = (int16_t)(200 - 10 * i);
        p.yHistory[i] = 400;
    }
    DrawStageFrame();
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    auto draws = DrawsOf(ACTIVE);
    ASSERT_EQ(draws.size(), 9u);
    for (int n = 0; n < 8; n++) {
        int i = 7 - n;
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[n].blendMode, BLEND_MODE_ALPHA);
        EXPECT_EQ(draws[n].blendParam, 16 * (8 - i));
        EXPECT_EQ(draws[n].tintR, 255);
        EXPECT_EQ(draws[n].tintB, 0);
        EXPECT_NEAR(draws[n].x, 200 - 10 * i, 1e-3); // centred on the trail, not by the anchor
    }
    EXPECT_EQ(draws[8].blendMode, BLEND_MODE_NONE);
    EXPECT_EQ(draws[8].tintB, 255);
}

// F1 and the menu's give-up go back to the title, F4 restarts the area as a
// normal run; F1 wins over F4. Either ends the frame after a black fill.
TEST_F(StageRendererTest, AbandonAndRestart) {
    struct Case {
        const char* name;
        bool f1, f4, giveUp;
        uint8_t bossRush, practice;
        int32_t mode, modeFrame, cpTotal;
        uint16_t gauge;
        uint32_t hiScore;
    };
    const Case cases[] = {
        {"F1", true, false, false, 0, 0, GAME_MODE_TITLE, -30, 700, 55, 5000},
        {"give up from the menu", false, false, true, 0, 0, GAME_MODE_TITLE, -30, 700, 55, 5000},
        {"F1 and F4 together", true, true, false, 0, 0, GAME_MODE_TITLE, -30, 700, 55, 5000},
        {"F4 during a boss rush", false, true, false, 1, 0, GAME_MODE_GAME, 0, 1000, 0, 4321},
        {"F4 in practice", false, true, false, 0, 1, GAME_MODE_GAME, 0, 1000, 3000, 4321},
        {"F4 with a low best", false, true, false, 0, 0, GAME_MODE_GAME, 0, 1000, 0, 1000},
    };
    ScratchGameFolder folder; // the resource loads find nothing and draw nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStageState();
        g_chainTarget = 999;
        g_firstCharacter = 0;
        g_secondCharacter = 2; // pair 1
        g_difficulty = 1;
        g_bestNormal.bestScore[1][1] = std::string(c.name) == "F4 with a low best" ? 400 : 4321;
        g_modeFrame = 500;
        g_bossIntroFrame = 40;
        g_bossRush = c.bossRush;
        g_practiceMode = c.practice;
        g_cpTotal = 700;
        g_specialGauge = 55;
        g_hiScore = 5000;
        g_score = 12345;
        g_fastForward = 1;
        g_records.reserved1c66 = 0xBEEF; // from a records file
        g_abandonRequested = c.giveUp ? 1 : 0;
        SetKeyDownForTest(SCANCODE_F1, c.f1);
        SetKeyDownForTest(SCANCODE_F4, c.f4);
        EnableDrawLog(true);
        ClearDrawLog();
        DrawStageFrame();
        SetKeyDownForTest(SCANCODE_F1, false);
        SetKeyDownForTest(SCANCODE_F4, false);
        EXPECT_EQ(g_gameMode, c.mode);
        EXPECT_EQ(g_modeFrame, c.modeFrame);
        EXPECT_EQ(g_zoomCapture, 1);
        EXPECT_EQ(g_fastForward, 0);
        EXPECT_EQ(g_abandonRequested, 0);
        EXPECT_EQ(g_cpTotal, c.cpTotal);
        EXPECT_EQ(g_specialGauge, c.gauge);
        EXPECT_EQ(g_hiScore, c.hiScore);
        if (c.mode == GAME_MODE_GAME) {
            EXPECT_EQ(g_bossRush, 0);
            EXPECT_EQ(g_score, 0u);
            EXPECT_EQ(g_stageCardCountdown, 210);
            EXPECT_EQ(g_inputLock, 1);
            EXPECT_EQ(g_records.reserved1c66, 0) << "a restart clears the reserved word at 0x1c66";
        } else {
            EXPECT_EQ(g_bossIntroFrame, 0);
            EXPECT_EQ(g_inputLock, 0);
        }
        g_zoomCapture = 0;
        const auto& log = GetDrawLog();
        if (log.empty()) continue;
        ASSERT_EQ(log.size(), 1u) << "nothing but the black fill";
        EXPECT_EQ(log[0].op, "DrawRectangle");
    }
}

// While a boss intro is fast-forwarded only every 16th frame is drawn, but
// the shake counts down on every call, and not while the menu is open.
TEST_F(StageRendererTest, FastForwardAndMenuShake) {
    struct Case {
        const char* name;
        uint8_t fastForward, menuOpen;
        int32_t frameCount;
        bool drawn;
        int shakeAfter;
    };
    const Case cases[] = {
        {"fast-forward, frame 17", 1, 0, 17, false, 5},
        {"fast-forward, frame 32", 1, 0, 32, true, 5},
        {"menu open", 0, 1, 17, true, 6},
        {"plain frame", 0, 0, 17, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_fastForward = c.fastForward;
        g_inGameMenuOpen = c.menuOpen;
        g_frameCount = c.frameCount;
        g_shakeTimer = 6;
        ClearDrawLog();
        DrawStageFrame();
        EXPECT_EQ(g_shakeTimer, c.shakeAfter);
        if (c.drawn && NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        EXPECT_EQ(!NoLog(), c.drawn);
    }
    g_inGameMenuOpen = 0;
}

// An item in its last frames blinks by its age; a plain item is tinted.
TEST_F(StageRendererTest, ItemsBlinkWhenOld) {
    struct Case {
        int32_t age;
        int16_t value;
        int modeFrame;
        size_t draws;
        int tintG;
    };
    const Case cases[] = {
        {3503, ITEM_VALUE_CP, 2, 1, 255},   // (age / 2) odd: shown; (f / 2) odd: one copy
        {3504, ITEM_VALUE_CP, 2, 0, 255},   // (age / 2) even: hidden this frame
        {3400, ITEM_VALUE_PLAIN, 4, 2, 96}, // (age / 2) even but young; second copy on even (f / 2)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        g_items[0] = Item{};
        g_items[0].active = 1;
        g_items[0].age = c.age;
        g_items[0].value = c.value;
        g_modeFrame = c.modeFrame;
        ClearDrawLog();
        DrawStageFrame();
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        auto draws = DrawsOf(ITEM);
        ASSERT_EQ(draws.size(), c.draws);
        for (const DrawLogEntry& e : draws)
            EXPECT_EQ(e.tintG, c.tintG);
    }
}

// The dim or dark tint covers every world layer and is set again after a
// layer that tints its own sprites (a plain item, the front strip); the
// final stage's tile map is drawn untinted; the screen layers start from
// white.
TEST_F(StageRendererTest, SceneTintAtEachLayerBoundary) {
    struct Case {
        const char* name;
        int stage, dim, dark;
        int world;   // the scene tint on the world layers
        int tileMap; // the tint of the map's first pass
    };
    const Case cases[] = {
        {"no tint", 1, 0, 0, 255, 255},
        {"dimmed", 1, 10, 0, 205, 205},
        {"dimmed to the floor", 1, 40, 0, 95, 95},
        {"darkened, final stage", 6, 0, 5, 48, 255},
    };
    SpriteCell savedCapture = g_captureCell;
    g_captureCell = Cell(ITEM);
    g_backgroundCells[1] = Cell(BACKDROP);
    g_tileMap[3][4] = 2; // a plain block on every stage
    g_foregroundMap = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_stage = c.stage;
        g_dimTimer = c.dim;
        g_darkTimer = c.dark;
        g_modeFrame = 302; // (f / 2) odd: the item without its second copy
        g_items[0] = Item{};
        g_items[0].active = 1;
        g_items[0].value = ITEM_VALUE_PLAIN;
        g_backgroundEffects[0] = Effect{};
        g_backgroundEffects[0].active = 1;
        g_backgroundEffects[0].kind = 501; // drawn again in front of the characters, tinted
        g_flashTimer = 4;
        g_flashLength = 8;
        g_zoomOutCounter = 10;
        ClearDrawLog();
        DrawStageFrame();
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        // The layers in drawing order and the tint each must be drawn in.
        std::vector<DrawLogEntry> backdrop = DrawsOf(BACKDROP), blocks = DrawsOf(BLOCK),
                                  items = DrawsOf(ITEM), partner = DrawsOf(PARTNER), active = DrawsOf(ACTIVE);
        // The backdrop, the strip's own draw in the first background pass,
        // then the strip again in front of the characters.
        ASSERT_EQ(backdrop.size(), 3u);
        ASSERT_EQ(blocks.size(), 2u);   // the map, then its second pass in front
        ASSERT_EQ(items.size(), 9u);    // the item, then the eight zoom-out copies
        ASSERT_EQ(partner.size(), 1u);
        ASSERT_EQ(active.size(), 1u);
        struct Layer {
            const char* name;
            const DrawLogEntry& draw;
            int r, g, b;
        };
        const Layer layers[] = {
            {"backdrop", backdrop[0], c.world, c.world, c.world},
            {"strip behind the map", backdrop[1], 255, 128, 128},
            {"tile map", blocks[0], c.tileMap, c.tileMap, c.tileMap},
            {"plain item", items[0], 255, 96, 64},
            {"partner after the item", partner[0], c.world, c.world, c.world},
            {"active character", active[0], c.world, c.world, c.world},
            {"map in front", blocks[1], c.world, c.world, c.world},
            {"front strip", backdrop[2], 255, 128, 128},
            {"zoom-out overlay", items[1], 255, 255, 255},
        };
        for (const Layer& l : layers) {
            SCOPED_TRACE(l.name);
            EXPECT_EQ(l.draw.tintR, l.r);
            EXPECT_EQ(l.draw.tintG, l.g);
            EXPECT_EQ(l.draw.tintB, l.b);
        }
        // The flash after the strip is back under the scene tint.
        const DrawLogEntry* flash = nullptr;
        for (const DrawLogEntry& e : GetDrawLog())
            if (e.op == "DrawRectangle" && e.blendMode == BLEND_MODE_ADD) flash = &e;
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->tintG, c.world);
    }
    g_captureCell = savedCapture;
    g_backgroundCells[1] = SpriteCell{};
    g_backgroundEffects[0] = Effect{};
    g_dimTimer = g_darkTimer = 0;
    g_flashTimer = g_flashLength = 0;
    g_zoomOutCounter = 0;
    g_stage = 1;
}

// The sparkle of a shocked character counts in float from its y field, not
// from the truncated position it is drawn at.
TEST_F(StageRendererTest, ShockSparkleCountsInFloat) {
    g_spriteSheets[78 + 11][0] = Cell(BLOCK); // e_ef_11
    for (SpriteCell& c : g_blockCells)
        c = SpriteCell{};
    PlayerState& p = g_players[0];
    p.state = 8;
    p.airborne = 1;
    p.reaction = 2;
    p.stateTick = 3;
    p.y = 300.37f;
    g_modeFrame = 100;
    ClearDrawLog();
    DrawStageFrame();
    g_spriteSheets[78 + 11][0] = SpriteCell{};
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    auto draws = DrawsOf(BLOCK);
    ASSERT_EQ(draws.size(), 1u);
    // 100 × 300.37 + 51 is 30088 in float (30087.9995 exactly).
    EXPECT_NEAR(draws[0].a, 0.5 + (30088 % 61) * 0.01, 1e-9);
    EXPECT_NEAR(draws[0].b, (30088 % 257) * 0.0245436875, 1e-9);
}

// On the final stage's backdrop each particle's scale is its life divided
// by 6 in whole numbers.
TEST_F(StageRendererTest, FinalStageParticlesShrinkInWholeSteps) {
    const int kTwin = 254; // sl_twin
    g_spriteSheets[kTwin][0] = Cell(ITEM);
    g_spriteSheets[kItemSheet][0] = SpriteCell{};
    g_stage = 6;
    g_bossStage = 6;
    g_bossIntroFrame = 1300;
    g_menuParticles = MenuParticleField{};
    const int lives[] = {11, 12, 30};
    for (int i = 0; i < 3; i++) {
        g_menuParticles.life[i] = lives[i];
        g_menuParticles.alphaBase[i] = 40;
    }
    ClearDrawLog();
    DrawStageFrame();
    g_spriteSheets[kTwin][0] = SpriteCell{};
    g_menuParticles = MenuParticleField{};
    g_stage = 1;
    g_bossStage = 0;
    g_bossIntroFrame = 0;
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    auto draws = DrawsOf(ITEM);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].a, 1.0);
    EXPECT_EQ(draws[1].a, 2.0);
    EXPECT_EQ(draws[2].a, 5.0);
}

// The pair rings: nothing before play frame 100, the three rings around the
// pair afterwards, nothing once the results are up, and during a tag switch
// the rings slide between the two characters with two extra flares.
TEST_F(StageRendererTest, PairRingsByPhase) {
    struct Case {
        const char* name;
        int modeFrame, areaEnd, freeze;
        size_t draws;
        double firstX; // centre of the first p_ef_10 ring (screen = world here)
    };
    const Case cases[] = {
        {"before the fly-in", 99, 0, 0, 0, 0},
        {"flying in", 110, 0, 0, 3, 200},
        {"in play", 400, 0, 0, 3, 200},
        {"area won", 400, 60, 0, 3, 200},
        {"results up", 400, 79, 0, 0, 0},
        {"tag switch half way", 400, 0, 12, 5, (4 * 120 + 4 * 200) / 8.0},
    };
    SpriteCell rings[3] = {Cell(ITEM), Cell(BLOCK), Cell(BACKDROP)};
    const int sheets[3] = {10, 11, 53};
    for (int i = 0; i < 3; i++)
        g_spriteSheets[sheets[i]][0] = rings[i];
    g_backgroundCells[0] = SpriteCell{};
    for (SpriteCell& c : g_blockCells)
        c = SpriteCell{};
    g_spriteSheets[kItemSheet][0] = SpriteCell{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_modeFrame = c.modeFrame;
        g_areaEndCounter = c.areaEnd;
        g_freezeTimer = c.freeze;
        g_tagCooldown = c.freeze ? 60 : 0;
        ClearDrawLog();
        DrawStageFrame();
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        size_t draws = DrawsOf(ITEM).size() + DrawsOf(BLOCK).size() + DrawsOf(BACKDROP).size();
        EXPECT_EQ(draws, c.draws);
        if (c.draws == 0) continue;
        auto active = DrawsOf(ITEM);
        EXPECT_NEAR(active[0].x, c.firstX, 1e-3);
        EXPECT_NEAR(active[0].y, 400 - 16, 1e-3);
        EXPECT_EQ(active[0].blendMode, BLEND_MODE_ADD);
    }
    for (int sheet : sheets)
        g_spriteSheets[sheet][0] = SpriteCell{};
    g_freezeTimer = 0;
    g_areaEndCounter = 0;
}

} // namespace
