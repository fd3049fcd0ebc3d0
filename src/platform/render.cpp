// The drawing calls: drawing state, the mapping of every draw form onto a
// recorded command, the draw-call log and the flush.
//
// Choices made where the blend table leaves room:
// - trans 1 honours alpha: in BLEND_MODE_NONE a trans-1 draw blends by the
//   source alpha at full strength (so keyed pixels stay invisible); trans 0
//   reads every texel as opaque and NONE then copies.
// - MULTIPLY and INVERT follow their equations without alpha, except that a
//   fully transparent texel draws nothing.
// - Solid shapes (rectangles, quadrilaterals, lines) are opaque sources of
//   their colour, tinted.
#include "platform/render.h"
#include "platform/image.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/platform_host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

// ---------------------------------------------------------------- state
static uint32_t g_backBuffer[SCREEN_WIDTH * SCREEN_HEIGHT];
static int g_blendMode = BLEND_MODE_NONE, g_blendParam = 255;
static int g_tint[3] = {255, 255, 255};
static int g_sampling = SAMPLING_NEAREST;
static int g_clip[4] = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
static int g_target = DRAW_TARGET_BACK_BUFFER;
static std::vector<DrawCmd> g_cmds;
static bool g_logOn = false;
static std::vector<DrawLogEntry> g_log;
static int g_threadsForTest = 0;
static bool g_referenceForTest = false;
static RenderProfileSink g_profileSink = nullptr;
static void* g_profileUser = nullptr;

// Copied pixels of RenderDrawArgbPixels live until the next flush in large
// chunks that are kept from frame to frame, so recording a draw allocates
// nothing once the first frames have warmed the chunks up.
enum { ARENA_CHUNK = 1 << 18 };
struct ArenaChunk {
    std::unique_ptr<uint32_t[]> data;
    size_t size = 0, used = 0;
};
static std::vector<ArenaChunk> g_arena;
static size_t g_arenaChunk = 0;

static uint32_t* ArenaAlloc(size_t n) {
    while (g_arenaChunk < g_arena.size()) {
        ArenaChunk& c = g_arena[g_arenaChunk];
        if (c.size - c.used >= n) {
            c.used += n;
            return c.data.get() + c.used - n;
        }
        g_arenaChunk++;
    }
    ArenaChunk c;
    c.size = std::max<size_t>(n, ARENA_CHUNK);
    c.data.reset(new uint32_t[c.size]);
    c.used = n;
    g_arena.push_back(std::move(c));
    g_arenaChunk = g_arena.size() - 1;
    return g_arena.back().data.get();
}

static RenderTarget CurrentTarget() {
    RenderTarget t;
    ImageView view;
    if (g_target != DRAW_TARGET_BACK_BUFFER && LookupImage(g_target, &view)) {
        t.pixels = view.pixels;
        t.pitch = view.pitch;
        t.width = view.width;
        t.height = view.height;
    } else {
        t.pixels = g_backBuffer;
        t.pitch = t.width = SCREEN_WIDTH;
        t.height = SCREEN_HEIGHT;
    }
    return t;
}

static int RenderThreadCount() {
    int n = g_threadsForTest > 0 ? g_threadsForTest : GetPlatformOptions().renderThreads;
    if (n <= 0) n = int(std::thread::hardware_concurrency());
    return std::clamp(n, 1, 8);
}

static void RasteriseProfiled(const RenderTarget& t) {
    using Clock = std::chrono::steady_clock;
    for (const DrawCmd& c : g_cmds) {
        const Clock::time_point start = Clock::now();
        RasteriseCommandAlone(c, t);
        const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
        g_profileSink(g_profileUser, c, ns);
    }
}

void FlushDrawing() {
    if (!g_cmds.empty()) {
        RenderTarget t = CurrentTarget();
        if (g_referenceForTest)
            RasteriseCommandsReference(g_cmds.data(), int(g_cmds.size()), t);
        else if (g_profileSink)
            RasteriseProfiled(t);
        else
            RasteriseCommands(g_cmds.data(), int(g_cmds.size()), t, RenderThreadCount());
        g_cmds.clear();
        if (g_target != DRAW_TARGET_BACK_BUFFER) ImagePixelsChanged(g_target);
    }
    for (ArenaChunk& c : g_arena)
        c.used = 0;
    g_arenaChunk = 0;
}

void DiscardDrawing() {
    g_cmds.clear();
    for (ArenaChunk& c : g_arena)
        c.used = 0;
    g_arenaChunk = 0;
}

// A long run of draws without a present still has bounded memory.
static void PushCommand(const DrawCmd& c) {
    g_cmds.push_back(c);
    if (g_cmds.size() >= 65536) FlushDrawing();
}

const uint32_t* GetBackBufferPixels() {
    if (g_target == DRAW_TARGET_BACK_BUFFER) FlushDrawing();
    return g_backBuffer;
}

void SetRenderThreadsForTest(int threads) {
    g_threadsForTest = threads;
}
void SetRenderProfileForTest(RenderProfileSink sink, void* user) {
    FlushDrawing();
    g_profileSink = sink;
    g_profileUser = user;
}
void SetRenderReferenceForTest(bool on) {
    FlushDrawing();
    g_referenceForTest = on;
}

