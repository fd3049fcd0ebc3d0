// Effect drawing as the platform sees it: records set by hand, each drawn
// layer read back from the draw log (operation, cell, place, size or scale,
// blend with its clamped parameter, tint and sampling). These skip on a
// platform layer that cannot make images or log draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "enemy/enemy.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"
#include "support/stage_fixture.h"

namespace {

// Sheet numbers: p_ef_NN is sheet NN, e_ef_NN is sheet 78 + NN.
constexpr int P = 0;
constexpr int E = 78;
constexpr int kPopupSheet = 185;  // f_ef_00
constexpr int kShadowSheet = 202; // shdw_00
constexpr double kStep = 0.0245436875;

using SheetCell = std::pair<int, int>;

class EffectDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetStageState();
        InitTrigTables();
        for (Effect& e : g_effects)
            e = Effect{};
        for (Effect& e : g_backgroundEffects)
            e = Effect{};
        for (EnemySlot& slot : g_enemySlots)
            slot = EnemySlot{};
        g_specialSlots[2] = SpecialSlot{};
        g_dimTimer = g_darkTimer = 0;
        g_score = 0;
        g_frameCount = 0;
        probe = CreateBlankImage(2, 2, 0);
        if (probe <= 0) GTEST_SKIP() << "the platform layer cannot make images here";
        SetDrawTint(255, 255, 255);
        SetBlendMode(BLEND_MODE_NONE, 255);
        SetSamplingMode(SAMPLING_NEAREST);
        EnableDrawLog(true);
        ClearDrawLog();
    }
    void TearDown() override {
        EnableDrawLog(false);
        for (const auto& [handle, at] : cells) {
            g_spriteSheets[at.first][at.second] = SpriteCell{};
            ReleaseImage(handle, 0);
        }
        for (SpriteCell& c : g_backgroundCells) {
            if (c.handle > 0) ReleaseImage(c.handle, 0);
            c = SpriteCell{};
        }
        if (probe > 0) ReleaseImage(probe, 0);
        for (Effect& e : g_effects)
            e = Effect{};
        for (Effect& e : g_backgroundEffects)
            e = Effect{};
        g_specialSlots[2] = SpecialSlot{};
        g_dimTimer = g_darkTimer = 0;
        SetDrawTint(255, 255, 255);
    }

    // Gives each listed cell an image of its own.
    void Give(std::initializer_list<SheetCell> list) {
        for (const SheetCell& at : list) {
            int h = CreateBlankImage(8, 8, 0);
            ASSERT_GT(h, 0);
            g_spriteSheets[at.first][at.second] = {h, 8, 8};
            cells[h] = at;
        }
    }
    void GiveBackgrounds() {
        for (int i = 0; i < 3; i++) {
            int h = CreateBlankImage(40 + 2 * i, 20, 0);
            ASSERT_GT(h, 0);
            g_backgroundCells[i] = {h, 40 + 2 * i, 20};
        }
    }
    SheetCell CellOf(const DrawLogEntry& e) const {
        auto it = cells.find(e.handle);
        return it == cells.end() ? SheetCell{-1, -1} : it->second;
    }

    static Effect& Put(int slot, int kind, int life, float x = 2000, float y = 2000, int direction = 0,
                       int variant = 0, int variant2 = 0) {
        Effect& e = g_effects[slot];
        e = Effect{};
        e.active = 1;
        e.kind = (uint16_t)kind;
        e.life = life;
        e.x = x;
        e.y = y;
        e.direction = (uint16_t)direction;
        e.variant = (uint16_t)variant;
        e.variant2 = (uint16_t)variant2;
        return e;
    }
    static Effect& PutBackground(int slot, int kind, int life, float x = 0, float y = 0) {
        Effect& e = g_backgroundEffects[slot];
        e = Effect{};
        e.active = 1;
        e.kind = (uint16_t)kind;
        e.life = life;
        e.x = x;
        e.y = y;
        return e;
    }

    // Draws the main pool and returns what it logged.
    static std::vector<DrawLogEntry> Draw() {
        ClearDrawLog();
        DrawEffects();
        return GetDrawLog();
    }
    static std::vector<DrawLogEntry> DrawBackground(int pass, int shake = 0) {
        ClearDrawLog();
        DrawBackgroundEffects(pass, shake);
        return GetDrawLog();
    }
    // The tint in force, read through one more draw.
    std::vector<int> TintNow() {
        DrawImage(0, 0, probe, 1);
        const DrawLogEntry& e = GetDrawLog().back();
        return {e.tintR, e.tintG, e.tintB};
    }

    std::map<int, SheetCell> cells;
    int probe = -1;
};

