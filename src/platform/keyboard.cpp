// The keyboard table: DirectInput scan code, SDL scancode (physical key
// position) and the name the input scripts use. The game only ever asks for
// DirectInput codes, so this table is the one place that knows both sides.
#include "platform/backend.h"
#include "platform/platform.h"

#include <SDL_scancode.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// One row for a key whose codes are not in step on the two sides; BuildSdlTable reads the table
// one way and ScanCodeFromName the other.
struct KeyDef {
    // The game's code for the key; every value here is at most 0xDD, so it fits the byte that
    // SdlTable stores.
    int scanCode;
    int sdl;
    // Upper-case script name; ScanCodeFromName upper-cases its input before comparing, so a
    // lower-case entry here would never match.
    const char* name;
};

// Keys whose codes do not run in step on both sides.
const KeyDef kKeys[] = {
    {SCANCODE_ESCAPE, SDL_SCANCODE_ESCAPE, "ESC"},
    {SCANCODE_MINUS, SDL_SCANCODE_MINUS, "MINUS"},
    {SCANCODE_EQUALS, SDL_SCANCODE_EQUALS, "EQUALS"},
    {SCANCODE_BACK, SDL_SCANCODE_BACKSPACE, "BACKSPACE"},
    {SCANCODE_TAB, SDL_SCANCODE_TAB, "TAB"},
    {SCANCODE_LBRACKET, SDL_SCANCODE_LEFTBRACKET, "LBRACKET"},
    {SCANCODE_RBRACKET, SDL_SCANCODE_RIGHTBRACKET, "RBRACKET"},
    {SCANCODE_RETURN, SDL_SCANCODE_RETURN, "ENTER"},
    {SCANCODE_LCONTROL, SDL_SCANCODE_LCTRL, "LCTRL"},
    {SCANCODE_SEMICOLON, SDL_SCANCODE_SEMICOLON, "SEMICOLON"},
    {SCANCODE_APOSTROPHE, SDL_SCANCODE_APOSTROPHE, "APOSTROPHE"},
    {SCANCODE_GRAVE, SDL_SCANCODE_GRAVE, "GRAVE"},
    {SCANCODE_LSHIFT, SDL_SCANCODE_LSHIFT, "LSHIFT"},
    {SCANCODE_BACKSLASH, SDL_SCANCODE_BACKSLASH, "BACKSLASH"},
    {SCANCODE_COMMA, SDL_SCANCODE_COMMA, "COMMA"},
    {SCANCODE_PERIOD, SDL_SCANCODE_PERIOD, "PERIOD"},
    {SCANCODE_SLASH, SDL_SCANCODE_SLASH, "SLASH"},
    {SCANCODE_RSHIFT, SDL_SCANCODE_RSHIFT, "RSHIFT"},
    {SCANCODE_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, "NUMPADSTAR"},
    {SCANCODE_LMENU, SDL_SCANCODE_LALT, "LALT"},
    {SCANCODE_SPACE, SDL_SCANCODE_SPACE, "SPACE"},
    {SCANCODE_CAPITAL, SDL_SCANCODE_CAPSLOCK, "CAPSLOCK"},
    {SCANCODE_NUMLOCK, SDL_SCANCODE_NUMLOCKCLEAR, "NUMLOCK"},
    {SCANCODE_SCROLL, SDL_SCANCODE_SCROLLLOCK, "SCROLLLOCK"},
    {SCANCODE_NUMPAD7, SDL_SCANCODE_KP_7, "NUMPAD7"},
    {SCANCODE_NUMPAD8, SDL_SCANCODE_KP_8, "NUMPAD8"},
    {SCANCODE_NUMPAD9, SDL_SCANCODE_KP_9, "NUMPAD9"},
    {SCANCODE_SUBTRACT, SDL_SCANCODE_KP_MINUS, "NUMPADMINUS"},
    {SCANCODE_NUMPAD4, SDL_SCANCODE_KP_4, "NUMPAD4"},
    {SCANCODE_NUMPAD5, SDL_SCANCODE_KP_5, "NUMPAD5"},
    {SCANCODE_NUMPAD6, SDL_SCANCODE_KP_6, "NUMPAD6"},
    {SCANCODE_ADD, SDL_SCANCODE_KP_PLUS, "NUMPADPLUS"},
    {SCANCODE_NUMPAD1, SDL_SCANCODE_KP_1, "NUMPAD1"},
    {SCANCODE_NUMPAD2, SDL_SCANCODE_KP_2, "NUMPAD2"},
    {SCANCODE_NUMPAD3, SDL_SCANCODE_KP_3, "NUMPAD3"},
    {SCANCODE_NUMPAD0, SDL_SCANCODE_KP_0, "NUMPAD0"},
    {SCANCODE_DECIMAL, SDL_SCANCODE_KP_PERIOD, "NUMPADPERIOD"},
    {0x56, SDL_SCANCODE_NONUSBACKSLASH, "OEM102"},
    {SCANCODE_F11, SDL_SCANCODE_F11, "F11"},
    {SCANCODE_F12, SDL_SCANCODE_F12, "F12"},
    {0x64, SDL_SCANCODE_F13, "F13"},
    {0x65, SDL_SCANCODE_F14, "F14"},
    {0x66, SDL_SCANCODE_F15, "F15"},
    {0x70, SDL_SCANCODE_INTERNATIONAL2, "KANA"},
    {0x73, SDL_SCANCODE_INTERNATIONAL1, "RO"},
    {0x79, SDL_SCANCODE_INTERNATIONAL4, "CONVERT"},
    {0x7B, SDL_SCANCODE_INTERNATIONAL5, "NOCONVERT"},
    {0x7D, SDL_SCANCODE_INTERNATIONAL3, "YEN"},
    {0x8D, SDL_SCANCODE_KP_EQUALS, "NUMPADEQUALS"},
    {SCANCODE_NUMPADENTER, SDL_SCANCODE_KP_ENTER, "NUMPADENTER"},
    {SCANCODE_RCONTROL, SDL_SCANCODE_RCTRL, "RCTRL"},
    {0xB3, SDL_SCANCODE_KP_COMMA, "NUMPADCOMMA"},
    {SCANCODE_DIVIDE, SDL_SCANCODE_KP_DIVIDE, "NUMPADSLASH"},
    {SCANCODE_SYSRQ, SDL_SCANCODE_PRINTSCREEN, "PRINTSCREEN"},
    {SCANCODE_RMENU, SDL_SCANCODE_RALT, "RALT"},
    {SCANCODE_PAUSE, SDL_SCANCODE_PAUSE, "PAUSE"},
    {SCANCODE_HOME, SDL_SCANCODE_HOME, "HOME"},
    {SCANCODE_UP, SDL_SCANCODE_UP, "UP"},
    {SCANCODE_PRIOR, SDL_SCANCODE_PAGEUP, "PAGEUP"},
    {SCANCODE_LEFT, SDL_SCANCODE_LEFT, "LEFT"},
    {SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, "RIGHT"},
    {SCANCODE_END, SDL_SCANCODE_END, "END"},
    {SCANCODE_DOWN, SDL_SCANCODE_DOWN, "DOWN"},
    {SCANCODE_NEXT, SDL_SCANCODE_PAGEDOWN, "PAGEDOWN"},
    {SCANCODE_INSERT, SDL_SCANCODE_INSERT, "INSERT"},
    {SCANCODE_DELETE, SDL_SCANCODE_DELETE, "DELETE"},
    {SCANCODE_LWIN, SDL_SCANCODE_LGUI, "LWIN"},
    {SCANCODE_RWIN, SDL_SCANCODE_RGUI, "RWIN"},
    {SCANCODE_APPS, SDL_SCANCODE_APPLICATION, "APPS"},
};