void ResetRenderState() {
    g_cmds.clear();
    FlushDrawing();
    ResetImageStore();
    std::fill(std::begin(g_backBuffer), std::end(g_backBuffer), 0u);
    g_blendMode = BLEND_MODE_NONE;
    g_blendParam = 255;
    g_tint[0] = g_tint[1] = g_tint[2] = 255;
    g_sampling = SAMPLING_NEAREST;
    g_target = DRAW_TARGET_BACK_BUFFER;
    g_clip[0] = g_clip[1] = 0;
    g_clip[2] = SCREEN_WIDTH;
    g_clip[3] = SCREEN_HEIGHT;
    g_logOn = false;
    g_log.clear();
    g_threadsForTest = 0;
    g_referenceForTest = false;
    g_profileSink = nullptr;
    g_profileUser = nullptr;
}

// ---------------------------------------------------------------- draw-call log
// Every drawing call logs itself before it checks anything, so a call on a
// bad handle shows too. x, y are the call's first point; a, b, c, d:
//   DrawImagePart           srcX, srcY, w, h
//   DrawImageStretched(F)   x2, y2
//   DrawImageRotated(F)     scale, angle, mirror
//   DrawImageRotatedAt(F)   pivotX, pivotY, scale, angle
//   DrawImageQuad(F)        x2, y2, x3, y3
//   DrawTexturedTriangles   triangle count (x, y of the first vertex)
//   DrawImagePieGauge       percent
//   DrawBlendGraph          mask, border, range
//   DrawRectangle           x2, y2, fill (handle -1, colour)
//   DrawQuadrilateral       x2, y2, x3, y3 (handle -1, colour)
//   DrawLineSegment         x2, y2, thickness (handle -1, colour)
void EnableDrawLog(bool on) {
    g_logOn = on;
}
const std::vector<DrawLogEntry>& GetDrawLog() {
    return g_log;
}
void ClearDrawLog() {
    g_log.clear();
}

void RenderLogDrawCall(const char* op, int handle, double x, double y, double a, double b, double c, double d,
                       uint32_t colour) {
    if (!g_logOn) return;
    DrawLogEntry e;
    e.op = op;
    e.handle = handle;
    e.x = x;
    e.y = y;
    e.a = a;
    e.b = b;
    e.c = c;
    e.d = d;
    e.blendMode = g_blendMode;
    e.blendParam = g_blendParam;
    e.tintR = g_tint[0];
    e.tintG = g_tint[1];
    e.tintB = g_tint[2];
    e.sampling = g_sampling;
    e.colour = colour;
    g_log.push_back(std::move(e));
}

// After a release: a draw target that went away gives way to the back buffer.
void RenderForgetReleasedTarget() {
    ImageView view;
    if (g_target != DRAW_TARGET_BACK_BUFFER && !LookupImage(g_target, &view)) {
        g_target = DRAW_TARGET_BACK_BUFFER;
        g_clip[0] = g_clip[1] = 0;
        g_clip[2] = SCREEN_WIDTH;
        g_clip[3] = SCREEN_HEIGHT;
    }
}

// ---------------------------------------------------------------- state calls
int SetHardwarePrimitives(int) {
    return 0;
}

int SetDrawTarget(int target) {
    if (target == g_target) return 0;
    ImageView view;
    if (target != DRAW_TARGET_BACK_BUFFER && !LookupImage(target, &view)) return -1;
    FlushDrawing();
    g_target = target;
    RenderTarget t = CurrentTarget();
    g_clip[0] = g_clip[1] = 0;
    g_clip[2] = t.width;
    g_clip[3] = t.height;
    return 0;
}

int SetClipRect(int x1, int y1, int x2, int y2) {
    g_clip[0] = x1;
    g_clip[1] = y1;
    g_clip[2] = x2;
    g_clip[3] = y2;
    return 0;
}

int ClearDrawTarget() {
    // Everything queued for this target would be covered: drop it.
    g_cmds.clear();
    RenderTarget t = CurrentTarget();
    DrawCmd c;
    c.kind = CMD_CLEAR;
    c.colour = t.pixels == g_backBuffer ? 0u : 0xFF000000u;
    c.bottom = t.height;
    c.right = t.width;
    PushCommand(c);
    return 0;
}

