// The banners and cut-ins of the specials and the boss phase as the
// platform's draw log sees them: which pictures, where, in which order and
// with which blending. They skip on a platform layer that cannot make images
// or log draws.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "enemy/enemy.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"
#include "support/stage_fixture.h"

namespace {

// One draw-log entry in the tests' own terms: the name given when its picture was made, the call,
// its coordinates, the blend mode and parameter, and only the red channel of the tint.
struct Drawn {
    std::string what; // the picture's name, "box" for a filled rectangle
    std::string op;
    double x, y, a, b, c;
    int blend, param, tint;
};

// Makes 8×8 blank pictures, files them into the sprite sheets and cut-in arrays under readable
// names, and reads the draw log back by those names. Each test can then check which picture was
// drawn where.
class SpecialDrawTest : public ::testing::Test {
  protected:
    // The sheet table must be built before the first Sheet call, which searches it by name. The
    // special and enemy slots start zeroed, so only what a test sets is drawn.
    void SetUp() override {
        ResetStageState();
        BuildSheetTable();
        std::memset(g_specialSlots, 0, sizeof g_specialSlots);
        std::memset(g_enemySlots, 0, sizeof g_enemySlots);
        g_dimTimer = g_darkTimer = 300; // past every burst layer unless a test says otherwise
        Sheet("f_ef_00", 10, "swap banner");
        Sheet("f_ef_00", 11, "revive banner");
        Sheet("f_ef_01", 0, "swap strip");
        Sheet("f_ef_01", 1, "revive strip");
        Sheet("spef_00", 0, "plate strip");
        Sheet("spef_01", 0, "bar");
        Sheet("spef_02", 0, "glare");
        Sheet("spef_03", 0, "ring");
        Sheet("p_ef_57", 0, "light");
        Sheet("p_ef_58", 0, "flare");
        Sheet("font_03", 7, "bonus label");
        for (int c = 0; c < 3; c++)
            Sheet("spnp", c, "move plate " + std::to_string(c));
        for (int k = 0; k < 8; k++)
            Sheet("spn", k, "phase plate " + std::to_string(k));
        // font_bs has five cells; a picture sits past them too, to show that
        // nothing reaches for it.
        for (int k = 0; k < 6; k++)
            Sheet("font_bs", k, "phase glow " + std::to_string(k));
        for (int i = 0; i < 2; i++)
            Picture(&g_playerCutIns[i][1], "cut-in " + std::to_string(i));
        for (int b = 0; b < 4; b++)
            Picture(&g_bossCutIns[b], "boss " + std::to_string(b));
        for (int d = 0; d < 10; d++)
            Picture(&g_numberSheet0[d], "digit " + std::to_string(d));
        // The skip comes after every picture is made, so the cells list is complete and TearDown,
        // which gtest still runs after a skip in SetUp, releases them all.
        if (skip) GTEST_SKIP() << "the platform layer cannot make images here";
        // Logging starts only now, on an empty log, so each test reads just its own draws.
        EnableDrawLog(true);
        ClearDrawLog();
    }
    // Puts the tint back to white after TintIsLeftAlone changes it, and releases each picture that
    // has a positive handle. Blanking each cell keeps the global sheets and cut-ins from holding a
    // released handle into the next test.
    void TearDown() override {
        EnableDrawLog(false);
        SetDrawTint(255, 255, 255);
        for (SpriteCell* cell : cells) {
            if (cell->handle > 0) ReleaseImage(cell->handle, 0);
            *cell = SpriteCell{};
        }
        std::memset(g_specialSlots, 0, sizeof g_specialSlots);
        g_dimTimer = g_darkTimer = 0;
    }

