// Screen-space sequences over the stage: curtains, title and stage cards,
// area results, the final boss's cards and the phase-bonus popup. Each one
// is a pure function of its counter.
#include <iterator>

#include "enemy/enemy.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "stage/loading_indicator.h"
#include "stage/number_draw.h"
#include "stage/sequence_draw.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"

// Returns null when either the sheet or the cell number falls outside the table, so every
// DrawSequence helper below quietly skips that draw instead of indexing out of range.
SpriteCell* SequenceCell(int sheet, int cell) {
    if (sheet < 0 || sheet >= SHEET_CAPACITY || cell < 0 || cell >= SHEET_CELLS) return nullptr;
    return &g_spriteSheets[sheet][cell];
}

SpriteCell* NumberSheet1Cell(int cell) {
    // The bound comes from the digit array's own length, so it follows any resize of
    // g_numberSheet1.
    if (cell < 0 || cell >= (int)std::size(g_numberSheet1)) return nullptr;
    return &g_numberSheet1[cell];
}

float SequenceWave(int n) {
    // Only the low 8 bits index the table, so the wave repeats every 256 steps: n = 256 and n = 0
    // read the same entry.
    return g_negSinTable[n & 255] / 256.0f;
}

int SequenceFloorMod(int64_t a, int m) {
    // C++ % keeps the sign of a, so a negative remainder is shifted up by m. For example, a = −3
    // and m = 256 give r = −3, which returns 253. m must be positive.
    int64_t r = a % m;
    return (int)(r < 0 ? r + m : r);
}

void DrawSequenceSprite(int x, int y, double scale, SpriteCell* cell) {
    // Trans 1, no mirror, and the last argument 0 keeps the sprite in screen space rather than
    // following the camera.
    if (cell) DrawSpriteRotatedCam(x, y, scale, 0.0, cell, 1, 0, 0);
}

void DrawSequenceSpriteTurned(int x, int y, double scale, double steps, int mirror, SpriteCell* cell) {
    // steps counts 1/256 turns, so steps = 64 turns the sprite a quarter turn.
    if (cell) DrawSpriteRotatedCam(x, y, scale, steps * kSequenceAngleStep, cell, 1, mirror, 0);
}

void DrawSequenceRect(int cx, int cy, int w, int h, int angle8, SpriteCell* cell) {
    if (cell) DrawSpriteRotatedRect((float)cx, (float)cy, (float)w, (float)h, angle8, cell, 0);
}

void FillSequenceScreen(int r, int g, int b) {
    // Covers the whole 800 × 600 screen. The blend set just before decides how strongly it tints.
    DrawRectangle(0, 0, 800, 600, MakeScreenColor(r, g, b), 1);
}

