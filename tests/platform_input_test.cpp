/*
 * Tests the headless input layer: keyboard keys mapped to pad bits, keys and joypad bits merged,
 * SDL scancodes converted to DirectInput codes, and text scripts that hold keys on chosen frames.
 * StartHeadless configures a headless platform and resets it; most tests call it first, so no key,
 * joypad bit or script carries over. Script tests move time on with PlatformBeginFrame. The frame
 * number starts at 0, and the first call moves to frame 1, where a script's frame 1 applies.
 */
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_host.h"

#include <chrono>
#include <set>

namespace {

void StartHeadless() {
    PlatformOptions o;
    o.headless = true;
    ConfigurePlatform(o);
    ResetPlatformForTest();
}

} // namespace

// Each key held alone. Arrows and their numpad twins give direction bits 0x1 to 0x8; Z, X, C, A,
// S, D, Q and W give 0x10 up to 0x800; Esc gives 0x1000 and Space 0x2000. The other keys give no
// pad bit but still read as down.
TEST(PlatformInput, KeyboardToPadTable) {
    struct Case {
        int scanCode;
        PadBits bits;
    };
    const Case cases[] = {
        {SCANCODE_DOWN, 0x1},      {SCANCODE_NUMPAD2, 0x1},  {SCANCODE_LEFT, 0x2}, {SCANCODE_NUMPAD4, 0x2},
        {SCANCODE_RIGHT, 0x4},     {SCANCODE_NUMPAD6, 0x4},  {SCANCODE_UP, 0x8},   {SCANCODE_NUMPAD8, 0x8},
        {SCANCODE_Z, 0x10},        {SCANCODE_X, 0x20},       {SCANCODE_C, 0x40},   {SCANCODE_A, 0x80},
        {SCANCODE_S, 0x100},       {SCANCODE_D, 0x200},      {SCANCODE_Q, 0x400},  {SCANCODE_W, 0x800},
        {SCANCODE_ESCAPE, 0x1000}, {SCANCODE_SPACE, 0x2000}, {SCANCODE_RETURN, 0}, {SCANCODE_NUMPAD5, 0},
        {SCANCODE_NUMPAD7, 0},     {SCANCODE_E, 0},          {SCANCODE_P, 0},      {SCANCODE_F5, 0},
        {SCANCODE_LSHIFT, 0},      {SCANCODE_2, 0},
    };
    for (const Case& c : cases) {
        StartHeadless();
        EXPECT_EQ(GetPadBits(INPUT_PAD1_AND_KEYBOARD), 0);
        SetKeyDownForTest(c.scanCode, true);
        EXPECT_EQ(IsKeyDown(c.scanCode), 1) << c.scanCode;
        EXPECT_EQ(GetPadBits(INPUT_PAD1_AND_KEYBOARD), c.bits) << "scan code " << c.scanCode;
        SetKeyDownForTest(c.scanCode, false);
        EXPECT_EQ(IsKeyDown(c.scanCode), 0);
    }
}

TEST(PlatformInput, KeysAndJoypadMerge) {
    StartHeadless();
    SetJoypadBitsForTest(0x2 | 0x40000); // left and pad button 15
    SetKeyDownForTest(SCANCODE_RIGHT, true);
    SetKeyDownForTest(SCANCODE_X, true);
    // Joypad and keyboard bits are ORed together, and the joypad's bits beyond the keyboard's
    // range pass through unchanged.
    EXPECT_EQ(GetPadBits(INPUT_PAD1_AND_KEYBOARD), 0x2 | 0x4 | 0x20 | 0x40000);
    // Keys set through the device state path merge the same way as test keys.
    SetDeviceKeyState(SCANCODE_NUMPAD8, true); // as the window's events would
    EXPECT_EQ(GetPadBits(INPUT_PAD1_AND_KEYBOARD), 0x2 | 0x4 | 0x8 | 0x20 | 0x40000);
    // Codes outside 0 to 255 read as not down.
    EXPECT_EQ(IsKeyDown(-1), 0);
    EXPECT_EQ(IsKeyDown(256), 0);
}

