// The span walker passes over pixels a draw cannot change: where every
// bilinear tap of a picture is transparent (whole rectangles of tiles, or
// tile by tile in the vector runs), and where ADD meets white or SUBTRACT
// black. Each way must give the pixels of the plain reference exactly.
#include "render_test_support.h"

#include <cmath>
#include <functional>
#include <random>

using namespace rendertest;

namespace {

class PassOver : public RenderTest {
  protected:
    void TearDown() override {
        SetRenderVectorLevelForTest(-1);
        SetRenderThreadsForTest(0);
        RenderTest::TearDown();
    }
    // Draws through the reference, then through every vector level and a
    // few thread counts, and compares the screens.
    void ExpectAllPathsEqual(const std::function<void()>& draw, const std::string& what) {
        SetRenderReferenceForTest(true);
        draw();
        const std::vector<uint32_t> reference = Screen();
        SetRenderReferenceForTest(false);
        for (int vector : {0, 1, 2})
            for (int threads : {1, 3}) {
                SetRenderVectorLevelForTest(vector);
                SetRenderThreadsForTest(threads);
                draw();
                std::vector<uint32_t> got = Screen();
                size_t diff = 0, first = 0;
                for (size_t i = 0; i < got.size(); i++)
                    if (got[i] != reference[i] && diff++ == 0) first = i;
                EXPECT_EQ(diff, 0u) << what << ": vector level " << vector << ", " << threads
                                    << " threads; first at " << first % 800 << "," << first / 800;
            }
    }
};

// A destination of narrow stripes that do not line up with the vector
// groups: white, black, saturated on some channels only, and plain colours.
void PaintStripes() {
    const ScreenColor colours[] = {MakeScreenColor(255, 255, 255), MakeScreenColor(0, 0, 0),
                                   MakeScreenColor(255, 255, 0),   MakeScreenColor(255, 0, 255),
                                   MakeScreenColor(0, 255, 255),   MakeScreenColor(255, 255, 254),
                                   MakeScreenColor(1, 0, 0),       MakeScreenColor(90, 120, 200)};
    const int widths[] = {5, 11, 13, 3, 17, 8, 24, 1};
    SetClipRect(0, 0, 800, 600);
    SetBlendMode(BLEND_MODE_NONE, 255);
    SetDrawTint(255, 255, 255);
    ClearDrawTarget();
    int x = 0;
    for (int i = 0; x < 800; i++) {
        int w = widths[i % 8];
        DrawRectangle(x, 0, x + w, 600, colours[(i * 3) % 8], 1);
        x += w;
    }
    // Horizontal bands of white and black too, so turned draws cross both.
    for (int y = 40; y < 600; y += 90) {
        DrawRectangle(0, y, 800, y + 7, colours[0], 1);
        DrawRectangle(0, y + 30, 800, y + 35, colours[1], 1);
    }
}

TEST_F(PassOver, SparsePicturesEqualTheReference) {
    struct Case {
        const char* name;
        int w, h;
        std::function<uint32_t(int x, int y)> texel;
    };
    const uint32_t ink = Argb(255, 200, 150, 90);
    const Case cases[] = {
        // Islands either side of the tile seams (tiles of 16 texels).
        {"seams", 96, 80,
         [&](int x, int y) {
             const int at[][2] = {{15, 15}, {16, 16}, {31, 47}, {47, 31},
                                  {48, 63}, {63, 48}, {80, 17}, {1, 64}};
             for (auto& p : at)
                 if (p[0] == x && p[1] == y) return ink;
             return 0u;
         }},
        // Upright bars like a keyed backdrop layer, and a block elsewhere.
        {"bars", 200, 150,
         [&](int x, int y) {
             bool bar = x % 40 >= 5 && x % 40 < 25 && y >= 90 && y < 120;
             bool block = x >= 170 && x < 180 && y >= 20 && y < 28;
             return bar || block ? Argb(255, 60 + x % 100, 75, 125) : 0u;
         }},
        // A texel in every other tile: too many rectangles, so the vector
        // runs look tile by tile.
        {"checker", 192, 192,
         [&](int x, int y) {
             int tx = x / 16, ty = y / 16;
             return (tx + ty) % 2 == 0 && x % 16 == 8 && y % 16 == 8 ? Argb(255, 250, 240, 230) : 0u;
         }},
        // Half transparent texels, and a row right on the last texels.
        {"soft", 64, 48,
         [&](int x, int y) {
             if (y == 46 && x > 10) return Argb(128, 255, 255, 255);
             return x > 20 && x < 40 && y > 10 && y < 30 ? Argb(uint32_t(x * 6), 255, 64, 32) : 0u;
         }},
        // Nothing to draw at all.
        {"empty", 40, 40, [&](int, int) { return 0u; }},
        // The edge is not transparent, so the bilinear edge skip is off.
        {"frame", 48, 48,
         [&](int x, int y) {
             bool edge = x == 0 || y == 0 || x == 47 || y == 47;
             return edge || (x == 24 && y == 24) ? ink : 0u;
         }},
    };
    const double angles[] = {0, M_PI / 2, M_PI / 2 + 1e-9, 0.7, -2.3, M_PI};
    const double scales[] = {0.3, 1, 1.7, 4, 9.5};
    const int modes[] = {BLEND_MODE_ADD, BLEND_MODE_ALPHA, BLEND_MODE_SUBTRACT};
    for (size_t ci = 0; ci < std::size(cases); ci++) {
        const Case& k = cases[ci];
        std::vector<uint32_t> px(size_t(k.w * k.h));
        for (int y = 0; y < k.h; y++)
            for (int x = 0; x < k.w; x++)
                px[size_t(y * k.w + x)] = k.texel(x, y);
        int img = MakeImage(k.w, k.h, px, std::string(k.name) + ".png");
        ASSERT_GE(img, 0) << k.name;
        auto draw = [&] {
            PaintStripes();
            std::mt19937 r(5);
            SetSamplingMode(SAMPLING_BILINEAR);
            int i = 0;
            for (double angle : angles)
                for (double scale : scales) {
                    const int mode = modes[i % 3];
                    SetBlendMode(mode, mode == BLEND_MODE_ALPHA ? 200 : 120 + int(r() % 136));
                    if (i % 4 == 1)
                        SetDrawTint(255, 64, 200);
                    else
                        SetDrawTint(255, 255, 255);
                    float x = float(r() % 800), y = float(r() % 600);
                    DrawImageRotatedF(x, y, scale, angle, img, i % 7 != 3, i % 5 == 2);
                    i++;
                }
            // Stacked additive copies that drive parts of the screen to white.
            SetDrawTint(255, 255, 255);
            for (int n = 0; n < 12; n++) {
                SetBlendMode(BLEND_MODE_ADD, 255);
                DrawImageRotatedF(400.5f + float(n), 300.25f, 800.0 / k.w, 0.1 * n, img, 1, 0);
            }
        };
        ExpectAllPathsEqual(draw, k.name);
    }
}

// Where every tap of a vector group is opaque (or the draw is trans 0), the
// vector runs take the blend's alpha factor to be the strength itself; one
// tap of alpha 254 among them must send the group the long way. Opaque
// pictures with such texels sprinkled at spacings that do and do not line
// up with the groups, under ALPHA, ADD and SUBTRACT at strengths from 1 to
// 255, tinted and not, trans 0 and 1, turned and scaled.
TEST_F(PassOver, OpaqueTapsEqualTheReference) {
    struct Case {
        const char* name;
        int w, h;
        std::function<uint32_t(int x, int y)> texel;
    };
    const Case cases[] = {
        {"opaque", 64, 64, [](int x, int y) { return Argb(255, x * 4, y * 4, (x * y) & 255); }},
        {"nearly opaque", 48, 40,
         [](int x, int y) { return Argb((x * 7 + y * 3) % 11 == 0 ? 254 : 255, 255 - x * 5, y * 6, 200); }},
        {"one soft texel", 40, 40,
         [](int x, int y) { return Argb(x == 21 && y == 17 ? 254 : 255, 90 + x, 250 - y, x * y % 256); }},
        // Opaque blocks on clear ground with soft rims (the edge skips too).
        {"blocks", 96, 64,
         [](int x, int y) {
             if (x < 2 || y < 2 || x > 93 || y > 61) return 0u;
             const bool rim = x % 24 == 2 || y % 20 == 2;
             return Argb(rim ? 1 + (x + y) % 254 : 255, 240, 128 + x, 60 + y);
         }},
    };
    const int strengths[] = {1, 2, 13, 19, 128, 254, 255};
    const int modes[] = {BLEND_MODE_ADD, BLEND_MODE_ALPHA, BLEND_MODE_SUBTRACT};
    for (const Case& k : cases) {
        std::vector<uint32_t> px(size_t(k.w * k.h));
        for (int y = 0; y < k.h; y++)
            for (int x = 0; x < k.w; x++)
                px[size_t(y * k.w + x)] = k.texel(x, y);
        const int img = MakeImage(k.w, k.h, px, std::string("opaque") + std::to_string(k.w) + ".png");
        ASSERT_GE(img, 0) << k.name;
        auto draw = [&] {
            PaintStripes();
            std::mt19937 r(11);
            SetSamplingMode(SAMPLING_BILINEAR);
            int i = 0;
            for (int mode : modes)
                for (int strength : strengths)
                    for (double scale : {0.8, 2.3, 7.0}) {
                        SetBlendMode(mode, strength);
                        SetDrawTint(255, i % 3 == 1 ? 95 : 255, i % 3 == 1 ? 180 : 255);
                        const float x = float(r() % 800), y = float(r() % 600);
                        DrawImageRotatedF(x, y, scale, 0.35 * i, img, i % 4 != 2, 0);
                        i++;
                    }
        };
        ExpectAllPathsEqual(draw, k.name);
        ReleaseImage(img, 0);
    }
}

// A draw of a whole picture so faint that no sample can move a pixel
// (under ALPHA the alpha factor rounds to 0, under ADD and SUBTRACT the
// amount of the brightest tinted channel does) is passed over whole. A part
// of a picture is not, so drawing the same picture whole and as a part
// covering all of it must give the same screen, at strengths on both sides
// of each picture's rounding boundary, tinted and not.
TEST_F(PassOver, FaintDrawsEqualDrawsOfTheWholePart) {
    struct Case {
        const char* name;
        uint32_t brightest; // one texel; the others are dimmer
    };
    const Case cases[] = {
        {"bright", Argb(255, 40, 255, 90)}, // tinted grey 95: nothing at 1, something at 2
        {"dim", Argb(255, 60, 20, 60)},     // untinted: nothing at 2, something at 3
        {"soft", Argb(100, 255, 255, 255)}, // factor 0 at strength 1 under every blend
    };
    const int strengths[] = {1, 2, 3, 4, 6, 255};
    const int tints[][3] = {{255, 255, 255}, {95, 95, 95}, {40, 200, 10}};
    const int modes[] = {BLEND_MODE_ADD, BLEND_MODE_SUBTRACT, BLEND_MODE_ALPHA};
    const int W = 20, H = 16;
    for (const Case& k : cases) {
        std::vector<uint32_t> px(size_t(W * H));
        const uint32_t alpha = k.brightest >> 24;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                px[size_t(y * W + x)] = x == 9 && y == 7 ? k.brightest
                                                         : Argb(alpha * uint32_t(x) / W, 8 + uint32_t(x), 3, uint32_t(y));
        const int img = MakeImage(W, H, px, std::string(k.name) + ".png");
        ASSERT_GE(img, 0) << k.name;
        auto draw = [&](bool whole) {
            PaintStripes();
            SetSamplingMode(SAMPLING_BILINEAR);
            int i = 0;
            for (int mode : modes)
                for (int strength : strengths)
                    for (const int* tint : tints) {
                        SetBlendMode(mode, strength);
                        SetDrawTint(tint[0], tint[1], tint[2]);
                        const int x = 3 + (i % 36) * 22, y = 5 + (i / 36) * 19;
                        if (whole)
                            DrawImage(x, y, img, 1);
                        else
                            DrawImagePart(x, y, 0, 0, W, H, img, 1, 0);
                        i++;
                    }
        };
        draw(false);
        const std::vector<uint32_t> part = Screen();
        draw(true);
        EXPECT_TRUE(Screen() == part) << k.name;
        ExpectAllPathsEqual([&] { draw(true); }, k.name);
        ReleaseImage(img, 0);
    }
}

// A picture drawn once, then changed (cleared and drawn into as a target,
// or captured into), then drawn again must look like a picture loaded with
// the new pixels: what the renderer knows of its transparent parts follows
// the pixels.
TEST_F(PassOver, ChangedPicturesDrawLikeFreshOnes) {
    std::vector<uint32_t> px(size_t(64 * 64), 0u);
    px[size_t(10 * 64 + 10)] = Argb(255, 255, 255, 255);
    WriteFile("changing.png", PngBytes(64, 64, px));
    struct Case {
        const char* name;
        std::function<void(int img)> change;
    } cases[] = {
        {"cleared and drawn into",
         [](int img) {
             ASSERT_EQ(SetDrawTarget(img), 0);
             ClearDrawTarget();
             SetBlendMode(BLEND_MODE_NONE, 255);
             DrawRectangle(30, 30, 50, 50, MakeScreenColor(255, 0, 0), 1);
             ASSERT_EQ(SetDrawTarget(DRAW_TARGET_BACK_BUFFER), 0);
         }},
        {"captured into", [](int img) { ASSERT_EQ(CaptureScreenToImage(100, 100, 164, 164, img, 0), 0); }},
    };
    for (const Case& k : cases) {
        const int img = LoadImageFile("changing.png", 0);
        ASSERT_GE(img, 0);
        PaintStripes();
        SetSamplingMode(SAMPLING_BILINEAR);
        SetBlendMode(BLEND_MODE_ADD, 255);
        DrawImageRotatedF(200, 200, 3.0, 0.4, img, 1, 0);
        k.change(img);
        int w = 0, h = 0;
        const uint32_t* now = GetImagePixelsForTest(img, &w, &h);
        ASSERT_TRUE(now);
        const int fresh = MakeImage(w, h, std::vector<uint32_t>(now, now + w * h), "fresh.png");
        ASSERT_GE(fresh, 0);
        std::vector<uint32_t> screens[2];
        for (int i = 0; i < 2; i++) {
            PaintStripes();
            SetSamplingMode(SAMPLING_BILINEAR);
            SetBlendMode(BLEND_MODE_ADD, 255);
            DrawImageRotatedF(500, 300, 3.0, 0.4, i == 0 ? img : fresh, 1, 0);
            SetBlendMode(BLEND_MODE_ALPHA, 160);
            DrawImageRotatedF(600, 150, 2.5, 1.1, i == 0 ? img : fresh, 1, 0);
            screens[i] = Screen();
        }
        EXPECT_TRUE(screens[0] == screens[1]) << k.name;
        ReleaseImage(img, 0);
        ReleaseImage(fresh, 0);
    }
}

} // namespace
