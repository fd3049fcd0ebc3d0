// Program entry: parses the command line, then runs the game.
#include "platform/platform_host.h"

#include <cstdio>
#include <string>

int WinMain(); // shell/winmain.cpp

int main(int argc, char** argv) {
    PlatformOptions options;
    std::string error;
    if (!ParsePlatformOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "quillvarn: %s\n", error.c_str());
        std::fprintf(stderr, "usage: quillvarn [--dir DIR] [--headless] [--frames N] [--input FILE] [--seed N]\n");
        return 2;
    }
    ConfigurePlatform(options);
    return WinMain();
}