#define SKIP_WITHOUT_LOG(log)                                                                                \
    if ((log).empty()) GTEST_SKIP() << "the platform layer keeps no draw log here"

// The hit spark's streak: integer width and height, the strength clamped.
TEST_F(EffectDrawTest, HitStreakSizeAndStrength) {
    Give({{P + 13, 1}, {P + 0, 1}});
    struct Case {
        int life;
        int width, height, strength, draws;
    };
    const Case cases[] = {
        {8, 320, 128, 255, 1}, // 255 × 8 / 4 = 510 draws at 255
        {1, 1107, 16, 63, 2},  // 900 × 7 / 8 = 787; the small flash joins below life 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        Put(0, 0, c.life, 2000, 2000, 0, 1);
        auto log = Draw();
        SKIP_WITHOUT_LOG(log);
        ASSERT_EQ((int)log.size(), c.draws);
        const DrawLogEntry& quad = log[0];
        EXPECT_EQ(quad.op, "DrawImageQuadF");
        EXPECT_EQ(CellOf(quad), SheetCell(P + 13, 1));
        EXPECT_NEAR(quad.a - quad.x, c.width, 1e-3);  // top-left to top-right
        EXPECT_NEAR(quad.d - quad.b, c.height, 1e-3); // top-right to bottom-right
        EXPECT_EQ(quad.blendMode, BLEND_MODE_ADD);
        EXPECT_EQ(quad.blendParam, c.strength);
        EXPECT_EQ(quad.sampling, SAMPLING_BILINEAR);
    }
}

// Rotated layers: scales are real divisions, strengths integer ones.
TEST_F(EffectDrawTest, ScalesAreRealStrengthsInteger) {
    Give({{P + 5, 0}, {E + 0, 2}, {P + 8, 1}});
    struct Case {
        int kind, life, variant;
        double scale;
        int strength;
    };
    const Case cases[] = {
        {8, 8, 0, 0.5, 112},    // ×L/16, 224L/16
        {11, 12, 2, 0.5, 56},   // ×L/24, 224L/48
        {10, 16, 1, 0.75, 224}, // ×3L/64
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (Effect& e : g_effects)
            e = Effect{};
        Put(0, c.kind, c.life, 100, 200, 32, c.variant);
        auto log = Draw();
        SKIP_WITHOUT_LOG(log);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].op, "DrawImageRotatedF");
        EXPECT_NEAR(log[0].a, c.scale, 1e-9);
        EXPECT_NEAR(log[0].b, (256 - 32) * kStep, 1e-9); // ∠D
        EXPECT_EQ(log[0].blendParam, c.strength);
    }
}

