// Sample resources of stage play: tile maps, enemy layouts, the boss-fight
// arena maps, backgrounds and block sheets for every stage and area. The
// maps exercise the collision codes (floors of both kinds, drop-through
// floors, 45° and half slopes, decoration) and the layouts use each area's
// enemy types.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 25;
constexpr int kRows = 19;
constexpr uint32_t kKey = 0x00ff00; // pure green: transparent once loaded

using Grid = std::vector<uint8_t>; // column by column, as the file stores it

uint8_t& At(Grid& g, int c, int r) {
    return g[c * kRows + r];
}

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return true;
}

void WriteMpd(const fs::path& path, const Grid& g) {
    std::vector<uint8_t> bytes = {kColumns, 0, kRows, 0};
    bytes.insert(bytes.end(), g.begin(), g.end());
    WriteBytes(path, bytes);
}

// ---------------------------------------------------------------- maps

void Fill(Grid& g, int c0, int c1, int r, int code) {
    for (int c = c0; c <= c1; c++)
        At(g, c, r) = (uint8_t)code;
}

// The ground: a solid floor on row 15 (y 480) with decoration below it.
void AddGround(Grid& g) {
    for (int c = 0; c < kColumns; c++) {
        At(g, c, 15) = (uint8_t)(1 + c % 4);
        At(g, c, 16) = (uint8_t)(5 + c % 4);  // drawn, no collision
        At(g, c, 17) = (uint8_t)(13 + c % 4); // empty to the probe
        At(g, c, 18) = (uint8_t)(26 + c % 3); // drawn, no collision
    }
    At(g, 12, 15) = 25; // the odd solid code
}

// A hill of 45° slopes: a rising run down to the floor on the left side,
// a falling run on the right side, each under a solid ledge.
void AddDiagonalHill(Grid& g) {
    Fill(g, 6, 8, 12, 9);
    for (int k = 0; k < 3; k++)
        At(g, 9 + k, 12 + k) = 17;
    Fill(g, 18, 20, 12, 10);
    for (int k = 0; k < 3; k++)
        At(g, 17 - k, 12 + k) = 18;
}

// Stage 3's half slope: 19 at its top, then 17 and 18 alternating down to
// the left, one row per two columns.
void AddHalfSlope(Grid& g) {
    Fill(g, 15, 18, 12, 11);
    At(g, 14, 12) = 19;
    At(g, 13, 12) = 17;
    At(g, 12, 13) = 18;
    At(g, 11, 13) = 17;
    At(g, 10, 14) = 18;
    At(g, 9, 14) = 17;
}

Grid AreaMap(int stage, int area) {
    Grid g(kColumns * kRows, 0);
    AddGround(g);
    if (area == 5) {
        // Arenas: platforms to jump to, and stage 3's raised floor where
        // the pair starts.
        Fill(g, 2, 6, 10, 20 + stage % 5);
        Fill(g, 18, 22, 10, 20 + (stage + 1) % 5);
        if (stage == 3) Fill(g, 5, 14, 9, 12);
        // Stage 5's bosses drop through ledges as they fall; the ground of
        // their arena holds them whatever they ask.
        if (stage == 5) Fill(g, 0, kColumns - 1, 15, 20);
        return g;
    }
    int shift = area - 1;
    Fill(g, 1 + shift, 4 + shift, 9, 20 + area % 5); // platforms, kind 2
    Fill(g, 19 - shift, 22 - shift, 8, 21 + area % 4);
    if (stage == 3) {
        AddHalfSlope(g);
    } else {
        AddDiagonalHill(g);
        Fill(g, 11, 13, 6, 19); // 19 is a platform outside stage 3
    }
    return g;
}

// The maps boss fights swap in: "34b" and stage 6's "54a" to "54f".
Grid ArenaMap(int variant) {
    Grid g(kColumns * kRows, 0);
    AddGround(g);
    Fill(g, 2 + variant, 6 + variant, 11, 20 + variant % 5);
    Fill(g, 16 - variant, 20 - variant, 8 + variant % 3, 9 + variant % 4);
    return g;
}

