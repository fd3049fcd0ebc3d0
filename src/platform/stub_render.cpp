// Placeholder picture layer: accepts every call and draws nothing.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/platform_host.h"

// Static, so it starts zeroed; nothing here writes it, so callers always read an all-zero screen.
static uint32_t s_backBuffer[SCREEN_WIDTH * SCREEN_HEIGHT];
// Stays empty, because EnableDrawLog and ClearDrawLog do nothing and nothing adds entries.
static std::vector<DrawLogEntry> s_log;

void RenderDrawArgbPixels(int, int, int, int, const uint32_t*, int) {}
void ResetRenderState() {}
const uint32_t* GetBackBufferPixels() { return s_backBuffer; }
const uint32_t* GetImagePixelsForTest(int, int*, int*) { return nullptr; }
void EnableDrawLog(bool) {}
const std::vector<DrawLogEntry>& GetDrawLog() { return s_log; }
void ClearDrawLog() {}

int SetImagesInVideoMemory(int) { return 0; }
int SetHardwarePrimitives(int) { return 0; }
int SetDrawTarget(int) { return 0; }
int SetClipRect(int, int, int, int) { return 0; }
int ClearDrawTarget() { return 0; }
// Packs the low 8 bits of each channel as 0x00RRGGBB, so an out-of-range value wraps rather than
// clamps. For example, (255, 128, 0) gives 0x00FF8000, and 300 becomes 44.
ScreenColor MakeScreenColor(int r, int g, int b) { return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255); }
int SetBlendMode(int, int) { return 0; }
int SetDrawTint(int, int, int) { return 0; }
int SetSamplingMode(int) { return 0; }
int SetColorKey(int, int, int) { return 0; }
int SetImageConvertMode(int) { return 0; }
// The loaders return -1, so callers see every image and mask load fail and get no handle to draw
// with.
int LoadImageFile(const char*, int) { return -1; }
int LoadImageCells(const char*, int, int, int, int, int, int*, int) { return -1; }
int LoadTransitionMask(const char*) { return -1; }
int ReleaseTransitionMask(int) { return 0; }
int ReleaseAllMasks() { return 0; }
// Sets each non-null output to 0 and still reports failure, as no image exists.
int GetImageSize(int, int* w, int* h) { if (w) *w = 0; if (h) *h = 0; return -1; }
int ReleaseImage(int, int) { return 0; }
int ReleaseAllImages(int) { return 0; }
// Returns -1, so no image can be created or drawn to later.
int CreateBlankImage(int, int, int) { return -1; }
int CaptureScreenToImage(int, int, int, int, int, int) { return 0; }
int SaveScreenAsPng(int, int, int, int, const char*, int) { return -1; }
// The draw calls report success with 0 and change no pixel of the back buffer.
int DrawImage(int, int, int, int) { return 0; }
int DrawImageMirrored(int, int, int, int) { return 0; }
int DrawImagePart(int, int, int, int, int, int, int, int, int) { return 0; }
int DrawImageStretched(int, int, int, int, int, int) { return 0; }
int DrawImageStretchedF(float, float, float, float, int, int) { return 0; }
int DrawImageRotated(int, int, double, double, int, int, int) { return 0; }
int DrawImageRotatedF(float, float, double, double, int, int, int) { return 0; }
int DrawImageRotatedAt(int, int, int, int, double, double, int, int, int) { return 0; }
int DrawImageRotatedAtF(float, float, float, float, double, double, int, int, int) { return 0; }
int DrawImageQuad(int, int, int, int, int, int, int, int, int, int) { return 0; }
int DrawImageQuadF(float, float, float, float, float, float, float, float, int, int) { return 0; }
int DrawTexturedTriangles(const Vertex2D*, int, int, int) { return 0; }
int DrawImagePieGauge(int, int, double, int) { return 0; }
int DrawBlendGraph(int, int, int, int, int, int, int) { return 0; }
int DrawRectangle(int, int, int, int, ScreenColor, int) { return 0; }
int DrawQuadrilateral(int, int, int, int, int, int, int, int, ScreenColor, int) { return 0; }
int DrawLineSegment(int, int, int, int, ScreenColor, int) { return 0; }
