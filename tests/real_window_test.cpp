// The real window: the program started as a player starts it, on a virtual X
// server, driven by key presses sent through that server. What the window
// shows is told apart by comparing its screenshots with the pictures of a
// headless run of the same game (the renderer is the same code): the logo,
// the title and a run must each appear, the caption must be the game's, and
// Esc must end the program with exit status 0.
#include "support/program_run.h"

#include "platform/platform_host.h"
#include "shell/shell.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#ifdef QV_HAVE_X11TEST
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

#include <sys/wait.h>
#include <unistd.h>

namespace {

#ifdef QV_HAVE_X11TEST

constexpr int kW = 800, kH = 600, kCell = 8; // pictures are compared as 100x75 cell averages
using Thumb = std::vector<uint8_t>;

Thumb ThumbOf(const std::function<uint32_t(int, int)>& pixel) {
    Thumb t((size_t)(kW / kCell) * (kH / kCell) * 3);
    for (int cy = 0; cy < kH / kCell; cy++)
        for (int cx = 0; cx < kW / kCell; cx++) {
            uint32_t sum[3] = {0, 0, 0};
            for (int y = 0; y < kCell; y++)
                for (int x = 0; x < kCell; x++) {
                    uint32_t p = pixel(cx * kCell + x, cy * kCell + y);
                    sum[0] += (p >> 16) & 255, sum[1] += (p >> 8) & 255, sum[2] += p & 255;
                }
            for (int c = 0; c < 3; c++)
                t[((size_t)cy * (kW / kCell) + cx) * 3 + c] = (uint8_t)(sum[c] / (kCell * kCell));
        }
    return t;
}

double Distance(const Thumb& a, const Thumb& b) {
    uint64_t d = 0;
    for (size_t i = 0; i < a.size(); i++)
        d += (uint64_t)std::abs(a[i] - b[i]);
    return (double)d / (double)a.size();
}

bool Blank(const Thumb& t) {
    for (uint8_t v : t)
        if (v > 8) return false;
    return true;
}

// A window may go away between listing the windows and asking about one (the
// program makes and drops a helper window at start-up): X errors are noted,
// not fatal (Xlib's default ends the process, leaving its children behind).
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// A child must not hold the test's output open (ctest waits for it).
void QuietChild() {
    if (FILE* f = std::freopen("/dev/null", "w", stdout)) (void)f;
    if (FILE* f = std::freopen("/dev/null", "w", stderr)) (void)f;
}

struct Reference {
    int mode;
    Thumb thumb;
};

class RealWindow : public ProgramRun {
  protected:
    std::vector<Reference> refs;
    pid_t xServer = -1, game = -1;
    Display* dpy = nullptr;

    void TearDown() override {
        if (dpy) XCloseDisplay(dpy);
        for (pid_t p : {game, xServer})
            if (p > 0) {
                kill(p, SIGKILL);
                waitpid(p, nullptr, 0);
            }
        ProgramRun::TearDown();
    }

    // The headless run's pictures from the start to a little into the first
    // area, each with its mode (every second frame).
    void CollectReferences() {
        int afterPlay = -1;
        PlayUntil([&] {
            if (PlatformFrameNumber() % 2 == 0) {
                const uint32_t* px = GetBackBufferPixels();
                refs.push_back({g_gameMode, ThumbOf([px](int x, int y) { return px[y * kW + x]; })});
            }
            if (afterPlay < 0 && g_gameMode == GAME_MODE_GAME && PlayFrameNow() > 260) afterPlay = 0;
            return afterPlay >= 0 && ++afterPlay > 60;
        });
    }

    // The mode whose picture is nearest, if near enough to be that picture.
    int Classify(const Thumb& shot, double* best) const {
        *best = 1e9;
        int mode = -1;
        for (const Reference& r : refs) {
            double d = Distance(shot, r.thumb);
            if (d < *best) *best = d, mode = r.mode;
        }
        return *best < 6.0 ? mode : -1;
    }

    // Starts Xvfb on a free display; false when it cannot be run.
    bool StartServer() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        xServer = fork();
        if (xServer == 0) {
            close(fds[0]);
            QuietChild();
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                   "tcp", (char*)nullptr);
            _exit(127);
        }
        close(fds[1]);
        char number[16] = {};
        ssize_t n = read(fds[0], number, sizeof number - 1);
        close(fds[0]);
        if (n <= 0) return false;
        std::string display = ":" + std::string(number, strcspn(number, "\n"));
        setenv("DISPLAY", display.c_str(), 1);
        XSetErrorHandler(IgnoreXError);
        // The number comes as the server starts listening; on a busy machine
        // the first connection can still take seconds.
        for (int i = 0; i < 300 && !dpy; i++) {
            dpy = XOpenDisplay(display.c_str());
            if (!dpy) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return dpy != nullptr;
    }

