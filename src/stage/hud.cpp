// The head-up display: the stock ring around the active character, the
// boss stun pie, the life bars, the special gauge and the stock count, the
// chain panels, the area or boss panel, the final boss's countdown and the
// bottom bar. Only the stock ring lives in the world (through the camera and
// shaken); everything else is screen space. The side panels slide in at the
// start of an area and out at its end; the bottom bar stands still.
#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/number_draw.h"
#include "stage/renderer.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

// Sheet numbers in the sheet table.
constexpr int kSheetStockBall = 8;     // p_ef_08: balls, sockets and sparks
constexpr int kSheetStunPie = 73;      // p_ef_73
constexpr int kSheetBonusBack = 179;   // spef_00
constexpr int kSheetDamageLabel = 185; // f_ef_00
constexpr int kSheetChainMark = 187;   // f_ef_02
constexpr int kSheetNamePlate = 204;   // name_00: per character
constexpr int kSheetBossName = 205;    // name_01: per stage
constexpr int kSheetPanelText = 208;   // font_03
constexpr int kSheetSeparator = 209;   // font_03b
constexpr int kSheetChainLabel = 210;  // font_04
constexpr int kSheetRank = 218;        // font_12
constexpr int kSheetPractice = 224;    // font_18
constexpr int kSheetPanel = 230;       // status00
constexpr int kSheetPortrait = 231;    // status01: per character, and the stage-5 bosses
constexpr int kSheetBar = 232;         // status02: 0 fill, 1 background, 2 gauge
constexpr int kSheetBossPlate = 233;   // status03: per stage

constexpr double kAngleStep = 0.0245436875; // radians per 1/256 of a turn
constexpr int kNumberSheet1Cells = 33;

// Bar corners: top-left, top-right, bottom-right, bottom-left.
constexpr int kPartnerBar[8] = {96, 18, 316, 18, 304, 34, 84, 34};
constexpr int kActiveBar[8] = {100, 23, 320, 23, 308, 39, 88, 39};
constexpr int kSpecialGauge[8] = {166, 46, 316, 46, 310, 54, 160, 54};
constexpr int kBossBar[8] = {700, 23, 480, 23, 492, 39, 712, 39};

int FloorMod(int a, int m) {
    int r = a % m;
    return r < 0 ? r + m : r;
}

float Wave(int n) {
    return g_negSinTable[n & 255] / 256.0f;
}

void Blend(int mode, int param) {
    SetBlendMode(mode, param);
}

// A cell of a sheet, or null when the number lies outside the sheet: cell
// numbers taken from state must never reach past the sheet's cells.
SpriteCell* SheetCell(int sheet, int cell) {
    if (cell < 0 || cell >= g_sheetTable[sheet].cellCount || cell >= SHEET_CELLS) return nullptr;
    return &g_spriteSheets[sheet][cell];
}

SpriteCell* StockDigitCell(int cell) {
    if (cell < 0 || cell >= kNumberSheet1Cells) return nullptr;
    return &g_numberSheet1[cell];
}

// Sprites without a scale sit by their top-left corner, scaled ones by their centre.
void Put(SpriteCell* cell, int x, int y) {
    if (cell) DrawSpriteCam(x, y, cell, 1, 0, 0);
}
void PutMirrored(SpriteCell* cell, int x, int y) {
    if (cell) DrawSpriteMirroredCam(x, y, cell, 1, 0);
}
void PutScaled(SpriteCell* cell, int x, int y, double scale, double angle = 0.0) {
    if (cell) DrawSpriteRotatedCam(x, y, scale, angle, cell, 1, 0, 0);
}
void PutStretched(SpriteCell* cell, int x1, int y1, int x2, int y2) {
    if (cell) DrawSpriteStretchedCam(x1, y1, x2, y2, cell, 1, 0);
}
void PutInWorld(SpriteCell* cell, int x, int y, double scale, double angle) {
    if (cell) DrawSpriteRotatedCam(x, y, scale, angle, cell, 1, 0, 1);
}

int BlinkAlpha(int f) {
    return (FloorMod(f / 2, 2) + 4) * 32;
}
int OutlineAlpha(int f) {
    return 224 - FloorMod(f, 60) * 96 / 60;
}
int FaintOutlineAlpha(int f) {
    return 64 - FloorMod(f, 60) * 24 / 60;
}
// A knocked-out character's life can be below zero: a bar never fills backwards.
int Width(int pixels) {
    return pixels < 0 ? 0 : pixels;
}

// ---------------------------------------------------------------- slanted bars

