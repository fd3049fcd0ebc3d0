// Textured quads and triangles through the span walker (the stretch between
// clamped ends runs as a plain source or in vertex-colour chunks), and solid
// shapes through the one-colour runs, against the per-pixel reference, at
// every vector level and several thread counts.
#include "render_test_support.h"

#include <cmath>
#include <random>

using namespace rendertest;

namespace {

class Triangles : public RenderTest {
  protected:
    void TearDown() override {
        SetRenderVectorLevelForTest(-1);
        SetRenderThreadsForTest(0);
        RenderTest::TearDown();
    }

    // Draws the scene through the reference, then through the span walker
    // at every vector level and the thread counts, expecting the same screen.
    template <typename Draw>
    void ExpectEveryPathEqualsTheReference(const Draw& draw, const std::string& what) {
        SetRenderReferenceForTest(true);
        draw();
        const std::vector<uint32_t> reference = Screen();
        SetRenderReferenceForTest(false);
        size_t changed = 0;
        for (uint32_t p : reference)
            changed += p != reference[0];
        EXPECT_GT(changed, reference.size() / 4) << what << ": the scene draws too little to test";
        for (int vector : {0, 1, 2})
            for (int threads : {1, 2, 3}) {
                SetRenderVectorLevelForTest(vector);
                SetRenderThreadsForTest(threads);
                draw();
                const std::vector<uint32_t> got = Screen();
                size_t diff = 0, first = 0;
                for (size_t i = 0; i < got.size(); i++)
                    if (got[i] != reference[i] && diff++ == 0) first = i;
                EXPECT_EQ(diff, 0u) << what << ", vector level " << vector << ", " << threads
                                    << " threads; first at " << first % SCREEN_WIDTH << ","
                                    << first / SCREEN_WIDTH;
            }
    }

    // Random texels with transparent holes and opaque patches; clearEdge
    // makes the border texels transparent (as effect pictures have).
    int MakeNoise(int w, int h, uint32_t seed, bool clearEdge, const std::string& name) {
        std::mt19937 rng(seed);
        std::vector<uint32_t> px(size_t(w * h));
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                uint32_t p = rng();
                if ((p >> 24) < 70) p &= 0x00FFFFFFu;
                if ((p >> 24) > 190) p |= 0xFF000000u;
                if (clearEdge && (x == 0 || y == 0 || x == w - 1 || y == h - 1)) p &= 0x00FFFFFFu;
                px[size_t(y * w + x)] = p;
            }
        return MakeImage(w, h, px, name);
    }

    void Backdrop() {
        SetClipRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        SetBlendMode(BLEND_MODE_NONE, 255);
        SetDrawTint(255, 255, 255);
        SetSamplingMode(SAMPLING_NEAREST);
        DrawImageStretched(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, backdrop, 0);
    }

    int backdrop = -1;
};

const int MODES[] = {BLEND_MODE_NONE,     BLEND_MODE_ALPHA,  BLEND_MODE_ADD,           BLEND_MODE_SUBTRACT,
                     BLEND_MODE_MULTIPLY, BLEND_MODE_INVERT, BLEND_MODE_MULTIPLY_ALPHA};

// Six vertices of a two-triangle list around (cx, cy): positions within
// reachX, reachY on a quarter-pixel grid, texture coordinates lo to
// lo + span of the picture, vertex colour random or white.
template <class Pick>
void RandomVertices(Pick& pick, float cx, float cy, int reachX, int reachY, float lo, float span,
                    bool coloured, Vertex2D (&v)[6]) {
    for (auto& vx : v)
        vx = {cx + float(pick(2 * reachX) - reachX) + float(pick(4)) * 0.25f,
              cy + float(pick(2 * reachY) - reachY) + float(pick(4)) * 0.25f,
              lo + span * float(pick(1000)) / 999.0f,
              lo + span * float(pick(1000)) / 999.0f,
              uint8_t(coloured ? pick(256) : 255),
              uint8_t(coloured ? pick(256) : 255),
              uint8_t(coloured ? pick(256) : 255),
              uint8_t(coloured ? pick(256) : 255)};
}