    // A failed image (handle 0 or less) marks the fixture to skip, but it is still stored and
    // named so TearDown's list stays complete.
    void Picture(SpriteCell* cell, const std::string& name) {
        int h = CreateBlankImage(8, 8, 0);
        if (h <= 0) skip = true;
        *cell = SpriteCell{h, 8, 8};
        names[h] = name;
        cells.push_back(cell);
    }
    // Walks the table until the capacity or the first entry with no cells, then files the picture
    // at the given cell of the sheet with that name. An unknown name fails the test without
    // stopping it. The cell is not checked against the sheet's cell count, so SetUp can place a
    // picture past font_bs's five cells.
    void Sheet(const char* sheet, int cell, const std::string& name) {
        for (int k = 0; k < SHEET_CAPACITY && g_sheetTable[k].cellCount > 0; k++)
            if (!std::strcmp(g_sheetTable[k].name, sheet)) return Picture(&g_spriteSheets[k][cell], name);
        ADD_FAILURE() << "no sheet " << sheet;
    }

    // The log so far, by picture name.
    std::vector<Drawn> Log() const {
        std::vector<Drawn> out;
        for (const DrawLogEntry& e : GetDrawLog()) {
            auto it = names.find(e.handle);
            std::string what = e.handle == -1 ? "box" : (it == names.end() ? "?" : it->second);
            out.push_back({what, e.op, e.x, e.y, e.a, e.b, e.c, e.blendMode, e.blendParam, e.tintR});
        }
        return out;
    }
    // Keeps log order, so index 0 is the first draw of that picture.
    std::vector<Drawn> Of(const std::string& what) const {
        std::vector<Drawn> out;
        for (const Drawn& d : Log())
            if (d.what == what) out.push_back(d);
        return out;
    }
    // Gives the position in the whole log, or -1 if the picture was never drawn.
    int FirstOf(const std::string& what) const {
        std::vector<Drawn> log = Log();
        for (size_t i = 0; i < log.size(); i++)
            if (log[i].what == what) return (int)i;
        return -1;
    }
    bool NoLog() const { return GetDrawLog().empty(); }

    // Starts a boss phase by setting its fields directly; kind and hold are narrowed to their
    // stored widths.
    static void StartPhase(int kind, int hold, uint32_t bonus) {
        g_bossPhase.active = 1;
        g_bossPhase.kind = (uint8_t)kind;
        g_bossPhase.hold = (uint16_t)hold;
        g_bossPhase.bonus = bonus;
    }
    // The boss stage follows the stage, and area 5 is used for every phase test.
    static void SetArea(int stage) {
        g_stage = stage;
        g_bossStage = stage;
        g_area = 5;
    }

