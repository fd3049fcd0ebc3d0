// Time: the microsecond counter for frame pacing, the millisecond clock of
// the frames-per-second counter (both read the backend's one clock), and the
// local date for screenshot names.
#include "platform/backend.h"
#include "platform/platform.h"

#include <ctime>

uint64_t GetTickMicroseconds(int) {
    return ActiveBackend().readMicroseconds();
}

// Wraps after 49.7 days, as the game's unsigned comparison expects.
uint32_t GetMillisecondClock() {
    return (uint32_t)(ActiveBackend().readMicroseconds() / 1000);
}

int GetLocalDateTime(DateTimeRecord* out) {
    if (!out) return -1;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return -1;
    *out = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    return 0;
}

void ResetClockState() {
    ResetNullBackend();
}
