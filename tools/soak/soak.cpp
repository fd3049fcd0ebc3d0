// The soak: the headless game under random pad input (soak_policy.cpp) for
// many frames and seeds, one child process per seed, watched from here.
// A seed fails on a crash or sanitizer report (the child dies or exits
// non-zero), a hang (no frame for --hang-seconds) or a stuck screen (mode,
// stage and area unchanged for longer than the screen's limit while the
// input keeps varying). Each seed plays on its own copy of the game folder.
//   quillvarn_soak --dir GAME --frames N [--seeds A[-B]] [--jobs J] [--log-dir D]
//                  [--picture-every N] (rasterise only every nth picture, to play more frames)
//                  [--trace 1] (keep each seed's log, noting every change of mode, stage and area)
// Prints one line per seed and a summary; exits 1 when any seed failed.
#include "soak_policy.h"

#include "platform/platform_host.h"
#include "player/player.h"
#include "shell/frame_hook.h"
#include "shell/shell.h"
#include "stage/stage.h"

#include <algorithm>
#include <atomic>
#include <bitset>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

int WinMain();

namespace fs = std::filesystem;

namespace {

// What a child tells the watcher, in memory shared across the fork.
struct SoakShared {
    std::atomic<int64_t> frames;
    std::atomic<int32_t> mode, stage, area;
    std::atomic<uint64_t> sights;
    std::atomic<int32_t> stuck;       // 1: the child stopped on a stuck screen
    std::atomic<int64_t> rssPeakKb;   // highest resident size seen
    std::atomic<int64_t> rssGrowthKb; // rises of the peak while a resource set met before was loaded
    std::atomic<int32_t> rssSets;     // resource sets loaded and played a while
    char message[256];
};

struct Options {
    std::string dir;
    int64_t frames = 100000;
    uint64_t firstSeed = 1, lastSeed = 1;
    int jobs = 1;
    int hangSeconds = 10;
    int threads = 1;
    int pictureEvery = 1;
    std::string logDir;
    bool trace = false; // each seed's log notes every change of mode, stage and area, and is kept
};

// Before its first frame a seed copies the folder and loads the game; on a
// busy machine (the soak runs at low priority) that takes longer than a frame.
constexpr int kStartSeconds = 120;

int64_t ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// ---------------------------------------------------------------- the child

// What decides the resource set loaded: every area loads its own anew (its
// stage and area, for the enemies it brings, and the pair decide what it
// holds); the other modes load the shared one.
int ResourceSetKey() {
    if (g_gameMode != GAME_MODE_GAME) return 400 + std::clamp<int>(g_gameMode, 0, 50);
    const int stage = std::clamp<int>(g_stage, 0, 6);
    const int pair =
        std::clamp<int>(g_players[0].character, 0, 2) * 3 + std::clamp<int>(g_players[1].character, 0, 2);
    return 1 + stage * 45 + (std::clamp<int>(g_area, 1, 5) - 1) * 9 + pair;
}

// Resident memory. The peak rises the first time a larger resource set is
// loaded and its pools fill; that is not growth. Once a set has been played
// a while, a rise of the peak while that set is loaded again is growth: what
// a leak shows.
struct MemoryWatch {
    std::bitset<512> settled;
    int key = -1;
    int64_t entered = 0;
    bool known = false;
    int64_t peakKb = 0;

    static constexpr int kSettleFrames = 1200;