    // names maps an image handle to its readable name; cells lists every cell SetUp filled, for
    // TearDown.
    std::map<int, std::string> names;
    std::vector<SpriteCell*> cells;
    bool skip = false;
};

TEST_F(SpecialDrawTest, BothPlayerSlotsDrawSlotZeroFirst) {
    // Slot 0 holds a revive and slot 1 a swap, both with hold 50 (the sixth field). Slot 0's
    // banner must come first in the log, though both are drawn in one call.
    g_specialSlots[0] = SpecialSlot{1, SPECIAL_REVIVE, 50, 128, 0, 50, 0, 0, 0};
    g_specialSlots[1] = SpecialSlot{1, SPECIAL_SWAP, 50, 96, 0, 50, 0, 0, 0};
    DrawSpecialSlots();
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    ASSERT_GE(FirstOf("revive banner"), 0);
    ASSERT_GE(FirstOf("swap banner"), 0);
    EXPECT_LT(FirstOf("revive banner"), FirstOf("swap banner"));

    ClearDrawLog();
    // With slot 0 switched to a screen special for CHARACTER_DU, its move plate (cell 2) still
    // comes before slot 1's swap banner.
    g_players[0].character = CHARACTER_DU;
    g_specialSlots[0] = SpecialSlot{1, SPECIAL_SCREEN, 5000, 6000, 0, 20, 0, 0, 0};
    DrawSpecialSlots();
    ASSERT_GE(FirstOf("move plate 2"), 0);
    EXPECT_LT(FirstOf("move plate 2"), FirstOf("swap banner"));
}

TEST_F(SpecialDrawTest, NameBanners) {
    // The revive shows its strip at once under a banner at alpha 0; the swap
    // waits one frame.
    g_specialSlots[0] = SpecialSlot{1, SPECIAL_REVIVE, 128, 128, 0, 96, 0, 0, 0};
    DrawSpecialSlots();
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    std::vector<Drawn> log = Log();
    // At hold 96 the revive draws its strip across the full width, 0..800 by 84..116 under ADD,
    // and then its banner.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].what, "revive strip");
    EXPECT_EQ(log[0].op, "DrawImageStretched");
    EXPECT_EQ(log[0].x, 0);
    EXPECT_EQ(log[0].y, 84);
    EXPECT_EQ(log[0].a, 800);
    EXPECT_EQ(log[0].b, 116);
    EXPECT_EQ(log[0].blend, BLEND_MODE_ADD);
    EXPECT_EQ(log[0].param, 255);
    EXPECT_EQ(log[1].what, "revive banner");
    EXPECT_EQ(log[1].blend, BLEND_MODE_ALPHA);
    EXPECT_EQ(log[1].param, 0);
    EXPECT_EQ(log[1].x, 144); // 400 - 16³ / 16: sliding in from the left
    EXPECT_EQ(log[1].y, 100);

    g_specialSlots[0].kind = SPECIAL_SWAP;
    ClearDrawLog();
    DrawSpecialSlots();
    EXPECT_TRUE(NoLog());

    struct Case {
        int hold;
        std::vector<std::string> what;
        std::vector<int> x, alpha;
    };
    // At hold 90 the strip is drawn with a banner at 400 - 1000 / 16 = 338 (integer division). At
    // 70 the banner is joined by two glow copies at alpha 12 and 48. At 40 it rests at 400,
    // opaque, and at 10 it has moved on to 413 at alpha 159.
    const Case cases[] = {
        {90, {"swap strip", "swap banner"}, {0, 400 - 1000 / 16}, {191, 95}},
        {70, {"swap banner", "swap banner", "swap banner"}, {400, 400, 400}, {255, 12, 48}},
        {40, {"swap banner"}, {400}, {255}},
        {10, {"swap banner"}, {413}, {159}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        g_specialSlots[0] = SpecialSlot{1, SPECIAL_SWAP, 50, 96, 0, (uint16_t)c.hold, 0, 0, 0};
        ClearDrawLog();
        DrawSpecialSlots();
        log = Log();
        // Each row lists the whole log, so the count shows that nothing else was drawn.
        ASSERT_EQ(log.size(), c.what.size());
        for (size_t i = 0; i < log.size(); i++) {
            EXPECT_EQ(log[i].what, c.what[i]);
            EXPECT_EQ(log[i].x, c.x[i]);
            EXPECT_EQ(log[i].param, c.alpha[i]);
        }
    }
    // The glow copies at hold 70: scales 1 + 10 × 0.1 and 1 + 10 × 0.02.
    g_specialSlots[0].hold = 70;
    ClearDrawLog();
    DrawSpecialSlots();
    log = Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_DOUBLE_EQ(log[1].a, 1 + 10 * 0.1);
    EXPECT_DOUBLE_EQ(log[2].a, 1 + 10 * 0.02);
}

// Only the two lights at the character go through the camera; the rest of
// the cut-in is screen space.
TEST_F(SpecialDrawTest, ScreenSpecialCutIn) {
    // Zoom 2 with the camera at 100, 50 shows which draws go through the camera. The lights land
    // at 300 × 2 - 100 = 500 and (400 - 16) × 2 - 50 = 718, from the player's truncated position
    // lifted 16 units. The cut-in stays at 300, 300.
    g_zoom = 2.0;
    g_cameraX = 100;
    g_cameraY = 50;
    g_players[1].character = CHARACTER_VE;
    g_players[1].x = 300.7f;
    g_players[1].y = 400.2f;
    g_players[1].hp = 70;
    g_specialSlots[1] = SpecialSlot{1, SPECIAL_SCREEN, 5990, 6000, 0, 106, 0, 0, 0};
    DrawSpecialSlots();
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    std::vector<Drawn> log = Log();
    std::vector<std::string> order;
    for (const Drawn& d : log)
        order.push_back(d.what);
    // The expected order at hold 106: flare and light at the player, then the cut-in picture and
    // three copies of VE's move plate.
    EXPECT_EQ(order, (std::vector<std::string>{"flare", "light", "cut-in 1", "move plate 1", "move plate 1",
                                               "move plate 1"}));
    ASSERT_EQ(log.size(), 6u);
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(log[i].what);
        EXPECT_EQ(log[i].op, "DrawImageRotatedF");
        EXPECT_EQ(log[i].x, 300 * 2 - 100);
        EXPECT_EQ(log[i].y, (400 - 16) * 2 - 50);
        EXPECT_EQ(log[i].blend, BLEND_MODE_ADD);
    }
    // The flare is at alpha 192 and scale (0.2 + 196 × 0.0234375) × 2 = 9.5875. The light is at 2
    // × 224 / 12 = 37 and scale 3.8, turned by 116 steps.
    EXPECT_EQ(log[0].param, 192);
    EXPECT_DOUBLE_EQ(log[0].a, (0.2 + 14 * 14 * 0.0234375) * 2);
    EXPECT_EQ(log[1].param, 2 * 224 / 12);
    EXPECT_DOUBLE_EQ(log[1].a, (0.8 + 22 * 0.05) * 2);
    EXPECT_DOUBLE_EQ(log[1].b, (256 - 140) * 0.0245436875);
    for (size_t i = 2; i < log.size(); i++)
        EXPECT_EQ(log[i].op, "DrawImageRotated") << log[i].what;
    EXPECT_EQ(log[2].x, 300);
    EXPECT_EQ(log[2].y, 300);
    // At hold 106 the cut-in's alpha is 154. The first plate starts at 30 × 106 - 2711 = 469, y
    // 550, at alpha 22 × 255 / 32 = 175, and the last plate copy is scaled 3.2.
    EXPECT_EQ(log[2].param, 22 * 7);
    EXPECT_EQ(log[3].x, 30 * 106 - 2711);
    EXPECT_EQ(log[3].y, 550);
    EXPECT_EQ(log[3].param, 22 * 255 / 32);
    EXPECT_DOUBLE_EQ(log[5].a, 1 + 10 * 0.22);

    // Later the plate rests with its strip, mirrored; the picture swells as it fades.
    g_specialSlots[1].hold = 40;
    ClearDrawLog();
    DrawSpecialSlots();
    log = Log();
    // At hold 40 three draws remain: the cut-in at 414 with alpha 74 and scale 2.6, the unblended
    // plate at 169, and the strip at 130, 565 with alpha 160 and the mirror flag set in c.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].what, "cut-in 1");
    EXPECT_EQ(log[0].x, 400 + 56 / 4);
    EXPECT_EQ(log[0].param, 4 * 224 / 12);
    EXPECT_DOUBLE_EQ(log[0].a, 1 + 8 * 0.2);
    EXPECT_EQ(log[1].what, "move plate 1");
    EXPECT_EQ(log[1].x, 169);
    EXPECT_EQ(log[1].blend, BLEND_MODE_NONE);
    EXPECT_EQ(log[2].what, "plate strip");
    EXPECT_EQ(log[2].x, 130);
    EXPECT_EQ(log[2].y, 565);
    EXPECT_EQ(log[2].c, 1) << "mirrored";
    EXPECT_EQ(log[2].param, 160);
}

// The burst: ring and flash, then (after the pictures) glare and bars. The
// screen special flickers on thirds of its dark timer, except the ring's
// second pass from 28 on, which flickers on halves like a phase's.
TEST_F(SpecialDrawTest, BurstLayers) {
    // With phase set, a boss phase runs on the dim timer; otherwise a screen special in slot 0
    // runs on the dark timer. D is that timer, and each ring pass has its own alpha and scale.
    struct Case {
        const char* name;
        bool phase;
        int D;
        int ringAlpha[2];
        double ringScale[2];
    };
    // At D 30 both of the special's passes have alpha 64; at 29 the first is 160 and the second
    // 32. The phase at 30 gives 160 and 64, and at 9 it drops to 64 and 32 with scale 2.0 on both.
    const Case cases[] = {
        {"special, D 30", false, 30, {64, 64}, {2.2, 2.28}},
        {"special, D 29", false, 29, {160, 32}, {2 + (1 + 1) * 0.1, 2 + 0.14 + 0.12}},
        {"special, D 9", false, 9, {160, 64}, {2.1, 2.12}},
        {"phase, D 30", true, 30, {160, 64}, {2.3, 2.4}},
        {"phase, D 9", true, 9, {64, 32}, {2.0, 2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slots are cleared on each row, so a row never draws a special left over from the row
        // before.
        std::memset(g_specialSlots, 0, sizeof g_specialSlots);
        g_stage = 1;
        if (c.phase) {
            StartPhase(0, 0, 0);
            g_dimTimer = c.D;
        } else {
            g_specialSlots[0] = SpecialSlot{1, SPECIAL_SCREEN, 100, 6000, 0, 0, 0, 0, 0};
            g_darkTimer = c.D;
        }
        ClearDrawLog();
        DrawSpecialSlots();
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        std::vector<Drawn> ring = Of("ring");
        // Every row draws the ring twice at x 400, the second turned by 3.141592, along with two
        // glares, eight bars and no white box, and the ring comes before the glares.
        ASSERT_EQ(ring.size(), 2u);
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(ring[i].param, c.ringAlpha[i]) << i;
            EXPECT_NEAR(ring[i].a, c.ringScale[i], 1e-12) << i;
            EXPECT_EQ(ring[i].x, 400);
        }
        EXPECT_EQ(ring[0].b, 0.0);
        EXPECT_EQ(ring[1].b, 3.141592);
        EXPECT_EQ(Of("glare").size(), 2u);
        EXPECT_EQ(Of("bar").size(), 8u);
        EXPECT_TRUE(Of("box").empty());
        EXPECT_LT(FirstOf("ring"), FirstOf("glare"));
    }

    // The bars rush in along the edges, each at its angle in radians.
    std::memset(g_specialSlots, 0, sizeof g_specialSlots);
    g_specialSlots[0] = SpecialSlot{1, SPECIAL_SCREEN, 100, 6000, 0, 0, 0, 0, 0};
    g_darkTimer = 10;
    ClearDrawLog();
    DrawSpecialSlots();
    std::vector<Drawn> bars = Of("bar");
    ASSERT_EQ(bars.size(), 8u);
    // At D 10, k = 14 × 14 = 196, so the bars start 3k = 588 units from their resting line; the
    // first is at 750 - 588 = 162. The angles are compared with EXPECT_EQ, so they must come out
    // as exactly these literals.
    const int k = 14 * 14;
    const double x[8] = {750 - 3 * k, 750 - 3 * k, 50 + 3 * k, 50 + 3 * k, 440, -360, 360, 1160};
    const double y[8] = {340, -460, 260, 1060, 50 + 3 * k, 50 + 3 * k, 550 - 3 * k, 550 - 3 * k};
    const double angle[8] = {4.712388, 4.712388, 1.570796, 1.570796, 3.141592, 3.141592, 6.283184, 6.283184};
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bars[i].x, x[i]);
        EXPECT_EQ(bars[i].y, y[i]);
        EXPECT_EQ(bars[i].b, angle[i]);
        EXPECT_EQ(bars[i].param, 255);
    }