// A slanted bar; fills start at the edge of corners 0 and 3 and grow toward
// corners 1 and 2 (rightward, or leftward for the boss's bar).
struct Slant {
    int x[4], y[4];
    int dir;
};

// The corners moved by (dx, dy), each coordinate truncated on its own.
Slant MakeSlant(const int (&corners)[8], double dx, double dy, int dir) {
    Slant s;
    for (int i = 0; i < 4; i++) {
        s.x[i] = (int)(corners[2 * i] + dx);
        s.y[i] = (int)(corners[2 * i + 1] + dy);
    }
    s.dir = dir;
    return s;
}

void DrawSlantWhole(const Slant& s, SpriteCell* cell) {
    if (!cell) return;
    DrawSpriteQuadCam(s.x[0], s.y[0], s.x[1], s.y[1], s.x[2], s.y[2], s.x[3], s.y[3], cell, 1, 0);
}

// The cell stretched over the stretch from `from` to `from + n` pixels of the bar.
void DrawSlantPart(const Slant& s, int from, int n, SpriteCell* cell) {
    if (!cell) return;
    int a = s.dir * from, b = s.dir * (from + n);
    DrawSpriteQuadCam(s.x[0] + a, s.y[0], s.x[0] + b, s.y[1], s.x[3] + b, s.y[2], s.x[3] + a, s.y[3], cell, 1,
                      0);
}

void DrawSlantOutline(const Slant& s, ScreenColor colour) {
    DrawQuadrangleCam(s.x[0], s.y[0], s.x[1], s.y[1], s.x[2], s.y[2], s.x[3], s.y[3], colour, 0, 0);
}

// ---------------------------------------------------------------- the frame's values

struct HudFrame {
    int f, pf;
    int D;    // side panels: left ones move left by D, right ones right
    int h;    // the top panels move up by h
    int s;    // shake offset (the stock ring only)
    double k; // progress of a tag switch, 0 outside one
    bool tagSwitch;
    bool blocked; // no tag possible: no stock or the cooldown runs
    int o;        // 2 while the active character stands behind the chain panel
    const PlayerState* active;
    const PlayerState* partner;
};

int SlideOffset(int pf, int c) {
    int d;
    if (c >= 147)
        d = 2 * (c - 146) * (c - 146);
    else if (pf < 70)
        d = 600;
    else if (pf < 180)
        d = (180 - pf) * (180 - pf);
    else
        d = 0;
    return d < 600 ? d : 600;
}

HudFrame MakeHudFrame() {
    HudFrame hf;
    hf.f = g_modeFrame;
    hf.pf = g_modeFrame - g_bossIntroFrame;
    hf.D = SlideOffset(hf.pf, g_areaEndCounter);
    hf.h = (int)(g_hudSlide * g_hudSlide * 0.5);
    hf.s = GetScreenShakeOffset();
    hf.tagSwitch = g_freezeTimer > 8 && g_tagCooldown >= 60;
    // The switch's progress stays fractional: the bars and the portrait slide
    // by whole pixels of 4k, 5k and 6k, each coordinate truncated.
    hf.k = hf.tagSwitch ? (g_freezeTimer - 8) / 12.0 : 0.0;
    hf.blocked = g_tagCooldown != 0 || g_stockGauge < 100;
    hf.active = GetActivePlayer();
    hf.partner = GetPartnerPlayer();
    hf.o = TestBoxOverlap(hf.active->x, hf.active->y, 65, 95, 20, 20, 75, 40) ? 2 : 1;
    return hf;
}

// ---------------------------------------------------------------- the stun pie and the stock ring

void DrawStunPie(const HudFrame& hf) {
    // A window without a length has no share to show.
    if (g_bossStunWindow == 0 || g_bossStunWindowLength == 0) return;
    SpriteCell* cell = SheetCell(kSheetStunPie, 0);
    if (!cell) return;
    Blend(BLEND_MODE_ADD, 96 + 64 * FloorMod(hf.f / 2, 2));
    DrawImagePieGauge(400, 300, 100 * g_bossStunWindow / g_bossStunWindowLength, cell->handle);
}

// Levels of the not-full slot, the full ball and its spark; false when the
// ring is not shown.
bool StockRingLevels(const HudFrame& hf, int (&levels)[3]) {
    static const int kLevels[3] = {96, 128, 160};
    int num = 1, den = 1;
    if (!hf.tagSwitch) {
        int c = g_areaEndCounter;
        if (c >= 49) return false;
        if (c >= 29) {
            num = 48 - c;
            den = 20;
        } else if (hf.pf < 160) {
            return false;
        } else if (hf.pf < 180) {
            num = hf.pf - 160;
            den = 20;
        }
    }
    for (int i = 0; i < 3; i++)
        levels[i] = num * kLevels[i] / den;
    return true;
}