// Enemy types per area of stages 1-5, areas 1-4, in resource-slot order.
const std::vector<int> kAreaTypes[5][4] = {
    {{1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}},
    {{2, 7, 1}, {1, 7, 6}, {2, 6, 7, 8}, {2, 1, 5, 6, 7, 8}},
    {{1, 9, 10}, {2, 1, 6, 11}, {1, 5, 6, 10, 11, 2, 9}, {1, 5, 6, 10, 11, 9}},
    {{2, 16, 5}, {2, 4, 16, 5, 11}, {1, 5, 6, 2, 16, 14}, {3, 5, 6, 4, 16, 14}},
    {{15, 13}, {3, 5, 15, 11, 12}, {6, 11, 12, 13}, {5, 6, 11, 12, 13, 2, 15}},
};

bool HasSecondWave(int stage, int area) {
    return (stage <= 4 && area == 4) || (stage == 5 && (area == 1 || area == 4));
}

// Each type twice on the ground; a second wave comes between the first's
// places, where a team on the floor can reach it (walkers turn back at
// ledges and flyers never climb or sink, so one placed on a platform would
// stay out of reach).
Grid Layout(int stage, int area, int wave) {
    Grid g(kColumns * kRows, 0);
    if (area == 5) return g; // boss areas spawn through their own staging
    const std::vector<int>& types = kAreaTypes[stage - 1][area - 1];
    int n = (int)types.size();
    for (int k = 0; k < 2 * n; k++) {
        int col = wave == 0 ? 8 + (k * 16) / (2 * n) : 2 + (k * 20) / (2 * n);
        int row = 13;
        At(g, col, row) = (uint8_t)types[k % n];
    }
    return g;
}

// ---------------------------------------------------------------- pictures

const char* const kDigits[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111",
};

struct Picture {
    int width, height;
    std::vector<uint32_t> pixels; // 0x00RRGGBB

    Picture(int w, int h, uint32_t colour) : width(w), height(h), pixels((size_t)w * h, colour) {}
    void Set(int x, int y, uint32_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[(size_t)y * width + x] = colour;
    }
    void Rect(int x, int y, int w, int h, uint32_t colour) {
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++)
                Set(i, j, colour);
    }
    void Number(int x, int y, int value, int scale, uint32_t colour) {
        std::string text = std::to_string(value);
        for (char ch : text) {
            const char* glyph = kDigits[ch - '0'];
            for (int k = 0; k < 15; k++)
                if (glyph[k] == '1') Rect(x + (k % 3) * scale, y + (k / 3) * scale, scale, scale, colour);
            x += 4 * scale;
        }
    }
    bool Save(const fs::path& path) const {
        fs::create_directories(path.parent_path());
        std::vector<uint8_t> rgb((size_t)width * height * 3);
        for (size_t i = 0; i < pixels.size(); i++) {
            rgb[3 * i] = (uint8_t)(pixels[i] >> 16);
            rgb[3 * i + 1] = (uint8_t)(pixels[i] >> 8);
            rgb[3 * i + 2] = (uint8_t)pixels[i];
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = (png_uint_32)width;
        image.height = (png_uint_32)height;
        image.format = PNG_FORMAT_RGB;
        return png_image_write_to_file(&image, path.string().c_str(), 0, rgb.data(), width * 3, nullptr) != 0;
    }
};

uint32_t Rgb(int r, int g, int b) {
    return (uint32_t)(r << 16 | g << 8 | b);
}

uint32_t StageHue(int stage, int shade) {
    static const int hues[6][3] = {{90, 120, 200}, {200, 150, 80}, {80, 170, 150},
                                   {170, 90, 160}, {150, 150, 90}, {200, 200, 220}};
    const int* h = hues[(stage - 1) % 6];
    return Rgb(h[0] * shade / 255, h[1] * shade / 255, h[2] * shade / 255);
}

// The far layer: an opaque gradient with the stage and layer numbers.
Picture Backdrop(int stage, int kind) {
    Picture p(800, 600, 0);
    for (int y = 0; y < 600; y++)
        p.Rect(0, y, 800, 1, StageHue(stage, 80 + y * 150 / 600));
    for (int x = 0; x < 800; x += 100)
        p.Rect(x, 0, 2, 600, StageHue(stage, 60));
    p.Number(40, 40, stage * 10 + kind, 12, Rgb(255, 255, 255));
    return p;
}

