// The screen-space sequences as the platform sees them: the final battle's
// name and phase cards, the phase-bonus popup, the curtains, the area title
// card with its sparks and the stage card. These read the platform's draw log.
#include <gtest/gtest.h>

#include "enemy/enemy.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/loading_indicator.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"
#include "support/overlay_fixture.h"

namespace {

// Sheet numbers handed to the draw-log filters below. Each test finds the draws it checks by one
// of these, alone or together with a cell number.
constexpr int kFrameEffect0 = 185, kStageEffect1 = 198, kStageEffect2 = 199;
constexpr int kStageEffect3 = 200, kShadow0 = 202, kShadow1 = 203;
constexpr int kFont01 = 206, kFont02 = 207, kFont14 = 220, kFont15 = 221;
// Rotation unit for the disc test. An expected angle is a whole count of steps times this value,
// and EXPECT_DOUBLE_EQ allows only a few ulps, so the step counts in that table must be exact.
constexpr double kStep = 0.0245436875;

class SequenceTest : public OverlayTest {
  protected:
    // Puts back enemy slot 0 and both transition masks, which the final-battle tests change,
    // before the base fixture's own teardown. A later test then sees an empty slot and no masks.
    void TearDown() override {
        g_enemySlots[0] = EnemySlot{};
        g_transitionMasks[0] = g_transitionMasks[1] = 0;
        OverlayTest::TearDown();
    }
    // Draws one frame of every area sequence at the given mode frame. The log is cleared first, so
    // it holds only that frame's draws.
    void Sequences(int modeFrame) {
        g_modeFrame = modeFrame;
        ClearDrawLog();
        DrawAreaSequences();
    }
};

// ---------------------------------------------------------------- final battle

TEST_F(SequenceTest, FinalBossNameCardThroughTheMasks) {
    // Stage 6 is the final stage. The masks 41 and 42 are the values the blended draws are
    // expected to carry in their a field.
    g_stage = 6;
    g_transitionMasks[0] = 41;
    g_transitionMasks[1] = 42;
    g_phaseCardTimer = 0;
    // One intro frame i: the font_14 cell and call expected, its x, and, for a blended call, the
    // mask in a and the border value in b.
    struct Case {
        int i, cell;
        const char* op;
        double x, mask, border;
    };
    // x is found by integer division: frame 255 gives (255 - 280 + 30) / 5 + 119 = 124. The border
    // fades through mask 42 up to frame 279 (212 at 255, 8 at 279). The card is plain from 300 to
    // 469, and mask 41 is in use by 480 with border 85. By frame 1000 cell 2 is shown, its x
    // counted from 840: (1000 - 840 + 30) / 5 + 119 = 157.
    const Case cases[] = {
        {255, 0, "DrawBlendGraph", (255 - 280 + 30) / 5 + 119, 42, 25 * 255 / 30},
        {279, 0, "DrawBlendGraph", (279 - 280 + 30) / 5 + 119, 42, 255 / 30},
        {300, 0, "DrawImage", (300 - 280 + 30) / 5 + 119, 0, 0},
        {469, 0, "DrawImage", (469 - 280 + 30) / 5 + 119, 0, 0},
        {480, 0, "DrawBlendGraph", (480 - 280 + 30) / 5 + 119, 41, 10 * 255 / 30},
        {1000, 2, "DrawImage", (1000 - 840 + 30) / 5 + 119, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        g_bossIntroFrame = c.i;
        ClearDrawLog();
        DrawFinalBossCards();
        auto draws = DrawsOfSheet(kFont14);
        // The skip comes after the first drawing call, since only an empty log after a draw shows
        // that the platform layer keeps none.
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(CellOf(draws[0]).second, c.cell);
        EXPECT_EQ(draws[0].op, c.op);
        EXPECT_EQ(draws[0].x, c.x);
        EXPECT_EQ(draws[0].y, 284);
        EXPECT_EQ(draws[0].blendMode, BLEND_MODE_NONE);
        // The mask fields are checked only for the blended rows; the plain rows carry zero there.
        if (c.mask) {
            EXPECT_EQ(draws[0].a, c.mask);
            EXPECT_EQ(draws[0].b, c.border);
            EXPECT_EQ(draws[0].c, 255);
        }
    }
    // Frame 250 comes before the card's window and 1060 after it, so neither draws from font_14.
    for (int i : {250, 1060}) {
        g_bossIntroFrame = i;
        ClearDrawLog();
        DrawFinalBossCards();
        EXPECT_TRUE(DrawsOfSheet(kFont14).empty()) << i;
    }
}

TEST_F(SequenceTest, FinalBossPhaseCards) {
    g_stage = 6;
    struct Case {
        const char* name;
        int i, timer, phasesLeft, areaEnd;
        int fills;    // white full-screen fills
        int fillMode; // blend of the first fill
        int cell;     // font_15 cell drawn, -1 none
        int cardMode, cardParam;
        double scale;
    };
    // Fading in at frame 1320 gives alpha 20 × 255 / 40 = 127 and scale 20 × 0.0005 + 0.99 = 1.0.
    // A timer of 240 shows a phase card appearing at alpha 85 and scale 0.995. In the phase rows
    // the cell is 5 minus the phases left (3 → 2, 4 → 1, 1 → 4, 0 → 5). The opening rows draw cell
    // 0 whatever that count, and 6 or 9 phases left draw no card. A negative timer with no phases
    // left adds one white ADD fill and scales by 0.001 a step. An area-end counter of 25, not 24,
    // gives a plain fill.
    const Case cases[] = {
        {"opening card fades in", 1320, 0, 5, 0, 0, 0, 0, BLEND_MODE_ALPHA, 20 * 255 / 40,
         20 * 0.0005 + 0.99},
        {"opening card holds", 1400, 100, 3, 0, 0, 0, 0, BLEND_MODE_NONE, 255, 100 * 0.0005 + 0.99},
        {"opening card fades out", 1570, 0, 5, 0, 0, 0, 0, BLEND_MODE_ADD, 10 * 255 / 30,
         270 * 0.0005 + 0.99},
        {"phase card appears", 2000, 240, 3, 0, 0, 0, 2, BLEND_MODE_ALPHA, 10 * 255 / 30, 10 * 0.0005 + 0.99},
        {"phase card holds", 2000, 100, 4, 0, 0, 0, 1, BLEND_MODE_NONE, 255, 150 * 0.0005 + 0.99},
        {"phase card leaves", 2000, 10, 1, 0, 0, 0, 4, BLEND_MODE_ADD, 10 * 255 / 30, 240 * 0.0005 + 0.99},
        {"defeat", 2000, -10, 0, 0, 1, BLEND_MODE_ADD, 5, BLEND_MODE_ALPHA, 10 * 255 / 30,
         240 * 0.001 + 0.99},
        {"defeat fades", 2000, -240, 0, 0, 1, BLEND_MODE_ADD, 5, BLEND_MODE_ALPHA, 10 * 255 / 30,
         10 * 0.001 + 0.99},
        {"no card past the sheet", 2000, 100, 6, 0, 0, 0, -1, 0, 0, 0},
        {"defeat with no card", 2000, -10, 9, 0, 1, BLEND_MODE_ADD, -1, 0, 0, 0},
        {"over", 2000, 0, 0, 25, 1, BLEND_MODE_NONE, -1, 0, 0, 0},
        {"not yet over", 2000, 0, 0, 24, 0, 0, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_bossIntroFrame = c.i;
        g_phaseCardTimer = c.timer;
        // phasesLeft is stored as a byte, so the row's count is narrowed here.
        g_enemySlots[0].phasesLeft = (uint8_t)c.phasesLeft;
        g_areaEndCounter = c.areaEnd;
        ClearDrawLog();
        DrawFinalBossCards();
        auto fills = Ops("DrawRectangle");
        auto cards = DrawsOfSheet(kFont15);
        // The first row expects no fill, so on a platform layer with no log the skip below is
        // reached before any row that needs a fill.
        ASSERT_EQ((int)fills.size(), c.fills);
        if (c.fills) {
            EXPECT_EQ(fills[0].colour, MakeScreenColor(255, 255, 255));
            EXPECT_EQ(fills[0].blendMode, c.fillMode);
            // The fill spans 800 by 600 in its a and b fields.
            EXPECT_EQ(fills[0].a, 800);
            EXPECT_EQ(fills[0].b, 600);
        }
        // Rows with cell -1 only check that font_15 drew nothing, then move on.
        if (c.cell < 0) {
            EXPECT_TRUE(cards.empty());
            continue;
        }
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(CellOf(cards[0]).second, c.cell);
        EXPECT_EQ(cards[0].op, "DrawImageRotated");
        EXPECT_EQ(cards[0].blendMode, c.cardMode);
        EXPECT_EQ(cards[0].blendParam, c.cardParam);
        EXPECT_DOUBLE_EQ(cards[0].a, c.scale);
        // The defeat's fill comes before its card.
        if (c.fills) {
            const auto& log = GetDrawLog();
            EXPECT_EQ(log[0].op, "DrawRectangle");
        }
    }
}

// ---------------------------------------------------------------- phase-bonus popup

TEST_F(SequenceTest, PhaseBonusPopupNumberAndShadow) {
    // A timer of 50 draws the popup with its number and banner. The value 12345 is expected as the
    // eight digits 00123450.
    g_phaseBonusPopupValue = 12345;
    g_phaseBonusPopupTimer = 50;
    DrawPhaseBonusPopup();
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    // The digits are expected twice: unblended at y 170, and with alpha blending four units lower
    // at y 174.
    EXPECT_EQ(DigitsAt(NUMBER_SHEET1, 11, 170, BLEND_MODE_NONE), "00123450");
    EXPECT_EQ(DigitsAt(NUMBER_SHEET1, 11, 174, BLEND_MODE_ALPHA), "00123450");
    // Each logged draw is sorted by its y alone. Anything at 174 counts as shadow and must be
    // tinted black with alpha 96; everything else must be white.
    for (const DrawLogEntry& e : GetDrawLog()) {
        bool shadow = e.y == 174;
        EXPECT_EQ(e.tintR, shadow ? 0 : 255);
        EXPECT_EQ(e.tintG, shadow ? 0 : 255);
        EXPECT_EQ(e.tintB, shadow ? 0 : 255);
        if (shadow) {
            EXPECT_EQ(e.blendParam, 96);
        }
    }
    // P 50 is an odd half-step: label, number and banner again at ADD 96.
    auto banner = DrawsOf(kFrameEffect0, 6);
    ASSERT_EQ(banner.size(), 2u);
    EXPECT_EQ(banner[1].blendMode, BLEND_MODE_ADD);
    EXPECT_EQ(banner[1].blendParam, 96);
}

// p is the popup timer and shake the shake timer; the other fields are the stretched banner's
// corners and its alpha.
TEST_F(SequenceTest, PhaseBonusBannerStretchesIn) {
    struct Case {
        int p, shake;
        double x1, y1, x2, y2;
        int alpha;
    };
    // At timer 1 the banner is wide and thin: x from 222 - 1120 = -898 to 578 + 1120 = 1698, y
    // from 80 to 88, alpha 31. By timer 8 it sits at 222..578 by 48..120, fully opaque.
    const Case cases[] = {
        {1, 0, 222 - 35 * 32, 84 - 4, 578 + 7 * 160, 84 + 4, 255 / 8},
        {8, 0, 222, 84 - 36, 578, 84 + 36, 255},
        {8, 4, 222, 84 + 2 - 36, 578, 84 + 2 + 36, 255}, // shake timer 4: offset +2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        g_shakeTimer = c.shake;
        // Any value serves here; only the banner is checked.
        g_phaseBonusPopupValue = 7;
        g_phaseBonusPopupTimer = c.p;
        ClearDrawLog();
        DrawPhaseBonusPopup();
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        auto banner = DrawsOf(kFrameEffect0, 6);
        ASSERT_EQ(banner.size(), 1u);
        EXPECT_EQ(banner[0].op, "DrawImageStretched");
        EXPECT_EQ(banner[0].x, c.x1);
        EXPECT_EQ(banner[0].y, c.y1);
        EXPECT_EQ(banner[0].a, c.x2);
        EXPECT_EQ(banner[0].b, c.y2);
        EXPECT_EQ(banner[0].blendParam, c.alpha);
    }
    // The shake timer was set directly, so it is cleared here to keep it out of later tests.
    g_shakeTimer = 0;
}

TEST_F(SequenceTest, PhaseBonusEchoes) {
    // Only the timer is set. At 90 the banner is drawn five times.
    g_phaseBonusPopupTimer = 90;
    DrawPhaseBonusPopup();
    auto banner = DrawsOf(kFrameEffect0, 6);
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    // Plain, the odd-step copy (90 / 2 = 45), then three echoes.
    ASSERT_EQ(banner.size(), 5u);
    // The three echoes step down in alpha (120, 60, 40) and grow in scale (1.6, 1.82, 1.94).
    EXPECT_EQ(banner[2].blendParam, 30 * 64 / 16);
    EXPECT_DOUBLE_EQ(banner[2].a, 6 * 0.1 + 1);
    EXPECT_EQ(banner[3].blendParam, 30 * 32 / 16);
    EXPECT_DOUBLE_EQ(banner[3].a, 6 * 0.12 + 1.1);
    EXPECT_EQ(banner[4].blendParam, 10 * 64 / 16);
    EXPECT_DOUBLE_EQ(banner[4].a, 6 * 0.14 + 1.1);
}

// ---------------------------------------------------------------- curtains

TEST_F(SequenceTest, CurtainsOpenFromTheMiddle) {
    // f is both the mode frame and the boss intro frame. y2First and y1Second are the inner edges
    // where the two halves face each other.
    struct Case {
        int stage, f;
        int rects;                // black rectangles
        double y2First, y1Second; // the first's lower edge, the second's upper edge
        int mode, param;
    };
    // Stage 1 keeps one full black screen up to frame 29. At 30 it splits into halves meeting at
    // 300, and from there each edge moves 10 units a frame: stage 3 at 45 gives 150 and 450, at
    // 149 gives -890 and 1490, and both are gone by 150. Stage 6 never splits: its single screen
    // turns to alpha at 55 (35 × 255 / 70 = 127) and is gone by 90.
    const Case cases[] = {
        {1, 0, 1, 600, 0, BLEND_MODE_NONE, 255},
        {1, 29, 1, 600, 0, BLEND_MODE_NONE, 255},
        {1, 30, 2, 300, 300, BLEND_MODE_NONE, 255},
        {3, 45, 2, 150, 450, BLEND_MODE_NONE, 255},
        {3, 149, 2, -890, 1490, BLEND_MODE_NONE, 255},
        {3, 150, 0, 0, 0, 0, 0},
        {6, 10, 1, 600, 0, BLEND_MODE_NONE, 255},
        {6, 55, 1, 600, 0, BLEND_MODE_ALPHA, 35 * 255 / 70},
        {6, 90, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " f " << c.f);
        g_stage = c.stage;
        g_bossIntroFrame = c.f; // keeps the title card away
        Sequences(c.f);
        auto rects = Ops("DrawRectangle");
        auto edges = DrawsOf(kShadow1, 0);
        // The count is checked before any field of the log; when no rectangle is expected the row
        // ends here.
        ASSERT_EQ((int)rects.size(), c.rects);
        if (c.rects == 0) continue;
        for (const DrawLogEntry& r : rects) {
            EXPECT_EQ(r.colour, MakeScreenColor(0, 0, 0));
            EXPECT_EQ(r.blendMode, c.mode);
            EXPECT_EQ(r.blendParam, c.param);
        }
        // A single curtain covers the screen from 0 to 600 and has no shadow edges.
        if (c.rects == 1) {
            EXPECT_EQ(rects[0].y, 0);
            EXPECT_EQ(rects[0].b, 600);
            EXPECT_TRUE(edges.empty());
            continue;
        }
        // The halves reach past the screen, from -10 and down to 700, so only the inner edges
        // decide what is covered.
        EXPECT_EQ(rects[0].y, -10);
        EXPECT_EQ(rects[0].b, c.y2First);
        EXPECT_EQ(rects[1].y, c.y1Second);
        EXPECT_EQ(rects[1].b, 700);
        // Each half carries one shadow-edge draw at its inner edge. At frame 30 their b values are
        // (80 - 30) × 10 = 500 and (150 - 100) × 2 = 100.
        ASSERT_EQ(edges.size(), 2u);
        EXPECT_EQ(edges[0].y, c.y2First);
        EXPECT_EQ(edges[0].b, (80 - c.f) * 10);
        EXPECT_EQ(edges[1].y, c.y1Second);
        EXPECT_EQ(edges[1].b, (5 * c.f - 100) * 2);
    }
}

// ---------------------------------------------------------------- area title card

TEST_F(SequenceTest, TitleSparksDrawAtTheirOwnAlpha) {
    // Spark 5 is alive at a fractional position. Its draw is expected at the truncated 410, 290,
    // under ADD at its own alpha of 100, with a scale of 0.7 from a scale field of 10.
    TitleCardParticle& p = g_titleCardParticles[5];
    p.life = 24;
    p.x = 410.7f;
    p.y = 290.2f;
    p.scale = 10;
    p.alpha = 100;
    g_titleCardParticles[6].life = 0; // a dead spark draws nothing
    g_titleCardParticles[6].alpha = 50;
    Sequences(200);
    auto sparks = DrawsOf(kStageEffect2, 1);
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0].blendMode, BLEND_MODE_ADD);
    EXPECT_EQ(sparks[0].blendParam, 100);
    // The scale comes through float arithmetic, so it is compared within a tolerance rather than
    // exactly.
    EXPECT_NEAR(sparks[0].a, 0.7, 1e-12);
    EXPECT_EQ(sparks[0].x, 410);
    EXPECT_EQ(sparks[0].y, 290);
}

TEST_F(SequenceTest, TitleDiscsByStageAndFrame) {
    // pf is the mode frame, with the intro frame held at zero. The step fields are each disc's
    // expected angle in units of kStep.
    struct Case {
        int stage, pf;
        int mode, param;
        double firstSteps, secondSteps;
        double firstScale, secondScale;
    };
    // Stage 1 at pf 80 subtracts at 30, with steps 215 and 40. Stages 2 and 5 at 150 add at 72,
    // with steps 180 and 75 and scales 0.84 and 1.54. Stage 3 at 253 subtracts at 7 × 72 / 10 = 50
    // (integer division), with steps 3 and 126 and 0.3 more scale on each disc. In every row the
    // second disc's steps are pf / 2.
    const Case cases[] = {
        {1, 80, BLEND_MODE_SUBTRACT, 30, 255 - 40, 40, 10 * 0.00005 + 0.8 - 14 * 0.01,
         10 * 0.00005 + 1.5 - 14 * 0.01},
        {2, 150, BLEND_MODE_ADD, 72, 255 - 75, 75, 80 * 0.0005 + 0.8, 80 * 0.0005 + 1.5},
        {5, 150, BLEND_MODE_ADD, 72, 255 - 75, 75, 80 * 0.0005 + 0.8, 80 * 0.0005 + 1.5},
        // From pf 251 the first disc turns by 2 × (pf / 2).
        {3, 253, BLEND_MODE_SUBTRACT, 7 * 72 / 10, 255 - 252, 126, 183 * 0.0005 + 0.8 + 3 * 0.1,
         183 * 0.0005 + 1.5 + 3 * 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " pf " << c.pf);
        g_stage = c.stage;
        g_bossIntroFrame = 0;
        Sequences(c.pf);
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        auto discs = DrawsOf(kShadow0, 0);
        ASSERT_EQ(discs.size(), 2u);
        EXPECT_EQ(discs[0].blendMode, c.mode);
        EXPECT_EQ(discs[0].blendParam, c.param);
        EXPECT_DOUBLE_EQ(discs[0].b, c.firstSteps * kStep);
        EXPECT_DOUBLE_EQ(discs[1].b, c.secondSteps * kStep);
        EXPECT_DOUBLE_EQ(discs[0].a, c.firstScale);
        EXPECT_DOUBLE_EQ(discs[1].a, c.secondScale);
    }
}

TEST_F(SequenceTest, TitleWordsAndAreaNumber) {
    // areaCell is the NUMBER_SHEET1 cell expected for the area, or -1 when no digit is drawn.
    struct Case {
        int pf, area;
        int areaCell; // number-sheet-1 cell drawn, -1 none
        int wordOp;   // 0 none, 1 rotated, 2 stretched
    };
    // Areas 1 to 3 give cells 12 to 14. Areas 22 and -20 draw no digit, though the word still
    // shows. At pf 60 neither appears, and at 185 the word is drawn as a quad rather than rotated.
    const Case cases[] = {
        {150, 3, 14, 1},  {150, 1, 12, 1},   {185, 2, 13, 2},
        {150, 22, -1, 1}, {150, -20, -1, 1}, {60, 1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pf " << c.pf << " area " << c.area);
        g_area = c.area;
        g_bossIntroFrame = 0;
        Sequences(c.pf);
        int digits = 0;
        // Every NUMBER_SHEET1 draw counts as the area digit, and a rotated one must sit at 468,
        // 297.
        for (const DrawLogEntry& e : GetDrawLog()) {
            if (CellOf(e).first != NUMBER_SHEET1) continue;
            digits++;
            EXPECT_EQ(CellOf(e).second, c.areaCell);
            if (e.op == "DrawImageRotated") {
                EXPECT_EQ(e.x, 468);
                EXPECT_EQ(e.y, 297);
            }
        }
        EXPECT_EQ(digits, c.areaCell < 0 ? 0 : 1);
        auto word = DrawsOf(kFont01, 1);
        ASSERT_EQ(word.size(), c.wordOp ? 1u : 0u);
        if (c.wordOp == 1) {
            EXPECT_EQ(word[0].op, "DrawImageRotated");
        }
        if (c.wordOp == 2) {
            EXPECT_EQ(word[0].op, "DrawImageQuad");
        }
    }
}

TEST_F(SequenceTest, TitleBarsSweepAndFlash) {
    g_bossIntroFrame = 0;
    Sequences(200);
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    auto bars = DrawsOf(kStageEffect1, 1);
    ASSERT_EQ(bars.size(), 6u);
    // At mode frame 200, u = (25 × 200 - 4500) × 4 = 2000. The first bar's centre is therefore at
    // x 1600 and y 200, and the bar spans 1248 units.
    int u = (25 * 200 - 4500) * 4;
    EXPECT_EQ((bars[0].x + bars[0].a) / 2, u - 400); // angle 0: top-left to top-right
    EXPECT_EQ((bars[0].y + bars[0].d) / 2, 200);
    EXPECT_EQ(bars[0].a - bars[0].x, 1248);
    // Angle 128 turns the other three end for end.
    EXPECT_EQ((bars[3].x + bars[3].a) / 2, 1200 - u);
    EXPECT_GT(bars[3].x, bars[3].a);
    // The start word and its white flash at the end.
    Sequences(253);
    // At pf 253 the only rectangle is a white ADD flash at 5 × 255 / 8 = 159.
    auto flash = Ops("DrawRectangle");
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0].blendMode, BLEND_MODE_ADD);
    EXPECT_EQ(flash[0].blendParam, 5 * 255 / 8);
    EXPECT_EQ(flash[0].colour, MakeScreenColor(255, 255, 255));
    EXPECT_EQ(DrawsOf(kFont02, 0).size(), 1u);
    // By pf 260 the sequences draw nothing at all.
    Sequences(260);
    EXPECT_TRUE(NoLog());
}

