/*
 * Checks the platform's random generator. With a fixed seed, draws must match a fixed list and,
 * across several state regenerations, a standard-library MT19937 loaded with a state built by the
 * same seeding. Draws must stay in 0..n, and the start-up seed comes from the options or,
 * headless, from a virtual clock that repeats.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_host.h"

#include <climits>
#include <random>
#include <sstream>

namespace {

// Every test calls this first so state left by an earlier test does not leak in; haveSeed and seed
// feed the seeding that InitLibrary performs.
void StartHeadless(bool haveSeed = false, uint32_t seed = 0) {
    PlatformOptions o;
    o.headless = true;
    o.haveSeed = haveSeed;
    o.seed = seed;
    ConfigurePlatform(o);
    ResetPlatformForTest();
}

// The standard library's MT19937 loaded with the state that the reference
// seeding builds, as an independent generator to compare against.
std::mt19937 ReferenceGenerator(uint32_t seed) {
    // Each of the 624 words takes the top 16 bits of one step of the LCG s = 69069·s + 1 and, in
    // its low half, the top 16 bits of the next step, so the loop runs the LCG 1248 times.
    std::stringstream state;
    uint32_t s = seed;
    for (int i = 0; i < 624; i++) {
        uint32_t word = s & 0xffff0000u;
        s = 69069u * s + 1;
        word |= (s & 0xffff0000u) >> 16;
        s = 69069u * s + 1;
        state << word << ' ';
    }
    state << 624; // position: the next draw generates a fresh block
    std::mt19937 generator;
    // Stream extraction reads the 624 words and then the position, replacing the generator's whole
    // state.
    state >> generator;
    return generator;
}

} // namespace

// A fixed regression list: any change to the seeding or to how a draw is scaled into 0..16 changes
// these eight values.
TEST(PlatformRandom, SeedZeroGivesTheKnownDraws) {
    StartHeadless();
    SeedRandom(0);
    const int expected[] = {1, 14, 8, 11, 11, 4, 4, 13};
    for (int want : expected) {
        int got = GetRandomUpTo(16);
        EXPECT_EQ(got, want);
    }
}

TEST(PlatformRandom, MatchesTheReferenceGeneratorAcrossBlocks) {
    struct Case {
        const char* what;
        bool seedExplicitly;
        uint32_t seed;
    };
    // The default case never calls SeedRandom, so it checks that a freshly reset generator runs as
    // if seeded with 4357; 0 and 0xffffffff cover the seed's extremes.
    const Case cases[] = {{"default seed", false, 4357},
                          {"seed 4357", true, 4357},
                          {"seed 0", true, 0},
                          {"seed 0xffffffff", true, 0xffffffffu}};
    for (const Case& c : cases) {
        StartHeadless();
        if (c.seedExplicitly) SeedRandom(c.seed);
        std::mt19937 reference = ReferenceGenerator(c.seed);
        // INT_MAX + 1 = 2^31: the draw is the output's top 31 bits. 2000 draws
        // cross three regenerations of the 624-word state.
        for (int i = 0; i < 2000; i++) {
            int got = GetRandomUpTo(INT_MAX);
            ASSERT_EQ(got, (int)(reference() >> 1)) << c.what << ", draw " << i;
        }
    }
}

TEST(PlatformRandom, DrawsStayInRange) {
    StartHeadless();
    SeedRandom(12345);
    for (int i = 0; i < 1000; i++) {
        int zero = GetRandomUpTo(0);
        ASSERT_EQ(zero, 0);
    }
    // Both results of the one-bit range must turn up in 1000 draws, so a generator stuck on one
    // value fails; the INT_MAX draws in between must never come out negative.
    bool seen[2] = {};
    for (int i = 0; i < 1000; i++) {
        int bit = GetRandomUpTo(1);
        ASSERT_TRUE(bit == 0 || bit == 1);
        seen[bit] = true;
        int big = GetRandomUpTo(INT_MAX);
        ASSERT_GE(big, 0);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(PlatformRandom, StartUpSeedComesFromTheCommandLineOrTheClock) {
    StartHeadless(true, 77);
    // With haveSeed set, InitLibrary seeds from the option, so reseeding with 77 afterwards must
    // replay the same four draws.
    ASSERT_EQ(InitLibrary(), 0);
    int first[4];
    for (int& v : first)
        v = GetRandomUpTo(1000000);
    SeedRandom(77);
    for (int v : first) {
        int again = GetRandomUpTo(1000000);
        EXPECT_EQ(again, v);
    }
    ShutdownLibrary();

    // Headless, the clock is virtual, so even the clock-seeded start repeats.
    int runs[2][4];
    // Two starts with no seed: the virtual clock gives both starts the same reading, so their
    // clock-derived seeds and draws match.
    for (auto& run : runs) {
        StartHeadless();
        ASSERT_EQ(InitLibrary(), 0);
        for (int& v : run)
            v = GetRandomUpTo(1000000);
        ShutdownLibrary();
    }
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(runs[0][i], runs[1][i]);
}