// The wall blast picks its edge by the unrounded x.
TEST_F(EffectDrawTest, WallBlastEdgeByX) {
    Give({{P + 4, 0}});
    struct Case {
        float x;
        double firstX, firstY; // the first corner of the first rectangle
    };
    // Life 8: centre 32 px in from the edge, 64 wide and 96 high turned to the vertical.
    const Case cases[] = {{320.0f, 352 + 48, 400 - 32}, {320.5f, 288 - 48, 400 + 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Put(0, 7, 8, c.x, 400);
        auto log = Draw();
        SKIP_WITHOUT_LOG(log);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_NEAR(log[0].x, c.firstX, 1.0);
        EXPECT_NEAR(log[0].y, c.firstY, 1.0);
    }
}

// Lives at which a kind shows nothing at all, and the first one that shows.
TEST_F(EffectDrawTest, SilentLives) {
    Give({{P + 54, 0}, {P + 67, 0}});
    struct Case {
        int kind, first, last; // silent from `first` down to `last`
    };
    const Case cases[] = {{74, 96, 93}, {86, 96, 73}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (int life = c.first; life >= c.last; life--) {
            Put(0, c.kind, life);
            EXPECT_TRUE(Draw().empty()) << "life " << life;
        }
        Put(0, c.kind, c.last - 1);
        EXPECT_FALSE(Draw().empty()) << "life " << c.last - 1;
        Put(0, c.kind, c.first + 1);
        size_t before = Draw().size(); // 74 shows nothing before life 93 either; 86 scrolls up
        EXPECT_EQ(before, c.kind == 86 ? 2u : 0u);
    }
}

// The intro curtain: closing from below with the strip flipped above it,
// fully black, then opening upward.
TEST_F(EffectDrawTest, IntroCurtain) {
    Give({{kShadowSheet + 1, 0}});
    g_zoom = 1.5;
    g_cameraX = 120;
    for (int life = 66; life >= 13; life--) {
        Put(0, 87, life);
        auto log = Draw();
        SKIP_WITHOUT_LOG(log);
        ASSERT_EQ(log.size(), 1u) << life;
        EXPECT_EQ(log[0].op, "DrawRectangle");
        EXPECT_EQ(log[0].x, 0);
        EXPECT_EQ(log[0].y, 0);
        EXPECT_EQ(log[0].a, 800);
        EXPECT_EQ(log[0].b, 600);
        EXPECT_EQ(log[0].colour, g_colourBlack);
    }
    struct Case {
        int life;
        double boxTop, boxBottom, stripY1, stripY2;
    };
    const Case cases[] = {{67, 75, 600, 75, -225},
                          {78, 900, 600, 900, 600},
                          {12, -300, 600, 600, 900},
                          {1, -300, -225, -225, 75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        Put(0, 87, c.life);
        auto log = Draw();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].op, "DrawRectangle");
        EXPECT_EQ(log[0].y, c.boxTop);
        EXPECT_EQ(log[0].b, c.boxBottom);
        EXPECT_EQ(log[1].op, "DrawImageStretched"); // on the screen: the camera does not move it
        EXPECT_EQ(log[1].y, c.stripY1);
        EXPECT_EQ(log[1].b, c.stripY2);
        EXPECT_EQ(log[1].blendMode, BLEND_MODE_NONE);
    }
}

// The beam flare's first band (variant2 1 doubles it) through its whole life.
TEST_F(EffectDrawTest, BeamFlareBandHeight) {
    for (int c = 0; c < 8; c++)
        Give({{P + 60, c}});
    auto height = [](int life) {
        if (life == 179) return 96;
        if (life >= 171) return 2 * 56 * (178 - life);
        if (life >= 13) return 912 - 2 * ((2 * life) % 8);
        return 2 * (448 * life / 12);
    };
    EXPECT_EQ(height(178), 0);
    EXPECT_EQ(height(171), 784);
    EXPECT_EQ(height(12), 896);
    EXPECT_EQ(height(1), 74);
    for (int life = 179; life >= 1; life--) {
        Put(0, 81, life, 2000, 2000, 0, 0, 1);
        auto log = Draw();
        SKIP_WITHOUT_LOG(log);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_NEAR(log[0].d - log[0].b, height(life), 1e-3) << life;
        EXPECT_NEAR(log[0].a - log[0].x, 1024, 1e-3);
        EXPECT_EQ(CellOf(log[0]), SheetCell(P + 60, (life / 2) % 8));
    }
}