namespace {

void Blend(int mode, int param) {
    SetBlendMode(mode, param);
}

// ---------------------------------------------------------------- final battle

// The three pictures of the final boss's name, each revealed through the
// second transition mask, held, and dissolved through the first, drifting
// right by a pixel every 5 frames.
void DrawFinalBossNameCard(int i) {
    Blend(BLEND_MODE_NONE, 255);
    for (int k = 0; k < 3; k++) {
        int s = 280 * (k + 1);
        // Cards start at s = 280, 560 and 840, and each is live for i in s−30 … s+219. The last
        // card's window ends at 1059, matching the caller's i < 1060 bound. Since the caller also
        // requires i > 250, the first card's i = 250 frame is never drawn.
        if (i < s - 30 || i > s + 219) continue;
        SpriteCell* cell = SequenceCell(FontSheet(14), k);
        // The card drifts right one pixel every 5 frames. For k = 0: at i = 250, x = 119; at i =
        // 499, x = 168.
        int x = ((i - s) + 30) / 5 + 119;
        int y = 284;
        if (i < s)
            DrawBlendGraph(x, y, cell->handle, 1, g_transitionMasks[1], (s - i) * 255 / 30, 255);
        else if (i < s + 190)
            DrawSpriteCam(x, y, cell, 1, 0, 0);
        else
            DrawBlendGraph(x, y, cell->handle, 1, g_transitionMasks[0], (i - s - 190) * 255 / 30, 255);
    }
}

void DrawPhaseCard(SpriteCell* cell, double scale) {
    DrawSequenceSprite(400, 300, scale, cell);
}

void DrawFinalPhaseCards(int i) {
    // The fight's opening card fades in alpha over frames 1301–1339, holds, then fades additively
    // over 1550–1579. Its scale grows from 0.99 by 0.0005 a frame, reaching about 1.13 at i =
    // 1579.
    if (i >= 1301 && i <= 1579) {
        // The opening card of the fight.
        if (i <= 1339)
            Blend(BLEND_MODE_ALPHA, (i - 1300) * 255 / 40);
        else if (i <= 1549)
            Blend(BLEND_MODE_NONE, 255);
        else
            Blend(BLEND_MODE_ADD, (1580 - i) * 255 / 30);
        DrawPhaseCard(SequenceCell(FontSheet(15), 0), (i - 1300) * 0.0005 + 0.99);
        return;
    }
    // A positive timer shows the phase-start card and a negative one shows the defeat card.
    // Outside both ranges, only a finished area end paints the screen.
    int t = g_phaseCardTimer;
    // Phases left above 5 would name a card before the sheet's first.
    SpriteCell* cell = SequenceCell(FontSheet(15), 5 - g_enemySlots[0].phasesLeft);
    if (t > 0 && t < 250) {
        if (t <= 30)
            Blend(BLEND_MODE_ADD, t * 255 / 30);
        else if (t <= 220)
            Blend(BLEND_MODE_NONE, 255);
        else
            Blend(BLEND_MODE_ALPHA, (250 - t) * 255 / 30);
        // The scale shrinks toward the card's end: t = 1 gives 1.1145 and t = 249 gives 0.9905.
        DrawPhaseCard(cell, (250 - t) * 0.0005 + 0.99);
    } else if (t >= -249 && t <= -1) {
        // The defeat: a white flash, then the card.
        Blend(BLEND_MODE_ADD, t > -220 ? 255 : (t + 250) * 255 / 30);
        FillSequenceScreen(255, 255, 255);
        if (-t < 30)
            Blend(BLEND_MODE_ALPHA, -t * 255 / 30);
        else if (-t < 220)
            Blend(BLEND_MODE_NONE, 255);
        else
            Blend(BLEND_MODE_ALPHA, (t + 250) * 255 / 30);
        DrawPhaseCard(cell, (t + 250) * 0.001 + 0.99);
    } else if (g_areaEndCounter > 24) {
        // The final battle is over.
        Blend(BLEND_MODE_NONE, 255);
        FillSequenceScreen(255, 255, 255);
    }
}

// ---------------------------------------------------------------- curtains

void DrawCurtains(int f) {
    // Stage 6 has no curtains, only black that holds for 20 frames and then fades. At f = 20 alpha
    // is 255; at f = 89 it is 3.
    if (g_stage == 6) {
        if (f < 20)
            Blend(BLEND_MODE_NONE, 255);
        else if (f < 90)
            Blend(BLEND_MODE_ALPHA, (90 - f) * 255 / 70);
        else
            return;
        FillSequenceScreen(0, 0, 0);
        return;
    }
    if (f >= 150) return;
    Blend(BLEND_MODE_NONE, 255);
    // The first 30 frames stay fully black, before the halves start moving.
    if (f < 30) {
        FillSequenceScreen(0, 0, 0);
        return;
    }
    // Two black halves part from the middle, each with a soft shadow edge
    // (the lower edge's corners come in reverse, so it is drawn flipped).
    SpriteCell* edge = SequenceCell(kSheetShadow0 + 1, 0);
    ScreenColor black = MakeScreenColor(0, 0, 0);
    // At f = 30 the upper rectangle reaches y = 300 and the lower one starts at 300, so the screen
    // is still covered. The halves then move 10 pixels a frame apart. Each edge sprite spans 200
    // pixels beyond its rectangle.
    DrawRectangle(0, -10, 800, (60 - f) * 10, black, 1);
    DrawSpriteStretchedCam(0, (60 - f) * 10, 800, (80 - f) * 10, edge, 1, 0);
    DrawRectangle(0, 10 * f, 800, 700, black, 1);
    DrawSpriteStretchedCam(0, 10 * f, 800, (5 * f - 100) * 2, edge, 1, 0);
}

// ---------------------------------------------------------------- area title card

void DrawTitleDiscs(int pf, int b) {
    SpriteCell* disc = SequenceCell(kSheetShadow0, 0);
    // half sets the spin: one step per 2 frames, so a full turn takes 512 frames. The two discs
    // turn in opposite directions.
    int half = pf / 2;
    int firstHalf = half;
    double first, second;
    // The fade-in runs over pf 71–94, with alpha rising 3 … 72 while the discs grow toward their
    // hold scale. The hold lasts pf 95–250. The fade-out over pf 251–259 grows the scale by 0.1 a
    // frame while alpha falls from 64 to 7.
    if (pf >= 71 && pf <= 94) {
        Blend(b, (pf - 70) * 3);
        first = (pf - 70) * 0.00005 + 0.8 - (94 - pf) * 0.01;
        second = (pf - 70) * 0.00005 + 1.5 - (94 - pf) * 0.01;
    } else if (pf >= 95 && pf <= 250) {
        Blend(b, 72);
        first = (pf - 70) * 0.0005 + 0.8;
        second = (pf - 70) * 0.0005 + 1.5;
    } else if (pf >= 251) {
        Blend(b, (260 - pf) * 72 / 10);
        first = (pf - 70) * 0.0005 + 0.8 + (pf - 250) * 0.1;
        second = (pf - 70) * 0.0005 + 1.5 + (pf - 250) * 0.1;
        firstHalf = 2 * (pf / 2); // Quirk: the first disc turns twice as fast while it fades
    } else {
        return;
    }
    DrawSequenceSpriteTurned(400, 300, first, 255 - firstHalf % 256, 0, disc);
    DrawSequenceSpriteTurned(400, 300, second, half % 256, 0, disc);
}

void DrawTitleRays(int pf) {
    SpriteCell* ray = SequenceCell(kSheetStageEffect0, 1);
    int alpha;
    double first, second;
    // The rays fade in over pf 89–114 (alpha 9 at pf 89), hold to 180, then fade out by 204. They
    // spin 3 steps a frame, and the second is mirrored and turns the other way.
    if (pf >= 89 && pf <= 114) {
        alpha = (pf - 88) * 255 / 26;
        first = 1.1 - (114 - pf) * 0.005;
        second = 0.8 - (114 - pf) * 0.005;
    } else if (pf >= 115 && pf <= 180) {
        alpha = 255;
        first = 1.1 + (pf - 114) * 0.0005;
        second = 0.8 + (pf - 114) * 0.0005;
    } else if (pf >= 181 && pf <= 204) {
        alpha = (204 - pf) * 255 / 24;
        first = 1.1 + (pf - 114) * 0.0005 + (pf - 180) * 0.05;
        second = 0.8 + (pf - 114) * 0.0005 + (pf - 180) * 0.05;
    } else {
        return;
    }
    Blend(BLEND_MODE_ADD, alpha);
    DrawSequenceSpriteTurned(400, 300, first, 255 - (3 * pf) % 256, 0, ray);
    DrawSequenceSpriteTurned(400, 300, second, (3 * pf) % 256, 1, ray);
}

void DrawTitleSparks() {
    SpriteCell* spark = SequenceCell(kSheetStageEffect0 + 2, 1);
    for (const TitleCardParticle& p : g_titleCardParticles) {
        // A spent particle is skipped. Size falls linearly with life: scale 0 and life 48 give
        // 0.4.
        if (p.life <= 0) continue;
        Blend(BLEND_MODE_ADD, p.alpha);
        DrawSequenceSprite((int)p.x, (int)p.y, (p.scale * 0.1 + 0.4) * p.life / 48, spark);
    }
}

// A word that snaps out: it stretches sideways and flattens to nothing
// over the 8 frames after pf 180.
void DrawTitleWordOut(int x, int y, int pf, SpriteCell* cell) {
    Blend(BLEND_MODE_ADD, (188 - pf) * 255 / 8);
    // At pf = 181 the rectangle is 367 × 56 with alpha 223. At pf = 188 it is 1592 × 0 with alpha
    // 0.
    DrawSequenceRect(x, y, (pf - 180) * 1400 / 8 + 192, (188 - pf) * 8, 0, cell);
}

void DrawTitleAreaWord(int pf) {
    SpriteCell* word = SequenceCell(kSheetFont01, 1);
    if (pf >= 87 && pf <= 102) {
        Blend(BLEND_MODE_ADD, (pf - 86) * 255 / 16);
        // The word squeezes in from 1317 × 4 at pf = 87 to 192 × 64 at pf = 102, after which it is
        // drawn at its own size.
        DrawSequenceRect(380, 300, (102 - pf) * 1200 / 16 + 192, (pf - 86) * 4, 0, word);
    } else if (pf >= 103 && pf <= 180) {
        Blend(BLEND_MODE_ADD, 255);
        DrawSequenceSprite(380, 300, 1.0, word);
    } else if (pf >= 181 && pf <= 188) {
        DrawTitleWordOut(380, 300, pf, word);
    }
}

void DrawTitleAreaNumber(int pf) {
    // An area past the digit row would read beyond the digit sheet.
    SpriteCell* digit = NumberSheet1Cell(11 + g_area);
    if (pf >= 115 && pf <= 126) {
        Blend(BLEND_MODE_ADD, (pf - 114) * 255 / 12);
        // The digit pops in from scale 3.75 at pf = 115 down to 1 at pf = 126.
        DrawSequenceSprite(468, 297, (126 - pf) * 0.25 + 1, digit);
    } else if (pf >= 127 && pf <= 180) {
        Blend(BLEND_MODE_ADD, 255);
        DrawSequenceSprite(468, 297, 1.0, digit);
    } else if (pf >= 181 && pf <= 188) {
        DrawTitleWordOut(468, 297, pf, digit);
    }
}

void DrawTitleStart(int pf) {
    SpriteCell* word = SequenceCell(kSheetFont01 + 1, 0);
    if (pf >= 181 && pf <= 192) {
        Blend(BLEND_MODE_ADD, (pf - 180) * 255 / 12);
        DrawSequenceSprite(400, 300, (192 - pf) * 0.35 + 1, word);
        // The three echoes are fainter and start larger than the word. At pf = 181 the word is at
        // scale 4.85 and the echoes at 5.18, 5.51 and 5.84, and all of them settle to 1 at pf =
        // 192.
        static const int kEchoAlpha[3] = {64, 48, 32};
        static const double kEchoGrowth[3] = {0.38, 0.41, 0.44};
        for (int k = 0; k < 3; k++) {
            Blend(BLEND_MODE_ADD, (pf - 180) * kEchoAlpha[k] / 12);
            DrawSequenceSprite(400, 300, (192 - pf) * kEchoGrowth[k] + 1, word);
        }
    } else if (pf >= 193 && pf <= 250) {
        Blend(BLEND_MODE_ADD, 255);
        DrawSequenceSprite(400, 300, 1.0, word);
    } else if (pf >= 251 && pf <= 258) {
        Blend(BLEND_MODE_ADD, (258 - pf) * 255 / 8);
        // This is the same flatten as DrawTitleWordOut, but 70 frames later, which is why it is
        // written out here rather than calling that helper.
        DrawSequenceRect(400, 300, (pf - 250) * 1400 / 8 + 192, (258 - pf) * 8, 0, word);
    }
}

void DrawTitleBars(int pf) {
    if (pf <= 180 || pf >= 230) return;
    SpriteCell* bar = SequenceCell(kSheetStageEffect0 + 1, 1);
    // u = 100·pf − 18000, which runs from 100 at pf 181 to 4900 at pf 229. One group of bars
    // sweeps right from x = −300, and the other, turned by angle 128, sweeps left from x = 1100.
    int u = (25 * pf - 4500) * 4;
    Blend(BLEND_MODE_ADD, 255);
    for (int y : {200, 360, 280})
        DrawSequenceRect(u - 400, y, 1248, 24, 0, bar);
    for (int y : {320, 240, 400})
        DrawSequenceRect(1200 - u, y, 1248, 24, 128, bar);
}

void DrawAreaTitleCard(int pf) {
    SetDrawFilterMode(SAMPLING_BILINEAR);
    // Stages 2 and 5 brighten the discs; all other stages darken them.
    int b = (g_stage == 2 || g_stage == 5) ? BLEND_MODE_ADD : BLEND_MODE_SUBTRACT;
    // The parts are drawn back to front, and the white flash over pf 251–257 (alpha 223 down to
    // 31) goes on top of everything.
    DrawTitleDiscs(pf, b);
    DrawTitleRays(pf);
    DrawTitleSparks();
    DrawTitleAreaWord(pf);
    DrawTitleAreaNumber(pf);
    DrawTitleStart(pf);
    DrawTitleBars(pf);
    if (pf > 250 && pf < 258) {
        Blend(BLEND_MODE_ADD, (258 - pf) * 255 / 8);
        FillSequenceScreen(255, 255, 255);
    }
}

// ---------------------------------------------------------------- stage card

void DrawStageCard(int t) {
    SetDrawFilterMode(SAMPLING_BILINEAR);
    SpriteCell* word = SequenceCell(kSheetFont01, 0);
    // A stage past the digit sheet has no digit to show.
    SpriteCell* digit = NumberSheet1Cell(g_stage);
    // Bar sweep for t 131–179: its centre moves 100 pixels per unit of t.
    if (t > 130 && t < 180) {
        Blend(BLEND_MODE_ADD, 255);
        DrawSequenceRect((25 * t - 3250) * 4 - 400, 260, 1248, 32, 128,
                         SequenceCell(kSheetStageEffect0 + 1, 0));
    }
    if (t >= 17 && t <= 144) {
        // The word's echo has alpha 255 at scale 1 when t = 144, and alpha 15 at scale 1.15 when t
        // = 129.
        if (t > 128) {
            Blend(BLEND_MODE_ADD, (t - 128) * 255 / 16);
            DrawSequenceSprite(386, 260, (144 - t) * 0.01 + 1, word);
        }
        if (t > 108) {
            // The digit's echoes reach alpha 160 at t = 144 and fall to 4 at t = 109.
            Blend(BLEND_MODE_ADD, (5 * t - 540) * 32 / 36);
            DrawSequenceSprite(494, 257, (144 - t) * 0.05 + 1, digit);
            DrawSequenceSprite(494, 257, (144 - t) * 0.04 + 1, digit);
        }
        Blend(BLEND_MODE_ADD, 255);
        DrawSequenceSprite(386, 260, 1.0, word);
        DrawSequenceSprite(494, 257, 1.0, digit);
    } else if (t >= 9 && t <= 16) {
        // Quirk: the words narrow as they flatten (the width follows t − 8,
        // not the frames gone).
        int w = (t - 8) * 1400 / 8 + 192, h = (t - 8) * 8;
        Blend(BLEND_MODE_ADD, (t - 8) * 255 / 8);
        DrawSequenceRect(386, 260, w, h, 0, word);
        DrawSequenceRect(494, 257, w, h, 0, digit);
    }
    // The lower sprite is hidden from t ≥ 137. Its alpha climbs to 238 as t goes from 136 down to
    // 121, stays at 255 through 25 … 120, then falls to 10 at t = 1.
    int alpha = t >= 137 ? 0 : t >= 121 ? (136 - t) * 255 / 16 : t >= 25 ? 255 : t * 255 / 24;
    Blend(BLEND_MODE_ADD, alpha);
    DrawSequenceSprite(400, 330, 1.0, SequenceCell(kSheetStageEffect0 + 3, 0));
}

} // namespace

