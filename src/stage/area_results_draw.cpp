// The results screen of a won area: the band and caption, the panel, the
// four graded rows, the bonus and the score counting up, the CP gauge and
// the team balance. Everything follows from the area-end counter.
#include <algorithm>

#include "player/player_types.h"
#include "stage/draw_wrappers.h"
#include "stage/number_draw.h"
#include "stage/sequence_draw.h"
#include "stage/stage.h"

namespace {

// Draws one frame of the won area's results from the counter c, which DrawAreaResults passes
// unchanged to every part, so each part depends only on c and the globals it reads. The band
// opens, the caption flashes and leaves, the panel zooms in and darkens, and the header stretches
// in. Then the four graded rows, and after them the bonus, score, CP and team rows, slide in on
// RowSlides four frames apart within each group. Every part sets its own blend before drawing,
// because the part before leaves its last blend in force.
constexpr int kSlideFrames = 16;

void Blend(int mode, int param) {
    SetBlendMode(mode, param);
}

// A row slides in from 64 pixels to the left of its place over the 16
// frames after its start c0, fading in over the same frames.
struct RowSlide {
    int c, c0;
    bool sliding() const { return c - c0 < kSlideFrames; }
    // The offset shrinks with the square of d = c - c0: 64 pixels at d 0, 48 at d 8 (64 - 64/4), 8
    // at d 15; from d 16 the row sits at finalX.
    int x(int finalX) const { return sliding() ? finalX - 64 + (c - c0) * (c - c0) / 4 : finalX; }
    // Linear fade, e.g. full 255 at d 8 gives 127; callers pass smaller fulls for parts drawn
    // part-transparent.
    int alpha(int full) const { return sliding() ? full * (c - c0) / kSlideFrames : full; }
};

// ---------------------------------------------------------------- grades

int TimeGrade(int t, int st, int m) {
    // Thresholds are in g_areaClearTime's units, rise by 360 per stage number and are doubled by m
    // in a boss area; e.g. stage 2 with m 1 gives 3960, 4560, 5160, 5760 and 6360, so t 5000 earns
    // grade 3 and t 6360 or more earns 0.
    if (t < (st + 9) * 360 * m) return 5;
    if (t < (360 * st + 3840) * m) return 4;
    if (t < (360 * st + 4440) * m) return 3;
    if (t < (st + 14) * 360 * m) return 2;
    if (t < (360 * st + 5640) * m) return 1;
    return 0;
}

// Grade 5 at or above the first threshold, down to 1 at the last.
int GradeAtLeast(int value, const int (&thresholds)[5], int scale) {
    // Thresholds are descending, so the first one met gives the grade; e.g. chain steps with scale
    // 5 are 50, 40, 30, 25, 20, and a chain of 32 stops at k 2, grade 3. A value below the last
    // threshold gives 0.
    for (int k = 0; k < 5; k++)
        if (value >= thresholds[k] * scale) return 5 - k;
    return 0;
}

constexpr int kLifeSteps[5] = {1000, 850, 700, 550, 400};
constexpr int kChainSteps[5] = {10, 8, 6, 5, 4};
constexpr int kItemSteps[5] = {60, 40, 20, 15, 10};
constexpr int kItemGlowSteps[5] = {70, 50, 30, 20, 15};

int LifeSum() {
    // Both partners' hp added, e.g. 500 and 400 give 900, which meets 850 in kLifeSteps: grade 4.
    return g_players[0].hp + g_players[1].hp;
}

// The letter (rank_00) and, behind it, the turning glow (rank_01); each
// sheet's cell is the row's grade.
void DrawGrade(int c, int c0, int y, int letter, int glow) {
    // Nothing shows until the row has finished sliding, 16 frames after its start.
    if (c < c0 + 16) return;
    SpriteCell* letterCell = SequenceCell(kSheetRank0, letter);
    SpriteCell* glowCell = SequenceCell(kSheetRank0 + 1, glow);
    // The glow turns one step per frame, wrapping every 256.
    int steps = c % 256;
    // For eight frames the pair lands: scale falls from 1.8 at c0+16 to 1.1 at c0+23, the glow's
    // add rises by 6 a frame to 42 and the letter's alpha by about 32 a frame to 223; after that
    // both sit at scale 1, with the glow at a steady 48 and the letter opaque.
    if (c <= c0 + 23) {
        double scale = 1 + (c0 + 24 - c) * 0.1;
        Blend(BLEND_MODE_ADD, (3 * c - 3 * (c0 + 16)) * 2);
        DrawSequenceSpriteTurned(515, y, scale, steps, 0, glowCell);
        Blend(BLEND_MODE_ALPHA, (c - c0 - 16) * 255 / 8);
        DrawSequenceSprite(515, y, scale, letterCell);
    } else {
        Blend(BLEND_MODE_ADD, 48);
        DrawSequenceSpriteTurned(515, y, 1.0, steps, 0, glowCell);
        Blend(BLEND_MODE_NONE, 255);
        DrawSequenceSprite(515, y, 1.0, letterCell);
    }
}

void DrawGradedRows(int c) {
    const int st = g_stage;
    // A boss area doubles every time threshold.
    const int m = g_bossStage > 0 ? 2 : 1;
    const int stocks = g_maxStocks;
    const int t = g_areaClearTime;
    const int life = LifeSum();
    const int chain = g_maxChain;
    const int items = g_itemCount;

    struct Row {
        int c0, y, labelCell, labelX, letter, glow;
    };
    // Rows start 4 frames apart and 50 pixels apart. On stage 5 the time glow uses stage 4's
    // thresholds, so its grade can differ from the letter's; chain and item thresholds scale with
    // g_maxStocks, and the item glow uses higher steps than its letter.
    const Row rows[4] = {
        {194, 144, 4, 332, TimeGrade(t, st, m), TimeGrade(t, st == 5 ? 4 : st, m)},
        {198, 194, 6, 343, GradeAtLeast(life, kLifeSteps, 1), GradeAtLeast(life, kLifeSteps, 1)},
        {202, 244, 8, 325, GradeAtLeast(chain, kChainSteps, stocks),
         GradeAtLeast(chain, kChainSteps, stocks)},
        {206, 294, 5, 330, GradeAtLeast(items, kItemSteps, stocks),
         GradeAtLeast(items, kItemGlowSteps, stocks)},
    };
    for (int k = 0; k < 4; k++) {
        const Row& row = rows[k];
        if (c < row.c0) continue;
        RowSlide slide{c, row.c0};
        // One blend covers the label and the row's figures; DrawGrade then changes it, so each row
        // sets it again here.
        Blend(BLEND_MODE_ALPHA, slide.alpha(255));
        DrawSequenceSprite(slide.x(row.labelX), row.y, 1.0, SequenceCell(kSheetFont01 + 2, row.labelCell));
        switch (k) {
        case 0: {
            // The clock row draws two separators before the clock, all shifted by the same slide.
            SpriteCell* separator = SequenceCell(kSheetFont03b, 1);
            DrawSequenceSprite(slide.x(385), row.y, 1.0, separator);
            DrawSequenceSprite(slide.x(435), row.y, 1.0, separator);
            DrawFrameClock(slide.x(467), row.y, g_areaClearTime, 0);
            break;
        }
        case 1:
            // A knocked-out partner's negative life would wrap to a huge number.
            DrawNumber(slide.x(467), row.y, (uint64_t)std::max(0, 10 * life), 0, 2);
            break;
        case 2: DrawNumber(slide.x(467), row.y, g_maxChain, 0, 2); break;
        case 3: DrawNumber(slide.x(467), row.y, g_itemCount, 0, 2); break;
        }
        DrawGrade(c, row.c0, row.y, row.letter, row.glow);
    }
}

// ---------------------------------------------------------------- band, caption, panel, header

void DrawBand(int c) {
    // The defaults cover c 162 on: the whole screen under 160-alpha black.
    int top = 0, bottom = 600;
    if (c < 56) {
        // From c 49 the band opens around row 300: top 295 and bottom 305 at c 49, 265 and 335 at
        // c 55, meeting the fixed 260 to 340 at c 56.
        top = (108 - c) * 5;
        bottom = 5 * c + 60;
    } else if (c < 146) {
        top = 260;
        bottom = 340;
    } else if (c < 162) {
        // Then it widens to the full screen: top 260 and bottom 340 at c 146, top 16 and bottom
        // 584 at c 161.
        top = (162 - c) * 260 / 16;
        bottom = 600 + (c - 162) * 260 / 16;
    }
    Blend(BLEND_MODE_ALPHA, 160);
    DrawRectangle(0, top, 800, bottom, MakeScreenColor(0, 0, 0), 1);
}

void DrawCaption(int c) {
    SpriteCell* caption = SequenceCell(FontSheet(6), 0);
    if (c < 56) {
        // Before c 56 the caption is squeezed in: alpha 31 at c 49 rising to 223 at c 55, and 1523
        // pixels wide by 8 high at c 49 narrowing to 473 wide by 56 high at c 55.
        Blend(BLEND_MODE_ADD, (c - 48) * 255 / 8);
        DrawSequenceRect(400, 300, (56 - c) * 1400 / 8 + 298, (c - 48) * 8, 0, caption);
    } else if (c < 146) {
        if (c < 88) {
            // A flash behind the caption for its first 32 frames: q counts from 32 down to 1, so
            // the add falls from 192 to 6 while the scale grows from about 0.40 to about 2.5.
            int q = 88 - c;
            Blend(BLEND_MODE_ADD, q * 192 / 32);
            DrawSequenceSprite(400, 300, 2.5 - q * q * q * q * 0.000002,
                               SequenceCell(kSheetPlayerEffect18, 0));
        }
        Blend(BLEND_MODE_ADD, 255);
        DrawSequenceSprite(400, 300, 1.0, caption);
    } else if (c < 162) {
        // The exit: two copies fade over 16 frames, the brighter shrinking 0.02 a frame to 0.7 at
        // c 161 and the fainter growing to 1.075; from c 162 nothing is drawn.
        Blend(BLEND_MODE_ADD, (162 - c) * 255 / 16);
        DrawSequenceSprite(400, 300, 1 - (c - 146) * 0.02, caption);
        Blend(BLEND_MODE_ADD, (162 - c) * 64 / 16);
        DrawSequenceSprite(400, 300, 1 + (c - 146) * 0.005, caption);
    }
}

void DrawPanel(int c) {
    if (c < 162) return;
    SpriteCell* panel = SequenceCell(kSheetWin, 0);
    // Zoom-in over 16 frames: an outer copy at alpha 3(c - 162), 0 to 45, shrinking from 3.9 to
    // 1.65, and an inner one fading in to 239 while shrinking from 2.6 to 1.1.
    if (c < 178) {
        Blend(BLEND_MODE_ALPHA, 3 * c - 486);
        DrawSequenceSprite(400, 300, (178 - c) * 0.15 + 1.5, panel);
        Blend(BLEND_MODE_ALPHA, (c - 162) * 255 / 16);
        DrawSequenceSprite(400, 300, (178 - c) * 0.1 + 1, panel);
        return;
    }
    // The panel darkens as the rows arrive; the numerator turns negative
    // from c 195 and the division truncates toward zero.
    int v = c <= 193 ? 255 : c <= 205 ? 255 + (194 - c) * 159 / 12 : 96;
    // E.g. c 200 gives 255 - 79 = 176 and c 205 gives 110; from c 206 it holds at 96. The tint
    // goes back to white below so later parts are not darkened.
    SetDrawTint(v, v, v);
    Blend(BLEND_MODE_ALPHA, 48);
    DrawSequenceSprite(400, 300, 1.5, panel);
    Blend(BLEND_MODE_NONE, 255);
    DrawSequenceSprite(400, 300, 1.0, panel);
    SetDrawTint(255, 255, 255);
}

void DrawHeader(int c) {
    if (c < 178) return;
    SpriteCell* header = SequenceCell(FontSheet(5), 0);
    // For 8 frames the header stretches in: alpha rises from 0 to 223 while the width falls from
    // 2110 to 535 pixels, with the height fixed at 64.
    if (c <= 185) {
        Blend(BLEND_MODE_ALPHA, (c - 178) * 255 / 8);
        DrawSequenceRect(400, 64, (186 - c) * 1800 / 8 + 310, 64, 0, header);
        return;
    }
    Blend(BLEND_MODE_NONE, 255);
    DrawSequenceSprite(400, 64, 1.0, header);
    if (c < 202) {
        // Two added echoes start on top of the header at c 186 (q 64) and spread to 64 pixels
        // either side by c 201 (q 0), fading from 128 to 8.
        int q = (202 - c) * (202 - c) / 4;
        Blend(BLEND_MODE_ADD, (202 - c) * 128 / 16);
        DrawSequenceSprite(336 + q, 64, 1.0, header);
        DrawSequenceSprite(464 - q, 64, 1.0, header);
    }
}

// ---------------------------------------------------------------- bonus and score

void DrawBonusRow(int c, uint64_t bonus) {
    RowSlide slide{c, 226};
    Blend(BLEND_MODE_ALPHA, slide.alpha(255));
    DrawSequenceSprite(slide.x(240), 364, 1.0, SequenceCell(kSheetFont01 + 2, 7));
    // The bonus is in the score's tens, so it is shown times ten, while the score row adds it
    // unscaled in front of its fixed zero.
    DrawNumber(slide.x(592), 364, bonus * 10, 10, 6);
}

void DrawScoreRow(int c, uint64_t bonus) {
    RowSlide slide{c, 230};
    uint64_t v = g_score;
    // From c 246 the bonus counts into the score over 30 frames: half of it is added at c 261 and
    // all of it from c 276.
    if (c >= 276)
        v += bonus;
    else if (c >= 246)
        v += (uint64_t)(c - 246) * bonus / 30;
    Blend(BLEND_MODE_ALPHA, slide.alpha(255));
    DrawSequenceSprite(slide.x(252), 414, 1.0, SequenceCell(kSheetFont01 + 2, 0));
    // The score is kept in tens: a fixed zero follows it.
    DrawNumber(slide.x(562), 414, v, 9, 9);
    DrawNumber(slide.x(592), 414, 0, 0, 9);
    // A second, added copy of the figures blinks on and off every 4 frames at 56.
    Blend(BLEND_MODE_ADD, slide.alpha(((c / 4) % 2) * 56));
    DrawNumber(slide.x(562), 414, v, 9, 9);
    DrawNumber(slide.x(592), 414, 0, 0, 9);
}

// ---------------------------------------------------------------- CP gauge and team balance

void DrawCpRow(int c) {
    RowSlide slide{c, 234};
    int64_t total = g_cpTotal, gained = g_cpThisArea;
    int64_t k = total;
    // The gauge counts from the total before this area up to the total: k is total - gained until
    // c 250, total - gained/2 at c 265, and the full total from c 280.
    if (c < 250)
        k = total - gained;
    else if (c <= 279)
        k = total - (280 - c) * gained / 30;
    // dx is the slide's offset alone, added to every point of the quads and lines below.
    int dx = slide.x(0);
    int f = g_modeFrame;

    Blend(BLEND_MODE_ALPHA, slide.alpha(255));
    DrawSequenceSprite(slide.x(408), 474, 1.0, SequenceCell(FontSheet(13), 0));

    SpriteCell* back = SequenceCell(kSheetStatus0 + 2, 0);
    SpriteCell* glow = SequenceCell(kSheetStatus0 + 2, 2);
    Blend(BLEND_MODE_ALPHA, slide.alpha(64));
    // The gauge is a slanted quad 300 pixels long: a faint full-length back, then the filled
    // length added with a glow that flickers between 64 and 128 every 4 frames of g_modeFrame,
    // then drawn again opaque.
    DrawSpriteQuadCam(246 + dx, 486, 546 + dx, 486, 540 + dx, 494, 240 + dx, 494, back, 1, 0);
    // Only the part of k past the last thousand fills the gauge: k 12345 gives 345, which is 103
    // of 300 pixels.
    int fill = SequenceFloorMod(k, 1000) * 300 / 1000;
    Blend(BLEND_MODE_ADD, slide.alpha(((f / 4) % 2 + 1) * 64));
    DrawSpriteQuadCam(246 + dx, 486, 246 + fill + dx, 486, 240 + fill + dx, 494, 240 + dx, 494, glow, 1, 0);
    Blend(BLEND_MODE_ALPHA, slide.alpha(255));
    DrawSpriteQuadCam(246 + dx, 486, 246 + fill + dx, 486, 240 + fill + dx, 494, 240 + dx, 494, back, 1, 0);

    ScreenColor edge = MakeScreenColor(224, 224, 255);
    Blend(BLEND_MODE_ALPHA, slide.alpha(164));
    DrawLineSegment(246 + dx, 486, 546 + dx, 486, edge, 1);
    DrawLineSegment(546 + dx, 486, 540 + dx, 494, edge, 1);
    DrawLineSegment(540 + dx, 494, 240 + dx, 494, edge, 1);
    DrawLineSegment(240 + dx, 494, 246 + dx, 486, edge, 1);

    // The level in thousands, under the outline's blend. A level below zero
    // has no digits to show.
    int64_t level = std::min<int64_t>(k / 1000, 999);
    if (level < 0) return;
    // E.g. k 12345 gives level 12: no hundreds digit, then 1 and 2, taken from cell 10 plus the
    // digit.
    int hundreds = (int)(level / 100), tens = (int)(level / 10 % 10), units = (int)(level % 10);
    if (hundreds != 0) DrawSequenceSprite(550 + dx, 488, 1.0, &g_numberSheet0[10 + hundreds]);
    DrawSequenceSprite(562 + dx, 488, 1.0, &g_numberSheet0[10 + tens]);
    DrawSequenceSprite(574 + dx, 488, 1.0, &g_numberSheet0[10 + units]);
}

void DrawTeamRow(int c) {
    RowSlide slide{c, 238};
    int dx = slide.x(0);
    // The balance places the marker: a positive value moves it left toward the first character's
    // face at x 300; e.g. 128 puts it at 350 and -256 at 500.
    int balance = g_teamBalance[0];

    Blend(BLEND_MODE_ADD, slide.alpha(164));
    DrawSpriteStretchedCam(313 + dx, 514, 487 + dx, 534, SequenceCell(kSheetFace0 + 1, 0), 1, 0);
    // Faces by character: a character past the sheet has no face.
    Blend(BLEND_MODE_ALPHA, slide.alpha(255));
    DrawSequenceSprite(300 + dx, 524, 1.0, SequenceCell(kSheetFace0, g_players[0].character));
    DrawSequenceSpriteTurned(500 + dx, 524, 1.0, 0, 1, SequenceCell(kSheetFace0, g_players[1].character));
    // The marker's alpha alternates between 192 and 240 every 4 frames.
    Blend(BLEND_MODE_ALPHA, slide.alpha(((c / 4) % 2 + 4) * 48));
    DrawSequenceSprite(400 - 100 * balance / 256 + dx, 518, 1.0, SequenceCell(kSheetFace0 + 2, 0));
    ScreenColor box = MakeScreenColor(255, 224, 224);
    Blend(BLEND_MODE_ALPHA, slide.alpha(164));
    DrawRectangle(287 + dx, 511, 313 + dx, 537, box, 0);
    DrawRectangle(487 + dx, 511, 513 + dx, 537, box, 0);

    // The leader marks appear only from c 284, after the slide has ended, so they ignore dx.
    if (c < 284) return;
    // The leader marks: the side the balance leans to, the active character
    // on a tie.
    int j = balance < 0 ? 1 : balance > 0 ? 0 : g_activePlayer;
    SpriteCell* left = SequenceCell(kSheetFrameEffect0, j);
    SpriteCell* right = SequenceCell(kSheetFrameEffect0, 1 - j);
    Blend(BLEND_MODE_ADD, 224);
    DrawSequenceSprite(246, 527, 0.5, left);
    DrawSequenceSprite(554, 527, 0.5, right);
    // For 8 frames a burst copy grows from scale 0.5 to 1.2 while its add falls from 64 to 8.
    if (c <= 291) {
        double scale = (c - 284) * 0.1 + 0.5;
        Blend(BLEND_MODE_ADD, (292 - c) * 64 / 8);
        DrawSequenceSprite(246, 527, scale, left);
        DrawSequenceSprite(554, 527, scale, right);
    }
}

} // namespace

void DrawAreaResults(int c) {
    // Nothing is drawn before c 49.
    if (c < 49) return;
    SetDrawFilterMode(SAMPLING_BILINEAR);
    // On stage 6 the band, caption, panel, CP and team rows are left out; the header, graded rows,
    // bonus and score still draw.
    const bool finalStage = g_stage == 6;
    if (!finalStage) {
        DrawBand(c);
        DrawCaption(c);
        DrawPanel(c);
    }
    DrawHeader(c);
    DrawGradedRows(c);
    // Computed on each frame and passed to both rows so the bonus and the score agree.
    uint64_t bonus = ComputeAreaBonus();
    if (c >= 226) DrawBonusRow(c, bonus);
    if (c >= 230) DrawScoreRow(c, bonus);
    if (finalStage) return;
    if (c >= 234) DrawCpRow(c);
    if (c >= 238) DrawTeamRow(c);
}
