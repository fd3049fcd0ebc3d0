// Camera-aware drawing: world coordinates become screen coordinates as
// world × zoom − camera before the platform draws.
#include "stage/draw_wrappers.h"

#include <cmath>

#include "stage/camera.h"
#include "stage/effects.h"
#include "player/player.h"
#include "enemy/enemy.h"
#include "boss/boss.h"
#include "frontend/frontend.h"
#include "stage/loading_indicator.h"

// Maps a world x to the screen. With g_zoom 2 and g_cameraX 400, world x 300 lands at 300 × 2 −
// 400 = 200. Every camera path below goes through this or MapY.
static double MapX(double x) {
    return x * g_zoom - g_cameraX;
}
static double MapY(double y) {
    return y * g_zoom - g_cameraY;
}

// Forwards to the platform's sampling switch. Effect code uses it to flip between nearest and
// bilinear sampling around a single layer.
int SetDrawFilterMode(int mode) {
    return SetSamplingMode(mode);
}

double GetSpriteCamScale(int seamFix) {
    if (seamFix == 1 && g_zoom != 1.0 && g_zoom != 2.0) return g_zoom + 0.035;
    return g_zoom;
}

// Off the camera the cell's top-left sits at (x, y). Through the camera it is drawn centred, so
// (x, y) first moves by half the cell, using integer halves (a 33-wide cell gives 16). That centre
// is then mapped, which keeps the cell over the same world area as zoom scales it about its
// centre.
int DrawSpriteCam(int x, int y, SpriteCell* cell, int trans, int camFlag, int seamFix) {
    if (camFlag != 1) return DrawImage(x, y, cell->handle, trans);
    int cx = x + cell->width / 2;
    int cy = y + cell->height / 2;
    return DrawImageRotatedF((float)MapX(cx), (float)MapY(cy), GetSpriteCamScale(seamFix), 0.0, cell->handle,
                             trans, 0);
}

// Both corners are mapped, so the stretched size follows g_zoom without a separate scale argument.
int DrawSpriteStretchedCam(int x1, int y1, int x2, int y2, SpriteCell* cell, int trans, int camFlag) {
    if (camFlag != 1) return DrawImageStretched(x1, y1, x2, y2, cell->handle, trans);
    return DrawImageStretchedF((float)MapX(x1), (float)MapY(y1), (float)MapX(x2), (float)MapY(y2),
                               cell->handle, trans);
}

// Here (x, y) is already the centre, so only that point is mapped and the caller's scale is
// multiplied by g_zoom.
int DrawSpriteRotatedCam(int x, int y, double scale, double angle, SpriteCell* cell, int trans, int mirror,
                         int camFlag) {
    if (camFlag != 1) return DrawImageRotated(x, y, scale, angle, cell->handle, trans, mirror);
    return DrawImageRotatedF((float)MapX(x), (float)MapY(y), scale * g_zoom, angle, cell->handle, trans,
                             mirror);
}

// Only the placement point is mapped. The pivot stays in the image's own pixels while the scale is
// multiplied by g_zoom.
int DrawSpriteRotatedPivotCam(int x, int y, int pivotX, int pivotY, double scale, double angle,
                              SpriteCell* cell, int trans, int mirror, int camFlag) {
    if (camFlag != 1)
        return DrawImageRotatedAt(x, y, pivotX, pivotY, scale, angle, cell->handle, trans, mirror);
    return DrawImageRotatedAtF((float)MapX(x), (float)MapY(y), (float)pivotX, (float)pivotY, scale * g_zoom,
                               angle, cell->handle, trans, mirror);
}

int DrawSpriteRectCam(int x, int y, int srcX, int srcY, int w, int h, SpriteCell* cell, int trans, int mirror,
                      int camFlag) {
    if (camFlag != 1) return DrawImagePart(x, y, srcX, srcY, w, h, cell->handle, trans, mirror);
    // Quirk: the source origin goes through the camera like a point.
    return DrawImagePart((int)MapX(x), (int)MapY(y), (int)MapX(srcX), (int)MapY(srcY), (int)(w * g_zoom),
                         (int)(h * g_zoom), cell->handle, trans, mirror);
}

