// Program entry and the frame loop: start-up, one call of the current game
// mode per frame, pause, screenshots, presenting and 60 fps pacing.
#include "platform/platform_host.h"
#include "frontend/frontend.h"
#include "stage/stage.h"
#include "stage/specials.h"
#include "enemy/enemy.h"
#include "boss/boss.h"
#include "shell/shell.h"
#include "shell/frame_hook.h"
#include "shell/state_hash.h"

#include <cstdio>
#include <string>
#include <utility>

// Starts at the logo screen. RunGameMode dispatches on this value once per frame, and a value
// outside its switch runs no screen at all.
int32_t g_gameMode = GAME_MODE_LOGO;
// Advances only when no in-game menu is open and the freeze timer is 0, while g_frameCount
// advances on every loop round.
int32_t g_modeFrame;
int32_t g_frameCount;
uint64_t g_frameStartTime;
int32_t g_quitRequested;
int32_t g_freezeTimer;
uint8_t g_inGameMenuOpen;
int32_t g_slowMotionFrames;
uint8_t g_fastForward;
uint8_t g_zoomCapture;
uint8_t g_fadeCapture;
int32_t g_zoomOutCounter;
int32_t g_fadeCounter;
SpriteCell g_captureCell;
// Consecutive frames F5 has been down; g_pauseKeyPresses counts only the first of those frames, so
// an odd press count means paused.
int32_t g_pauseKeyHeld;
int32_t g_pauseKeyPresses;
int32_t g_fpsFrames;
int32_t g_fpsLast;
int32_t g_fpsSecondStart;
ScreenColor g_colourWhite, g_colourBlack, g_colourRed, g_colourGreen, g_colourDarkRed;

// When set, it runs once per frame after the counters advance and before the hash line is written;
// an empty function turns it off.
static std::function<void()> s_frameHook;

void SetFrameHookForTest(std::function<void()> hook) {
    s_frameHook = std::move(hook);
}

// One sixtieth of a second, that is 1,000,000 / 60 microseconds.
static const double kFramePeriodMicroseconds = 16666.666666666668;

static void RunGameMode() {
    switch (g_gameMode) {
    case GAME_MODE_TITLE: UpdateTitleScreen(); break;
    case GAME_MODE_SELECT: UpdateSelectScreen(); break;
    case GAME_MODE_GAME: UpdateGameMode(); break;
    case GAME_MODE_QUIT: UpdateQuitScreen(); break;
    case GAME_MODE_GAME_OVER: UpdateGameOverScreen(); break;
    case GAME_MODE_ENDING: UpdateEndingScreen(); break;
    case GAME_MODE_FINAL_ENDING: UpdateFinalEndingScreen(); break;
    case GAME_MODE_LOGO: UpdateLogoScreen(); break;
    case GAME_MODE_OPTIONS: UpdateOptionsScreen(); break;
    case GAME_MODE_KEY_CONFIG: UpdateKeyConfigScreen(); break;
    }
}