void DrawStockRing(const HudFrame& hf) {
    const int S = g_maxStocks;
    if (S <= 0) return; // no slots to spread around the ring
    int a[3];
    if (!StockRingLevels(hf, a)) return;
    const PlayerState& act = *hf.active;
    const PlayerState& par = *hf.partner;
    int cx, cy;
    if (hf.tagSwitch) {
        int t = g_freezeTimer;
        cx = (int)(((t - 8) * par.x + (20 - t) * act.x) / 12);
        cy = (int)(((t - 8) * par.y + (20 - t) * act.y) / 12);
    } else {
        cx = (int)act.x;
        cy = (int)act.y;
    }
    const int f = hf.f;
    const int g = g_stockGauge;
    const int shift = hf.blocked ? 4 : 0; // a blocked ring shows its dim cells 4-7
    const float R = 85 + 4 * Wave(f);
    const double sparkAngle = FloorMod(17 * f, 256) * kAngleStep;
    for (int i = 0; i < S; i++) {
        int theta = FloorMod((255 / S) * i + f / 2, 256);
        int x = (int)(cx + R * (g_cosTable[theta] / 256.0f));
        int y = (int)(cy - R * (g_negSinTable[theta] / 256.0f) - 16) + hf.s;
        if (g >= 100 * (i + 1)) {
            Blend(BLEND_MODE_ADD, a[1]);
            PutInWorld(SheetCell(kSheetStockBall, 3 + shift), x, y, (double)0.6f, 0.0);
            Blend(BLEND_MODE_ADD, a[2]);
            PutInWorld(SheetCell(kSheetStockBall, FloorMod(f / 2 + i, 3) + shift), x, y, 0.5, sparkAngle);
        } else {
            Blend(BLEND_MODE_ADD, a[0]);
            // The growing ball is drawn even at scale 0.
            if (g >= 100 * i)
                PutInWorld(SheetCell(kSheetStockBall, 3 + shift), x, y, (g - 100 * i) * 0.005, 0.0);
            PutInWorld(SheetCell(kSheetStockBall, 1 + shift), x, y, 0.25, 0.0);
        }
    }
}

// ---------------------------------------------------------------- the top-left panel

void DrawPortraitPanel(const HudFrame& hf) {
    Blend(BLEND_MODE_ALPHA, 192);
    Put(SheetCell(kSheetPanel, 0), -hf.D, 5 - hf.h);
    Blend(BLEND_MODE_NONE, 255);
    Put(SheetCell(kSheetPortrait, hf.active->character), (int)(-6 * hf.k - hf.D), -hf.h);
}

int LifeWidth(int hp) {
    return Width(220 * hp / 500);
}
// The fill of a life share while its timer runs.
int ShareWidth(const PlayerState& p, int t) {
    return Width(((48 - t) * p.hp / 48 + p.shownHp) * 220 / 500);
}

void DrawPartnerBar(const HudFrame& hf) {
    const PlayerState& p = *hf.partner;
    const int f = hf.f;
    Slant bar = MakeSlant(kPartnerBar, 4 * hf.k - hf.D, 5 * hf.k - hf.h, 1);
    SpriteCell* fill = SheetCell(kSheetBar, 0);
    SetDrawTint(160, 160, 160);
    Blend(BLEND_MODE_NONE, 255);
    DrawSlantWhole(bar, SheetCell(kSheetBar, 1));
    int t = p.damageTrailTimer;
    if (t > 0 && p.hp >= p.shownHp) {
        Blend(BLEND_MODE_ALPHA, BlinkAlpha(f));
        DrawSlantPart(bar, 0, LifeWidth(p.hp), fill);
        Blend(BLEND_MODE_NONE, 255);
        DrawSlantPart(bar, 0, ShareWidth(p, t), fill);
    } else {
        DrawSlantPart(bar, 0, LifeWidth(p.hp), fill);
    }
    Blend(BLEND_MODE_ALPHA, OutlineAlpha(f));
    DrawSlantOutline(bar, MakeScreenColor(192, 224, 192));
    SetDrawTint(255, 255, 255);
}

Slant ActiveBar(const HudFrame& hf, int h) {
    return MakeSlant(kActiveBar, -4 * hf.k - hf.D, -5 * hf.k - h, 1);
}