// The nearer layers: keyed pictures with a band of shapes.
Picture Overlay(int stage, int layer) {
    Picture p(800, 600, kKey);
    for (int x = 0; x < 800; x += 80)
        p.Rect(x + 10 * layer, 420 - 60 * layer, 40, 60 + 40 * layer, StageHue(stage, 120 + 40 * layer));
    p.Number(700, 40 + 80 * layer, layer, 8, Rgb(250, 250, 250));
    return p;
}

uint32_t BlockColour(int code, int stage) {
    if ((code >= 1 && code <= 4) || (code >= 9 && code <= 12) || code == 25)
        return Rgb(140 + 8 * (code % 4), 90, 50);
    if (code >= 20 && code <= 24) return Rgb(60, 100, 170 + 10 * (code - 20));
    if (code >= 17 && code <= 19) return Rgb(60, 150, 70);
    return StageHue(stage, 110 + 10 * (code % 5));
}

// 28 cells of 32×32 in 4 columns and 7 rows, cell k showing code k + 1.
Picture BlockSheet(int stage) {
    Picture p(128, 224, kKey);
    for (int k = 0; k < 28; k++) {
        int code = k + 1;
        int x0 = (k % 4) * 32, y0 = (k / 4) * 32;
        uint32_t colour = BlockColour(code, stage);
        for (int y = 0; y < 32; y++) {
            for (int x = 0; x < 32; x++) {
                bool solid = true;
                if (stage == 3) {
                    // Half slopes: 17 in the lower half, 18 and 19 in the upper.
                    if (code == 17) solid = y >= 31 - x / 2;
                    if (code == 18 || code == 19) solid = y >= 15 - x / 2;
                } else {
                    if (code == 17) solid = y >= x;
                    if (code == 18) solid = y >= 31 - x;
                }
                if (solid) p.Set(x0 + x, y0 + y, colour);
            }
        }
        p.Rect(x0, y0, 32, 1, Rgb(250, 250, 250)); // the surface line
        p.Number(x0 + 4, y0 + 8, code, 2, Rgb(250, 250, 250));
    }
    return p;
}

} // namespace

void WriteStageSampleResources(const std::string& root) {
    fs::path res = fs::path(root) / "Resource";
    fs::path mpd = res / "Mpd";
    char name[64];
    for (int stage = 1; stage <= 6; stage++) {
        for (int area = 1; area <= 5; area++) {
            if (stage == 6 && area != 5) continue;
            std::snprintf(name, sizeof name, "%d%d.mpd", stage - 1, area - 1);
            WriteMpd(mpd / name, AreaMap(stage, area));
            for (int wave = 0; wave <= 1; wave++) {
                if (wave == 1 && (stage == 6 || !HasSecondWave(stage, area))) continue;
                std::snprintf(name, sizeof name, "%d%d_e%02d.mpd", stage - 1, area - 1, wave);
                WriteMpd(mpd / name, stage == 6 ? Grid(kColumns * kRows, 0) : Layout(stage, area, wave));
            }
        }
    }
    // Stage 4's fight regroups at (150, 430) and (650, 430) and circles the
    // whole arena: its sample arena is the open floor.
    Grid stage4Arena(kColumns * kRows, 0);
    AddGround(stage4Arena);
    WriteMpd(mpd / "34b.mpd", stage4Arena);
    for (int k = 0; k < 6; k++) {
        std::snprintf(name, sizeof name, "54%c.mpd", 'a' + k);
        WriteMpd(mpd / name, ArenaMap(k + 1));
    }

    for (int stage = 1; stage <= 6; stage++) {
        if (stage <= 5) {
            std::snprintf(name, sizeof name, "back_%02d_1.dat", stage);
            Backdrop(stage, 1).Save(res / name);
            std::snprintf(name, sizeof name, "back_%02d_1a.dat", stage);
            Overlay(stage, 1).Save(res / name);
            std::snprintf(name, sizeof name, "block_%02d_1.dat", stage);
            BlockSheet(stage).Save(res / name);
        }
        std::snprintf(name, sizeof name, "back_%02d_2.dat", stage);
        Backdrop(stage, 2).Save(res / name);
        std::snprintf(name, sizeof name, "back_%02d_2a.dat", stage);
        Overlay(stage, 1).Save(res / name);
        std::snprintf(name, sizeof name, "back_%02d_2b.dat", stage);
        Overlay(stage, 2).Save(res / name);
        std::snprintf(name, sizeof name, "block_%02d_2.dat", stage);
        BlockSheet(stage).Save(res / name);
    }
}
