// Times the busy frame (bench_workload.h) through our renderer with 1, 2, 4
// and all threads, through pixman and through SDL2's software renderer, and
// prints the median frame times and the ratios.
//
//   render_bench [--frames N] [--sdl-frames N] [--only pixman|sdl|ours] [--threads N] [--vector L]
//
// --only and --threads narrow the run (for profilers and instruction
// counts); the ratios need all three. --vector caps our vector runs
// (0 none, 1 SSE2, 2 AVX2) to show what each level brings.
#include "bench_workload.h"

#include <SDL.h>
#include <pixman.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/internal.h"
#include "platform/render.h"

using namespace benchwork;

namespace {

// Runs the frame once untimed, then times the given number of runs in milliseconds and returns the
// median; main clamps every count to at least 1, so the list is never empty.
double MedianMs(int frames, const std::function<void()>& frame) {
    frame(); // warm caches, threads and allocations
    std::vector<double> times;
    for (int i = 0; i < frames; i++) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(times.begin(), times.end());
    // With the default 31 frames this is index 15 of the sorted times; for an even count such as 4
    // it is the upper middle, index 2.
    return times[times.size() / 2];
}

// Folds the pixels in order into a 64-bit hash by xor then multiply; the mask drops the top byte,
// so frames that differ only there compare equal.
uint64_t Checksum(const uint32_t* p, size_t n) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; i++)
        h = (h ^ (p[i] & 0x00FFFFFFu)) * 1099511628211ull;
    return h;
}

// ---------------------------------------------------------------- ours
struct Ours {
    // Named by the process id so that runs at the same time keep apart; the platform loads the
    // PNGs from here, and the destructor deletes it.
    std::filesystem::path dir;
    int handles[PIC_COUNT] = {};

    // Writes each picture as a PNG into the scratch folder set as gameDir, then loads it through
    // the platform's own loader; a failed load ends the program with status 1.
    explicit Ours(const std::vector<Picture>& pics) {
        dir = std::filesystem::temp_directory_path() / ("qv_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        PlatformOptions o;
        o.gameDir = dir.string();
        o.headless = true;
        ConfigurePlatform(o);
        ResetRenderState();
        for (int i = 0; i < PIC_COUNT; i++) {
            const Picture& p = pics[size_t(i)];
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            image.width = uint32_t(p.width);
            image.height = uint32_t(p.height);
            // On a little-endian host each 0xAARRGGBB word lies in memory as B, G, R, A, which is
            // the byte order this format names.
            image.format = PNG_FORMAT_BGRA;
            std::string name = "p" + std::to_string(i) + ".png";
            png_image_write_to_file(&image, (dir / name).string().c_str(), 0, p.argb.data(), 0, nullptr);
            // The name is relative to gameDir, so ConfigurePlatform above must run first.
            handles[i] = LoadImageFile(name.c_str(), 0);
            if (handles[i] < 0) {
                std::fprintf(stderr, "cannot load %s\n", name.c_str());
                std::exit(1);
            }
        }
    }
    ~Ours() {
        StopRenderWorkers();
        std::filesystem::remove_all(dir);
    }
    // Only the thread count changes; gameDir and headless mode stay as the constructor set them.
    void SetThreads(int n) {
        PlatformOptions o = GetPlatformOptions();
        o.renderThreads = n;
        ConfigurePlatform(o);
    }
    // Checksum reads the returned pointer at once, before the next frame overwrites the buffer.
    const uint32_t* Frame(const std::vector<Draw>& list) {
        DrawWithPlatform(list, handles);
        return GetBackBufferPixels();
    }
};

// ---------------------------------------------------------------- pixman
struct Pixman {
    // dst wraps this storage; because it is declared first, it exists before the constructor
    // creates dst.
    std::vector<uint32_t> dstPixels = std::vector<uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT);
    pixman_image_t* dst = nullptr;
    // Each src image points into its inner vector, whose heap buffer stays put when the outer
    // vector grows.
    std::vector<std::vector<uint32_t>> srcPixels;
    std::vector<pixman_image_t*> src;