ScreenColor MakeScreenColor(int r, int g, int b) {
    return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

int SetBlendMode(int mode, int param) {
    switch (mode) {
    case BLEND_MODE_NONE:
    case BLEND_MODE_ALPHA:
    case BLEND_MODE_ADD:
    case BLEND_MODE_SUBTRACT:
    case BLEND_MODE_MULTIPLY:
    case BLEND_MODE_INVERT:
    case BLEND_MODE_MULTIPLY_ALPHA: break;
    default: return -1;
    }
    g_blendMode = mode;
    g_blendParam = std::clamp(param, 0, 255);
    return 0;
}

int SetDrawTint(int r, int g, int b) {
    g_tint[0] = std::clamp(r, 0, 255);
    g_tint[1] = std::clamp(g, 0, 255);
    g_tint[2] = std::clamp(b, 0, 255);
    return 0;
}

int SetSamplingMode(int mode) {
    if (mode != SAMPLING_NEAREST && mode != SAMPLING_BILINEAR) return -1;
    g_sampling = mode;
    return 0;
}

// ---------------------------------------------------------------- command building
// The blend, tint and clip in force, folded for one draw. False when the
// draw cannot change a pixel (parameter 0 in a mode that scales by it).
static bool BeginCommand(DrawCmd* c, bool textured, bool trans, bool masked) {
    const RenderTarget t = CurrentTarget();
    c->top = std::max(g_clip[1], 0);
    c->bottom = std::min(g_clip[3], t.height);
    c->left = std::max(g_clip[0], 0);
    c->right = std::min(g_clip[2], t.width);
    if (c->top >= c->bottom || c->left >= c->right) return false;
    c->param = uint8_t(g_blendParam);
    switch (g_blendMode) {
    case BLEND_MODE_NONE:
        c->pix = (textured && (trans || masked)) ? PIX_ALPHA : PIX_COPY;
        c->param = 255;
        break;
    case BLEND_MODE_ALPHA: c->pix = PIX_ALPHA; break;
    case BLEND_MODE_ADD: c->pix = PIX_ADD; break;
    case BLEND_MODE_SUBTRACT: c->pix = PIX_SUBTRACT; break;
    case BLEND_MODE_MULTIPLY: c->pix = PIX_MULTIPLY; break;
    case BLEND_MODE_INVERT: c->pix = PIX_INVERT; break;
    default: c->pix = PIX_MULTIPLY_ALPHA; break;
    }
    bool scalesByParam =
        c->pix == PIX_ALPHA || c->pix == PIX_ADD || c->pix == PIX_SUBTRACT || c->pix == PIX_MULTIPLY_ALPHA;
    if (scalesByParam && c->param == 0) return false;
    for (int k = 0; k < 3; k++)
        c->tint[k] = uint8_t(g_tint[k]);
    c->tinted = (g_tint[0] & g_tint[1] & g_tint[2]) != 255;
    c->bilinear = g_sampling == SAMPLING_BILINEAR;
    c->opaqueSource = !trans;
    return true;
}

static uint32_t TintedColour(ScreenColor colour) {
    uint32_t r = Div255(((colour >> 16) & 255) * uint32_t(g_tint[0]));
    uint32_t g = Div255(((colour >> 8) & 255) * uint32_t(g_tint[1]));
    uint32_t b = Div255((colour & 255) * uint32_t(g_tint[2]));
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Limits that keep every 16.16 value inside 64 bits: a texture step of
// 2^24 texels per pixel means the picture is thinner than a thousandth of a
// pixel, and such a draw is dropped.
static const double MAX_TEXELS_PER_PIXEL = 16777216.0;
static const double MAX_COORD = 1048576.0;

// When sampling, the texel is the one holding the shifted sample point, so a
// value exactly on a texel edge goes to the lower texel when the coordinate
// grows to the right (or, when it does not change along the row, downward).
static RowLinear MakeRowLinear(double atOrigin, double perX, double perY, bool texture) {
    RowLinear l;
    l.base = atOrigin + 0.5 * perX;
    l.perY = perY;
    l.step = std::llround(perX * 65536.0);
    int64_t stepY = std::llround(perY * 65536.0);
    l.bias = (texture && (l.step > 0 || (l.step == 0 && stepY > 0))) ? 1 : 0;
    return l;
}

static bool ClipBox(DrawCmd* c, double minX, double minY, double maxX, double maxY) {
    if (!(minX >= -MAX_COORD && maxX <= MAX_COORD && minY >= -MAX_COORD && maxY <= MAX_COORD)) {
        // Far outside, or not a number: clip in double first.
        if (!(maxX >= c->left && minX <= c->right && maxY >= c->top && minY <= c->bottom)) return false;
        minX = std::max(minX, -MAX_COORD);
        minY = std::max(minY, -MAX_COORD);
        maxX = std::min(maxX, MAX_COORD);
        maxY = std::min(maxY, MAX_COORD);
    }
    c->left = std::max(c->left, int(std::floor(minX)) - 1);
    c->right = std::min(c->right, int(std::ceil(maxX)) + 1);
    c->top = std::max(c->top, int(std::floor(minY)) - 1);
    c->bottom = std::min(c->bottom, int(std::ceil(maxY)) + 1);
    return c->left < c->right && c->top < c->bottom;
}

// True when every texel on the edge of the w x h picture has alpha 0: a
// bilinear sample that has to repeat edge texels is then transparent.
static bool FrameIsClear(const uint32_t* tex, int pitch, int w, int h) {
    const uint32_t* last = tex + size_t(h - 1) * size_t(pitch);
    for (int x = 0; x < w; x++)
        if ((tex[x] | last[x]) >> 24) return false;
    for (int y = 0; y < h; y++)
        if ((tex[size_t(y) * size_t(pitch)] | tex[size_t(y) * size_t(pitch) + size_t(w - 1)]) >> 24) return false;
    return true;
}

// True when no sample of the picture can move a pixel at the draw's
// strength and tint. Under ALPHA that is when the alpha factor,
// Div255(alpha x param), is 0 for the highest alpha; under ADD and SUBTRACT
// when the amount added or taken away, Div255(tinted channel x factor), is 0
// for the brightest channel with the strongest tint. A bilinear sample never
// exceeds its highest tap, channel by channel, so the picture's highest
// values bound every sample.
static bool DrawsNothing(const DrawCmd& c, const ImageAlpha& a) {
    const uint32_t factor = Div255(uint32_t(a.maxAlpha) * c.param);
    if (c.pix == PIX_ALPHA || factor == 0) return factor == 0;
    const uint32_t tint = c.tinted ? std::max({c.tint[0], c.tint[1], c.tint[2]}) : 255u;
    return Div255(Div255(uint32_t(a.maxColour) * tint) * factor) == 0;
}

// Sets the transparency summary of a draw of the texture tex (w x h): the
// image's own when tex is the whole of it (alphaHandle, 0 otherwise) and
// the draw may pass over transparent texels (bilinear, honouring
// transparency, plain shading, under ALPHA, ADD or SUBTRACT), else only
// whether the edge is clear. Never for a picture that the queued draws may
// still change (the draw target itself). False when the draw cannot change
// a pixel.
static bool SetTransparency(DrawCmd* c, const uint32_t* tex, int pitch, int w, int h, int alphaHandle) {
    const RenderTarget target = CurrentTarget();
    uintptr_t at = uintptr_t(tex), first = uintptr_t(target.pixels);
    bool isTarget = at >= first && at < first + size_t(target.height) * size_t(target.pitch) * 4;
    // Pixels whose taps are all transparent change nothing under these
    // blends, so a bilinear draw may pass over them.
    const bool passesClear = c->bilinear && !isTarget && !c->opaqueSource && c->shade == SHADE_PLAIN &&
                             (c->pix == PIX_ALPHA || c->pix == PIX_ADD || c->pix == PIX_SUBTRACT);
    const ImageAlpha* alpha = passesClear && alphaHandle > 0 ? GetImageAlpha(alphaHandle) : nullptr;
    if (alpha) {
        if (!alpha->any || DrawsNothing(*c, *alpha))
            return false; // nothing but transparent or too faint texels
        c->clearFrame = alpha->frameClear;
        if (!alpha->rects.empty()) {
            c->tapRects = alpha->rects.data();
            c->tapRectCount = int32_t(alpha->rects.size() / 4);
        } else {
            c->clearTiles = alpha->clearTiles.data();
            c->tileCols = alpha->cols;
        }
        // First taps that read a texel above alpha 0 and have every tap on
        // the picture (the box then also does the span walker's job of
        // keeping the taps inside).
        c->hasTapBox = w >= 2 && h >= 2;
        c->tapBox[0] = std::max(alpha->box[0] - 1, 0);
        c->tapBox[1] = std::max(alpha->box[1] - 1, 0);
        c->tapBox[2] = std::min(alpha->box[2], w - 2);
        c->tapBox[3] = std::min(alpha->box[3], h - 2);
        // One rectangle holding the whole tap box (a picture opaque inside a
        // clear margin) leaves out nothing the box does not.
        const int32_t* t = c->tapRects;
        if (c->tapRectCount == 1 && c->hasTapBox && t[0] <= c->tapBox[0] && t[1] <= c->tapBox[1] &&
            t[2] >= c->tapBox[2] && t[3] >= c->tapBox[3]) {
            c->tapRects = nullptr;
            c->tapRectCount = 0;
        }
    } else {
        c->clearFrame = c->bilinear && !isTarget && FrameIsClear(tex, pitch, w, h);
    }
    return true;
}

// An image (or part of one) under the forward map
//   screen = o + u * ex + v * ey,  u in [0, w], v in [0, h] texels.
// alphaHandle: the image when tex is the whole of it (0 otherwise), whose
// transparent parts a bilinear draw may then pass over.
static void RecordSprite(DrawCmd c, const uint32_t* tex, int pitch, int w, int h, double ox, double oy,
                         double exx, double exy, double eyx, double eyy, int alphaHandle = 0) {
    if (w <= 0 || h <= 0) return;
    double xs[4] = {ox, ox + w * exx, ox + h * eyx, ox + w * exx + h * eyx};
    double ys[4] = {oy, oy + w * exy, oy + h * eyy, oy + w * exy + h * eyy};
    double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    if (!std::isfinite(minX + maxX + minY + maxY)) return;
    double det = exx * eyy - exy * eyx;
    if (det == 0 || !std::isfinite(det)) return;
    double dudx = eyy / det, dudy = -eyx / det, dvdx = -exy / det, dvdy = exx / det;
    if (!(std::fabs(dudx) < MAX_TEXELS_PER_PIXEL && std::fabs(dudy) < MAX_TEXELS_PER_PIXEL &&
          std::fabs(dvdx) < MAX_TEXELS_PER_PIXEL && std::fabs(dvdy) < MAX_TEXELS_PER_PIXEL))
        return;
    if (!ClipBox(&c, minX, minY, maxX, maxY)) return;
    c.kind = CMD_SPRITE;
    if (!SetTransparency(&c, tex, pitch, w, h, alphaHandle)) return;
    if (c.hasTapBox && c.clearFrame) {
        // Only pixels whose first tap falls in the tap box are drawn: keep
        // the box's outline on the screen, with two pixels to spare (the
        // rows themselves are narrowed exactly).
        double bu[2] = {c.tapBox[0] + 0.5, c.tapBox[2] + 1.5}, bv[2] = {c.tapBox[1] + 0.5, c.tapBox[3] + 1.5};
        double bx[4], by[4];
        for (int k = 0; k < 4; k++) {
            bx[k] = ox + bu[k & 1] * exx + bv[k >> 1] * eyx;
            by[k] = oy + bu[k & 1] * exy + bv[k >> 1] * eyy;
        }
        if (!ClipBox(&c, *std::min_element(bx, bx + 4) - 2, *std::min_element(by, by + 4) - 2,
                     *std::max_element(bx, bx + 4) + 2, *std::max_element(by, by + 4) + 2))
            return;
    }
    c.tex = tex;
    c.texPitch = pitch;
    c.texW = w;
    c.texH = h;
    c.u = MakeRowLinear(-(dudx * ox + dudy * oy), dudx, dudy, true);
    c.v = MakeRowLinear(-(dvdx * ox + dvdy * oy), dvdx, dvdy, true);
    PushCommand(c);
}

static void RecordImage(int handle, bool trans, double ox, double oy, double exx, double exy, double eyx,
                        double eyy) {
    ImageView view;
    DrawCmd c;
    if (!LookupImage(handle, &view) || !BeginCommand(&c, true, trans, false)) return;
    RecordSprite(c, view.pixels, view.pitch, view.width, view.height, ox, oy, exx, exy, eyx, eyy, handle);
}

// Scaled by scale and turned by angle (clockwise on the screen) about the
// image point (pu, pv), which lands on (x, y). A mirrored draw has the same
// outline; only the picture inside is flipped left-right.
static void RecordRotated(int handle, bool trans, bool mirror, double x, double y, double pu, double pv,
                          double scale, double angle, bool pivotIsCentre) {
    ImageView view;
    if (!LookupImage(handle, &view) || scale == 0) return;
    if (pivotIsCentre) {
        pu = view.width / 2.0;
        pv = view.height / 2.0;
    }
    double cs = std::cos(angle) * scale, sn = std::sin(angle) * scale;
    double exx = cs, exy = sn, eyx = -sn, eyy = cs;
    double ox = x - pu * exx - pv * eyx, oy = y - pu * exy - pv * eyy;
    if (mirror) {
        ox += view.width * exx;
        oy += view.width * exy;
        exx = -exx;
        exy = -exy;
    }
    RecordImage(handle, trans, ox, oy, exx, exy, eyx, eyy);
}

struct TriVertex {
    double x, y, u, v;
    uint32_t col[4]; // b, g, r, a
};

// One triangle; vertices are snapped to 1/256 pixel, and edges, texture
// coordinates and colours are all taken from the snapped positions.
static void RecordTriangle(DrawCmd c, TriVertex p0, TriVertex p1, TriVertex p2) {
    TriVertex* p[3] = {&p0, &p1, &p2};
    int64_t X[3], Y[3];
    for (int k = 0; k < 3; k++) {
        if (!(std::fabs(p[k]->x) <= MAX_COORD && std::fabs(p[k]->y) <= MAX_COORD)) return;
        X[k] = std::llround(p[k]->x * 256.0);
        Y[k] = std::llround(p[k]->y * 256.0);
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
    }
    for (int k = 0; k < 3; k++) {
        int a = k, b = (k + 1) % 3;
        c.edgeA[k] = -(Y[b] - Y[a]);
        c.edgeB[k] = X[b] - X[a];
        c.edgeC[k] = -(c.edgeA[k] * X[a] + c.edgeB[k] * Y[a]);
        // A point on the edge is inside when moving it left (then up) enters.
        c.edgeTie[k] = c.edgeA[k] < 0 || (c.edgeA[k] == 0 && c.edgeB[k] < 0);
    }
    double minX = double(*std::min_element(X, X + 3)) / 256.0,
           maxX = double(*std::max_element(X, X + 3)) / 256.0;
    double minY = double(*std::min_element(Y, Y + 3)) / 256.0,
           maxY = double(*std::max_element(Y, Y + 3)) / 256.0;
    if (!ClipBox(&c, minX, minY, maxX, maxY)) return;
    double x0 = double(X[0]) / 256.0, y0 = double(Y[0]) / 256.0;
    double x1 = double(X[1]) / 256.0 - x0, y1 = double(Y[1]) / 256.0 - y0;
    double x2 = double(X[2]) / 256.0 - x0, y2 = double(Y[2]) / 256.0 - y0;
    double det = x1 * y2 - x2 * y1;
    auto plane = [&](double q0, double q1, double q2, bool texture, RowLinear* out) {
        double dx = ((q1 - q0) * y2 - (q2 - q0) * y1) / det;
        double dy = ((q2 - q0) * x1 - (q1 - q0) * x2) / det;
        double atOrigin = q0 - dx * x0 - dy * y0;
        if (!(std::fabs(dx) < MAX_TEXELS_PER_PIXEL && std::fabs(dy) < MAX_TEXELS_PER_PIXEL &&
              std::fabs(atOrigin) < MAX_TEXELS_PER_PIXEL * MAX_COORD))
            return false;
        *out = MakeRowLinear(atOrigin, dx, dy, texture);
        return true;
    };
    c.kind = CMD_TRIANGLE;
    if (c.tex) {
        if (!plane(p[0]->u, p[1]->u, p[2]->u, true, &c.u) || !plane(p[0]->v, p[1]->v, p[2]->v, true, &c.v))
            return;
        c.vertexColour = 0;
        for (int k = 0; k < 3; k++)
            for (int ch = 0; ch < 4; ch++)
                if (p[k]->col[ch] != 255) c.vertexColour = 1;
        if (c.vertexColour)
            for (int ch = 0; ch < 4; ch++)
                plane(p[0]->col[ch], p[1]->col[ch], p[2]->col[ch], false, &c.vc[ch]);
    }
    PushCommand(c);
}

static void RecordSolidTriangle(const DrawCmd& c, double ax, double ay, double bx, double by, double cx,
                                double cy) {
    RecordTriangle(c, {ax, ay, 0, 0, {255, 255, 255, 255}}, {bx, by, 0, 0, {255, 255, 255, 255}},
                   {cx, cy, 0, 0, {255, 255, 255, 255}});
}

static bool BeginSolid(DrawCmd* c, ScreenColor colour) {
    if (!BeginCommand(c, false, true, false)) return false;
    c->colour = TintedColour(colour);
    return true;
}

static void RecordFill(DrawCmd c, int x1, int y1, int x2, int y2) {
    c.kind = CMD_FILL;
    c.left = std::max(c.left, x1);
    c.top = std::max(c.top, y1);
    c.right = std::min(c.right, x2);
    c.bottom = std::min(c.bottom, y2);
    if (c.left < c.right && c.top < c.bottom) PushCommand(c);
}

// Lines reaching past a million pixels are dropped (their step arithmetic
// would leave 64 bits); the game's lines are all on screen.
static void RecordLine(DrawCmd c, int x1, int y1, int x2, int y2) {
    const int far = int(MAX_COORD);
    if ((x1 == x2 && y1 == y2) || std::abs(x1) > far || std::abs(y1) > far || std::abs(x2) > far ||
        std::abs(y2) > far)
        return;
    c.kind = CMD_LINE;
    c.lineX0 = x1;
    c.lineY0 = y1;
    c.lineX1 = x2;
    c.lineY1 = y2;
    if (ClipBox(&c, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2))) PushCommand(c);
}

// ---------------------------------------------------------------- image draws
// What an image draw returns: 0, or -1 for a handle that is not a live image
// (such a draw does nothing).
static int ImageResult(int handle) {
    ImageView view;
    return LookupImage(handle, &view) ? 0 : -1;
}

int DrawImage(int x, int y, int handle, int trans) {
    RenderLogDrawCall("DrawImage", handle, x, y, 0, 0, 0, 0, 0);
    RecordImage(handle, trans != 0, x, y, 1, 0, 0, 1);
    return ImageResult(handle);
}

int DrawImageMirrored(int x, int y, int handle, int trans) {
    RenderLogDrawCall("DrawImageMirrored", handle, x, y, 0, 0, 0, 0, 0);
    ImageView view;
    if (LookupImage(handle, &view)) RecordImage(handle, trans != 0, double(x) + view.width, y, -1, 0, 0, 1);
    return ImageResult(handle);
}

// The source rectangle is clipped to the image; what remains keeps its place.
int DrawImagePart(int x, int y, int srcX, int srcY, int w, int h, int handle, int trans, int mirror) {
    RenderLogDrawCall("DrawImagePart", handle, x, y, srcX, srcY, w, h, 0);
    ImageView view;
    DrawCmd c;
    if (!LookupImage(handle, &view) || w <= 0 || h <= 0) return ImageResult(handle);
    int64_t sx0 = std::max<int64_t>(srcX, 0), sx1 = std::min<int64_t>(int64_t(srcX) + w, view.width);
    int64_t sy0 = std::max<int64_t>(srcY, 0), sy1 = std::min<int64_t>(int64_t(srcY) + h, view.height);
    if (sx0 >= sx1 || sy0 >= sy1 || !BeginCommand(&c, true, trans != 0, false)) return ImageResult(handle);
    double dy = double(y) + double(sy0 - srcY);
    const uint32_t* tex = view.pixels + size_t(sy0) * size_t(view.pitch) + size_t(sx0);
    if (mirror) {
        double right = double(x) + double(int64_t(srcX) + w - sx0); // where source column sx0 ends
        RecordSprite(c, tex, view.pitch, int(sx1 - sx0), int(sy1 - sy0), right, dy, -1, 0, 0, 1);
    } else {
        RecordSprite(c, tex, view.pitch, int(sx1 - sx0), int(sy1 - sy0), double(x) + double(sx0 - srcX), dy,
                     1, 0, 0, 1);
    }
    return ImageResult(handle);
}

static void Stretched(double x1, double y1, double x2, double y2, int handle, int trans) {
    ImageView view;
    if (LookupImage(handle, &view))
        RecordImage(handle, trans != 0, x1, y1, (x2 - x1) / view.width, 0, 0, (y2 - y1) / view.height);
}
int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int trans) {
    RenderLogDrawCall("DrawImageStretched", handle, x1, y1, x2, y2, 0, 0, 0);
    Stretched(x1, y1, x2, y2, handle, trans);
    return ImageResult(handle);
}
int DrawImageStretchedF(float x1, float y1, float x2, float y2, int handle, int trans) {
    RenderLogDrawCall("DrawImageStretchedF", handle, x1, y1, x2, y2, 0, 0, 0);
    Stretched(x1, y1, x2, y2, handle, trans);
    return ImageResult(handle);
}

