// Playing whole moves in the flat test arena: start a move from a pad script
// (or directly), run it to its end, and record what the frame loop and the
// character's frame pick did on the way.
#pragma once

#include <cstdint>
#include <string>

#include "support/player_world.h"

// How a move is started in a case of a move table.
enum MoveStart : uint8_t {
    START_BY_PAD,     // the script's frames, pad bits one frame each
    START_BY_REQUEST, // StartPlayerMove with the request (or move id) given
};

struct MoveCase {
    const char* name;
    bool inAir;
    MoveStart how;
    uint32_t script[4]; // START_BY_PAD: pad bits per frame, 0 ends early
    uint16_t request;   // START_BY_REQUEST
    int expectedMove;
    bool exactLength = true; // the move runs exactly its frames' durations
};

// What playing a move to its end looked like.
struct MovePlay {
    int startedMove = -1;
    int updates = 0;         // frames the record was updated in its move
    uint32_t framesSeen = 0; // bit f: animation frame f was played
    bool ended = false;
    std::string badPick; // first frame pick outside its sheet, if any
};

class MoveWorld : public PlayerWorld {
  protected:
    // Takes the character off the floor: no floor under it, high up.
    void PutInAir(PlayerState& p);
    // Starts the case's move for the active character and plays it to its
    // end (at most `limit` frames); special gauge and stock are full.
    MovePlay PlayCase(const MoveCase& c, int limit = 1200);
    // Plays the move already running until it ends.
    MovePlay PlayToEnd(int limit);
    // Which attack objects are live, to find those a step spawned (an
    // object's age alone does not tell: some restart it as they change state).
    struct LiveObjects {
        bool live[ATTACK_OBJECT_COUNT];
    };
    static LiveObjects NoteLiveObjects() {
        LiveObjects set{};
        for (int i = 0; i < ATTACK_OBJECT_COUNT; i++)
            set.live[i] = g_attackObjects[i].state != ATTACK_STATE_FREE;
        return set;
    }
    // Objects of an action live now that were free before.
    static int NewObjects(const LiveObjects& before, int action) {
        int n = 0;
        for (int i = 0; i < ATTACK_OBJECT_COUNT; i++) {
            const AttackObject& o = g_attackObjects[i];
            if (!before.live[i] && o.state != ATTACK_STATE_FREE && o.ownerAction == action) n++;
        }
        return n;
    }
    // Sum of the durations of a move's frames.
    static int SumDurations(const PlayerState& p, int move);

    // Also require every picked frame to have a loaded cell in the
    // character's sheets (a run on the sample set).
    bool checkLoadedCells = false;
};