void DrawActiveBar(const HudFrame& hf) {
    const PlayerState& p = *hf.active;
    const int f = hf.f;
    Slant bar = ActiveBar(hf, hf.h);
    SpriteCell* fill = SheetCell(kSheetBar, 0);
    Blend(BLEND_MODE_NONE, 255);
    DrawSlantWhole(bar, SheetCell(kSheetBar, 1));
    const int t = p.damageTrailTimer;
    const int filled = LifeWidth(p.hp);
    if (t > 0 && p.hp < p.shownHp) {
        // The life just lost blinks beyond the fill and shrinks as t runs down.
        Blend(BLEND_MODE_ALPHA, BlinkAlpha(f));
        DrawSlantPart(bar, filled, Width((p.shownHp - p.hp) * t / 48 * 220 / 500), fill);
    }
    if (t > 0 && p.hp >= p.shownHp) {
        Blend(BLEND_MODE_ALPHA, BlinkAlpha(f));
        DrawSlantPart(bar, 0, ShareWidth(p, t), fill);
    }
    Blend(BLEND_MODE_NONE, 255);
    DrawSlantPart(bar, 0, filled, fill);
    Blend(BLEND_MODE_ADD, (int)((Wave(FloorMod(f, 60) * 128 / 60) + 1) * 32));
    DrawSlantPart(bar, 0, filled, fill);
    Blend(BLEND_MODE_ALPHA, OutlineAlpha(f));
    DrawSlantOutline(bar, MakeScreenColor(224, 255, 224));
}

void DrawNamePlate(const HudFrame& hf) {
    Blend(BLEND_MODE_NONE, 255);
    if (hf.tagSwitch) {
        // The plate turns over: the leaving character's closes, the new one's opens.
        // Once the freeze is down to 8 the ordinary plate stands again.
        const int t = g_freezeTimer;
        const PlayerState* who;
        int q;
        if (t >= 15) {
            who = hf.partner;
            q = 10 * (20 - t);
        } else {
            who = hf.active;
            q = 10 * (t - 8);
        }
        float q6 = (float)q / 6.0f;
        PutStretched(SheetCell(kSheetNamePlate, who->character), 88 - hf.D, (int)(7 + q6 - hf.h), 266,
                     (int)(27 - q6 - hf.h));
        return;
    }
    SpriteCell* plate = SheetCell(kSheetNamePlate, hf.active->character);
    Put(plate, 88 - hf.D, 7 - hf.h);
    if (FloorMod(hf.f, 60) < 2) Put(plate, 88 - hf.D, 7 - hf.h); // the flash
}

struct GaugeLook {
    int fillAlpha;    // ALPHA of the whole fill
    int thousandsAdd; // ADD of the whole-thousands part
    bool extraLayer;  // the fill once more at ADD 16
    int lineAlpha;    // ALPHA of the dividers and the frame
};

void DrawSpecialGauge(const HudFrame& hf, int h, const GaugeLook& look) {
    Slant gauge = MakeSlant(kSpecialGauge, -hf.D, -h, 1);
    SpriteCell* cell = SheetCell(kSheetBar, 2);
    const int filled = 150 * g_specialGauge / 3000;
    Blend(BLEND_MODE_ALPHA, look.fillAlpha);
    DrawSlantPart(gauge, 0, filled, cell);
    Blend(BLEND_MODE_ADD, look.thousandsAdd);
    DrawSlantPart(gauge, 0, 50 * (g_specialGauge / 1000), cell);
    if (look.extraLayer) {
        Blend(BLEND_MODE_ADD, 16);
        DrawSlantPart(gauge, 0, filled, cell);
    }
    Blend(BLEND_MODE_ALPHA, look.lineAlpha);
    const int top = gauge.y[0], bottom = gauge.y[3];
    const ScreenColor dark = MakeScreenColor(112, 112, 128);
    const ScreenColor light = MakeScreenColor(224, 224, 255);
    DrawLineSegment(217 - hf.D, top, 211 - hf.D, bottom, dark, 1);
    DrawLineSegment(267 - hf.D, top, 261 - hf.D, bottom, dark, 1);
    DrawSlantOutline(gauge, light);
    DrawLineSegment(216 - hf.D, top, 210 - hf.D, bottom, light, 1);
    DrawLineSegment(266 - hf.D, top, 260 - hf.D, bottom, light, 1);
}

GaugeLook MainGaugeLook(int f) {
    int odd = FloorMod(f / 2, 2);
    return {108 + 24 * odd, 128 + FloorMod(f, 16) * 127 / 16, odd == 1, OutlineAlpha(f)};
}

