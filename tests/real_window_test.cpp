// The real window: the program started as a player starts it, on a virtual X
// server, driven by key presses sent through that server. What the window
// shows is told apart by comparing its screenshots with the pictures of a
// headless run of the same game (the renderer is the same code): a window
// with the game's caption must be shown, the logo, the title and a run must
// each appear in it, and Esc must end the program with exit status 0. It
// runs alone (its own executable, a serial test entry): it goes by the clock.
#include "support/program_run.h"

#include "platform/platform_host.h"
#include "shell/shell.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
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

#include <poll.h>
#include <sys/prctl.h>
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

// The game's caption, as the program sets it before it opens its window.
const char* const kCaption = "Quillvarn [v1.21]";

// How long each step may take. A machine busy with other work can take a
// minute or more to start the server and the program. The steps' limits
// together (435 s) and the headless run for the references stay within
// kBudgetSeconds, past which the test stops itself, well within the test
// run's limit.
constexpr double kServerSeconds = 120; // Xvfb: from start to the first connection
constexpr double kWindowSeconds = 90;  // the program: from start to its window shown
constexpr double kScreenSeconds = 45;  // the logo, the title, the selection: each
constexpr double kRunSeconds = 60;     // from the selection into the run
constexpr double kQuitSeconds = 30;    // Esc held: the program gone
constexpr unsigned kBudgetSeconds = 480;

using Clock = std::chrono::steady_clock;

