// The presentations of the running specials and boss phase, drawn over the
// scene in screen space: the name banners of the swap and the revive, the
// full cut-in of a character's special move, and a boss phase's burst, boss
// pictures, name plate and falling bonus. Everything is timed by the slots'
// holds and by the dark and dim timers; nothing here changes game state.
// The tint the renderer left in force stays as it is.
#include "boss/boss.h"
#include "enemy/enemy.h"
#include "player/player.h"
#include "shell/shell.h"
#include "stage/draw_wrappers.h"
#include "stage/number_draw.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"

namespace {

// Sheet numbers in the sheet table.
constexpr int kSheetSpecialLight = 57;    // p_ef_57
constexpr int kSheetSpecialFlare = 58;    // p_ef_58
constexpr int kSheetPlateStrip = 179;     // spef_00
constexpr int kSheetBurstBar = 180;       // spef_01
constexpr int kSheetBurstGlare = 181;     // spef_02
constexpr int kSheetBurstRing = 182;      // spef_03
constexpr int kSheetPhasePlate = 183;     // spn
constexpr int kSheetMovePlate = 184;      // spnp
constexpr int kSheetBanner = 185;         // f_ef_00
constexpr int kSheetBannerStrip = 186;    // f_ef_01
constexpr int kSheetLabels = 208;         // font_03
constexpr int kSheetPhasePlateGlow = 226; // font_bs

constexpr double kAngleStep = 0.0245436875; // radians per 1/256 of a turn

// A cell of a sheet, or null past the sheet's grid (font_bs has no glow for
// the cut-in-only phase): a null cell draws nothing.
SpriteCell* SheetCell(int sheet, int cell) {
    if (cell < 0 || cell >= SHEET_CELLS || cell >= g_sheetTable[sheet].cellCount) return nullptr;
    return &g_spriteSheets[sheet][cell];
}

// The boss picture of the area, or null outside the four.
SpriteCell* BossCutIn(int b) {
    return b >= 0 && b < 4 ? &g_bossCutIns[b] : nullptr;
}

void Alpha(int a) {
    SetBlendMode(BLEND_MODE_ALPHA, a);
}
void Add(int a) {
    SetBlendMode(BLEND_MODE_ADD, a);
}
void Solid() {
    SetBlendMode(BLEND_MODE_NONE, 255);
}

// Centred at (x, y) in screen space unless `camera`.
void Draw(SpriteCell* cell, int x, int y, double scale = 1.0, double angle = 0.0, int mirror = 0,
          int camera = 0) {
    if (!cell) return;
    DrawSpriteRotatedCam(x, y, scale, angle, cell, 1, mirror, camera);
}

int Cube(int v) {
    return v * v * v;
}

// ---------------------------------------------------------------- burst layers

// The burst behind a cut-in, driven by timer D (the dark timer of a screen
// special, divisor 3; the dim timer of a boss phase, divisor 2).
void DrawBurstRingAndFlash(int D, int q) {
    int r = (D / q) % 2;
    if (3 < D && D < 44) {
        SpriteCell* ring = SheetCell(kSheetBurstRing, 0);
        if (D < 28) {
            Add(r * 96 + 64);
            Draw(ring, 400, 300, 2 + r * 0.1);
            Add((r + 1) * 32);
            Draw(ring, 400, 300, 2 + r * 0.12, 3.141592);
        } else {
            Add(r * 96 + 64);
            Draw(ring, 400, 300, 2 + ((D - 28) + r) * 0.1);
            int r2 = (D / 2) % 2; // the second pass flickers on halves whatever the divisor
            Add((r2 + 1) * 32);
            Draw(ring, 400, 300, 2 + (D - 28) * 0.14 + r * 0.12, 3.141592);
        }
    }
    if (D < 8) {
        Add((8 - D) * 20);
        DrawBoxCam(0, 0, 800, 600, g_colourWhite, 1, 0);
    }
}

void DrawBurstGlareAndBars(int D) {
    if (D < 48) {
        SpriteCell* glare = SheetCell(kSheetBurstGlare, 0);
        // A shaking offset from the timer and the frame.
        int n = (D * 17 % 7 + 7) * D + (int)((int64_t)g_modeFrame * 13 % 17);
        Add(D < 17 ? 224 : (48 - D) * 224 / 32);
        int o = n % (D / 2 + 1) - D / 4;
        Draw(glare, 400 + o, 300 + o, 0.7 + D * 0.03);
        Add((32 - D) * 96 / 32);
        o = n % (2 * D + 1) - D;
        Draw(glare, 400 + o, 300 + o, 0.7 + D * 0.08);
    }
    if (D >= 128) return;
    SpriteCell* bar = SheetCell(kSheetBurstBar, 0);
    static const double kAngles[8] = {4.712388, 4.712388, 1.570796, 1.570796,
                                      3.141592, 3.141592, 6.283184, 6.283184};
    int l = 4 * D;
    if (l > 800) l = 0;
    // Two bars on each edge scroll along it by l. They rush in from outside
    // over the first 24 frames, then drift slowly outward and fade.
    int in;
    if (D < 24) {
        Add(255);
        in = 3 * (24 - D) * (24 - D);
    } else {
        Add(D < 97 ? 255 : (128 - D) * 255 / 32);
        in = -((D - 24) / 8);
    }
    const int x[8] = {750 - in, 750 - in, 50 + in, 50 + in, 400 + l, l - 400, 400 - l, 1200 - l};
    const int y[8] = {300 + l, l - 500, 300 - l, 1100 - l, 50 + in, 50 + in, 550 - in, 550 - in};
    for (int c = 0; c < 8; c++)
        Draw(bar, x[c], y[c], 1.0, kAngles[c]);
}

// ---------------------------------------------------------------- boss phase

// The boss picture by boss stage and phases left.
int BossPictureIndex(int bossStage, int p) {
    switch (bossStage) {
    case 1: return p == 1 ? 1 : 0;
    case 2: return p == 3 ? 0 : 1;
    case 3: return p == 2 ? 2 : (p > 2 ? 1 : 0);
    case 4: return p == 4 ? 2 : (p == 3 ? 3 : (p < 3 ? 1 : 0));
    default: return 0;
    }
}

void DrawFinalBossPicture(SpriteCell* picture, int h) {
    if (h >= 93) {
        Alpha((128 - h) * 112 / 36);
        int dx = Cube(h - 92) / 80;
        Draw(picture, 400 + dx, 300);
        Draw(picture, 400 - dx, 300);
    } else if (h >= 49) {
        Alpha(224);
        Draw(picture, 400, 300);
        Alpha(128);
        Draw(picture, 400, 300, 1 + (92 - h) * 0.0001);
    } else {
        Alpha(h * 224 / 48);
        Draw(picture, 400, 300, 1 + (48 - h) * 0.018);
        Add(h * 128 / 48);
        Draw(picture, 400, 300, 1 + (92 - h) * 0.0001 + (48 - h) * 0.025);
    }
}

// The pictures slide in from the sides, drift slowly and leave the way they came.
void DrawBossPictures(int h) {
    int p = g_enemySlots[0].phasesLeft;
    SpriteCell* picture = BossCutIn(BossPictureIndex(g_bossStage, p));
    if (g_stage == 6) {
        if (g_bossPhase.kind != BOSS_PHASE_CUTIN_ONLY) DrawFinalBossPicture(picture, h);
        return;
    }
    bool two = (g_stage == 2 && p % 3 == 1) || (g_stage == 4 && p < 3);
    int e = two ? 200 : 0;
    int alpha, x, xMirrored;
    if (h >= 97) {
        int d = (h - 96) * (h - 96);
        alpha = (128 - h) * 7;
        x = 500 + e + d;
        xMirrored = 300 - e - d;
    } else if (h >= 49) {
        alpha = 224;
        x = 500 + e - (96 - h) / 4;
        xMirrored = 300 - e + (96 - h) / 4;
    } else {
        int d = (48 - h) * (48 - h);
        alpha = h * 224 / 48;
        x = 500 + e - d - (96 - h) / 4;
        xMirrored = 300 - e + d + (96 - h) / 4;
    }
    Alpha(alpha);
    Draw(picture, x, 300);
    if (two) Draw(BossCutIn(0), xMirrored, 300, 1.0, 0.0, 1);
}

// The phase's name shoots in from the left, waits, then rises to the top
// right while its strip slides in from the right.
void DrawPhasePlate(int k, int h) {
    SpriteCell* plate = SheetCell(kSheetPhasePlate, k);
    SpriteCell* strip = SheetCell(kSheetPlateStrip, 0);
    if (h >= 97) {
        int x = 3419 - 30 * h;
        Alpha((128 - h) * 255 / 32);
        Draw(plate, x, 500, 1 + (h - 96) * 0.2);
        Draw(plate, x, 500, 1 + (h - 96) * 0.21);
        Draw(plate, x, 500, 1 + (h - 96) * 0.22);
        SpriteCell* glow = SheetCell(kSheetPhasePlateGlow, k);
        Add((h - 96) * 255 / 32);
        Draw(glow, x, 500, 1 + (h - 96) * 0.2);
        Draw(glow, x, 500, 1 + (h - 96) * 0.21);
    } else if (h >= 33) {
        Solid();
        Draw(plate, 539, 500);
    } else {
        Solid();
        Draw(plate, 539, 85 + h * h * 415 / 1024);
        Alpha(160);
        Draw(strip, 670 + h * h * 320 / 1024, 100);
    }
}

void DrawPhaseBonus(int h) {
    int s = h * h * 320 / 1024;
    Solid();
    Draw(SheetCell(kSheetLabels, 7), 665 + s, 110, 0.75);
    DrawNumber(780 + s, 110, (uint64_t)g_bossPhase.bonus * 10, 7, 7);
}

// ---------------------------------------------------------------- name banners

void DrawNameBanner(SpecialSlot* slot, int which) {
    int h = slot->hold;
    SpriteCell* banner = SheetCell(kSheetBanner, 10 + which);
    if (h > 72) {
        Add((h - 72) * 255 / 24);
        SpriteCell* strip = SheetCell(kSheetBannerStrip, which);
        if (strip) DrawSpriteStretchedCam(0, 84, 800, 116, strip, 1, 0);
    }
    if (h >= 81) {
        Alpha((96 - h) * 255 / 16);
        Draw(banner, 400 - Cube(h - 80) / 16, 100);
    } else if (h <= 16) {
        Alpha(h * 255 / 16);
        Draw(banner, 400 + Cube(16 - h) / 16, 100);
    } else {
        Alpha(255);
        Draw(banner, 400, 100);
        if (h >= 65) {
            Add((h - 64) * 2);
            Draw(banner, 400, 100, 1 + (80 - h) * 0.1);
            Add((h - 64) * 8);
            Draw(banner, 400, 100, 1 + (80 - h) * 0.02);
        }
    }
}

int FloorMod(int a, int m) {
    int r = a % m;
    return r < 0 ? r + m : r;
}

} // namespace