// The integer form puts the left edge at x - width / 2 (integer halves), so
// an odd-sized image turns about the middle of its middle pixel.
int DrawImageRotated(int x, int y, double scale, double angle, int handle, int trans, int mirror) {
    RenderLogDrawCall("DrawImageRotated", handle, x, y, scale, angle, mirror, 0, 0);
    ImageView view;
    if (!LookupImage(handle, &view)) return ImageResult(handle);
    double cx = double(x - view.width / 2) + view.width / 2.0,
           cy = double(y - view.height / 2) + view.height / 2.0;
    RecordRotated(handle, trans != 0, mirror != 0, cx, cy, 0, 0, scale, angle, true);
    return ImageResult(handle);
}
int DrawImageRotatedF(float x, float y, double scale, double angle, int handle, int trans, int mirror) {
    RenderLogDrawCall("DrawImageRotatedF", handle, x, y, scale, angle, mirror, 0, 0);
    RecordRotated(handle, trans != 0, mirror != 0, x, y, 0, 0, scale, angle, true);
    return ImageResult(handle);
}
int DrawImageRotatedAt(int x, int y, int pivotX, int pivotY, double scale, double angle, int handle,
                       int trans, int mirror) {
    RenderLogDrawCall("DrawImageRotatedAt", handle, x, y, pivotX, pivotY, scale, angle, 0);
    if (g_logOn) g_log.back().mirror = mirror;
    RecordRotated(handle, trans != 0, mirror != 0, x, y, pivotX, pivotY, scale, angle, false);
    return ImageResult(handle);
}
int DrawImageRotatedAtF(float x, float y, float pivotX, float pivotY, double scale, double angle, int handle,
                        int trans, int mirror) {
    RenderLogDrawCall("DrawImageRotatedAtF", handle, x, y, pivotX, pivotY, scale, angle, 0);
    if (g_logOn) g_log.back().mirror = mirror;
    RecordRotated(handle, trans != 0, mirror != 0, x, y, pivotX, pivotY, scale, angle, false);
    return ImageResult(handle);
}