// Named by the second, so holding P rewrites the same file.
static void SaveScreenshotIfRequested() {
    // Checked every frame, so holding P saves one picture per frame.
    if (!IsKeyDown(SCANCODE_P)) return;
    DateTimeRecord now;
    GetLocalDateTime(&now);
    char name[64];
    std::snprintf(name, sizeof name, "ScreenShot\\%04d%02d%02d%02d%02d%02d.png", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    SaveScreenAsPng(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, name, -1);
}

// Counts a press on the first frame F5 is seen down, not on every held frame. Example: F5 held for
// 3 frames moves held through 1, 2, 3 and presses from 0 to 1 (odd, so paused); after a release,
// the next press makes it 2 (even, so resumed).
int32_t PollPauseKey() {
    if (IsKeyDown(SCANCODE_F5) == 1) {
        g_pauseKeyHeld += 1;
        if (g_pauseKeyHeld == 1) g_pauseKeyPresses += 1;
    } else {
        g_pauseKeyHeld = 0;
    }
    return g_pauseKeyPresses;
}

// Returns the count of the last completed second, which is 0 until the first second has gone by.
// The window restarts from the clock's reading at the moment it closes.
int32_t CountFramesPerSecond() {
    g_fpsFrames += 1;
    if (GetMillisecondClock() >= (uint32_t)g_fpsSecondStart + 1000u) {
        g_fpsLast = g_fpsFrames;
        g_fpsFrames = 0;
        g_fpsSecondStart = (int32_t)GetMillisecondClock();
    }
    return g_fpsLast;
}

// Paused: nothing is updated or presented; screenshots and the message pump
// go on. Each round sleeps a little instead of spinning a core, and counts as
// a platform frame so that scripted input moves on. Returns false when the
// window closed (or a frame limit ran out) during the pause.
static bool StayPaused() {
    // PollPauseKey in the loop condition keeps counting F5 presses, so the next press ends the
    // pause. The frame's logic has already run before this is called, and the rest of the frame
    // finishes after the pause.
    while (PollPauseKey() % 2 == 1) {
        SaveScreenshotIfRequested();
        if (PumpWindowMessages() == -1) return false;
        WaitMilliseconds(5);
        PlatformBeginFrame();
        if (PlatformFrameLimitReached()) return false;
    }
    return true;
}

static void PresentFrame() {
    // Copies the screen into g_captureCell and starts the zoom-out (60) or fade (2) counter.
    // Because the flags are cleared only here, a request waits through frames that fast-forward
    // does not present.
    if (g_zoomCapture == 1 || g_fadeCapture == 1) {
        // A capture frame is always presented, half rate or not.
        CaptureScreenToImage(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, g_captureCell.handle, 1);
        if (g_zoomCapture == 1) g_zoomOutCounter = 60;
        if (g_fadeCapture == 1) g_fadeCounter = 2;
        PresentBackBuffer();
    } else if (g_displayConfig.halfRate == 0 || (g_frameCount & 1)) {
        PresentBackBuffer();
    }
    g_zoomCapture = 0;
    g_fadeCapture = 0;
}

// Waits out the rest of the 1/60 s measured from the frame's own start; a
// late frame is not caught up. Long waits sleep a millisecond at a time,
// the second-to-last millisecond pumps messages, the last one spins. The
// same rule holds headless, where the virtual clock moves with every read.
static void WaitForFrameEnd() {
    // Example: 5,000 µs after the start, 11,667 µs remain, so it sleeps 1 ms. At 15,000 µs, 1,667
    // remain, so it calls WaitMilliseconds(0). At 16,000 µs, 667 remain, so it spins until the
    // period is over.
    for (;;) {
        uint64_t now = GetTickMicroseconds(0);
        if ((double)(now - g_frameStartTime) >= kFramePeriodMicroseconds) break;
        double remaining = (double)g_frameStartTime + kFramePeriodMicroseconds - (double)now;
        if (remaining > 2000.0)
            WaitMilliseconds(1);
        else if (remaining > 1000.0)
            WaitMilliseconds(0);
    }
    // Slow motion adds 51 ms after the normal period, for each of the counted frames.
    if (g_slowMotionFrames > 0) {
        WaitMilliseconds(51);
        g_slowMotionFrames -= 1;
    }
}

static bool ShouldLeaveLoop() {
    return IsKeyDown(SCANCODE_ESCAPE) != 0 || g_quitRequested != 0 || PlatformFrameLimitReached();
}

// Runs before the screen is set up, since the screen mode, window mode and vsync all read
// g_displayConfig.
static void ReadDataFiles() {
    RemoveStaleSaveFiles();
    ReadSaveFile("Data\\cnf.dat", SAVE_KIND_DISPLAY);
    ReadSaveFile("Data\\config.sav", SAVE_KIND_CONFIG);
    ReadSaveFile("Data\\score.sav", SAVE_KIND_RECORDS);
    ReadSaveFile("Data\\score2.sav", SAVE_KIND_BEST_BOSS_RUSH);
    ReadSaveFile("Data\\score3.sav", SAVE_KIND_BEST_NORMAL);
    ReadSaveFile("Data\\key.inf", SAVE_KIND_KEYS);
}

// Both sheets share one handle array of 33 entries, the larger sheet's cell count. A load that
// returns -1 leaves that sheet's cells unchanged.
static void LoadDigitSheets() {
    static int handles[33];
    if (LoadImageCells("Resource\\num_00.dat", 20, 10, 2, 28, 32, handles, 0) != -1)
        for (int c = 0; c < 20; c++) {
            g_numberSheet0[c].handle = handles[c];
            GetImageSize(handles[c], &g_numberSheet0[c].width, &g_numberSheet0[c].height);
        }
    if (LoadImageCells("Resource\\num_01.dat", 33, 11, 3, 68, 60, handles, 0) != -1)
        for (int c = 0; c < 33; c++) {
            g_numberSheet1[c].handle = handles[c];
            GetImageSize(handles[c], &g_numberSheet1[c].width, &g_numberSheet1[c].height);
        }
}

// The hash log is opened before anything else, so a path that cannot be written exits with 1
// before any window exists. If InitLibrary fails, the log is closed and -1 is returned.
int WinMain() {
    const std::string& hashLog = GetPlatformOptions().hashLog;
    if (!hashLog.empty() && !OpenStateHashLog(hashLog.c_str())) {
        std::fprintf(stderr, "quillvarn: cannot write the hash log %s\n", hashLog.c_str());
        return 1;
    }
    if (GetPlatformOptions().pictureEvery > 1) SetPictureEveryForTest(GetPlatformOptions().pictureEvery);
    SetImagesInVideoMemory(0);
    SetWindowIconResource(117);
    static const int32_t kConfigDefaults[7] = {1, 1, 1, 0, 0, 0, 1};
    for (int i = 0; i < 7; i++)
        g_config.word[i] = kConfigDefaults[i];
    g_bgmVolume = 18;
    g_seVolume = 16;
    ReadDataFiles();
    SetScreenMode(SCREEN_WIDTH, SCREEN_HEIGHT, g_displayConfig.colour16 ? 16 : 32, 60);
    ChangeWindowMode(g_displayConfig.windowed);
    SetWindowCaption("Quillvarn [v1.21]");
    SetCursorVisible(0);
    if (InitLibrary() == -1) {
        CloseStateHashLog();
        return -1;
    }
    // A noVsync of 0 gives 1, so flips wait for vsync; a noVsync of 1 gives 0.
    SetFlipWaitsVSync(1 - g_displayConfig.noVsync);
    SetRunWhenInactive(1);
    SetHardwarePrimitives(1);
    SetCursorVisible(0);

    LoadGameResources(0);
    SetDefaultFontSize(12);
    SetDefaultFontWeight(6);
    SetClipRect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    SetDefaultFontStyle(3);
    SetDrawTarget(DRAW_TARGET_BACK_BUFFER);
    // The full-screen image that PresentFrame copies the screen into on capture frames.
    g_captureCell.handle = CreateBlankImage(SCREEN_WIDTH, SCREEN_HEIGHT, 0);
    GetImageSize(g_captureCell.handle, &g_captureCell.width, &g_captureCell.height);
    LoadDigitSheets();
    PlayMusicFile("Resource\\Bgm\\00.bgm", SOUND_PLAY_LOOP);
    StopMusicFile();
    SetSoundLoadMode(SOUND_LOAD_COMPRESSED);
    g_colourWhite = MakeScreenColor(255, 255, 255);
    g_colourBlack = MakeScreenColor(0, 0, 0);
    g_colourRed = MakeScreenColor(255, 0, 0);
    g_colourGreen = MakeScreenColor(0, 255, 0);
    g_colourDarkRed = MakeScreenColor(64, 0, 0);

    // The order within a frame matters: the timestamp comes first for pacing, the sound flags are
    // cleared before the mode runs, and the counters advance before the hook and hash line see
    // them.
    while (!ShouldLeaveLoop()) {
        PlatformBeginFrame();
        g_frameStartTime = GetTickMicroseconds(0);
        ClearDrawTarget();
        ReadPadInput(INPUT_PAD1_AND_KEYBOARD, 0);
        // Resets g_sePlayed, so each sound effect can start at most once during the RunGameMode
        // that follows.
        ClearSoundEffectFlags();
        RunGameMode();
        // If the window closes during the pause, this frame is still finished, and the loop then
        // breaks below.
        bool windowOpen = StayPaused();
        // Example: a freeze timer of 3 counts 3, 2, 1 down to 0 over three frames without
        // advancing g_modeFrame, which resumes on the fourth. A negative timer holds g_modeFrame
        // indefinitely.
        if (!g_inGameMenuOpen) {
            if (g_freezeTimer == 0)
                g_modeFrame += 1;
            else if (g_freezeTimer > 0)
                g_freezeTimer -= 1;
        }
        g_frameCount += 1;
        if (s_frameHook) s_frameHook();
        WriteStateHashLine();
        SaveScreenshotIfRequested();
        // Under fast-forward only one frame in 16 is shown and paced.
        if (!g_fastForward || g_frameCount % 16 == 1) {
            PresentFrame();
            WaitForFrameEnd();
        }
        if (PumpWindowMessages() == -1 || !windowOpen) break;
    }

    StopMidiMusic();
    ReleaseAllImages(0);
    ReleaseAllSounds(0);
    ReleaseAllMasks();
    ShutdownLibrary();
    // Closed last, after the library shuts down, because every frame's line has already been
    // written.
    CloseStateHashLog();
    return 0;
}
