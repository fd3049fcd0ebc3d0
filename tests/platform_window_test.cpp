/*
 * Exercises the platform's window and timing layer, mostly headless. There, waits and frame pacing
 * advance a virtual microsecond clock instead of costing real time. A close request makes message
 * pumping fail until the platform is reset, and frames and presents are counted against a frame
 * limit. Start-up without a usable display fails unless headless; ScopedEnv sets the SDL driver
 * variables for those cases and restores them afterwards.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/platform_host.h"

#include <chrono>
#include <csignal>
#include <cstdlib>

namespace {

void StartHeadless(int64_t frameLimit = -1) {
    PlatformOptions o;
    o.headless = true;
    o.frameLimit = frameLimit;
    ConfigurePlatform(o);
    ResetPlatformForTest();
}

// The frame loop's pacing: pump while more than a millisecond is left, spin
// on the counter for the rest.
void PaceFrame(uint64_t frameStart) {
    // 16666.67 µs is one 60 Hz frame. Headless, each WaitMilliseconds(0) moves the clock about 1
    // ms, so a frame takes about sixteen waits and then spins through its last millisecond on the
    // counter. Comparing in double keeps the fraction, so a frame never ends before 16667 whole
    // microseconds.
    for (;;) {
        uint64_t now = GetTickMicroseconds(0);
        if ((double)(now - frameStart) >= 16666.666666666668) break;
        if ((double)frameStart + 16666.666666666668 - (double)now > 1000) WaitMilliseconds(0);
    }
}

// Sets an environment variable for the object's lifetime, then restores the earlier value, or
// removes the variable if there was none. Only the pointer to the name is kept, so the name must
// outlive the object; the tests pass string literals.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (hadOld_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    // A copy, because the buffer getenv returns may change once setenv runs.
    std::string old_;
    bool hadOld_;
};

} // namespace

TEST(PlatformWindow, HeadlessPacingCostsNoRealTime) {
    StartHeadless();
    ASSERT_EQ(InitLibrary(), 0);
    uint32_t firstMillis = GetMillisecondClock();
    EXPECT_GE(firstMillis, 1000u);
    uint64_t start = GetTickMicroseconds(0);
    auto realStart = std::chrono::steady_clock::now();
    const int frames = 600; // ten seconds of play
    for (int i = 0; i < frames; i++)
        PaceFrame(GetTickMicroseconds(0));
    double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    uint64_t elapsed = GetTickMicroseconds(0) - start;
    EXPECT_LT(realSeconds, 1.0);
    // 600 frames of at least 16667 µs give at least 10,000,200 µs. The cap of 600 × 16700 =
    // 10,020,000 µs allows each frame about 33 µs of overshoot from its last counter reads, and
    // the millisecond clock must agree at 10000 to 10030 ms.
    EXPECT_GE(elapsed, frames * 16667ull);
    EXPECT_LE(elapsed, frames * 16700ull);
    uint32_t millis = GetMillisecondClock();
    EXPECT_GE(millis - firstMillis, 10000u);
    EXPECT_LE(millis - firstMillis, 10030u);
    ShutdownLibrary();
}

TEST(PlatformWindow, HeadlessWaitsAdvanceTheVirtualClock) {
    struct Case {
        int ms;
        uint64_t least, most;
    };
    // Requests of 0, 1 and -5 ms all cost about one virtual millisecond, so zero and negative
    // waits behave like 1 ms; 51 ms costs 51 ms, within 100 µs.
    const Case cases[] = {{0, 1000, 1010}, {1, 1000, 1010}, {51, 51000, 51100}, {-5, 1000, 1010}};
    for (const Case& c : cases) {
        StartHeadless();
        uint64_t before = GetTickMicroseconds(0);
        EXPECT_EQ(WaitMilliseconds(c.ms), 0);
        uint64_t after = GetTickMicroseconds(0);
        EXPECT_GE(after - before, c.least) << c.ms;
        EXPECT_LE(after - before, c.most) << c.ms;
    }
}

TEST(PlatformWindow, PumpStaysClosedOnceClosed) {
    StartHeadless();
    ASSERT_EQ(InitLibrary(), 0);
    EXPECT_EQ(PumpWindowMessages(), 0);
    EXPECT_EQ(PumpWindowMessages(), 0);
    // After the close request every pump returns -1 while waits still succeed; only a reset
    // followed by InitLibrary brings pumping back to 0.
    RequestWindowCloseForTest();
    EXPECT_EQ(PumpWindowMessages(), -1);
    EXPECT_EQ(WaitMilliseconds(0), 0);
    EXPECT_EQ(WaitMilliseconds(3), 0);
    EXPECT_EQ(PumpWindowMessages(), -1);
    EXPECT_EQ(PumpWindowMessages(), -1);
    ShutdownLibrary();
    ResetPlatformForTest();
    ASSERT_EQ(InitLibrary(), 0);
    EXPECT_EQ(PumpWindowMessages(), 0);
    ShutdownLibrary();
}

TEST(PlatformWindow, FramesAndPresentsAreCounted) {
    // With a limit of 3, the check is false before each of the three BeginFrame calls and true
    // after the third. Frames are numbered from 1, and a reset zeroes both the frame number and
    // the present count.
    StartHeadless(3);
    ASSERT_EQ(InitLibrary(), 0);
    for (int frame = 1; frame <= 3; frame++) {
        EXPECT_FALSE(PlatformFrameLimitReached());
        PlatformBeginFrame();
        EXPECT_EQ(PlatformFrameNumber(), frame);
        PresentBackBuffer();
    }
    EXPECT_TRUE(PlatformFrameLimitReached());
    EXPECT_EQ(GetPresentCount(), 3);
    ShutdownLibrary();
    ResetPlatformForTest();
    EXPECT_EQ(GetPresentCount(), 0);
    EXPECT_EQ(PlatformFrameNumber(), 0);
}

TEST(PlatformWindow, StartUpFailsWithoutADisplayButNeverHeadless) {
    // A video driver that does not exist stands for a machine without a display.
    ScopedEnv noDisplay("SDL_VIDEODRIVER", "no_such_driver");
    // Default options are not headless, so start-up fails with -1 on the missing driver, and
    // ShutdownLibrary after that failure still returns 0. The headless start succeeds with the
    // same variable still set.
    ConfigurePlatform(PlatformOptions());
    ResetPlatformForTest();
    EXPECT_EQ(InitLibrary(), -1);
    EXPECT_EQ(ShutdownLibrary(), 0);
    StartHeadless();
    EXPECT_EQ(InitLibrary(), 0);
    EXPECT_EQ(ShutdownLibrary(), 0);
}

// The real window code on SDL's offscreen "dummy" display: it opens,
// presents, and a quit request (SDL turns SIGINT into one) closes it for good.
TEST(PlatformWindow, WindowedRunOnTheDummyDisplay) {
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    ConfigurePlatform(PlatformOptions());
    ResetPlatformForTest();
    ChangeWindowMode(1);
    SetWindowCaption("Quillvarn [v1.21]");
    SetCursorVisible(0);
    ASSERT_EQ(InitLibrary(), 0);
    SetFlipWaitsVSync(0);
    EXPECT_EQ(PumpWindowMessages(), 0);
    EXPECT_EQ(PresentBackBuffer(), 0);
    EXPECT_EQ(WaitMilliseconds(2), 0);
    // If SDL left SIGINT at its default or ignored disposition, raising it would kill the process
    // or do nothing, so the test shuts down and skips.
    struct sigaction current;
    sigaction(SIGINT, nullptr, &current);
    if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) {
        ShutdownLibrary();
        GTEST_SKIP() << "SDL installed no quit signal handler";
    }
    std::raise(SIGINT);
    // The quit shows up on the next pump and stays: a second pump still returns -1.
    EXPECT_EQ(PumpWindowMessages(), -1);
    EXPECT_EQ(PumpWindowMessages(), -1);
    EXPECT_EQ(ShutdownLibrary(), 0);
    ResetPlatformForTest();
}