// Runs of keys that do: letters by keyboard row, digits, F1-F10.
struct KeyRun {
    // Code of the run's first character; character i gets firstScanCode + i, e.g. 'E' at index 2
    // of the Q row gives 0x10 + 2 = 0x12, SCANCODE_E.
    int firstScanCode;
    const char* names; // one character per key, in scan-code order
};
// The digit run ends in '0' because its code, 0x0B, follows 9's; punctuation between the letter
// rows breaks their codes, so those keys live in kKeys.
const KeyRun kRuns[] = {
    {SCANCODE_1, "1234567890"},
    {SCANCODE_Q, "QWERTYUIOP"},
    {SCANCODE_A, "ASDFGHJKL"},
    {SCANCODE_Z, "ZXCVBNM"},
};

// Alternative names, each rewritten once to its canonical name before the kKeys search; the target
// must itself be a kKeys name, since there is no second rewrite.
const char* const kAliases[][2] = {{"ESCAPE", "ESC"}, {"RETURN", "ENTER"}, {"BACK", "BACKSPACE"}};

// Reverse map indexed by SDL scancode; a zero byte marks an SDL key with no DirectInput code.
struct SdlTable {
    uint8_t toScanCode[SDL_NUM_SCANCODES] = {};
};

SdlTable BuildSdlTable() {
    SdlTable t;
    for (const KeyDef& k : kKeys)
        t.toScanCode[k.sdl] = (uint8_t)k.scanCode;
    for (const KeyRun& run : kRuns) {
        for (int i = 0; run.names[i]; i++) {
            char c = run.names[i];
            // SDL numbers its digit keys 1 to 9 and then 0, so '0' is looked up directly; its
            // letters run from A in alphabetical order, e.g. 'W' gives SDL_SCANCODE_A + 22 and
            // scan code SCANCODE_Q + 1.
            int sdl = std::isdigit((unsigned char)c)
                          ? (c == '0' ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + (c - '1'))
                          : SDL_SCANCODE_A + (c - 'A');
            t.toScanCode[sdl] = (uint8_t)(run.firstScanCode + i);
        }
    }
    // F1 to F10 are consecutive on both sides; F11 and F12 sit apart at 0x57 and 0x58, which is
    // why they are kKeys entries instead.
    for (int i = 0; i < 10; i++)
        t.toScanCode[SDL_SCANCODE_F1 + i] = (uint8_t)(SCANCODE_F1 + i);
    return t;
}

} // namespace

