// The banded, threaded span walker against the plain per-pixel reference:
// the same scene must come out identical bit for bit.
#include "render_test_support.h"

#include "../bench/bench_workload.h"

#include <cmath>
#include <random>

using namespace rendertest;

namespace {

// Each test draws one scene with the reference renderer, then redraws it at every vector level and
// several thread counts, and compares the screens pixel for pixel.
class Threads : public RenderTest {
  protected:
    // Only the vector level is put back here; the base TearDown then resets the rest of the render
    // state and removes the folder.
    void TearDown() override {
        SetRenderVectorLevelForTest(-1);
        RenderTest::TearDown();
    }
    // diff++ == 0 is true only for the first mismatch, so first holds its index; the message turns
    // that index into x,y for an 800-wide screen. reference has to be at least as long as the
    // screen.
    static void ExpectSameScreen(const std::vector<uint32_t>& reference, int vector, int threads,
                                 const std::string& what = "") {
        auto got = Screen();
        size_t diff = 0, first = 0;
        for (size_t i = 0; i < got.size(); i++)
            if (got[i] != reference[i] && diff++ == 0) first = i;
        EXPECT_EQ(diff, 0u) << what << " vector level " << vector << ", " << threads << " threads; first at "
                            << first % 800 << "," << first / 800;
    }

    // Handles from MakeImages; mask stays -1 until MakeImages loads the transition mask.
    std::vector<int> images;
    int mask = -1;

    void MakeImages() {
        // A fixed seed, so the pictures are the same on every run and the screens can be compared
        // across runs.
        std::mt19937 rng(12345);
        const int sizes[][2] = {{1, 1}, {5, 3}, {32, 32}, {64, 64}, {17, 96}, {96, 31}};
        for (size_t i = 0; i < std::size(sizes); i++) {
            int w = sizes[i][0], h = sizes[i][1];
            std::vector<uint32_t> px(size_t(w * h));
            for (auto& p : px) {
                p = rng();
                // Alpha under 60 is cleared to 0 and alpha over 200 is raised to 255. Each picture
                // therefore mixes fully transparent, fully opaque and partly transparent texels;
                // for example 0x3A102030 becomes 0x00102030.
                if ((p >> 24) < 60) p &= 0x00FFFFFFu; // holes
                if ((p >> 24) > 200) p |= 0xFF000000u;
            }
            images.push_back(MakeImage(w, h, px, "i" + std::to_string(i) + ".png"));
        }
        // Only the colour bytes are random; the alpha byte of every mask texel is 0.
        std::vector<uint32_t> m(size_t(40 * 30));
        for (int i = 0; i < 40 * 30; i++)
            m[size_t(i)] = uint32_t(rng()) & 0xFFFFFFu;
        WriteFile("m.png", PngBytes(40, 30, m));
        mask = LoadTransitionMask("m.png");
    }

