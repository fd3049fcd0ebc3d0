/*
 * Runs the whole program headless on a private copy of the sample game folder. SetUp copies the
 * folder and resets the globals that a fresh process would start with. Run configures the
 * platform, with an optional seed and input script, and installs a frame hook. At each frame the
 * hook first releases the keys tapped in the previous callback and then calls the test's callback,
 * which is how a Tap lasts exactly one frame. PlayUntil drives the logo, title and selection
 * screens through that callback until the test's goal holds. The two hash functions fold run state
 * or back-buffer pixels into one number so that runs can be compared.
 */
#include "support/program_run.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "frontend/frontend.h"
#include "platform/platform_host.h"
#include "player/player.h"
#include "player/player_types.h"
#include "shell/frame_hook.h"
#include "shell/replay.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/stage.h"
#include "support/stage_fixture.h"

namespace fs = std::filesystem;

namespace {

// Keys pressed by Tap since the last hook call. The hook releases them before the next callback,
// and PlayUntil reads this list to see whether the test already pressed something this frame.
std::vector<int> s_tapped;

// Every piece of state a fresh process starts with that the screens and the
// run read before they set it themselves.
void ResetProgramState() {
    ResetStageState();
    g_gameMode = GAME_MODE_LOGO;
    g_modeFrame = g_frameCount = 0;
    g_quitRequested = g_freezeTimer = g_slowMotionFrames = 0;
    g_inGameMenuOpen = g_fastForward = g_zoomCapture = g_fadeCapture = 0;
    g_zoomOutCounter = g_fadeCounter = 0;
    g_pauseKeyHeld = g_pauseKeyPresses = 0;
    g_fpsFrames = g_fpsLast = g_fpsSecondStart = 0;
    g_keyMap = KeyMap{{0x10, 0x20, 0x40, 0x80, 0x100}};
    g_config = ConfigBlock{};
    g_bestNormal = BestTable{};
    g_bestBossRush = BestTable{};
    g_runTime = 0;
    g_titleCursor = g_titleFlashTimer = g_titleStartFade = 0;
    g_selectStep = g_selectTimer = g_selectCursor = g_selectSlide = g_selectPrevCursor = 0;
    g_optionsCursor = 0;
    g_replayState = REPLAY_OFF;
    for (int i = 0; i < 2; i++) {
        g_holdDown[i] = g_holdUp[i] = g_holdLeft[i] = g_holdRight[i] = 0;
        g_holdAttack[i] = g_holdJump[i] = g_holdTag[i] = g_holdSpecial[i] = g_holdPause[i] = 0;
    }
    ClearMenuParticles();
}

// Folds each byte in by xor and then multiply (the FNV-1a scheme), so the same bytes in a
// different order give a different hash.
void Mix(uint64_t* h, const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; i++) {
        *h ^= p[i];
        *h *= 1099511628211ull;
    }
}

} // namespace