    // The glare shakes by the timer and the frame (n = 90 at frame 0, 104 at frame 5).
    std::vector<Drawn> glare = Of("glare");
    ASSERT_EQ(glare.size(), 2u);
    EXPECT_EQ(glare[0].x, 398); // frame 0: n = 90, offset 90 mod 6 - 2
    EXPECT_EQ(glare[0].y, 298);
    // The first glare is at alpha 224 and scale 1.0; the second is at 22 × 96 / 32 = 66 and scale
    // 1.5.
    EXPECT_EQ(glare[0].param, 224);
    EXPECT_DOUBLE_EQ(glare[0].a, 0.7 + 10 * 0.03);
    EXPECT_EQ(glare[1].x, 396); // offset 90 mod 21 - 10
    EXPECT_EQ(glare[1].param, 22 * 96 / 32);
    EXPECT_DOUBLE_EQ(glare[1].a, 0.7 + 10 * 0.08);
    // Frame 5 moves the glares to 400 and 410. The mode frame stays 5 for the rest of the test.
    g_modeFrame = 5;
    ClearDrawLog();
    DrawSpecialSlots();
    glare = Of("glare");
    ASSERT_EQ(glare.size(), 2u);
    EXPECT_EQ(glare[0].x, 400);
    EXPECT_EQ(glare[1].x, 410);

