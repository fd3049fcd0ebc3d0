// The device side of the platform: a window with its event queue, the
// joypad and the clock. Two implementations exist, SDL (backend_sdl.cpp) and
// the null device of headless runs (backend_null.cpp); ConfigurePlatform picks
// one, and nothing else in the game knows which.
#pragma once

#include <cstdint>
#include <string>

struct DisplaySettings {
    bool windowed = true;
    bool vsync = true;
    bool cursorVisible = false;
    bool runWhenInactive = false;
    std::string caption = "Quillvarn";
};

struct PlatformBackend {
    const char* name;
    // Opens the window (and the joypads); false when there is no display.
    bool (*open)(const DisplaySettings& settings);
    void (*close)();
    // Caption, cursor and vsync changes after open.
    void (*apply)(const DisplaySettings& settings);
    // Handles every pending event; false once a quit event came or the
    // window was closed.
    bool (*pumpEvents)();
    // Shows an 800x600 picture of 0x00RRGGBB pixels.
    void (*present)(const uint32_t* pixels);
    // Monotonic microseconds. Reading may move a virtual clock on.
    uint64_t (*readMicroseconds)();
    void (*sleepMicroseconds)(uint64_t us);
};

extern const PlatformBackend g_sdlBackend;
extern const PlatformBackend g_nullBackend;

// The backend chosen by ConfigurePlatform (options.cpp).
const PlatformBackend& ActiveBackend();

// The device's view of the keyboard and the first joypad (input.cpp); the
// backends feed them from the events they pump.
void SetDeviceKeyState(int scanCode, bool down);
void SetDeviceJoypadBits(int32_t bits);
void ClearDeviceInput();

// Keyboard table (keyboard.cpp): SDL scancode or script name to DirectInput
// scan code; 0 when the key has none.
int ScanCodeFromSdl(int sdlScancode);
int ScanCodeFromName(const std::string& name);

// Resets of the parts of the platform that keep state (tests).
void ResetWindowState();
void ResetInputState();
void ResetClockState();
void ResetRandomState();
void ResetNullBackend();
