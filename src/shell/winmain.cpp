// Placeholder program entry until the frame loop lands.
#include "platform/platform.h"
#include "shell/shell.h"

int WinMain() {
    if (InitLibrary() == -1) return -1;
    ShutdownLibrary();
    return 0;
}