// The special column grows to 600 wide, and three rings join between life 151 and 13.
TEST_F(EffectDrawTest, DuSpecialColumnAndRings) {
    for (int c = 0; c < 16; c++)
        Give({{P + 64, c}});
    Give({{P + 66, 0}});
    struct Case {
        int life, width, rings;
    };
    const Case cases[] = {{320, 180, 2}, {215, 596, 2}, {214, 600, 2}, {152, 600, 2},
                          {151, 600, 5}, {13, 600, 5},  {12, 600, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        Put(0, 83, c.life, 400, 500);
        auto log = Draw();
        SKIP_WITHOUT_LOG(log);
        int rings = 0;
        const DrawLogEntry* column = nullptr;
        for (const DrawLogEntry& e : log) {
            if (CellOf(e).first == P + 64) rings++;
            if (CellOf(e).first == P + 66) column = &e;
        }
        EXPECT_EQ(rings, c.rings);
        ASSERT_TRUE(column);
        EXPECT_NEAR(column->a - column->x, c.width, 1.0);
        EXPECT_NEAR(column->d - column->b, 600, 1e-3);
    }
}

// The final boss's figure steps through its eight cells at four intro frames a cell.
TEST_F(EffectDrawTest, IntroFigureFollowsTheIntroFrame) {
    for (int c = 0; c < 8; c++)
        Give({{E + 92, c}});
    struct Case {
        int introFrame, cell;
    };
    const Case cases[] = {{0, 0},    {1152, 0}, {1156, 0}, {1157, 1}, {1160, 1},
                          {1161, 2}, {1180, 6}, {1181, 7}, {5000, 7}};
    for (const Case& c : cases) {
        g_bossIntroFrame = c.introFrame;
        Put(0, 128, 9000, 528, 470);
        auto log = Draw();
        SKIP_WITHOUT_LOG(log);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(CellOf(log[0]), SheetCell(E + 92, c.cell)) << c.introFrame;
        EXPECT_EQ(log[0].blendMode, BLEND_MODE_NONE);
    }
}

TEST_F(EffectDrawTest, FinalStageSparkSubtractsBetweenPhases) {
    Give({{E + 25, 5}});
    struct Case {
        int stage;
        uint8_t phase;
        int mode;
    };
    const Case cases[] = {{6, 0, BLEND_MODE_SUBTRACT}, {6, 1, BLEND_MODE_ADD}, {5, 0, BLEND_MODE_ADD}};
    for (const Case& c : cases) {
        g_stage = c.stage;
        g_bossPhase.active = c.phase;
        Put(0, 114, 4);
        auto log = Draw();
        SKIP_WITHOUT_LOG(log);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].blendMode, c.mode) << c.stage << " " << (int)c.phase;
        EXPECT_EQ(log[0].blendParam, 18); // 36L/8
    }
}

// The turret's band is placed on the screen; its core goes through the camera.
TEST_F(EffectDrawTest, TurretBandIgnoresTheCamera) {
    for (int c = 0; c < 4; c++)
        Give({{E + 85, c}});
    Give({{E + 90, 0}});
    struct View {
        double zoom, x, y;
    };
    const View views[] = {{1.0, 0, 0}, {2.0, 300, 250}};
    std::vector<std::vector<DrawLogEntry>> logs;
    for (const View& v : views) {
        g_zoom = v.zoom;
        g_cameraX = v.x;
        g_cameraY = v.y;
        Put(0, 121, 36, 200, 300, 0);
        logs.push_back(Draw());
        SKIP_WITHOUT_LOG(logs.back());
        ASSERT_EQ(logs.back().size(), 2u);
        EXPECT_EQ(logs.back()[0].op, "DrawImageQuad");
        EXPECT_EQ(logs.back()[1].op, "DrawImageRotatedF");
    }
    const DrawLogEntry &band0 = logs[0][0], &band1 = logs[1][0];
    EXPECT_EQ(band0.x, band1.x);
    EXPECT_EQ(band0.y, band1.y);
    EXPECT_EQ(band0.d - band0.b, 108); // a 108 px band below life 65
    EXPECT_NE(logs[0][1].x, logs[1][1].x);
    EXPECT_DOUBLE_EQ(logs[1][1].x, 200 * 2.0 - 300);
    EXPECT_DOUBLE_EQ(logs[1][1].a, 0.75 * 2.0);
}

TEST_F(EffectDrawTest, StrengthsAboveTheRangeClamp) {
    for (int c = 0; c < 16; c++)
        Give({{P + 35, c}});
    Put(0, 125, 160, 300, 300, 0, 0, 0);
    auto log = Draw();
    SKIP_WITHOUT_LOG(log);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].blendParam, 160);
    EXPECT_EQ(log[1].blendParam, 255); // 56 × 8 = 448
    EXPECT_EQ(log[2].blendParam, 42);
    EXPECT_NEAR(log[0].b, (256 - (0 - 192)) * kStep, 1e-9); // ∠(W − 192), not reduced
}

