/*
 * Table-checks ParsePlatformOptions on whole command lines. Each case lists the arguments after
 * the program name and whether parsing succeeds; on success it gives the frame limit, seed and
 * render thread count. With no arguments the frame limit is -1, there is no seed and the thread
 * count is 0. A 0x prefix reads as hex, while a leading zero stays decimal ("010" is 10). A value
 * past 32 bits, a negative value, trailing junk, an empty or missing value, an empty --dir, 100000
 * threads and a stray word all fail.
 */
#include <gtest/gtest.h>

#include "platform/platform_host.h"

#include <vector>

TEST(PlatformOptions, CommandLineTable) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        int64_t frames;
        bool haveSeed;
        uint32_t seed;
        int threads;
    };
    const Case cases[] = {
        {{}, true, -1, false, 0, 0},
        {{"--frames", "0"}, true, 0, false, 0, 0},
        {{"--seed", "4294967295", "--threads", "4"}, true, -1, true, 0xffffffffu, 4},
        {{"--seed", "0x10"}, true, -1, true, 16, 0},
        {{"--seed", "010"}, true, -1, true, 10, 0},
        {{"--seed", "4294967296"}, false, -1, false, 0, 0},
        {{"--seed", "-1"}, false, -1, false, 0, 0},
        {{"--frames", "12x"}, false, -1, false, 0, 0},
        {{"--frames", ""}, false, -1, false, 0, 0},
        {{"--frames"}, false, -1, false, 0, 0},
        {{"--threads", "100000"}, false, -1, false, 0, 0},
        {{"--dir", ""}, false, -1, false, 0, 0},
        {{"--input"}, false, -1, false, 0, 0},
        {{"--headless", "extra"}, false, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        // argv[0] is the program name, as the parser expects; joined echoes the arguments in
        // failure messages.
        std::vector<char*> argv = {const_cast<char*>("quillvarn")};
        std::string joined;
        for (const char* a : c.args) {
            argv.push_back(const_cast<char*>(a));
            joined += std::string(a) + " ";
        }
        PlatformOptions o;
        std::string error;
        bool ok = ParsePlatformOptions((int)argv.size(), argv.data(), &o, &error);
        EXPECT_EQ(ok, c.ok) << joined;
        if (!ok) {
            // Every failure must also fill in the error text.
            EXPECT_FALSE(error.empty()) << joined;
            continue;
        }
        EXPECT_EQ(o.frameLimit, c.frames) << joined;
        EXPECT_EQ(o.haveSeed, c.haveSeed) << joined;
        EXPECT_EQ(o.seed, c.seed) << joined;
        EXPECT_EQ(o.renderThreads, c.threads) << joined;
    }
}
