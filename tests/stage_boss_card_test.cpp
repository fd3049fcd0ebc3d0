// The boss area's intro overlays as the platform sees them: the red
// warning, its band and sprites, and the boss card with its panel, tape
// strips and lines. These read the platform's draw log.
#include <gtest/gtest.h>

#include "shell/shell.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"
#include "support/overlay_fixture.h"

namespace {

constexpr int kBossEffect0 = 74, kBossEffect1 = 75, kBossEffect2 = 76, kBossEffect3 = 77;
constexpr int kFont10 = 216, kFontBossName = 225, kFontBossText = 226;
constexpr int kCardStart[7] = {0, 715, 845, 865, 1175, 715, 1715}; // by stage

class BossCardTest : public OverlayTest {
  protected:
    // Sets both g_stage and g_bossStage to the same stage, then clears the log before drawing, so
    // the log afterwards holds only this one DrawBossIntro call's draws.
    void DrawAt(int stage, int f, int cardStart) {
        g_stage = g_bossStage = stage;
        g_bossIntroFrame = f;
        g_bossCardStartFrame = cardStart;
        ClearDrawLog();
        DrawBossIntro();
    }
    // The card frame T on a stage with its usual start.
    void DrawCardAt(int stage, int t) { DrawAt(stage, kCardStart[stage] + t, kCardStart[stage]); }
    // Keeps only rectangles whose colour is exactly (224, 0, 0), the warning's red. The card
    // panel's red pulses no higher than 222, so its rectangle never passes this filter.
    std::vector<DrawLogEntry> RedFills() const {
        std::vector<DrawLogEntry> out;
        for (const DrawLogEntry& e : Ops("DrawRectangle"))
            if (e.colour == MakeScreenColor(224, 0, 0)) out.push_back(e);
        return out;
    }
};

// With no draw log, the frame-96 check passes trivially, so the skip guard only comes after the
// frame-97 draw shows whether anything is logged.
TEST_F(BossCardTest, WarningOpensAtFrame97) {
    DrawAt(1, 96, 715);
    EXPECT_TRUE(NoLog());
    DrawAt(1, 97, 715);
    if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
    const auto& log = GetDrawLog();
    // The whole screen multiplied red first.
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[0].op, "DrawRectangle");
    EXPECT_EQ(log[0].blendMode, BLEND_MODE_MULTIPLY);
    EXPECT_EQ(log[0].colour, MakeScreenColor(224, 0, 0));
    EXPECT_EQ(log[0].x, 0);
    EXPECT_EQ(log[0].y, 0);
    // For rectangles, x and y are one corner and a and b the opposite one: here (0, 0) to (800,
    // 600), the whole screen.
    EXPECT_EQ(log[0].a, 800);
    EXPECT_EQ(log[0].b, 600);
    // The burst: warning cell 1 twice at ADD 247, once more at ADD 93.
    auto burst = DrawsOf(kBossEffect0, 1);
    ASSERT_EQ(burst.size(), 3u);
    EXPECT_EQ(burst[0].blendParam, 247);
    EXPECT_EQ(burst[1].blendParam, 247);
    EXPECT_EQ(burst[2].blendParam, 93);
    for (const DrawLogEntry& e : burst) {
        EXPECT_EQ(e.blendMode, BLEND_MODE_ADD);
        // The burst shivers around the centre (400, 280) by at most two pixels either way.
        EXPECT_GE(e.x, 398);
        EXPECT_LE(e.x, 402);
        EXPECT_GE(e.y, 278);
        EXPECT_LE(e.y, 282);
    }
    // The scale steps are taken in float and only then widened. Computing 1.01 in double would not
    // compare equal to this.
    EXPECT_EQ(burst[0].a, (double)(1 + 1 * 0.01f)); // single-precision steps
    EXPECT_EQ(burst[2].a, (double)(1 + 1 * 0.2f));
    // The first warning sprite, plain, then its halo.
    auto sign = DrawsOf(kBossEffect0, 0);
    ASSERT_EQ(sign.size(), 2u);
    EXPECT_EQ(sign[0].blendMode, BLEND_MODE_NONE);
    EXPECT_EQ(sign[0].x, 400);
    EXPECT_EQ(sign[0].y, 280);
    EXPECT_EQ(sign[1].blendMode, BLEND_MODE_ADD);
    EXPECT_EQ(sign[1].blendParam, 63);
    // No boss area, no card.
    g_bossStage = 0;
    ClearDrawLog();
    DrawBossIntro();
    EXPECT_TRUE(NoLog());
}

