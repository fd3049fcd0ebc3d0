// Shared helpers of the render tests: picture files written from the test
// itself, a scratch game folder, and reading the back buffer.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "platform/render.h"

namespace rendertest {

// Shifts the four values into 0xAARRGGBB without masking any of them, so each caller keeps every
// value within 0..255; a larger value would spill into the next channel up.
inline uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// A scratch game folder per test; the renderer starts from its reset state.
class RenderTest : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name joins the process id with the suite and test names, so tests running at
        // the same time in separate processes, or one after another in one process, each get their
        // own folder; remove_all first clears whatever an earlier run with the same name left
        // behind.
        dir = std::filesystem::temp_directory_path() /
              (std::string("qv_render_") + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
               info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Points a headless platform at the scratch folder, then resets the renderer so no draw
        // setting carries over from an earlier test.
        PlatformOptions o;
        o.gameDir = dir.string();
        o.headless = true;
        ConfigurePlatform(o);
        ResetRenderState();
    }
    void TearDown() override {
        ResetRenderState();
        std::filesystem::remove_all(dir);
    }
    // ASSERT_TRUE in a void helper only returns from the helper, so the calling test goes on after
    // a failed open; an empty byte vector still leaves an empty file.
    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen((dir / name).string().c_str(), "wb");
        ASSERT_TRUE(f);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // Loads pixels (0xAARRGGBB) as an image through a PNG file.
    int MakeImage(int w, int h, const std::vector<uint32_t>& px, const std::string& name = "img.png") {
        // Only the bare name goes to the loader, while WriteFile puts the file inside the scratch
        // folder.
        WriteFile(name, PngBytes(w, h, px));
        return LoadImageFile(name.c_str(), 0);
    }
    // Back buffer rows are SCREEN_WIDTH pixels long, with the top row first.
    static uint32_t Pixel(int x, int y) { return GetBackBufferPixels()[y * SCREEN_WIDTH + x]; }
    static std::vector<uint32_t> Screen() {
        const uint32_t* p = GetBackBufferPixels();
        return std::vector<uint32_t>(p, p + SCREEN_WIDTH * SCREEN_HEIGHT);
    }

  public:
    static std::vector<uint8_t> PngBytes(int w, int h, const std::vector<uint32_t>& px) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = uint32_t(w);
        image.height = uint32_t(h);
        image.format = PNG_FORMAT_BGRA;
        png_alloc_size_t size = 0;
        // The first call, given no buffer, only reports the size needed; the second call writes
        // into a buffer of that size, and resize keeps just the bytes it wrote. A row stride of 0
        // means rows are packed w pixels apart.
        png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr);
        std::vector<uint8_t> out(size);
        png_image_write_to_memory(&image, out.data(), &size, 0, px.data(), 0, nullptr);
        out.resize(size);
        return out;
    }
};

// Low byte first; Put32 writes the low half and then the high half, so 0x12345678 gives 78 56 34
// 12.
inline void Put16(std::vector<uint8_t>* v, uint32_t x) {
    v->push_back(uint8_t(x));
    v->push_back(uint8_t(x >> 8));
}
inline void Put32(std::vector<uint8_t>* v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

} // namespace rendertest
