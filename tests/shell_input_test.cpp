// Hold counters and the input lock, driven through the pad word.
#include <gtest/gtest.h>

#include "platform/platform_host.h"
#include "shell/shell.h"

#include <cstring>

namespace {

// The pad-word bits: the four directions in the low nibble, then buttons from 0x10 to 0x200.
enum {
    DOWN = 0x1,
    LEFT = 0x2,
    RIGHT = 0x4,
    UP = 0x8,
    B1 = 0x10,
    B2 = 0x20,
    B3 = 0x40,
    B4 = 0x80,
    B5 = 0x100,
    B6 = 0x200
};

// Runs the platform headless, maps the five key masks to B1-B5 and zeroes both slots of every hold
// counter before each test.
class PadInput : public ::testing::Test {
  protected:
    void SetUp() override {
        PlatformOptions o;
        o.headless = true;
        ConfigurePlatform(o);
        ResetPlatformForTest();
        // Mask order is attack, jump, tag, special, pause, as the counters below react to B1
        // through B5 in that order.
        g_keyMap = KeyMap{{B1, B2, B3, B4, B5}};
        g_inputLock = 0;
        int32_t* all[] = {g_holdDown, g_holdUp,  g_holdLeft,    g_holdRight, g_holdAttack,
                          g_holdJump, g_holdTag, g_holdSpecial, g_holdPause};
        // Slot 1 is cleared as well, so a test that sets it starts from a known value.
        for (int32_t* c : all)
            c[0] = c[1] = 0;
    }
    void TearDown() override {
        SetJoypadBitsForTest(0);
        g_inputLock = 0;
    }
    // Runs one frame: set the lock, feed the pad bits, begin the platform frame, then let
    // ReadPadInput update slot 0 of each counter.
    void Frame(int32_t bits, int lock = 0) {
        g_inputLock = lock;
        SetJoypadBitsForTest(bits);
        PlatformBeginFrame();
        ReadPadInput(INPUT_PAD1_AND_KEYBOARD, 0);
    }
};

TEST_F(PadInput, CountersFollowTheHeldFrames) {
    // Each row is one frame: the pad bits, the lock, then the counters
    // down, up, left, right, A, B, C, D, E of the player.
    struct Case {
        int32_t bits;
        int lock;
        int32_t want[9];
    };
    // A counter rises by one for each held frame and drops straight to 0 on release. Under the
    // lock every counter reads 0, so a button held through the lock starts again at 1.
    const Case frames[] = {
        {DOWN, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {DOWN | UP, 0, {2, 1, 0, 0, 0, 0, 0, 0, 0}},    // opposite directions both count
        {UP | B1, 0, {0, 2, 0, 0, 1, 0, 0, 0, 0}},      // release drops to 0 at once
        {UP | B1 | B2, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}}, // the lock reads 0 everywhere
        {UP | B1 | B2, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {UP | B1 | B2, 0, {0, 1, 0, 0, 1, 1, 0, 0, 0}}, // held through the lock: pressed again
        {LEFT | RIGHT | B3 | B4 | B5, 0, {0, 0, 1, 1, 0, 0, 1, 1, 1}},
        {LEFT | B3 | B4 | B5, 0, {0, 0, 2, 0, 0, 0, 2, 2, 2}},
        {0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    int n = 0;
    for (const Case& f : frames) {
        Frame(f.bits, f.lock);
        const int32_t got[9] = {g_holdDown[0],  g_holdUp[0],      g_holdLeft[0],
                                g_holdRight[0], g_holdAttack[0],  g_holdJump[0],
                                g_holdTag[0],   g_holdSpecial[0], g_holdPause[0]};
        for (int i = 0; i < 9; i++)
            EXPECT_EQ(got[i], f.want[i]) << "frame " << n << " counter " << i;
        EXPECT_EQ(g_padBits, f.bits) << "the pad word is read even under the lock";
        n++;
    }
}

TEST_F(PadInput, TenFramesOfADirectionThenRelease) {
    for (int i = 1; i <= 10; i++) {
        Frame(RIGHT);
        EXPECT_EQ(g_holdRight[0], i);
    }
    Frame(0);
    EXPECT_EQ(g_holdRight[0], 0);
}

// A two-bit mask counts while either bit is held, and reading slot 0 never touches slot 1.
TEST_F(PadInput, AMaskOfTwoBitsCountsEitherAndLeavesThePartnerAlone) {
    g_keyMap.mask[0] = B1 | B6;
    g_holdAttack[1] = 7;
    Frame(B6);
    EXPECT_EQ(g_holdAttack[0], 1);
    Frame(B1);
    EXPECT_EQ(g_holdAttack[0], 2);
    Frame(B1 | B6);
    EXPECT_EQ(g_holdAttack[0], 3);
    EXPECT_EQ(g_holdAttack[1], 7);
}

// IsDirectionHeld reads g_padBits directly. It is true when exactly one of down and up, or exactly
// one of left and right, is set; buttons do not count.
TEST_F(PadInput, DirectionHeldNeedsExactlyOneOfAPair) {
    struct Case {
        int32_t bits;
        bool held;
    };
    const Case cases[] = {
        {0, false},
        {DOWN, true},
        {UP, true},
        {LEFT, true},
        {RIGHT, true},
        {DOWN | UP, false},
        {LEFT | RIGHT, false},
        {DOWN | UP | LEFT, true},
        {DOWN | UP | LEFT | RIGHT, false},
        {DOWN | RIGHT, true},
        {B1 | B2, false},
    };
    for (const Case& c : cases) {
        g_padBits = c.bits;
        EXPECT_EQ(IsDirectionHeld(), c.held) << std::hex << c.bits;
    }
}

} // namespace