// The burst shivers with both frame counters, within 5 pixels.
TEST_F(BossCardTest, BurstFollowsTheFrameCounters) {
    struct Case {
        int modeFrame, frameCount;
        double x, y;
    };
    // F 100: 17F = 1700. x = 398 + ((13m mod 17) + 1700) mod 5.
    const Case cases[] = {
        {0, 0, 398 + 1700 % 5, 278 + 1700 % 5},
        {1, 2, 398 + (13 + 1700) % 5, 278 + (26 % 17 + 1700) % 5},
        {7, 1000000000, 398 + (91 % 17 + 1700) % 5, 278 + (int)((13LL * 1000000000 % 17 + 1700) % 5)},
    };
    // Worked example: m 1 and count 2 give x = 398 + 1713 mod 5 = 401 and y = 278 + (26 mod 17 +
    // 1700) mod 5 = 278 + 1709 mod 5 = 282. The last case forms 13 × 1000000000 in 64 bits, since
    // that product overflows int.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeFrame);
        g_modeFrame = c.modeFrame;
        g_frameCount = c.frameCount;
        DrawAt(3, 100, 865);
        auto burst = DrawsOf(kBossEffect0, 1);
        if (burst.empty()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        EXPECT_EQ(burst[0].x, c.x);
        EXPECT_EQ(burst[0].y, c.y);
    }
    // Puts the frame counter back to zero so tests that run after this one do not see the huge
    // count.
    g_frameCount = 0;
}

