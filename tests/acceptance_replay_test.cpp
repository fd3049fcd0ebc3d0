// Determinism of whole runs: every run reseeds at its start, so two runs
// started with the same choices draw the same numbers whatever happened in
// the menus before; and the same input script gives the same pictures and
// the same state, frame for frame.
#include "support/program_run.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "frontend/frontend.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "player/player_types.h"
#include "shell/shell.h"
#include "shell/state_hash.h"
#include "stage/stage.h"

namespace fs = std::filesystem;

namespace {

using AcceptanceReplay = ProgramRun;

struct RunTrace {
    int draws[8] = {};
    bool started = false;
    uint64_t state = 0, picture = 0;
    int64_t frames = 0;
};

// Notes the run start and play frame 300 of stage 1 area 1.
void TraceRun(RunTrace* t, int* previousMode) {
    if (*previousMode == GAME_MODE_SELECT && g_gameMode == GAME_MODE_GAME && !t->started) {
        t->started = true;
        for (int& d : t->draws)
            d = GetRandomUpTo(1000000);
    }
    *previousMode = g_gameMode;
    if (g_gameMode == GAME_MODE_GAME && PlayFrameNow() == 300) {
        t->state = HashRunState();
        t->picture = HashBackBuffer();
        t->frames = g_frameCount;
    }
}

bool AtPlayFrame300() {
    return g_gameMode == GAME_MODE_GAME && PlayFrameNow() == 300;
}

// The straight way: Ko, Ve, easy, each confirmed as soon as it can be.
RunTrace PlayStraight(ProgramRun* run) {
    RunTrace t;
    int previousMode = -1;
    EXPECT_EQ(run->PlayUntil(AtPlayFrame300, 4000, [&] { TraceRun(&t, &previousMode); }), 0);
    return t;
}

// The long way to the same choices: options visited, the cursors moved
// around and back before each confirmation.
RunTrace PlayWandering(ProgramRun* run) {
    struct Step {
        int mode, fromFrame, key;
    };
    const Step steps[] = {
        {GAME_MODE_LOGO, 30, SCANCODE_Z},       {GAME_MODE_TITLE, 40, SCANCODE_DOWN},
        {GAME_MODE_TITLE, 40, SCANCODE_Z},      {GAME_MODE_OPTIONS, 0, SCANCODE_UP},
        {GAME_MODE_OPTIONS, 0, SCANCODE_Z},     {GAME_MODE_TITLE, 0, SCANCODE_UP},
        {GAME_MODE_TITLE, 0, SCANCODE_Z},       {GAME_MODE_SELECT, 160, SCANCODE_RIGHT},
        {GAME_MODE_SELECT, 0, SCANCODE_RIGHT},  {GAME_MODE_SELECT, 0, SCANCODE_RIGHT},
        {GAME_MODE_SELECT, 0, SCANCODE_Z},      {GAME_MODE_SELECT, 0, SCANCODE_LEFT},
        {GAME_MODE_SELECT, 0, SCANCODE_RIGHT},  {GAME_MODE_SELECT, 0, SCANCODE_Z},
        {GAME_MODE_SELECT, 0, SCANCODE_DOWN},   {GAME_MODE_SELECT, 0, SCANCODE_UP},
        {GAME_MODE_SELECT, 0, SCANCODE_Z},
    };
    const int count = (int)(sizeof steps / sizeof steps[0]);
    RunTrace t;
    int previousMode = -1, next = 0, wait = 0;
    EXPECT_EQ(run->Run(4000,
                       [&] {
                           TraceRun(&t, &previousMode);
                           if (AtPlayFrame300()) ProgramRun::Stop();
                           if (next == count || ++wait < 6) return;
                           const Step& s = steps[next];
                           if (g_gameMode != s.mode || g_modeFrame < s.fromFrame || g_selectTimer != 0 ||
                               g_titleStartFade != 0)
                               return;
                           wait = 0;
                           ProgramRun::Tap(s.key);
                           next++;
                       }),
              0);
    EXPECT_EQ(next, count);
    return t;
}

TEST_F(AcceptanceReplay, RunsStartedAlikeDrawTheSameNumbers) {
    startSeed = 11;
    RunTrace straight = PlayStraight(this);
    TearDown();
    SetUp();
    startSeed = 987654;
    RunTrace wandering = PlayWandering(this);
    ASSERT_TRUE(straight.started);
    ASSERT_TRUE(wandering.started);
    EXPECT_GT(wandering.frames, straight.frames + 40) << "the detour took the player elsewhere first";

    // Every run starts from seed 0, drawn after the game set has loaded.
    SeedRandom(0);
    for (int i = 0; i < 8; i++) {
        const int expected = GetRandomUpTo(1000000);
        EXPECT_EQ(straight.draws[i], expected) << i;
        EXPECT_EQ(wandering.draws[i], expected) << i;
    }
    EXPECT_EQ(straight.state, wandering.state);
    EXPECT_EQ(straight.picture, wandering.picture);
    EXPECT_EQ(g_firstCharacter, CHARACTER_KO);
    EXPECT_EQ(g_secondCharacter, CHARACTER_VE);
}

// A long stretch of random play after the run start: spans of one to three
// keys held 1-30 frames, from a fixed generator so both plays see the same.
std::string RandomPlayScript(uint32_t seed, int firstFrame, int lastFrame) {
    static const char* const kKeys[] = {"Z", "X", "C", "A", "S", "D", "LEFT", "RIGHT", "UP", "DOWN"};
    static const int kLengths[] = {1, 1, 2, 5, 12, 30};
    std::string script = "30 Z\n170 Z\n420 Z\n480 Z\n550 Z\n";
    uint32_t x = seed;
    auto next = [&x](uint32_t n) {
        x = x * 1664525u + 1013904223u;
        return (x >> 8) % n;
    };
    for (int f = firstFrame; f < lastFrame;) {
        const int length = kLengths[next(6)];
        script += std::to_string(f) + "-" + std::to_string(f + length - 1);
        const int keys = 1 + (int)next(3);
        for (int k = 0; k < keys; k++)
            script += std::string(" ") + kKeys[next(10)];
        script += "\n";
        f += length + (int)next(7);
    }
    return script;
}

// The same script, played twice in process: the same state and picture
// frame for frame; and random play keeps the team inside the game's bounds.
TEST_F(AcceptanceReplay, RandomPlayReplaysToTheSameStateAndStaysInBounds) {
    const int lastFrame = 1900;
    const std::string script = RandomPlayScript(7, 1060, lastFrame);
    uint64_t state[2] = {}, picture[2] = {}, trail[2] = {};
    int mode[2] = {}, outside = 0, moves = 0;
    for (int k = 0; k < 2; k++) {
        if (k == 1) {
            TearDown();
            SetUp();
        }
        ASSERT_EQ(Run(lastFrame,
                      [&] {
                          if (g_gameMode == GAME_MODE_GAME && g_modeFrame > 1) {
                              trail[k] = trail[k] * 31 + HashRunState();
                              for (int i = 0; i < 2; i++) {
                                  const PlayerState& p = g_players[i];
                                  if (!(p.x >= 0.0f && p.x <= 800.0f && p.y <= 616.0f && p.y > -600.0f) ||
                                      p.hp < 0 || p.hp > MAX_PLAYER_HP)
                                      outside++;
                                  if (k == 0 && p.state == PLAYER_STATE_ATTACK) moves++;
                              }
                          }
                          if (g_frameCount == lastFrame) {
                              state[k] = HashRunState();
                              picture[k] = HashBackBuffer();
                              mode[k] = g_gameMode;
                          }
                      },
                      script),
                  0);
    }
    EXPECT_EQ(mode[0], GAME_MODE_GAME);
    EXPECT_EQ(outside, 0) << "frames with a character out of bounds";
    EXPECT_GT(moves, 50) << "the random play attacked";
    EXPECT_EQ(trail[0], trail[1]) << "the states differ on some frame";
    EXPECT_EQ(state[0], state[1]);
    EXPECT_EQ(picture[0], picture[1]);
}

std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The real program, twice, with the same script and a screenshot (P) in
// play: byte-identical screenshots and records.
TEST_F(AcceptanceReplay, TheProgramReplaysAScriptToTheSameScreenshot) {
    const fs::path second = dir.string() + "_again";
    fs::remove_all(dir / "ScreenShot"); // a sample folder that was played by hand may hold some
    fs::remove_all(second);
    fs::copy(dir, second, fs::copy_options::recursive);
    const fs::path scriptFile = dir.string() + ".txt";
    {
        std::ofstream out(scriptFile);
        out << "30 Z\n170 Z\n420 Z\n480 Z\n550 Z\n"
               "1000-1040 RIGHT\n1050 X\n1058 RIGHT X\n1090 C\n1120 P\n";
    }
    const std::string exe = QV_GAME_EXE;
    const std::string command = "'" + exe + "' --headless --frames 1120 --input '" + scriptFile.string() +
                                "' --dir '" + dir.string() + "' & '" + exe +
                                "' --headless --frames 1120 --input '" + scriptFile.string() + "' --dir '" +
                                second.string() + "'; status=$?; wait $! && exit $status";
    EXPECT_EQ(std::system(command.c_str()), 0);

    std::vector<uint8_t> shots[2];
    const fs::path folders[2] = {dir, second};
    for (int k = 0; k < 2; k++) {
        int count = 0;
        if (fs::exists(folders[k] / "ScreenShot"))
            for (const auto& entry : fs::directory_iterator(folders[k] / "ScreenShot")) {
                shots[k] = ReadAll(entry.path());
                count++;
            }
        EXPECT_EQ(count, 1) << "one screenshot in " << folders[k];
    }
    ASSERT_GT(shots[0].size(), 1000u);
    EXPECT_TRUE(shots[0] == shots[1]) << "screenshots differ";
    const std::vector<uint8_t> records = ReadAll(dir / "Data" / "score.sav");
    EXPECT_EQ(records.size(), sizeof(RecordBlock));
    EXPECT_TRUE(records == ReadAll(second / "Data" / "score.sav"));

    std::error_code ignored;
    fs::remove_all(second, ignored);
    fs::remove(scriptFile, ignored);
}

// The executable's hash log (--hashes) is the state of the run frame by
// frame: the same script played in process gives the very digests, part by
// part, and the picture's, from the logo to play in stage 1.
TEST_F(AcceptanceReplay, TheHashLogFollowsTheRunFrameByFrame) {
    const std::string script = "30 Z\n170 Z\n420 Z\n480 Z\n550 Z\n700-760 RIGHT\n720 X\n740-745 Z\n";
    const int frames = 780;
    const fs::path scriptFile = dir.string() + ".txt", logFile = dir.string() + ".hashes";
    const fs::path second = dir.string() + "_again";
    fs::remove_all(second);
    fs::copy(dir, second, fs::copy_options::recursive);
    {
        std::ofstream out(scriptFile);
        out << script;
    }
    const std::string command = "'" + std::string(QV_GAME_EXE) + "' --headless --seed 5 --frames " +
                                std::to_string(frames) + " --input '" + scriptFile.string() + "' --dir '" +
                                second.string() + "' --hashes '" + logFile.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::vector<std::string> expected;
    startSeed = 5;
    ASSERT_EQ(Run(
                  frames,
                  [&] {
                      uint64_t parts[STATE_HASH_PART_COUNT];
                      HashGameStateParts(parts);
                      char line[256];
                      int n = std::snprintf(line, sizeof line, "%d %d %d %d %016llx |", g_frameCount,
                                            g_gameMode, g_stage, g_area, (unsigned long long)HashGameState());
                      for (uint64_t part : parts)
                          n += std::snprintf(line + n, sizeof line - (size_t)n, " %016llx",
                                             (unsigned long long)part);
                      std::snprintf(line + n, sizeof line - (size_t)n, " | %016llx",
                                    (unsigned long long)HashPicture());
                      expected.push_back(line);
                  },
                  script),
              0);
    ASSERT_EQ(g_gameMode, GAME_MODE_GAME) << "the script reaches play";

    std::ifstream in(logFile);
    std::string line;
    std::vector<std::string> logged;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') logged.push_back(line);
    ASSERT_EQ(logged.size(), (size_t)frames);
    for (int f = 0; f < frames; f++)
        ASSERT_EQ(logged[(size_t)f], expected[(size_t)f]) << "frame " << f + 1;

    std::error_code ignored;
    fs::remove_all(second, ignored);
    fs::remove(scriptFile, ignored);
    fs::remove(logFile, ignored);
}

} // namespace
