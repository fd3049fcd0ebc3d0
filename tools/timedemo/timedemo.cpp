// The timedemo: plays one recorded scene (an input script) through the real
// frame loop headless and times, for each frame of the scene's measured
// stretch, the game logic (everything but rasterising: the game mode, the
// recording of its drawing, input and the loop) and the drawing (rasterising
// the frame's picture). Prints one line: the median and 99th-percentile
// times of both, the frames per second of the whole, the boss phase
// measured, and how busy the scene was: enemies, enemy shots and effects
// alive (mean/peak), frames darkened by a screen move, and the boss phases
// seen running. tools/bench.sh runs every scene with 1, 2 and all threads.
//
//   quillvarn_timedemo --dir GAME --scene FILE [--threads N] [--name TEXT] [--profile]
//
// --profile: the drawing is rasterised one draw at a time in one thread, each
// draw timed (see SetRenderProfileForTest), and after the usual line comes
// where the time went in the frames at or above the scene's 95th percentile
// of drawing: the draws grouped by kind, blend, sampling and picture size
// (time per frame, draws per frame, mean scale and strength, box area), then
// the costliest single draws of those frames. tools/bench.sh --profile runs it.
//
// A scene is an input script (as --input takes it) with a few lines the
// script reader skips as comments:
//   #! measure FIRST LAST   the frames timed (the run ends after LAST)
//   #! at MODE STAGE AREA   where the scene must be at FIRST (else exit 1)
//   #! records cleared      start with every area cleared by every pair
//                           (so the selection offers every start point)
//   #! phase N              a boss fight measured in its phase N (0-4): the
//                           tool plays the fight on to that phase and holds it
//                           there (see BossPhaseHold); at FIRST the phase must be
//                           running, its opening hold over, and it must keep
//                           running to LAST (else exit 1)
//
// Random keys alone seldom get a boss past its first phase, and the busiest
// phase is often a later one, so a phase scene is played on by the tests'
// fight driver between frames, as the whole-run tests do: the game code
// gains no cheat, and the same scene reaches the same states on every run.
#include "enemy/enemy.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "platform/render.h"
#include "player/player.h"
#include "shell/frame_hook.h"
#include "shell/shell.h"
#include "stage/effects.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "support/boss_fight_driver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

int WinMain();

namespace fs = std::filesystem;

