// Images and transition masks: the handle table, loading by content, cell
// sheets, blank images, screen capture and PNG screenshots.
//
// A handle is (generation << 16) | slot with slot >= 1, so it is never 0 and
// never negative; a slot's generation rises at every release and a slot
// whose generation runs out is retired, so no handle is ever handed out
// twice. Images and masks share the table, so a mask handle is never a
// valid image handle and the reverse.
#include "platform/image.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "platform/render.h"

#include <algorithm>
#include <cstring>

enum : uint8_t { SLOT_FREE, SLOT_IMAGE, SLOT_MASK };
enum { MAX_SLOTS = 0xFFFF, MAX_GENERATION = 0x7FFF };
// No picture the game loads comes near this; a larger file is refused unread.
static const size_t IMAGE_FILE_MAX_BYTES = size_t(256) << 20;

struct ImageSlot {
    int32_t generation = 0;
    uint8_t kind = SLOT_FREE;
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> mask;
    bool alphaMade = false;
    ImageAlpha alpha;
};

static std::vector<ImageSlot> g_slots(1); // slot 0 is never used
static std::vector<int32_t> g_freeSlots;
static bool g_colorKeyOn = false;
static uint32_t g_colorKey = 0;

static ImageSlot* FindSlot(int handle, uint8_t kind) {
    if (handle <= 0) return nullptr;
    size_t slot = size_t(handle & 0xFFFF);
    int32_t generation = handle >> 16;
    if (slot == 0 || slot >= g_slots.size()) return nullptr;
    ImageSlot& s = g_slots[slot];
    return (s.kind == kind && s.generation == generation) ? &s : nullptr;
}

static int NewSlot(uint8_t kind, int width, int height) {
    int32_t slot;
    if (!g_freeSlots.empty()) {
        slot = g_freeSlots.back();
        g_freeSlots.pop_back();
    } else {
        if (g_slots.size() > MAX_SLOTS) return -1;
        slot = int32_t(g_slots.size());
        g_slots.emplace_back();
    }
    ImageSlot& s = g_slots[size_t(slot)];
    s.kind = kind;
    s.width = width;
    s.height = height;
    s.alphaMade = false;
    return (s.generation << 16) | slot;
}

static void FreeSlot(ImageSlot* s) {
    s->kind = SLOT_FREE;
    std::vector<uint32_t>().swap(s->pixels);
    std::vector<uint8_t>().swap(s->mask);
    std::vector<uint8_t>().swap(s->alpha.clearTiles);
    s->alphaMade = false;
    s->width = s->height = 0;
    if (++s->generation <= MAX_GENERATION) g_freeSlots.push_back(int32_t(s - g_slots.data()));
}

bool LookupImage(int handle, ImageView* out) {
    ImageSlot* s = FindSlot(handle, SLOT_IMAGE);
    if (!s) return false;
    out->pixels = s->pixels.data();
    out->pitch = s->width;
    out->width = s->width;
    out->height = s->height;
    return true;
}

