// Program entry: parses the command line, checks that there is a game folder
// to play, then runs the game.
#include "platform/platform_host.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int WinMain(); // shell/winmain.cpp

namespace {

// How to get going: the sample set the build makes beside the program, when
// it is there, else how to make it.
std::string GameFolderHint() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path sample = exe.parent_path() / "game";
        if (std::filesystem::is_directory(sample / "Resource", error))
            return "point --dir at a game folder, or play the sample set: quillvarn --dir " + sample.string();
    }
    return "point --dir at a game folder, or build and play the sample set with tools/run.sh";
}

} // namespace

int main(int argc, char** argv) {
    PlatformOptions options;
    std::string error;
    if (!ParsePlatformOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "quillvarn: %s\n%s", error.c_str(), PlatformUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(PlatformUsage(), stdout);
        return 0;
    }
    // The folder named as the user sees it: the working directory spelled out.
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::absolute(options.gameDir, ignored).lexically_normal();
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path())
        folder = folder.parent_path();
    options.gameDir = folder.string();
    ConfigurePlatform(options);
    // Without game data the program would open a black window: say so instead.
    if (!CheckGameFolder(&error)) {
        std::fprintf(stderr, "quillvarn: %s; %s\n", error.c_str(), GameFolderHint().c_str());
        return 1;
    }
    return WinMain();
}