    void Frame(int64_t frame, SoakShared* shared, bool trace) {
        const int now = ResourceSetKey();
        if (now != key) {
            key = now;
            entered = frame;
            known = settled[(size_t)key];
        }
        if (frame % 300 != 0) return;
        const int64_t kb = ResidentKb();
        if (kb > peakKb) {
            if (known && peakKb > 0) shared->rssGrowthKb += kb - peakKb;
            if (trace)
                std::fprintf(stderr,
                             "frame %" PRId64 ": resident %" PRId64 " KiB (+%" PRId64 ") in set %d%s\n",
                             frame, kb, kb - peakKb, key, known ? ", met before: growth" : "");
            peakKb = kb;
            shared->rssPeakKb = kb;
        }
        if (!known && !settled[(size_t)key] && frame - entered >= kSettleFrames) {
            settled[(size_t)key] = true;
            shared->rssSets = (int32_t)settled.count();
        }
    }
};

[[noreturn]] void RunSeed(const Options& o, uint64_t seed, SoakShared* shared) {
    // The seed's own copy of the game folder, so saves never meet.
    fs::path folder = fs::path(o.logDir) / ("game-" + std::to_string(seed));
    std::error_code error;
    fs::remove_all(folder, error);
    fs::copy(o.dir, folder, fs::copy_options::recursive, error);
    if (error) {
        std::fprintf(stderr, "soak: cannot copy %s: %s\n", o.dir.c_str(), error.message().c_str());
        std::_Exit(4);
    }
    // Every other seed plays as a veteran: every area cleared by every pair on
    // every difficulty, so that any start point (and the fifth difficulty) can
    // be chosen and the later stages and bosses come within reach.
    if (seed % 2 == 0) {
        static RecordBlock veteran;
        veteran.secondCharacter = 1;
        veteran.chainTarget = 999;
        for (int i = 0; i < 450; i++) {
            veteran.bestAreaScore[i] = 100;
            veteran.bestAreaTime[i] = 3600;
        }
        if (FILE* f = std::fopen((folder / "Data" / "score.sav").c_str(), "wb")) {
            std::fwrite(&veteran, sizeof veteran, 1, f);
            std::fclose(f);
        }
    }
    PlatformOptions options;
    options.gameDir = folder.string();
    options.headless = true;
    options.frameLimit = o.frames;
    options.haveSeed = true;
    options.seed = (uint32_t)seed;
    options.renderThreads = o.threads;
    ConfigurePlatform(options);
    SetPictureEveryForTest(o.pictureEvery);

    static SoakDriver driver;
    driver.rng.seed(seed * 0x9E3779B97F4A7C15ull + 1);
    // Seeds 3, 4, 7, 8, ... are assisted: some of their runs are won (a
    // fresh and a veteran start each), some fall to the continue question.
    driver.assist.enabled = seed % 4 == 0 || seed % 4 == 3;
    driver.veteran = seed % 2 == 0;
    static int32_t keyMode, keyStage, keyArea;
    static int64_t keySince;
    static bool areaEnding;
    static MemoryWatch memory;
    keyMode = -1;
    areaEnding = false;
    SetFrameHookForTest([&o, shared] {
        const int64_t frame = PlatformFrameNumber();
        AssistAfterFrame(&driver.assist, &driver.rng);
        NoteSoakSights(&driver);
        // Near the end of the run (its last tenth, at most 3000 frames) the
        // title may be left through its quit item.
        driver.quitAllowed = frame > o.frames - std::min<int64_t>(3000, o.frames / 10);
        if (g_gameMode != keyMode || g_stage != keyStage || g_area != keyArea) {
            keyMode = g_gameMode, keyStage = g_stage, keyArea = g_area;
            keySince = frame;
            if (o.trace)
                std::fprintf(
                    stderr, "frame %" PRId64 ": mode %d stage %d area %d%s%s, intent %d, blows %" PRId64 "\n",
                    frame, (int)g_gameMode, (int)g_stage, (int)g_area, g_bossRush ? " (boss rush)" : "",
                    g_practiceMode ? " (practice)" : "", driver.assist.intent, driver.assist.blows);
        }
        // An area cleared is progress even when the same area follows:
        // practice plays its one area again and again.
        if (g_areaEndCounter > 0 && !areaEnding) keySince = frame;
        areaEnding = g_areaEndCounter > 0;
        const SoakScreen& screen = CurrentSoakScreen();
        if (frame - keySince > screen.stuckAfter) {
            std::snprintf(shared->message, sizeof shared->message,
                          "stuck: mode %d stage %d area %d (%s) unchanged for %" PRId64
                          " frames at frame %" PRId64,
                          (int)g_gameMode, (int)g_stage, (int)g_area, screen.name, frame - keySince, frame);
            shared->stuck = 1;
            std::fflush(stderr);
            std::_Exit(3);
        }
        SetJoypadBitsForTest(NextSoakInput(&driver));
        shared->frames = frame;
        shared->mode = g_gameMode;
        shared->stage = g_stage;
        shared->area = g_area;
        shared->sights = driver.sights;
        memory.Frame(frame, shared, o.trace);
    });
    int result = WinMain();
    shared->frames = PlatformFrameNumber();
    shared->sights = driver.sights;
    fs::remove_all(folder, error);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(result == 0 ? 0 : 5);
}

// ---------------------------------------------------------------- the watcher

struct Child {
    uint64_t seed;
    pid_t pid = -1;
    SoakShared* shared = nullptr;
    int64_t lastFrames = -1;
    std::chrono::steady_clock::time_point lastProgress;
    std::chrono::steady_clock::time_point started;
    bool hung = false;
    std::string log;
};

bool ParseRange(const char* text, uint64_t* a, uint64_t* b) {
    char* end;
    *a = std::strtoull(text, &end, 10);
    if (end == text) return false;
    *b = *a;
    if (*end == '-') {
        const char* second = end + 1;
        *b = std::strtoull(second, &end, 10);
        if (end == second) return false;
    }
    return *end == 0 && *b >= *a;
}

void PrintTail(const std::string& path, int lines) {
    std::string cmd = "tail -n " + std::to_string(lines) + " '" + path + "' >&2";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "  (no log)\n");
}