// Tinted kinds reset the tint to white afterwards, which the later effects
// of the pass inherit in place of the scene's tint.
TEST_F(EffectDrawTest, PlayerFlashTint) {
    Give({{P + 9, 0}, {P + 1, 0}});
    struct Case {
        int variant;
        std::vector<int> tint;
    };
    const Case cases[] = {{0, {255, 0, 0}}, {1, {0, 80, 255}}, {2, {160, 242, 214}}, {3, {100, 100, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        SetDrawTint(100, 100, 100); // a dimmed scene
        Put(0, 17, 20, 300, 300, 0, c.variant);
        Put(1, 1, 16, 300, 300);
        auto log = Draw();
        SKIP_WITHOUT_LOG(log);
        ASSERT_EQ(log.size(), 3u);
        for (int i = 0; i < 2; i++)
            EXPECT_EQ((std::vector<int>{log[i].tintR, log[i].tintG, log[i].tintB}), c.tint);
        EXPECT_EQ((std::vector<int>{log[2].tintR, log[2].tintG, log[2].tintB}),
                  (std::vector<int>{255, 255, 255}));
        EXPECT_EQ(log[0].y, 300 - 16);
    }
}

// Under shake every layer moves by the same offset; the pop-up's echo stays
// in the middle of the screen whatever the camera and the shake.
TEST_F(EffectDrawTest, ShakeMovesEffectsButNotTheEcho) {
    Give({{P + 1, 0}, {kPopupSheet, 4}, {P + 12, 0}});
    Put(0, 1, 16, 300, 200);
    Effect& popup = Put(1, 18, 50, 500, 260, 0, 4);
    popup.param2 = 99;
    Put(2, 16, 32, 100, 100);
    auto still = Draw();
    SKIP_WITHOUT_LOG(still);
    g_shakeTimer = 8; // offset 4
    g_zoom = 1.5;
    g_cameraX = 100;
    g_cameraY = 60;
    auto shaken = Draw();
    ASSERT_EQ(still.size(), 6u);
    ASSERT_EQ(shaken.size(), still.size());
    for (size_t i = 0; i < still.size(); i++) {
        SCOPED_TRACE(i);
        if (still[i].op == "DrawImageRotated") { // the echo: screen coordinates
            EXPECT_EQ(shaken[i].x, 400);
            EXPECT_EQ(shaken[i].y, 300);
            EXPECT_EQ(shaken[i].a, still[i].a);
            continue;
        }
        EXPECT_DOUBLE_EQ(shaken[i].x, still[i].x * 1.5 - 100);
        EXPECT_DOUBLE_EQ(shaken[i].y, (still[i].y + 4) * 1.5 - 60);
    }
    EXPECT_EQ(std::count_if(still.begin(), still.end(),
                            [](const DrawLogEntry& e) { return e.op == "DrawImageRotated"; }),
              2);
}

// Pop-ups: the first frames are skipped except for text 12, and each kind of
// owner is followed; a link past its table draws nothing.
TEST_F(EffectDrawTest, PopupOwners) {
    for (int v : {0, 9, 12})
        Give({{kPopupSheet, v}});
    g_enemySlots[5].x = 640;
    g_enemySlots[5].y = 300;
    g_players[1].x = 120;
    g_players[1].y = 420;
    struct Case {
        int text, life, param2;
        size_t draws;
        double x, y, scale;
    };
    const Case cases[] = {
        {0, 56, 1, 0, 0, 0, 0},                                   // not yet
        {0, 55, 1, 3, 120, 356, 0.5},                             // follows player record 1
        {0, 55, 3, 0, 0, 0, 0},                                   // no such player record
        {12, 128, 5, 3, 640, 228, 1.0},                           // text 12 shows at once, on enemy slot 5
        {12, 120, 5, 2, 640, 228, 1.0}, {12, 60, 32, 0, 0, 0, 0}, // no such enemy slot
        {9, 40, 1, 1, 500, 260, 0.5},                             // text 9 keeps to its own position
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.life << " " << c.param2);
        Effect& e = Put(0, 18, c.life, 500, 260, 0, c.text);
        e.param2 = (uint16_t)c.param2;
        auto log = Draw();
        ASSERT_EQ(log.size(), c.draws);
        if (!c.draws) continue;
        EXPECT_EQ(log[0].x, c.x);
        EXPECT_EQ(log[0].y, c.y);
        EXPECT_EQ(log[0].a, c.scale);
    }
}

// Cell numbers come from record state: past the sheet's cells, before
// cell 0 or on an empty cell nothing is drawn, and kind 43's sheet must stay
// among the enemy effect sheets.
TEST_F(EffectDrawTest, CellsOutOfRangeDrawNothing) {
    // The sheets just outside the enemy effect sheets hold images too.
    Give({{P + 8, 7},
          {P + 50, 0},
          {E + 8, 0},
          {E + 6, 0},
          {P + 37, 0},
          {P + 37, 19},
          {E - 1, 0},
          {kPopupSheet, 0}});
    g_enemySlots[3].x = 50;
    g_enemySlots[3].y = 80;
    struct Case {
        const char* name;
        int kind, life, variant, variant2, param;
        size_t draws;
    };
    const Case cases[] = {
        {"dash debris cell 7", 10, 16, 3, 0, 1, 1},
        {"dash debris cell 68", 10, 16, 64, 0, 1, 0},
        {"dash debris cell -1", 10, 16, 3, 0, -1, 0},
        {"shadow cell 0", 55, 32, 0, 0, 0, 1},
        {"shadow cell before 0", 55, 40, 0, 0, 0, 0},
        {"afterimage on e_ef_08", 43, 12, 1, 3, 0, 2},
        {"afterimage on e_ef_06", 43, 12, 255, 3, 0, 2}, // variant −1 as a signed byte
        {"afterimage before the enemy sheets", 43, 12, 248, 3, 0, 0},
        {"afterimage past the enemy sheets", 43, 12, 100, 3, 0, 0},
        {"afterimage on no slot", 43, 12, 1, 32, 0, 0},
        {"shade cell 19", 97, 2, 0, 0, 0, 1},
        {"shade cell 20 is empty", 97, 1, 0, 0, 0, 0},
        {"particle cell 0", 119, 40, 0, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Effect& e = Put(0, c.kind, c.life, 300, 300, 0, c.variant, c.variant2);
        e.param = (int16_t)c.param;
        EXPECT_EQ(Draw().size(), c.draws);
    }
}

// Kinds 55 and 85 draw exact pixels, then smooth sampling returns.
TEST_F(EffectDrawTest, ShadowsDrawWithNearestSampling) {
    Give({{P + 50, 0}, {P + 71, 1}, {P + 1, 0}});
    for (int kind : {55, 85}) {
        SCOPED_TRACE(kind);
        Put(0, kind, 32, 300, 300);
        Put(1, 1, 16, 300, 300);
        auto log = Draw();
        SKIP_WITHOUT_LOG(log);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].sampling, SAMPLING_NEAREST);
        EXPECT_EQ(log[1].sampling, SAMPLING_BILINEAR);
    }
}