// Turned and scaled quads (the effects' bursts and flashes) and triangle
// lists with and without vertex colour, under every blend, tinted or not,
// nearest and bilinear, trans 0 and 1, texture coordinates inside the
// texture and reaching past it (clamped), on pictures of several sizes.
TEST_F(Triangles, QuadsAndTrianglesEqualTheReference) {
    backdrop = MakeNoise(50, 40, 1, false, "bg.png");
    const struct {
        int w, h;
        bool clearEdge;
    } pictures[] = {{64, 64, true}, {1, 1, false}, {2, 3, false}, {33, 17, false}, {96, 31, true}};
    std::vector<int> images;
    for (size_t i = 0; i < std::size(pictures); i++)
        images.push_back(MakeNoise(pictures[i].w, pictures[i].h, uint32_t(10 + i), pictures[i].clearEdge,
                                   "p" + std::to_string(i) + ".png"));
    for (size_t pi = 0; pi < images.size(); pi++) {
        const int img = images[pi];
        auto draw = [&] {
            std::mt19937 rng(uint32_t(900 + pi));
            auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
            Backdrop();
            for (int i = 0; i < 160; i++) {
                SetBlendMode(MODES[pick(7)], 40 + pick(216));
                if (pick(3) == 0)
                    SetDrawTint(pick(256), pick(256), pick(256));
                else
                    SetDrawTint(255, 255, 255);
                SetSamplingMode(pick(2) ? SAMPLING_BILINEAR : SAMPLING_NEAREST);
                if (pick(10) == 0)
                    SetClipRect(pick(300), pick(200), 400 + pick(400), 300 + pick(300));
                else if (pick(6) == 0)
                    SetClipRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
                const int trans = pick(4) != 0;
                const float cx = float(pick(900) - 50) + float(pick(4)) * 0.25f;
                const float cy = float(pick(700) - 50) + float(pick(4)) * 0.25f;
                if (pick(2) == 0) {
                    // A turned, scaled rectangle as a quad (corners clockwise).
                    const double angle = pick(4) == 0 ? M_PI / 2 * pick(4) : pick(6283) / 1000.0;
                    const double sx = (1 + pick(400)) / 40.0, sy = (1 + pick(400)) / 40.0;
                    const double hw = 0.5 * sx * pictures[pi].w, hh = 0.5 * sy * pictures[pi].h;
                    const double ca = std::cos(angle), sa = std::sin(angle);
                    float x[4], y[4];
                    const double ox[4] = {-hw, hw, hw, -hw}, oy[4] = {-hh, -hh, hh, hh};
                    for (int k = 0; k < 4; k++) {
                        x[k] = float(cx + ox[k] * ca - oy[k] * sa);
                        y[k] = float(cy + ox[k] * sa + oy[k] * ca);
                    }
                    DrawImageQuadF(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], img, trans);
                } else {
                    // Two triangles; texture coordinates now and then past the
                    // texture; vertex colour white (none) or random.
                    const bool coloured = pick(2) == 0, wide = pick(3) == 0;
                    Vertex2D v[6];
                    RandomVertices(pick, cx, cy, 300, 250, wide ? -0.4f : 0.0f, wide ? 1.8f : 1.0f, coloured,
                                   v);
                    DrawTexturedTriangles(v, 2, img, trans);
                }
            }
        };
        ExpectEveryPathEqualsTheReference(draw, std::to_string(pictures[pi].w) + "x" +
                                                    std::to_string(pictures[pi].h));
    }
}