    // Later they drift outward by (D - 24) / 8 and fade from D 97.
    g_darkTimer = 100;
    ClearDrawLog();
    DrawSpecialSlots();
    bars = Of("bar");
    ASSERT_EQ(bars.size(), 8u);
    // At D 100 the ring and glares are gone, and the bars rest on the screen's edges at alpha 28 ×
    // 255 / 32 = 223.
    EXPECT_TRUE(Of("ring").empty());
    EXPECT_TRUE(Of("glare").empty());
    const double xLate[8] = {759, 759, 41, 41, 800, 0, 0, 800};
    const double yLate[8] = {700, -100, -100, 700, 41, 41, 559, 559};
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bars[i].x, xLate[i]);
        EXPECT_EQ(bars[i].y, yLate[i]);
        EXPECT_EQ(bars[i].b, angle[i]);
        EXPECT_EQ(bars[i].param, 28 * 255 / 32);
    }

    // The white flash over the first frames.
    g_darkTimer = 2;
    ClearDrawLog();
    DrawSpecialSlots();
    std::vector<Drawn> box = Of("box");
    // At D 2 the only rectangle is a white ADD box of 800 by 600 at 120.
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].blend, BLEND_MODE_ADD);
    EXPECT_EQ(box[0].param, 120);
    EXPECT_EQ(box[0].a, 800);
    EXPECT_EQ(box[0].b, 600);
    EXPECT_TRUE(Of("ring").empty()) << "no ring before D 4";
}