void ProgramRun::SetUp() {
    const fs::path sample = QV_SAMPLE_DIR;
    // Without the sample folder's map file the test is skipped before anything is copied.
    if (!fs::exists(sample / "Resource" / "Mpd" / "00.mpd"))
        GTEST_SKIP() << "no sample game folder in " << sample;
    // A parameterised test's name holds a slash.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id and the test name make the folder unique. remove_all clears anything left
    // under the same name before the copy.
    dir = fs::temp_directory_path() / ("qv_accept_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::copy(sample, dir, fs::copy_options::recursive);
    ResetProgramState();
}

void ProgramRun::TearDown() {
    // The hook is cleared first, so nothing calls back into a finished test while the platform
    // resets.
    SetFrameHookForTest({});
    ResetPlatformForTest();
    ConfigurePlatform(PlatformOptions{});
    ResetProgramState();
    // The error_code overload keeps a failed removal from throwing in TearDown.
    std::error_code ignored;
    if (!dir.empty()) fs::remove_all(dir, ignored);
}

int ProgramRun::Run(int64_t frames, const std::function<void()>& onFrame, const std::string& script) {
    PlatformOptions options;
    options.gameDir = dir.string();
    options.headless = true;
    options.frameLimit = frames;
    // A negative startSeed leaves haveSeed unset, so the platform picks its own seed.
    if (startSeed >= 0) {
        options.haveSeed = true;
        options.seed = (uint32_t)startSeed;
    }
    ResetPlatformForTest();
    ConfigurePlatform(options);
    if (!script.empty()) {
        std::string error;
        // A script that fails to load is only a non-fatal failure, and the run still goes ahead
        // without it.
        EXPECT_TRUE(LoadInputScript(script, &error)) << error;
    }
    s_tapped.clear();
    // onFrame is captured by value, so the hook keeps its own std::function for as long as WinMain
    // runs.
    SetFrameHookForTest([onFrame] {
        for (int key : s_tapped)
            SetKeyDownForTest(key, false);
        s_tapped.clear();
        if (onFrame) onFrame();
    });
    int result = WinMain();
    // Cleared so that later runs or TearDown never call this test's callback.
    SetFrameHookForTest({});
    return result;
}

void ProgramRun::Stop() {
    RequestWindowCloseForTest();
}

void ProgramRun::Tap(int scanCode) {
    // The key goes down now and is listed for release at the start of the next hook call.
    SetKeyDownForTest(scanCode, true);
    s_tapped.push_back(scanCode);
}
void ProgramRun::Hold(int scanCode) {
    SetKeyDownForTest(scanCode, true);
}
void ProgramRun::Release(int scanCode) {
    SetKeyDownForTest(scanCode, false);
}

// A file that cannot be opened gives an empty vector.
std::vector<uint8_t> ProgramRun::ReadData(const char* name) const {
    std::ifstream in(dir / "Data" / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool ProgramRun::DataExists(const char* name) const {
    return fs::exists(dir / "Data" / name);
}

void ProgramRun::WriteData(const char* name, const void* bytes, size_t size) const {
    // Opening truncates any file already there.
    std::ofstream out(dir / "Data" / name, std::ios::binary);
    out.write(static_cast<const char*>(bytes), (std::streamsize)size);
}

int ProgramRun::PlayUntil(const std::function<bool()>& done, int64_t maxFrames,
                          const std::function<void()>& extra) {
    bool reached = false;
    // extra runs before the scripted presses, so a key it taps is already in s_tapped when the
    // selection branch checks it.
    int result = Run(maxFrames, [&] {
        if (extra) extra();
        const int f = g_modeFrame;
        switch (g_gameMode) {
        case GAME_MODE_LOGO:
            // The logo is skipped at mode frame 30, and the title is confirmed at frame 40 only if
            // its start fade has not begun.
            if (f == 30) Tap(SCANCODE_Z);
            break;
        case GAME_MODE_TITLE:
            if (f == 40 && g_titleStartFade == 0) Tap(SCANCODE_Z);
            break;
        case GAME_MODE_SELECT:
            // Each step takes action A once its input opens and no confirmation
            // runs, unless the test pressed something else in this frame.
            if (f >= 160 && g_selectTimer == 0 && f % 8 == 0 && s_tapped.empty()) Tap(SCANCODE_Z);
            break;
        default: break;
        }
        // The guard makes Stop run once; done is not called again after the goal is reached, even
        // though frames until the stop still reach the hook.
        if (!reached && done()) {
            reached = true;
            Stop();
        }
    });
    // A non-fatal failure, so the caller still gets WinMain's result.
    EXPECT_TRUE(reached) << "the run's goal was not reached in " << maxFrames << " frames";
    return result;
}

int PlayFrameNow() {
    return g_modeFrame - g_bossIntroFrame;
}

uint64_t HashRunState() {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < 2; i++) {
        const PlayerState& p = g_players[i];
        Mix(&h, &p.x, sizeof p.x);
        Mix(&h, &p.y, sizeof p.y);
        Mix(&h, &p.vx, sizeof p.vx);
        Mix(&h, &p.vy, sizeof p.vy);
        Mix(&h, &p.hp, sizeof p.hp);
        Mix(&h, &p.state, sizeof p.state);
        Mix(&h, &p.action, sizeof p.action);
        Mix(&h, &p.frame, sizeof p.frame);
        Mix(&h, &p.stateTick, sizeof p.stateTick);
    }
    // The whole record block is hashed byte by byte, while only the listed fields of the first two
    // players go in.
    Mix(&h, &g_records, sizeof g_records);
    Mix(&h, &g_activePlayer, sizeof g_activePlayer);
    Mix(&h, &g_gameMode, sizeof g_gameMode);
    Mix(&h, &g_modeFrame, sizeof g_modeFrame);
    Mix(&h, &g_stage, sizeof g_stage);
    Mix(&h, &g_area, sizeof g_area);
    Mix(&h, &g_cameraX, sizeof g_cameraX);
    Mix(&h, &g_cameraY, sizeof g_cameraY);
    Mix(&h, &g_zoom, sizeof g_zoom);
    return h;
}

uint64_t HashBackBuffer() {
    uint64_t h = 1469598103934665603ull;
    // Hashes SCREEN_WIDTH × SCREEN_HEIGHT 32-bit pixels starting at the back buffer.
    Mix(&h, GetBackBufferPixels(), sizeof(uint32_t) * SCREEN_WIDTH * SCREEN_HEIGHT);
    return h;
}