// The image's corners top-left, top-right, bottom-right, bottom-left go to
// the four points; drawn as two triangles split along top-right to
// bottom-left, each mapped affinely.
static void Quad(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                 int handle, int trans) {
    ImageView view;
    DrawCmd c;
    if (!LookupImage(handle, &view) || !BeginCommand(&c, true, trans != 0, false)) return;
    c.tex = view.pixels;
    c.texPitch = view.pitch;
    c.texW = view.width;
    c.texH = view.height;
    if (!SetTransparency(&c, view.pixels, view.pitch, view.width, view.height, handle)) return;
    double w = view.width, h = view.height;
    TriVertex tl{x1, y1, 0, 0, {255, 255, 255, 255}}, tr{x2, y2, w, 0, {255, 255, 255, 255}};
    TriVertex br{x3, y3, w, h, {255, 255, 255, 255}}, bl{x4, y4, 0, h, {255, 255, 255, 255}};
    RecordTriangle(c, tl, tr, bl);
    RecordTriangle(c, tr, br, bl);
}
int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle, int trans) {
    RenderLogDrawCall("DrawImageQuad", handle, x1, y1, x2, y2, x3, y3, 0);
    Quad(x1, y1, x2, y2, x3, y3, x4, y4, handle, trans);
    return ImageResult(handle);
}
int DrawImageQuadF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int handle,
                   int trans) {
    RenderLogDrawCall("DrawImageQuadF", handle, x1, y1, x2, y2, x3, y3, 0);
    Quad(x1, y1, x2, y2, x3, y3, x4, y4, handle, trans);
    return ImageResult(handle);
}

