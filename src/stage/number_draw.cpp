// Digit drawing for the HUD, the results and the front end's record panel.
#include "stage/number_draw.h"

#include "shell/shell.h"
#include "stage/draw_wrappers.h"
#include "stage/stage.h"

namespace {

// How one style draws digits: the sheet, the cell holding digit 0, whether the point is the
// top-left or the centre, the scale used when centred, and the pixel step between digits.
struct DigitStyle {
    SpriteCell* sheet; // null: the style draws nothing
    int firstCell;
    int centred; // 0: top-left at the point, 1: centred
    double scale;
    int advance;
};

// Only styles 0-9 are defined; any other style gets a null sheet, which makes DrawNumber return
// without drawing.
DigitStyle GetDigitStyle(int style) {
    switch (style) {
    case 0: return {g_numberSheet0, 0, 0, 1.0, 12};
    case 1: return {g_numberSheet1, 0, 0, 1.0, 9};
    case 2: return {g_numberSheet0, 0, 1, 1.0, 16};
    case 3: return {g_numberSheet0, 10, 1, 1.0, 16};
    case 4: return {g_numberSheet0, 10, 1, 0.75, 12};
    case 5: return {g_numberSheet1, 0, 1, 1.0, 30};
    case 6: return {g_numberSheet1, 11, 1, 1.0, 30};
    case 7: return {g_numberSheet0, 0, 1, 0.75, 12};
    case 8: return {g_numberSheet1, 11, 1, (double)0.4f, 11};
    case 9: return {g_numberSheet1, 22, 1, 1.0, 30};
    }
    return {nullptr, 0, 0, 1.0, 0};
}

void DrawDigit(const DigitStyle& s, int x, int y, int digit) {
    // The digit must be 0-9; for example, style 3 draws a 7 from cell 17 of the first sheet.
    SpriteCell* cell = &s.sheet[s.firstCell + digit];
    if (s.centred)
        DrawSpriteRotatedCam(x, y, s.scale, 0.0, cell, 1, 0, 0);
    else
        DrawSpriteCam(x, y, cell, 1, 0, 0);
}

} // namespace

void DrawNumber(int xRight, int y, uint64_t value, int minDigits, int style) {
    DigitStyle s = GetDigitStyle(style);
    if (!s.sheet) return;
    // The cap keeps the count at ten digits at most.
    if (value > 9999999999ull) value = 9999999999ull;
    int n = 1;
    for (uint64_t v = value; v >= 10; v /= 10)
        n++;
    // A value of 5 with minDigits 3 starts at n = 1 and becomes 4, so the digits drawn are 0005.
    if (minDigits > 0 && n - 1 < minDigits) n = minDigits + 1;
    int x = xRight;
    // Digits go right to left from the units, each one advance further left, so the last digit's
    // point is xRight.
    for (int k = 0; k < n; k++) {
        DrawDigit(s, x, y, (int)(value % 10));
        x -= s.advance;
        value /= 10;
    }
}

void DrawFrameClock(int xRight, int y, uint64_t frames, int style) {
    if (style != 0 && style != 1 && style != 4) return;
    // The advance is left at 0 because each digit's x is worked out below instead.
    DigitStyle s = {g_numberSheet0, 0, 1, style == 0 ? 1.0 : 0.75, 0};
    if (frames > 999999999ull) frames = 999999999ull;
    if (style == 4) {
        // Only the minutes, without the 99 cap: the last two digits of the count.
        uint64_t mm = frames / 3600;
        DrawDigit(s, xRight, y, (int)(mm % 10));
        DrawDigit(s, xRight - 12, y, (int)(mm / 10 % 10));
        return;
    }
    uint64_t ff = frames % 60;
    uint64_t ss = frames / 60 % 60;
    uint64_t mm = frames / 3600;
    if (mm > 99) mm = 99;
    const int step = style == 0 ? 16 : 12; // digit spacing; fields sit 3 steps apart
    const uint64_t fields[3] = {ff, ss, mm};
    for (int k = 0; k < 3; k++) {
        // In style 0, frames sit at xRight, seconds at xRight - 48 and minutes at xRight - 96,
        // each with its tens digit one step further left.
        int xUnits = xRight - 3 * step * k;
        DrawDigit(s, xUnits, y, (int)(fields[k] % 10));
        // Each field is below 100 (minutes are capped at 99), so dividing by 10 gives a single
        // digit.
        DrawDigit(s, xUnits - step, y, (int)(fields[k] / 10));
    }
}