// Quads and triangle lists of pictures with transparent parts: under
// ALPHA, ADD and SUBTRACT a bilinear draw passes over the pixels whose taps
// read only transparent texels (outside the tap box, outside every tap
// rectangle, in clear tiles), which must be exactly the pixels that the
// reference leaves as they are. Every blend (the others draw everything),
// trans 0 (transparent texels read as opaque), nearest, tint and vertex
// colour; scaled, turned and mirrored; texture coordinates inside the
// picture and reaching past it (clamped to its edge).
TEST_F(Triangles, TransparentPartsEqualTheReference) {
    backdrop = MakeNoise(41, 31, 8, false, "bg.png");
    struct Case {
        const char* name;
        int w, h;
        uint32_t (*texel)(int x, int y, uint32_t noise);
    };
    const Case cases[] = {
        // A wide transparent margin round a noisy middle.
        {"margin", 64, 64,
         [](int x, int y, uint32_t n) {
             return x >= 13 && x < 50 && y >= 21 && y < 44 ? n : n & 0x00FFFFFFu;
         }},
        // Transparent blocks crossing the 16-texel tile seams, a clear edge.
        {"blocks", 96, 80,
         [](int x, int y, uint32_t n) {
             const bool edge = x == 0 || y == 0 || x == 95 || y == 79;
             const bool hole = (x >= 10 && x < 40 && y >= 12 && y < 50) ||
                               (x >= 47 && x < 81 && y >= 15 && y < 33) || (x >= 30 && y >= 60 && y < 66);
             return edge || hole ? n & 0x00FFFFFFu : n;
         }},
        // An island in every other tile: more rectangles than are kept, so
        // the clear tiles are looked at instead.
        {"checker", 224, 208,
         [](int x, int y, uint32_t n) {
             const bool island = (x / 16 + y / 16) % 2 == 0 && x % 16 >= 5 && x % 16 < 12 && y % 16 >= 3 &&
                                 y % 16 < 15 && x < 223 && y < 207;
             return island ? n | 0xFF000000u : n & 0x00FFFFFFu;
         }},
        // The edge is not transparent: no edge skip, only the clear tiles.
        {"frame", 48, 48,
         [](int x, int y, uint32_t n) {
             const bool edge = x == 0 || y == 0 || x == 47 || y == 47;
             return edge || (x > 20 && x < 30 && y > 18 && y < 40) ? n : n & 0x00FFFFFFu;
         }},
        // Half transparent texels only, in a thin row by the bottom edge.
        {"soft", 40, 36,
         [](int x, int y, uint32_t n) {
             return y == 34 && x > 3 ? (n & 0x00FFFFFFu) | 0x80000000u : n & 0x00FFFFFFu;
         }},
    };
    for (const Case& k : cases) {
        std::mt19937 noise(77);
        std::vector<uint32_t> px(size_t(k.w * k.h));
        for (int y = 0; y < k.h; y++)
            for (int x = 0; x < k.w; x++) {
                uint32_t n = noise();
                if ((n >> 24) < 40) n &= 0x00FFFFFFu; // holes inside the parts that draw too
                px[size_t(y * k.w + x)] = k.texel(x, y, n);
            }
        const int img = MakeImage(k.w, k.h, px, std::string(k.name) + ".png");
        ASSERT_GE(img, 0) << k.name;
        auto draw = [&] {
            std::mt19937 rng(31);
            auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
            Backdrop();
            for (int i = 0; i < 168; i++) {
                // Mostly the blends that pass over, every one now and then.
                const int mode = i % 4 != 3 ? MODES[1 + i % 3] : MODES[pick(7)];
                SetBlendMode(mode, i % 5 == 0 ? 255 : 30 + pick(226));
                if (i % 3 == 1)
                    SetDrawTint(pick(256), pick(256), pick(256));
                else
                    SetDrawTint(255, 255, 255);
                SetSamplingMode(i % 6 == 5 ? SAMPLING_NEAREST : SAMPLING_BILINEAR);
                SetClipRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
                const int trans = i % 7 != 4;
                const double cx = pick(900) - 50 + pick(8) * 0.125, cy = pick(700) - 50 + pick(8) * 0.125;
                if (i % 2 == 0) {
                    // A scaled (up to ten times), turned, perhaps mirrored quad.
                    const double angle = i % 8 == 0 ? M_PI / 2 * pick(4) : pick(6283) / 1000.0;
                    const double scale = i % 10 == 0 ? 4.0 + pick(60) / 10.0 : (2 + pick(100)) / 40.0;
                    const double hw = 0.5 * scale * k.w, hh = 0.5 * scale * k.h * (1 + pick(3)) / 2.0;
                    const double ca = std::cos(angle), sa = std::sin(angle);
                    const bool mirror = pick(3) == 0, flip = pick(4) == 0;
                    double ox[4] = {-hw, hw, hw, -hw}, oy[4] = {-hh, -hh, hh, hh};
                    for (int c = 0; c < 4; c++) {
                        if (mirror) ox[c] = -ox[c];
                        if (flip) oy[c] = -oy[c];
                    }
                    float x[4], y[4];
                    for (int c = 0; c < 4; c++) {
                        x[c] = float(cx + ox[c] * ca - oy[c] * sa);
                        y[c] = float(cy + ox[c] * sa + oy[c] * ca);
                    }
                    DrawImageQuadF(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], img, trans);
                } else {
                    // Two triangles, texture coordinates now and then past the
                    // picture, with or without vertex colour.
                    const bool coloured = i % 3 == 0, wide = i % 5 < 2;
                    Vertex2D v[6];
                    RandomVertices(pick, float(cx), float(cy), 250, 200, wide ? -0.5f : 0.0f,
                                   wide ? 2.0f : 1.0f, coloured, v);
                    DrawTexturedTriangles(v, 2, img, trans);
                }
            }
        };
        ExpectEveryPathEqualsTheReference(draw, k.name);
    }
}

