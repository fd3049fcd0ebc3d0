// The command line of the executable and the choice of backend it implies.
#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/platform_host.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

// Stored by ConfigurePlatform and returned by GetPlatformOptions; it keeps its default values
// until then.
PlatformOptions g_options;
// The windowed backend until ConfigurePlatform chooses, so ActiveBackend always has something to
// return.
const PlatformBackend* g_backend = &g_sdlBackend;

// Whole-argument unsigned numbers, decimal or 0x hex, up to maximum.
bool ParseNumber(const char* text, uint64_t maximum, uint64_t* out) {
    // A leading digit is required because strtoull would also accept a sign or leading spaces and
    // would wrap "-1" to a huge value.
    if (!text || !std::isdigit((unsigned char)text[0])) return false;
    // Cleared so that only an ERANGE from this call counts.
    errno = 0;
    char* end = nullptr;
    bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    unsigned long long value = std::strtoull(text, &end, hex ? 16 : 10); // "010" is ten, not eight
    // A bare "0x" parses as 0 and leaves end on the x, so it is refused, as is trailing text such
    // as "12k".
    if (errno != 0 || *end != '\0' || value > maximum) return false;
    *out = value;
    return true;
}

} // namespace

const char* PlatformUsage() {
    return "usage: quillvarn [--dir DIR] [--headless] [--frames N] [--input FILE] [--seed N] [--threads N]\n"
           "                 [--hashes FILE] [--picture-every N]\n"
           "  --dir DIR      the game folder holding Resource/ and Data/ (default: the working directory)\n"
           "  --headless     no window and no sound device; a virtual clock; the picture drawn offscreen\n"
           "  --frames N     leave after N frames and exit 0\n"
           "  --input FILE   scripted input: one span per line, FIRST[-LAST] KEY...\n"
           "  --seed N       the start-up random seed in place of the clock\n"
           "  --threads N    rasteriser worker threads, 0 to 256 (0: one per core)\n"
           "  --hashes FILE  write a digest of the game state and the picture per frame (replay checks)\n"
           "  --picture-every N  rasterise every nth picture only, dropping the others (replay checks)\n"
           "  --help         print this and exit\n";
}

// A repeated flag overwrites its earlier value; on an error, out may already hold the arguments
// that came before the bad one.
bool ParsePlatformOptions(int argc, char** argv, PlatformOptions* out, std::string* error) {
    for (int i = 1; i < argc; i++) {
        std::string flag = argv[i];
        if (flag == "--headless") {
            out->headless = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            out->help = true;
            continue;
        }
        if (flag != "--dir" && flag != "--frames" && flag != "--input" && flag != "--seed" &&
            flag != "--threads" && flag != "--hashes" && flag != "--picture-every") {
            *error = "unknown option " + flag;
            return false;
        }
        if (i + 1 >= argc) {
            *error = flag + " needs a value";
            return false;
        }
        // The next argument is taken as the value whatever it looks like, so "--dir --headless"
        // sets the folder to "--headless".
        const char* value = argv[++i];
        if (flag == "--dir" || flag == "--input" || flag == "--hashes") {
            if (!*value) {
                *error = flag + " needs a non-empty value";
                return false;
            }
            (flag == "--dir" ? out->gameDir : flag == "--input" ? out->inputScript : out->hashLog) = value;
            continue;
        }
        // --frames is capped at INT64_MAX so the cast below keeps the value, --seed at 32 bits,
        // --picture-every at a million, and --threads (the remaining case) at 256; 0 passes for
        // every one of them.
        uint64_t maximum = flag == "--frames"          ? (uint64_t)INT64_MAX
                           : flag == "--seed"          ? UINT32_MAX
                           : flag == "--picture-every" ? 1000000
                                                       : 256;
        uint64_t number = 0;
        if (!ParseNumber(value, maximum, &number)) {
            *error = flag + " needs a number, not \"" + value + "\"";
            return false;
        }
        if (flag == "--frames")
            out->frameLimit = (int64_t)number;
        else if (flag == "--threads")
            out->renderThreads = (int)number;
        else if (flag == "--picture-every")
            out->pictureEvery = (int)number;
        else {
            // Seed 0 is a real seed, so the flag, not the value, records that one was given.
            out->haveSeed = true;
            out->seed = (uint32_t)number;
        }
    }
    return true;
}

void ConfigurePlatform(const PlatformOptions& options) {
    g_options = options;
    // An empty folder in the given options falls back to the working directory; the parser itself
    // refuses an empty --dir.
    if (g_options.gameDir.empty()) g_options.gameDir = ".";
    g_backend = options.headless ? &g_nullBackend : &g_sdlBackend;
}

const PlatformOptions& GetPlatformOptions() {
    return g_options;
}

const PlatformBackend& ActiveBackend() {
    return *g_backend;
}

// The options stay as configured: tests configure first, then reset between cases.
void ResetPlatformForTest() {
    // Only per-subsystem state is reset here; g_options and g_backend keep what ConfigurePlatform
    // set.
    ResetWindowState();
    ResetInputState();
    ResetClockState();
    ResetRandomState();
    ResetRenderState();
    ResetSoundState();
    ResetTextState();
}
