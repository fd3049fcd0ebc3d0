// The benchmark's busy frame as plain data: the pictures and the draw list,
// made from a fixed seed, so that our renderer, the comparators and the
// exactness test all draw the very same thing.
//
// One opaque 800x600 background; 475 tiles of 32x32 (alpha, some with
// transparent holes); 60 sprites of 96x96 (alpha, 20 rotated, 10 tinted,
// nearest); 200 shots of 32x32 (alpha, unrotated); 300 effects of 64x64
// (ADD, parameter 128-255, tinted, any angle, scale 1-4, bilinear); 80 HUD
// pieces of 16x16 and 24x24 (alpha, 20 tinted, 16 at parameter 200).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_host.h"

namespace benchwork {

// A small generator of our own, so the frame is the same with every
// compiler and library.
struct Rng {
    uint64_t s;
    uint32_t Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(s >> 33);
    }
    int Below(int n) { return int(Next() % uint32_t(n)); }
    double Unit() { return Next() / 2147483648.0; } // [0, 1)
};

enum PictureId { PIC_BACKGROUND, PIC_TILE0, PIC_TILE1, PIC_TILE2, PIC_TILE3, PIC_SPRITE0, PIC_SPRITE1,
                 PIC_SHOT, PIC_EFFECT0, PIC_EFFECT1, PIC_HUD16, PIC_HUD24, PIC_COUNT };

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb; // straight alpha 0xAARRGGBB
};