int DrawTexturedTriangles(const Vertex2D* vertices, int triangleCount, int handle, int trans) {
    RenderLogDrawCall("DrawTexturedTriangles", handle, vertices && triangleCount > 0 ? vertices[0].x : 0,
                      vertices && triangleCount > 0 ? vertices[0].y : 0, triangleCount, 0, 0, 0, 0);
    ImageView view;
    DrawCmd c;
    if (!vertices || triangleCount <= 0 || !LookupImage(handle, &view) ||
        !BeginCommand(&c, true, trans != 0, false))
        return ImageResult(handle);
    c.tex = view.pixels;
    c.texPitch = view.pitch;
    c.texW = view.width;
    c.texH = view.height;
    if (!SetTransparency(&c, view.pixels, view.pitch, view.width, view.height, handle))
        return ImageResult(handle);
    for (int t = 0; t < triangleCount; t++) {
        TriVertex tv[3];
        for (int k = 0; k < 3; k++) {
            const Vertex2D& s = vertices[t * 3 + k];
            tv[k] = {s.x, s.y, double(s.u) * view.width, double(s.v) * view.height, {s.b, s.g, s.r, s.a}};
        }
        RecordTriangle(c, tv[0], tv[1], tv[2]);
    }
    return ImageResult(handle);
}