    // Every draw form, mode, sampling, tint and edge case the renderer has,
    // from a fixed seed.
    void DrawScene() {
        // A fixed seed that is restarted on each call, so every DrawScene call makes the same 600
        // draws in the same order; the comparison depends on this.
        std::mt19937 rng(777);
        // pick(n) gives 0..n-1, and coord(lo, hi) gives lo..hi-1. For example, coord(-20, 280)
        // gives strengths from -20 to 279, so values below 0 and above 255 reach SetBlendMode as
        // well.
        auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
        auto coord = [&](int lo, int hi) { return lo + pick(hi - lo); };
        const int modes[] = {BLEND_MODE_NONE,          BLEND_MODE_ALPHA,    BLEND_MODE_ADD,
                             BLEND_MODE_SUBTRACT,      BLEND_MODE_MULTIPLY, BLEND_MODE_INVERT,
                             BLEND_MODE_MULTIPLY_ALPHA};
        const double angles[] = {0.0, M_PI / 2, M_PI, 3 * M_PI / 2, 1e-9, M_PI / 2 + 1e-12, 0.3, -2.1};
        const double scales[] = {0.01, 0.2, 0.5, 1.0, 1.0, 1.7, 4.0, 50.0};
        // Known settings and a full-screen stretch of the 64x64 picture, so the random draws blend
        // over a busy background instead of black.
        SetBlendMode(BLEND_MODE_NONE, 255);
        SetDrawTint(255, 255, 255);
        SetSamplingMode(SAMPLING_NEAREST);
        SetClipRect(0, 0, 800, 600);
        ClearDrawTarget();
        DrawImageStretched(0, 0, 800, 600, images[3], 0);
        for (int i = 0; i < 600; i++) {
            SetBlendMode(modes[pick(7)], coord(-20, 280));
            // The first value is 255 two times in three and random otherwise.
            SetDrawTint(pick(3) ? 255 : pick(256), pick(256), 255);
            SetSamplingMode(pick(2));
            // About one draw in 20 gets a clip rectangle that can reach past the screen edges, and
            // about one in 20 restores the full screen.
            if (pick(20) == 0)
                SetClipRect(coord(-50, 400), coord(-50, 300), coord(300, 900), coord(200, 700));
            if (pick(20) == 0) SetClipRect(0, 0, 800, 600);
            int img = images[size_t(pick(int(images.size())))];
            // trans is 1 three times in four.
            int x = coord(-120, 900), y = coord(-120, 700), trans = pick(4) != 0;
            // pick(14) gives 0..13, so the default branch covers only 13 and splits it between
            // lines and quadrilaterals.
            switch (pick(14)) {
            case 0: DrawImage(x, y, img, trans); break;
            case 1: DrawImageMirrored(x, y, img, trans); break;
            case 2:
                // The source rectangle can start at a negative position or reach past the picture,
                // which exercises the clamping of parts.
                DrawImagePart(x, y, coord(-5, 40), coord(-5, 40), coord(0, 50), coord(0, 50), img, trans,
                              pick(2));
                break;
            case 3: DrawImageStretched(x, y, coord(-100, 900), coord(-100, 700), img, trans); break;
            case 4:
                DrawImageStretchedF(x + 0.37f, y - 0.5f, x + coord(-300, 300) + 0.5f, y + coord(-300, 300),
                                    img, trans);
                break;
            case 5: DrawImageRotated(x, y, scales[pick(8)], angles[pick(8)], img, trans, pick(2)); break;
            case 6:
                // rng() / 1e8 reaches about 42.9 radians, so angles cover several turns.
                DrawImageRotatedF(x + 0.5f, y + 0.25f, (pick(40) + 1) / 10.0, rng() / 1e8, img, trans,
                                  pick(2));
                break;
            case 7:
                DrawImageRotatedAt(x, y, coord(-10, 40), coord(-10, 40), (pick(30) + 1) / 7.0,
                                   angles[pick(8)], img, trans, pick(2));
                break;
            case 8:
                DrawImageQuadF(x, y, x + coord(-200, 200), y + coord(-50, 50), x + coord(-200, 200),
                               y + coord(0, 200), x + coord(-50, 50), y + coord(-200, 200), img, trans);
                break;
            case 9: {
                // Two triangles from six vertices; positions can lie off screen, and texture
                // coordinates run from 0 to 1 in steps of 1/99.
                Vertex2D v[6];
                for (auto& vx : v)
                    vx = {float(coord(-100, 900)),
                          float(coord(-100, 700)),
                          pick(100) / 99.0f,
                          pick(100) / 99.0f,
                          uint8_t(pick(256)),
                          uint8_t(pick(256)),
                          255,
                          uint8_t(pick(256))};
                DrawTexturedTriangles(v, 2, img, trans);
                break;
            }
            // pick(1100) / 10.0 gives 0.0 to 109.9.
            case 10: DrawImagePieGauge(x, y, pick(1100) / 10.0, img); break;
            case 11: DrawBlendGraph(x, y, img, trans, mask, coord(-10, 300), coord(-2, 256)); break;
            case 12:
                DrawRectangle(x, y, coord(-100, 900), coord(-100, 700),
                              MakeScreenColor(pick(256), pick(256), pick(256)), pick(2));
                break;
            default:
                if (pick(2))
                    DrawLineSegment(x, y, coord(-100, 900), coord(-100, 700),
                                    MakeScreenColor(pick(256), pick(256), pick(256)), pick(4));
                else
                    DrawQuadrilateral(x, y, coord(-100, 900), coord(-100, 700), coord(-100, 900),
                                      coord(-100, 700), x + 5, y + 90,
                                      MakeScreenColor(pick(256), pick(256), pick(256)), pick(2));
                break;
            }
        }
        // A 12x9 block of random words, random alpha included, drawn near the centre with a row
        // stride of 12.
        uint32_t text[12 * 9];
        for (auto& p : text)
            p = rng();
        RenderDrawArgbPixels(395, 295, 12, 9, text, 12);
    }
};

TEST_F(Threads, BandedThreadsEqualTheReference) {
    MakeImages();
    SetRenderReferenceForTest(true);
    DrawScene();
    auto reference = Screen();
    SetRenderReferenceForTest(false);
    // More than half of the reference must be non-zero, so a blank screen cannot pass the
    // comparison.
    size_t nonBlack = 0;
    for (uint32_t p : reference)
        nonBlack += p != 0;
    EXPECT_GT(nonBlack, reference.size() / 2);
    for (int vector : {0, 1, 2})
        for (int threads : {1, 2, 3, 8}) {
            SetRenderVectorLevelForTest(vector);
            SetRenderThreadsForTest(threads);
            SetClipRect(0, 0, 800, 600);
            DrawScene();
            ExpectSameScreen(reference, vector, threads);
        }
}

} // namespace

