// Per-frame digests of the game state, for replays checked frame by frame
// (the same input must give the same game on every build). The frame log is
// a developer option of the executable (--hashes FILE); the digests are
// also there for tests.
#pragma once

#include <cstdint>

enum StateHashPart : int {
    STATE_HASH_MODE,    // mode, frame counters, stage and area, run timers
    STATE_HASH_PLAYERS, // the characters and their attack objects
    STATE_HASH_ENEMIES, // enemy and boss slots
    STATE_HASH_EFFECTS, // effects, items, gauge moves and boss phases
    STATE_HASH_RECORDS, // score, CP, gauges and the stored records
    STATE_HASH_CAMERA,
    STATE_HASH_RANDOM, // the random generator's position
    STATE_HASH_PART_COUNT
};

// One digest per part; a replay that drifts shows where first.
void HashGameStateParts(uint64_t out[STATE_HASH_PART_COUNT]);
// All parts together.
uint64_t HashGameState();
// The picture of the back buffer (rasterises what is recorded).
uint64_t HashPicture();

// The frame log: opened by WinMain when the option names a file, one line
// per frame written at the end of the frame's logic.
bool OpenStateHashLog(const char* path);
void WriteStateHashLine();
void CloseStateHashLog();
