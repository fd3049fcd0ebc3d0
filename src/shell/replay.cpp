// Run-start reseed and run-end reset of the replay state.
#include "shell/replay.h"

#include "platform/platform.h"

int32_t g_replayState = REPLAY_OFF;
uint32_t g_replaySeed = 0;
int32_t g_replayEnded = 0;

void BeginReplay(int32_t* replayState, const char* name) {
    (void)name; // names the replay file; nothing is recorded while replays are off
    if (*replayState != REPLAY_OFF) return;
    g_replaySeed = 0;
    SeedRandom(g_replaySeed);
    g_replayEnded = 0;
}

void EndReplay(int32_t* replayState) {
    // With replays off there is no buffer to free; only the state is reset.
    *replayState = REPLAY_OFF;
}
