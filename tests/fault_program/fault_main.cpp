// The real program with a fault point, for the save-kill test only: with
// QV_KILL_AFTER_WRITE_STEP=N in the environment it kills itself (SIGKILL, as
// sudden as a power cut) right after the Nth save step of its run; with
// QV_LOG_WRITE_STEPS=1 it names each step on standard error; with
// QV_PICTURE_EVERY=N it draws only every Nth picture (quicker runs). The game's own
// source (src/main.cpp, its main renamed) does the rest.
#undef main

#include "platform/platform_host.h"
#include "shell/frame_hook.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

int QuillvarnProgramMain(int argc, char** argv); // src/main.cpp

namespace {

long g_killAfter = -1;
bool g_log = false;
long g_steps = 0;

void OnWriteStep() {
    g_steps++;
    if (g_log)
        std::fprintf(stderr, "write step %ld at frame %lld\n", g_steps, (long long)PlatformFrameNumber());
    if (g_steps == g_killAfter) raise(SIGKILL);
}

} // namespace

int main(int argc, char** argv) {
    if (const char* n = std::getenv("QV_KILL_AFTER_WRITE_STEP")) g_killAfter = std::atol(n);
    if (const char* l = std::getenv("QV_LOG_WRITE_STEPS")) g_log = l[0] == '1';
    SetWriteStepHookForTest(OnWriteStep);
    // Set from the first frame: the program's start-up resets the window layer.
    if (const char* p = std::getenv("QV_PICTURE_EVERY")) {
        static int every;
        every = std::max(1, std::atoi(p));
        SetFrameHookForTest([] { SetPictureEveryForTest(every); });
    }
    return QuillvarnProgramMain(argc, argv);
}
