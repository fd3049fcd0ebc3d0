// The default font: the practice panel's lines with their kanji, the size,
// the black edge, antialiasing, and a machine without the font.
#include <gtest/gtest.h>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "platform/text.h"

#include <cstdio>
#include <string>

namespace {

const ScreenColor kWhite = 0xFFFFFF;

class DefaultFont : public ::testing::Test {
  protected:
    void SetUp() override {
        ReopenFontForTest(nullptr);
        if (GetTextFontFile().empty()) GTEST_SKIP() << "no font with Japanese is installed";
        // As the game sets it up at start.
        SetDefaultFontSize(12);
        SetDefaultFontWeight(6);
        SetDefaultFontStyle(3);
    }
    void TearDown() override { ResetTextState(); }
};

uint32_t AlphaOf(const TextPicture& p, int x, int y) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0;
    return p.argb[(size_t)y * p.width + x] >> 24;
}

// The lines as the practice panel formats them (values typical of a run).
std::vector<std::string> PracticePanelLines() {
    char buffer[6][64];
    snprintf(buffer[0], 64, "   Chain:[%4d]", 12);
    snprintf(buffer[1], 64, "   Damage:[%5d]", 3456);
    snprintf(buffer[2], 64, "   補正率:[%3.2f]", 0.85f);
    snprintf(buffer[3], 64, "   CP基数:[%4d]", 30);
    snprintf(buffer[4], 64, "   CP合計:[%5d]", 1200);
    snprintf(buffer[5], 64, "   Item合計:[%4d]", 7);
    return {buffer[0], buffer[1], buffer[2], buffer[3], buffer[4], buffer[5]};
}

TEST_F(DefaultFont, PracticePanelKanjiAreRealGlyphs) {
    // Every kanji of the panel has a glyph of its own, with ink, unlike the
    // font's .notdef box that a missing character would show.
    std::vector<uint8_t> box, glyph;
    int boxW = 0, boxH = 0, w = 0, h = 0;
    ASSERT_TRUE(RasteriseGlyphCoverage(0, true, &box, &boxW, &boxH));
    for (uint32_t kanji : {0x88DCu, 0x6B63u, 0x7387u, 0x57FAu, 0x6570u, 0x5408u, 0x8A08u}) { // 補正率基数合計
        SCOPED_TRACE(kanji);
        EXPECT_TRUE(FontHasGlyph(kanji));
        ASSERT_TRUE(RasteriseGlyphCoverage(kanji, false, &glyph, &w, &h));
        int ink = 0;
        for (uint8_t v : glyph)
            ink += v > 128;
        EXPECT_GT(ink, 10);
        EXPECT_TRUE(w != boxW || h != boxH || glyph != box);
    }
    for (const std::string& line : PracticePanelLines()) {
        SCOPED_TRACE(line);
        TextPicture p;
        ASSERT_TRUE(RasteriseText(line.c_str(), kWhite, &p));
        int ink = 0; // bright pixels of the white body
        for (uint32_t px : p.argb)
            ink += (px >> 24) >= 128 && (px & 0xFF) >= 128;
        EXPECT_GT(ink, 40);
    }
}

TEST_F(DefaultFont, SizeTwelveWithItsEdge) {
    // A 12-pixel cell; a kanji is one em wide, a Latin letter at most that;
    // the edge adds a pixel on every side.
    TextPicture kanji, three, latin;
    ASSERT_TRUE(RasteriseText("補", kWhite, &kanji));
    ASSERT_TRUE(RasteriseText("補正率", kWhite, &three));
    ASSERT_TRUE(RasteriseText("Chain", kWhite, &latin));
    EXPECT_EQ(kanji.height, 14);
    EXPECT_EQ(kanji.width, 14);
    EXPECT_EQ(three.width, 38);
    EXPECT_GT(latin.width, 2 + 5 * 3);
    EXPECT_LE(latin.width, 2 + 5 * 12);
    if (GetTextFontFile().find("ipag.ttf") != std::string::npos ||
        GetTextFontFile().find("fonts-japanese-gothic") != std::string::npos) {
        // The IPA gothic is fixed pitch: half-width characters are 6 pixels.
        TextPicture line;
        ASSERT_TRUE(RasteriseText("   補正率:[0.85]", kWhite, &line));
        EXPECT_EQ(line.width, 2 + 10 * 6 + 3 * 12);
    }
}

