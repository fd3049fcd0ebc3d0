// The soak's assist, for the runs random input cannot finish in any number
// of frames a soak can afford: it changes the game state between frames,
// never the game code, while the input stays random. A run chooses its
// intent when it starts (on assisted seeds only):
//   win:  the team's life is kept full, and now and then a still blow of the
//         active character is laid on an enemy that can be hit, with its
//         life set to 1, so that the real hit code fells it. Bosses are hit
//         in their phases' hit windows (and by the last-phase rule), the
//         last boss's armour is worn down by such blows; so areas clear,
//         fights end and the endings come.
//   fall: the team is frail (life 1), so a blow knocks a character out and
//         the continue question comes.
//   play: nothing is changed.
#pragma once

#include <cstdint>
#include <random>

enum SoakIntent : int { INTENT_PLAY, INTENT_WIN, INTENT_FALL };

struct SoakAssist {
    bool enabled = false; // the seed is assisted
    int intent = INTENT_PLAY;
    bool inRun = false;
    int laid = -1;       // the attack object laid, while it waits for its pass
    int64_t nextLay = 0; // play frame from which an ordinary enemy may be hit
    int nextSlot = 0;    // the ordinary enemy slot whose turn it is
    int32_t stage = 0, area = 0;
    int64_t blows = 0; // blows laid over the whole soak
};

// Called at the end of every frame, before the input of the next is chosen.
void AssistAfterFrame(SoakAssist* a, std::mt19937_64* rng);