Clock::time_point After(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// A window may go away between listing the windows and asking about one, or
// between two screenshots (the program can make and drop windows at
// start-up): X errors are counted, not fatal (Xlib's default ends the
// process, leaving its children behind).
int g_xErrors = 0;
int NoteXError(Display*, XErrorEvent*) {
    g_xErrors++;
    return 0;
}

// The children, for the time limit's handler.
volatile pid_t g_serverPid = -1, g_gamePid = -1;

// Past kBudgetSeconds the test stops itself, its children with it, before
// the test run's own limit kills it without a word.
void OverBudget(int) {
    const char text[] = "RealWindow: over its time limit, stopped\n";
    ssize_t written = write(STDERR_FILENO, text, sizeof text - 1);
    (void)written;
    if (g_gamePid > 0) kill(g_gamePid, SIGKILL);
    if (g_serverPid > 0) kill(g_serverPid, SIGKILL);
    _exit(1);
}

// A child must not hold the test's output open (ctest waits for it), and
// goes when the test goes, however the test ends.
void ChildSetUp() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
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
    Window win = 0;       // the game's window as last found
    int windowsFound = 0; // how many times it was found (it may be replaced)
    Clock::time_point start = Clock::now();
    std::string steps; // each step done, with the seconds from the start

    void Step(const char* what) {
        char text[64];
        std::snprintf(text, sizeof text, " %s %.1f s;", what,
                      std::chrono::duration<double>(Clock::now() - start).count());
        steps += text;
    }

    void SetUp() override {
        ProgramRun::SetUp();
        signal(SIGALRM, OverBudget);
        alarm(kBudgetSeconds);
    }

    void TearDown() override {
        alarm(0);
        if (dpy) XCloseDisplay(dpy);
        for (pid_t p : {game, xServer})
            if (p > 0) {
                kill(p, SIGKILL);
                waitpid(p, nullptr, 0);
            }
        g_gamePid = -1;
        g_serverPid = -1;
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

    // Starts Xvfb on a free display and connects to it. Returns "" when
    // connected, "absent" when Xvfb cannot be run, else what went wrong.
    std::string StartServer() {
        int fds[2];
        if (pipe(fds) != 0) return "no pipe";
        xServer = fork();
        if (xServer == 0) {
            close(fds[0]);
            ChildSetUp();
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                   "tcp", (char*)nullptr);
            _exit(127);
        }
        g_serverPid = xServer;
        close(fds[1]);
        const auto end = After(kServerSeconds);
        // The server writes its display number once it is up.
        std::string number;
        bool closed = false;
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) break;
            pollfd p = {fds[0], POLLIN, 0};
            int ready = poll(&p, 1, (int)std::min<long long>(left, 1000));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) continue;
            char buf[16];
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) {
                closed = true;
                break;
            }
            number.append(buf, (size_t)n);
            if (number.find('\n') != std::string::npos) break;
        }
        close(fds[0]);
        number = number.substr(0, number.find('\n'));
        if (number.empty()) {
            // Closed unwritten: the server has ended, or is ending.
            int status = 0;
            pid_t ended = waitpid(xServer, &status, WNOHANG);
            for (int i = 0; closed && ended == 0 && i < 100; i++) {
                Pause(100);
                ended = waitpid(xServer, &status, WNOHANG);
            }
            if (ended == xServer) {
                xServer = -1;
                g_serverPid = -1;
                if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "absent";
                return "Xvfb ended at start-up (status " + std::to_string(status) + ")";
            }
            return "Xvfb gave no display number within " + std::to_string((int)kServerSeconds) + " s";
        }
        std::string display = ":" + number;
        setenv("DISPLAY", display.c_str(), 1);
        XSetErrorHandler(NoteXError);
        // On a busy machine the first connection can still be refused for a while.
        while (!dpy && Clock::now() < end) {
            dpy = XOpenDisplay(display.c_str());
            if (!dpy) Pause(100);
        }
        if (!dpy)
            return "Xvfb on " + display + " took no connection within " +
                   std::to_string((int)kServerSeconds) + " s";
        return "";
    }

    static std::string NameOf(Display* d, Window w) {
        Atom net = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
        Atom type = None;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::string name;
        if (XGetWindowProperty(d, w, net, 0, 256, False, utf8, &type, &format, &count, &after, &data) ==
                Success &&
            type == utf8 && data) {
            name.assign((char*)data, count);
        } else {
            char* old = nullptr;
            if (XFetchName(d, w, &old) && old) {
                name = old;
                XFree(old);
            }
        }
        if (data) XFree(data);
        return name;
    }

    // The game's window: the shown top-level window of 800x600 with the
    // game's caption, the topmost if there are more; 0 if there is none
    // (yet). `others` gets what the shown top-level windows are.
    Window FindGameWindow(std::string* others = nullptr) {
        Window root = DefaultRootWindow(dpy), rootOut, parent, *children = nullptr;
        unsigned n = 0;
        Window found = 0;
        if (!XQueryTree(dpy, root, &rootOut, &parent, &children, &n)) return 0;
        for (unsigned i = n; i-- > 0;) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable) continue;
            std::string name = NameOf(dpy, children[i]);
            if (others)
                *others += (others->empty() ? " \"" : ", \"") + name + "\" " + std::to_string(a.width) + "x" +
                           std::to_string(a.height);
            if (!found && name == kCaption && a.width == kW && a.height == kH) found = children[i];
        }
        if (children) XFree(children);
        return found;
    }

    // Looks for the game's window again; true when there is one.
    bool Refind() {
        Window w = FindGameWindow();
        if (w && w != win) {
            windowsFound++;
            XWarpPointer(dpy, None, w, 0, 0, 0, 0, kW / 2, kH / 2);
        }
        win = w;
        return win != 0;
    }

    // A screenshot of the game's window; empty if it cannot be read (the
    // window went away or is not shown), after which the window is looked
    // up afresh.
    Thumb Shot() {
        if (!win && !Refind()) return {};
        XImage* image = XGetImage(dpy, win, 0, 0, kW, kH, AllPlanes, ZPixmap);
        if (!image) {
            Refind();
            return {};
        }
        Thumb t = ThumbOf([image](int x, int y) { return (uint32_t)XGetPixel(image, x, y); });
        XDestroyImage(image);
        return t;
    }

    void Key(KeySym key, bool down) {
        if (win) XSetInputFocus(dpy, win, RevertToParent, CurrentTime);
        XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, key), down, CurrentTime);
        XFlush(dpy);
    }

    void Press(KeySym key) {
        Key(key, true);
        Pause(120);
        Key(key, false);
    }

    // The steps so far, how often the window was found, and X errors noted.
    std::string Story() const {
        return "; steps:" + steps + " the game's window found " + std::to_string(windowsFound) +
               " time(s), " + std::to_string(g_xErrors) + " X error(s)";
    }

    // Takes screenshots until one shows `mode`, pressing `key` (if any)
    // every `every` shots on the way; false after `seconds`.
    bool WaitFor(int mode, KeySym key, int every, double seconds, std::string* seen) {
        const auto end = After(seconds);
        for (int i = 0; Clock::now() < end; i++) {
            Thumb t = Shot();
            double best;
            int m = t.empty() || Blank(t) ? -1 : Classify(t, &best);
            if (m == mode) return true;
            *seen += " " + std::to_string(m);
            if (key && i % every == every - 1) Press(key);
            Pause(100);
        }
        return false;
    }
};