// The image centred like the integer rotated draw; only the pixels whose
// direction from the centre lies within percent x 3.6 degrees clockwise of
// 12 o'clock are drawn. Always honours transparency.
int DrawImagePieGauge(int cx, int cy, double percent, int handle) {
    RenderLogDrawCall("DrawImagePieGauge", handle, cx, cy, percent, 0, 0, 0, 0);
    ImageView view;
    DrawCmd c;
    if (!LookupImage(handle, &view) || !(percent > 0) || !BeginCommand(&c, true, true, false))
        return ImageResult(handle);
    double left = double(cx - view.width / 2), top = double(cy - view.height / 2);
    c.shade = SHADE_PIE;
    c.pieCx = left + view.width / 2.0;
    c.pieCy = top + view.height / 2.0;
    c.pieSweep = percent >= 100 ? 7.0 : percent * 3.6 * M_PI / 180.0;
    RecordSprite(c, view.pixels, view.pitch, view.width, view.height, left, top, 1, 0, 0, 1);
    return ImageResult(handle);
}

// Opacity per pixel from the mask value m at the same image-local pixel (the
// mask repeats when smaller than the image):
//   clamp(m x 256 / (range + 1) - border x (65536 / (range + 1) + 256) / 256 + 256, 0, 255)
// in integers, multiplying the source alpha. range is taken within 0-255,
// so range -1 cannot divide by zero.
int DrawBlendGraph(int x, int y, int handle, int trans, int mask, int border, int range) {
    RenderLogDrawCall("DrawBlendGraph", handle, x, y, mask, border, range, 0, 0);
    ImageView view;
    DrawCmd c;
    const uint8_t* values;
    int mw, mh;
    if (!LookupImage(handle, &view) || !LookupMask(mask, &values, &mw, &mh)) return -1;
    if (!BeginCommand(&c, true, trans != 0, true)) return 0;
    int div = std::clamp(range, 0, 255) + 1;
    int64_t term = int64_t(border) * (65536 / div + 256) / 256;
    c.shade = SHADE_MASK;
    c.mask = values;
    c.maskW = mw;
    c.maskH = mh;
    c.maskDiv = div;
    c.maskBorderTerm = int32_t(std::clamp<int64_t>(term, -(int64_t(1) << 30), int64_t(1) << 30));
    RecordSprite(c, view.pixels, view.pitch, view.width, view.height, x, y, 1, 0, 0, 1);
    return 0;
}