    // pixman wants premultiplied colour: channel 200 at alpha 128 gives (200*128+127)/255 = 100.
    explicit Pixman(const std::vector<Picture>& pics) {
        dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, SCREEN_WIDTH, SCREEN_HEIGHT, dstPixels.data(),
                                       SCREEN_WIDTH * 4);
        for (const Picture& p : pics) {
            std::vector<uint32_t> pre(p.argb.size());
            for (size_t i = 0; i < pre.size(); i++) {
                uint32_t c = p.argb[i], a = c >> 24;
                auto m = [&](int sh) { return (((c >> sh) & 255) * a + 127) / 255 << sh; };
                pre[i] = (a << 24) | m(16) | m(8) | m(0);
            }
            srcPixels.push_back(std::move(pre));
            src.push_back(pixman_image_create_bits(PIXMAN_a8r8g8b8, p.width, p.height, srcPixels.back().data(),
                                                   p.width * 4));
        }
    }
    ~Pixman() {
        for (auto* s : src)
            pixman_image_unref(s);
        pixman_image_unref(dst);
    }
    void Frame(const std::vector<Draw>& list, const std::vector<Picture>& pics) {
        for (const Draw& d : list) {
            pixman_image_t* s = src[d.picture];
            const Picture& p = pics[d.picture];
            pixman_op_t op = d.blend == BENCH_NONE ? PIXMAN_OP_SRC : d.blend == BENCH_ALPHA ? PIXMAN_OP_OVER
                                                                                             : PIXMAN_OP_ADD;
            // Tint and parameter as a solid mask: per channel (component
            // alpha) when tinted, a plain alpha otherwise.
            pixman_image_t* mask = nullptr;
            // With tints in 0..255, the AND is 255 only when all three are 255.
            bool tinted = (d.tint[0] & d.tint[1] & d.tint[2]) != 255;
            if (tinted || d.param != 255) {
                // Tint 128 at parameter 200 gives 128*200/255 = 100, and times 257 widens that to
                // 16 bits as 25700; the division truncates first.
                auto ch = [&](int t) { return uint16_t(t * d.param / 255 * 257); };
                pixman_color_t c = {ch(d.tint[0]), ch(d.tint[1]), ch(d.tint[2]), uint16_t(d.param * 257)};
                if (!tinted) c = {0, 0, 0, uint16_t(d.param * 257)};
                mask = pixman_image_create_solid_fill(&c);
                // Component alpha lets each mask channel weigh its own source channel, which
                // carries the tint into the colour.
                if (tinted) pixman_image_set_component_alpha(mask, 1);
            }
            // Filter and transform sit on the shared source image, so both are set on every draw;
            // otherwise a rotated draw's transform would carry into the next plain draw of that
            // picture.
            pixman_image_set_filter(s, d.bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
            if (d.form == FORM_PLAIN) {
                pixman_image_set_transform(s, nullptr);
                pixman_image_composite32(op, s, mask, dst, 0, 0, 0, 0, int(d.x), int(d.y), p.width, p.height);
            } else {
                // Destination to picture: the inverse of centre + R(angle) * scale.
                double cs = std::cos(d.angle) / d.scale, sn = std::sin(d.angle) / d.scale;
                // Maps a screen point (X, Y) to px = cs*(X - x) + sn*(Y - y) + w/2 and py = -sn*(X
                // - x) + cs*(Y - y) + h/2, so (x, y) lands on the picture's centre; at angle 0 and
                // scale 2, two screen pixels step one picture pixel.
                pixman_transform_t t;
                pixman_transform_init_identity(&t);
                t.matrix[0][0] = pixman_double_to_fixed(cs);
                t.matrix[0][1] = pixman_double_to_fixed(sn);
                t.matrix[0][2] = pixman_double_to_fixed(p.width / 2.0 - cs * d.x - sn * d.y);
                t.matrix[1][0] = pixman_double_to_fixed(-sn);
                t.matrix[1][1] = pixman_double_to_fixed(cs);
                t.matrix[1][2] = pixman_double_to_fixed(p.height / 2.0 + sn * d.x - cs * d.y);
                pixman_image_set_transform(s, &t);
                // Half the diagonal times the scale bounds the turned picture: a 64x64 effect at
                // scale 4 gives about 181 pixels.
                double r = 0.5 * std::sqrt(double(p.width * p.width + p.height * p.height)) * d.scale;
                int x0 = std::max(0, int(std::floor(d.x - r))), y0 = std::max(0, int(std::floor(d.y - r)));
                int x1 = std::min(int(SCREEN_WIDTH), int(std::ceil(d.x + r))),
                    y1 = std::min(int(SCREEN_HEIGHT), int(std::ceil(d.y + r)));
                // Source and destination origins match because the transform already works in
                // screen coordinates; a box that lies wholly off-screen is skipped.
                if (x0 < x1 && y0 < y1)
                    pixman_image_composite32(op, s, mask, dst, x0, y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
            }
            if (mask) pixman_image_unref(mask);
        }
    }
};

// ---------------------------------------------------------------- SDL2
struct Sdl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;

    // Textures are uploaded once from the straight-alpha pixels; a failed surface or renderer ends
    // the program with status 1.
    explicit Sdl(const std::vector<Picture>& pics) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "SDL software renderer: %s\n", SDL_GetError());
            std::exit(1);
        }
        for (const Picture& p : pics) {
            SDL_Texture* t =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
            SDL_UpdateTexture(t, nullptr, p.argb.data(), p.width * 4);
            textures.push_back(t);
        }
    }
    ~Sdl() {
        for (auto* t : textures)
            SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Frame(const std::vector<Draw>& list, const std::vector<Picture>& pics) {
        for (const Draw& d : list) {
            SDL_Texture* t = textures[d.picture];
            const Picture& p = pics[d.picture];
            SDL_SetTextureBlendMode(t, d.blend == BENCH_NONE    ? SDL_BLENDMODE_NONE
                                       : d.blend == BENCH_ALPHA ? SDL_BLENDMODE_BLEND
                                                                : SDL_BLENDMODE_ADD);
            // Set on every draw, since one texture serves many draws with different tints and
            // parameters.
            SDL_SetTextureColorMod(t, Uint8(d.tint[0]), Uint8(d.tint[1]), Uint8(d.tint[2]));
            SDL_SetTextureAlphaMod(t, Uint8(d.param));
            SDL_SetTextureScaleMode(t, d.bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            if (d.form == FORM_PLAIN) {
                SDL_Rect r = {int(d.x), int(d.y), p.width, p.height};
                SDL_RenderCopy(renderer, t, nullptr, &r);
            } else {
                // A null centre turns the rectangle about its own centre, which is (x, y); SDL
                // takes the angle in degrees.
                float w = float(p.width * d.scale), h = float(p.height * d.scale);
                SDL_FRect r = {float(d.x) - w / 2, float(d.y) - h / 2, w, h};
                SDL_RenderCopyExF(renderer, t, nullptr, &r, d.angle * 180 / M_PI, nullptr, SDL_FLIP_NONE);
            }
        }
        // Makes any batched drawing happen inside the timed call.
        SDL_RenderFlush(renderer);
    }
};

} // namespace