static void MakeImageAlpha(const ImageSlot& s, ImageAlpha* a) {
    const int w = s.width, h = s.height;
    a->cols = (w + ALPHA_TILE - 1) >> ALPHA_TILE_SHIFT;
    const int rows = (h + ALPHA_TILE - 1) >> ALPHA_TILE_SHIFT;
    a->clearTiles.assign(size_t(a->cols) * size_t(rows), 1);
    a->any = false;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    uint32_t maxAlpha = 0, maxColour = 0;
    for (int y = 0; y < h; y++) {
        const uint32_t* row = s.pixels.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; x++) {
            const uint32_t p = row[x];
            maxColour = std::max({maxColour, (p >> 16) & 255u, (p >> 8) & 255u, p & 255u});
            maxAlpha = std::max(maxAlpha, p >> 24);
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
            // The texel is a tap of the texels up and to the left of it too.
            int tx0 = std::max(x - 1, 0) >> ALPHA_TILE_SHIFT, tx1 = x >> ALPHA_TILE_SHIFT;
            int ty0 = std::max(y - 1, 0) >> ALPHA_TILE_SHIFT, ty1 = y >> ALPHA_TILE_SHIFT;
            for (int ty = ty0; ty <= ty1; ty++)
                for (int tx = tx0; tx <= tx1; tx++)
                    a->clearTiles[size_t(ty) * size_t(a->cols) + size_t(tx)] = 0;
        }
    }
    // Runs of tiles that are not clear, row by row; a run with the same
    // columns as one in the row above extends that rectangle downwards.
    // The scratch lists keep their room from image to image.
    static std::vector<int32_t> open, next;
    open.clear();
    a->rects.clear();
    for (int ty = 0; ty < rows && a->rects.size() + open.size() <= 4 * ALPHA_RECTS_MAX; ty++) {
        next.clear();
        const uint8_t* t = a->clearTiles.data() + size_t(ty) * size_t(a->cols);
        for (int tx = 0; tx < a->cols; tx++) {
            if (t[tx]) continue;
            int end = tx;
            while (end + 1 < a->cols && !t[end + 1])
                end++;
            const int32_t rx0 = tx << ALPHA_TILE_SHIFT, rx1 = ((end + 1) << ALPHA_TILE_SHIFT) - 1;
            int32_t ry0 = ty << ALPHA_TILE_SHIFT;
            for (size_t k = 0; k < open.size(); k += 4) {
                if (open[k] == rx0 && open[k + 2] == rx1) {
                    ry0 = open[k + 1];
                    open[k + 2] = -1; // taken over by the new row
                    break;
                }
            }
            next.insert(next.end(), {rx0, ry0, rx1, ((ty + 1) << ALPHA_TILE_SHIFT) - 1});
            tx = end;
        }
        for (size_t k = 0; k < open.size(); k += 4)
            if (open[k + 2] >= 0)
                a->rects.insert(a->rects.end(), open.begin() + long(k), open.begin() + long(k) + 4);
        open.swap(next);
    }
    a->rects.insert(a->rects.end(), open.begin(), open.end());
    if (a->rects.size() > 4 * ALPHA_RECTS_MAX) a->rects.clear();
    // Each rectangle shrinks to the first taps in it that have a texel of
    // alpha above 0 among their taps (there is one in every tile kept).
    for (size_t k = 0; k < a->rects.size(); k += 4) {
        int32_t* r = &a->rects[k];
        int32_t bx0 = r[2], by0 = r[3], bx1 = r[0], by1 = r[1];
        for (int y = r[1]; y <= std::min(r[3] + 1, h - 1); y++) {
            const uint32_t* row = s.pixels.data() + size_t(y) * size_t(w);
            for (int x = r[0]; x <= std::min(r[2] + 1, w - 1); x++) {
                if ((row[x] >> 24) == 0) continue;
                bx0 = std::min(bx0, std::max(x - 1, r[0]));
                bx1 = std::max(bx1, std::min(x, r[2]));
                by0 = std::min(by0, std::max(y - 1, r[1]));
                by1 = std::max(by1, std::min(y, r[3]));
            }
        }
        r[0] = bx0;
        r[1] = by0;
        r[2] = bx1;
        r[3] = by1;
    }
    a->any = x1 >= 0;
    a->maxAlpha = uint8_t(maxAlpha);
    a->maxColour = uint8_t(maxColour);
    a->box[0] = x0;
    a->box[1] = y0;
    a->box[2] = x1;
    a->box[3] = y1;
    bool frame = true;
    const uint32_t* first = s.pixels.data();
    const uint32_t* last = first + size_t(h - 1) * size_t(w);
    for (int x = 0; x < w && frame; x++)
        frame = ((first[x] | last[x]) >> 24) == 0;
    for (int y = 0; y < h && frame; y++)
        frame = ((first[size_t(y) * size_t(w)] | first[size_t(y) * size_t(w) + size_t(w - 1)]) >> 24) == 0;
    a->frameClear = frame;
}

const ImageAlpha* GetImageAlpha(int handle) {
    ImageSlot* s = FindSlot(handle, SLOT_IMAGE);
    if (!s || s->width < 1 || s->height < 1) return nullptr;
    if (!s->alphaMade) {
        MakeImageAlpha(*s, &s->alpha);
        s->alphaMade = true;
    }
    return &s->alpha;
}

void ImagePixelsChanged(int handle) {
    if (ImageSlot* s = FindSlot(handle, SLOT_IMAGE)) s->alphaMade = false;
}

bool LookupMask(int handle, const uint8_t** values, int* width, int* height) {
    ImageSlot* s = FindSlot(handle, SLOT_MASK);
    if (!s) return false;
    *values = s->mask.data();
    *width = s->width;
    *height = s->height;
    return true;
}

