// Whole runs played by the autopilot from program start through the real
// frame loop, headless, on the sample set: from the title through the areas
// to an ending, its hand-over to the game-over screen and back to the
// title, with every area's results and the records written at the game
// over. Each run's keys are kept as an input script and its state hashed
// every frame; a replay of the script reaches the same states and the same
// final screenshot (through the program itself when the run needed no
// help, else in the harness with the test's switch on again).
//
// The runs through every stage take minutes: they run when
// QUILLVARN_LONG_RUNS is set (tools/long_runs.sh); the plain test run plays
// the bounded ones.
#include "support/autopilot.h"
#include "support/program_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "enemy/enemy.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "player/characters.h"
#include "player/player.h"
#include "shell/shell.h"
#include "shell/state_hash.h"
#include "stage/stage.h"

namespace fs = std::filesystem;

namespace {

struct Pair {
    const char* name;
    int first, second;
};
const Pair kPairs[] = {
    {"KoVe", CHARACTER_KO, CHARACTER_VE},
    {"KoDu", CHARACTER_KO, CHARACTER_DU},
    {"VeDu", CHARACTER_VE, CHARACTER_DU},
};

// Where a run starts and how it should end.
struct Plan {
    int first = CHARACTER_KO, second = CHARACTER_VE, difficulty = DIFFICULTY_EASY;
    int startStage = 1, startArea = 1;
    bool assist = true;
    AutopilotCp cp = AUTOPILOT_CP_AS_PLAYED;
    int64_t frameLimit = 100000;
    int lastStage = 5; // the last area played is this stage's boss area
};

// What a run (or its replay) left behind.
struct RunOutcome {
    std::vector<uint64_t> hashes; // the run state at the end of every frame, from frame 1
    // The program's own digest of the game state at the end of every frame
    // (the one its --hashes log writes).
    std::vector<uint64_t> stateHashes;
    std::vector<uint8_t> screenshot, records, bestNormal, bestRush;
    std::string script;
    int64_t frames = 0;
};

std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool LongRuns() {
    const char* v = std::getenv("QUILLVARN_LONG_RUNS");
    return v != nullptr && *v != 0 && *v != '0';
}

class AcceptanceWholeRun : public ProgramRun {
  protected:
    // The records a run starts from (the start point offered), written to
    // the game folder.
    void WriteStartRecords(const Plan& plan) {
        RecordBlock records{};
        OfferStartPoint(&records, plan.first, plan.second, plan.difficulty, plan.startStage, plan.startArea);
        WriteData("score.sav", &records, sizeof records);
        fs::remove_all(dir / "ScreenShot");
    }

    // Plays the run with the autopilot until `done` holds (by default: the
    // title has shown for 100 frames after the game over), then saves a
    // screenshot and stops.
    RunOutcome Play(const Plan& plan, Autopilot* pilot, TeamAssist* assist,
                    const std::function<void()>& beforePilot = {}, const std::function<bool()>& done = {}) {
        WriteStartRecords(plan);
        pilot->first = plan.first;
        pilot->second = plan.second;
        pilot->difficulty = plan.difficulty;
        pilot->startStage = plan.startStage;
        pilot->startArea = plan.startArea;
        if (assist != nullptr) assist->cp = plan.cp;
        RunOutcome out;
        bool gameOver = false, shot = false;
        EXPECT_EQ(Run(plan.frameLimit,
                      [&] {
                          if (assist != nullptr) assist->AfterFrame();
                          if (beforePilot) beforePilot();
                          out.hashes.push_back(HashRunState());
                          gameOver = gameOver || g_gameMode == GAME_MODE_GAME_OVER;
                          shot =
                              done ? done() : gameOver && g_gameMode == GAME_MODE_TITLE && g_modeFrame == 100;
                          // Every draw is made, but the picture is dropped
                          // before it is rasterised, save in the last frame.
                          if (!shot) ClearDrawTarget();
                          pilot->AfterFrame();
                          out.stateHashes.push_back(HashGameState());
                          if (shot) {
                              pilot->ScreenshotNow();
                              Stop();
                          }
                      }),
                  0);
        EXPECT_TRUE(shot) << "the run reached its end within " << plan.frameLimit << " frames";
        if (!shot) {
            const PlayerState& p = g_players[g_activePlayer];
            std::printf(
                "mode %d stage %d area %d play frame %d wave %d; %d warps; active %d hp %d state %d at "
                "(%.0f, %.0f)\n",
                g_gameMode, g_stage, g_area, PlayFrameNow(), g_enemyWave, assist ? assist->warps : 0,
                p.character, p.hp, p.state, p.x, p.y);
            for (int i = 0; i < g_enemySlotCount && i < ENEMY_SLOT_COUNT; i++) {
                const EnemySlot& e = g_enemySlots[i];
                if (e.state != ENEMY_STATE_FREE)
                    std::printf(
                        "  slot %d type %d state %d action %d hp %d at (%.0f, %.0f) facing %d hidden %d\n", i,
                        e.type, e.state, e.action, e.hp, e.x, e.y, e.facing, e.hidden);
            }
        }
        out.script = pilot->Script();
        out.frames = (int64_t)out.hashes.size();
        Collect(&out, dir);
        return out;
    }