// Whole stocks, a separator and the capacity; the dimmer row while a tag is blocked.
void DrawStockCount(const HudFrame& hf, int h) {
    const int row = hf.blocked ? 11 : 22;
    PutScaled(StockDigitCell(row + g_stockGauge / 100), 111 - hf.D, 50 - h, 1.0);
    PutScaled(StockDigitCell(row + 10), 127 - hf.D, 54 - h, 0.5);
    PutScaled(StockDigitCell(row + g_maxStocks), 138 - hf.D, 56 - h, 0.5);
}

// ---------------------------------------------------------------- the chain panels

// 0-3: below 10, 100, 1000 and above.
int DigitClass(int v) {
    return v < 10 ? 0 : v < 100 ? 1 : v < 1000 ? 2 : 3;
}
// 0-4: below 10, 100, 1000, 10000 and above.
int DamageDigitClass(int v) {
    return v < 10000 ? DigitClass(v) : 4;
}

void DrawChainCounter(const HudFrame& hf) {
    if (g_chainCount == 0) return;
    const int D = hf.D, o = hf.o;
    const int dgt = DigitClass(g_chainCount);
    const int T = g_chainTimer;
    const int slide = (int)((int64_t)T * T / 16);
    SpriteCell* label = SheetCell(kSheetChainLabel, 0);
    Blend(BLEND_MODE_ALPHA, 192 / o);
    PutStretched(SheetCell(kSheetPanel, 0), -100 - D, 80, 180 - D, 130);
    Blend(BLEND_MODE_ALPHA, 255 / o);
    DrawNumber(35 + 30 * dgt - slide - D, 104, g_chainCount, 0, 5);
    PutScaled(label, 81 + 30 * dgt - D, 105, 0.9);
    Blend(BLEND_MODE_ADD, (128 / o) * T / 16);
    // Quirk: the flash copy steps 28 per digit and takes the slide on its y.
    DrawNumber(35 + 28 * dgt - slide, 104 - D, g_chainCount, 0, 5);
    PutScaled(label, 81 + 30 * dgt - D, 105, 0.9);
}

void DrawLastChain(const HudFrame& hf) {
    const int T = g_chainEndTimer;
    if (g_chainCount != 0 || T == 0) return;
    const int D = hf.D, o = hf.o;
    const int a = 16 - T > 0 ? 16 - T : 0;
    const int m = 128 - T < 16 ? 128 - T : 16;
    const int64_t b = (int64_t)(16 - m) * (16 - m) * (16 - m);
    const int squeeze = a * 35 / 16 + (int)(b * 10 / 4096);
    const int lengthY = 96 + (int)(b * 8 / 4096);
    const int damageY = 122 - (int)(b * 4 / 4096);
    const int dl = DigitClass(g_lastChainLength);
    const int dd = DamageDigitClass(g_lastChainDamage);
    SpriteCell* lengthLabel = SheetCell(kSheetChainLabel, 1);
    SpriteCell* damageLabel = SheetCell(kSheetDamageLabel, 7);
    const double damageScale = (double)0.3f;
    auto drawLength = [&] {
        DrawNumber(35 + 30 * dl - 16 * a - D, lengthY, g_lastChainLength, 0, 6);
        PutScaled(lengthLabel, 81 + 30 * dl - 16 * a - D, lengthY + 1, 0.9);
    };
    auto drawDamage = [&] {
        DrawNumber(35 + 10 * dd - 16 * a - D, damageY, (uint64_t)(int64_t)g_lastChainDamage, 0, 8);
        PutScaled(damageLabel, 75 + 10 * dd - 16 * a - D, damageY + 1, damageScale);
    };
    Blend(BLEND_MODE_ALPHA, 192 / o);
    PutStretched(SheetCell(kSheetPanel, 0), -100 - D, 70 + squeeze, 180 - D, 140 - squeeze);
    Blend(BLEND_MODE_ALPHA, 255 / o);
    drawLength();
    Blend(BLEND_MODE_ALPHA, 224 / o);
    drawDamage();
    if (T > 104) {
        Blend(BLEND_MODE_ADD, (T - 104) * (224 / o) / 24);
        drawLength();
        Blend(BLEND_MODE_ADD, (T - 104) * (192 / o) / 24);
        drawDamage();
    }
}