// Resting, the plate and the bonus stay at the top right and no boss picture
// shows. 12,345 is drawn as 00123450.
TEST_F(SpecialDrawTest, PhaseAtRest) {
    // Stage 1, kind 1, no hold and a bonus of 12345 give eleven draws: the plate, its strip, the
    // label at scale 0.75 and eight digits.
    SetArea(1);
    g_enemySlots[0].phasesLeft = 2;
    StartPhase(1, 0, 12345);
    DrawSpecialSlots();
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    std::vector<Drawn> log = Log();
    ASSERT_EQ(log.size(), 11u);
    EXPECT_EQ(log[0].what, "phase plate 1");
    EXPECT_EQ(log[0].x, 539);
    EXPECT_EQ(log[0].y, 85);
    EXPECT_EQ(log[0].blend, BLEND_MODE_NONE);
    EXPECT_EQ(log[1].what, "plate strip");
    EXPECT_EQ(log[1].x, 670);
    EXPECT_EQ(log[1].y, 100);
    EXPECT_EQ(log[1].blend, BLEND_MODE_ALPHA);
    EXPECT_EQ(log[1].param, 160);
    EXPECT_EQ(log[2].what, "bonus label");
    EXPECT_EQ(log[2].x, 665);
    EXPECT_EQ(log[2].y, 110);
    EXPECT_EQ(log[2].a, 0.75);
    const char* digits = "05432100"; // right to left
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[3 + i].what, std::string("digit ") + digits[i]);
        EXPECT_EQ(log[3 + i].x, 780 - 12 * i);
        EXPECT_EQ(log[3 + i].y, 110);
    }
}