    static void Collect(RunOutcome* out, const fs::path& folder) {
        if (fs::exists(folder / "ScreenShot"))
            for (const auto& entry : fs::directory_iterator(folder / "ScreenShot"))
                out->screenshot = ReadAll(entry.path());
        out->records = ReadAll(folder / "Data" / "score.sav");
        out->bestNormal = ReadAll(folder / "Data" / "score3.sav");
        out->bestRush = ReadAll(folder / "Data" / "score2.sav");
    }

    // The script again in this process, from the same files, with the
    // switch on when the run had it.
    RunOutcome ReplayHere(const Plan& plan, const RunOutcome& run, bool assisted) {
        TearDown();
        SetUp();
        WriteStartRecords(plan);
        TeamAssist assist;
        assist.cp = plan.cp;
        RunOutcome out;
        EXPECT_EQ(Run(
                      run.frames,
                      [&] {
                          if (assisted) assist.AfterFrame();
                          if (PlatformFrameNumber() < run.frames) ClearDrawTarget();
                          out.hashes.push_back(HashRunState());
                      },
                      run.script),
                  0);
        out.frames = (int64_t)out.hashes.size();
        Collect(&out, dir);
        return out;
    }

    // The script through the program itself, from the same files.
    RunOutcome ReplayThroughProgram(const Plan& plan, const RunOutcome& run) {
        TearDown();
        SetUp();
        WriteStartRecords(plan);
        const fs::path scriptFile = dir.string() + ".script.txt";
        {
            std::ofstream out(scriptFile);
            out << run.script;
        }
        const fs::path logFile = dir.string() + ".hashes";
        // Every draw is made but no picture is rasterised, save the
        // screenshot's; the log holds the state digest of every frame.
        const std::string command = "'" + std::string(QV_GAME_EXE) + "' --headless --frames " +
                                    std::to_string(run.frames) + " --input '" + scriptFile.string() +
                                    "' --dir '" + dir.string() + "' --picture-every 1000000 --hashes '" +
                                    logFile.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        RunOutcome out;
        std::ifstream in(logFile);
        std::string line;
        while (std::getline(in, line)) {
            int frame, mode, stage, area;
            unsigned long long whole;
            if (!line.empty() && line[0] != '#' &&
                std::sscanf(line.c_str(), "%d %d %d %d %llx", &frame, &mode, &stage, &area, &whole) == 5)
                out.stateHashes.push_back(whole);
        }
        std::error_code ignored;
        fs::remove(scriptFile, ignored);
        fs::remove(logFile, ignored);
        out.frames = run.frames;
        Collect(&out, dir);
        return out;
    }