// Corners on pixel centres and on pixel edges, so that edges pass exactly
// through sample points (the tie rules) and texture coordinates land exactly
// on texel borders; quads sharing edges; the whole texture at scale one,
// mirrored and upside down, where the stepped coordinates touch the
// texture's first and last texel.
TEST_F(Triangles, TiesAndTexelBordersEqualTheReference) {
    backdrop = MakeNoise(32, 24, 2, false, "bg.png");
    const int img = MakeNoise(16, 16, 3, false, "t.png");
    const int clear = MakeNoise(16, 16, 4, true, "c.png");
    auto draw = [&] {
        Backdrop();
        int i = 0;
        for (float offset : {0.0f, 0.5f, 0.25f})
            for (int sampling : {SAMPLING_NEAREST, SAMPLING_BILINEAR})
                for (int picture : {img, clear})
                    for (int k = 0; k < 8; k++, i++) {
                        SetBlendMode(MODES[i % 7], 128 + i % 128);
                        SetDrawTint(255, i % 3 ? 255 : 100, 255);
                        SetSamplingMode(sampling);
                        const float x = float(10 + (i % 24) * 32) + offset,
                                    y = float(10 + (i / 24) * 40) + offset;
                        const float s = k < 4 ? 16.0f : 32.0f;
                        switch (k % 4) {
                        case 0: DrawImageQuadF(x, y, x + s, y, x + s, y + s, x, y + s, picture, 1); break;
                        case 1: DrawImageQuadF(x + s, y, x, y, x, y + s, x + s, y + s, picture, 1); break;
                        case 2: DrawImageQuadF(x, y + s, x + s, y + s, x + s, y, x, y, picture, 0); break;
                        default: {
                            // Two quads sharing a slanted edge through pixel centres.
                            DrawImageQuadF(x, y, x + s, y, x + s * 0.5f, y + s, x, y + s, picture, 1);
                            DrawImageQuadF(x + s, y, x + s, y + s, x + s * 0.5f, y + s, x + s, y, picture, 1);
                            break;
                        }
                        }
                        Vertex2D v[3] = {{x + 0.5f, y + 0.5f, 0, 0, 255, 200, 100, 255},
                                         {x + s + 0.5f, y + 0.5f, 1, 0, 10, 255, 255, 128},
                                         {x + 0.5f, y + s + 0.5f, 0, 1, 255, 255, 0, 255}};
                        DrawTexturedTriangles(v, 1, picture, 1);
                    }
    };
    ExpectEveryPathEqualsTheReference(draw, "ties");
}