int ScanCodeFromSdl(int sdlScancode) {
    // Built on the first call only; a function-local static is initialised once even when threads
    // race to it.
    static const SdlTable table = BuildSdlTable();
    // Out-of-range values read nothing and give 0, the same as an unmapped key.
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
    return table.toScanCode[sdlScancode];
}

// Case-insensitive: aliases, then kKeys, then a single letter or digit, then F1 to F10; anything
// else, the empty string included, gives 0.
int ScanCodeFromName(const std::string& rawName) {
    std::string name;
    for (char c : rawName)
        name += (char)std::toupper((unsigned char)c);
    for (const auto& alias : kAliases)
        if (name == alias[0]) name = alias[1];
    for (const KeyDef& k : kKeys)
        if (name == k.name) return k.scanCode;
    // A single character outside every run, such as "-", gives 0; punctuation is reachable only by
    // its spelled-out name.
    if (name.size() == 1) {
        for (const KeyRun& run : kRuns)
            if (const char* p = std::strchr(run.names, name[0]))
                return run.firstScanCode + (int)(p - run.names);
        return 0;
    }
    // Takes F plus one or two digits, e.g. "F7" gives SCANCODE_F1 + 6 = 0x41; "F11" and "F12"
    // never get here because kKeys matched them, and "F0" or "F42" fall through to 0.
    if (name[0] == 'F' && name.size() <= 3 && std::isdigit((unsigned char)name[1]) &&
        (name.size() == 2 || std::isdigit((unsigned char)name[2]))) {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 10) return SCANCODE_F1 + n - 1;
    }
    return 0;
}
