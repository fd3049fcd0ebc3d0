// A scratch game folder for the fuzz targets that read through the game's
// own path resolver: made once per process under the temporary directory,
// with the Data and Resource folders the readers expect.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform_host.h"

inline const std::string& FuzzGameFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv_fuzz_XXXXXX";
        if (!mkdtemp(base.data())) std::abort();
        std::string mkdirs = "mkdir -p '" + base + "/Data' '" + base + "/Resource/Mpd'";
        if (std::system(mkdirs.c_str()) != 0) std::abort();
        PlatformOptions options;
        options.gameDir = base;
        options.headless = true;
        ConfigurePlatform(options);
        // Removed at exit; the name is kept apart from this string, which
        // is destroyed before the handler runs.
        static char removeAtExit[4096];
        std::snprintf(removeAtExit, sizeof removeAtExit, "%s", base.c_str());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        return base;
    }();
    return folder;
}

// Replaces one file of the scratch folder (relative path, '/' separated).
inline void PutFuzzFile(const char* relative, const uint8_t* data, size_t size) {
    std::string path = FuzzGameFolder() + "/" + relative;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}