    static std::string NameOf(Display* d, Window w) {
        Atom net = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::string name;
        if (XGetWindowProperty(d, w, net, 0, 256, False, utf8, &type, &format, &count, &after, &data) ==
                Success &&
            data) {
            name.assign((char*)data, count);
            XFree(data);
        } else {
            char* old = nullptr;
            if (XFetchName(d, w, &old) && old) {
                name = old;
                XFree(old);
            }
        }
        return name;
    }

    // The game's top-level window: the one of 800x600 that is shown.
    Window FindWindow(std::string* caption) {
        Window root = DefaultRootWindow(dpy), parent, *children = nullptr;
        unsigned n = 0;
        Window found = 0;
        if (!XQueryTree(dpy, root, &root, &parent, &children, &n)) return 0;
        for (unsigned i = 0; i < n && !found; i++) {
            XWindowAttributes a;
            if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable && a.width == kW &&
                a.height == kH) {
                found = children[i];
                *caption = NameOf(dpy, found);
            }
        }
        if (children) XFree(children);
        return found;
    }

    Thumb Shot(Window w) {
        XImage* image = XGetImage(dpy, w, 0, 0, kW, kH, AllPlanes, ZPixmap);
        if (!image) return {};
        Thumb t = ThumbOf([image](int x, int y) { return (uint32_t)XGetPixel(image, x, y); });
        XDestroyImage(image);
        return t;
    }

    void Press(Window w, KeySym key) {
        XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
        KeyCode code = XKeysymToKeycode(dpy, key);
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        XFlush(dpy);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        XTestFakeKeyEvent(dpy, code, False, CurrentTime);
        XFlush(dpy);
    }

    // Takes screenshots until one shows `mode`, pressing `key` (if any)
    // every `every` shots on the way; false after `seconds`.
    bool WaitFor(Window w, int mode, KeySym key, int every, double seconds, std::string* seen) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (int i = 0; std::chrono::steady_clock::now() < end; i++) {
            Thumb t = Shot(w);
            double best;
            int m = t.empty() || Blank(t) ? -1 : Classify(t, &best);
            if (m == mode) return true;
            *seen += " " + std::to_string(m);
            if (key && i % every == every - 1) Press(w, key);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
};

TEST_F(RealWindow, LogoTitleAndRunAppearCaptionIsRightEscQuits) {
    if (!StartServer()) {
        // CI installs the virtual X server (tools/setup.sh): there it must run.
        if (std::getenv("CI")) FAIL() << "no virtual X server (Xvfb) could be started";
        GTEST_SKIP() << "no virtual X server (Xvfb)";
    }
    CollectReferences();
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(refs.size(), 100u);

    // The README's run command (tools/run.sh ends in it) on the copied folder.
    game = fork();
    if (game == 0) {
        if (access("/dev/snd", F_OK) != 0) setenv("SDL_AUDIODRIVER", "dummy", 1);
        // In the sanitizer build: the real window loads the system's display
        // and bus libraries, whose allocations still held at exit are not the
        // game's; leaks are checked in the headless runs, every other report
        // still stops the program here.
        if (const char* asan = getenv("ASAN_OPTIONS"))
            setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
        QuietChild();
        execl(QV_GAME_EXE, QV_GAME_EXE, "--dir", dir.c_str(), (char*)nullptr);
        _exit(127);
    }
    std::string caption;
    Window w = 0;
    for (int i = 0; i < 300 && !w; i++) {
        w = FindWindow(&caption);
        if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(w, 0u) << "no 800x600 window appeared";
    EXPECT_EQ(caption, "Quillvarn [v1.21]");
    XWarpPointer(dpy, None, w, 0, 0, 0, 0, kW / 2, kH / 2);

    std::string seen;
    EXPECT_TRUE(WaitFor(w, GAME_MODE_LOGO, 0, 1, 20, &seen)) << "no logo; saw modes" << seen;
    seen.clear();
    EXPECT_TRUE(WaitFor(w, GAME_MODE_TITLE, XK_z, 10, 20, &seen)) << "no title; saw modes" << seen;
    seen.clear();
    EXPECT_TRUE(WaitFor(w, GAME_MODE_SELECT, XK_z, 10, 20, &seen)) << "no selection; saw modes" << seen;
    seen.clear();
    EXPECT_TRUE(WaitFor(w, GAME_MODE_GAME, XK_z, 10, 40, &seen)) << "no run; saw modes" << seen;

    Press(w, XK_Escape);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 200 && done == 0; i++) {
        done = waitpid(game, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(done, game) << "Esc did not end the program";
    game = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
}

#else

TEST(RealWindow, LogoTitleAndRunAppearCaptionIsRightEscQuits) {
    if (std::getenv("CI")) FAIL() << "built without the X client libraries (x11, xtst)";
    GTEST_SKIP() << "built without the X client libraries (x11, xtst)";
}

#endif

} // namespace
