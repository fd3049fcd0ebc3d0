// Boss rushes played by the whole program, headless, from program start.
//
// PlayBossRush() offers the selection's boss rush in the records (it opens
// once stage 6's area is cleared), picks the pair and the difficulty, takes
// the rush with left at the difficulty step, and plays on: the intros run
// fast-forward (F2), each fight is played by a BossFightDriver (full hits in
// open windows and by the last-phase rule, armour hits on Lst's last phase
// down to half its life, the team's life kept full), the
// results are left with action A, and an ending is skipped with the tag key.
// Every draw of a frame is made (some draw random numbers), but what the
// frame queued for the screen is dropped before it is rasterised, and draws
// into images rasterise on one thread: the picture would otherwise be most
// of the run's cost. The run stops back on the title after the ending, or
// when the plan's stop test holds.
//
// Every frame's state hash is kept, so two runs can be compared frame by
// frame, and each boss area met is noted as a BossAreaVisit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/fight_harness.h"
#include "support/program_run.h"

struct BossAreaVisit {
    int stage = 0, area = 0;
    int bossType = -1;         // slot 0's type when the intro ended
    int64_t arrivalFrame = -1; // g_frameCount at the area's second mode frame
    int64_t playFrame260 = -1; // g_frameCount when the intro ended
    std::vector<BossFightDriver::PhaseStart> phaseStarts;
    std::vector<BossFightDriver::Refill> refills;
    std::vector<int> phaseEnds;
    int hitsLaid = 0;
    int defeatFrame = -1; // play frame at which the boss slot was freed by its defeat
    uint32_t scoreGain = 0;
    int clearPlayFrame = -1; // play frame at which the area end began
    int clearTime = -1;      // g_areaClearTime as the area end stored it
    bool results = false;    // the results screen came up
    int32_t cpAtClear = -1; // g_cpTotal when the area end began
    // g_cpTotal and g_score once the area is over (its bonus paid)
    int32_t cpAtLeave = -1;
    uint32_t scoreAtLeave = 0;
};

struct BossRushPlan {
    int first = 0, second = 1; // characters, in selection order
    int difficulty = 0;
    int64_t maxFrames = 200000;
    // At the start of stage 5's boss area the CP total is set to this (when
    // not negative), which decides whether stage 6 opens after stage 5.
    int32_t cpAtStage5 = -1;
    // Ends the run early when it holds after a frame (the player has acted).
    std::function<bool()> stopWhen;
};

struct BossRushTrace {
    bool rush = false;    // the run was a boss rush
    bool reached = false; // stopped by stopWhen, or back on the title after an ending
    int endingMode = -1;  // GAME_MODE_ENDING or GAME_MODE_FINAL_ENDING once reached
    int64_t endingFrame = -1, titleFrame = -1;
    uint32_t finalScore = 0;
    int32_t finalRunTime = 0;
    std::vector<BossAreaVisit> areas;
    std::vector<uint64_t> hashes; // HashRushState() after every frame
};

// Plays the rush; returns WinMain's result.
int PlayBossRush(ProgramRun* run, const BossRushPlan& plan, BossRushTrace* trace);

// HashRunState() with, in a game's areas, the boss phase, the area end, the
// enemy slots, the attack objects and the effects.
uint64_t HashRushState();

// The first frame at which two hash trails differ (or their lengths do); -1
// when they are the same.
int64_t FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b);

// Where a frame of the trace fell, for a failure message.
std::string DescribeFrame(const BossRushTrace& trace, int64_t index);

// The visit of stage `stage`'s boss area, or nullptr.
const BossAreaVisit* FindVisit(const BossRushTrace& trace, int stage);
