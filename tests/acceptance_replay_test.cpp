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
#include "player/player_types.h"
#include "shell/shell.h"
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

// The same script, played twice in process: the same state and picture at
// its end.
TEST_F(AcceptanceReplay, TheSameScriptGivesTheSameStateInProcess) {
    const std::string script = "30 Z\n170 Z\n420 Z\n480 Z\n550 Z\n"
                               "1000-1040 RIGHT\n1050 X\n1058 RIGHT X\n1080 RIGHT\n1083-1100 RIGHT\n"
                               "1110 C\n1130 Z\n1140 A\n";
    uint64_t state[2] = {}, picture[2] = {};
    int mode[2] = {};
    for (int k = 0; k < 2; k++) {
        if (k == 1) {
            TearDown();
            SetUp();
        }
        ASSERT_EQ(Run(1160,
                      [&] {
                          if (g_frameCount == 1160) {
                              state[k] = HashRunState();
                              picture[k] = HashBackBuffer();
                              mode[k] = g_gameMode;
                          }
                      },
                      script),
                  0);
    }
    EXPECT_EQ(mode[0], GAME_MODE_GAME);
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

} // namespace
