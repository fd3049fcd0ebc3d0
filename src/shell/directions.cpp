// Direction and distance tables: 8-bit directions (256 per turn) turned into
// velocities through two tables, and an octant rule in place of atan2.
#include "shell/shell.h"

#include <climits>
#include <cmath>
#include <cstdint>

float g_cosTable[256];
float g_negSinTable[256];
uint16_t g_atanTable[513];

// The step is a hair below 2π/256 and its reciprocal is used for the arctangent;
// the tables come from these constants, never from π, so they match to the bit.
static const double kDirectionStep = 0.0245436875;
static const double kInverseStep = 40.743673908005874;
static const uint16_t kOctantBase[8] = {0, 128, 256, 128, 64, 64, 192, 192};

void InitTrigTables() {
    for (int i = 0; i < 256; i++) {
        double angle = i * kDirectionStep;
        g_negSinTable[i] = (float)(-(std::sin(angle) * 256.0));
        g_cosTable[i] = (float)(std::cos(angle) * 256.0);
    }
    // The quarter turns are set exactly; every other entry keeps its computed
    // value, tiny non-zero residues included (positions truncate through them).
    g_negSinTable[64] = -256.0f;
    g_negSinTable[192] = 256.0f;
    g_cosTable[128] = -256.0f;
    for (int j = 0; j <= 512; j++)
        g_atanTable[j] = (uint16_t)std::trunc(std::atan2(j * 0.001953125, 1.0) * kInverseStep);
}

// Measured with y as given (64 points down the screen). The differences are
// taken in 64 bits so that far-apart points cannot overflow.
int32_t GetDirectionBetween(int x1, int y1, int x2, int y2) {
    int64_t dx = (int64_t)x2 - x1;
    int64_t dy = (int64_t)y2 - y1;
    int octant = 0;
    int sign = 1;
    if (dx < 0) {
        octant += 1;
        sign = -sign;
        dx = -dx;
    }
    if (dy < 0) {
        octant += 2;
        sign = -sign;
        dy = -dy;
    }
    int64_t major = dx, minor = dy;
    if (dx < dy) {
        major = dy;
        minor = dx;
        octant += 4;
        sign = -sign;
    }
    if (major == 0) return 0;
    int64_t index = (minor * 512) / major;
    int base = kOctantBase[octant] & 0xff; // octant 2's base of 256 acts as 0
    return (base + sign * (int)g_atanTable[index]) & 255;
}

// Squared distance in 64 bits, saturated so that very distant points read as
// far away instead of wrapping round to near.
int32_t GetDistanceSquared(int x1, int y1, int x2, int y2) {
    int64_t dx = (int64_t)x1 - x2;
    int64_t dy = (int64_t)y1 - y2;
    uint64_t ax = (uint64_t)(dx < 0 ? -dx : dx);
    uint64_t ay = (uint64_t)(dy < 0 ? -dy : dy);
    // Either side past 65535 alone squares beyond the 32-bit range; below
    // that both squares add up without overflowing 64 bits.
    if (ax > 65535 || ay > 65535) return INT32_MAX;
    uint64_t d = ax * ax + ay * ay;
    return d > (uint64_t)INT32_MAX ? INT32_MAX : (int32_t)d;
}
