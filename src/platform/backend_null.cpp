// The null device of headless runs: no window, no joypad, and a virtual
// clock, so that a run costs only the work of its frames and every run with
// the same input takes the same time stamps.
//
// The virtual clock rule: it starts at 1 s (the millisecond clock must read
// at least 1000 when first used); every read of it moves it on by 1 us, so
// that a loop spinning on the counter ends; a wait moves it on by the time
// waited, and a wait of 0 (one message pump) by 1 ms. Under the 1/60 s frame
// pacing a frame then lasts about 16668 virtual microseconds, and no real
// time is ever slept.
#include "platform/backend.h"

namespace {

const uint64_t VIRTUAL_CLOCK_START = 1000000;
const uint64_t VIRTUAL_PUMP_COST = 1000;

uint64_t g_virtualClock = VIRTUAL_CLOCK_START;

bool NullOpen(const DisplaySettings&) {
    return true;
}
void NullClose() {}
void NullApply(const DisplaySettings&) {}
bool NullPumpEvents() {
    return true;
}
void NullPresent(const uint32_t*) {}
uint64_t NullReadMicroseconds() {
    return g_virtualClock++;
}
void NullSleepMicroseconds(uint64_t us) {
    g_virtualClock += us == 0 ? VIRTUAL_PUMP_COST : us;
}

} // namespace

const PlatformBackend g_nullBackend = {
    "null",
    NullOpen,
    NullClose,
    NullApply,
    NullPumpEvents,
    NullPresent,
    NullReadMicroseconds,
    NullSleepMicroseconds,
};

void ResetNullBackend() {
    g_virtualClock = VIRTUAL_CLOCK_START;
}
