// Where each draw form puts the picture.
#include "render_test_support.h"

#include <chrono>
#include <cmath>
#include <functional>

using namespace rendertest;

namespace {

class Geometry : public RenderTest {
  protected:
    // A w x h image whose every pixel differs: opaque, colour from position.
    int Distinct(int w, int h, std::vector<uint32_t>* px = nullptr, const std::string& name = "d.png") {
        std::vector<uint32_t> p(size_t(w * h));
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                p[size_t(y * w + x)] = Argb(255, uint32_t(x * 20 + 10), uint32_t(y * 20 + 10), 99);
        if (px) *px = p;
        return MakeImage(w, h, p, name);
    }
    // The screen after drawing on black.
    std::vector<uint32_t> After(const std::function<void()>& draw) {
        ClearDrawTarget();
        draw();
        return Screen();
    }
};

// Nearest sampling at scale 1 and angle 0 through every draw form gives the
// pixels of DrawImage, odd sizes and partly clipped positions included.
TEST_F(Geometry, EveryFormAtScaleOneEqualsDrawImage) {
    SetSamplingMode(SAMPLING_NEAREST);
    struct Size {
        int w, h;
    } sizes[] = {{5, 3}, {4, 4}, {1, 1}, {7, 2}};
    struct Pos {
        int x, y;
    } positions[] = {{100, 50}, {-2, -1}, {797, 598}};
    for (const Size& s : sizes) {
        int img = Distinct(s.w, s.h, nullptr, "d" + std::to_string(s.w) + std::to_string(s.h) + ".png");
        for (const Pos& p : positions) {
            int x = p.x, y = p.y, w = s.w, h = s.h;
            float cx = float(x + w / 2), cy = float(y + h / 2);
            auto plain = After([&] { DrawImage(x, y, img, 1); });
            auto mirrored = After([&] { DrawImageMirrored(x, y, img, 1); });
            if (p.x == 100) {
                ASSERT_NE(plain, After([] {}));
            }
            std::vector<Vertex2D> tri = {{float(x), float(y), 0, 0, 255, 255, 255, 255},
                                         {float(x + w), float(y), 1, 0, 255, 255, 255, 255},
                                         {float(x), float(y + h), 0, 1, 255, 255, 255, 255},
                                         {float(x + w), float(y), 1, 0, 255, 255, 255, 255},
                                         {float(x + w), float(y + h), 1, 1, 255, 255, 255, 255},
                                         {float(x), float(y + h), 0, 1, 255, 255, 255, 255}};
            struct Form {
                const char* name;
                std::function<void()> draw;
                bool mirror;
            } forms[] = {
                {"Rotated", [&] { DrawImageRotated(x + w / 2, y + h / 2, 1.0, 0.0, img, 1, 0); }, false},
                {"RotatedF", [&] { DrawImageRotatedF(cx, cy, 1.0, 0.0, img, 1, 0); }, false},
                {"RotatedMirror", [&] { DrawImageRotated(x + w / 2, y + h / 2, 1.0, 0.0, img, 1, 1); }, true},
                {"RotatedFMirror", [&] { DrawImageRotatedF(cx, cy, 1.0, 0.0, img, 1, 1); }, true},
                {"RotatedAt", [&] { DrawImageRotatedAt(x + 1, y + 2, 1, 2, 1.0, 0.0, img, 1, 0); }, false},
                {"RotatedAtF",
                 [&] { DrawImageRotatedAtF(x + 0.5f, y + 0.5f, 0.5f, 0.5f, 1.0, 0.0, img, 1, 0); }, false},
                {"Stretched", [&] { DrawImageStretched(x, y, x + w, y + h, img, 1); }, false},
                {"StretchedF", [&] { DrawImageStretchedF(x, y, x + w, y + h, img, 1); }, false},
                {"StretchedReversed", [&] { DrawImageStretched(x + w, y, x, y + h, img, 1); }, true},
                {"Part", [&] { DrawImagePart(x, y, 0, 0, w, h, img, 1, 0); }, false},
                {"PartMirror", [&] { DrawImagePart(x, y, 0, 0, w, h, img, 1, 1); }, true},
                {"Quad", [&] { DrawImageQuad(x, y, x + w, y, x + w, y + h, x, y + h, img, 1); }, false},
                {"QuadF", [&] { DrawImageQuadF(x, y, x + w, y, x + w, y + h, x, y + h, img, 1); }, false},
                {"Triangles", [&] { DrawTexturedTriangles(tri.data(), 2, img, 1); }, false},
            };
            for (const Form& f : forms) {
                ASSERT_EQ(After(f.draw), f.mirror ? mirrored : plain)
                    << f.name << " " << w << "x" << h << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(Geometry, MirroredFlipsLeftRight) {
    std::vector<uint32_t> px;
    int img = Distinct(3, 2, &px);
    DrawImageMirrored(10, 10, img, 1);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            EXPECT_EQ(Pixel(10 + x, 10 + y), px[size_t(y * 3 + 2 - x)] & 0xFFFFFFu);
}

// Rotation is clockwise on the screen about the centre; the integer form's
// left edge is x - w / 2.
TEST_F(Geometry, RotatedQuarterTurnIsClockwise) {
    std::vector<uint32_t> px;
    int img = Distinct(3, 1, &px);
    DrawImageRotated(50, 50, 1.0, M_PI / 2, img, 1, 0);
    EXPECT_EQ(Pixel(50, 49), px[0] & 0xFFFFFFu); // left end goes to the top
    EXPECT_EQ(Pixel(50, 50), px[1] & 0xFFFFFFu);
    EXPECT_EQ(Pixel(50, 51), px[2] & 0xFFFFFFu);
    EXPECT_EQ(Pixel(49, 50), 0u);
    EXPECT_EQ(Pixel(51, 50), 0u);
    // A half turn of an odd-sized image keeps its box and flips both ways.
    std::vector<uint32_t> q;
    int img2 = Distinct(5, 3, &q, "e.png");
    ClearDrawTarget();
    DrawImageRotated(100, 100, 1.0, M_PI, img2, 1, 0);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++)
            EXPECT_EQ(Pixel(98 + x, 99 + y), q[size_t((2 - y) * 5 + 4 - x)] & 0xFFFFFFu);
    // Scale 2: each texel becomes a 2x2 block around the same centre.
    ClearDrawTarget();
    // Centre (200.5, 200.5), extent 10 x 6: edges at 195.5 - 205.5 and 197.5 -
    // 203.5 fall on sample points; a left or top edge leaves them out.
    DrawImageRotated(200, 200, 2.0, 0.0, img2, 1, 0);
    EXPECT_EQ(Pixel(196, 198), q[0] & 0xFFFFFFu);
    EXPECT_EQ(Pixel(197, 199), q[0] & 0xFFFFFFu);
    EXPECT_EQ(Pixel(195, 198), 0u);
    EXPECT_EQ(Pixel(196, 197), 0u);
    EXPECT_EQ(Pixel(205, 203), q[14] & 0xFFFFFFu);
    EXPECT_EQ(Pixel(206, 203), 0u);
    EXPECT_EQ(Pixel(205, 204), 0u);
}

TEST_F(Geometry, ScaleZeroAndBadHandlesDrawNothing) {
    int img = Distinct(4, 4);
    auto empty = After([] {});
    EXPECT_EQ(After([&] { DrawImageRotated(50, 50, 0.0, 1.0, img, 1, 0); }), empty);
    EXPECT_EQ(After([&] { DrawImageRotatedF(50, 50, 0.0, 0.0, img, 1, 0); }), empty);
    EXPECT_EQ(After([&] { DrawImageStretched(50, 50, 50, 60, img, 1); }), empty);
    EXPECT_EQ(After([&] { DrawImageRotatedF(NAN, 50, 1.0, 0.0, img, 1, 0); }), empty);
    EXPECT_EQ(After([&] { DrawImageRotated(50, 50, 1e-30, 0.0, img, 1, 0); }), empty);
}

// Reversed corners flip the picture; they are not put in order.
TEST_F(Geometry, StretchedReversedCornersFlip) {
    std::vector<uint32_t> px;
    int img = Distinct(2, 2, &px);
    DrawImageStretched(10, 14, 14, 10, img, 1); // upside down, twice the size
    EXPECT_EQ(Pixel(10, 13), px[0] & 0xFFFFFFu);
    EXPECT_EQ(Pixel(11, 12), px[0] & 0xFFFFFFu);
    EXPECT_EQ(Pixel(13, 10), px[3] & 0xFFFFFFu);
    EXPECT_EQ(Pixel(12, 10), px[3] & 0xFFFFFFu);
    EXPECT_EQ(Pixel(10, 14), 0u);
    EXPECT_EQ(Pixel(14, 10), 0u);
}

// The source rectangle is clipped to the image and what remains keeps its
// place; a mirrored part flips within the requested rectangle.
TEST_F(Geometry, PartClipsTheSourceRectangle) {
    std::vector<uint32_t> px;
    int img = Distinct(4, 4, &px);
    DrawImagePart(10, 10, 2, -1, 4, 3, img, 1, 0); // columns 2-3 of rows 0-1 land at (10..11, 11..12)
    EXPECT_EQ(Pixel(10, 10), 0u);
    EXPECT_EQ(Pixel(10, 11), px[0 * 4 + 2] & 0xFFFFFFu);
    EXPECT_EQ(Pixel(11, 12), px[1 * 4 + 3] & 0xFFFFFFu);
    EXPECT_EQ(Pixel(12, 11), 0u);
    ClearDrawTarget();
    DrawImagePart(10, 10, 2, 0, 4, 1, img, 1, 1); // mirrored: 4 columns, source 2..5, 4..5 missing
    EXPECT_EQ(Pixel(13, 10), px[2] & 0xFFFFFFu);
    EXPECT_EQ(Pixel(12, 10), px[3] & 0xFFFFFFu);
    EXPECT_EQ(Pixel(11, 10), 0u);
    ClearDrawTarget();
    DrawImagePart(10, 10, 4, 0, 2, 2, img, 1, 0); // entirely outside the image
    DrawImagePart(10, 10, 0, 0, 0, 2, img, 1, 0);
    EXPECT_EQ(Screen(), After([] {}));
}

// The four corners receive the image's top-left, top-right, bottom-right and
// bottom-left: corners turned a quarter clockwise turn the picture.
TEST_F(Geometry, QuadMapsCornersInOrder) {
    std::vector<uint32_t> px;
    int img = Distinct(3, 2, &px);
    DrawImageQuad(22, 10, 22, 13, 20, 13, 20, 10, img, 1); // w 3 runs down, h 2 runs left
    for (int v = 0; v < 2; v++)
        for (int u = 0; u < 3; u++)
            EXPECT_EQ(Pixel(21 - v, 10 + u), px[size_t(v * 3 + u)] & 0xFFFFFFu) << u << "," << v;
    EXPECT_EQ(Pixel(22, 10), 0u);
    EXPECT_EQ(Pixel(21, 13), 0u);
    // A huge or far-off quad is clipped before anything is sampled: many
    // thousands of them cost next to nothing.
    ClearDrawTarget();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20000; i++) {
        DrawImageQuad(-100000, -5, 100000, -5, 100000, -1, -100000, -1, img, 1);
        DrawImageQuadF(-1e7f, 5000, 1e7f, 5000, 1e7f, 9000, -1e7f, 9000, img, 1);
        DrawImageRotated(-5000, 300, 40.0, 0.5, img, 1, 0);
    }
    DrawImageQuadF(-750, 100, 750, 100, 750, 900, -750, 900, img, 1);
    EXPECT_NE(Pixel(400, 300), 0u);
    EXPECT_EQ(Pixel(400, 99), 0u);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
}

// Fill covers x1 <= x < x2, y1 <= y < y2 (reversed corners put in order);
// fill 0 draws the border once per pixel; the clip rectangle bounds all.
TEST_F(Geometry, RectanglesOutlinesAndClip) {
    SetBlendMode(BLEND_MODE_ADD, 255);
    DrawRectangle(14, 13, 10, 10, MakeScreenColor(0, 0, 100), 1);
    EXPECT_EQ(Pixel(10, 10), 100u);
    EXPECT_EQ(Pixel(13, 12), 100u);
    EXPECT_EQ(Pixel(14, 12), 0u);
    EXPECT_EQ(Pixel(13, 13), 0u);
    ClearDrawTarget();
    DrawRectangle(10, 10, 14, 13, MakeScreenColor(0, 0, 100), 0);
    int count = 0;
    for (int y = 9; y < 15; y++)
        for (int x = 9; x < 16; x++) {
            uint32_t p = Pixel(x, y);
            EXPECT_TRUE(p == 0 || p == 100u) << x << "," << y; // no pixel drawn twice
            count += p != 0;
        }
    EXPECT_EQ(count, 4 + 4 + 1 + 1);
    EXPECT_EQ(Pixel(11, 11), 0u);
    ClearDrawTarget();
    SetClipRect(5, 5, 8, 7);
    DrawRectangle(0, 0, 800, 600, MakeScreenColor(0, 0, 100), 1);
    SetClipRect(0, 0, 800, 600);
    EXPECT_EQ(Pixel(5, 5), 100u);
    EXPECT_EQ(Pixel(7, 6), 100u);
    EXPECT_EQ(Pixel(8, 6), 0u);
    EXPECT_EQ(Pixel(4, 5), 0u);
}

// One-pixel lines leave out their end point; a quadrilateral outline draws
// each corner once.
TEST_F(Geometry, LinesAndQuadrilaterals) {
    SetBlendMode(BLEND_MODE_ADD, 255);
    DrawLineSegment(10, 10, 20, 15, MakeScreenColor(0, 0, 50), 1);
    int count = 0;
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 30; x++)
            count += Pixel(x, y) != 0;
    EXPECT_EQ(count, 10);
    EXPECT_EQ(Pixel(10, 10), 50u);
    EXPECT_EQ(Pixel(20, 15), 0u);
    ClearDrawTarget();
    DrawQuadrilateral(10, 10, 20, 10, 20, 20, 10, 20, MakeScreenColor(0, 0, 50), 0);
    for (int y = 9; y < 22; y++)
        for (int x = 9; x < 22; x++)
            EXPECT_TRUE(Pixel(x, y) == 0 || Pixel(x, y) == 50u);
    EXPECT_EQ(Pixel(10, 10), 50u);
    EXPECT_EQ(Pixel(20, 20), 50u);
    ClearDrawTarget();
    DrawQuadrilateral(10, 10, 20, 10, 20, 20, 10, 20, MakeScreenColor(0, 0, 50), 1);
    count = 0;
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 30; x++) {
            EXPECT_TRUE(Pixel(x, y) == 0 || Pixel(x, y) == 50u);
            count += Pixel(x, y) != 0;
        }
    EXPECT_EQ(count, 100); // the filled square, each pixel once
    ClearDrawTarget();
    DrawLineSegment(-2000000000, 5, 2000000000, 6, MakeScreenColor(0, 0, 50), 1); // dropped, never overflows
    DrawLineSegment(-2000000000, 5, 2000000000, 6, MakeScreenColor(0, 0, 50), 3);
    DrawQuadrilateral(-2000000000, 0, 2000000000, 0, 2000000000, 9, -2000000000, 9, MakeScreenColor(0, 0, 50),
                      0);
    EXPECT_EQ(Pixel(400, 5), 0u);
    DrawLineSegment(10, 100, 30, 100, MakeScreenColor(0, 0, 50), 4);
    EXPECT_EQ(Pixel(10, 98), 50u);
    EXPECT_EQ(Pixel(29, 101), 50u);
    EXPECT_EQ(Pixel(10, 97), 0u);
    EXPECT_EQ(Pixel(10, 102), 0u);
}

// The sector runs clockwise from 12 o'clock over percent x 3.6 degrees.
TEST_F(Geometry, PieGaugeSector) {
    int img = MakeImage(20, 20, std::vector<uint32_t>(400, Argb(255, 255, 255, 255)));
    DrawImagePieGauge(100, 100, 25.0, img); // centre (100, 100), a quarter: the top-right
    EXPECT_NE(Pixel(105, 95), 0u);
    EXPECT_EQ(Pixel(94, 95), 0u);
    EXPECT_EQ(Pixel(105, 105), 0u);
    ClearDrawTarget();
    DrawImagePieGauge(100, 100, 75.0, img);
    EXPECT_NE(Pixel(105, 105), 0u);
    EXPECT_NE(Pixel(94, 105), 0u);
    EXPECT_EQ(Pixel(94, 95), 0u);
    ClearDrawTarget();
    DrawImagePieGauge(100, 100, 100.0, img);
    EXPECT_NE(Pixel(94, 95), 0u);
    ClearDrawTarget();
    DrawImagePieGauge(100, 100, 0.0, img);
    EXPECT_EQ(Screen(), After([] {}));
}

// Bilinear sampling of a 2x1 image stretched to 4x1 blends neighbours in
// 8-bit weights; at scale 1 on whole pixels it equals nearest.
TEST_F(Geometry, BilinearWeights) {
    int img = MakeImage(2, 1, {Argb(255, 0, 0, 0), Argb(255, 0, 0, 255)});
    SetSamplingMode(SAMPLING_BILINEAR);
    DrawImageStretched(0, 0, 4, 1, img, 1);
    // sample points 0.25, 0.75, 1.25, 1.75 texels: weights 0, 64, 192, 256 of the right texel
    EXPECT_EQ(Pixel(0, 0), 0u);
    EXPECT_EQ(Pixel(1, 0), 64u);
    EXPECT_EQ(Pixel(2, 0), 191u);
    EXPECT_EQ(Pixel(3, 0), 255u);
    auto bilinear = After([&] { DrawImage(3, 3, img, 1); });
    SetSamplingMode(SAMPLING_NEAREST);
    EXPECT_EQ(bilinear, After([&] { DrawImage(3, 3, img, 1); }));
}

} // namespace