void DrawChainBonusMarks(const HudFrame& hf) {
    for (int k = 0; k < 5; k++) {
        const int m = g_chainBonusMarks[k];
        if (m == 0) continue;
        const int t = g_chainBonusMarkTimers[k];
        int offset = t < 12 ? (12 - t) * (12 - t) / 5 : t < 240 ? 0 : (t - 240) * (t - 240) / 4;
        double fade = t < 240 ? 1.0 : (255 - t) * 0.0625;
        SpriteCell* cell = SheetCell(kSheetChainMark, m - 1);
        const int x = 96 - offset - hf.D, y = 160 + 18 * k;
        Blend(BLEND_MODE_ALPHA, (int)((224 / hf.o) * fade));
        PutScaled(cell, x, y, 1.0);
        PutScaled(cell, x, y, 1.0);
        Blend(BLEND_MODE_ADD, (int)((FloorMod(hf.f / 2, 2) * 64 / hf.o) * fade));
        PutScaled(cell, x, y, 1.0);
    }
}

// ---------------------------------------------------------------- the top-right panel

int64_t AreaClock(int pf) {
    int64_t t = g_areaClearTime != 0 ? g_areaClearTime : (pf - 260 > 0 ? pf - 260 : 0);
    if (g_bossRush) t += g_runTime;
    return t;
}

int BonusRank(uint32_t full) {
    static const uint32_t kAbove[5] = {600000, 300000, 150000, 60000, 20000};
    for (int i = 0; i < 5; i++)
        if (full > kAbove[i]) return 5 - i;
    return 0;
}

void DrawTimeSeparators(int D, int y) {
    SpriteCell* sep = SheetCell(kSheetSeparator, 1);
    PutScaled(sep, 719 + D, y, 0.75);
    PutScaled(sep, 755 + D, y, 0.75);
}

void DrawAreaPanel(const HudFrame& hf) {
    const int D = hf.D, h = hf.h, f = hf.f;
    Blend(BLEND_MODE_ALPHA, 192);
    PutMirrored(SheetCell(kSheetPanel, 0), 500 + D, 5 - h);
    Blend(BLEND_MODE_NONE, 255);
    PutScaled(SheetCell(kSheetPanelText, 3), 700 + D, 22 - h, 0.75);
    DrawNumber(750 + D, 22 - h, (uint64_t)g_stage, 0, 4);
    PutScaled(SheetCell(kSheetSeparator, 2), 765 + D, 22 - h, 0.75);
    DrawNumber(780 + D, 22 - h, (uint64_t)g_area, 0, 4);
    PutScaled(SheetCell(kSheetPanelText, 4), 669 + D, 46 - h, 0.75);
    DrawTimeSeparators(D, 46 - h);
    DrawFrameClock(780 + D, 46 - h, (uint64_t)AreaClock(hf.pf), 1);
    if (g_practiceMode) {
        Blend(BLEND_MODE_ALPHA, (50 - FloorMod(f, 50)) * 255 / 50);
        Put(SheetCell(kSheetPractice, 0), 726 + D, 88);
        return;
    }
    // The bonus rows stay put while the top panels slide up.
    SpriteCell* rank = SheetCell(kSheetRank, BonusRank(g_areaBonusFull));
    Blend(BLEND_MODE_NONE, 255);
    PutScaled(rank, 716 + D, 88, 0.5);
    Blend(BLEND_MODE_ADD, (int)((Wave(4 * f) + 1) * 32));
    PutScaled(rank, 716 + D, 88, 0.5);
    Blend(BLEND_MODE_ALPHA, 160);
    Put(SheetCell(kSheetBonusBack, 0), 670 + D, 100);
    for (int pass = 0; pass < 2; pass++) {
        if (pass == 0)
            Blend(BLEND_MODE_NONE, 255);
        else
            Blend(BLEND_MODE_ADD, FloorMod(f / 4, 2) * 56);
        PutScaled(SheetCell(kSheetPanelText, 7), 665 + D, 110, 0.75);
        DrawNumber(780 + D, 110, (uint64_t)g_areaBonus * 10, 7, 7);
    }
}

int PhaseIconCount(int stage) {
    if (stage == 6) return 5;
    if (stage >= 2 && stage <= 4) return 4;
    return 3;
}