// ---------------------------------------------------------------- stage card

TEST_F(SequenceTest, StageCardByCountdown) {
    // t is the stage-card countdown. The draw counts are for the word, the stage digits and the
    // bar, and captionParam is the caption's alpha.
    struct Case {
        int stage, t;
        int wordDraws, digitDraws, barDraws;
        int captionParam; // stef_03, -1 when not drawn
    };
    // At 170 only the bar shows. At 140 the word is drawn twice, with three digits and the bar.
    // From 120 the caption is at full alpha with one word, and by 100 only one digit remains. At
    // 12 the caption fades to 12 × 255 / 24 = 127.
    const Case cases[] = {
        {2, 170, 0, 0, 1, 0},
        {2, 140, 2, 3, 1, 0},
        {2, 120, 1, 3, 0, 255 * 16 / 16},
        {2, 100, 1, 1, 0, 255},
        {2, 12, 1, 1, 0, 12 * 255 / 24},
        {40, 100, 1, 0, 0, 255}, // no digit past the sheet
        {6, 100, 0, 0, 0, -1},   // no stage card on the final stage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " t " << c.t);
        g_stage = c.stage;
        g_stageCardCountdown = c.t;
        Sequences(300);
        EXPECT_EQ((int)DrawsOf(kFont01, 0).size(), c.wordDraws);
        int digits = 0;
        // Every NUMBER_SHEET1 draw counts as a stage digit and must use the cell numbered like the
        // stage.
        for (const DrawLogEntry& e : GetDrawLog())
            if (CellOf(e).first == NUMBER_SHEET1) {
                digits++;
                EXPECT_EQ(CellOf(e).second, c.stage);
            }
        EXPECT_EQ(digits, c.digitDraws);
        EXPECT_EQ((int)DrawsOf(kStageEffect1, 0).size(), c.barDraws);
        auto caption = DrawsOf(kStageEffect3, 0);
        if (c.captionParam < 0) {
            EXPECT_TRUE(caption.empty());
            continue;
        }
        ASSERT_EQ(caption.size(), 1u);
        EXPECT_EQ(caption[0].blendParam, c.captionParam);
    }
    // The countdown is cleared here so the card does not show in later tests.
    g_stageCardCountdown = 0;
}

} // namespace