std::string SightList(uint64_t sights) {
    std::string s;
    for (int i = 0; i < SOAK_SIGHT_COUNT; i++)
        if (sights & (uint64_t(1) << i)) s += std::string(s.empty() ? "" : ", ") + SoakSightName(i);
    return s;
}

int Usage() {
    std::fprintf(
        stderr, "usage: quillvarn_soak --dir GAME [--frames N] [--seeds A[-B]] [--jobs J]\n"
                "                      [--hang-seconds S] [--threads T] [--picture-every N] [--log-dir DIR]\n"
                "                      [--trace 1]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; i += 2) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) return Usage();
        if (a == "--dir")
            o.dir = v;
        else if (a == "--frames")
            o.frames = std::atoll(v);
        else if (a == "--seeds") {
            if (!ParseRange(v, &o.firstSeed, &o.lastSeed)) return Usage();
        } else if (a == "--jobs")
            o.jobs = std::atoi(v);
        else if (a == "--hang-seconds")
            o.hangSeconds = std::atoi(v);
        else if (a == "--threads")
            o.threads = std::atoi(v);
        else if (a == "--log-dir")
            o.logDir = v;
        else if (a == "--picture-every")
            o.pictureEvery = std::atoi(v);
        else if (a == "--trace")
            o.trace = std::atoi(v) != 0;
        else
            return Usage();
    }
    if (o.dir.empty() || o.frames <= 0 || o.jobs <= 0 || o.hangSeconds <= 0 || o.pictureEvery <= 0)
        return Usage();
    if (o.logDir.empty())
        o.logDir = (fs::temp_directory_path() / ("quillvarn_soak_" + std::to_string(getpid()))).string();
    fs::create_directories(o.logDir);
    o.dir = fs::absolute(o.dir).string();

    std::vector<uint64_t> pending;
    for (uint64_t s = o.lastSeed + 1; s-- > o.firstSeed;)
        pending.push_back(s);
    std::vector<Child> running;
    int failed = 0, passed = 0;
    int64_t totalFrames = 0, peakKb = 0, worstGrowthKb = 0;
    uint64_t allSights = 0;
    const auto start = std::chrono::steady_clock::now();
    std::printf("soak: %" PRId64 " frames per seed, seeds %" PRIu64 "-%" PRIu64
                ", %d at a time, logs in %s\n",
                o.frames, o.firstSeed, o.lastSeed, o.jobs, o.logDir.c_str());
    std::fflush(stdout);

    while (!pending.empty() || !running.empty()) {
        while (!pending.empty() && (int)running.size() < o.jobs) {
            Child c;
            c.seed = pending.back();
            pending.pop_back();
            void* mem =
                mmap(nullptr, sizeof(SoakShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
            if (mem == MAP_FAILED) return 4;
            c.shared = new (mem) SoakShared();
            c.log = o.logDir + "/seed-" + std::to_string(c.seed) + ".log";
            std::fflush(stdout);
            c.pid = fork();
            if (c.pid == 0) {
                int fd = open(c.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd >= 0) {
                    dup2(fd, 1);
                    dup2(fd, 2);
                    close(fd);
                }
                RunSeed(o, c.seed, c.shared);
            }
            c.started = c.lastProgress = std::chrono::steady_clock::now();
            running.push_back(c);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto now = std::chrono::steady_clock::now();
        for (size_t i = 0; i < running.size();) {
            Child& c = running[i];
            const int64_t frames = c.shared->frames;
            if (frames != c.lastFrames) {
                c.lastFrames = frames;
                c.lastProgress = now;
            } else if (!c.hung && now - c.lastProgress >
                                      std::chrono::seconds(frames > 0 ? o.hangSeconds : kStartSeconds)) {
                // SIGABRT first, so that the sanitizers print where it stood.
                c.hung = true;
                kill(c.pid, SIGABRT);
                c.lastProgress = now;
            } else if (c.hung && now - c.lastProgress > std::chrono::seconds(5)) {
                kill(c.pid, SIGKILL);
            }
            int status;
            if (waitpid(c.pid, &status, WNOHANG) != c.pid) {
                i++;
                continue;
            }
            const SoakShared& s = *c.shared;
            const double seconds = std::chrono::duration<double>(now - c.started).count();
            std::string verdict;
            if (c.hung)
                verdict = "HANG: no frame for " +
                          std::to_string(s.frames > 0 ? o.hangSeconds : kStartSeconds) + " s after frame " +
                          std::to_string(s.frames.load()) + " (mode " + std::to_string(s.mode.load()) +
                          " stage " + std::to_string(s.stage.load()) + " area " +
                          std::to_string(s.area.load()) + ")";
            else if (s.stuck)
                verdict = std::string("STUCK: ") + s.message;
            else if (WIFSIGNALED(status))
                verdict = "CRASH: signal " + std::to_string(WTERMSIG(status)) + " at frame " +
                          std::to_string(s.frames.load());
            else if (WEXITSTATUS(status) != 0)
                verdict = "FAILED: exit " + std::to_string(WEXITSTATUS(status)) + " at frame " +
                          std::to_string(s.frames.load()) + " (a sanitizer report or an error; see the log)";
            const int64_t growth = s.rssGrowthKb;
            std::printf("soak: seed %" PRIu64 ": %" PRId64 " frames in %.0f s, rss peak %" PRId64
                        " MiB, growth in %d loaded sets %+" PRId64 " KiB; %s; saw %s\n",
                        c.seed, s.frames.load(), seconds, s.rssPeakKb.load() / 1024, s.rssSets.load(), growth,
                        verdict.empty() ? "ok" : verdict.c_str(), SightList(s.sights).c_str());
            std::fflush(stdout);
            if (!verdict.empty()) {
                failed++;
                std::fprintf(stderr, "soak: seed %" PRIu64 " log %s, last lines:\n", c.seed, c.log.c_str());
                PrintTail(c.log, 40);
            } else {
                passed++;
                if (!o.trace) std::remove(c.log.c_str());
            }
            totalFrames += s.frames;
            allSights |= s.sights;
            if (s.rssPeakKb > peakKb) peakKb = s.rssPeakKb;
            if (growth > worstGrowthKb) worstGrowthKb = growth;
            munmap(c.shared, sizeof(SoakShared));
            running.erase(running.begin() + (long)i);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %" PRId64 " frames over %d seeds in %.0f s; rss peak %" PRId64
                " MiB, largest growth in loaded sets %" PRId64 " KiB\n",
                totalFrames, passed + failed, seconds, peakKb / 1024, worstGrowthKb);
    std::printf("soak: reached %s\n", SightList(allSights).c_str());
    std::string missing;
    for (int i = 0; i < SOAK_SIGHT_COUNT; i++)
        if (!(allSights & (uint64_t(1) << i)))
            missing += std::string(missing.empty() ? "" : ", ") + SoakSightName(i);
    std::printf("soak: not reached %s\n", missing.empty() ? "(none)" : missing.c_str());
    std::printf("%d passed, %d failed\n", passed, failed);
    if (failed == 0 && !o.trace) {
        std::error_code ignored;
        fs::remove_all(o.logDir, ignored);
    }
    return failed ? 1 : 0;
}
