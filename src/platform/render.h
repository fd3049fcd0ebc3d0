// Inside the software renderer: the recorded draw commands and the
// rasteriser that replays them. Not for game code.
//
// Drawing calls only record a command; the picture is made when something
// needs it (GetBackBufferPixels, a capture, a screenshot, a present, a change
// of draw target, a release). The target is cut into horizontal bands that
// worker threads fill, each band replaying every command in draw order, so
// the result equals drawing everything in one thread.
//
// Geometry, one rule for every form: pixel (px, py) is sampled at
// (px + 0.5, py + 0.5) moved up-left by an infinitesimal amount (first
// left, then up). A pixel is covered when that point lies inside the shape,
// and a texture is read at the texel that contains that point. So a point
// exactly on a left or top edge belongs to the neighbour, one on a right or
// bottom edge to the shape, and two shapes that share an edge never both
// cover a pixel. Texture coordinates are 16.16 fixed point, taken per row
// from the exact affine map and stepped per pixel.
#pragma once

#include <cstdint>

enum : uint8_t {
    CMD_SPRITE,   // an image under an affine map (every image draw but quads and triangles)
    CMD_TRIANGLE, // a textured or solid triangle (quads, triangle lists, filled quadrilaterals, thick lines)
    CMD_FILL,     // a solid rectangle
    CMD_LINE,     // a one-pixel line, end point excluded
    CMD_CLEAR,    // the whole target to one value, no blending
};

// Blend as applied (the game's modes after trans and param are folded in).
enum : uint8_t {
    PIX_COPY, // source replaces destination
    PIX_ALPHA,
    PIX_ADD,
    PIX_SUBTRACT,
    PIX_MULTIPLY,
    PIX_INVERT,
    PIX_MULTIPLY_ALPHA,
};

enum : uint8_t {
    SHADE_PLAIN,
    SHADE_MASK, // opacity from a transition mask at image-local pixels
    SHADE_PIE,  // only the sector clockwise from 12 o'clock
};

// value(px, py) = round((base + (py + 0.5) * perY) * 65536) - bias + px * step:
// the 16.16 value at the sample point of (px, py). base already holds the
// half-pixel term of x.
struct RowLinear {
    double base = 0, perY = 0;
    int64_t step = 0, bias = 0;
};

struct DrawCmd {
    uint8_t kind = CMD_FILL;
    uint8_t pix = PIX_COPY;
    uint8_t shade = SHADE_PLAIN;
    uint8_t bilinear = 0;
    uint8_t opaqueSource = 0;                         // trans 0: texel alpha read as 255
    uint8_t vertexColour = 0;                         // triangles: the interpolated colour multiplies
    uint8_t tinted = 0;                               // tint differs from white
    uint8_t param = 255;                              // blend parameter, 0-255
    uint8_t clearFrame = 0;                           // bilinear: the texture's edge texels are all alpha 0
    uint8_t tint[3] = {255, 255, 255};                // r, g, b
    int32_t top = 0, bottom = 0, left = 0, right = 0; // covered box, clipped; [top, bottom) x [left, right)
    // Texture (nullptr for solid shapes, which use colour).
    const uint32_t* tex = nullptr;
    int32_t texPitch = 0, texW = 0, texH = 0;
    uint32_t colour = 0; // 0xAARRGGBB for solid shapes; the raw value for CMD_CLEAR
    RowLinear u, v;
    RowLinear vc[4]; // vertex colour b, g, r, a (0-255 in 16.16)
    // Triangle edges: E = a * sx + b * sy + c in 1/256 pixel units; inside
    // where E > 0, or E == 0 when tie is set.
    int64_t edgeA[3] = {}, edgeB[3] = {}, edgeC[3] = {};
    uint8_t edgeTie[3] = {};
    // One-pixel line.
    int32_t lineX0 = 0, lineY0 = 0, lineX1 = 0, lineY1 = 0;
    // Transparent parts of the texture (bilinear draws of a whole image,
    // sprites and textured triangles, under ALPHA, ADD and SUBTRACT only).
    // Pixels whose first tap lies outside columns tapBox[0]-tapBox[2] and
    // rows tapBox[1]-tapBox[3], or outside every one of the tapRectCount
    // rectangles of tapRects (as ImageAlpha's rects), or in a tile that
    // clearTiles marks (tileCols per row) read only texels of alpha 0. They
    // draw nothing under those blends, so the span walker may pass over
    // them. The tap box also lies inside the texture's first taps with every
    // tap on the texture.
    uint8_t hasTapBox = 0;
    int32_t tapBox[4] = {};
    const int32_t* tapRects = nullptr;
    int32_t tapRectCount = 0;
    const uint8_t* clearTiles = nullptr;
    int32_t tileCols = 0;
    // Mask shading.
    const uint8_t* mask = nullptr;
    int32_t maskW = 0, maskH = 0, maskDiv = 1, maskBorderTerm = 0;
    // Pie shading.
    double pieCx = 0, pieCy = 0, pieSweep = 0;
};

struct RenderTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
};

// Rasterises commands into the target. threads <= 1 runs in the caller.
void RasteriseCommands(const DrawCmd* cmds, int count, const RenderTarget& target, int threads);
// The plain per-pixel definition of the same picture (tests compare against it).
void RasteriseCommandsReference(const DrawCmd* cmds, int count, const RenderTarget& target);
// Stops the worker threads (tests, shutdown).
void StopRenderWorkers();

// The fused vector run of a plain sprite (render_span.cpp) under COPY,
// ALPHA, ADD or SUBTRACT: n pixels from dst on, the first sampled at (u, v)
// (16.16, as the span walker steps them). Bilinear runs must have every tap
// inside the texture. False (nothing drawn) when vector runs are off.
bool SpriteRunVector(const DrawCmd& c, int64_t u, int64_t v, uint32_t* dst, int n);

// The integer arithmetic every blend and tint uses: x * y / 255 rounded to
// nearest, exact for x, y in 0-255 (t = x * y).
inline uint32_t Div255(uint32_t t) {
    return (t + 128 + ((t + 128) >> 8)) >> 8;
}

// ---------------------------------------------------------------- test hooks
// 0 = take the thread count from PlatformOptions.renderThreads.
void SetRenderThreadsForTest(int threads);
// Widest vector runs to use: 0 none (the per-pixel span walker only),
// 1 SSE2, 2 AVX2; -1 the best the processor has.
void SetRenderVectorLevelForTest(int level);
// Draw through the plain reference rasteriser instead of the banded one.
void SetRenderReferenceForTest(bool on);
// The timedemo's profile: while a sink is set, every flush rasterises its
// commands one at a time over the whole target in the calling thread (the
// same pixels: each band replays the commands in order anyway) and hands
// each command with the nanoseconds it took to the sink. Null turns it off.
using RenderProfileSink = void (*)(void* user, const DrawCmd& c, int64_t ns);
void SetRenderProfileForTest(RenderProfileSink sink, void* user);
// One command over the whole target in the caller's thread (the profile's step).
void RasteriseCommandAlone(const DrawCmd& c, const RenderTarget& target);

// Rasterises everything recorded so far (before a release, a capture, a
// read of the pixels).
void FlushDrawing();
// Drops everything recorded so far unrasterised (a soak's unshown frame).
void DiscardDrawing();
// Called after images are released: a released draw target gives way to the
// back buffer.
void RenderForgetReleasedTarget();