TEST_F(SpecialDrawTest, PhasePlateAndBonusThroughTheHold) {
    SetArea(3);
    g_enemySlots[0].phasesLeft = 2;
    // For each hold: the plate and glow counts, the first plate's position and alpha, and whether
    // the strip and bonus show and where.
    struct Case {
        int hold;
        int plates, glows;
        int x, y, alpha;
        bool strip, bonus;
        int stripX, labelX;
    };
    // At hold 100 three plates and two glows are drawn, the first plate at 3419 - 3000 = 419, y
    // 500, alpha 223. At 60 there is one opaque plate at 539, 500. At 20 it rises to 85 + 400 ×
    // 415 / 1024 = 247 (integer division), with the strip, label and digits all 125 to the right
    // of their resting places.
    const Case cases[] = {
        {100, 3, 2, 3419 - 3000, 500, 28 * 255 / 32, false, false, 0, 0},
        {60, 1, 0, 539, 500, 255, false, false, 0, 0},
        {20, 1, 0, 539, 85 + 400 * 415 / 1024, 255, true, true, 670 + 125, 665 + 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        StartPhase(2, c.hold, 777);
        ClearDrawLog();
        DrawSpecialSlots();
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        std::vector<Drawn> plates = Of("phase plate 2");
        ASSERT_EQ((int)plates.size(), c.plates);
        EXPECT_EQ(plates[0].x, c.x);
        EXPECT_EQ(plates[0].y, c.y);
        EXPECT_EQ(plates[0].param, c.alpha);
        std::vector<Drawn> glows = Of("phase glow 2");
        ASSERT_EQ((int)glows.size(), c.glows);
        // The glows are ADD at 4 × 255 / 32 = 31; the second glow is scaled 1.84 and the third
        // plate 1.88.
        if (c.glows) {
            EXPECT_EQ(glows[0].blend, BLEND_MODE_ADD);
            EXPECT_EQ(glows[0].param, 4 * 255 / 32);
            EXPECT_DOUBLE_EQ(glows[1].a, 1 + 4 * 0.21);
            EXPECT_DOUBLE_EQ(plates[2].a, 1 + 4 * 0.22);
        }
        EXPECT_EQ(Of("plate strip").size(), c.strip ? 1u : 0u);
        EXPECT_EQ(Of("bonus label").size(), c.bonus ? 1u : 0u);
        if (c.strip) {
            EXPECT_EQ(Of("plate strip")[0].x, c.stripX);
        }
        if (c.bonus) {
            EXPECT_EQ(Of("bonus label")[0].x, c.labelX);
            EXPECT_EQ(Of("digit 0")[0].x, 780 + 125);
        }
        EXPECT_EQ(Of("boss 2").size(), 1u) << "a picture while the hold runs";
    }
}

TEST_F(SpecialDrawTest, BossPictures) {
    // p is the phases left. The fields give the picture expected first, its x and alpha, and
    // whether a mirrored boss 0 follows at mirroredX.
    struct Case {
        int stage, p, hold;
        const char* picture;
        int x;
        bool two;
        int mirroredX, alpha;
    };
    // At hold 60 a lone picture sits at 491 with alpha 224, chosen by stage and phases left. Stage
    // 2 with 4 left pairs boss 1 at 691 with a mirrored boss 0 at 109. At hold 120 the pair is far
    // apart, 1276 and -476 at alpha 56. At hold 10 they have crossed, 700 - 1444 - 21 = -765 and
    // 100 + 1444 + 21 = 1565, at 10 × 224 / 48 = 46.
    const Case cases[] = {
        {1, 1, 60, "boss 1", 491, false, 0, 224},
        {1, 2, 60, "boss 0", 491, false, 0, 224},
        {2, 4, 60, "boss 1", 691, true, 109, 224},
        {2, 3, 60, "boss 0", 491, false, 0, 224},
        {2, 1, 120, "boss 1", 500 + 200 + 576, true, 300 - 200 - 576, 8 * 7},
        {3, 3, 60, "boss 1", 491, false, 0, 224},
        {3, 2, 60, "boss 2", 491, false, 0, 224},
        {3, 1, 60, "boss 0", 491, false, 0, 224},
        {4, 4, 60, "boss 2", 491, false, 0, 224},
        {4, 3, 60, "boss 3", 491, false, 0, 224},
        {4, 2, 10, "boss 1", 500 + 200 - 38 * 38 - 86 / 4, true, 300 - 200 + 38 * 38 + 86 / 4, 10 * 224 / 48},
        {5, 2, 60, "boss 0", 491, false, 0, 224},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " p " << c.p << " hold " << c.hold);
        SetArea(c.stage);
        g_enemySlots[0].phasesLeft = (uint8_t)c.p;
        StartPhase(0, c.hold, 0);
        ClearDrawLog();
        DrawSpecialSlots();
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        std::vector<Drawn> pictures;
        // Pictures are picked by the "boss " name prefix, so the count covers every boss picture
        // in the log.
        for (const Drawn& d : Log())
            if (d.what.rfind("boss ", 0) == 0) pictures.push_back(d);
        ASSERT_EQ(pictures.size(), c.two ? 2u : 1u);
        EXPECT_EQ(pictures[0].what, c.picture);
        EXPECT_EQ(pictures[0].x, c.x);
        EXPECT_EQ(pictures[0].y, 300);
        EXPECT_EQ(pictures[0].c, 0);
        EXPECT_EQ(pictures[0].param, c.alpha);
        if (c.two) {
            EXPECT_EQ(pictures[1].what, "boss 0");
            EXPECT_EQ(pictures[1].x, c.mirroredX);
            EXPECT_EQ(pictures[1].c, 1) << "mirrored";
            EXPECT_EQ(pictures[1].param, c.alpha);
        }
    }
}

