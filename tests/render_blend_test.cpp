// Blend modes, tint and the transition-mask opacity, checked against the
// equations worked out here in floating point and rounded to nearest.
#include "render_test_support.h"

#include <cmath>

using namespace rendertest;

namespace {

// x * y / 255 rounded to nearest, the renderer's one rounding rule.
long R255(double t) {
    // lround rounds halves away from zero, which for these non-negative inputs is
    // round-to-nearest: 383/255 = 1.502 gives 2, and 382/255 = 1.498 gives 1.
    return std::lround(t / 255.0);
}

// Shift 16 picks red, 8 green and 0 blue.
uint32_t Ch(uint32_t p, int shift) {
    return (p >> shift) & 255;
}

// The expected result of one source pixel over one destination pixel,
// straight from the blend table.
uint32_t Expected(int mode, int param, int trans, const int tint[3], uint32_t src, uint32_t dst) {
    // Parameters outside 0..255 are clamped first, so -5 acts as 0 and 300 as 255.
    param = param < 0 ? 0 : param > 255 ? 255 : param;
    // Without trans, the source alpha byte is ignored and the pixel counts as opaque.
    long sa = trans ? long(src >> 24) : 255;
    // NONE becomes alpha blending at full strength when trans is set, and otherwise a plain copy,
    // the -1 case below.
    if (mode == BLEND_MODE_NONE) {
        mode = trans ? BLEND_MODE_ALPHA : -1;
        param = 255;
    }
    // The multiply and invert equations do not use a. Without this early return, a fully
    // transparent source pixel would still change the destination.
    if ((mode == BLEND_MODE_MULTIPLY || mode == BLEND_MODE_INVERT) && sa == 0) return dst;
    // This is the effective strength: source alpha 200 with param 128 gives round(25600/255) =
    // round(100.39) = 100.
    long a = R255(double(sa) * param);
    uint32_t out = 0;
    const int shifts[3] = {16, 8, 0};
    for (int k = 0; k < 3; k++) {
        // The tint scales each source channel before any blending: channel 10 with tint 128 gives
        // round(1280/255) = 5.
        long s = R255(double(Ch(src, shifts[k])) * tint[k]);
        long d = long(Ch(dst, shifts[k]));
        long r;
        switch (mode) {
        case -1: r = s; break;
        case BLEND_MODE_ALPHA: r = R255(double(s) * a + double(d) * (255 - a)); break;
        case BLEND_MODE_ADD: r = std::min(255L, d + R255(double(s) * a)); break;
        case BLEND_MODE_SUBTRACT: r = std::max(0L, d - R255(double(s) * a)); break;
        case BLEND_MODE_MULTIPLY: r = R255(double(d) * s); break;
        case BLEND_MODE_INVERT: r = R255(double(s) * (255 - d)); break;
        // MULTIPLY_ALPHA first fades the source towards white by a, then multiplies it with the
        // destination. With a = 0 the inner term is 255, so the destination is left as it was.
        default: r = R255(double(d) * R255(double(s) * a + 255.0 * (255 - a))); break;
        }
        out |= uint32_t(r) << shifts[k];
    }
    return out;
}

class Blend : public RenderTest {};

TEST(BlendRounding, Div255IsRoundToNearestOverTheWholeRange) {
    // Covers every product of two bytes, then every value up to 65025 = 255 x 255, the largest
    // such product.
    for (uint32_t x = 0; x < 256; x++)
        for (uint32_t y = 0; y < 256; y++)
            ASSERT_EQ(Div255(x * y), uint32_t(R255(double(x) * y))) << x << " " << y;
    for (uint32_t t = 0; t <= 65025; t++)
        ASSERT_EQ(Div255(t), uint32_t(R255(double(t)))) << t;
}

// Every mode x parameter (including out-of-range ones that rely on the
// clamp) x tint x trans, on 1x1 images over a few destination colours.
TEST_F(Blend, EveryModeParamTintAndTransOnOnePixel) {
    const int modes[] = {BLEND_MODE_NONE,          BLEND_MODE_ALPHA,    BLEND_MODE_ADD,
                         BLEND_MODE_SUBTRACT,      BLEND_MODE_MULTIPLY, BLEND_MODE_INVERT,
                         BLEND_MODE_MULTIPLY_ALPHA};
    // The values -5 and 300 exercise the clamp.
    const int params[] = {-5, 0, 128, 255, 300};
    const int tints[][3] = {{255, 255, 255}, {128, 64, 255}, {0, 200, 17}};
    // The alpha 0 source tests the transparent early return; the alpha 1 source tests rounding at
    // near-zero strength.
    const uint32_t sources[] = {Argb(255, 10, 128, 250), Argb(200, 255, 77, 3), Argb(0, 0, 0, 0),
                                Argb(1, 200, 200, 200)};
    const uint32_t dests[] = {0x00C81E00u, 0x00FFFFFFu, 0x00000000u, 0x00808080u};
    std::vector<int> images;
    for (size_t i = 0; i < std::size(sources); i++)
        images.push_back(MakeImage(1, 1, {sources[i]}, "p" + std::to_string(i) + ".png"));
    // Each combination gets its own screen pixel, stepping along rows: 7 x 5 x 3 x 2 x 4 x 4 =
    // 3360 probes.
    int x = 0, y = 0;
    struct Probe {
        int x, y;
        uint32_t expected;
        std::string what;
    };
    std::vector<Probe> probes;
    for (int mode : modes)
        for (int param : params)
            for (const auto& tint : tints)
                for (int trans = 0; trans < 2; trans++)
                    for (size_t si = 0; si < std::size(sources); si++)
                        for (uint32_t dst : dests) {
                            // The destination is laid down with a white tint in NONE mode, so it
                            // is exactly dst before the blend under test.
                            SetDrawTint(255, 255, 255);
                            SetBlendMode(BLEND_MODE_NONE, 0);
                            DrawRectangle(x, y, x + 1, y + 1, dst, 1);
                            SetBlendMode(mode, param);
                            SetDrawTint(tint[0], tint[1], tint[2]);
                            DrawImage(x, y, images[si], trans);
                            probes.push_back({x, y, Expected(mode, param, trans, tint, sources[si], dst),
                                              "mode " + std::to_string(mode) + " param " +
                                                  std::to_string(param) + " tint " + std::to_string(tint[0]) +
                                                  " trans " + std::to_string(trans) + " src " +
                                                  std::to_string(si) + " dst " + std::to_string(dst)});
                            if (++x == SCREEN_WIDTH) {
                                x = 0;
                                y++;
                            }
                        }
    // All checks run after all draws, so they also confirm that no draw touched another
    // combination's pixel.
    for (const Probe& p : probes)
        ASSERT_EQ(Pixel(p.x, p.y), p.expected) << p.what;
}

// Primitives are opaque sources of their colour, tinted, under the same
// equations; the tint persists until changed.
TEST_F(Blend, TintAndModeApplyToPrimitives) {
    // Tint (128, 255, 0) on (200, 100, 50) gives round(25600/255) = 100 for red, 100 for green and
    // 0 for blue: 0x646400.
    SetDrawTint(128, 255, 0);
    DrawRectangle(0, 0, 2, 2, MakeScreenColor(200, 100, 50), 1);
    EXPECT_EQ(Pixel(0, 0), 0x00646400u);
    SetBlendMode(BLEND_MODE_ADD, 128);
    DrawRectangle(0, 0, 2, 2, MakeScreenColor(200, 100, 50), 1); // src (100, 100, 0) x 128/255
    // Adds round(100 x 128/255) = 50 to each tinted channel of 100, giving 150.
    EXPECT_EQ(Pixel(1, 1), uint32_t((100 + 50) << 16 | (100 + 50) << 8));
    // The parameter 300 clamps to 255, so the full colour is subtracted: green 150 - 20 = 130, and
    // red 150 - 255 clamps to 0.
    SetBlendMode(BLEND_MODE_SUBTRACT, 300);
    SetDrawTint(255, 255, 255);
    DrawLineSegment(0, 0, 2, 0, MakeScreenColor(255, 20, 0), 1);
    EXPECT_EQ(Pixel(0, 0), uint32_t(130 << 8));
    EXPECT_EQ(Pixel(1, 0), uint32_t(130 << 8));
    EXPECT_EQ(Pixel(1, 1), uint32_t(150 << 16 | 150 << 8)); // below the line: untouched
}

// Triangle vertex colours multiply the texel after the tint multiplies them.
TEST_F(Blend, VertexColourMultipliesTexelAndTakesTheTint) {
    int img = MakeImage(1, 1, {Argb(255, 200, 100, 50)});
    SetDrawTint(255, 128, 255);
    Vertex2D v[6] = {{0, 0, 0, 0, 255, 255, 128, 255},   {10, 0, 1, 0, 255, 255, 128, 255},
                     {0, 10, 0, 1, 255, 255, 128, 255},  {10, 0, 1, 0, 255, 255, 128, 255},
                     {10, 10, 1, 1, 255, 255, 128, 255}, {0, 10, 0, 1, 255, 255, 128, 255}};
    // The two triangles cover the 10x10 square from (0,0) to (10,10).
    DrawTexturedTriangles(v, 2, img, 1);
    // r: 200 x 128/255 = 100, g: 100 x (255 x 128/255 = 128)/255 = 50, b: 50
    for (int y : {0, 5, 9})
        for (int x : {0, 5, 9})
            EXPECT_EQ(Pixel(x, y), 0x00643232u) << x << "," << y;
    // Column 10 is the exclusive right edge, so it stays black.
    EXPECT_EQ(Pixel(10, 5), 0u);
}

// The mask opacity clamp(m x 256 / (range + 1) - border x (65536 / (range + 1)
// + 256) / 256 + 256, 0, 255) multiplies the source alpha; NONE blends by it.
TEST_F(Blend, TransitionMaskOpacityFormula) {
    // In the ramp, pixel i carries mask value m = i in its blue channel.
    std::vector<uint32_t> ramp(256), white(256, Argb(255, 255, 255, 255));
    for (int i = 0; i < 256; i++)
        ramp[i] = Argb(255, uint32_t(i), 0, uint32_t(i)); // the blue channel is read
    WriteFile("mask.png", PngBytes(256, 1, ramp));
    int mask = LoadTransitionMask("mask.png");
    int img = MakeImage(256, 1, white);
    ASSERT_GT(mask, 0);
    struct Case {
        int border, range;
    } cases[] = {{0, 255}, {100, 255}, {200, 255}, {255, 255}, {40, 63}, {10, 0}, {10, -1}};
    int row = 0;
    for (const Case& c : cases) {
        DrawBlendGraph(0, row, img, 1, mask, c.border, c.range);
        int r = c.range < 0 ? 0 : c.range;
        for (int m = 0; m < 256; m++) {
            // For example, border 100 and range 255 give m - 100 x 512/256 + 256 = m + 56. So m =
            // 0 gives 56, and m = 199 already reaches 255.
            int o = m * 256 / (r + 1) - c.border * (65536 / (r + 1) + 256) / 256 + 256;
            o = o < 0 ? 0 : o > 255 ? 255 : o;
            // At range 255 the formula reduces to m + 256 - 2 x border.
            if (c.range == 255) {
                EXPECT_EQ(o, std::clamp(m + 256 - 2 * c.border, 0, 255));
            }
            // A white image at opacity o over black gives o in every channel, hence o x 0x010101.
            ASSERT_EQ(Pixel(m, row), uint32_t(o) * 0x010101u)
                << "border " << c.border << " range " << c.range << " m " << m;
        }
        row++;
    }
    // An unknown mask draws nothing.
    DrawBlendGraph(0, row, img, 1, mask + 1, 0, 255);
    ReleaseTransitionMask(mask);
    DrawBlendGraph(0, row, img, 1, mask, 0, 255);
    // A single check after both draws covers them both, since either one drawing would light this
    // pixel.
    EXPECT_EQ(Pixel(5, row), 0u);
}

} // namespace
