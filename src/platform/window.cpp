// Lifetime and window: the settings the game makes before and after start-up,
// the message pump with its sticky "closed" state, waits and presents.
#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "platform/render.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

DisplaySettings g_display;
// The backend InitLibrary opened; it serves until ShutdownLibrary, even if
// the options change meanwhile.
const PlatformBackend* g_openBackend;
bool g_windowClosed; // once set, the pump reports -1 for the rest of the run
bool g_closeRequestedForTest;
int64_t g_presentCount;
int g_pictureEvery = 1; // the soak draws only every nth picture

// The longest real sleep between two message pumps inside a wait.
const uint64_t WAIT_SLICE_MICROSECONDS = 2000;

void ApplyDisplay() {
    if (g_openBackend) g_openBackend->apply(g_display);
}

bool LoadScriptFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "quillvarn: cannot read input script %s\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    if (!LoadInputScript(text.str(), &error)) {
        std::fprintf(stderr, "quillvarn: input script %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace

int SetWindowIconResource(int) {
    return 0;
} // the executable carries no icon resources
int SetScreenMode(int, int, int, int) {
    return 0;
} // always 800x600, presented in 32 bits
int SetRunWhenInactive(int flag) {
    g_display.runWhenInactive = flag != 0;
    ApplyDisplay();
    return 0;
}
int ChangeWindowMode(int windowed) {
    g_display.windowed = windowed != 0;
    ApplyDisplay();
    return 0;
}
int SetWindowCaption(const char* text) {
    g_display.caption = text ? text : "";
    ApplyDisplay();
    return 0;
}
int SetCursorVisible(int flag) {
    g_display.cursorVisible = flag != 0;
    ApplyDisplay();
    return 0;
}
int SetFlipWaitsVSync(int flag) {
    g_display.vsync = flag != 0;
    ApplyDisplay();
    return 0;
}

int InitLibrary() {
    if (g_openBackend) return 0;
    const PlatformOptions& options = GetPlatformOptions();
    if (!options.inputScript.empty() && !LoadScriptFile(options.inputScript)) return -1;
    if (!ActiveBackend().open(g_display)) return -1;
    // A machine without a sound device still plays, silently.
    if (!AudioOpenDevice(options.headless))
        std::fprintf(stderr, "quillvarn: no sound device; playing silent\n");
    g_openBackend = &ActiveBackend();
    g_windowClosed = false;
    SeedRandom(options.haveSeed ? options.seed : GetMillisecondClock());
    return 0;
}

int ShutdownLibrary() {
    if (!g_openBackend) return 0;
    AudioCloseDevice();
    g_openBackend->close();
    g_openBackend = nullptr;
    return 0;
}

int PumpWindowMessages() {
    StartHeldSounds();
    if (g_openBackend && !g_openBackend->pumpEvents()) g_windowClosed = true;
    if (g_closeRequestedForTest) g_windowClosed = true;
    return g_windowClosed ? -1 : 0;
}

int WaitMilliseconds(int ms) {
    const PlatformBackend& backend = ActiveBackend();
    PumpWindowMessages();
    if (ms <= 0) {
        backend.sleepMicroseconds(0);
        return 0;
    }
    uint64_t end = backend.readMicroseconds() + (uint64_t)ms * 1000;
    for (uint64_t now = backend.readMicroseconds(); now < end; now = backend.readMicroseconds()) {
        backend.sleepMicroseconds(std::min(end - now, WAIT_SLICE_MICROSECONDS));
        PumpWindowMessages();
    }
    return 0;
}

int PresentBackBuffer() {
    g_presentCount++;
    if (g_pictureEvery > 1 && g_presentCount % g_pictureEvery != 0) {
        DiscardDrawing();
        return 0;
    }
    const uint32_t* pixels = GetBackBufferPixels();
    if (g_openBackend) g_openBackend->present(pixels);
    return 0;
}

void SetPictureEveryForTest(int every) {
    g_pictureEvery = every;
}

int64_t GetPresentCount() {
    return g_presentCount;
}

void RequestWindowCloseForTest() {
    g_closeRequestedForTest = true;
}

void ResetWindowState() {
    ShutdownLibrary();
    g_display = DisplaySettings();
    g_windowClosed = false;
    g_closeRequestedForTest = false;
    g_presentCount = 0;
    g_pictureEvery = 1;
}
