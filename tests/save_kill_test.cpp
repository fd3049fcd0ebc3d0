// Saves under kills: the real program is stopped dead (SIGKILL) right after
// each step of each save it makes (the fault point of tests/fault_program)
// and at random moments of a run that saves over and over. After every kill
// each Data file must be either its old or its new complete version, and the
// next start must remove what the kill left and read the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform_host.h"
#include "shell/shell.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

const char* const kDataFiles[] = {"cnf.dat",   "config.sav", "key.inf",
                                  "score.sav", "score2.sav", "score3.sav"};

Bytes ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const void* data, size_t size) {
    std::ofstream out(p, std::ios::binary);
    out.write(static_cast<const char*>(data), (std::streamsize)size);
}

// Starts a program with extra environment entries; returns its pid.
pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& log) {
    pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& e : env)
            putenv(const_cast<char*>(e.c_str()));
        if (FILE* f = std::freopen(log.c_str(), "w", stderr)) (void)f;
        if (FILE* f = std::freopen("/dev/null", "w", stdout)) (void)f;
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

class SaveKills : public ::testing::Test {
  protected:
    fs::path base;

    void SetUp() override {
        if (!fs::exists(fs::path(QV_SAMPLE_DIR) / "Resource")) GTEST_SKIP() << "no sample game folder";
        base = fs::temp_directory_path() / ("qv_savekill_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!base.empty() && !HasFailure()) fs::remove_all(base, ignored);
    }

    // A game folder whose Data files all hold valid old versions that differ
    // from anything the scenarios write. Resource is linked, not copied.
    fs::path MakeFolder(const std::string& name) {
        fs::path dir = base / name;
        fs::create_directories(dir / "Data");
        fs::create_directory_symlink(fs::path(QV_SAMPLE_DIR) / "Resource", dir / "Resource");
        DisplayConfig display{1, 0, 0, 0};
        WriteBytes(dir / "Data" / "cnf.dat", &display, sizeof display);
        ConfigBlock config{{1, 1, 1, 0, 0, 0, 1, 7, 9, 0, 0}};
        WriteBytes(dir / "Data" / "config.sav", &config, sizeof config);
        KeyMap keys{{0x10, 0x20, 0x40, 0x80, 0x100}};
        WriteBytes(dir / "Data" / "key.inf", &keys, sizeof keys);
        static RecordBlock records;
        records = RecordBlock{};
        records.secondCharacter = 1;
        records.chainTarget = 999;
        records.cpTotal = 4321;
        WriteBytes(dir / "Data" / "score.sav", &records, sizeof records);
        BestTable best{};
        best.bestScore[0][0] = 777777;
        best.bestTime[0][0] = 123456;
        WriteBytes(dir / "Data" / "score2.sav", &best, sizeof best);
        WriteBytes(dir / "Data" / "score3.sav", &best, sizeof best);
        return dir;
    }

    static std::vector<Bytes> Snapshot(const fs::path& dir) {
        std::vector<Bytes> files;
        for (const char* name : kDataFiles)
            files.push_back(ReadBytes(dir / "Data" / name));
        return files;
    }

    // Every file of the folder that is not one of the six Data files.
    static std::vector<std::string> Leftovers(const fs::path& dir) {
        std::vector<std::string> extra;
        for (const auto& entry : fs::directory_iterator(dir / "Data")) {
            std::string name = entry.path().filename().string();
            if (std::find_if(std::begin(kDataFiles), std::end(kDataFiles),
                             [&](const char* d) { return name == d; }) == std::end(kDataFiles))
                extra.push_back(name);
        }
        return extra;
    }

    // The next start: the program runs a few frames and ends normally, the
    // kill's temporary files are gone, the Data files are as they were, and
    // each reads into its record exactly.
    void CheckNextStart(const fs::path& dir, const std::string& what) {
        const std::vector<Bytes> before = Snapshot(dir);
        pid_t pid =
            Start({QV_GAME_EXE, "--headless", "--frames", "5", "--dir", dir.string()}, {}, dir / "next.log");
        int status = WaitFor(pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": the next start failed";
        fs::remove(dir / "next.log");
        EXPECT_EQ(Leftovers(dir), std::vector<std::string>{}) << what;
        EXPECT_EQ(Snapshot(dir), before) << what << ": the next start changed a Data file";
        PlatformOptions options;
        options.gameDir = dir.string();
        options.headless = true;
        ConfigurePlatform(options);
        static const int kKinds[] = {SAVE_KIND_DISPLAY, SAVE_KIND_CONFIG,         SAVE_KIND_KEYS,
                                     SAVE_KIND_RECORDS, SAVE_KIND_BEST_BOSS_RUSH, SAVE_KIND_BEST_NORMAL};
        const void* records[] = {&g_displayConfig, &g_config,       &g_keyMap,
                                 &g_records,       &g_bestBossRush, &g_bestNormal};
        for (int i = 0; i < 6; i++) {
            std::string path = std::string("Data\\") + kDataFiles[i];
            EXPECT_EQ(ReadSaveFile(path.c_str(), kKinds[i]), 0) << what << ": " << kDataFiles[i];
            EXPECT_EQ(std::memcmp(records[i], before[(size_t)i].data(), before[(size_t)i].size()), 0)
                << what << ": " << kDataFiles[i] << " did not read back as stored";
        }
        ConfigurePlatform(PlatformOptions{});
    }
};

struct Scenario {
    const char* name;
    const char* script;
    int frames;
    int saves; // saves made (a file may be saved more than once)
};

// Scripted runs of the sample set, each ending in its saves: leaving the
// options (config.sav), leaving the key configuration after moving action A
// to button 2 (key.inf), and a run on the second difficulty: its start
// (score.sav), then giving it up in the in-game menu (score.sav, score3.sav).
// Only every 50th picture is drawn (the saves do not depend on it).
const Scenario kScenarios[] = {
    {"options", "30 Z\n200 DOWN\n210 Z\n240-250 LEFT\n300 DOWN\n310 DOWN\n320 DOWN\n330 Z\n", 400, 1},
    {"key configuration",
     "30 Z\n200 DOWN\n210 Z\n300 DOWN\n310 DOWN\n320 Z\n360 X\n380 DOWN\n390 DOWN\n400 DOWN\n410 DOWN\n420 "
     "DOWN\n440 X\n",
     500, 1},
    {"giving up",
     "30 Z\n170 Z\n420 Z\n480 Z\n545 DOWN\n550 Z\n1150 S\n1180 DOWN\n1190 DOWN\n1200 Z\n1230 UP\n1250 Z\n",
     1350, 3},
};

TEST_F(SaveKills, EveryStepOfEverySaveLeavesOldOrNewFiles) {
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        const fs::path script = base / "script.txt";
        WriteBytes(script, s.script, std::strlen(s.script));
        const std::vector<std::string> args = {
            QV_FAULTS_EXE, "--headless",    "--frames", std::to_string(s.frames),
            "--input",     script.string(), "--dir",    ""};
        auto run = [&](const fs::path& dir, std::vector<std::string> env) {
            std::vector<std::string> a = args;
            a.back() = dir.string();
            env.push_back("QV_PICTURE_EVERY=50");
            return WaitFor(Start(a, env, dir / "run.log"));
        };
        // The whole scenario once: the new versions, and its number of steps.
        const fs::path whole = MakeFolder(std::string(s.name) + " whole");
        const std::vector<Bytes> oldFiles = Snapshot(whole);
        int status = run(whole, {"QV_LOG_WRITE_STEPS=1"});
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        int steps = 0;
        {
            std::ifstream log(whole / "run.log");
            for (std::string line; std::getline(log, line);)
                steps += line.rfind("write step", 0) == 0;
        }
        fs::remove(whole / "run.log");
        ASSERT_EQ(steps, 6 * s.saves) << "the scenario did not make its saves";
        // Each file may hold its old version or any version a save finished
        // writing. The kills after each save's last step come first: what
        // they leave is, by definition, that save's new version; every other
        // kill must leave one of those.
        std::vector<std::vector<Bytes>> versions;
        for (const Bytes& b : oldFiles)
            versions.push_back({b});
        const std::vector<Bytes> finalFiles = Snapshot(whole);
        int changed = 0;
        for (size_t i = 0; i < finalFiles.size(); i++)
            changed += finalFiles[i] != oldFiles[i];
        ASSERT_GE(changed, 1) << "the scenario's saves changed nothing";
        std::vector<int> order;
        for (int n = 6; n <= steps; n += 6)
            order.push_back(n);
        for (int n = 1; n <= steps; n++)
            if (n % 6) order.push_back(n);

        for (int n : order) {
            const std::string what = std::string(s.name) + ", killed after step " + std::to_string(n);
            const fs::path dir = MakeFolder(std::string(s.name) + " " + std::to_string(n));
            status = run(dir, {"QV_KILL_AFTER_WRITE_STEP=" + std::to_string(n)});
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << what << ": not killed";
            fs::remove(dir / "run.log");
            const std::vector<Bytes> files = Snapshot(dir);
            for (size_t i = 0; i < files.size(); i++) {
                auto& v = versions[i];
                if (n % 6 == 0) {
                    v.push_back(files[i]);
                    if (n == steps) {
                        EXPECT_EQ(files[i], finalFiles[i]) << what << ": " << kDataFiles[i];
                    }
                } else {
                    EXPECT_TRUE(std::find(v.begin(), v.end(), files[i]) != v.end())
                        << what << ": " << kDataFiles[i] << " is neither its old nor a new version";
                }
            }
            CheckNextStart(dir, what);
            if (HasFailure()) return;
        }
    }
}

// A run that goes in and out of the options forty times, each time turning
// the music down a little, killed at random moments: config.sav is always a
// whole file the game wrote or the one it had.
TEST_F(SaveKills, RandomKillsDuringRepeatedSaves) {
    std::string script = "30 Z\n200 DOWN\n";
    for (int i = 0, f = 210; i < 40; i++, f += 110)
        script += std::to_string(f) + " Z\n" + std::to_string(f + 20) + "-" + std::to_string(f + 22) +
                  " LEFT\n" + std::to_string(f + 50) + " DOWN\n" + std::to_string(f + 60) + " DOWN\n" +
                  std::to_string(f + 70) + " DOWN\n" + std::to_string(f + 80) + " Z\n";
    const fs::path scriptFile = base / "loop.txt";
    WriteBytes(scriptFile, script.data(), script.size());
    std::mt19937 rng(20240611);
    for (int k = 0; k < 8; k++) {
        const std::string what = "kill " + std::to_string(k);
        const fs::path dir = MakeFolder("random " + std::to_string(k));
        pid_t pid = Start({QV_GAME_EXE, "--headless", "--frames", "4700", "--input", scriptFile.string(),
                           "--dir", dir.string()},
                          {}, dir / "run.log");
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + rng() % 1600));
        kill(pid, SIGKILL);
        int status = WaitFor(pid);
        fs::remove(dir / "run.log");
        if (WIFEXITED(status)) continue; // it finished first: nothing to look at
        const Bytes config = ReadBytes(dir / "Data" / "config.sav");
        ASSERT_EQ(config.size(), sizeof(ConfigBlock)) << what;
        ConfigBlock c;
        std::memcpy(&c, config.data(), sizeof c);
        const int32_t kFixed[7] = {1, 1, 1, 0, 0, 0, 1};
        for (int w = 0; w < 7; w++)
            EXPECT_EQ(c.word[w], kFixed[w]) << what;
        // The music only ever goes down from the old 7; the effects stay.
        EXPECT_TRUE(c.word[7] >= 0 && c.word[7] <= 7 && c.word[8] == 9)
            << what << ": music " << c.word[7] << ", effects " << c.word[8];
        CheckNextStart(dir, what);
        if (HasFailure()) return;
    }
}

} // namespace
