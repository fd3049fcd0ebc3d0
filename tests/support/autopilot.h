// An autopilot for whole-program runs: it plays the real frame loop through
// the keys alone, choosing them each frame from the game state the way a
// player would (through the logo, title and selection to the start point,
// walking to the nearest enemy, jumping after it or over a guard, going
// round to a flying caster's back, dropping through floors, striking,
// tagging out a hurt character, on through the results, the continue
// question and the endings). Every key it holds is noted frame by frame, so
// the run can be written out as an input script.
//
// TeamAssist is the test-only switch for fights the script cannot win
// fairly in a bounded number of frames. It changes the game state between
// frames, never the game code: it keeps the team's life full, brings
// ordinary enemies on with one point of life, sets the active character
// down beside a target it has not reached for a long while, lands the boss
// fight driver's blows in boss areas and can steer the CP total before the
// stage-5 boss falls. It reads nothing but the game state, so a replay of
// the script with the same switch on reaches the same states.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/fight_harness.h"

enum AutopilotCp {
    AUTOPILOT_CP_AS_PLAYED = 0,
    AUTOPILOT_CP_BELOW_30000 = 1,   // the ending after stage 5
    AUTOPILOT_CP_AT_LEAST_30000 = 2 // on to stage 6
};

class TeamAssist {
  public:
    AutopilotCp cp = AUTOPILOT_CP_AS_PLAYED;
    int warps = 0;        // times the active character was set down by a target
    int cpSteered = 0;    // CP added (or taken, negative) before stage 5's boss fell
    BossFightDriver boss; // the boss areas' blows

    // At the end of every frame, before the autopilot chooses its keys.
    void AfterFrame();

  private:
    int lastStage_ = 0, lastArea_ = 0;
    int fieldHp_ = 0, progressFrame_ = 0, warpSide_ = 1;
    bool cpDone_ = false;
};

// One area as the run saw it.
struct AreaSeen {
    int stage = 0, area = 0;
    int64_t firstFrame = 0;                      // the frame it was set up in
    int playFrames = 0;                          // play frames until the area end began (-1: never)
    bool results = false;                        // the results screen came up and waited for action A
    uint32_t scoreAtResults = 0, scoreAfter = 0; // the bonus is paid between the two
    int32_t cpAtEnd = 0;
    uint16_t clearTime = 0;
};

// A change of game mode.
struct ModeSeen {
    int mode = 0;
    int64_t frame = 0;
};

class Autopilot {
  public:
    // What to play.
    int first = 0, second = 1; // the pair, in selection order
    int difficulty = 0;
    int startStage = 1, startArea = 1; // the start point, offered by the records
    bool fight = true;                 // false: walk into the enemies and take their blows
    bool fightAfterContinue = true;
    bool holdF2InBossIntros = true;

    // Every frame: notes what happened and chooses the keys of the next frame.
    // Runs from the end of frame 1 of the program; the keys it chose apply
    // from the next frame.
    void AfterFrame();

    // The keys held, as an input script (spans of frames per key).
    std::string Script() const;
    // Presses P at once, after AfterFrame: the frame loop looks at it right
    // after the frame's hook and saves a screenshot of this frame; the
    // script holds it on this frame.
    void ScreenshotNow();

    // What the run went through.
    std::vector<AreaSeen> areas;
    std::vector<ModeSeen> modes;
    int continuesTaken = 0, knockOuts = 0, tags = 0;
    int64_t frames = 0;

  private:
    enum { KEY_COUNT = 11 };
    uint16_t held_ = 0;          // keys of the next frame, a bit per key
    std::vector<uint16_t> keys_; // keys_[n]: keys of frame n + 1
    int lastMode_ = -1, lastModeFrame_ = -1;
    bool titleDone_ = false, logoDone_ = false;
    int lastInReach_ = 0, passDir_ = 0, passStart_ = 0;
    bool bothOutBefore_ = false;

    void Hold(int key, bool down);
    void Tap(int key);
    uint16_t taps_ = 0;
    void Select();
    void Play();
    void Fight(int f);
    void Note();
};

// Offers every area before (stage, area) as cleared for the pair and
// difficulty in a record block the selection reads.
void OfferStartPoint(RecordBlock* records, int first, int second, int difficulty, int stage, int area);