// The shades never read the record's variant: it is whatever the slot held before.
TEST_F(EffectDrawTest, ShadesIgnoreTheLeftoverVariant) {
    Give({{P + 37, 8}, {P + 37, 12}});
    for (int kind : {97, 98}) {
        for (int variant : {0, 77}) {
            Put(0, kind, 24, 300, 300, 0, variant, 2);
            auto log = Draw();
            SKIP_WITHOUT_LOG(log);
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NEAR(log[0].a, 0.7 + 0.32 + 0.2, 1e-9) << kind;
            EXPECT_EQ(log[0].blendMode, BLEND_MODE_SUBTRACT);
            EXPECT_EQ(log[0].blendParam, kind == 97 ? 192 : 192 * 16 / 28);
        }
    }
}

// ---------------------------------------------------------------- background effects

TEST_F(EffectDrawTest, BackgroundRingMoteCells) {
    for (int c = 0; c < 20; c++)
        Give({{P + 37, c}});
    struct Case {
        int life;
        size_t draws;
        int cell, strength;
    };
    const Case cases[] = {{41, 0, 0, 0}, {40, 1, 0, 192}, {12, 1, 14, 192}, {2, 1, 19, 32}, {1, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        Effect& e = PutBackground(0, 504, c.life, 300, 300);
        e.variant = 9; // left in the slot by an earlier record
        e.variant2 = 2;
        auto log = DrawBackground(0);
        ASSERT_EQ(log.size(), c.draws);
        if (!c.draws) continue;
        EXPECT_EQ(CellOf(log[0]), SheetCell(P + 37, c.cell));
        EXPECT_EQ(log[0].blendMode, BLEND_MODE_SUBTRACT);
        EXPECT_EQ(log[0].blendParam, c.strength);
        EXPECT_NEAR(log[0].a, 0.2 + 0.23 + 0.7, 1e-9);
    }
}

// Du's burst starts its motes without touching `variant`: a mote in a slot
// an earlier background record used is scaled by that record's variant.
TEST_F(EffectDrawTest, RingMoteScalesByTheVariantItsSlotHeld) {
    for (int c = 0; c < 20; c++)
        Give({{P + 37, c}});
    for (int held : {0, 6, 40}) {
        SCOPED_TRACE(held);
        for (Effect& e : g_backgroundEffects)
            e = Effect{};
        Effect& old = g_backgroundEffects[0]; // a spent kind-511 glow
        old.kind = 511;
        old.variant = (uint16_t)held;
        old.variant2 = 5;
        SeedRandom(4);
        SpawnRingBurst(300.0f, 300.0f, EFFECT_DU_RING_CENTRE);
        Effect& mote = g_backgroundEffects[0];
        ASSERT_EQ(mote.kind, BACKGROUND_EFFECT_RING_MOTE);
        ASSERT_EQ(mote.variant, held);
        for (int slot = 1; slot < BACKGROUND_EFFECT_POOL_SIZE; slot++)
            g_backgroundEffects[slot].active = 0; // only this mote draws
        mote.life = 40;
        auto log = DrawBackground(0);
        SKIP_WITHOUT_LOG(log);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NEAR(log[0].a, mote.variant2 * 0.1 + (32 - held) * 0.01 + 0.7, 1e-9);
    }
}

TEST_F(EffectDrawTest, BackgroundLayerZoomsIntoPlace) {
    GiveBackgrounds();
    struct Case {
        int life;
        const char* op;
        double scale, x, y;
    };
    const int s = 3;
    const Case cases[] = {
        {99999, "DrawImageRotatedF", 2.0, 400, s - 300},
        {99959, "DrawImageRotatedF", 2.0, 400, s - 300},
        {99940, "DrawImageRotatedF", 1.05, 400, s - 300},
        {99939, "DrawImageRotatedF", 1.0, 21, s - 600 + 10}, // DrawSpriteCam: centred on the picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        PutBackground(0, 502, c.life);
        auto log = DrawBackground(0, s);
        SKIP_WITHOUT_LOG(log);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].op, c.op);
        EXPECT_NEAR(log[0].a, c.scale, 1e-9);
        EXPECT_EQ(log[0].x, c.x);
        EXPECT_EQ(log[0].y, c.y);
        EXPECT_EQ(log[0].blendMode, BLEND_MODE_NONE);
    }
}