    static void ExpectSameOutcome(const RunOutcome& a, const RunOutcome& b, bool hashes) {
        if (hashes) {
            ASSERT_EQ(a.hashes.size(), b.hashes.size());
            for (size_t i = 0; i < a.hashes.size(); i++)
                ASSERT_EQ(a.hashes[i], b.hashes[i]) << "the replay left the run at frame " << i + 1;
        } else {
            // Through the program: its own frame log against the run.
            ASSERT_EQ(a.stateHashes.size(), b.stateHashes.size());
            for (size_t i = 0; i < a.stateHashes.size(); i++)
                ASSERT_EQ(a.stateHashes[i], b.stateHashes[i])
                    << "the program left the run at frame " << i + 1;
        }
        ASSERT_GT(a.screenshot.size(), 1000u) << "a screenshot of the title";
        EXPECT_TRUE(a.screenshot == b.screenshot) << "the final screenshots differ";
        if (std::getenv("QV_DUMP")) {
            std::ofstream("/tmp/qv_a.png", std::ios::binary)
                .write((const char*)a.screenshot.data(), (std::streamsize)a.screenshot.size());
            std::ofstream("/tmp/qv_b.png", std::ios::binary)
                .write((const char*)b.screenshot.data(), (std::streamsize)b.screenshot.size());
        }
        EXPECT_TRUE(a.records == b.records) << "score.sav differs";
        EXPECT_TRUE(a.bestNormal == b.bestNormal) << "score3.sav differs";
        EXPECT_TRUE(a.bestRush == b.bestRush) << "score2.sav differs";
    }
};

// The areas a run from the plan's start point goes through, in order.
std::vector<std::pair<int, int>> AreasOf(const Plan& plan) {
    std::vector<std::pair<int, int>> areas;
    for (int s = plan.startStage; s <= std::min(plan.lastStage, 5); s++)
        for (int a = s == plan.startStage ? plan.startArea : 1; a <= 5; a++)
            areas.push_back({s, a});
    if (plan.lastStage == 6) areas.push_back({6, 5});
    return areas;
}

// The run as the autopilot saw it: the areas in order, each with its
// results and its bonus, the ending the CP gives, the game over and the
// title; the records the game over wrote.
void ExpectWholeRun(const Plan& plan, const Autopilot& pilot, const RunOutcome& run, const fs::path& dir) {
    const std::vector<std::pair<int, int>> expected = AreasOf(plan);
    ASSERT_EQ(pilot.areas.size(), expected.size()) << "areas played";
    for (size_t i = 0; i < expected.size(); i++) {
        const AreaSeen& a = pilot.areas[i];
        SCOPED_TRACE("stage " + std::to_string(a.stage) + " area " + std::to_string(a.area));
        EXPECT_EQ(a.stage, expected[i].first);
        EXPECT_EQ(a.area, expected[i].second);
        EXPECT_GE(a.playFrames, 0) << "the area was cleared";
        EXPECT_EQ(a.clearTime, a.playFrames) << "the clear time is the play time";
        EXPECT_TRUE(a.results) << "the results screen came up";
        // Life alone (both characters up) pays more than nothing.
        EXPECT_GT(a.scoreAfter, a.scoreAtResults) << "the area bonus was paid";
    }
    int32_t cpAtStage5 = -1;
    for (const AreaSeen& a : pilot.areas)
        if (a.stage == 5 && a.area == 5) cpAtStage5 = a.cpAtEnd;
    const int ending = plan.lastStage == 6 ? GAME_MODE_FINAL_ENDING : GAME_MODE_ENDING;
    if (cpAtStage5 >= 0) {
        EXPECT_EQ(cpAtStage5 >= 30000, plan.lastStage == 6) << "CP after stage 5: " << cpAtStage5;
    }

    // The modes after the run: the ending, the game over, the title.
    std::vector<ModeSeen> after;
    bool inRun = false;
    for (const ModeSeen& m : pilot.modes) {
        if (m.mode == GAME_MODE_GAME) inRun = true;
        if (inRun && m.mode != GAME_MODE_GAME) after.push_back(m);
    }
    ASSERT_EQ(after.size(), 3u) << "ending, game over, title";
    EXPECT_EQ(after[0].mode, ending);
    EXPECT_EQ(after[1].mode, GAME_MODE_GAME_OVER);
    EXPECT_EQ(after[2].mode, GAME_MODE_TITLE);
    // Action A held runs the ending four times as fast from its frame 96.
    const int length = ending == GAME_MODE_ENDING ? 2160 : 7000;
    EXPECT_GE(after[1].frame - after[0].frame, 96 + (length - 96) / 4);
    EXPECT_LE(after[1].frame - after[0].frame, 96 + (length - 96) / 4 + 2);
    EXPECT_EQ(after[2].frame, after[1].frame + 220) << "the game over hands over at its frame 220";

    // The records the game over wrote: the pair and difficulty of the run,
    // a best score for every area played, the run's score as the pair's best.
    RecordBlock records;
    ASSERT_EQ(run.records.size(), sizeof records);
    std::memcpy(&records, run.records.data(), sizeof records);
    const int pair = GetPairIndex(plan.first, plan.second);
    EXPECT_EQ(records.firstCharacter, plan.first);
    EXPECT_EQ(records.secondCharacter, plan.second);
    EXPECT_EQ(records.difficulty, plan.difficulty);
    uint32_t areaStart = 0;
    for (const AreaSeen& a : pilot.areas) {
        const int i = BestAreaIndex(pair, plan.difficulty, a.stage, a.area) - 6;
        EXPECT_EQ(records.bestAreaScore[i], a.scoreAfter - areaStart) << a.stage << "-" << a.area;
        EXPECT_EQ(records.bestAreaTime[i], a.clearTime) << a.stage << "-" << a.area;
        // The way on to stage 6 keeps the area start score of stage 5's
        // boss area, so stage 6's best score counts from there.
        if (a.stage != 5 || a.area != 5) areaStart = a.scoreAfter;
    }
    BestTable best;
    ASSERT_EQ(run.bestNormal.size(), sizeof best) << "score3.sav written";
    std::memcpy(&best, run.bestNormal.data(), sizeof best);
    EXPECT_EQ(best.bestScore[pair][plan.difficulty], records.score) << "the run's score is the pair's best";
    EXPECT_EQ(records.score, pilot.areas.back().scoreAfter) << "the score at the end of the last area";
    EXPECT_TRUE(run.bestRush.empty()) << "a normal run leaves score2.sav alone";
    (void)dir;
}

class WholeRunByPair : public AcceptanceWholeRun, public ::testing::WithParamInterface<Pair> {
  protected:
    // A run with the assist on, checked whole, then replayed in the harness
    // with the assist on again.
    void PlayCheckAndReplay(const Plan& plan) {
        Autopilot pilot;
        TeamAssist assist;
        const RunOutcome run = Play(plan, &pilot, &assist);
        ExpectWholeRun(plan, pilot, run, dir);
        const RunOutcome replay = ReplayHere(plan, run, true);
        ExpectSameOutcome(run, replay, true);
    }
};

// Stage 5 from its first area through the pair's boss to the ending that
// under 30,000 CP gives.
TEST_P(WholeRunByPair, Stage5ToTheEndingUnder30000Cp) {
    Plan plan;
    plan.first = GetParam().first;
    plan.second = GetParam().second;
    plan.startStage = 5;
    plan.cp = AUTOPILOT_CP_BELOW_30000;
    plan.frameLimit = 60000;
    PlayCheckAndReplay(plan);
}

// Stage 5's boss area with 30,000 CP or more when the boss falls: on to
// stage 6, the final boss and the final ending.
TEST_P(WholeRunByPair, Stage5BossThroughStage6ToTheFinalEnding) {
    if (std::string(GetParam().name) != "KoVe" && !LongRuns())
        GTEST_SKIP() << "the other pairs' runs are long: tools/long_runs.sh";
    Plan plan;
    plan.first = GetParam().first;
    plan.second = GetParam().second;
    plan.startStage = 5;
    plan.startArea = 5;
    plan.lastStage = 6;
    plan.cp = AUTOPILOT_CP_AT_LEAST_30000;
    plan.frameLimit = 80000;
    PlayCheckAndReplay(plan);
}

// From the title through every area of stages 1-5.
TEST_P(WholeRunByPair, TitleThroughEveryAreaToTheEndingUnder30000Cp) {
    if (!LongRuns()) GTEST_SKIP() << "a long run: tools/long_runs.sh";
    Plan plan;
    plan.first = GetParam().first;
    plan.second = GetParam().second;
    plan.cp = AUTOPILOT_CP_BELOW_30000;
    plan.frameLimit = 400000;
    PlayCheckAndReplay(plan);
}

// From the title through every area of stages 1-6.
TEST_P(WholeRunByPair, TitleThroughEveryAreaToTheFinalEnding) {
    if (!LongRuns()) GTEST_SKIP() << "a long run: tools/long_runs.sh";
    Plan plan;
    plan.first = GetParam().first;
    plan.second = GetParam().second;
    plan.cp = AUTOPILOT_CP_AT_LEAST_30000;
    plan.lastStage = 6;
    plan.frameLimit = 450000;
    PlayCheckAndReplay(plan);
}

// Stages 4 and 5 from stage 4's first area to the ending.
TEST_P(WholeRunByPair, Stage4ThroughStage5ToTheEnding) {
    if (!LongRuns()) GTEST_SKIP() << "a long run: tools/long_runs.sh";
    Plan plan;
    plan.first = GetParam().first;
    plan.second = GetParam().second;
    plan.startStage = 4;
    plan.cp = AUTOPILOT_CP_BELOW_30000;
    plan.frameLimit = 150000;
    PlayCheckAndReplay(plan);
}

// From the title through stages 1 and 2 into stage 3: areas, results and
// bonuses on the way. The long runs go on through stage 3's ordinary areas
// into its boss area.
TEST_P(WholeRunByPair, TitleThroughStages1And2) {
    if (std::string(GetParam().name) != "KoVe" && !LongRuns())
        GTEST_SKIP() << "the other pairs' runs are long: tools/long_runs.sh";
    const int lastArea = LongRuns() ? 5 : 1; // of stage 3
    Plan plan;
    plan.first = GetParam().first;
    plan.second = GetParam().second;
    plan.frameLimit = LongRuns() ? 150000 : 60000;
    Autopilot pilot;
    TeamAssist assist;
    const RunOutcome run = Play(plan, &pilot, &assist, {}, [&] {
        return g_gameMode == GAME_MODE_GAME && g_stage == 3 && g_area == lastArea && PlayFrameNow() == 300;
    });
    ASSERT_EQ(pilot.areas.size(), 10u + (size_t)lastArea);
    for (size_t i = 0; i < pilot.areas.size(); i++) {
        const AreaSeen& a = pilot.areas[i];
        SCOPED_TRACE("stage " + std::to_string(a.stage) + " area " + std::to_string(a.area));
        EXPECT_EQ(a.stage, 1 + (int)i / 5);
        EXPECT_EQ(a.area, 1 + (int)i % 5);
        if (i + 1 == pilot.areas.size()) break;
        EXPECT_TRUE(a.results);
        EXPECT_EQ(a.clearTime, a.playFrames);
        EXPECT_GT(a.scoreAfter, a.scoreAtResults) << "the area bonus was paid";
    }
    EXPECT_EQ(g_stage, 3);
    EXPECT_EQ(g_area, lastArea);
    const RunOutcome replay = ReplayHere(plan, run, true);
    ExpectSameOutcome(run, replay, true);
}

// Very hard gives one continue. Without any help from the test the team
// stands in stage 1 area 1 and takes the walkers' blows until both are
// out; the continue question is answered yes and the team fights on and
// clears the area; in area 2 it is beaten again and, with no continue
// left, the run ends on the game-over screen, which writes the records and
// hands over to the title. The script replays in the harness and, in the
// long runs, through the program itself.
TEST_F(AcceptanceWholeRun, LosesEveryLifeAndContinues) {
    Plan plan;
    plan.difficulty = DIFFICULTY_VERY_HARD;
    plan.assist = false;
    plan.frameLimit = 40000;
    Autopilot pilot;
    const RunOutcome run =
        Play(plan, &pilot, nullptr, [&] { pilot.fight = pilot.continuesTaken == 1 && g_area == 1; });
    EXPECT_EQ(pilot.knockOuts, 2);
    EXPECT_EQ(pilot.continuesTaken, 1);
    EXPECT_GT(pilot.tags, 0) << "a hurt character was tagged out";
    ASSERT_EQ(pilot.areas.size(), 2u);
    EXPECT_EQ(pilot.areas[0].area, 1);
    EXPECT_TRUE(pilot.areas[0].results);
    EXPECT_GT(pilot.areas[0].scoreAfter, pilot.areas[0].scoreAtResults) << "the area bonus was paid";
    EXPECT_EQ(pilot.areas[1].area, 2);
    EXPECT_LT(pilot.areas[1].playFrames, 0) << "area 2 was lost";
    std::vector<ModeSeen> after;
    bool inRun = false;
    for (const ModeSeen& m : pilot.modes) {
        if (m.mode == GAME_MODE_GAME) inRun = true;
        if (inRun && m.mode != GAME_MODE_GAME) after.push_back(m);
    }
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].mode, GAME_MODE_GAME_OVER);
    EXPECT_EQ(after[1].mode, GAME_MODE_TITLE);
    EXPECT_EQ(after[1].frame, after[0].frame + 220);

    RecordBlock records;
    ASSERT_EQ(run.records.size(), sizeof records);
    std::memcpy(&records, run.records.data(), sizeof records);
    EXPECT_EQ(records.continues, 0);
    EXPECT_EQ(records.difficulty, DIFFICULTY_VERY_HARD);
    const int i = BestAreaIndex(0, DIFFICULTY_VERY_HARD, 1, 1) - 6;
    EXPECT_EQ(records.bestAreaScore[i], pilot.areas[0].scoreAfter)
        << "the score started again at the continue";
    EXPECT_EQ(records.bestAreaTime[i], pilot.areas[0].clearTime);
    BestTable best;
    ASSERT_EQ(run.bestNormal.size(), sizeof best);
    std::memcpy(&best, run.bestNormal.data(), sizeof best);
    EXPECT_EQ(best.bestScore[0][DIFFICULTY_VERY_HARD], records.score);
    EXPECT_GE(records.score, pilot.areas[0].scoreAfter);
    EXPECT_TRUE(run.bestRush.empty());

    const RunOutcome again = ReplayHere(plan, run, false);
    ExpectSameOutcome(run, again, true);
    const RunOutcome program = ReplayThroughProgram(plan, run);
    ExpectSameOutcome(run, program, false);
}