// Frees everything but keeps the generations, so handles stay unique for
// the whole run even across test resets.
void ResetImageStore() {
    for (size_t i = 1; i < g_slots.size(); i++)
        if (g_slots[i].kind != SLOT_FREE) FreeSlot(&g_slots[i]);
    g_colorKeyOn = false;
    g_colorKey = 0;
}

// ---------------------------------------------------------------- loading
// The colour key turns the key colour fully transparent and zeroes its
// colour, so bilinear sampling at a sprite's edge fades to nothing instead
// of bleeding green.
static bool LoadDecoded(const char* file, DecodedImage* img) {
    if (!file) return false;
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(file, &bytes, IMAGE_FILE_MAX_BYTES) || bytes.empty()) return false;
    if (!DecodeImageBytes(bytes.data(), bytes.size(), img)) return false;
    if (g_colorKeyOn)
        for (uint32_t& p : img->pixels)
            if ((p & 0x00FFFFFFu) == g_colorKey) p = 0;
    return true;
}

int SetColorKey(int r, int g, int b) {
    g_colorKeyOn = true;
    g_colorKey = (uint32_t(std::clamp(r, 0, 255)) << 16) | (uint32_t(std::clamp(g, 0, 255)) << 8) |
                 uint32_t(std::clamp(b, 0, 255));
    return 0;
}
int SetImageConvertMode(int) {
    return 0;
}
int SetImagesInVideoMemory(int) {
    return 0;
}

int LoadImageFile(const char* file, int) {
    DecodedImage img;
    if (!LoadDecoded(file, &img)) return -1;
    int handle = NewSlot(SLOT_IMAGE, img.width, img.height);
    if (handle < 0) return -1;
    FindSlot(handle, SLOT_IMAGE)->pixels = std::move(img.pixels);
    return handle;
}

int LoadImageCells(const char* file, int count, int columns, int rows, int cellWidth, int cellHeight,
                   int* handlesOut, int) {
    if (!handlesOut || count < 1 || columns < 1 || rows < 1 || cellWidth < 1 || cellHeight < 1) return -1;
    if (int64_t(count) > int64_t(columns) * rows) return -1;
    DecodedImage img;
    if (!LoadDecoded(file, &img)) return -1;
    if (int64_t(columns) * cellWidth > img.width || int64_t(rows) * cellHeight > img.height) return -1;
    std::vector<int> handles;
    for (int i = 0; i < count; i++) {
        int handle = NewSlot(SLOT_IMAGE, cellWidth, cellHeight);
        if (handle < 0) {
            for (int h : handles)
                FreeSlot(FindSlot(h, SLOT_IMAGE));
            return -1;
        }
        ImageSlot* s = FindSlot(handle, SLOT_IMAGE);
        s->pixels.resize(size_t(cellWidth) * size_t(cellHeight));
        size_t x0 = size_t(i % columns) * size_t(cellWidth), y0 = size_t(i / columns) * size_t(cellHeight);
        for (int y = 0; y < cellHeight; y++)
            std::memcpy(&s->pixels[size_t(y) * size_t(cellWidth)],
                        &img.pixels[(y0 + size_t(y)) * size_t(img.width) + x0],
                        size_t(cellWidth) * sizeof(uint32_t));
        handles.push_back(handle);
    }
    std::copy(handles.begin(), handles.end(), handlesOut);
    return 0;
}

// A mask is the blue channel of the picture (masks are greyscale, so any
// channel would do); the colour key does not apply.
int LoadTransitionMask(const char* file) {
    std::vector<uint8_t> bytes;
    DecodedImage img;
    if (!file || !ReadGameFile(file, &bytes, IMAGE_FILE_MAX_BYTES) || bytes.empty() ||
        !DecodeImageBytes(bytes.data(), bytes.size(), &img))
        return -1;
    int handle = NewSlot(SLOT_MASK, img.width, img.height);
    if (handle < 0) return -1;
    ImageSlot* s = FindSlot(handle, SLOT_MASK);
    s->mask.resize(img.pixels.size());
    for (size_t i = 0; i < img.pixels.size(); i++)
        s->mask[i] = uint8_t(img.pixels[i]);
    return handle;
}

