// The boss area's intro overlays: a red warning, then the boss card with
// its red panel, two scrolling tape strips and the boss's title, name and
// text lines, each fading in, holding and collapsing. Everything follows
// from the intro clock; nothing is kept from frame to frame.
#include "stage/draw_wrappers.h"
#include "stage/sequence_draw.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"

namespace {

constexpr int kIntroQuiet = 96; // nothing is drawn up to this intro frame
constexpr int kCardLast = 461;  // the last card frame T that draws

void Blend(int mode, int param) {
    SetBlendMode(mode, param);
}

// Red fills multiply: they keep 224/255 of the red and clear green and blue.
void FillRed(int x1, int y1, int x2, int y2) {
    DrawRectangle(x1, y1, x2, y2, MakeScreenColor(224, 0, 0), 1);
}

// ---------------------------------------------------------------- warning

void DrawWarningRed(int f) {
    int top, bottom;
    if (f <= 143) {
        top = 0;
        bottom = 600;
    } else if (f <= 159) {
        top = 190 - 2 * (160 - f) * (160 - f);
        bottom = 410 + 2 * (160 - f) * (160 - f);
    } else if (f <= 359) {
        top = 190;
        bottom = 410;
    } else if (f <= 367) {
        top = 300 - (368 - f) * 110 / 8;
        bottom = 300 + (368 - f) * 110 / 8;
    } else {
        return;
    }
    Blend(BLEND_MODE_MULTIPLY, 255);
    FillRed(0, top, 800, bottom);
}

void DrawWarningBurst(int f, SpriteCell* cell) {
    if (f > 127) return;
    // The burst shivers by the two frame counters.
    int x = 398 + SequenceFloorMod(SequenceFloorMod(13 * (int64_t)g_modeFrame, 17) + 17 * (int64_t)f, 5);
    int y = 278 + SequenceFloorMod(SequenceFloorMod(13 * (int64_t)g_frameCount, 17) + 17 * (int64_t)f, 5);
    Blend(BLEND_MODE_ADD, (128 - f) * 255 / 32);
    DrawSequenceSprite(x, y, 1 + (f - 96) * 0.01f, cell);
    DrawSequenceSprite(x, y, 1 + (f - 96) * 0.03f, cell);
    Blend(BLEND_MODE_ADD, (128 - f) * 96 / 32);
    DrawSequenceSprite(x, y, 1 + (f - 96) * 0.2f, cell);
}

void DrawWarningSign(int f, SpriteCell* cell) {
    if (f <= 349) {
        Blend(BLEND_MODE_NONE, 255);
        DrawSequenceSprite(400, 280, 1.0, cell);
        // A halo that grows and fades every 64 frames.
        int m = (f - 96) % 64;
        Blend(BLEND_MODE_ADD, 64 - m);
        DrawSequenceSprite(400, 280, 1 + m * 0.005f, cell);
    } else if (f <= 357) {
        // Pulled into a widening, thinning bar.
        Blend(BLEND_MODE_ALPHA, (358 - f) * 255 / 8);
        DrawSequenceRect(400, 280, 680 + (f - 350) * 1400 / 8, 16 * (358 - f), 0, cell);
    }
}

void DrawWarningCaption(int f) {
    if (f < 140 || f > 357) return;
    if (f <= 171)
        Blend(BLEND_MODE_ALPHA, (f - 140) * 255 / 32);
    else if (f <= 325)
        Blend(BLEND_MODE_NONE, 255);
    else
        Blend(BLEND_MODE_ALPHA, (358 - f) * 255 / 32);
    DrawSequenceSprite(400, 355, 1.0, SequenceCell(kSheetBossEffect0 + 1, 0));
}

void DrawWarning(int f) {
    int sheet = g_stage == 5 ? kSheetBossEffect0 + 3 : kSheetBossEffect0;
    DrawWarningRed(f);
    DrawWarningBurst(f, SequenceCell(sheet, 1));
    DrawWarningSign(f, SequenceCell(sheet, 0));
    DrawWarningCaption(f);
}

// ---------------------------------------------------------------- card

struct CardLine {
    SpriteCell* cell;
    int x, y;
    int start; // the first frame of its hold
    bool glow;
};

void DrawCardLine(int t, const CardLine& line) {
    const int s = line.start;
    if (t < s - 12 || t >= s + 152) return;
    if (t < s) {
        Blend(BLEND_MODE_ADD, (t - s + 12) * 255 / 12);
        DrawSequenceSprite(line.x, line.y, 1 + (s - t) * 0.05f, line.cell);
    } else if (t < s + 140) {
        Blend(BLEND_MODE_ADD, 255);
        DrawSequenceSprite(line.x, line.y, 1.0, line.cell);
        if (line.glow && t < s + 24) {
            Blend(BLEND_MODE_ADD, (s + 24 - t) * 160 / 24);
            DrawSequenceSprite(line.x, line.y, 1 + (t - s) * 0.01, line.cell);
        }
    } else {
        // The line stretches out sideways and flattens to nothing.
        Blend(BLEND_MODE_ADD, (s + 152 - t) * 255 / 12);
        DrawSequenceRect(line.x, line.y, line.cell->width + 100 * (t - s - 140),
                         (s + 152 - t) * line.cell->height / 12, 0, line.cell);
    }
}

void DrawCardStrips(int t) {
    SpriteCell* tape = SequenceCell(kSheetBossEffect0 + 2, 0);
    int m = 2 * (t % 400);
    int v = t < 24 ? 2 * (24 - t) * (24 - t) : t < 450 ? 0 : -2 * (t - 450) * (t - 450);
    DrawSpriteStretchedCam(m, 4 + v, m + 800, 116 + v, tape, 1, 0);
    DrawSpriteStretchedCam(m - 800, 4 + v, m, 116 + v, tape, 1, 0);
    // The bottom strip runs the other way and upside down: its first corner
    // is the lower one.
    DrawSpriteStretchedCam(-m, 596 - v, 800 - m, 484 - v, tape, 1, 0);
    DrawSpriteStretchedCam(800 - m, 596 - v, 1600 - m, 484 - v, tape, 1, 0);
}

void DrawCard(int f, int t) {
    ScreenColor panel = MakeScreenColor((int)(192 + 30 * SequenceWave(2 * f)), 0, 0);
    // Set on every call once the card has started, even after it has gone.
    Blend(BLEND_MODE_MULTIPLY, 255);

    // The card stands on the right half on stages 2 and 4, then slides left.
    int e = 0, d = 100;
    if (g_stage == 2 || g_stage == 4)
        e = t < 212 ? 300 : t < 228 ? (228 - t) * (228 - t) * 300 / 256 : 0;
    else if (g_stage == 1)
        d = 0;

    if (t > kCardLast) return;
    int x1 = 50 + e, x2 = 450 + e;
    if (t < 24) {
        x1 += 200 * (24 - t) / 24;
        x2 -= 200 * (24 - t) / 24;
    } else if (t >= 450) {
        x1 += 200 * (t - 450) / 12;
        x2 -= 200 * (t - 450) / 12;
    }
    DrawRectangle(x1, 0, x2, 600, panel, 1);
    DrawCardStrips(t);

    const CardLine head[3] = {
        {SequenceCell(FontSheet(10), 0), 250 + e, 260 - d / 4, 40, false},
        {SequenceCell(kSheetFontBossName, 0), 250 + e, 300 - d / 5, 60, true},
        {SequenceCell(kSheetFontBossName, 1), 250 + e, 340 - d / 5, 65, true},
    };
    DrawCardLine(t, head[0]);
    DrawCardLine(t, head[1]);
    if (g_stage != 1) DrawCardLine(t, head[2]); // stage 1's boss has a one-line name
    DrawCardLine(t, {SequenceCell(FontSheet(10), 1), 250, 190, 240, false});
    for (int k = 0; k < 5; k++)
        DrawCardLine(t, {SequenceCell(kSheetFontBossText, k), 250, 250 + 44 * k, 260 + 5 * k, true});
}

} // namespace

void DrawBossIntro() {
    int f = g_bossIntroFrame;
    if (g_bossStage == 0 || f <= kIntroQuiet) return;
    if (g_stage != 6) DrawWarning(f);
    if (f > g_bossCardStartFrame) DrawCard(f, f - g_bossCardStartFrame);
}