// Each of the four corners is mapped separately, so the quad keeps its shape under zoom. The float
// call keeps sub-pixel corner positions.
int DrawSpriteQuadCam(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, SpriteCell* cell,
                      int trans, int camFlag) {
    if (camFlag != 1) return DrawImageQuad(x1, y1, x2, y2, x3, y3, x4, y4, cell->handle, trans);
    return DrawImageQuadF((float)MapX(x1), (float)MapY(y1), (float)MapX(x2), (float)MapY(y2), (float)MapX(x3),
                          (float)MapY(y3), (float)MapX(x4), (float)MapY(y4), cell->handle, trans);
}

// The camera path uses the rotated call with angle 0 and mirror 1, centred as in DrawSpriteCam,
// but always at plain g_zoom with no seam padding.
int DrawSpriteMirroredCam(int x, int y, SpriteCell* cell, int trans, int camFlag) {
    if (camFlag != 1) return DrawImageMirrored(x, y, cell->handle, trans);
    int cx = x + cell->width / 2;
    int cy = y + cell->height / 2;
    return DrawImageRotatedF((float)MapX(cx), (float)MapY(cy), g_zoom, 0.0, cell->handle, trans, 1);
}

// Mapped corners are cast back to int, which truncates toward zero: a mapped 12.7 becomes 12, and
// −0.5 becomes 0.
int DrawBoxCam(int x1, int y1, int x2, int y2, ScreenColor colour, int fill, int camFlag) {
    if (camFlag != 1) return DrawRectangle(x1, y1, x2, y2, colour, fill);
    return DrawRectangle((int)MapX(x1), (int)MapY(y1), (int)MapX(x2), (int)MapY(y2), colour, fill);
}

int DrawQuadrangleCam(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, ScreenColor colour,
                      int fill, int camFlag) {
    if (camFlag != 1) return DrawQuadrilateral(x1, y1, x2, y2, x3, y3, x4, y4, colour, fill);
    return DrawQuadrilateral((int)MapX(x1), (int)MapY(y1), (int)MapX(x2), (int)MapY(y2), (int)MapX(x3),
                             (int)MapY(y3), (int)MapX(x4), (int)MapY(y4), colour, fill);
}

// Builds the corners of a w × h rectangle centred on the origin, in the order top-left, top-right,
// bottom-right, bottom-left. It turns them by angle8 wrapped to 0..255, moves them to (cx, cy) and
// passes them to DrawSpriteQuadCam with trans fixed at 1.
int DrawSpriteRotatedRect(float cx, float cy, float w, float h, int angle8, SpriteCell* cell, int camFlag) {
    const float lx[4] = {-w / 2, w / 2, w / 2, -w / 2};
    const float ly[4] = {-h / 2, -h / 2, h / 2, h / 2};
    // Table entries divided by 256 give the rotation's two factors.
    float c = g_cosTable[angle8 & 255] / 256.0f;
    float s = g_negSinTable[angle8 & 255] / 256.0f;
    int px[4], py[4];
    for (int k = 0; k < 4; k++) {
        // Corners are truncated to int here. Through the camera, DrawSpriteQuadCam maps them
        // again.
        px[k] = (int)(cx + (c * lx[k] - s * ly[k]));
        py[k] = (int)(cy + (s * lx[k] + c * ly[k]));
    }
    return DrawSpriteQuadCam(px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], cell, 1, camFlag);
}

// The length comes from the truncated endpoints, and the centre is their midpoint: (0, 0) and (30,
// 40) centre on (15, 20). The rectangle is turned by angle8 as given, not by the line between the
// points, so the caller must pass a matching angle.
int DrawSpriteBetweenPoints(float x1, float y1, float x2, float y2, float thickness, int angle8,
                            SpriteCell* cell, int camFlag) {
    float length = std::sqrt((float)GetDistanceSquared((int)x1, (int)y1, (int)x2, (int)y2));
    float cx = (x1 + x2) * 0.5f;
    float cy = (y1 + y2) * 0.5f;
    return DrawSpriteRotatedRect(cx, cy, length, thickness, angle8, cell, camFlag);
}