void DrawFinalBossCards() {
    int i = g_bossIntroFrame;
    if (i > 250 && i < 1060) DrawFinalBossNameCard(i);
    DrawFinalPhaseCards(i);
}

void DrawPhaseBonusPopup() {
    int p = g_phaseBonusPopupTimer;
    // The popup is live only for p in 1 … 96.
    if (p <= 0 || p >= 97) return;
    uint64_t v = (uint64_t)((int64_t)g_phaseBonusPopupValue * 10);
    int s = GetScreenShakeOffset();
    SpriteCell* label = SequenceCell(kSheetFont01 + 2, 7);
    SpriteCell* banner = SequenceCell(kSheetFrameEffect0, 6);
    SetDrawFilterMode(SAMPLING_BILINEAR);
    // The first 8 frames are the entry. The banner stretches inward from x −898 … 1698 at p = 1 to
    // 222 … 578 at p = 8, and its half-height grows to 36 pixels. Only this entry follows the
    // screen shake.
    if (p <= 8) {
        SetDrawTint(0, 0, 0);
        Blend(BLEND_MODE_ALPHA, p * 96 / 8);
        // The number's black shadow sits 2 pixels right and 4 pixels down. The tint is reset to
        // white afterward, so the label and the main number are not darkened.
        DrawNumber(505, 174, v, 7, 6);
        SetDrawTint(255, 255, 255);
        Blend(BLEND_MODE_ALPHA, p * 255 / 8);
        DrawSequenceSprite(422, 134, 1.0, label);
        DrawNumber(503, 170, v, 7, 6);
        int h = p * 36 / 8;
        DrawSpriteStretchedCam(222 + (5 * p - 40) * 32, 84 + s - h, 578 + (8 - p) * 160, 84 + s + h, banner,
                               1, 0);
        return;
    }
    SetDrawTint(0, 0, 0);
    Blend(BLEND_MODE_ALPHA, 96);
    DrawNumber(505, 174, v, 7, 6);
    SetDrawTint(255, 255, 255);
    Blend(BLEND_MODE_NONE, 255);
    DrawSequenceSprite(422, 134, 1.0, label);
    DrawNumber(503, 170, v, 7, 6);
    DrawSequenceSprite(400, 84, 1.0, banner);
    // Every other pair of frames (p = 2, 3, 6, 7 …) adds an additive copy, which makes the popup
    // flicker.
    if ((p / 2) % 2 == 1) {
        Blend(BLEND_MODE_ADD, 96);
        DrawSequenceSprite(422, 134, 1.0, label);
        DrawNumber(503, 170, v, 7, 6);
        DrawSequenceSprite(400, 84, 1.0, banner);
    }
    // For p 81–96, three banner echoes shrink from scales of about 2.5–2.9 to 1–1.1. Their alphas
    // rise to 192, 96 and 64.
    if (p > 80) {
        Blend(BLEND_MODE_ADD, (3 * p - 240) * 64 / 16);
        DrawSequenceSprite(400, 84, (96 - p) * 0.1 + 1, banner);
        Blend(BLEND_MODE_ADD, (3 * p - 240) * 32 / 16);
        DrawSequenceSprite(400, 84, (96 - p) * 0.12 + 1.1, banner);
        Blend(BLEND_MODE_ADD, (p - 80) * 64 / 16);
        DrawSequenceSprite(400, 84, (96 - p) * 0.14 + 1.1, banner);
    }
}

void DrawAreaSequences() {
    int f = g_modeFrame;
    // The title card is timed from g_bossIntroFrame, the same counter the final boss cards use.
    int pf = g_modeFrame - g_bossIntroFrame;
    // DrawCurtains ends earlier on its own (at 90 or 150). The checks here only bound the calls.
    if (f < 260) DrawCurtains(f);
    if (pf > 0 && pf < 260) DrawAreaTitleCard(pf);
    if (g_stageCardCountdown > 0 && g_stage != 6) DrawStageCard(g_stageCardCountdown);
    // Drawn last, so the results cover the other sequences. 49 is DrawAreaResults' lower bound.
    if (g_areaEndCounter >= 49) DrawAreaResults(g_areaEndCounter);
}
