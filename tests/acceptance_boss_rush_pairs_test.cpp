// The selection's boss rush played from program start to its ending and
// back to the title, headless, for each pair on the easy level: every boss
// area in order, each fight won through the real hit code, the results of
// each, the stage-5 boss the pair meets, the ending the CP gives, and the
// best table written when the run is over. A second run from the same files
// goes through the same states frame for frame.
#include "support/boss_rush.h"

#include <cstring>

#include "enemy/enemy.h"
#include "player/player_types.h"
#include "shell/shell.h"

namespace {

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
    // CP set at the start of stage 5's boss area (-1: as earned). 29000
    // leaves it to the area's own clear to open stage 6.
    int32_t cpAtStage5;
};

std::vector<AreaWant> Expected(const PairCase& c) {
    std::vector<AreaWant> want = {
        {1, ENEMY_TYPE_WIX, {5400, 5400, 7200}, {2400, 2400}, 5000, 283},
        {2, ENEMY_TYPE_DRU, {5400, 5400, 7200, 7200}, {2800, 2800, 3200}, 5000, 282},
        {3, ENEMY_TYPE_IBB, {5400, 5400, 7200, 7200}, {3600, 3600, 1500}, 5000, -1},
        {4, ENEMY_TYPE_VAU, {5400, 5400, 7200, 7200}, {4000, 4000, 4000}, 5000, -1},
        {5, c.stage5Boss, c.stage5Limits, c.stage5Refills, 5000, -1},
    };
    if (c.cpAtStage5 >= 0)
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

void RushToTheEnding(ProgramRun* run, const PairCase& c) {
    SCOPED_TRACE(c.name);
    BossRushPlan plan;
    plan.first = c.first;
    plan.second = c.second;
    plan.difficulty = DIFFICULTY_EASY;
    plan.cpAtStage5 = c.cpAtStage5;
    BossRushTrace runs[2];
    for (int k = 0; k < 2; k++) {
        if (k == 1) {
            run->TearDown();
            run->SetUp();
        }
        ASSERT_EQ(PlayBossRush(run, plan, &runs[k]), 0);
        ASSERT_TRUE(runs[k].reached);
    }
    const BossRushTrace& t = runs[0];
    EXPECT_TRUE(t.rush);

    // Every boss area in order, each fought to its results.
    const std::vector<AreaWant> want = Expected(c);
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
    }

    // Stage 6 opens after stage 5 only with 30,000 CP; otherwise the run
    // ends there.
    const BossAreaVisit* stage5 = FindVisit(t, 5);
    ASSERT_NE(stage5, nullptr);
    const bool opens = stage5->cpAtLeave >= 30000;
    EXPECT_EQ(opens, c.cpAtStage5 >= 0) << "CP after stage 5: " << stage5->cpAtLeave;
    if (c.cpAtStage5 >= 0) {
        EXPECT_LT(stage5->cpAtClear, 30000) << "the area's own clear opens stage 6";
    }
    EXPECT_EQ(t.endingMode, opens ? GAME_MODE_FINAL_ENDING : GAME_MODE_ENDING);

    // The run time is the sum of the clear times; the run over, the boss
    // rush's best table holds the run's score and time.
    EXPECT_EQ(t.finalRunTime, runTime);
    EXPECT_EQ(t.finalScore, t.areas.back().scoreAtLeave) << "the last area's bonus paid";
    EXPECT_GT(t.titleFrame, t.endingFrame) << "the ending hands over to the game over and the title";
    const std::vector<uint8_t> bytes = run->ReadData("score2.sav");
    ASSERT_EQ(bytes.size(), sizeof(BestTable));
    BestTable best;
    std::memcpy(&best, bytes.data(), sizeof best);
    const int pair = GetPairIndex(c.first, c.second);
    EXPECT_EQ(best.bestScore[pair][DIFFICULTY_EASY], t.finalScore);
    EXPECT_EQ(best.bestTime[pair][DIFFICULTY_EASY], (uint32_t)runTime);

    // The rerun goes through the same states.
    const int64_t differs = FirstDifference(runs[0].hashes, runs[1].hashes);
    EXPECT_EQ(differs, -1) << "frames " << runs[0].hashes.size() << " and " << runs[1].hashes.size() << "; "
                           << DescribeFrame(runs[0], differs);
}

// Ko and Ve meet Rv3 and are brought to 1,000 CP short of stage 6; the
// others meet Rv1 and Rv2 with the CP they earn, which ends the run after
// stage 5.
TEST_F(AcceptanceBossRushPairs, KoAndVeThroughStage6ToTheFinalEnding) {
    RushToTheEnding(
        this, {"KoVe", CHARACTER_KO, CHARACTER_VE, ENEMY_TYPE_RV3, {4800, 2500}, {5400, 6400, 8800}, 29000});
}

TEST_F(AcceptanceBossRushPairs, KoAndDuThroughStage5ToTheEnding) {
    RushToTheEnding(
        this, {"KoDu", CHARACTER_KO, CHARACTER_DU, ENEMY_TYPE_RV2, {4800, 3300}, {5400, 5400, 9600}, -1});
}

TEST_F(AcceptanceBossRushPairs, VeAndDuThroughStage5ToTheEnding) {
    RushToTheEnding(
        this, {"VeDu", CHARACTER_VE, CHARACTER_DU, ENEMY_TYPE_RV1, {4800, 3000}, {5400, 5400, 9800}, -1});
}

} // namespace