void DrawPhaseIcons(const HudFrame& hf, int n, int y, int spentAdd, int liveAdd) {
    const int phasesLeft = g_enemySlots[0].phasesLeft;
    const double sparkAngle = FloorMod(17 * hf.f, 256) * kAngleStep;
    for (int i = 1; i <= n; i++) {
        const int x = 698 + hf.D - 24 * (i - 1);
        if (i > phasesLeft) {
            Blend(BLEND_MODE_ADD, spentAdd);
            PutScaled(SheetCell(kSheetStockBall, 5), x, y, 0.25);
        } else {
            Blend(BLEND_MODE_ADD, liveAdd);
            PutScaled(SheetCell(kSheetStockBall, 7), x, y, 0.5);
            PutScaled(SheetCell(kSheetStockBall, 4 + FloorMod(hf.f / 2 + i - 1, 3)), x, y, 0.5, sparkAngle);
        }
    }
}

// Background and fill of the boss's life bar, which grows leftward from
// x 700. Without a life total it has nothing to fill.
void DrawBossBarBody(const Slant& bar, int f, bool withTrail, int mode, int param) {
    const EnemySlot& boss = g_enemySlots[0];
    SpriteCell* fill = SheetCell(kSheetBar, 0);
    DrawSlantWhole(bar, SheetCell(kSheetBar, 1));
    if (boss.maxHp <= 0) return;
    const int hp = boss.hp < 0 ? 0 : boss.hp;
    const int filled = 220 * hp / boss.maxHp;
    const int t = boss.damageTrailTimer;
    if (withTrail && t > 0 && hp < boss.shownHp) {
        Blend(BLEND_MODE_ALPHA, BlinkAlpha(f));
        DrawSlantPart(bar, filled, Width((boss.shownHp - hp) * t / 48 * 220 / boss.maxHp), fill);
        Blend(mode, param);
    }
    DrawSlantPart(bar, 0, filled, fill);
}

Slant BossBar(const HudFrame& hf, int h) {
    return MakeSlant(kBossBar, hf.D, -h, -1);
}

void DrawBossPanel(const HudFrame& hf) {
    const int D = hf.D, h = hf.h, f = hf.f;
    const EnemySlot& boss = g_enemySlots[0];
    Blend(BLEND_MODE_ALPHA, 192);
    PutMirrored(SheetCell(kSheetPanel, 0), 420 + D, 5 - h);
    // The bar and the name follow the plate's blend; only the final boss's pulses.
    int mode = BLEND_MODE_NONE, param = 255;
    if (g_stage == 6) {
        mode = BLEND_MODE_ALPHA;
        param = (int)(160 + 64 * Wave(f));
    }
    Blend(mode, param);
    if (g_stage == 5)
        PutMirrored(SheetCell(kSheetPortrait, boss.type - 29), 680 + D, -h);
    else
        Put(SheetCell(kSheetBossPlate, g_stage - 1), 680 + D, -h);
    Slant bar = BossBar(hf, h);
    DrawBossBarBody(bar, f, true, mode, param);
    DrawSlantOutline(bar, MakeScreenColor(224, 255, 224));
    SpriteCell* name;
    int x = 534 + D;
    if (g_stage == 5) {
        // The stage-5 boss is the character missing from the pair.
        int pair = GetPairIndex(g_players[0].character, g_players[1].character);
        name = SheetCell(kSheetNamePlate, 2 - pair);
        x += 16 * pair;
    } else {
        name = SheetCell(kSheetBossName, g_stage - 1);
    }
    Put(name, x, 7 - h);
    if (FloorMod(f, 60) < 2) Put(name, x, 7 - h);
    DrawPhaseIcons(hf, PhaseIconCount(g_stage), 49 - h, 160, 192);
}

// ---------------------------------------------------------------- the faint copy

// While the top panels slide up, a faint copy stays where they were.
void DrawFaintCopy(const HudFrame& hf) {
    const int f = hf.f;
    SetDrawTint(255, 255, 255);
    Slant bar = ActiveBar(hf, 0);
    Blend(BLEND_MODE_ALPHA, 64);
    DrawSlantWhole(bar, SheetCell(kSheetBar, 1));
    DrawSlantPart(bar, 0, LifeWidth(hf.active->hp), SheetCell(kSheetBar, 0));
    Blend(BLEND_MODE_ALPHA, FaintOutlineAlpha(f));
    DrawSlantOutline(bar, MakeScreenColor(224, 255, 224));
    GaugeLook look{32 + 8 * FloorMod(f / 2, 2), 32 + FloorMod(f, 30) * 18 / 30, false, FaintOutlineAlpha(f)};
    DrawSpecialGauge(hf, 0, look);
    Blend(BLEND_MODE_ALPHA, 48);
    DrawStockCount(hf, 0);
    if (g_bossStage > 0) {
        Slant bossBar = BossBar(hf, 0);
        Blend(BLEND_MODE_ALPHA, 64);
        DrawBossBarBody(bossBar, f, false, BLEND_MODE_ALPHA, 64);
        Blend(BLEND_MODE_ALPHA, FaintOutlineAlpha(f));
        DrawSlantOutline(bossBar, MakeScreenColor(224, 255, 224));
        // Quirk: the faint icons count 3 only on stage 1, 4 everywhere else.
        DrawPhaseIcons(hf, g_stage == 1 ? 3 : 4, 49, 24, 32);
    } else {
        Blend(BLEND_MODE_ALPHA, 128);
        DrawTimeSeparators(hf.D, 46);
        DrawFrameClock(780 + hf.D, 46, (uint64_t)AreaClock(hf.pf), 1);
    }
}