// SDL scancodes are USB usage ids; a few by number, and no two keys alike.
TEST(PlatformInput, SdlScancodesMapToDirectInputCodes) {
    struct Case {
        int sdl;
        int scanCode;
    };
    // SDL code 0 maps to 0, which the loop below treats as no key. That loop checks that no two
    // SDL codes up to 511 give the same scan code, and that at least 104 distinct codes are
    // produced.
    const Case cases[] = {
        {4, SCANCODE_A},        {29, SCANCODE_Z},         {30, SCANCODE_1},           {39, SCANCODE_0},
        {40, SCANCODE_RETURN},  {41, SCANCODE_ESCAPE},    {44, SCANCODE_SPACE},       {58, SCANCODE_F1},
        {62, SCANCODE_F5},      {67, SCANCODE_F10},       {68, SCANCODE_F11},         {69, SCANCODE_F12},
        {79, SCANCODE_RIGHT},   {80, SCANCODE_LEFT},      {81, SCANCODE_DOWN},        {82, SCANCODE_UP},
        {90, SCANCODE_NUMPAD2}, {92, SCANCODE_NUMPAD4},   {94, SCANCODE_NUMPAD6},     {96, SCANCODE_NUMPAD8},
        {19, SCANCODE_P},       {228, SCANCODE_RCONTROL}, {88, SCANCODE_NUMPADENTER}, {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScanCodeFromSdl(c.sdl), c.scanCode) << "SDL scancode " << c.sdl;
    std::set<int> seen;
    for (int sdl = 0; sdl < 512; sdl++) {
        int code = ScanCodeFromSdl(sdl);
        if (code == 0) continue;
        EXPECT_TRUE(seen.insert(code).second) << "scan code " << code << " twice";
    }
    EXPECT_GE(seen.size(), 104u); // a full standard keyboard
}

TEST(PlatformInput, ScriptHoldsKeysOnItsFrames) {
    StartHeadless();
    std::string error;
    // The script uses '#' comments, CRLF line ends, blank lines, leading spaces, key names in any
    // case ("Esc"), PAD: with hex bits, and inclusive frame ranges. Lines that overlap add up:
    // frame 2 holds LEFT and Z (0x12) plus X (0x20), giving 0x32. Frame 7 holds Esc 0x1000 and
    // Space 0x2000, giving 0x3000.
    ASSERT_TRUE(LoadInputScript("# a run\n"
                                "1-3 LEFT z\r\n"
                                "5 PAD:0x30   # buttons 1 and 2\n"
                                "\n"
                                "  7 Esc SPACE F1 F2 F4 F5 P\n"
                                "2 X\n",
                                &error))
        << error;
    struct Case {
        int frame;
        PadBits bits;
    };
    const Case cases[] = {{0, 0},    {1, 0x12}, {2, 0x32},   {3, 0x12}, {4, 0},
                          {5, 0x30}, {6, 0},    {7, 0x3000}, {8, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(PlatformFrameNumber(), c.frame);
        EXPECT_EQ(GetPadBits(INPUT_PAD1_AND_KEYBOARD), c.bits) << "frame " << c.frame;
        // F1, F2, F4, F5 and P have no pad bits, so they are counted through IsKeyDown: all five
        // on frame 7 and none elsewhere.
        int fixedKeys = IsKeyDown(SCANCODE_F1) + IsKeyDown(SCANCODE_F2) + IsKeyDown(SCANCODE_F4) +
                        IsKeyDown(SCANCODE_F5) + IsKeyDown(SCANCODE_P);
        EXPECT_EQ(fixedKeys, c.frame == 7 ? 5 : 0) << "frame " << c.frame;
        PlatformBeginFrame();
    }

    // Test keys and script keys add up.
    StartHeadless();
    // Script UP (0x8) plus test key Z (0x10) gives 0x18.
    ASSERT_TRUE(LoadInputScript("1 UP", &error));
    PlatformBeginFrame();
    SetKeyDownForTest(SCANCODE_Z, true);
    EXPECT_EQ(GetPadBits(INPUT_PAD1_AND_KEYBOARD), 0x18);
}

// A recorded run has a span for every frame; stepping through it must not
// rescan the whole script each frame.
TEST(PlatformInput, LongScriptStepsFrameByFrame) {
    // Each of the 100000 frames is covered by two spans, the long SPACE range and its own line.
    // For example, frame 3 expects 0x2000|0x10 and frame 4 expects 0x2000|0x20. Frame 100001 is
    // past both and expects 0. The five-second bound fails if each step rescans the script.
    StartHeadless();
    const int frames = 100000;
    std::string text = "1-" + std::to_string(frames) + " SPACE\n";
    for (int f = 1; f <= frames; f++)
        text += std::to_string(f) + (f % 3 == 0 ? " Z\n" : " X\n");
    std::string error;
    ASSERT_TRUE(LoadInputScript(text, &error)) << error;
    auto start = std::chrono::steady_clock::now();
    int wrong = 0;
    for (int f = 1; f <= frames + 1; f++) {
        PlatformBeginFrame();
        PadBits want = f > frames ? 0 : 0x2000 | (f % 3 == 0 ? 0x10 : 0x20);
        wrong += GetPadBits(INPUT_PAD1_AND_KEYBOARD) != want;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
}

TEST(PlatformInput, ScriptErrorsNameTheLineAndKeepTheOldScript) {
    struct Case {
        const char* text;
        const char* error; // nullptr: accepted
    };
    const Case cases[] = {
        {"1 left RIGHT up Down a 7 numpad2 enter", nullptr},
        {"3-3 PAD:ff", nullptr},
        {"# only a comment\n\n", nullptr},
        {"0 LEFT", "line 1: frame range"},
        {"5-3 LEFT", "line 1: frame range"},
        {"x LEFT", "line 1: bad frame range"},
        {"-3 LEFT", "line 1: bad frame range"},
        {"1-2-3 LEFT", "line 1: bad frame range"},
        {"1- LEFT", "line 1: bad frame range"},
        {"99999999999999999999 LEFT", "line 1: bad frame range"},
        {"2 LEFT\n\n3 BOGUS", "line 3: unknown key name \"BOGUS\""},
        {"3", "line 1: no keys"},
        {"3 # LEFT", "line 1: no keys"},
        {"3 PAD:0xZZ", "line 1: bad pad bits"},
        {"3 PAD:0x123456789", "line 1: bad pad bits"},
        {"3 PAD:", "line 1: unknown key name"},
    };
    for (const Case& c : cases) {
        StartHeadless();
        std::string error;
        // A good script is loaded and frame 1 begun first, so a failed load can be told apart from
        // one that replaced it: Z must still read as down.
        ASSERT_TRUE(LoadInputScript("1 Z", &error));
        PlatformBeginFrame();
        bool ok = LoadInputScript(c.text, &error);
        EXPECT_EQ(ok, c.error == nullptr) << c.text;
        if (c.error) {
            // rfind at position 0 tests only the prefix, so the message may carry more detail
            // after it.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
            EXPECT_EQ(GetPadBits(INPUT_PAD1_AND_KEYBOARD), 0x10) << c.text; // the old script stands
        }
    }
}

// InitLibrary loads the script named in the options. It returns 0 for the good file, and -1 for a
// missing file or for one with a bad line even when the line before it is valid. Two frames reach
// frame 2, where SPACE is down only when the script was loaded, so a rejected file loads none of
// its lines.
TEST(PlatformInput, ScriptFileIsReadAtStartUp) {
    std::string dir = ::testing::TempDir();
    std::string good = dir + "/qv_good_script.txt", bad = dir + "/qv_bad_script.txt";
    FILE* f = std::fopen(good.c_str(), "w");
    std::fputs("2 SPACE\n", f);
    std::fclose(f);
    f = std::fopen(bad.c_str(), "w");
    std::fputs("2 SPACE\n2 NOSUCHKEY\n", f);
    std::fclose(f);
    struct Case {
        std::string path;
        int result;
    };
    const Case cases[] = {{good, 0}, {bad, -1}, {dir + "/qv_missing_script.txt", -1}};
    for (const Case& c : cases) {
        PlatformOptions o;
        o.headless = true;
        o.inputScript = c.path;
        ConfigurePlatform(o);
        ResetPlatformForTest();
        EXPECT_EQ(InitLibrary(), c.result) << c.path;
        PlatformBeginFrame();
        PlatformBeginFrame();
        EXPECT_EQ(IsKeyDown(SCANCODE_SPACE), c.result == 0 ? 1 : 0);
        ShutdownLibrary();
    }
    std::remove(good.c_str());
    std::remove(bad.c_str());
    // Default options are restored so later tests do not load a script.
    ConfigurePlatform(PlatformOptions());
}