namespace {

// Runs of pixels go through the vector blends, single pixels through the
// plain ones: every mode and parameter on long random runs must agree.
TEST_F(Threads, RunBlendsEqualPixelBlends) {
    // The 37x3 picture gets random alpha; the 800x8 background has its alpha bits cleared and is
    // drawn with trans 0.
    std::mt19937 rng(5);
    std::vector<uint32_t> px(37 * 3), back(800 * 8);
    for (auto& p : px)
        p = rng();
    for (auto& p : back)
        p = rng() & 0xFFFFFFu;
    // 37 is not a multiple of 2, 4, 8 or 16.
    int img = MakeImage(37, 3, px);
    int bg = MakeImage(800, 8, back, "bg.png");
    const int modes[] = {BLEND_MODE_NONE,          BLEND_MODE_ALPHA,    BLEND_MODE_ADD,
                         BLEND_MODE_SUBTRACT,      BLEND_MODE_MULTIPLY, BLEND_MODE_INVERT,
                         BLEND_MODE_MULTIPLY_ALPHA};
    std::vector<uint32_t> first;
    for (bool reference : {true, false}) {
        SetRenderReferenceForTest(reference);
        SetBlendMode(BLEND_MODE_NONE, 255);
        SetDrawTint(255, 255, 255);
        // 75 copies of the 8-row background cover all 600 rows.
        for (int y = 0; y < 600; y += 8)
            DrawImage(0, y, bg, 0);
        // 7 modes × 5 params × 2 trans values make 70 draws. x steps by 40 and wraps once x would
        // pass 760, so there are 20 per row, with rows 4 apart. A picture 37 wide and 3 tall
        // therefore never overlaps its neighbour, and the 70 draws fill rows at y 0, 4, 8 and 12.
        int x = 0, y = 0;
        for (int mode : modes)
            for (int param : {1, 64, 128, 254, 255})
                for (int trans : {0, 1}) {
                    SetBlendMode(mode, param);
                    // The first tint value follows the strength, so tint and strength change
                    // together.
                    SetDrawTint(param, 255, 200);
                    DrawImage(x, y, img, trans);
                    x += 40;
                    if (x + 40 > 800) {
                        x = 0;
                        y += 4;
                    }
                }
        // The first pass, with the reference renderer, keeps its screen; the second pass must
        // match it.
        if (reference)
            first = Screen();
        else
            EXPECT_EQ(Screen(), first);
    }
}

} // namespace

