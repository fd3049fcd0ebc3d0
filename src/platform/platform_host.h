// The host side of the platform: command line, headless mode, and the hooks
// that tests and tools use. The game's own code (stage, player, enemy, boss,
// frontend) never includes this; the shell's loop and main() do.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/game_files.h"

enum { SCREEN_WIDTH = 800, SCREEN_HEIGHT = 600 };

// ---------------------------------------------------------------- options (options.cpp)
struct PlatformOptions {
    std::string gameDir = ".";   // --dir: folder holding Resource/ and Data/
    bool headless = false;       // --headless: no window, no audio device, virtual clock
    int64_t frameLimit = -1;     // --frames N: leave the loop after N frames
    std::string inputScript;     // --input FILE: scripted input
    bool haveSeed = false;       // --seed N: start-up seed in place of the clock
    uint32_t seed = 0;
    int renderThreads = 0;       // --threads N: rasteriser workers (0 = automatic)
    std::string hashLog;         // --hashes FILE: per-frame state digests (developer option)
    int pictureEvery = 0;        // --picture-every N: rasterise only every nth picture (0, 1: all)
    bool help = false;           // --help: print the usage and run nothing
};

// Parses the command line; returns false (with a one-line message naming the
// argument in *error) on a bad argument. Unknown arguments are errors.
bool ParsePlatformOptions(int argc, char** argv, PlatformOptions* out, std::string* error);
// The usage text: every option, one line each.
const char* PlatformUsage();
// Applies the options; call before InitLibrary. Tests call it again between runs.
void ConfigurePlatform(const PlatformOptions& options);
const PlatformOptions& GetPlatformOptions();
// Restores every piece of platform state to its start-up value (tests).
void ResetPlatformForTest();

// ---------------------------------------------------------------- frames (input.cpp)
// The shell's frame loop calls this at the start of every frame; scripted
// input is indexed by it (the first frame is 1).
void PlatformBeginFrame();
int64_t PlatformFrameNumber();
bool PlatformFrameLimitReached(); // --frames reached

// Scripted input: one span per line, "FIRST[-LAST] NAME...", '#' comments.
// Names: LEFT RIGHT UP DOWN Z X C A S D Q W ESC SPACE F1 F2 F4 F5 P ... or
// PAD:0xHEX for raw joypad bits.
bool LoadInputScript(const std::string& text, std::string* error);
// Tests may drive keys directly (overrides the script for the current frame).
void SetKeyDownForTest(int scanCode, bool down);
void SetJoypadBitsForTest(int32_t bits);

// ---------------------------------------------------------------- files: see platform/game_files.h
// Called after each of the six steps of every save (temporary file made,
// written, synced, closed, renamed over the old file, folder synced); the
// save-kill test stops the program there. Null (the game's own) for none.
void SetWriteStepHookForTest(void (*hook)());

// ---------------------------------------------------------------- picture (render)
// The back buffer as 800x600 pixels 0x00RRGGBB, after every queued draw has
// been rasterised.
const uint32_t* GetBackBufferPixels();
// Pixels of an image handle (0xAARRGGBB, straight alpha); nullptr for a bad handle.
const uint32_t* GetImagePixelsForTest(int handle, int* width, int* height);

// Draw-call log: one entry per drawing call while enabled.
struct DrawLogEntry {
    std::string op;        // "DrawImage", "DrawImageRotated", "DrawRectangle", ...
    int handle;            // image handle (or -1 for primitives)
    double x, y;           // first point / centre
    double a, b, c, d;     // further numbers of the call (scale, angle, corners...)
    int blendMode, blendParam;
    int tintR, tintG, tintB;
    int sampling;
    uint32_t colour;       // primitives
    int mirror = 0;        // the pivoted draws' mirror flag (their four numbers are taken)
};
void EnableDrawLog(bool on);
const std::vector<DrawLogEntry>& GetDrawLog();
void ClearDrawLog();

// Presents counted by the window layer (tests).
int64_t GetPresentCount();
// Only every nth present rasterises its picture; the others' drawing is
// dropped unseen (the soak, to play more frames; 1 draws every picture).
void SetPictureEveryForTest(int every);
// Acts like the window being closed: the next PumpWindowMessages returns -1 (tests).
void RequestWindowCloseForTest();

// ---------------------------------------------------------------- sound (headless mixing)
// Mixes the next frameCount stereo frames at 44100 Hz into out (interleaved
// int16 L R) as the device would; used headless and by tests.
void RenderAudioForTest(int16_t* out, int frameCount);

// ---------------------------------------------------------------- random (replay checks)
// A digest of the random generator's whole state (replays compared frame by frame).
uint64_t HashRandomState();