namespace {

struct Scene {
    int64_t first = 0, last = 0;
    int mode = -1, stage = -1, area = -1;
    int phase = -1; // the boss phase measured; -1: none asked for
    bool cleared = false;
};

bool ReadScene(const std::string& path, Scene* scene, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("#!", 0) != 0) continue;
        std::istringstream words(line.substr(2));
        std::string what;
        words >> what;
        if (what == "measure")
            words >> scene->first >> scene->last;
        else if (what == "at")
            words >> scene->mode >> scene->stage >> scene->area;
        else if (what == "records") {
            words >> what;
            scene->cleared = what == "cleared";
        } else if (what == "phase") {
            words >> scene->phase;
            if (scene->phase < 0 || scene->phase > 4) words.setstate(std::ios::failbit);
        }
        if (words.fail()) {
            *error = path + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    if (scene->first < 1 || scene->last < scene->first) {
        *error = path + ": no \"#! measure FIRST LAST\" line";
        return false;
    }
    return true;
}

// Every area cleared by every pair on every difficulty.
bool WriteClearedRecords(const fs::path& folder) {
    static RecordBlock records;
    records.secondCharacter = 1;
    for (int i = 0; i < 450; i++) {
        records.bestAreaScore[i] = 100;
        records.bestAreaTime[i] = 3600;
    }
    FILE* f = std::fopen((folder / "Data" / "score.sav").c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(&records, sizeof records, 1, f) == 1;
    return std::fclose(f) == 0 && written;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    size_t i = (size_t)(p * (double)(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

int Usage() {
    std::fprintf(stderr,
                 "usage: quillvarn_timedemo --dir GAME --scene FILE [--threads N] [--name TEXT] [--profile]\n");
    return 2;
}

// ---------------------------------------------------------------- profile
// One timed draw of a measured frame.
struct DrawTime {
    int32_t frame; // index among the measured frames
    uint8_t kind, pix, bilinear, param, tinted;
    int32_t texW, texH; // 0 for solid shapes
    int64_t box;        // covered box, pixels
    float scale;        // screen pixels per texel (linear), 0 for solid shapes
    int64_t ns;
};

struct Profile {
    bool on = false;
    bool measuring = false;
    int32_t frame = 0;
    std::vector<DrawTime> draws;
    std::vector<double> frameMs; // the sum of the frame's draw times
};

void ProfileSink(void* user, const DrawCmd& c, int64_t ns) {
    Profile* p = static_cast<Profile*>(user);
    if (!p->measuring) return;
    DrawTime d;
    d.frame = p->frame;
    d.kind = c.kind;
    d.pix = c.pix;
    d.bilinear = c.bilinear;
    d.param = c.param;
    d.tinted = c.tinted;
    d.texW = c.tex ? c.texW : 0;
    d.texH = c.tex ? c.texH : 0;
    d.box = int64_t(c.right - c.left) * int64_t(c.bottom - c.top);
    // Texels per pixel from the inverse map's derivatives.
    const double det = std::fabs(double(c.u.step) / 65536.0 * c.v.perY - c.u.perY * double(c.v.step) / 65536.0);
    d.scale = c.tex && det > 0 ? float(1.0 / std::sqrt(det)) : 0.0f;
    d.ns = ns;
    p->draws.push_back(d);
    p->frameMs[size_t(p->frame)] += double(ns) / 1e6;
}

const char* KindName(int k) {
    static const char* names[] = {"sprite", "triangle", "fill", "line", "clear"};
    return k < 5 ? names[k] : "?";
}
const char* PixName(int p) {
    static const char* names[] = {"copy", "alpha", "add", "subtract", "multiply", "invert", "mul-alpha"};
    return p < 7 ? names[p] : "?";
}

void PrintProfile(const std::string& name, const Profile& p) {
    const size_t frames = p.frameMs.size();
    std::vector<double> sorted = p.frameMs;
    std::sort(sorted.begin(), sorted.end());
    const double cut = sorted[std::min(frames - 1, size_t(0.95 * double(frames - 1) + 0.5))];
    std::vector<uint8_t> slow(frames);
    size_t slowCount = 0;
    double slowMs = 0;
    for (size_t i = 0; i < frames; i++) {
        slow[i] = p.frameMs[i] >= cut;
        slowCount += slow[i];
        slowMs += slow[i] ? p.frameMs[i] : 0;
    }
    std::printf("profile %s: draws timed one at a time in one thread; median %.2f ms, 95th percentile %.2f ms; "
                "%zu frames at or above it (mean %.2f ms) make the groups and draws below\n",
                name.c_str(), sorted[frames / 2], cut, slowCount, slowMs / double(slowCount));
    struct Group {
        DrawTime key;
        double ms = 0, allMs = 0, scale = 0, param = 0, box = 0;
        int64_t count = 0, tinted = 0;
    };
    std::vector<Group> groups;
    auto same = [](const DrawTime& a, const DrawTime& b) {
        return a.kind == b.kind && a.pix == b.pix && a.bilinear == b.bilinear && a.texW == b.texW && a.texH == b.texH;
    };
    for (const DrawTime& d : p.draws) {
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return same(x.key, d); });
        if (g == groups.end()) {
            groups.push_back({});
            g = groups.end() - 1;
            g->key = d;
        }
        g->allMs += double(d.ns) / 1e6;
        if (!slow[size_t(d.frame)]) continue;
        g->ms += double(d.ns) / 1e6;
        g->count++;
        g->tinted += d.tinted;
        g->scale += d.scale;
        g->param += d.param;
        g->box += double(d.box);
    }
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.ms > b.ms; });
    const double sf = double(slowCount), af = double(frames);
    std::printf("  %8s %6s %8s %-8s %-9s %-8s %-9s %6s %6s %6s %9s %8s\n", "ms/frame", "share", "draws/fr", "kind",
                "blend", "sampling", "picture", "scale", "param", "tinted", "box px", "all ms/fr");
    for (size_t i = 0; i < groups.size() && i < 16; i++) {
        const Group& g = groups[i];
        if (g.count == 0) break;
        const double n = double(g.count);
        char picture[32];
        std::snprintf(picture, sizeof picture, "%dx%d", g.key.texW, g.key.texH);
        std::printf("  %8.3f %5.1f%% %8.1f %-8s %-9s %-8s %-9s %6.2f %6.1f %5.0f%% %9.0f %8.3f\n", g.ms / sf,
                    100.0 * g.ms / slowMs, n / sf, KindName(g.key.kind), PixName(g.key.pix),
                    g.key.texW ? (g.key.bilinear ? "bilinear" : "nearest") : "-", g.key.texW ? picture : "-",
                    g.scale / n, g.param / n, 100.0 * double(g.tinted) / n, g.box / n, g.allMs / af);
    }
    std::vector<const DrawTime*> top;
    for (const DrawTime& d : p.draws)
        if (slow[size_t(d.frame)]) top.push_back(&d);
    const size_t shown = std::min<size_t>(12, top.size());
    std::partial_sort(top.begin(), top.begin() + long(shown), top.end(),
                      [](const DrawTime* a, const DrawTime* b) { return a->ns > b->ns; });
    std::printf("  costliest single draws of those frames:\n  %8s %6s %-8s %-9s %-8s %-9s %6s %6s %6s %9s\n", "ms",
                "frame", "kind", "blend", "sampling", "picture", "scale", "param", "tinted", "box px");
    for (size_t i = 0; i < shown; i++) {
        const DrawTime& d = *top[i];
        char picture[32];
        std::snprintf(picture, sizeof picture, "%dx%d", d.texW, d.texH);
        std::printf("  %8.3f %6d %-8s %-9s %-8s %-9s %6.2f %6d %6s %9lld\n", double(d.ns) / 1e6, d.frame,
                    KindName(d.kind), PixName(d.pix), d.texW ? (d.bilinear ? "bilinear" : "nearest") : "-",
                    d.texW ? picture : "-", d.scale, d.param, d.tinted ? "yes" : "no", (long long)d.box);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string dir, scenePath, name;
    int threads = 1;
    Profile profile;
    int i = 1;
    for (; i + 1 < argc || (i < argc && std::strcmp(argv[i], "--profile") == 0); i += 2) {
        const std::string a = argv[i];
        if (a == "--profile") {
            profile.on = true;
            i--;
        } else if (a == "--dir")
            dir = argv[i + 1];
        else if (a == "--scene")
            scenePath = argv[i + 1];
        else if (a == "--threads")
            threads = std::atoi(argv[i + 1]);
        else if (a == "--name")
            name = argv[i + 1];
        else
            return Usage();
    }
    if (i != argc || dir.empty() || scenePath.empty() || threads < 0) return Usage();
    if (name.empty()) name = fs::path(scenePath).stem().string();
    Scene scene;
    std::string error;
    if (!ReadScene(scenePath, &scene, &error)) {
        std::fprintf(stderr, "timedemo: %s\n", error.c_str());
        return 2;
    }

    // The scene plays on its own copy of the folder: a run writes records.
    const fs::path folder = fs::temp_directory_path() / ("quillvarn_timedemo_" + std::to_string(getpid()));
    std::error_code fsError;
    fs::remove_all(folder, fsError);
    fs::copy(dir, folder, fs::copy_options::recursive, fsError);
    if (fsError || (scene.cleared && !WriteClearedRecords(folder))) {
        std::fprintf(stderr, "timedemo: cannot make the game folder %s\n", folder.c_str());
        return 1;
    }

    PlatformOptions options;
    options.gameDir = folder.string();
    options.headless = true;
    options.frameLimit = scene.last;
    options.inputScript = fs::absolute(scenePath).string();
    options.haveSeed = true;
    options.seed = 1;
    options.renderThreads = threads;
    ConfigurePlatform(options);

    const size_t count = (size_t)(scene.last - scene.first + 1);
    std::vector<double> logic, draw;
    logic.reserve(count);
    draw.reserve(count);
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastEnd = Clock::now();
    bool where = true;
    int64_t phaseOpened = -1; // the first frame of the phase asked for after its opening hold
    int64_t phaseLeft = -1;   // a measured frame the phase was not running in
    int enemiesPeak = 0, shotsPeak = 0, effectsPeak = 0;
    double enemiesSum = 0, shotsSum = 0, effectsSum = 0;
    int darkFrames = 0;
    uint32_t phases = 0; // boss phases seen running (bit k: phase kind k)
    BossPhaseHold hold(scene.phase);
    if (profile.on) {
        profile.frameMs.assign(count, 0.0);
        profile.draws.reserve(count * 1024);
        SetRenderProfileForTest(ProfileSink, &profile);
    }
    SetFrameHookForTest([&] {
        const Clock::time_point logicEnd = Clock::now();
        const int64_t frame = PlatformFrameNumber();
        // The lead-in is played for its state alone: every draw is made (some
        // draw random numbers) but the picture is dropped before it is
        // rasterised (no state depends on it), all but the last second's,
        // which warm the rasteriser up.
        profile.measuring = frame >= scene.first && frame <= scene.last;
        profile.frame = int32_t(frame - scene.first);
        if (frame < scene.first - 60)
            ClearDrawTarget();
        else
            FlushDrawing(); // the present that follows finds the picture made
        profile.measuring = false;
        const Clock::time_point drawEnd = Clock::now();
        const bool phaseOpen = BossPhaseRunningNow(scene.phase) && g_bossPhase.hold == 0;
        if (phaseOpen && phaseOpened < 0) phaseOpened = frame;
        if (frame == scene.first && scene.mode >= 0)
            where = g_gameMode == scene.mode && g_stage == scene.stage && g_area == scene.area;
        if (frame == scene.first && scene.phase >= 0) where = where && phaseOpen;
        if (frame >= scene.first && frame <= scene.last) {
            logic.push_back(std::chrono::duration<double, std::milli>(logicEnd - lastEnd).count());
            draw.push_back(std::chrono::duration<double, std::milli>(drawEnd - logicEnd).count());
            if (scene.phase >= 0 && !BossPhaseRunningNow(scene.phase) && phaseLeft < 0) phaseLeft = frame;
            int enemies = 0, shots = 0, effects = 0;
            for (const EnemySlot& e : g_enemySlots)
                enemies += e.state != ENEMY_STATE_FREE;
            for (const AttackObject& o : g_attackObjects)
                shots += o.state != ATTACK_STATE_FREE && o.owner == ATTACK_OWNER_ENEMY;
            for (const Effect& e : g_effects)
                effects += e.active != 0;
            for (const Effect& e : g_backgroundEffects)
                effects += e.active != 0;
            enemiesPeak = std::max(enemiesPeak, enemies);
            shotsPeak = std::max(shotsPeak, shots);
            effectsPeak = std::max(effectsPeak, effects);
            enemiesSum += enemies;
            shotsSum += shots;
            effectsSum += effects;
            darkFrames += g_darkTimer > 0;
            if (g_bossPhase.active && g_bossPhase.kind < 32) phases |= 1u << g_bossPhase.kind;
        }
        // Untimed: the tool's own work between frames.
        if (scene.phase >= 0) hold.AfterFrame();
        lastEnd = Clock::now();
    });
    const int result = WinMain();
    SetFrameHookForTest({});
    SetRenderProfileForTest(nullptr, nullptr);
    StopRenderWorkers();
    fs::remove_all(folder, fsError);
    if (result != 0 || logic.size() != count) {
        std::fprintf(stderr,
                     "timedemo: %s ended after %zu of %zu measured frames (mode %d stage %d area %d)\n",
                     name.c_str(), logic.size(), count, g_gameMode, g_stage, g_area);
        return 1;
    }
    if (!where) {
        std::fprintf(stderr, "timedemo: %s is not at mode %d stage %d area %d", name.c_str(), scene.mode,
                     scene.stage, scene.area);
        if (scene.phase >= 0)
            std::fprintf(stderr, " with phase %d running after its opening hold (from frame %lld on)",
                         scene.phase, (long long)phaseOpened);
        std::fprintf(stderr, " at frame %lld\n", (long long)scene.first);
        return 1;
    }
    if (phaseLeft >= 0) {
        std::fprintf(stderr, "timedemo: %s left phase %d at frame %lld\n", name.c_str(), scene.phase,
                     (long long)phaseLeft);
        return 1;
    }
    double total = 0;
    for (size_t i = 0; i < count; i++)
        total += logic[i] + draw[i];
    std::string phaseList;
    for (int k = 0; k < 32; k++)
        if (phases & (1u << k)) phaseList += (phaseList.empty() ? "" : ",") + std::to_string(k);
    const std::string measured = scene.phase >= 0 ? std::to_string(scene.phase) : "-";
    const double n = (double)count;
    std::printf("%-14s %7d %6zu %8.2f %8.2f %8.2f %8.2f %7.0f %5s %6.1f/%-3d %6.1f/%-3d %6.1f/%-3d %6d %s\n",
                name.c_str(), threads, count, Percentile(draw, 0.5), Percentile(draw, 0.99),
                Percentile(logic, 0.5), Percentile(logic, 0.99), 1000.0 * n / total, measured.c_str(),
                enemiesSum / n, enemiesPeak, shotsSum / n, shotsPeak, effectsSum / n, effectsPeak, darkFrames,
                phaseList.empty() ? "-" : phaseList.c_str());
    if (profile.on) PrintProfile(name, profile);
    return 0;
}