// The threads' bands are cut by the rows' estimated cost: with nearly all
// of it in a few rows (a stack of wide added quads over a thin strip, one
// more over a single row) the bands there are a row or two high, and the
// picture must not change.
TEST_F(Triangles, BandsCutByCostEqualTheReference) {
    backdrop = MakeNoise(40, 30, 5, false, "bg.png");
    const int img = MakeNoise(64, 64, 6, true, "q.png");
    auto draw = [&] {
        Backdrop();
        SetBlendMode(BLEND_MODE_ADD, 90);
        SetSamplingMode(SAMPLING_BILINEAR);
        for (int i = 0; i < 120; i++) {
            const float x = float(i % 7) * 3.25f - 20.0f, y = 297.0f + float(i % 5) * 0.25f;
            DrawImageQuadF(x, y, x + 840.0f, y + float(i % 3), x + 840.0f, y + 6.0f, x, y + 5.0f, img, 1);
        }
        SetBlendMode(BLEND_MODE_MULTIPLY, 255);
        DrawImageQuadF(-5.0f, 450.5f, 805.0f, 450.5f, 805.0f, 451.5f, -5.0f, 451.5f, img, 0);
        SetBlendMode(BLEND_MODE_ALPHA, 200);
        DrawRectangle(100, 100, 700, 500, MakeScreenColor(30, 60, 90), 1);
    };
    ExpectEveryPathEqualsTheReference(draw, "thin costly rows");
    for (int threads : {4, 8, 16}) {
        SetRenderReferenceForTest(true);
        draw();
        const std::vector<uint32_t> reference = Screen();
        SetRenderReferenceForTest(false);
        SetRenderThreadsForTest(threads);
        draw();
        EXPECT_EQ(Screen(), reference) << threads << " threads";
    }
}

class SolidRuns : public Triangles {};

// Fills, solid quadrilaterals and lines in one colour under every blend,
// with parameters at the shortcuts' edges (nothing drawn, fully replaced)
// and between, over a noisy picture whose top bytes vary.
TEST_F(SolidRuns, EveryBlendEqualsTheReference) {
    backdrop = MakeNoise(37, 29, 7, false, "bg.png");
    auto draw = [&] {
        Backdrop();
        int i = 0;
        for (int mode : MODES)
            for (int param : {0, 1, 64, 128, 254, 255})
                for (int copy = 0; copy < 2; copy++) {
                    SetBlendMode(mode, param);
                    SetDrawTint(255, i % 2 ? 255 : 90, 255);
                    const int x = (i % 12) * 66, y = (i / 12) * 42 % 600;
                    const ScreenColor colour = MakeScreenColor(40 + i * 7 % 216, 255 - i % 200, i * 13 % 256);
                    DrawRectangle(x - 3, y, x + 61 + i % 5, y + 37, colour, 1);
                    DrawQuadrilateral(x + 3, y + 2, x + 70, y + 9, x + 55, y + 39, x - 4, y + 30, colour, 1);
                    DrawLineSegment(x, y + 3, x + 64, y + 33, colour, 1 + i % 3);
                    i++;
                }
        // Whole rows and the whole screen.
        SetBlendMode(BLEND_MODE_ADD, 77);
        DrawRectangle(-10, 100, 900, 130, MakeScreenColor(200, 20, 255), 1);
        SetBlendMode(BLEND_MODE_SUBTRACT, 200);
        DrawRectangle(0, 0, 800, 600, MakeScreenColor(30, 255, 5), 1);
        SetBlendMode(BLEND_MODE_ALPHA, 99);
        DrawRectangle(0, 0, 800, 600, MakeScreenColor(250, 128, 1), 1);
    };
    ExpectEveryPathEqualsTheReference(draw, "solid");
}

} // namespace
