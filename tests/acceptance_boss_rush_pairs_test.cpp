// The selection's boss rush played from program start to its ending and
// back to the title, headless, for each pair on the easy level: every boss
// area in order, each fight won through the real hit code, the results of
// each, the stage-5 boss the pair meets, the ending the CP gives, and the
// best table written when the run is over. A second run from the same files
// goes through the same states frame for frame.
//
// Each pair's rush is brought to 1,000 CP short of stage 6 as stage 5's boss
// area begins (a change of state between frames; the game has no such
// switch), so that the area's own clear opens stage 6 and the rush fights
// Lst to the final ending. Played with the CP it earns, a rush stays below
// 30,000 and ends after stage 5; one pair checks that in every test run, the
// others when QUILLVARN_LONG_RUNS is set (tools/long_runs.sh).
#include "support/boss_rush.h"

#include <cstdlib>
#include <cstring>

#include "enemy/enemy.h"
#include "player/player_types.h"
#include "shell/shell.h"

namespace {

// The CP that opens stage 6 after stage 5, and the CP a steered rush is
// brought to as stage 5's boss area begins.
constexpr int32_t kCpForStage6 = 30000;
constexpr int32_t kCpSteered = kCpForStage6 - 1000;

bool LongRuns() {
    const char* v = std::getenv("QUILLVARN_LONG_RUNS");
    return v != nullptr && *v != 0 && *v != '0';
}

// One boss area as the rush must find it.
struct AreaWant {
    int stage, bossType;
    std::vector<int> limits;  // each phase's time limit, in order
    std::vector<int> refills; // slot 0's life after each lost phase but the last
    uint32_t defeatScore;
    int firstPhaseFrame; // play frame of phase 0's start; -1: not checked
};

struct PairCase {
    const char* name;
    int first, second;
    int stage5Boss;
    std::vector<int> stage5Refills;
    std::vector<int> stage5Limits;
    // The rush is played with the CP it earns as well in every test run
    // (otherwise only in the long runs).
    bool asEarnedAlways;
};

// A steered rush goes on through stage 6; one with the CP it earns ends
// after stage 5.
std::vector<AreaWant> Expected(const PairCase& c, bool steered) {
    std::vector<AreaWant> want = {
        {1, ENEMY_TYPE_WIX, {5400, 5400, 7200}, {2400, 2400}, 5000, 283},
        {2, ENEMY_TYPE_DRU, {5400, 5400, 7200, 7200}, {2800, 2800, 3200}, 5000, 282},
        {3, ENEMY_TYPE_IBB, {5400, 5400, 7200, 7200}, {3600, 3600, 1500}, 5000, -1},
        {4, ENEMY_TYPE_VAU, {5400, 5400, 7200, 7200}, {4000, 4000, 4000}, 5000, -1},
        {5, c.stage5Boss, c.stage5Limits, c.stage5Refills, 5000, -1},
    };
    if (steered)
        want.push_back(
            {6, ENEMY_TYPE_LST, {7000, 7000, 7000, 7000, 9900}, {4800, 4800, 4800, 5000}, 7000, -1});
    return want;
}

void CheckArea(const BossAreaVisit& v, const AreaWant& want) {
    SCOPED_TRACE(testing::Message() << "stage " << want.stage);
    EXPECT_EQ(v.stage, want.stage);
    EXPECT_EQ(v.area, 5) << "a rush plays boss areas only";
    EXPECT_GT(v.playFrame260, v.arrivalFrame) << "the intro ran";
    EXPECT_EQ(v.bossType, want.bossType);
    EXPECT_TRUE(v.results) << "the results came up";
    const size_t phases = want.limits.size();
    // Stage 6's survival replays the last phase's cut-in as one more start.
    const size_t starts = phases + (want.stage == 6 ? 1 : 0);
    ASSERT_EQ(v.phaseStarts.size(), starts);
    ASSERT_EQ(v.phaseEnds.size(), phases);
    for (size_t k = 0; k < phases; k++) {
        EXPECT_EQ(v.phaseStarts[k].index, (int)k);
        EXPECT_EQ(v.phaseStarts[k].timeLimit, want.limits[k]);
        EXPECT_EQ(v.phaseStarts[k].phasesLeft, (int)(phases - k));
        EXPECT_GT(v.phaseEnds[k], v.phaseStarts[k].frame);
    }
    // The intros run fast-forward in the rush: that must not move the fight.
    if (want.firstPhaseFrame >= 0) {
        EXPECT_EQ(v.phaseStarts[0].frame, want.firstPhaseFrame);
    }
    ASSERT_EQ(v.refills.size(), want.refills.size());
    for (size_t k = 0; k < want.refills.size(); k++) {
        EXPECT_EQ(v.refills[k].hp, want.refills[k]) << "refill " << k;
        EXPECT_GT(v.refills[k].frame, v.phaseEnds[k]);
    }
    EXPECT_GT(v.defeatFrame, v.phaseEnds.back());
    EXPECT_EQ(v.scoreGain, want.defeatScore);
    EXPECT_EQ(v.clearPlayFrame, v.defeatFrame + 1) << "the area ends the frame after the defeat";
    EXPECT_EQ(v.clearTime, v.defeatFrame - 260);
}

using AcceptanceBossRushPairs = ProgramRun;

// Plays the pair's rush in a fresh copy of the game folder (the fixture's
// own for the first run); cpAtStage5 as in BossRushPlan.
void PlayRush(ProgramRun* run, const PairCase& c, int32_t cpAtStage5, bool fresh, BossRushTrace* trace) {
    if (fresh) {
        run->TearDown();
        run->SetUp();
    }
    BossRushPlan plan;
    plan.first = c.first;
    plan.second = c.second;
    plan.difficulty = DIFFICULTY_EASY;
    plan.cpAtStage5 = cpAtStage5;
    ASSERT_EQ(PlayBossRush(run, plan, trace), 0);
    ASSERT_TRUE(trace->reached);
}

// Checks a finished rush against what it must have met, and the best table
// the run left in the folder.
void CheckRush(const ProgramRun& run, const PairCase& c, const BossRushTrace& t, bool steered) {
    EXPECT_TRUE(t.rush);

    // Every boss area in order, each fought to its results.
    const std::vector<AreaWant> want = Expected(c, steered);
    ASSERT_EQ(t.areas.size(), want.size());
    int32_t runTime = 0;
    uint32_t score = 0;
    for (size_t k = 0; k < want.size(); k++) {
        const BossAreaVisit& v = t.areas[k];
        CheckArea(v, want[k]);
        EXPECT_GT(v.scoreAtLeave, score) << "stage " << v.stage;
        score = v.scoreAtLeave;
        EXPECT_GT(v.cpAtLeave, v.cpAtClear) << "the clear pays CP, stage " << v.stage;
        runTime += v.clearTime;
        // As earned, the CP never reaches what opens stage 6.
        if (!steered) {
            EXPECT_LT(v.cpAtLeave, kCpForStage6) << "stage " << v.stage;
        }
    }

    // Stage 6 opens after stage 5 only with 30,000 CP; otherwise the run
    // ends there.
    const BossAreaVisit* stage5 = FindVisit(t, 5);
    ASSERT_NE(stage5, nullptr);
    const bool opens = stage5->cpAtLeave >= kCpForStage6;
    EXPECT_EQ(opens, steered) << "CP after stage 5: " << stage5->cpAtLeave;
    if (steered) {
        EXPECT_LT(stage5->cpAtClear, kCpForStage6) << "the area's own clear opens stage 6";
    }
    EXPECT_EQ(t.endingMode, opens ? GAME_MODE_FINAL_ENDING : GAME_MODE_ENDING);

    // The run time is the sum of the clear times; the run over, the boss
    // rush's best table holds the run's score and time.
    EXPECT_EQ(t.finalRunTime, runTime);
    EXPECT_EQ(t.finalScore, t.areas.back().scoreAtLeave) << "the last area's bonus paid";
    EXPECT_GT(t.titleFrame, t.endingFrame) << "the ending hands over to the game over and the title";
    const std::vector<uint8_t> bytes = run.ReadData("score2.sav");
    ASSERT_EQ(bytes.size(), sizeof(BestTable));
    BestTable best;
    std::memcpy(&best, bytes.data(), sizeof best);
    const int pair = GetPairIndex(c.first, c.second);
    EXPECT_EQ(best.bestScore[pair][DIFFICULTY_EASY], t.finalScore);
    EXPECT_EQ(best.bestTime[pair][DIFFICULTY_EASY], (uint32_t)runTime);
}

// The pair's rush steered through stage 6 to the final ending, twice, and
// (when asked for) played with the CP it earns to the ending after stage 5.
void RushToTheEndings(ProgramRun* run, const PairCase& c) {
    SCOPED_TRACE(c.name);
    BossRushTrace steered[2];
    for (int k = 0; k < 2; k++) {
        PlayRush(run, c, kCpSteered, k > 0, &steered[k]);
        if (::testing::Test::HasFatalFailure()) return;
    }
    // The folder holds the second run's records.
    CheckRush(*run, c, steered[1], true);
    if (::testing::Test::HasFatalFailure()) return;

    // The rerun goes through the same states.
    const int64_t differs = FirstDifference(steered[0].hashes, steered[1].hashes);
    EXPECT_EQ(differs, -1) << "frames " << steered[0].hashes.size() << " and " << steered[1].hashes.size()
                           << "; " << DescribeFrame(steered[0], differs);

    if (!c.asEarnedAlways && !LongRuns()) return;
    SCOPED_TRACE("with the CP it earns");
    BossRushTrace earned;
    PlayRush(run, c, -1, true, &earned);
    if (::testing::Test::HasFatalFailure()) return;
    CheckRush(*run, c, earned, false);
    if (::testing::Test::HasFatalFailure()) return;
    // Up to the steer the two rushes are the same game: they part on the
    // frame stage 5's boss area is reached, which the steer alone changes.
    const BossAreaVisit* stage5 = FindVisit(steered[0], 5);
    ASSERT_NE(stage5, nullptr);
    const int64_t parts = FirstDifference(steered[0].hashes, earned.hashes);
    EXPECT_EQ(parts + 1, stage5->arrivalFrame) << DescribeFrame(earned, parts);
}

// Ko and Ve meet Rv3, Ko and Du Rv2, Ve and Du Rv1. Ko and Du's rush is
// also played with the CP it earns in every test run.
const PairCase kPairs[] = {
    {"KoVe", CHARACTER_KO, CHARACTER_VE, ENEMY_TYPE_RV3, {4800, 2500}, {5400, 6400, 8800}, false},
    {"KoDu", CHARACTER_KO, CHARACTER_DU, ENEMY_TYPE_RV2, {4800, 3300}, {5400, 5400, 9600}, true},
    {"VeDu", CHARACTER_VE, CHARACTER_DU, ENEMY_TYPE_RV1, {4800, 3000}, {5400, 5400, 9800}, false},
};

// One test per pair, so that the runs can go on two cores side by side.
TEST_F(AcceptanceBossRushPairs, KoAndVeThroughAllSixBossAreas) {
    RushToTheEndings(this, kPairs[0]);
}

TEST_F(AcceptanceBossRushPairs, KoAndDuThroughAllSixBossAreas) {
    RushToTheEndings(this, kPairs[1]);
}

TEST_F(AcceptanceBossRushPairs, VeAndDuThroughAllSixBossAreas) {
    RushToTheEndings(this, kPairs[2]);
}

} // namespace