// The final stage: a picture in the middle, none for the cut-in-only phase,
// whose plate is spn cell 5 and whose glow (font_bs has no cell 5) draws nothing.
TEST_F(SpecialDrawTest, FinalStagePhases) {
    SetArea(6);
    g_enemySlots[0].phasesLeft = 1;
    StartPhase(BOSS_PHASE_CUTIN_ONLY, 100, 5000);
    DrawSpecialSlots();
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    for (const Drawn& d : Log()) {
        EXPECT_NE(d.what.rfind("boss ", 0), 0u) << "no boss picture";
        EXPECT_NE(d.what.rfind("phase glow", 0), 0u) << "no glow for the cut-in-only phase";
    }
    std::vector<Drawn> plates = Of("phase plate 5");
    ASSERT_EQ(plates.size(), 3u);
    // At hold 100 the cut-in-only phase draws its plate three times, the first at 419.
    EXPECT_EQ(plates[0].x, 419);

    struct Case {
        int hold;
        std::vector<int> x, alpha;
        std::vector<double> scale;
    };
    // Kind 3 draws boss 0 twice. At hold 100 the copies are split to 406 and 394 at alpha 87. At
    // 60 both are at 400, with alphas 224 and 128 and the second scaled 1.0032. At 24 the alphas
    // are 112 and 64 and the scales 1.432 and 1.6068.
    const Case cases[] = {
        {100, {400 + 512 / 80, 400 - 512 / 80}, {28 * 112 / 36, 28 * 112 / 36}, {1, 1}},
        {60, {400, 400}, {224, 128}, {1, 1 + 32 * 0.0001}},
        {24, {400, 400}, {112, 64}, {1 + 24 * 0.018, 1 + 68 * 0.0001 + 24 * 0.025}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        StartPhase(3, c.hold, 5000);
        ClearDrawLog();
        DrawSpecialSlots();
        std::vector<Drawn> pictures = Of("boss 0");
        ASSERT_EQ(pictures.size(), 2u);
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(pictures[i].x, c.x[i]);
            EXPECT_EQ(pictures[i].param, c.alpha[i]);
            EXPECT_DOUBLE_EQ(pictures[i].a, c.scale[i]);
        }
        // In these three holds the second picture switches from alpha to ADD by hold 48, and kind
        // 3's glow shows only at 97 or more.
        EXPECT_EQ(pictures[1].blend, c.hold <= 48 ? BLEND_MODE_ADD : BLEND_MODE_ALPHA);
        EXPECT_EQ(Of("phase glow 3").size(), c.hold >= 97 ? 2u : 0u);
    }
}

// The scene's tint stays as the renderer left it: the banners are drawn under it.
TEST_F(SpecialDrawTest, TintIsLeftAlone) {
    // Kind 1 at hold 64, a dim timer of 12 and a swap at hold 50 make the plates, burst layers and
    // banner all draw together under the grey tint.
    SetArea(2);
    StartPhase(1, 64, 100);
    g_dimTimer = 12;
    g_specialSlots[0] = SpecialSlot{1, SPECIAL_SWAP, 50, 96, 0, 50, 0, 0, 0};
    SetDrawTint(48, 48, 48);
    DrawSpecialSlots();
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    // Drawn keeps only the red channel, so that is what is compared for every draw.
    for (const Drawn& d : Log())
        EXPECT_EQ(d.tint, 48) << d.what;
}

} // namespace