int ReleaseTransitionMask(int mask) {
    ImageSlot* s = FindSlot(mask, SLOT_MASK);
    if (!s) return -1;
    FlushDrawing();
    FreeSlot(s);
    return 0;
}

int ReleaseAllMasks() {
    FlushDrawing();
    for (size_t i = 1; i < g_slots.size(); i++)
        if (g_slots[i].kind == SLOT_MASK) FreeSlot(&g_slots[i]);
    return 0;
}

int GetImageSize(int handle, int* width, int* height) {
    ImageSlot* s = FindSlot(handle, SLOT_IMAGE);
    if (width) *width = s ? s->width : 0;
    if (height) *height = s ? s->height : 0;
    return s ? 0 : -1;
}

int ReleaseImage(int handle, int) {
    ImageSlot* s = FindSlot(handle, SLOT_IMAGE);
    if (!s) return -1;
    FlushDrawing();
    FreeSlot(s);
    RenderForgetReleasedTarget();
    return 0;
}

int ReleaseAllImages(int) {
    FlushDrawing();
    for (size_t i = 1; i < g_slots.size(); i++)
        if (g_slots[i].kind == SLOT_IMAGE) FreeSlot(&g_slots[i]);
    RenderForgetReleasedTarget();
    return 0;
}

// A blank image is opaque black.
int CreateBlankImage(int width, int height, int) {
    if (width < 1 || height < 1 || width > IMAGE_MAX_SIDE || height > IMAGE_MAX_SIDE) return -1;
    int handle = NewSlot(SLOT_IMAGE, width, height);
    if (handle < 0) return -1;
    FindSlot(handle, SLOT_IMAGE)->pixels.assign(size_t(width) * size_t(height), 0xFF000000u);
    return handle;
}

const uint32_t* GetImagePixelsForTest(int handle, int* width, int* height) {
    FlushDrawing();
    ImageSlot* s = FindSlot(handle, SLOT_IMAGE);
    if (width) *width = s ? s->width : 0;
    if (height) *height = s ? s->height : 0;
    return s ? s->pixels.data() : nullptr;
}

// ---------------------------------------------------------------- capture and screenshots
static bool ClipToScreen(int* x1, int* y1, int* x2, int* y2) {
    *x1 = std::max(*x1, 0);
    *y1 = std::max(*y1, 0);
    *x2 = std::min(*x2, int(SCREEN_WIDTH));
    *y2 = std::min(*y2, int(SCREEN_HEIGHT));
    return *x1 < *x2 && *y1 < *y2;
}

// Copies the back buffer's rectangle into the image's top-left corner (as
// much as fits), opaque.
int CaptureScreenToImage(int x1, int y1, int x2, int y2, int handle, int) {
    ImageView view;
    if (!LookupImage(handle, &view)) return -1;
    FlushDrawing(); // draws queued for an image target land before the copy
    const uint32_t* screen = GetBackBufferPixels();
    if (!ClipToScreen(&x1, &y1, &x2, &y2)) return 0;
    int w = std::min(x2 - x1, view.width), h = std::min(y2 - y1, view.height);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            view.pixels[size_t(y) * size_t(view.pitch) + size_t(x)] =
                0xFF000000u | screen[size_t(y1 + y) * SCREEN_WIDTH + size_t(x1 + x)];
    ImagePixelsChanged(handle);
    return 0;
}

// The game only ever writes into "ScreenShot\", which may not exist yet.
static void CreateParentFolder(const char* file) {
    std::string path = file;
    size_t cut = path.find_last_of("\\/");
    if (cut != std::string::npos && cut > 0) EnsureGameFolder(path.substr(0, cut).c_str());
}

int SaveScreenAsPng(int x1, int y1, int x2, int y2, const char* file, int compression) {
    if (!file) return -1;
    const uint32_t* screen = GetBackBufferPixels();
    if (!ClipToScreen(&x1, &y1, &x2, &y2)) return -1;
    std::vector<uint8_t> png;
    if (!EncodePngRgb(screen + size_t(y1) * SCREEN_WIDTH + size_t(x1), SCREEN_WIDTH, x2 - x1, y2 - y1,
                      compression, &png))
        return -1;
    FILE* f = OpenGameFile(file, "wb");
    if (!f) {
        CreateParentFolder(file);
        f = OpenGameFile(file, "wb");
    }
    if (!f) return -1;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    ok = (std::fclose(f) == 0) && ok;
    return ok ? 0 : -1;
}
