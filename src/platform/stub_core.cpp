// Placeholder core services: headless only, virtual clock, plain file access.
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/platform_host.h"

#include <cstring>
#include <random>

// Copied in whole by ConfigurePlatform; supplies the game directory for ResolveGamePath and the
// frame limit for PlatformFrameLimitReached.
static PlatformOptions s_options;
// Virtual time in microseconds, starting at one second. It moves only when WaitMilliseconds or
// GetTickMicroseconds is called, and ResetPlatformForTest leaves it as it is.
static uint64_t s_clock = 1000000;
static int64_t s_frame = 0;
// Indexed by the scan code's low 8 bits, so codes 256 apart share one key.
static bool s_keys[256];
static int32_t s_joy = 0;
// Seeded with 4357 here and again by ResetPlatformForTest, so every test starts the same random
// sequence.
static std::mt19937 s_mt(4357u);
static int64_t s_presents = 0;

// Fields of out that no argument names keep their values. An unknown argument or a flag with no
// value after it sets error and returns false. Each next() call moves i past the value it takes.
// strtoul with base 0 reads "0x" prefixes as hex, and atoll gives 0 for text that is not a number.
bool ParsePlatformOptions(int argc, char** argv, PlatformOptions* out, std::string* error) {
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--headless") out->headless = true;
        else if (a == "--dir") { auto v = next(); if (!v) { *error = "--dir needs a value"; return false; } out->gameDir = v; }
        else if (a == "--frames") { auto v = next(); if (!v) { *error = "--frames needs a value"; return false; } out->frameLimit = atoll(v); }
        else if (a == "--input") { auto v = next(); if (!v) { *error = "--input needs a value"; return false; } out->inputScript = v; }
        else if (a == "--seed") { auto v = next(); if (!v) { *error = "--seed needs a value"; return false; } out->haveSeed = true; out->seed = (uint32_t)strtoul(v, nullptr, 0); }
        else { *error = "unknown argument " + a; return false; }
    }
    return true;
}
void ConfigurePlatform(const PlatformOptions& o) { s_options = o; }
const PlatformOptions& GetPlatformOptions() { return s_options; }
// Resets the frame, keys, joypad and random seed, then the render, sound and text state. The
// clock, present count and options carry over.
void ResetPlatformForTest() { s_frame = 0; memset(s_keys, 0, sizeof s_keys); s_joy = 0; s_mt.seed(4357u); ResetRenderState(); ResetSoundState(); ResetTextState(); }
void PlatformBeginFrame() { s_frame++; }
int64_t PlatformFrameNumber() { return s_frame; }
// A negative limit means no limit. With a limit of 3, this becomes true after the third
// PlatformBeginFrame.
bool PlatformFrameLimitReached() { return s_options.frameLimit >= 0 && s_frame >= s_options.frameLimit; }
bool LoadInputScript(const std::string&, std::string*) { return true; }
void SetKeyDownForTest(int sc, bool down) { s_keys[sc & 255] = down; }
void SetJoypadBitsForTest(int32_t bits) { s_joy = bits; }

// Adds the game directory and a slash in front and turns each backslash into a slash. For example,
// "data\\a.wav" under "g" gives "g/data/a.wav".
std::string ResolveGamePath(const char* p) {
    std::string s = s_options.gameDir + "/";
    for (const char* c = p; *c; c++) s += (*c == '\\') ? '/' : *c;
    return s;
}
FILE* OpenGameFile(const char* p, const char* mode) { return fopen(ResolveGamePath(p).c_str(), mode); }
// Fails once the size grows past maxBytes, so a file of exactly maxBytes is read. out is cleared
// first, so after a failure it may hold part of the file.
bool ReadGameFile(const char* p, std::vector<uint8_t>* out, size_t maxBytes) {
    FILE* f = OpenGameFile(p, "rb");
    if (!f) return false;
    out->clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
        out->insert(out->end(), buf, buf + n);
        if (out->size() > maxBytes) { fclose(f); return false; }
    }
    fclose(f);
    return true;
}
// True only when every byte was written and fclose succeeded.
bool WriteGameFileAtomic(const char* p, const void* data, size_t size) {
    FILE* f = OpenGameFile(p, "wb");
    if (!f) return false;
    bool ok = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}
int64_t GetPresentCount() { return s_presents; }

int SetWindowIconResource(int) { return 0; }
int SetScreenMode(int, int, int, int) { return 0; }
int ChangeWindowMode(int) { return 0; }
int SetWindowCaption(const char*) { return 0; }
int SetCursorVisible(int) { return 0; }
// Succeeds only when AudioOpenDevice(true) does.
int InitLibrary() { return AudioOpenDevice(true) ? 0 : -1; }
int ShutdownLibrary() { AudioCloseDevice(); return 0; }
int PumpWindowMessages() { return 0; }
int SetRunWhenInactive(int) { return 0; }
int SetFlipWaitsVSync(int) { return 0; }
int WaitMilliseconds(int ms) { s_clock += (uint64_t)ms * 1000; return 0; }
int PresentBackBuffer() { s_presents++; return 0; }
// Every call adds 100 µs before it returns, so two reads in a row differ by 100.
uint64_t GetTickMicroseconds(int) { return s_clock += 100; }
uint32_t GetMillisecondClock() { return (uint32_t)(s_clock / 1000); }
int GetLocalDateTime(DateTimeRecord* o) { *o = {2026, 1, 1, 0, 0, 0}; return 0; }
int SeedRandom(uint32_t seed) { s_mt.seed(seed); return 0; }
// Scales one 32-bit draw into 0..max by a multiply and a shift. For example, with max 9 a draw of
// 2^31 gives (2^31 × 10) >> 32 = 5.
int GetRandomUpTo(int max) { return (int)(((uint64_t)s_mt() * (uint64_t)(max + 1)) >> 32); }
int IsKeyDown(int sc) { return s_keys[sc & 255] ? 1 : 0; }
PadBits GetPadBits(int) { return s_joy; }