// Flags come in flag-value pairs; an unknown flag skips its value, and a last flag that has no
// value is ignored.
int main(int argc, char** argv) {
    int frames = 31, sdlFrames = 9, onlyThreads = 0;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--sdl-frames")) sdlFrames = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
        if (!std::strcmp(argv[i], "--threads")) onlyThreads = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--vector")) SetRenderVectorLevelForTest(std::atoi(argv[i + 1]));
    }
    std::vector<Picture> pics = MakePictures();
    std::vector<Draw> list = MakeDrawList();
    int cores = int(std::thread::hardware_concurrency());

    double pixmanMs = 0, sdlMs = 0;
    if (only.empty() || only == "pixman") {
        Pixman px(pics);
        pixmanMs = MedianMs(frames, [&] { px.Frame(list, pics); });
    }
    if (only.empty() || only == "sdl") {
        Sdl sdl(pics);
        sdlMs = MedianMs(sdlFrames, [&] { sdl.Frame(list, pics); });
    }

    // When only a comparator is asked for, its time is printed and our renderer is never set up.
    if (!only.empty() && only != "ours") {
        std::printf("%s: %.2f ms\n", only.c_str(), only == "sdl" ? sdlMs : pixmanMs);
        return 0;
    }
    Ours ours(pics);
    // Every thread count below must reproduce this checksum.
    SetRenderReferenceForTest(true);
    uint64_t reference = Checksum(ours.Frame(list), SCREEN_WIDTH * SCREEN_HEIGHT);
    SetRenderReferenceForTest(false);

    std::printf("busy frame: %zu draws, 800x600, %d cores; median of %d frames (SDL2 %d)\n", list.size(), cores,
                frames, sdlFrames);
    std::printf("%-22s %10s %12s %10s %s\n", "renderer", "ms", "ours/pixman", "ours/SDL2", "");
    std::printf("%-22s %10.2f\n", "pixman", pixmanMs);
    std::printf("%-22s %10.2f\n", "SDL2 software", sdlMs);
    std::vector<int> counts = {1, 2, 4};
    // With 8 cores the runs are 1, 2, 4 and 8.
    if (cores != 1 && cores != 2 && cores != 4) counts.push_back(cores);
    if (onlyThreads) counts = {onlyThreads};
    bool allExact = true;
    for (int n : counts) {
        ours.SetThreads(n);
        // Checked on a fresh frame before timing.
        bool exact = Checksum(ours.Frame(list), SCREEN_WIDTH * SCREEN_HEIGHT) == reference;
        allExact = allExact && exact;
        double ms = MedianMs(frames, [&] { ours.Frame(list); });
        std::string name = "ours, " + std::to_string(n) + (n == 1 ? " thread" : " threads");
        std::printf("%-22s %10.2f %12.3f %10.3f %s\n", name.c_str(), ms, ms / pixmanMs, ms / sdlMs,
                    exact ? "same pixels as the reference" : "DIFFERS FROM THE REFERENCE");
    }
    // Status 1 when any thread count drew different pixels.
    return allExact ? 0 : 1;
}