// Never pure green (0, 255, 0): that is the colour key.
inline uint32_t Texel(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    if (r == 0 && b == 0 && g == 255) r = 1;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline std::vector<Picture> MakePictures(uint64_t seed = 20261214) {
    Rng rng{seed};
    std::vector<Picture> pics(PIC_COUNT);
    auto make = [&](int id, int w, int h, auto texel) {
        Picture& p = pics[size_t(id)];
        p.width = w;
        p.height = h;
        p.argb.resize(size_t(w * h));
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                p.argb[size_t(y * w + x)] = texel(x, y);
    };
    make(PIC_BACKGROUND, 800, 600, [&](int x, int y) {
        return Texel(255, uint32_t(x * 255 / 799), uint32_t(y * 255 / 599), rng.Next() & 127);
    });
    for (int t = 0; t < 4; t++)
        make(PIC_TILE0 + t, 32, 32, [&](int x, int y) {
            // Holes: a few transparent squares per tile, the rest opaque.
            bool hole = ((x / 8 + y / 8 + t) % 5) == 0;
            return Texel(hole ? 0 : 255, 90 + uint32_t(rng.Below(60)), 70 + uint32_t(t * 30), uint32_t(x * 6));
        });
    for (int s = 0; s < 2; s++)
        make(PIC_SPRITE0 + s, 96, 96, [&](int x, int y) {
            double dx = x - 47.5, dy = y - 47.5, d = std::sqrt(dx * dx + dy * dy);
            uint32_t a = d > 46 ? 0 : d > 40 ? uint32_t((46 - d) * 42) : 255;
            return Texel(a, uint32_t(200 - s * 80), uint32_t(x * 2), uint32_t(y * 2 + rng.Below(10)));
        });
    make(PIC_SHOT, 32, 32, [&](int x, int y) {
        double dx = x - 15.5, dy = y - 15.5, d = std::sqrt(dx * dx + dy * dy);
        uint32_t a = d > 15 ? 0 : uint32_t(255 - d * 15);
        return Texel(a, 255, uint32_t(160 + rng.Below(90)), 60);
    });
    for (int e = 0; e < 2; e++)
        make(PIC_EFFECT0 + e, 64, 64, [&](int x, int y) {
            // A glow: alpha falls off from the middle, the corners are empty.
            double dx = x - 31.5, dy = y - 31.5, d = std::sqrt(dx * dx + dy * dy);
            uint32_t a = d >= 32 ? 0 : uint32_t(255 * (1 - d / 32) * (1 - d / 32));
            return Texel(a, 255 - uint32_t(e * 100), uint32_t(120 + rng.Below(100)), uint32_t(80 + e * 150));
        });
    make(PIC_HUD16, 16, 16, [&](int x, int y) {
        return Texel((x + y) % 7 ? 255 : 0, 240, 240, uint32_t(x * 15));
    });
    make(PIC_HUD24, 24, 24, [&](int x, int y) {
        return Texel(x == 0 || y == 0 ? 128 : 255, uint32_t(y * 10), 200, 255);
    });
    return pics;
}

enum DrawForm { FORM_PLAIN, FORM_ROTATED };
enum DrawBlend { BENCH_NONE, BENCH_ALPHA, BENCH_ADD };

struct Draw {
    uint8_t picture, form, blend, bilinear;
    int param;
    int tint[3];
    // FORM_PLAIN: top-left (x, y), whole numbers. FORM_ROTATED: the
    // picture's centre lands on (x, y), scaled and turned clockwise.
    double x, y, scale, angle;
};

inline std::vector<Draw> MakeDrawList(uint64_t seed = 9) {
    Rng rng{seed};
    std::vector<Draw> list;
    auto plain = [&](int pic, int blend, int x, int y) {
        list.push_back({uint8_t(pic), FORM_PLAIN, uint8_t(blend), 0, 255, {255, 255, 255}, double(x), double(y), 1, 0});
        return &list.back();
    };
    plain(PIC_BACKGROUND, BENCH_NONE, 0, 0);
    for (int ty = 0; ty < 19; ty++)
        for (int tx = 0; tx < 25; tx++)
            plain(PIC_TILE0 + rng.Below(4), BENCH_ALPHA, tx * 32, ty * 32);
    for (int i = 0; i < 60; i++) {
        Draw* d = plain(PIC_SPRITE0 + i % 2, BENCH_ALPHA, rng.Below(800) - 48, rng.Below(600) - 48);
        if (i < 20) {
            d->form = FORM_ROTATED;
            d->x += 48;
            d->y += 48;
            d->angle = rng.Unit() * 2 * M_PI;
        }
        if (i >= 15 && i < 25)
            for (int& t : d->tint)
                t = 64 + rng.Below(192);
    }
    for (int i = 0; i < 200; i++)
        plain(PIC_SHOT, BENCH_ALPHA, rng.Below(816) - 16, rng.Below(616) - 16);
    for (int i = 0; i < 300; i++) {
        Draw d{uint8_t(PIC_EFFECT0 + i % 2), FORM_ROTATED, BENCH_ADD, 1, 0, {0, 0, 0}, 0, 0, 0, 0};
        d.param = 128 + rng.Below(128);
        for (int& t : d.tint)
            t = 64 + rng.Below(192);
        d.x = rng.Below(8000) / 10.0;
        d.y = rng.Below(6000) / 10.0;
        d.scale = 1 + rng.Unit() * 3;
        d.angle = rng.Unit() * 2 * M_PI;
        list.push_back(d);
    }
    for (int i = 0; i < 80; i++) {
        Draw* d = plain(i % 2 ? PIC_HUD24 : PIC_HUD16, BENCH_ALPHA, rng.Below(780), rng.Below(580));
        if (i < 20)
            for (int& t : d->tint)
                t = 64 + rng.Below(192);
        if (i >= 40 && i < 56) d->param = 200;
    }
    return list;
}

// Draws the list through the platform's own calls; handles[i] is the image
// loaded from picture i.
inline void DrawWithPlatform(const std::vector<Draw>& list, const int* handles) {
    SetClipRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    for (const Draw& d : list) {
        int mode = d.blend == BENCH_NONE ? BLEND_MODE_NONE : d.blend == BENCH_ALPHA ? BLEND_MODE_ALPHA : BLEND_MODE_ADD;
        SetBlendMode(mode, d.param);
        SetDrawTint(d.tint[0], d.tint[1], d.tint[2]);
        SetSamplingMode(d.bilinear ? SAMPLING_BILINEAR : SAMPLING_NEAREST);
        int h = handles[d.picture], trans = d.blend != BENCH_NONE;
        if (d.form == FORM_PLAIN)
            DrawImage(int(d.x), int(d.y), h, trans);
        else
            DrawImageRotatedF(float(d.x), float(d.y), d.scale, d.angle, h, trans, 0);
    }
    SetBlendMode(BLEND_MODE_NONE, 255);
    SetDrawTint(255, 255, 255);
    SetSamplingMode(SAMPLING_NEAREST);
}

} // namespace benchwork