void RenderDrawArgbPixels(int x, int y, int w, int h, const uint32_t* argb, int pitch) {
    DrawCmd c;
    if (!argb || w <= 0 || h <= 0 || w > IMAGE_MAX_SIDE || h > IMAGE_MAX_SIDE || pitch < w ||
        !BeginCommand(&c, true, true, false))
        return;
    // Nothing is copied for a draw that falls outside the clip.
    if (int64_t(x) + w <= c.left || x >= c.right || int64_t(y) + h <= c.top || y >= c.bottom) return;
    uint32_t* copy = ArenaAlloc(size_t(w) * size_t(h));
    for (int r = 0; r < h; r++)
        std::copy(argb + size_t(r) * size_t(pitch), argb + size_t(r) * size_t(pitch) + w,
                  copy + size_t(r) * size_t(w));
    RecordSprite(c, copy, w, w, h, x, y, 1, 0, 0, 1);
}

// ---------------------------------------------------------------- primitives
// Fill covers x1 <= x < x2, y1 <= y < y2 after ordering the corners; the
// outline is the one-pixel border of the same area, each pixel drawn once.
int DrawRectangle(int x1, int y1, int x2, int y2, ScreenColor colour, int fill) {
    RenderLogDrawCall("DrawRectangle", -1, x1, y1, x2, y2, fill, 0, colour);
    DrawCmd c;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2 || !BeginSolid(&c, colour)) return 0;
    if (fill) {
        RecordFill(c, x1, y1, x2, y2);
        return 0;
    }
    RecordFill(c, x1, y1, x2, y1 + 1);
    if (y2 - y1 >= 2) RecordFill(c, x1, y2 - 1, x2, y2);
    RecordFill(c, x1, y1 + 1, x1 + 1, y2 - 1);
    if (x2 - x1 >= 2) RecordFill(c, x2 - 1, y1 + 1, x2, y2 - 1);
    return 0;
}

// Filled: two triangles (1, 2, 3) and (1, 3, 4). Outline: the four sides as
// one-pixel lines, each leaving out its end point so corners draw once.
int DrawQuadrilateral(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, ScreenColor colour,
                      int fill) {
    RenderLogDrawCall("DrawQuadrilateral", -1, x1, y1, x2, y2, x3, y3, colour);
    DrawCmd c;
    if (!BeginSolid(&c, colour)) return 0;
    if (fill) {
        RecordSolidTriangle(c, x1, y1, x2, y2, x3, y3);
        RecordSolidTriangle(c, x1, y1, x3, y3, x4, y4);
        return 0;
    }
    RecordLine(c, x1, y1, x2, y2);
    RecordLine(c, x2, y2, x3, y3);
    RecordLine(c, x3, y3, x4, y4);
    RecordLine(c, x4, y4, x1, y1);
    return 0;
}

// Thickness 1 (or less) is a one-pixel line without its end point; thicker
// lines are the rectangle of that width along the segment.
int DrawLineSegment(int x1, int y1, int x2, int y2, ScreenColor colour, int thickness) {
    RenderLogDrawCall("DrawLineSegment", -1, x1, y1, x2, y2, thickness, 0, colour);
    DrawCmd c;
    if (!BeginSolid(&c, colour)) return 0;
    if (thickness <= 1) {
        RecordLine(c, x1, y1, x2, y2);
        return 0;
    }
    double dx = double(x2) - x1, dy = double(y2) - y1, len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) return 0;
    double nx = -dy / len * thickness * 0.5, ny = dx / len * thickness * 0.5;
    RecordSolidTriangle(c, x1 + nx, y1 + ny, x2 + nx, y2 + ny, x2 - nx, y2 - ny);
    RecordSolidTriangle(c, x1 + nx, y1 + ny, x2 - nx, y2 - ny, x1 - nx, y1 - ny);
    return 0;
}
