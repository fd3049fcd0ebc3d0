// Keyboard and pad state: what the device reports, what the input script
// holds on the current frame, and what tests set, all merged. Nothing here
// polls hardware; the backend feeds device state from the events it pumps.
#include "platform/backend.h"
#include "platform/platform.h"
#include "platform/platform_host.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <strings.h>
#include <vector>

namespace {

enum { KEY_COUNT = 256 };

struct ScriptSpan {
    int64_t first, last;
    std::vector<uint8_t> scanCodes;
    PadBits pad;
};

bool g_deviceKeys[KEY_COUNT];
bool g_testKeys[KEY_COUNT];
bool g_scriptKeys[KEY_COUNT]; // the script's keys on the current frame
PadBits g_deviceJoypad;
PadBits g_testJoypad;
PadBits g_scriptJoypad;
std::vector<ScriptSpan> g_script;  // sorted by first frame
std::vector<size_t> g_activeSpans; // spans that hold the current frame
size_t g_nextSpan;                 // the first span that starts after it
int64_t g_frameNumber;

// The default keyboard-to-pad table.
const struct {
    int scanCode;
    PadBits bit;
} kKeyPadTable[] = {
    {SCANCODE_DOWN, 0x1},      {SCANCODE_NUMPAD2, 0x1},  {SCANCODE_LEFT, 0x2}, {SCANCODE_NUMPAD4, 0x2},
    {SCANCODE_RIGHT, 0x4},     {SCANCODE_NUMPAD6, 0x4},  {SCANCODE_UP, 0x8},   {SCANCODE_NUMPAD8, 0x8},
    {SCANCODE_Z, 0x10},        {SCANCODE_X, 0x20},       {SCANCODE_C, 0x40},   {SCANCODE_A, 0x80},
    {SCANCODE_S, 0x100},       {SCANCODE_D, 0x200},      {SCANCODE_Q, 0x400},  {SCANCODE_W, 0x800},
    {SCANCODE_ESCAPE, 0x1000}, {SCANCODE_SPACE, 0x2000},
};

void CollectScriptKeys() {
    std::memset(g_scriptKeys, 0, sizeof g_scriptKeys);
    g_scriptJoypad = 0;
    for (size_t i : g_activeSpans) {
        for (uint8_t sc : g_script[i].scanCodes)
            g_scriptKeys[sc] = true;
        g_scriptJoypad |= g_script[i].pad;
    }
}

// Finds the spans of the current frame from scratch (after a load or reset).
void SelectScriptFrame() {
    g_activeSpans.clear();
    g_nextSpan = 0;
    for (size_t i = 0; i < g_script.size(); i++) {
        if (g_script[i].first > g_frameNumber) break;
        if (g_script[i].last >= g_frameNumber) g_activeSpans.push_back(i);
        g_nextSpan = i + 1;
    }
    CollectScriptKeys();
}

// Moves on by one frame, touching only the spans that end or start, so that
// a script of a whole run (a span per frame) costs nothing per frame.
void StepScriptFrame() {
    std::erase_if(g_activeSpans, [](size_t i) { return g_script[i].last < g_frameNumber; });
    for (; g_nextSpan < g_script.size() && g_script[g_nextSpan].first <= g_frameNumber; g_nextSpan++)
        if (g_script[g_nextSpan].last >= g_frameNumber) g_activeSpans.push_back(g_nextSpan);
    CollectScriptKeys();
}

// Whole-token number parsers: the script is outside input, so trailing junk,
// signs and overflow are all errors rather than silently read as something.
bool ParseFrame(const std::string& text, int64_t* out) {
    if (text.empty() || text.size() > 15) return false;
    for (char c : text)
        if (!std::isdigit((unsigned char)c)) return false;
    *out = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

bool ParsePadBits(const std::string& text, PadBits* out) {
    std::string hex = text;
    if (hex.size() > 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) hex = hex.substr(2);
    if (hex.empty() || hex.size() > 8) return false;
    for (char c : hex)
        if (!std::isxdigit((unsigned char)c)) return false;
    *out = (PadBits)(uint32_t)std::strtoul(hex.c_str(), nullptr, 16);
    return true;
}

bool ParseSpanLine(const std::string& line, ScriptSpan* span, bool* empty, std::string* error) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string range;
    *empty = !(words >> range);
    if (*empty) return true;
    size_t dash = range.find('-');
    std::string firstText = range.substr(0, dash);
    std::string lastText = dash == std::string::npos ? firstText : range.substr(dash + 1);
    if (!ParseFrame(firstText, &span->first) || !ParseFrame(lastText, &span->last)) {
        *error = "bad frame range \"" + range + "\"";
        return false;
    }
    if (span->first < 1 || span->last < span->first) {
        *error = "frame range \"" + range + "\" must run forward from frame 1";
        return false;
    }
    span->pad = 0;
    std::string name;
    bool any = false;
    while (words >> name) {
        any = true;
        if (name.size() > 4 && strncasecmp(name.c_str(), "PAD:", 4) == 0) {
            PadBits bits;
            if (!ParsePadBits(name.substr(4), &bits)) {
                *error = "bad pad bits \"" + name + "\"";
                return false;
            }
            span->pad |= bits;
            continue;
        }
        int sc = ScanCodeFromName(name);
        if (sc == 0) {
            *error = "unknown key name \"" + name + "\"";
            return false;
        }
        span->scanCodes.push_back((uint8_t)sc);
    }
    if (!any) {
        *error = "no keys after \"" + range + "\"";
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- device side
void SetDeviceKeyState(int scanCode, bool down) {
    if (scanCode > 0 && scanCode < KEY_COUNT) g_deviceKeys[scanCode] = down;
}
void SetDeviceJoypadBits(int32_t bits) {
    g_deviceJoypad = bits;
}
void ClearDeviceInput() {
    std::memset(g_deviceKeys, 0, sizeof g_deviceKeys);
    g_deviceJoypad = 0;
}

void ResetInputState() {
    ClearDeviceInput();
    std::memset(g_testKeys, 0, sizeof g_testKeys);
    g_testJoypad = 0;
    g_script.clear();
    g_frameNumber = 0;
    SelectScriptFrame();
}

// ---------------------------------------------------------------- frames and script
void PlatformBeginFrame() {
    g_frameNumber++;
    StepScriptFrame();
}

int64_t PlatformFrameNumber() {
    return g_frameNumber;
}

bool PlatformFrameLimitReached() {
    int64_t limit = GetPlatformOptions().frameLimit;
    return limit >= 0 && g_frameNumber >= limit;
}

bool LoadInputScript(const std::string& text, std::string* error) {
    std::vector<ScriptSpan> spans;
    std::istringstream lines(text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); lineNumber++) {
        ScriptSpan span;
        bool empty;
        std::string why;
        if (!ParseSpanLine(line, &span, &empty, &why)) {
            if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        }
        if (!empty) spans.push_back(std::move(span));
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const ScriptSpan& a, const ScriptSpan& b) { return a.first < b.first; });
    g_script = std::move(spans);
    SelectScriptFrame();
    return true;
}

void SetKeyDownForTest(int scanCode, bool down) {
    if (scanCode > 0 && scanCode < KEY_COUNT) g_testKeys[scanCode] = down;
}
void SetJoypadBitsForTest(int32_t bits) {
    g_testJoypad = bits;
}

// ---------------------------------------------------------------- the game's view
int IsKeyDown(int scanCode) {
    if (scanCode <= 0 || scanCode >= KEY_COUNT) return 0;
    return g_deviceKeys[scanCode] || g_testKeys[scanCode] || g_scriptKeys[scanCode] ? 1 : 0;
}

PadBits GetPadBits(int kind) {
    if (kind != INPUT_PAD1_AND_KEYBOARD) return 0;
    PadBits bits = g_deviceJoypad | g_testJoypad | g_scriptJoypad;
    for (const auto& entry : kKeyPadTable)
        if (IsKeyDown(entry.scanCode)) bits |= entry.bit;
    return bits;
}