// A ribbon of two triangles per segment along a position history; the
// record's own position and direction stand in for the newest point.
struct RibbonPoint {
    // A position and its 8-bit direction; the direction sets which way the ribbon's width lies
    // across the path.
    float x, y;
    int direction;
};

static int DrawRibbon(const RibbonPoint* points, int historyLength, int yOffset, int halfWidth,
                      int triangleCount, SpriteCell* cell, int trans, int camFlag) {
    // Room for 16 segments of six vertices each. Because it is static, each call overwrites the
    // first 6n entries it then draws.
    static Vertex2D vertices[96];
    // Two triangles per segment, so triangleCount 16 gives 8 segments. The count is capped at 16
    // and at the history length, because segment j reads both points[j] and points[j + 1].
    int n = triangleCount / 2;
    if (n > 16) n = 16;
    if (n > historyLength) n = historyLength;
    int count = 0;
    for (int k = 0; k < n; k++) {
        // Segments are built oldest first, so texture u runs from 0 at the oldest point used to 1
        // at the current position.
        int j = n - 1 - k;
        const RibbonPoint& o = points[j + 1]; // points[0] is the record's current position
        const RibbonPoint& m = points[j];
        float hw = (float)halfWidth;
        auto side = [&](const RibbonPoint& p, int turn, float u, float v) {
            // Turns of 64 and 192 are quarter turns either way in the 256-step circle, placing the
            // two edges halfWidth out on opposite sides of the path. yOffset is added before
            // camera mapping.
            int d = (p.direction + turn) & 255;
            Vertex2D vert;
            vert.x = p.x + hw * (g_cosTable[d] / 256.0f);
            vert.y = p.y + hw * (g_negSinTable[d] / 256.0f) + yOffset;
            vert.u = u;
            vert.v = v;
            vert.b = vert.g = vert.r = vert.a = 255;
            if (camFlag == 1) {
                vert.x = (float)MapX(vert.x);
                vert.y = (float)MapY(vert.y);
            }
            return vert;
        };
        float uo = (float)k / n, un = (float)(k + 1) / n;
        // The 64 side gets v 0 and the 192 side v 1, so the texture's height spans the ribbon's
        // width.
        Vertex2D o64 = side(o, 64, uo, 0.0f), n64 = side(m, 64, un, 0.0f);
        Vertex2D o192 = side(o, 192, uo, 1.0f), n192 = side(m, 192, un, 1.0f);
        // Each segment becomes two triangles: (old 64, new 64, old 192) and (new 192, old 192, new
        // 64).
        vertices[count++] = o64;
        vertices[count++] = n64;
        vertices[count++] = o192;
        vertices[count++] = n192;
        vertices[count++] = o192;
        vertices[count++] = n64;
    }
    // An odd count would ask for a triangle the segments never fill.
    return DrawTexturedTriangles(vertices, n * 2, cell->handle, trans);
}

int DrawShotTrailRibbon(const AttackObject* shot, int yOffset, int halfWidth, int triangleCount,
                        SpriteCell* cell, int trans, int camFlag) {
    // Entry 0 holds the shot's current position and angle, and entries 1 to 16 its stored history,
    // so DrawRibbon's points[j + 1] reads stay within the 17 entries.
    RibbonPoint points[17];
    points[0] = {shot->x, shot->y, shot->angle};
    for (int i = 0; i < 16; i++)
        points[i + 1] = {(float)shot->xHistory[i], (float)shot->yHistory[i], shot->angleHistory[i]};
    return DrawRibbon(points, 16, yOffset, halfWidth, triangleCount, cell, trans, camFlag);
}

int DrawEffectTrailRibbon(const Effect* effect, int yOffset, int halfWidth, int triangleCount,
                          SpriteCell* cell, int trans, int camFlag) {
    // The same layout with an 8-entry history, so at most 8 segments are drawn whatever
    // triangleCount asks for.
    RibbonPoint points[9];
    points[0] = {effect->x, effect->y, effect->direction};
    for (int i = 0; i < 8; i++)
        points[i + 1] = {(float)effect->xHistory[i], (float)effect->yHistory[i], effect->directionHistory[i]};
    return DrawRibbon(points, 8, yOffset, halfWidth, triangleCount, cell, trans, camFlag);
}