// A flying caster's shield takes every blow from the side it faces. Set
// against the left side of the screen with its shield to Ve and Du beside
// it, it cannot be struck where it is: the autopilot crowds it until it hops
// away, goes round to its back and clears the area in a bounded time.
TEST_F(AcceptanceWholeRun, ClearsACasterPinnedWithItsShieldToTheTeam) {
    if (!LongRuns()) GTEST_SKIP() << "a long run: tools/long_runs.sh";
    Plan plan;
    plan.first = CHARACTER_VE;
    plan.second = CHARACTER_DU;
    plan.startStage = 3;
    plan.startArea = 4;
    plan.frameLimit = 20000;
    Autopilot pilot;
    TeamAssist assist;
    int pinned = 0;
    Play(
        plan, &pilot, &assist,
        [&] {
            if (g_gameMode != GAME_MODE_GAME || g_stage != 3 || g_area != 4 || PlayFrameNow() != 262) return;
            PlayerState& p = g_players[g_activePlayer];
            p.x = 64.0f;
            for (int i = 0; i < g_enemySlotCount && i < ENEMY_SLOT_COUNT; i++) {
                EnemySlot& e = g_enemySlots[i];
                if (e.type != ENEMY_TYPE_FAC || e.state == ENEMY_STATE_FREE || e.state == ENEMY_STATE_APPEAR)
                    continue;
                e.x = 24.0f;
                e.y = p.y;
                e.vx = e.vy = 0.0f;
                e.facing = 0;
                pinned++;
            }
        },
        [&] { return g_gameMode == GAME_MODE_GAME && g_stage == 3 && g_area == 5; });
    ASSERT_GT(pinned, 0) << "a caster was set against the side";
    ASSERT_FALSE(pilot.areas.empty());
    EXPECT_EQ(pilot.areas[0].area, 4);
    EXPECT_GE(pilot.areas[0].playFrames, 0) << "the area was cleared";
    EXPECT_LT(pilot.areas[0].playFrames, 9000);
}

INSTANTIATE_TEST_SUITE_P(Pairs, WholeRunByPair, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<Pair>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