namespace {

// The benchmark's busy frame (many large bilinear ADD effects, tinted and
// turned, over tiles, sprites, shots and HUD pieces) through every vector
// level and thread count.
TEST_F(Threads, BusyFrameEqualsTheReference) {
    // Every benchmark picture must load, since the draw list refers to them by index into handles.
    std::vector<benchwork::Picture> pics = benchwork::MakePictures();
    int handles[benchwork::PIC_COUNT];
    for (int i = 0; i < benchwork::PIC_COUNT; i++) {
        const benchwork::Picture& p = pics[size_t(i)];
        handles[i] = MakeImage(p.width, p.height, p.argb, "b" + std::to_string(i) + ".png");
        ASSERT_GE(handles[i], 0);
    }
    // The draw list is built once and replayed unchanged for the reference and for each vector
    // level and thread count.
    std::vector<benchwork::Draw> list = benchwork::MakeDrawList();
    SetRenderReferenceForTest(true);
    benchwork::DrawWithPlatform(list, handles);
    auto reference = Screen();
    SetRenderReferenceForTest(false);
    for (int vector : {0, 1, 2})
        for (int threads : {1, 2, 4, 8}) {
            SetRenderVectorLevelForTest(vector);
            SetRenderThreadsForTest(threads);
            benchwork::DrawWithPlatform(list, handles);
            ExpectSameScreen(reference, vector, threads);
        }
}

// Turned and scaled sprites at the edges of what the span walker and the
// vector runs handle: angles a hair off the right angles, tiny and huge
// scales, mirrored, odd and one-texel sizes, pictures whose edge is
// transparent (the bilinear edge skip) or not, every blend the vector runs
// take, tinted or not, partly clipped by the screen and by a clip rectangle.
TEST_F(Threads, TurnedAndScaledEdgeCasesEqualTheReference) {
    // clearEdge makes the whole border fully transparent.
    struct Picture {
        int w, h;
        bool clearEdge;
    } pictures[] = {{1, 1, false}, {2, 2, false}, {3, 5, false}, {63, 1, false}, {1, 40, false},
                    {64, 64, true}, {17, 33, true}, {96, 31, false}};
    // Offsets from 1e-9 to 1e-6 keep angles just off the right angles instead of exactly on them.
    const double eps = 1e-9;
    const double angles[] = {0, eps, -eps, M_PI / 2, M_PI / 2 + eps, M_PI / 2 - 1e-6, M_PI, M_PI - eps,
                             3 * M_PI / 2, 3 * M_PI / 2 + 1e-7, 2 * M_PI - eps, 0.7, -2.3};
    const double scales[] = {0.01, 0.3, 1, 1.0001, 2.5, 4, 37};
    // Each entry pairs a blend mode with the trans flag it is drawn with.
    const int modes[][2] = {{BLEND_MODE_NONE, 0}, {BLEND_MODE_NONE, 1}, {BLEND_MODE_ALPHA, 1},
                            {BLEND_MODE_ADD, 1},  {BLEND_MODE_SUBTRACT, 1}, {BLEND_MODE_ADD, 0}};
    // This generator fills the pictures only; the draw lambda restarts its own generator from 77,
    // so every replay makes the same draws.
    std::mt19937 rng(31);
    for (size_t pi = 0; pi < std::size(pictures); pi++) {
        const Picture& pic = pictures[pi];
        std::vector<uint32_t> px(size_t(pic.w * pic.h));
        for (int y = 0; y < pic.h; y++)
            for (int x = 0; x < pic.w; x++) {
                uint32_t p = rng();
                // Alpha under 50 is cleared to fully transparent.
                if ((p >> 24) < 50) p &= 0x00FFFFFFu;
                bool edge = x == 0 || y == 0 || x == pic.w - 1 || y == pic.h - 1;
                if (pic.clearEdge && edge) p &= 0x00FFFFFFu;
                px[size_t(y * pic.w + x)] = p;
            }
        int img = MakeImage(pic.w, pic.h, px, "e" + std::to_string(pi) + ".png");
        auto draw = [&] {
            std::mt19937 r(77);
            SetClipRect(0, 0, 800, 600);
            SetBlendMode(BLEND_MODE_NONE, 255);
            SetDrawTint(255, 255, 255);
            ClearDrawTarget();
            int i = 0;
            for (double angle : angles)
                for (double scale : scales)
                    for (int mirror : {0, 1})
                        for (int sampling : {SAMPLING_NEAREST, SAMPLING_BILINEAR}) {
                            // i counts every draw, so the six mode pairs take turns through the
                            // loops.
                            const int* mode = modes[i++ % std::size(modes)];
                            // Strength runs from 100 to 255.
                            SetBlendMode(mode[0], 100 + int(r() % 156));
                            SetSamplingMode(sampling);
                            // The second r() % 8 runs only when the first test fails, so how many
                            // values are drawn varies from step to step but stays the same on
                            // every replay.
                            if (r() % 3 == 0)
                                SetDrawTint(int(r() % 256), int(r() % 256), int(r() % 256));
                            else
                                SetDrawTint(255, 255, 255);
                            if (r() % 8 == 0)
                                SetClipRect(int(r() % 300), int(r() % 200), 400 + int(r() % 400), 300 + int(r() % 300));
                            else if (r() % 8 == 0)
                                SetClipRect(0, 0, 800, 600);
                            // Positions from -50 to 849, plus a fraction of 0, 0.25, 0.5 or 0.75.
                            float x = float(int(r() % 900) - 50) + float(r() % 4) * 0.25f;
                            float y = float(int(r() % 700) - 50) + float(r() % 4) * 0.25f;
                            DrawImageRotatedF(x, y, scale, angle, img, mode[1], mirror);
                        }
            // Parts of the picture (their own edges decide the edge skip) and
            // stretches onto fractional rectangles, flipped ones included.
            SetSamplingMode(SAMPLING_BILINEAR);
            for (int k = 0; k < 24; k++) {
                const int* mode = modes[k % std::size(modes)];
                SetBlendMode(mode[0], 128 + k);
                // sx lies in 0..w-1 and the part width in 1..w-sx, so the part always fits inside
                // the picture; for w = 3 and sx = 2 the width can only be 1. Heights work the same
                // way.
                int sx = int(r() % uint32_t(pic.w)), sy = int(r() % uint32_t(pic.h));
                int x = int(r() % 820) - 10, y = int(r() % 620) - 10;
                DrawImagePart(x, y, sx, sy, 1 + int(r() % uint32_t(pic.w - sx)), 1 + int(r() % uint32_t(pic.h - sy)), img,
                              mode[1], k & 1);
                // The offsets run from -199.63 to 199.37 and from -149.5 to 149.5. A negative one
                // puts the far corner before the near one, which flips the stretch.
                float w = float(int(r() % 400) - 200) + 0.37f, h = float(int(r() % 300) - 150) + 0.5f;
                DrawImageStretchedF(float(x) + 0.25f, float(y) + 0.75f, float(x) + w, float(y) + h, img, mode[1]);
            }
        };
        // A new reference is drawn for each picture, because the scene depends on that picture's
        // pixels.
        SetRenderReferenceForTest(true);
        draw();
        auto reference = Screen();
        SetRenderReferenceForTest(false);
        for (int vector : {0, 1, 2})
            for (int threads : {1, 3}) {
                SetRenderVectorLevelForTest(vector);
                SetRenderThreadsForTest(threads);
                draw();
                ExpectSameScreen(reference, vector, threads, std::to_string(pic.w) + "x" + std::to_string(pic.h));
            }
    }
}

} // namespace