// Stage 2 with card start 845. The red covers the screen up to frame 143 and by 150 spans
// −10..610, past both edges. It reaches the band 190..410 at 160 and holds it through 360. It then
// closes to 287..313 at 367 and is gone at 368.
TEST_F(BossCardTest, RedShrinksOntoTheBandAndCloses) {
    struct Case {
        int f;
        bool red;
        int top, bottom;
    };
    const Case cases[] = {
        {97, true, 0, 600},    {143, true, 0, 600},   {150, true, 190 - 200, 410 + 200},
        {160, true, 190, 410}, {360, true, 190, 410}, {364, true, 245, 355},
        {367, true, 287, 313}, {368, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        DrawAt(2, c.f, 845);
        auto red = RedFills();
        // "No log" also passes when the platform keeps no log at all, which is why the skip guard
        // only follows the drawing cases.
        if (!c.red) {
            EXPECT_TRUE(red.empty());
            EXPECT_TRUE(NoLog()); // nothing of the warning is left
            continue;
        }
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(red.size(), 1u);
        EXPECT_EQ(red[0].y, c.top);
        EXPECT_EQ(red[0].b, c.bottom);
        EXPECT_EQ(red[0].blendMode, BLEND_MODE_MULTIPLY);
    }
}

TEST_F(BossCardTest, WarningSpritesBySheetAndFrame) {
    struct Case {
        int stage, f;
        int sheet;       // the warning sheet drawn
        int signMode;    // blend of the first warning sprite's first draw, -1 none
        int captionMode; // blend of the second warning sprite, -1 none
        int captionParam;
    };
    // The caption's alpha uses integer division: frame 150 gives 10 × 255 / 32 = 79, and frame 354
    // on stage 4 gives 4 × 255 / 32 = 31. At 358 on stage 4 neither sprite is drawn. Stage 5 draws
    // from kBossEffect3, the others from kBossEffect0.
    const Case cases[] = {
        {1, 120, kBossEffect0, BLEND_MODE_NONE, -1, 0},
        {1, 150, kBossEffect0, BLEND_MODE_NONE, BLEND_MODE_ALPHA, 10 * 255 / 32},
        {5, 200, kBossEffect3, BLEND_MODE_NONE, BLEND_MODE_NONE, 255},
        {4, 354, kBossEffect0, BLEND_MODE_ALPHA, BLEND_MODE_ALPHA, 4 * 255 / 32},
        {4, 358, kBossEffect0, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        // A card start of 5000 keeps the card out of every frame tested here, so the log holds
        // only the warning.
        DrawAt(c.stage, c.f, 5000);
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        auto sign = DrawsOf(c.sheet, 0);
        // The warning sheet this stage does not use must not appear in the log at all.
        int other = c.sheet == kBossEffect0 ? kBossEffect3 : kBossEffect0;
        EXPECT_TRUE(DrawsOfSheet(other).empty());
        if (c.signMode < 0) {
            EXPECT_TRUE(sign.empty());
        } else {
            ASSERT_FALSE(sign.empty());
            EXPECT_EQ(sign[0].blendMode, c.signMode);
        }
        auto caption = DrawsOf(kBossEffect1, 0);
        if (c.captionMode < 0) {
            EXPECT_TRUE(caption.empty());
        } else {
            ASSERT_EQ(caption.size(), 1u);
            EXPECT_EQ(caption[0].blendMode, c.captionMode);
            EXPECT_EQ(caption[0].blendParam, c.captionParam);
            EXPECT_EQ(caption[0].y, 355);
        }
    }
    // The bar the sign is pulled into: 680 + 4 × 1400 / 8 wide, 16 × 4 high.
    DrawAt(1, 354, 5000);
    // Half width 690 = (680 + 4 × 1400 / 8) / 2 = (680 + 700) / 2, and half height 32 = 16 × 4 /
    // 2. For quads, x and a are the left and right edges and y and d the top and bottom.
    auto bar = Ops("DrawImageQuad");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].x, 400 - 690);
    EXPECT_EQ(bar[0].a, 400 + 690);
    EXPECT_EQ(bar[0].y, 280 - 32);
    EXPECT_EQ(bar[0].d, 280 + 32);
}

// Stage 6 draws nothing at any of the warning frames that the other stages use.
TEST_F(BossCardTest, StageSixHasNoWarning) {
    for (int f : {97, 150, 300, 367}) {
        DrawAt(6, f, 1715);
        EXPECT_TRUE(NoLog()) << f;
    }
}

// T 0 is the start frame itself and draws nothing. The first card draw at T 1 is the full-height
// multiply panel, logged first.
TEST_F(BossCardTest, CardStartsTheFrameAfterItsStart) {
    for (int stage = 1; stage <= 6; stage++) {
        SCOPED_TRACE(stage);
        DrawCardAt(stage, 0);
        EXPECT_TRUE(NoLog());
        DrawCardAt(stage, 1);
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        const DrawLogEntry& panel = GetDrawLog()[0];
        EXPECT_EQ(panel.op, "DrawRectangle");
        EXPECT_EQ(panel.blendMode, BLEND_MODE_MULTIPLY);
        EXPECT_EQ(panel.y, 0);
        EXPECT_EQ(panel.b, 600);
    }
}

