// Direction tables and the octant rule.
#include <gtest/gtest.h>

#include "shell/shell.h"

#include <climits>
#include <cmath>

namespace {

TEST(Directions, TablesKeepTheirComputedResidues) {
    // InitTrigTables fills 256-entry cosine and negated-sine tables scaled by 256, and an
    // arctangent table that maps 0..512 onto 0..32.
    InitTrigTables();
    EXPECT_EQ(g_cosTable[0], 256.0f);
    EXPECT_EQ(g_negSinTable[0], 0.0f);
    EXPECT_TRUE(std::signbit(g_negSinTable[0])) << "entry 0 is -0.0";
    EXPECT_EQ(g_cosTable[128], -256.0f);
    EXPECT_EQ(g_negSinTable[64], -256.0f);
    EXPECT_EQ(g_negSinTable[192], 256.0f);
    // The step is slightly below 2π/256, so the quarter turns are not zero.
    EXPECT_NEAR(g_cosTable[64], 8.37e-05f, 0.01e-05f);
    EXPECT_NEAR(g_negSinTable[128], -1.67e-04f, 0.01e-04f);
    EXPECT_NE(g_cosTable[1], g_cosTable[255]);
    // The expected value is computed in double and rounded to float once, so an exact match pins
    // down both the step and the rounding.
    EXPECT_EQ(g_cosTable[32], (float)(std::cos(32 * 0.0245436875) * 256.0));
    EXPECT_EQ(g_atanTable[0], 0);
    // 13 is the first index that gives 1, and 512 gives 32, an eighth of the 256-step turn.
    EXPECT_EQ(g_atanTable[13], 1);
    EXPECT_EQ(g_atanTable[12], 0);
    EXPECT_EQ(g_atanTable[51], 4);
    EXPECT_EQ(g_atanTable[511], 31);
    EXPECT_EQ(g_atanTable[512], 32);
}

// Directions run 0-255: 0 along +x, 64 along +y, 128 along -x and 192 along -y. Equal points give
// 0.
TEST(Directions, DirectionBetween) {
    InitTrigTables();
    struct Case {
        int x1, y1, x2, y2, direction;
    };
    const Case cases[] = {
        {0, 0, 10, 0, 0},
        {0, 0, 0, 10, 64},
        {0, 0, -10, 0, 128},
        {0, 0, 0, -10, 192},
        {0, 0, 0, 0, 0},
        {0, 0, 10, 10, 32},
        {0, 0, -10, 10, 96},
        {0, 0, -10, -10, 160},
        {0, 0, 10, -10, 224},
        {0, 0, 512, 13, 1},
        {0, 0, 512, 12, 0},
        {0, 0, 10, -1, 252},
        {5, 5, 15, 15, 32},
        {100, 50, 100, 49, 192},
        // Far-apart points: the differences overflow 32 bits.
        {-2000000000, 0, 2000000000, 0, 0},
        {2000000000, 0, -2000000000, 0, 128},
        {0, 0, 2000000000, -2000000000, 224},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 32},
    };
    // The rows (512, 13) and (512, 12) match atanTable[13] and [12]. Likewise (10, -1) fits 512 /
    // 10 = 51, atanTable[51] = 4, and 256 - 4 = 252 below the axis.
    for (const Case& c : cases)
        EXPECT_EQ(GetDirectionBetween(c.x1, c.y1, c.x2, c.y2), c.direction)
            << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

// The squared distance saturates at INT32_MAX instead of wrapping: 46340 squared is 2147395600 and
// fits, 46341 squared is 2147488281 and does not.
TEST(Directions, DistanceSquared) {
    struct Case {
        int x1, y1, x2, y2;
        int32_t distance;
    };
    const Case cases[] = {
        {3, 4, 0, 0, 25},
        {0, 0, 3, 4, 25},
        {-3, -4, 0, 0, 25},
        {0, 0, 0, 0, 0},
        {0, 0, 46340, 0, 46340 * 46340},
        {0, 0, 46341, 0, INT32_MAX}, // saturates instead of wrapping
        {INT_MIN, 0, INT_MAX, 0, INT32_MAX},
        {0, INT_MIN, 0, INT_MAX, INT32_MAX},
        {0, 0, 32768, -32768, INT32_MAX}, // 2^31: one past the largest
        {0, 0, 32767, -32768, 2147418113},
    };
    // In the last rows, 32768 squared twice is 2^31, one past INT32_MAX, while 32767 squared plus
    // 32768 squared is 2147418113 and fits.
    for (const Case& c : cases)
        EXPECT_EQ(GetDistanceSquared(c.x1, c.y1, c.x2, c.y2), c.distance);
}

} // namespace
