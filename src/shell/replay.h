// Replay hooks called at every run start and run end. Play only ever runs
// with recording and playback off, so the hooks reduce to the reseed that
// gives every run the same random sequence.
#pragma once

#include <cstdint>

enum : int32_t {
    REPLAY_OFF = 0,
};

extern int32_t g_replayState;  // REPLAY_OFF throughout play
extern uint32_t g_replaySeed;  // the seed every run starts from: 0
extern int32_t g_replayEnded;  // set when a played-back replay runs out

void BeginReplay(int32_t* replayState, const char* name);
void EndReplay(int32_t* replayState);