TEST_F(BossCardTest, PanelOpensSlidesAndCloses) {
    struct Case {
        int stage, t;
        int x1, x2; // -1: no panel
    };
    // With integer division, stage 3 at T 1 gives 200 × 23 / 24 = 191, a strip 241..259 opening
    // about x 250. Stage 2 opens on 350..750, then slides left: at T 220 it stands at 125..525. On
    // stage 1 it closes from T 455 (133..367) to T 461 (233..267) and is gone at 462.
    const Case cases[] = {
        {3, 1, 50 + 200 * 23 / 24, 450 - 200 * 23 / 24},
        {3, 24, 50, 450},
        {2, 1, 350 + 200 * 23 / 24, 750 - 200 * 23 / 24},
        {2, 212, 350, 750},
        {2, 220, 50 + 64 * 300 / 256, 450 + 64 * 300 / 256},
        {4, 228, 50, 450},
        {1, 455, 50 + 200 * 5 / 12, 450 - 200 * 5 / 12},
        {1, 461, 50 + 200 * 11 / 12, 450 - 200 * 11 / 12},
        {1, 462, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " T " << c.t);
        DrawCardAt(c.stage, c.t);
        auto rects = Ops("DrawRectangle");
        if (c.x1 < 0) {
            EXPECT_TRUE(NoLog());
            continue;
        }
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].x, c.x1);
        EXPECT_EQ(rects[0].a, c.x2);
        // The red multiplier pulses between 162 and 222.
        uint32_t red = (rects[0].colour >> 16) & 255;
        EXPECT_GE(red, 162u);
        EXPECT_LE(red, 222u);
        EXPECT_EQ(rects[0].colour & 0xFFFF, 0u);
    }
}

TEST_F(BossCardTest, StripsScrollAndStartOverEvery400Frames) {
    struct Case {
        int t;
        int m, v;
    };
    // m is 2T mod 800, so T 400 gives 0 and T 455 gives 910 − 800 = 110. v is the vertical slide:
    // 2 × 23 × 23 = 1058 at T 1, 0 while held, and −50 at T 455.
    const Case cases[] = {{400, 0, 0}, {100, 200, 0}, {1, 2, 2 * 23 * 23}, {455, 110, -2 * 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        DrawCardAt(3, c.t);
        auto strips = DrawsOf(kBossEffect2, 0);
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        ASSERT_EQ(strips.size(), 4u);
        // Each pair of 800-wide strips abuts, so one pair always spans the screen. The top pair
        // moves right with m and the bottom pair left.
        const double expected[4][4] = {
            {(double)c.m, 4.0 + c.v, c.m + 800.0, 116.0 + c.v},
            {c.m - 800.0, 4.0 + c.v, (double)c.m, 116.0 + c.v},
            // The bottom strip's first corner is the lower one: drawn flipped.
            {-c.m + 0.0, 596.0 - c.v, 800.0 - c.m, 484.0 - c.v},
            {800.0 - c.m, 596.0 - c.v, 1600.0 - c.m, 484.0 - c.v},
        };
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(strips[k].op, "DrawImageStretched");
            EXPECT_EQ(strips[k].x, expected[k][0]) << k;
            EXPECT_EQ(strips[k].y, expected[k][1]) << k;
            EXPECT_EQ(strips[k].a, expected[k][2]) << k;
            EXPECT_EQ(strips[k].b, expected[k][3]) << k;
            EXPECT_EQ(strips[k].blendMode, BLEND_MODE_MULTIPLY);
        }
    }
}