TEST_F(RealWindow, LogoTitleAndRunAppearCaptionIsRightEscQuits) {
    std::string server = StartServer();
    if (server == "absent") {
        // CI installs the virtual X server (tools/setup.sh): there it must run.
        if (std::getenv("CI")) FAIL() << "no virtual X server (Xvfb) could be started";
        GTEST_SKIP() << "no virtual X server (Xvfb)";
    }
    ASSERT_EQ(server, "");
    Step("server");
    CollectReferences();
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(refs.size(), 100u);
    Step("references");

    // The README's run command (tools/run.sh ends in it) on the copied folder.
    game = fork();
    if (game == 0) {
        ChildSetUp();
        if (access("/dev/snd", F_OK) != 0) setenv("SDL_AUDIODRIVER", "dummy", 1);
        // In the sanitizer build: the real window loads the system's display
        // and bus libraries, whose allocations still held at exit are not the
        // game's; leaks are checked in the headless runs, every other report
        // still stops the program here.
        if (const char* asan = getenv("ASAN_OPTIONS"))
            setenv("ASAN_OPTIONS", (std::string(asan) + ":detect_leaks=0").c_str(), 1);
        execl(QV_GAME_EXE, QV_GAME_EXE, "--dir", dir.c_str(), (char*)nullptr);
        _exit(127);
    }
    g_gamePid = game;
    // Found by its caption: any other window the program shows on the way
    // is not the game's.
    const auto end = After(kWindowSeconds);
    int status = 0;
    while (!Refind() && Clock::now() < end) {
        if (waitpid(game, &status, WNOHANG) == game) {
            game = -1;
            g_gamePid = -1;
            FAIL() << "the program ended before it showed its window (status " << status << ")";
        }
        Pause(100);
    }
    std::string shown;
    if (!win) FindGameWindow(&shown);
    ASSERT_NE(win, 0u) << "no shown 800x600 window captioned \"" << kCaption << "\" within " << kWindowSeconds
                       << " s; shown windows:" << shown << Story();
    Step("window");

    std::string seen;
    ASSERT_TRUE(WaitFor(GAME_MODE_LOGO, 0, 1, kScreenSeconds, &seen))
        << "no logo; saw modes" << seen << Story();
    Step("logo");
    seen.clear();
    ASSERT_TRUE(WaitFor(GAME_MODE_TITLE, XK_z, 10, kScreenSeconds, &seen))
        << "no title; saw modes" << seen << Story();
    Step("title");
    seen.clear();
    ASSERT_TRUE(WaitFor(GAME_MODE_SELECT, XK_z, 10, kScreenSeconds, &seen))
        << "no selection; saw modes" << seen << Story();
    Step("selection");
    seen.clear();
    ASSERT_TRUE(WaitFor(GAME_MODE_GAME, XK_z, 10, kRunSeconds, &seen))
        << "no run; saw modes" << seen << Story();
    Step("run");
    // The caption of the window that showed the run.
    EXPECT_EQ(NameOf(dpy, win), kCaption);

    // Esc is held until the program has gone, so that a frame that comes
    // late on a busy machine still sees it down.
    Key(XK_Escape, true);
    pid_t done = 0;
    const auto quitEnd = After(kQuitSeconds);
    while ((done = waitpid(game, &status, WNOHANG)) == 0 && Clock::now() < quitEnd)
        Pause(50);
    Key(XK_Escape, false);
    ASSERT_EQ(done, game) << "Esc did not end the program within " << kQuitSeconds << " s" << Story();
    Step("quit");
    game = -1;
    g_gamePid = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
    std::printf("RealWindow%s\n", Story().substr(1).c_str());
}

#else

TEST(RealWindow, LogoTitleAndRunAppearCaptionIsRightEscQuits) {
    if (std::getenv("CI")) FAIL() << "built without the X client libraries (x11, xtst)";
    GTEST_SKIP() << "built without the X client libraries (x11, xtst)";
}

#endif

} // namespace