TEST_F(EffectDrawTest, BackdropTearsApart) {
    GiveBackgrounds();
    struct Case {
        int kind, life, row;
        double shift;
    };
    const Case cases[] = {{507, 70, 255, 0}, {507, 9, 255, 191}, {508, 70, 480, 0}, {508, 9, 480, 191}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.life);
        PutBackground(0, c.kind, c.life);
        auto log = DrawBackground(0, 2);
        SKIP_WITHOUT_LOG(log);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].op, "DrawImagePart");
        EXPECT_EQ(log[0].x, -c.shift);
        EXPECT_EQ(log[0].y, 2);
        EXPECT_EQ(log[0].d, c.row);
        EXPECT_EQ(log[1].x, c.shift);
        EXPECT_EQ(log[1].y, 2 + c.row);
        EXPECT_EQ(log[1].b, c.row); // the source starts at the split
        EXPECT_EQ(log[1].blendParam, 255);
    }
    PutBackground(0, 507, 8);
    auto flash = DrawBackground(0);
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0].op, "DrawRectangle");
    EXPECT_EQ(flash[0].blendParam, 255);
}

TEST_F(EffectDrawTest, FinalStageOrbitWaitsForTheIntro) {
    Give({{E + 75, 0}});
    g_dimTimer = 4; // scene tint 235
    for (int frame : {0, 1199}) {
        g_bossIntroFrame = frame;
        PutBackground(0, 522, 24, 480, 300);
        EXPECT_TRUE(DrawBackground(0).empty()) << frame;
    }
    g_bossIntroFrame = 1200;
    g_backgroundEffects[0] = Effect{};
    PutBackground(3, 522, 24, 480, 300);
    auto log = DrawBackground(0);
    SKIP_WITHOUT_LOG(log);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].blendMode, BLEND_MODE_SUBTRACT);
    EXPECT_EQ(log[0].blendParam, 168);
    EXPECT_EQ((std::vector<int>{log[0].tintR, log[0].tintG, log[0].tintB}),
              (std::vector<int>{255, 255, 214}));
    EXPECT_NEAR(log[0].b, (256 - (27 % 32) * 8) * kStep, 1e-9); // slot 3
    EXPECT_EQ(TintNow(), (std::vector<int>{235, 235, 235}));
}