// ---------------------------------------------------------------- the countdown and the bottom bar

// The seconds left of the final boss's 4000-frame attack.
void DrawFinalBossCountdown() {
    const EnemySlot& boss = g_enemySlots[0];
    if (g_stage != 6 || boss.action != 14 || boss.work0 != 1 || !g_bossPhase.active) return;
    const int left = 4000 - boss.age;
    int seconds = left / 60;
    if (seconds < 0) seconds = 0; // an overrun would show ten nines
    Blend(BLEND_MODE_NONE, 255);
    DrawNumber(411, 35, (uint64_t)seconds, 1, 6);
    Blend(BLEND_MODE_ADD, left % 60 * 160 / 60);
    DrawNumber(411, 35, (uint64_t)seconds, 1, 6);
}

void DrawBottomBar() {
    const ScreenColor black = MakeScreenColor(0, 0, 0);
    if (g_practiceMode) {
        Blend(BLEND_MODE_ALPHA, 128);
        DrawBoxCam(0, 560, 800, 600, black, 1, 0);
        const ScreenColor white = MakeScreenColor(255, 255, 255);
        DrawTextFormat(30, 565, white, "   Chain:[%4d]", (int)g_practicePanelChain);
        DrawTextFormat(180, 565, white, "   Damage:[%5d]", (int)g_practicePanelDamage);
        DrawTextFormat(350, 565, white, "   補正率:[%3.2f]", (double)g_practicePanelCorrection);
        DrawTextFormat(30, 581, white, "   CP基数:[%4d]", (int)g_practicePanelCpBase);
        DrawTextFormat(180, 581, white, "   CP合計:[%5d]", (int)g_practicePanelCpTotal);
        DrawTextFormat(350, 581, white, "   Item合計:[%4d]", (int)g_practicePanelItems);
        return;
    }
    Blend(BLEND_MODE_ALPHA, 128);
    DrawBoxCam(0, 570, 800, 588, black, 1, 0);
    Blend(BLEND_MODE_NONE, 255);
    Put(SheetCell(kSheetPanelText, 0), 5, 564);
    DrawNumber(241, 580, g_score, 9, 2);
    DrawNumber(257, 580, 0, 0, 2); // the score counts tens: a fixed last zero
    Put(SheetCell(kSheetSeparator, 0), 267, 568);
    DrawNumber(438, 580, g_hiScore, 9, 3);
    DrawNumber(454, 580, 0, 0, 3);
    Put(SheetCell(kSheetPanelText, 1), 560, 564);
    DrawNumber(656, 580, g_continues, 0, 2);
}

} // namespace

void DrawHud() {
    if (g_areaEndCounter >= 162) return; // the results have the screen
    const HudFrame hf = MakeHudFrame();
    SetDrawFilterMode(SAMPLING_BILINEAR);
    DrawStunPie(hf);
    DrawStockRing(hf);
    DrawPortraitPanel(hf);
    DrawPartnerBar(hf);
    if (g_hudSlide > 0) DrawFaintCopy(hf);
    SetDrawTint(255, 255, 255);
    DrawActiveBar(hf);
    DrawNamePlate(hf);
    DrawSpecialGauge(hf, hf.h, MainGaugeLook(hf.f));
    Blend(BLEND_MODE_NONE, 255);
    DrawStockCount(hf, hf.h);
    DrawChainCounter(hf);
    DrawLastChain(hf);
    DrawChainBonusMarks(hf);
    if (g_bossStage > 0)
        DrawBossPanel(hf);
    else
        DrawAreaPanel(hf);
    DrawFinalBossCountdown();
    DrawBottomBar();
    Put(SheetCell(kSheetPanelText, 2), 690, 564);
    Blend(BLEND_MODE_NONE, 255);
    DrawNumber(780, 580, (uint64_t)CountFramesPerSecond(), 0, 2);
}