void DrawSwapSpecialBanner(SpecialSlot* slot) {
    if (slot->hold > 95) return;
    DrawNameBanner(slot, 0);
}

// Quirk: unlike the swap banner it has no entry wait, so in its first frame
// (hold 96) the strip shows at full strength under a banner at alpha 0.
void DrawReviveBanner(SpecialSlot* slot) {
    DrawNameBanner(slot, 1);
}

void DrawScreenSpecialCutIn(SpecialSlot* slot, int i) {
    if (!slot->active || i < 0 || i > 1) return;
    const PlayerState& P = g_players[i];
    int h = slot->hold;
    int D = g_darkTimer;
    DrawBurstRingAndFlash(D, 3);

    // The light at the character as its special starts, through the camera.
    int px = (int)P.x, py = (int)P.y - 16;
    if (92 < h && h < 109) {
        Add(h - 92 < 9 ? (h - 92) * 192 / 8 : 192);
        Draw(SheetCell(kSheetSpecialFlare, 0), px, py, 0.2 + (h - 92) * (h - 92) * 0.0234375, 0.0, 0, 1);
    }
    if (h > 104) {
        Add(h < 117 ? (h - 104) * 224 / 12 : 224);
        double angle = (256 - FloorMod(2 * P.hp, 256)) * kAngleStep;
        Draw(SheetCell(kSheetSpecialLight, 0), px, py, 0.8 + (128 - h) * 0.05, angle, 0, 1);
    }

    // The character's large picture slides in from the left and swells as it fades.
    SpriteCell* picture = &g_playerCutIns[i][1];
    if (h >= 97) {
        Alpha((128 - h) * 7);
        Draw(picture, 400 - (h - 96) * (h - 96), 300);
    } else if (h >= 49) {
        Alpha(224);
        Draw(picture, 400 + (96 - h) / 4, 300);
    } else if (h >= 37) {
        Alpha((h - 36) * 224 / 12);
        Draw(picture, 400 + (96 - h) / 4, 300, 1 + (48 - h) * 0.2);
    }

    DrawBurstGlareAndBars(D);

    // The move's name plate slides in from the right and stays for the whole special.
    SpriteCell* plate = SheetCell(kSheetMovePlate, P.character);
    SpriteCell* strip = SheetCell(kSheetPlateStrip, 0);
    int y = 520 + 30 * i;
    if (h >= 97) {
        int x = 30 * h - 2711;
        Alpha((128 - h) * 255 / 32);
        Draw(plate, x, y, 1 + (h - 96) * 0.2);
        Draw(plate, x, y, 1 + (h - 96) * 0.21);
        Draw(plate, x, y, 1 + (h - 96) * 0.22);
    } else {
        Solid();
        Draw(plate, 169, y);
        Alpha(160);
        int slide = h >= 65 ? (h - 64) * (h - 64) * 320 / 1024 : 0;
        Draw(strip, 130 - slide, 535 + 30 * i, 1.0, 0.0, 1);
    }
}

void DrawSpecialSlots() {
    for (int i = 0; i < 2; i++) {
        SpecialSlot* slot = &g_specialSlots[i];
        if (!slot->active) continue;
        switch (slot->kind) {
        case SPECIAL_SWAP: DrawSwapSpecialBanner(slot); break;
        case SPECIAL_REVIVE: DrawReviveBanner(slot); break;
        default: DrawScreenSpecialCutIn(slot, i); break;
        }
    }
    if (!g_bossPhase.active) return;
    int h = g_bossPhase.hold;
    DrawBurstRingAndFlash(g_dimTimer, 2);
    if (h != 0) DrawBossPictures(h);
    DrawBurstGlareAndBars(g_dimTimer);
    DrawPhasePlate(g_bossPhase.kind, h);
    if (h <= 32) DrawPhaseBonus(h);
}