TEST_F(DefaultFont, EdgeIsOnePixelOfBlackAroundAntialiasedGlyphs) {
    const char* text = "   補正率:[0.85]";
    TextPicture plain, edged;
    SetDefaultFontStyle(2); // antialiased, no edge
    ASSERT_TRUE(RasteriseText(text, kWhite, &plain));
    SetDefaultFontStyle(3);
    ASSERT_TRUE(RasteriseText(text, kWhite, &edged));
    ASSERT_EQ(edged.width, plain.width + 2);
    ASSERT_EQ(edged.height, plain.height + 2);
    int partial = 0, edgePixels = 0;
    for (int y = 0; y < edged.height; y++) {
        for (int x = 0; x < edged.width; x++) {
            uint32_t body = AlphaOf(plain, x - 1, y - 1);
            uint32_t near = 0;
            for (int dy = -1; dy <= 1; dy++) {
                for (int dx = -1; dx <= 1; dx++)
                    near = std::max(near, AlphaOf(plain, x - 1 + dx, y - 1 + dy));
            }
            uint32_t px = edged.argb[(size_t)y * edged.width + x];
            if (body == 255) {
                ASSERT_EQ(px, 0xFFFFFFFFu) << x << "," << y; // the body keeps its colour
            } else if (body == 0 && near > 0) {
                ASSERT_GT(px >> 24, 0u) << x << "," << y; // the edge: black, as strong as its neighbour
                ASSERT_EQ(px & 0xFFFFFF, 0u);
                ASSERT_EQ(px >> 24, near);
                edgePixels++;
            } else if (near == 0) {
                ASSERT_EQ(px, 0u) << x << "," << y; // nothing past one pixel
            }
            partial += body > 0 && body < 255;
        }
    }
    EXPECT_GT(partial, 10); // antialiased, not two-level
    EXPECT_GT(edgePixels, 50);
}

TEST_F(DefaultFont, DrawTextFormatFormatsAndSkipsEmptyText) {
    EXPECT_EQ(DrawTextFormat(350, 565, kWhite, "   補正率:[%3.2f]", 0.85f), 0);
    EXPECT_EQ(DrawTextFormat(0, 0, kWhite, "%s", ""), 0);
    TextPicture p;
    EXPECT_FALSE(RasteriseText("", kWhite, &p));
    // Malformed UTF-8 draws a replacement, never reads past the string.
    EXPECT_TRUE(RasteriseText("\xE8\xA3", kWhite, &p));
    EXPECT_EQ(SetDefaultFontSize(0), -1);
    EXPECT_EQ(SetDefaultFontWeight(10), -1);
}

// Text reaches the back buffer through the renderer, at (x, y), clipped, and
// shows in the draw-call log.
TEST_F(DefaultFont, TextLandsInTheBackBufferInsideTheClip) {
    ResetRenderState();
    SetDrawTarget(DRAW_TARGET_BACK_BUFFER);
    ClearDrawTarget();
    SetClipRect(0, 0, 800, 600);
    SetBlendMode(BLEND_MODE_NONE, 255);
    EnableDrawLog(true);
    ClearDrawLog();
    ASSERT_EQ(DrawTextFormat(100, 200, kWhite, "   補正率:[%3.2f]", 0.85f), 0);
    SetClipRect(0, 0, 400, 300);
    ASSERT_EQ(DrawTextFormat(390, 400, kWhite, "%s", "outside"), 0);
    SetClipRect(0, 0, 800, 600);
    EnableDrawLog(false);
    ASSERT_EQ(GetDrawLog().size(), 2u);
    EXPECT_EQ(GetDrawLog()[0].op, "DrawTextFormat");
    const uint32_t* px = GetBackBufferPixels();
    int white = 0, stray = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++) {
            if ((px[y * 800 + x] & 0xFFFFFF) != 0xFFFFFF) continue;
            bool inside = x >= 100 && x < 200 && y >= 200 && y < 216;
            (inside ? white : stray)++;
        }
    EXPECT_GT(white, 40) << "the text's white body is on screen";
    EXPECT_EQ(stray, 0) << "nothing white outside the first line (the second lies outside its clip)";
    ResetRenderState();
}

TEST(DefaultFontMissing, GameRunsAndDrawsNoText) {
    // A machine whose only font is no font at all.
    ReopenFontForTest("/nonexistent/font.ttf");
    SetDefaultFontSize(12);
    SetDefaultFontStyle(3);
    EXPECT_EQ(GetTextFontFile(), "");
    TextPicture p;
    EXPECT_FALSE(RasteriseText("   Chain:[  12]", kWhite, &p));
    EXPECT_EQ(p.width, 0);
    EXPECT_EQ(DrawTextFormat(30, 565, kWhite, "   Chain:[%4d]", 12), -1);
    ReopenFontForTest(nullptr);
    ResetTextState();
}

} // namespace
