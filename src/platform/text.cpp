// The default font: FreeType over a Japanese gothic found through
// fontconfig, glyphs cached per code point, an antialiased body with a
// 1-pixel black edge, drawn through the renderer like an image.
#include "platform/text.h"
#include "platform/internal.h"
#include "platform/platform.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <unordered_map>

enum : int32_t {
    FONT_STYLE_EDGE = 0x01, // style bits: 1 edged, 2 antialiased, 3 both
    FONT_STYLE_ANTIALIAS = 0x02,
    FONT_DEFAULT_SIZE = 16, // defaults until the game sets its own
    FONT_DEFAULT_WEIGHT = 6,
};

struct Glyph {
    int left = 0, top = 0; // bitmap offset from the pen on the baseline (top: rows above it)
    int width = 0, rows = 0;
    int advance = 0; // whole pixels
    std::vector<uint8_t> coverage;
};

enum FontState { FONT_NOT_TRIED, FONT_READY, FONT_MISSING };

static FontState g_fontState = FONT_NOT_TRIED;
static FT_Library g_freeType = nullptr;
static FT_Face g_face = nullptr;
static std::string g_fontFile;
static std::string g_fontOnlyFile; // tests: try this file alone
static int g_fontSize = FONT_DEFAULT_SIZE;
static int g_fontWeight = FONT_DEFAULT_WEIGHT;
static int g_fontStyle = 0;
static std::unordered_map<uint32_t, Glyph> g_glyphCache; // for the current size, weight and style

// A file that really draws the game's kanji; fontconfig may answer any
// request with a Latin fallback, so each answer is checked.
static bool FaceCoversJapanese(FT_Face face) {
    static const uint32_t kProbe[] = {0x88DC, 0x6B63, 0x7387, 0x57FA, 0x6570, 0x5408, 0x8A08, 'A', '0', '['};
    for (uint32_t c : kProbe) {
        if (FT_Get_Char_Index(face, c) == 0) return false;
    }
    return true;
}

static bool TryFontFile(const char* file, int index) {
    FT_Face face = nullptr;
    if (FT_New_Face(g_freeType, file, index, &face) != 0) return false;
    if (!FT_IS_SCALABLE(face) || !FaceCoversJapanese(face)) {
        FT_Done_Face(face);
        return false;
    }
    g_face = face;
    g_fontFile = file;
    return true;
}

static bool OpenDefaultFont() {
    if (!g_freeType && FT_Init_FreeType(&g_freeType) != 0) return false;
    if (!g_fontOnlyFile.empty()) return TryFontFile(g_fontOnlyFile.c_str(), 0);
    if (!FcInit()) return false;
    // A gothic face that covers Japanese: IPA gothic first, then any
    // monospace or sans face that covers Japanese.
    static const char* kRequests[] = {"IPAGothic", "monospace:lang=ja", "sans-serif:lang=ja", ":lang=ja"};
    for (const char* request : kRequests) {
        FcPattern* pattern = FcNameParse((const FcChar8*)request);
        if (!pattern) continue;
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) continue;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            TryFontFile((const char*)file, index);
        }
        FcPatternDestroy(match);
        if (g_face) break;
    }
    // fontconfig is needed only for the search; its configuration goes again.
    FcFini();
    return g_face != nullptr;
}

static bool EnsureFont() {
    if (g_fontState == FONT_NOT_TRIED) {
        // Without a usable font the game runs on and draws no text.
        g_fontState = OpenDefaultFont() ? FONT_READY : FONT_MISSING;
    }
    if (g_fontState != FONT_READY) return false;
    return FT_Set_Pixel_Sizes(g_face, 0, (FT_UInt)std::max(1, g_fontSize)) == 0;
}

