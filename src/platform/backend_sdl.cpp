// The SDL device: one window showing the 800x600 picture scaled to fit with
// its aspect kept (black bars), the keyboard, and the first joypad.
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_host.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <iterator>
#include <thread>

namespace {

// A stick must lean past 35% of its travel to count as a direction.
const int STICK_DEAD_ZONE = 32767 * 35 / 100;

// Direction bits fill the low four bits; pad button n, counted from 1, is PAD_BUTTON_1 << (n - 1),
// so button 16 lands on 0x80000.
enum : PadBits {
    PAD_DOWN = 0x1,
    PAD_LEFT = 0x2,
    PAD_RIGHT = 0x4,
    PAD_UP = 0x8,
    PAD_BUTTON_1 = 0x10, // buttons 1-16 follow upward
};

// Game-controller buttons in the order they become pad buttons 1, 2, ...;
// the two triggers, read as axes, follow as buttons 11 and 12.
const SDL_GameControllerButton kControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};

// SdlOpen makes the window, renderer and streaming texture in that order, and SdlClose destroys
// them in reverse; SdlPresent does nothing while the texture is null.
SDL_Window* g_window;
SDL_Renderer* g_renderer;
SDL_Texture* g_texture;
// When the first joypad has a game-controller mapping, both this and g_joystick are set, and
// g_joystick is then the controller's own joystick, which CloseJoypad never closes by itself.
SDL_GameController* g_controller;
SDL_Joystick* g_joystick; // the first joypad, also when it is a controller
// Set by a quit or window-close event and kept until the next SdlOpen, so every later
// SdlPumpEvents also returns false.
bool g_quit;
bool g_fullScreen;

// SDL axes run from -32768 to 32767 with positive y downward, and the dead zone works out to
// 11468, so x = 20000 gives PAD_RIGHT and x = -5000 gives nothing. Each axis is tested on its own,
// so a diagonal sets two bits.
PadBits StickBits(int x, int y) {
    PadBits bits = 0;
    if (y > STICK_DEAD_ZONE) bits |= PAD_DOWN;
    if (x < -STICK_DEAD_ZONE) bits |= PAD_LEFT;
    if (x > STICK_DEAD_ZONE) bits |= PAD_RIGHT;
    if (y < -STICK_DEAD_ZONE) bits |= PAD_UP;
    return bits;
}

// A mapped controller is read by named inputs: stick and d-pad ORed together, buttons from
// kControllerButtons, then the triggers. A raw joystick is read by index: axes 0 and 1, hat 0, up
// to 16 buttons. With neither open the result is 0.
PadBits ReadJoypadBits() {
    if (g_controller) {
        SDL_GameController* c = g_controller;
        PadBits bits = StickBits(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
                                 SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= PAD_DOWN;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= PAD_LEFT;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= PAD_RIGHT;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= PAD_UP;
        for (int n = 0; n < (int)std::size(kControllerButtons); n++)
            if (SDL_GameControllerGetButton(c, kControllerButtons[n])) bits |= PAD_BUTTON_1 << n;
        // Triggers rest at 0 and rise toward 32767, so only the positive side of the dead zone is
        // tested.
        if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > STICK_DEAD_ZONE)
            bits |= PAD_BUTTON_1 << 10;
        if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > STICK_DEAD_ZONE)
            bits |= PAD_BUTTON_1 << 11;
        return bits;
    }
    if (g_joystick) {
        SDL_Joystick* j = g_joystick;
        PadBits bits = 0;
        if (SDL_JoystickNumAxes(j) >= 2)
            bits |= StickBits(SDL_JoystickGetAxis(j, 0), SDL_JoystickGetAxis(j, 1));
        if (SDL_JoystickNumHats(j) >= 1) {
            Uint8 hat = SDL_JoystickGetHat(j, 0);
            if (hat & SDL_HAT_DOWN) bits |= PAD_DOWN;
            if (hat & SDL_HAT_LEFT) bits |= PAD_LEFT;
            if (hat & SDL_HAT_RIGHT) bits |= PAD_RIGHT;
            if (hat & SDL_HAT_UP) bits |= PAD_UP;
        }
        int buttons = SDL_JoystickNumButtons(j);
        // There are only 16 button bits, so buttons past the sixteenth are ignored.
        for (int b = 0; b < buttons && b < 16; b++)
            if (SDL_JoystickGetButton(j, b)) bits |= PAD_BUTTON_1 << b;
        return bits;
    }
    return 0;
}

// Only one joypad is held, so devices added while one is open are ignored until it is removed. If
// opening a controller fails, both pointers stay null and the next added device gets a try.
void OpenJoypad(int deviceIndex) {
    if (g_joystick) return;
    if (SDL_IsGameController(deviceIndex)) {
        g_controller = SDL_GameControllerOpen(deviceIndex);
        if (g_controller) g_joystick = SDL_GameControllerGetJoystick(g_controller);
    } else {
        g_joystick = SDL_JoystickOpen(deviceIndex);
    }
}

// The controller owns its joystick, so only one close call is made. Clearing the bits keeps a
// button held at unplug from staying pressed.
void CloseJoypad() {
    if (g_controller)
        SDL_GameControllerClose(g_controller);
    else if (g_joystick)
        SDL_JoystickClose(g_joystick);
    g_controller = nullptr;
    g_joystick = nullptr;
    SetDeviceJoypadBits(0);
}

