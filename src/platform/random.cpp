// The one random generator of the game: MT19937 with the reference
// constants and tempering, seeded the way the 1998 reference code seeds it.
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_host.h"

namespace {

enum { MT_N = 624, MT_M = 397 };
const uint32_t MT_MATRIX_A = 0x9908b0dfu;
const uint32_t MT_UPPER_MASK = 0x80000000u;
const uint32_t MT_LOWER_MASK = 0x7fffffffu;
const uint32_t MT_DEFAULT_SEED = 4357;

uint32_t g_mt[MT_N];
int g_mtIndex = MT_N + 1; // past N + 1: not seeded yet

void GenerateBlock() {
    for (int k = 0; k < MT_N; k++) {
        uint32_t y = (g_mt[k] & MT_UPPER_MASK) | (g_mt[(k + 1) % MT_N] & MT_LOWER_MASK);
        g_mt[k] = g_mt[(k + MT_M) % MT_N] ^ (y >> 1) ^ ((y & 1) ? MT_MATRIX_A : 0);
    }
    g_mtIndex = 0;
}

uint32_t NextRandomWord() {
    if (g_mtIndex > MT_N) SeedRandom(MT_DEFAULT_SEED);
    if (g_mtIndex == MT_N) GenerateBlock();
    uint32_t y = g_mt[g_mtIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

} // namespace

// Each state word takes the high halves of two steps of the linear
// congruential generator. The simpler seeding that stores the seed itself in
// the first word and multiplies onward would leave seed 0 (every run start
// uses it) with an all-zero state, and every draw of every run would be 0.
int SeedRandom(uint32_t seed) {
    uint32_t s = seed;
    for (int i = 0; i < MT_N; i++) {
        g_mt[i] = s & 0xffff0000u;
        s = 69069u * s + 1;
        g_mt[i] |= (s & 0xffff0000u) >> 16;
        s = 69069u * s + 1;
    }
    g_mtIndex = MT_N;
    return 0;
}

// 0 to max inclusive: the high word of next x (max + 1). A negative max
// (never asked for) gives max + 1 to 0.
int GetRandomUpTo(int max) {
    uint32_t word = NextRandomWord();
    return (int)(((int64_t)word * ((int64_t)max + 1)) >> 32);
}

// The generator's whole state: a replay that draws one number more or less
// than another differs here from then on.
uint64_t HashRandomState() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint32_t word) {
        for (int b = 0; b < 4; b++) {
            h ^= (word >> (8 * b)) & 0xffu;
            h *= 1099511628211ull;
        }
    };
    for (uint32_t word : g_mt)
        mix(word);
    mix((uint32_t)g_mtIndex);
    return h;
}

void ResetRandomState() {
    g_mtIndex = MT_N + 1;
}