// What tint a kind leaves behind, and in which pass it draws.
TEST_F(EffectDrawTest, BackgroundPassesAndTints) {
    GiveBackgrounds();
    Give({{E + 65, 0},
          {E + 39, 1},
          {E + 34, 4},
          {E + 34, 5},
          {E + 67, 0},
          {E + 77, 0},
          {E + 76, 0},
          {E + 76, 1},
          {E + 76, 2},
          {P + 44, 0},
          {E + 33, 0},
          {E + 30, 0},
          {E + 75, 0},
          {P + 37, 0}});
    g_dimTimer = 10; // scene tint 205
    const std::vector<int> white{255, 255, 255}, dim{205, 205, 205}, set{1, 2, 3};
    struct Case {
        int kind, life, pass;
        std::vector<int> after; // empty: the tint is left as it was
    };
    const Case cases[] = {
        {500, 100, 0, {}},   {501, 99999, 0, white}, {502, 99999, 0, {}}, {503, 99999, 0, {}},
        {504, 40, 0, {}},    {505, 64, 0, {}},       {506, 64, 0, {}},    {507, 70, 0, {}},
        {508, 70, 0, {}},    {509, 32, 0, {}},       {510, 100, 0, dim},  {511, 100, 0, {}},
        {514, 99999, 0, {}}, {516, 99999, 0, {}},    {517, 800, 0, dim},  {518, 99999, 0, dim},
        {520, 99999, 0, {}}, {521, 64, 0, {}},       {522, 24, 0, dim},   {512, 99999, 1, {}},
        {513, 8, 1, {}},     {519, 9000, 1, dim},    {523, 99999, 1, {}}, {524, 10000, 1, dim},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        g_bossIntroFrame = c.kind == 522 ? 1300 : 0; // 514 shows before intro frame 916, 522 from 1200
        Effect& e = PutBackground(0, c.kind, c.life, 300, 300);
        e.variant = 1;
        for (int pass = 0; pass < 2; pass++) {
            SetDrawTint(set[0], set[1], set[2]);
            auto log = DrawBackground(pass);
            if (pass != c.pass) {
                EXPECT_TRUE(log.empty()) << "pass " << pass;
                EXPECT_EQ(TintNow(), set);
                continue;
            }
            EXPECT_FALSE(log.empty());
            EXPECT_EQ(TintNow(), c.after.empty() ? set : c.after);
        }
    }
    // A record that is not active draws nothing.
    PutBackground(0, 506, 64).active = 2;
    EXPECT_TRUE(DrawBackground(0).empty());
}

TEST_F(EffectDrawTest, BackgroundAurasFollowSlotZero) {
    Give({{E + 65, 1}, {E + 67, 0}});
    g_enemySlots[0].x = 333; // an empty slot keeps its last position
    g_enemySlots[0].y = 250;
    Effect& battery = PutBackground(0, 517, 700, 10, 10);
    battery.variant2 = 1;
    PutBackground(1, 519, 5000, 10, 10);
    auto first = DrawBackground(0);
    auto second = DrawBackground(1);
    SKIP_WITHOUT_LOG(first);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    for (const DrawLogEntry* e : {&first[0], &first[1], &second[0], &second[1]}) {
        EXPECT_EQ(e->x, 333);
        EXPECT_EQ(e->y, 234);
    }
}

} // namespace