// Where the title and name lines stand over the whole card, per stage.
TEST_F(BossCardTest, LinesStandByStage) {
    struct Case {
        int stage;
        double titleY, name1Y;
        bool secondName;
        double name2Y;
    };
    const Case cases[] = {
        {1, 260, 300, false, 0},
        {3, 235, 280, true, 320},
        {6, 235, 280, true, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        int title = 0, name1 = 0, name2 = 0, text = 0;
        // Walks every card frame from 1 to 470 and checks each line's y on every frame where it is
        // drawn, not only at one moment.
        for (int t = 1; t <= 470; t++) {
            DrawCardAt(c.stage, t);
            for (const DrawLogEntry& e : GetDrawLog()) {
                auto [sheet, cell] = CellOf(e);
                bool quad = e.op == "DrawImageQuad"; // the collapse: centre from the corners
                double y = quad ? (e.y + e.d) / 2 : e.y;
                if (sheet == kFont10 && cell == 0) {
                    title++;
                    EXPECT_NEAR(y, c.titleY, 0.5) << t;
                } else if (sheet == kFontBossName && cell == 0) {
                    name1++;
                    EXPECT_NEAR(y, c.name1Y, 0.5) << t;
                } else if (sheet == kFontBossName && cell == 1) {
                    name2++;
                    EXPECT_NEAR(y, c.name2Y, 0.5) << t;
                } else if (sheet == kFontBossText) {
                    text++;
                    EXPECT_NEAR(y, 250 + 44 * cell, 0.5) << t;
                    double x = quad ? (e.x + e.a) / 2 : e.x;
                    EXPECT_NEAR(x, 250, 0.5) << t;
                }
            }
        }
        // A zero title count means nothing was logged over the whole card, so the test is skipped
        // rather than failed.
        if (title == 0) GTEST_SKIP() << "the platform layer keeps no draw log here";
        EXPECT_GT(name1, 0);
        // Only stages with a second name line may draw cell 1 of the name font. Stage 1 never
        // does.
        EXPECT_EQ(name2 > 0, c.secondName);
        EXPECT_GT(text, 0);
    }
}

// One line through its life: fade-in, hold with its glow, collapse.
TEST_F(BossCardTest, LineFadesHoldsAndCollapses) {
    struct Case {
        int t;
        int draws;
        int param;        // blend of the first draw
        double scale;     // of the first draw (rotated draws)
        double glowScale; // of the second draw, 0 when none
        int quadW, quadH; // collapse rectangle, 0 when none
    };
    // Name line 1 of stage 3: hold start 60, centre (250, 280), cell 100 × 48.
    const Case cases[] = {
        {47, 0, 0, 0, 0, 0, 0},
        {48, 1, 0, (double)(1 + 12 * 0.05f), 0, 0, 0},
        {54, 1, 6 * 255 / 12, (double)(1 + 6 * 0.05f), 0, 0, 0},
        {60, 2, 255, 1.0, 1.0, 0, 0},
        {65, 2, 255, 1.0, 1 + 5 * 0.01, 0, 0},
        {84, 1, 255, 1.0, 0, 0, 0},
        {199, 1, 255, 1.0, 0, 0, 0},
        {206, 1, 6 * 255 / 12, 0, 0, 100 + 600, 6 * 48 / 12},
        {211, 1, 255 / 12, 0, 0, 100 + 1100, 48 / 12},
        {212, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        DrawCardAt(3, c.t);
        if (NoLog()) GTEST_SKIP() << "the platform layer keeps no draw log here";
        auto line = DrawsOf(kFontBossName, 0);
        ASSERT_EQ((int)line.size(), c.draws);
        if (c.draws == 0) continue;
        EXPECT_EQ(line[0].blendMode, BLEND_MODE_ADD);
        EXPECT_EQ(line[0].blendParam, c.param);
        if (c.quadW) {
            EXPECT_EQ(line[0].op, "DrawImageQuad");
            EXPECT_EQ(line[0].a - line[0].x, c.quadW);
            EXPECT_EQ(line[0].d - line[0].y, c.quadH);
            continue;
        }
        // For rotated draws, the a field holds the scale.
        EXPECT_EQ(line[0].a, c.scale);
        if (c.glowScale) { // the glow steps in double precision
            EXPECT_EQ(line[1].a, c.glowScale);
        }
    }
}

// From frame 462 on, stage 1's card draws nothing, yet the blend in force after the call must
// still be multiply.
TEST_F(BossCardTest, CardLeavesMultiplyInForce) {
    // After its last frame the card still sets MUL.
    for (int t : {462, 500, 2000}) {
        SetBlendMode(BLEND_MODE_NONE, 255);
        DrawCardAt(1, t);
        EXPECT_EQ(BlendInForce(), BLEND_MODE_MULTIPLY) << t;
    }
    // Between the warning and the card nothing is set.
    SetBlendMode(BLEND_MODE_NONE, 255);
    // Frame 500 is after the warning ends at 367 and before the card start at 715, so no overlay
    // runs and the blend stays as it was set.
    DrawAt(1, 500, 715);
    EXPECT_EQ(BlendInForce(), BLEND_MODE_NONE);
}

} // namespace