// The background-events hint is set even before a window exists; the other settings need the
// window and renderer and are skipped until SdlOpen has made them.
void SdlApply(const DisplaySettings& s) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, s.runWhenInactive ? "1" : "0");
    if (!g_window) return;
    SDL_SetWindowTitle(g_window, s.caption.c_str());
    SDL_ShowCursor(s.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    SDL_RenderSetVSync(g_renderer, s.vsync ? 1 : 0);
    if (g_fullScreen != !s.windowed) {
        g_fullScreen = !s.windowed;
        SDL_SetWindowFullscreen(g_window, g_fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

// Each handle is tested, so SdlOpen's failure path can call this after a partial open. The texture
// goes before the renderer it was made from, and a subsystem is quit only if it was started.
void SdlClose() {
    CloseJoypad();
    if (g_texture) SDL_DestroyTexture(g_texture);
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    if (g_window) SDL_DestroyWindow(g_window);
    g_texture = nullptr;
    g_renderer = nullptr;
    g_window = nullptr;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ClearDeviceInput();
}

// Without a display SDL falls back on drivers that show nothing; a window
// nobody can see is a failed start unless someone asked for such a driver.
bool IsInvisibleDriver(const char* driver) {
    const char* const invisible[] = {"offscreen", "dummy", "evdev"};
    for (const char* name : invisible)
        if (driver && SDL_strcmp(driver, name) == 0) return true;
    return false;
}

bool SdlOpen(const DisplaySettings& s) {
    // Full screen scales the picture on the desktop's own mode, and the game
    // keeps running (and stays full screen) when another window takes focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, s.runWhenInactive ? "1" : "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quillvarn: no display: %s\n", SDL_GetError());
        return false;
    }
    // A driver named in SDL_VIDEODRIVER counts as asked for, so the refusal applies only to a
    // driver SDL fell back on by itself.
    if (!SDL_getenv("SDL_VIDEODRIVER") && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "quillvarn: no display (use --headless to run without one)\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Joypad support is optional: the failure is reported and the window still opens with the
    // keyboard alone.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "quillvarn: no joypad support: %s\n", SDL_GetError());
    g_fullScreen = !s.windowed;
    // The window starts at the picture's own size and can be resized; the renderer's logical size
    // below keeps the picture scaled to fit.
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | (g_fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    g_window = SDL_CreateWindow(s.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                SCREEN_WIDTH, SCREEN_HEIGHT, windowFlags);
    if (g_window) {
        Uint32 vsync = s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!g_renderer) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (g_renderer) {
        // With a logical size set, SDL scales the SCREEN_WIDTH x SCREEN_HEIGHT output into the
        // window with its aspect kept and leaves bars around it.
        SDL_RenderSetLogicalSize(g_renderer, SCREEN_WIDTH, SCREEN_HEIGHT);
        // Four bytes per pixel, matching the SCREEN_WIDTH * 4 row pitch that SdlPresent passes.
        g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    // A null texture also covers every earlier failure, such as no window or no renderer, because
    // each later step runs only when the one before it succeeded.
    if (!g_texture) {
        std::fprintf(stderr, "quillvarn: cannot open the window: %s\n", SDL_GetError());
        SdlClose();
        return false;
    }
    SDL_ShowCursor(s.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    g_quit = false;
    return true;
}

// Drains every queued event, then samples the joypad once, so a device removed during this pump is
// closed before it is read.
bool SdlPumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: g_quit = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) g_quit = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            SetDeviceKeyState(ScanCodeFromSdl(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            break;
        case SDL_JOYDEVICEADDED: OpenJoypad(e.jdevice.which); break;
        case SDL_JOYDEVICEREMOVED:
            // On removal, `which` is a joystick instance id rather than the device index used on
            // addition, so it is compared with the open joystick's instance id. Removing any other
            // device changes nothing.
            if (g_joystick && SDL_JoystickInstanceID(g_joystick) == e.jdevice.which) CloseJoypad();
            break;
        default: break;
        }
    }
    SetDeviceJoypadBits(ReadJoypadBits());
    return !g_quit;
}

void SdlPresent(const uint32_t* pixels) {
    if (!g_texture) return;
    SDL_UpdateTexture(g_texture, nullptr, pixels, SCREEN_WIDTH * 4);
    // Clearing to black each frame paints the bars around the scaled picture.
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    SDL_RenderCopy(g_renderer, g_texture, nullptr, nullptr);
    SDL_RenderPresent(g_renderer);
}

// The steady clock counts from an arbitrary point (boot, on Linux), so the
// start-up seed drawn from it differs run to run; the extra second keeps the
// millisecond clock at 1000 or more from its first read.
uint64_t SdlReadMicroseconds() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return (uint64_t)std::chrono::duration_cast<std::chrono::microseconds>(now).count() + 1000000;
}

void SdlSleepMicroseconds(uint64_t us) {
    if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

} // namespace

// The entries are positional and follow the same field order as g_nullBackend.
const PlatformBackend g_sdlBackend = {
    "sdl", SdlOpen, SdlClose, SdlApply, SdlPumpEvents, SdlPresent, SdlReadMicroseconds, SdlSleepMicroseconds,
};