static bool RenderGlyphIndex(FT_UInt index, Glyph* g) {
    if (FT_Load_Glyph(g_face, index, FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = g_face->glyph;
    // Weight 6 is the normal weight; heavier weights thicken the outline.
    if (g_fontWeight > FONT_DEFAULT_WEIGHT && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline_Embolden(&slot->outline, (FT_Pos)(g_fontWeight - FONT_DEFAULT_WEIGHT) * 24);
    }
    bool antialias = (g_fontStyle & ~FONT_STYLE_EDGE) != 0;
    if (FT_Render_Glyph(slot, antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    g->left = slot->bitmap_left;
    g->top = slot->bitmap_top;
    g->width = (int)bm.width;
    g->rows = (int)bm.rows;
    g->advance = (int)((slot->advance.x + 32) >> 6);
    g->coverage.assign((size_t)g->width * g->rows, 0);
    for (int y = 0; y < g->rows; y++) {
        const uint8_t* row = bm.buffer + (ptrdiff_t)y * bm.pitch;
        for (int x = 0; x < g->width; x++) {
            uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (((row[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0)
                                                            : row[x];
            g->coverage[(size_t)y * g->width + x] = v;
        }
    }
    return true;
}

static const Glyph* GetGlyph(uint32_t codePoint) {
    auto it = g_glyphCache.find(codePoint);
    if (it != g_glyphCache.end()) return &it->second;
    Glyph g;
    // A character the font lacks draws as the font's own .notdef.
    if (!RenderGlyphIndex(FT_Get_Char_Index(g_face, codePoint), &g)) g = Glyph{};
    return &g_glyphCache.emplace(codePoint, std::move(g)).first->second;
}

// UTF-8 to code points; a malformed sequence becomes U+FFFD.
static std::vector<uint32_t> DecodeUtf8(const char* s) {
    std::vector<uint32_t> out;
    const uint8_t* p = (const uint8_t*)s;
    while (*p) {
        uint32_t c = *p++;
        int more = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
        if (c >= 0x80 && more == 0) {
            out.push_back(0xFFFD);
            continue;
        }
        if (more) c &= 0x3F >> more;
        bool ok = true;
        for (int i = 0; i < more; i++) {
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (*p++ & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
    }
    return out;
}

bool RasteriseText(const char* utf8, ScreenColor colour, TextPicture* out) {
    *out = TextPicture{};
    if (!utf8 || !*utf8 || !EnsureFont()) return false;
    std::vector<uint32_t> text = DecodeUtf8(utf8);
    int edge = (g_fontStyle & FONT_STYLE_EDGE) ? 1 : 0;
    // The character cell is the font size tall, split between ascent and
    // descent in the face's own proportion.
    int cell = std::max(1, g_fontSize);
    int ascent = (int)((double)cell * g_face->ascender / (g_face->ascender - g_face->descender) + 0.5);
    int lines = 1, lineWidth = 0, width = 0;
    for (uint32_t c : text) {
        if (c == '\n') {
            lines++;
            lineWidth = 0;
            continue;
        }
        lineWidth += GetGlyph(c)->advance;
        width = std::max(width, lineWidth);
    }
    out->width = width + 2 * edge;
    out->height = lines * cell + 2 * edge;
    if (width == 0) {
        *out = TextPicture{};
        return false;
    }
    std::vector<uint8_t> body((size_t)out->width * out->height, 0);
    int penX = edge, baseline = edge + ascent;
    for (uint32_t c : text) {
        if (c == '\n') {
            penX = edge;
            baseline += cell;
            continue;
        }
        const Glyph* g = GetGlyph(c);
        for (int y = 0; y < g->rows; y++) {
            int py = baseline - g->top + y;
            if (py < 0 || py >= out->height) continue;
            for (int x = 0; x < g->width; x++) {
                int px = penX + g->left + x;
                if (px < 0 || px >= out->width) continue;
                uint8_t& dst = body[(size_t)py * out->width + px];
                dst = std::max(dst, g->coverage[(size_t)y * g->width + x]);
            }
        }
        penX += g->advance;
    }
    // The edge is the body grown by one pixel each way, in black beneath it.
    out->argb.assign(body.size(), 0);
    uint32_t r = (colour >> 16) & 255, gr = (colour >> 8) & 255, b = colour & 255;
    for (int y = 0; y < out->height; y++) {
        for (int x = 0; x < out->width; x++) {
            int a = body[(size_t)y * out->width + x];
            int e = 0;
            if (edge) {
                for (int dy = -1; dy <= 1; dy++) {
                    for (int dx = -1; dx <= 1; dx++) {
                        int sx = x + dx, sy = y + dy;
                        if (sx >= 0 && sy >= 0 && sx < out->width && sy < out->height) {
                            e = std::max<int>(e, body[(size_t)sy * out->width + sx]);
                        }
                    }
                }
            }
            int alpha = a + e * (255 - a) / 255;
            if (alpha == 0) continue;
            out->argb[(size_t)y * out->width + x] =
                ((uint32_t)alpha << 24) | ((r * a / alpha) << 16) | ((gr * a / alpha) << 8) | (b * a / alpha);
        }
    }
    return true;
}

std::string GetTextFontFile() {
    EnsureFont();
    return g_fontFile;
}

bool RasteriseGlyphCoverage(uint32_t codePoint, bool notdef, std::vector<uint8_t>* coverage, int* width,
                            int* height) {
    if (!EnsureFont()) return false;
    Glyph g;
    if (!RenderGlyphIndex(notdef ? 0 : FT_Get_Char_Index(g_face, codePoint), &g)) return false;
    *coverage = g.coverage;
    *width = g.width;
    *height = g.rows;
    return true;
}

bool FontHasGlyph(uint32_t codePoint) {
    return EnsureFont() && FT_Get_Char_Index(g_face, codePoint) != 0;
}

int SetDefaultFontSize(int size) {
    if (size < 1 || size > 256) return -1;
    if (size != g_fontSize) g_glyphCache.clear();
    g_fontSize = size;
    return 0;
}

int SetDefaultFontWeight(int weight) {
    if (weight < 0 || weight > 9) return -1;
    if (weight != g_fontWeight) g_glyphCache.clear();
    g_fontWeight = weight;
    return 0;
}

int SetDefaultFontStyle(int style) {
    if (style < 0) return -1;
    if (style != g_fontStyle) g_glyphCache.clear();
    g_fontStyle = style;
    return 0;
}

int DrawTextFormat(int x, int y, ScreenColor colour, const char* format, ...) {
    if (!format) return -1;
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return -1;
    }
    std::vector<char> text((size_t)length + 1);
    vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    TextPicture picture;
    if (!RasteriseText(text.data(), colour, &picture)) return g_fontState == FONT_READY ? 0 : -1;
    RenderLogDrawCall("DrawTextFormat", -1, x, y, picture.width, picture.height, 0, 0, colour);
    RenderDrawArgbPixels(x, y, picture.width, picture.height, picture.argb.data(), picture.width);
    return 0;
}

void ResetTextState() {
    // The face stays open (finding it is the slow part); only settings go back.
    g_fontSize = FONT_DEFAULT_SIZE;
    g_fontWeight = FONT_DEFAULT_WEIGHT;
    g_fontStyle = 0;
    g_glyphCache.clear();
}

void ReopenFontForTest(const char* onlyFile) {
    if (g_face) FT_Done_Face(g_face);
    g_face = nullptr;
    g_fontFile.clear();
    g_fontOnlyFile = onlyFile ? onlyFile : "";
    g_fontState = FONT_NOT_TRIED;
    g_glyphCache.clear();
}
