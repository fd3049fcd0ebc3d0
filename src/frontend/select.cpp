// Selection screen: first character, second character, then difficulty and
// start point (from the records of the pair), leading to the run start.
#include <cmath>

#include "frontend/frontend.h"
#include "stage/stage.h"
#include "stage/draw_wrappers.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "stage/loading_indicator.h"
#include "stage/number_draw.h"

// Steps run first character, second character, then difficulty; RunSelectTimer adds one when a
// positive timer reaches 0, and reaching SELECT_STEP_START makes UpdateSelectScreen call StartRun
// instead of drawing.
int32_t g_selectStep = SELECT_STEP_FIRST_CHARACTER;
// A positive value counts down a confirmation (48 for the first character, 56 for the second, 128
// for the difficulty). A negative value counts up from -16 after a step back. The drawing code
// picks its animation phase from this value, and character input is ignored while it is nonzero.
int32_t g_selectTimer = 0;
// Holds a character 0-2 in the two character steps and a difficulty in step 2, where
// MoveStartPoint and the start-point panel read it as the difficulty.
int32_t g_selectCursor = 0;
// Each move sets ±16 and UpdateSelectScreen moves it one toward 0 per frame; the sign gives the
// direction of the move and the size drives fades and offsets.
int32_t g_selectSlide = 0;
// The character before the last move, so the rating pips can fade out those only the previous
// character had.
int32_t g_selectPrevCursor = 0;

// Rating pips shown in rows 0-2 for each character.
const int32_t g_characterRatings[3][3] = {{3, 4, 2}, {2, 3, 4}, {5, 1, 3}};

namespace {

// 256 steps make one full turn, matching the 8-bit direction tables.
constexpr double kAngleStep = 0.0245436875; // radians per 8-bit direction step
// Sheets of the lit and unlit busts; the cell is the character.
constexpr int kBustBright = 251, kBustDim = 252;
// Fade(a, kFull) is a, and Fade(a, 128) is half of a.
constexpr int kFull = 256; // fade factor of a fully shown element

SpriteCell* Cell(int sheet, int cell) { return &g_spriteSheets[sheet][cell]; }

// Integer scaling that truncates, e.g. Fade(255, 192) = 191.
int Fade(int alpha, int fade) { return alpha * fade / kFull; }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
// Result is non-negative even for negative a: FloorMod(-12, 128) = 116, where plain % would give
// -12.
int FloorMod(int a, int m) { return ((a % m) + m) % m; }

// Sets the blend before drawing because DrawSpriteRotatedCam uses whatever blend is current; the
// sprite is centred, unturned and in screen pixels (camFlag 0).
void DrawCentred(int sheet, int cell, int x, int y, double scale, int mode, int param) {
    SetBlendMode(mode, param);
    DrawSpriteRotatedCam(x, y, scale, 0.0, Cell(sheet, cell), 1, 0, 0);
}

// Characters are 0-2 whatever the records file held.
int SafeCharacter(int c) { return Clamp(c, 0, 2); }

// GetPairIndex ignores order, so picking 2 then 0 reads the same records as 0 then 2.
int CurrentPair() { return GetPairIndex(g_firstCharacter, g_secondCharacter); }

// Best-area score of the pair at difficulty d; a difficulty outside the
// tables (a damaged file) reads as no record.
uint32_t AreaRecord(int pair, int d, int stage, int area) {
    // Keeps BestAreaIndex inside the pair and difficulty ranges the tables were laid out for.
    if (d < 0 || d > DIFFICULTY_EXTRA || pair < 0 || pair > 2) return 0;
    return BestAreaScore(BestAreaIndex(pair, d, stage, area));
}

void PlayMenuEffect(int id) { PlaySoundEffect(id, SOUND_PLAY_BACKGROUND); }

// ---------------------------------------------------------------- shared pieces of the layout

void DrawCircle(int x, int y, int param, double scale) {
    // Additive, with param as the strength.
    SetBlendMode(BLEND_MODE_ADD, param);
    // Frame 0 gives 256 steps, a whole turn, and frame 2 gives 255, so the ring turns one step
    // every two frames against the clockwise sense and completes a turn every 512 frames.
    double angle = (256 - (g_modeFrame / 2) % 256) * kAngleStep;
    DrawSpriteRotatedCam(x, y, scale, angle, Cell(255, 0), 1, 0, 0);
}

// A zero or negative alpha draws nothing, which lets callers pass fade formulas that reach 0
// without a check.
void DrawBust(int character, bool bright, int x, int y, double scale, int alpha) {
    if (alpha <= 0) return;
    DrawCentred(bright ? kBustBright : kBustDim, SafeCharacter(character), x, y, scale, BLEND_MODE_ALPHA, alpha);
}

// Dark-red bars with white lines on their inner edges.
void DrawBars(int topEdge, int bottomEdge, int fade) {
    // The top band covers 0 to topEdge and the bottom band covers bottomEdge to 600; callers may
    // pass topEdge below bottomEdge, and the two bands then overlap.
    SetBlendMode(BLEND_MODE_ALPHA, Fade(128, fade));
    DrawRectangle(0, 0, 800, topEdge, g_colourDarkRed, 1);
    DrawRectangle(0, bottomEdge, 800, 600, g_colourDarkRed, 1);
    SetBlendMode(BLEND_MODE_ALPHA, Fade(64, fade));
    DrawLineSegment(0, topEdge, 800, topEdge, g_colourWhite, 1);
    DrawLineSegment(0, bottomEdge, 800, bottomEdge, g_colourWhite, 1);
}

// The step header; band 0-256 squeezes it vertically while it changes.
void DrawHeader(int step, int fade, int band) {
    // Nothing is visible at zero fade or zero height, so both cases return early.
    if (fade <= 0 || band <= 0) return;
    // Only cells 0-2 exist, one per step.
    const int k = Clamp(step, 0, 2);
    // At full height the unscaled path draws a wide additive glow at y 28 and the title at y 38
    // twice, alpha then additive.
    if (band >= kFull) {
        DrawCentred(256, k, 400, 28, 1.8, BLEND_MODE_ADD, Fade(32, fade));
        DrawCentred(256, k, 400, 38, 1.0, BLEND_MODE_ALPHA, Fade(128, fade));
        DrawCentred(256, k, 400, 38, 1.0, BLEND_MODE_ADD, Fade(128, fade));
        return;
    }
    SpriteCell* cell = Cell(256, k);
    // The band scales only the height, so band 128 draws the header at half height and full width.
    const float w = (float)cell->width, h = (float)cell->height * band / kFull;
    SetBlendMode(BLEND_MODE_ADD, Fade(32, fade));
    // The glow keeps the 1.8 scale of the full-height path.
    DrawSpriteRotatedRect(400, 28, w * 1.8f, h * 1.8f, 0, cell, 0);
    SetBlendMode(BLEND_MODE_ALPHA, Fade(128, fade));
    DrawSpriteRotatedRect(400, 38, w, h, 0, cell, 0);
    SetBlendMode(BLEND_MODE_ADD, Fade(128, fade));
    DrawSpriteRotatedRect(400, 38, w, h, 0, cell, 0);
}

// Cross-fade of the header from one step to the next over the last 16 frames
// of a timer: the old band squeezes over the first 8, the new one regrows over
// the last 8.
void DrawHeaderChange(int from, int to, int t) {
    // The change has not begun yet, so only the old header shows.
    if (t >= 16) {
        DrawHeader(from, kFull, kFull);
        return;
    }
    // At t = 12 the old header draws at fade 192 and half height while the new one has zero
    // height. At t = 4 this reverses, and at t = 8 neither shows.
    DrawHeader(from, t * kFull / 16, t > 8 ? (t - 8) * kFull / 8 : 0);
    DrawHeader(to, (16 - t) * kFull / 16, t < 8 ? (8 - t) * kFull / 8 : 0);
}

// The help line fades with the panel; callers halve it while a timer runs.
void DrawHelpLine(int fade) { DrawCentred(259, 0, 400, 575, 1.0, BLEND_MODE_ADD, Fade(255, fade)); }

// ---------------------------------------------------------------- steps 0 and 1

struct CharacterView {
    // Defaults fit the idle character step; the screen code changes only the fields a phase needs.
    int fade = kFull;      // everything of the information panel
    int arrowFactor = 192; // arrow pulse brightness
    int arrowSpeed = 4;    // arrow pulse rate
    int flash = 0;         // additive flash of the chosen character (0-255)
    double flashScale = 1.0;
};

void DrawArrows(const CharacterView& v) {
    // The phase stays in 0 to 0.5, so the sine covers only its positive half: each arrow pulses up
    // and back over 128 / arrowSpeed frames (32 at speed 4, 16 at 8), and each outer arrow lags 4
    // frames behind the one inside it.
    const int f = g_modeFrame;
    for (int k = 0; k < 3; k++) {
        double phase = FloorMod(v.arrowSpeed * (f - 4 * k), 128) / 256.0;
        int alpha = Fade((int)(v.arrowFactor * std::sin(2 * M_PI * phase)), v.fade);
        if (alpha <= 0) continue;
        SetBlendMode(BLEND_MODE_ALPHA, alpha);
        // Left arrows are turned half a turn so they point away from the centre, mirroring the
        // right ones.
        DrawSpriteRotatedCam(300 - 20 * k, 330, 1.0, M_PI, Cell(253, 0), 1, 0, 0);
        DrawSpriteRotatedCam(700 + 20 * k, 330, 1.0, 0.0, Cell(253, 0), 1, 0, 0);
    }
}

// The information of character c: name plates, picture, ratings; s the slide.
void DrawCharacterInfo(int c, int s, const CharacterView& v) {
    // Clamped so a cursor or a first character from a damaged file can still index the sheets and
    // the rating table.
    c = SafeCharacter(c);
    const int as = s < 0 ? -s : s;
    const int prev = SafeCharacter(g_selectPrevCursor);
    // Shows at alpha 64 at rest and is hidden at the start of a slide.
    DrawCentred(262, c, 560, 472, 1.0, BLEND_MODE_ALPHA, Fade((16 - as) * 64 / 16, v.fade));
    DrawCentred(261, c, 560, 495, 1.0, BLEND_MODE_ALPHA, Fade(255, v.fade));
    // While a slide runs, two additive copies flare and fade: at |s| = 16 they have alpha 192 and
    // 96, the larger at scale 2.2 and growing toward 2.35 as the slide ends.
    if (as > 0) {
        DrawCentred(261, c, 560, 495, 1.0, BLEND_MODE_ADD, as * 192 / 16);
        DrawCentred(261, c, 560, 495, 2.2 + (16 - as) * 0.01, BLEND_MODE_ADD, as * 192 / 16 / 2);
    }
    if (v.flash > 0) DrawCentred(261, c, 560, 495, v.flashScale, BLEND_MODE_ADD, v.flash);
    DrawArrows(v);
    // Fades in as the slide runs out: alpha 0 at |s| = 16 and 255 at rest.
    DrawCentred(260, c, 178, 230, 1.0, BLEND_MODE_ALPHA, Fade((16 - as) * 255 / 16, v.fade));
    for (int r = 0; r < 4; r++) DrawCentred(257, r, 140, 402 + 30 * r, 1.0, BLEND_MODE_ADD, Fade(255, v.fade));
    SetBlendMode(BLEND_MODE_ADD, Fade(255, v.fade));
    DrawSpriteCam(98, 476, Cell(257, 4 + c), 1, 0, 0);
    // Draws as many pips as the larger of the old and new rating. Moving from character 0 (3, 4,
    // 2) to 1 (2, 3, 4) with |s| = 8 fades out row 0's third pip at alpha 127, and fades in row
    // 2's third and fourth pips, both turning.
    for (int r = 0; r < 3; r++) {
        const int now = g_characterRatings[c][r];
        // With no slide, the old rating equals the new one, so no pip is in transition.
        const int before = as > 0 ? g_characterRatings[prev][r] : now;
        const int most = now > before ? now : before;
        for (int j = 0; j < most; j++) {
            int alpha = 255;
            double angle = 0.0;
            if (j >= before) { // a pip the new character adds fades in while turning
                alpha = (16 - as) * 255 / 16;
                angle = 8 * s * kAngleStep;
            } else if (j >= now) { // a pip only the previous character had fades out
                alpha = as * 255 / 16;
                angle = 8 * s * kAngleStep;
            }
            SetBlendMode(BLEND_MODE_ADD, Fade(alpha, v.fade));
            DrawSpriteRotatedCam(118 + 28 * j, 402 + 30 * r, 1.0, angle, Cell(258, 0), 1, 0, 0);
        }
    }
}

// The bust of the cursor, entering from the side of the last move.
void DrawCursorBust(int c, int s, int x, double scale) {
    // The offset s·|s|/5 is ±51 at the start of a slide and shrinks to 0; a move right enters from
    // the right. Alpha is 0 at the start, so DrawBust skips that frame.
    const int as = s < 0 ? -s : s;
    DrawBust(c, true, x + s * as / 5, 300, scale, (16 - as) * 255 / 16);
}

// Called only on step 0 before frame 156: nothing until frame 46, the title card through 131, then
// the panel opening through 155.
void DrawOpening(int f) {
    if (f < 46) return;
    if (f <= 131) {
        // The title card over a darkening veil.
        SetBlendMode(BLEND_MODE_ALPHA, f >= 124 ? 128 : (f - 46) * 128 / 78);
        DrawRectangle(0, 0, 800, 600, g_colourDarkRed, 1);
        SetBlendMode(BLEND_MODE_ALPHA, f >= 124 ? 64 : (f - 46) * 64 / 78);
        DrawLineSegment(0, 300, 800, 300, g_colourWhite, 1);
        SpriteCell* card = Cell(266, 0);
        // Zooms in from scale 1.82 at frame 46 to 1.12 at frame 53, fading in.
        if (f <= 53) {
            DrawCentred(266, 0, 400, 300, 1.02 + (54 - f) * 0.1, BLEND_MODE_ALPHA, (f - 46) * 255 / 8);
        } else if (f <= 123) {
            DrawCentred(266, 0, 400, 300, 1.014 - (f - 54) * 0.0002, BLEND_MODE_NONE, 255);
        } else {
            // Over frames 124-131 the card flattens toward a line while widening by up to 1312
            // pixels, fading from 255.
            SetBlendMode(BLEND_MODE_ALPHA, (132 - f) * 255 / 8);
            DrawSpriteRotatedRect(400, 300, (float)(card->width + (1500 * f - 186000) / 8),
                                  (float)((132 - f) * card->height / 8), 0, card, 0);
        }
        return;
    }
    // The panel opens: the bars shrink back to their idle size.
    const int a = 156 - f;
    const int bar = a * a * a * 255 / 13824;
    // The panel fades in over frames 132-155.
    const int fade = (f - 132) * kFull / 24;
    DrawBars(45 + bar, 555 - bar, kFull);
    // x = 4f − 124 runs from 404 at frame 132 to 500, the rest position, while the extra scale
    // 0.05·a shrinks away.
    DrawCircle(4 * f - 124, 320, 4 * (f - 132), 1.2 + 0.05 * a);
    DrawBust(g_selectCursor, true, 4 * f - 124, 300, 1 + 0.05 * a, 255);
    CharacterView v;
    v.fade = fade;
    DrawCharacterInfo(g_selectCursor, 0, v);
    // The header starts growing at frame 145 and reaches full height 12 frames later.
    DrawHeader(0, fade, f >= 145 ? Clamp((f - 144) * kFull / 12, 0, kFull) : 0);
    DrawHelpLine(fade);
}

void DrawCharacterStep() {
    const int t = g_selectTimer;
    const int s = g_selectSlide;
    const int c = g_selectCursor;
    CharacterView v;
    if (s != 0) v.arrowFactor = 224;
    if (g_selectStep == SELECT_STEP_FIRST_CHARACTER) {
        // A confirm sets 48 and the timer ticks before drawing, so this phase spans 47 down to 16:
        // the flash falls from 247 to 0 while its scale grows from about 1.003 to 1.1.
        if (t > 15) { // the chosen bust flashes
            v.flash = (t - 16) * 255 / 32;
            v.flashScale = 1 + (48 - t) * 0.003125;
            v.arrowSpeed = 8;
            DrawBars(45, 555, kFull);
            DrawCircle(500, 320, 96, 1.2);
            DrawBust(c, true, 500, 300, 1.0, 255);
            DrawCentred(kBustBright, SafeCharacter(c), 500, 300, v.flashScale, BLEND_MODE_ADD, v.flash);
            DrawCharacterInfo(c, 0, v);
            DrawHeader(0, kFull, kFull);
        } else if (t > 0) { // the chosen one steps aside; the first candidate enters
            const int x = 650 - t * t * 150 / 256;
            DrawBars(45, 555, kFull);
            DrawCircle(500, 320, 96, 1.2);
            DrawBust(g_firstCharacter, false, x, 300, 1.0, 128);
            DrawBust(g_firstCharacter, true, x, 300, 1.0, t * 255 / 16);
            DrawBust(c, true, 500 + t * t / 5, 300, 1.0, (16 - t) * 255 / 16);
            v.fade = (16 - t) * kFull / 16;
            DrawCharacterInfo(c, 0, v);
            DrawHeaderChange(0, 1, t);
        } else { // idle, or back from step 1: the first character returns to the centre
            const int u = t < 0 ? -t : 0;
            DrawBars(45, 555, kFull);
            DrawCircle(500, 320, 96, 1.2);
            if (u > 0) {
                DrawBust(c, true, 500 + u * u * 150 / 256, 300, 1.0, 255);
                DrawHeaderChange(0, 1, 16 - u);
            } else {
                DrawCursorBust(c, s, 500, 1.0);
                DrawHeader(0, kFull, kFull);
            }
            DrawCharacterInfo(c, s, v);
        }
        // Halved while any timer runs.
        DrawHelpLine(t == 0 ? kFull : kFull / 2);
        return;
    }
    // Second character.
    if (t > 23) {
        v.flash = (t - 24) * 255 / 32;
        v.flashScale = 1 + (56 - t) * 0.003125;
        v.arrowSpeed = 8;
        DrawBars(45, 555, kFull);
        DrawCircle(500, 320, 96, 1.2);
        DrawBust(g_firstCharacter, false, 650, 300, 1.0, 128);
        DrawBust(c, true, 500, 300, 1.0, 255);
        DrawCentred(kBustBright, SafeCharacter(c), 500, 300, v.flashScale, BLEND_MODE_ADD, v.flash);
        DrawCharacterInfo(c, 0, v);
        DrawHeader(1, kFull, kFull);
        DrawHelpLine(kFull / 2);
    } else if (t > 0) { // to the difficulty step: the bars close in, the pair takes its places
        const int grow = (int)(0.036892361 * t * t * t);
        DrawBars(555 - grow, 45 + grow, kFull);
        // 576 is 24², so the ring moves from 500 to 400 and the chosen bust from 500 to 150 over
        // the phase.
        DrawCircle(400 + t * t * 100 / 576, 320, 96, 1.2);
        DrawBust(g_firstCharacter, false, 650, 300, 1.0, 128);
        const int x = 150 + t * t * 350 / 576;
        DrawBust(c, false, x, 300, 1.0, 128);
        DrawBust(c, true, x, 300, 1.0, t * 255 / 24);
        // The information panel is full at 24, gone from 8 down, linear between.
        v.fade = t >= 24 ? kFull : t <= 8 ? 0 : (t - 8) * kFull / 16;
        DrawCharacterInfo(c, 0, v);
        DrawHeaderChange(1, 2, t);
    } else {
        // The reverse of the phase above: 4096 is 16³ and 256 is 16², so at u = 16 the bars and
        // busts would sit exactly where the closing phase left them.
        const int u = t < 0 ? -t : 0; // back from the difficulty step
        if (u > 0) {
            const int shrink = 510 * u * u * u / 4096;
            DrawBars(45 + shrink, 555 - shrink, kFull);
            DrawCircle(500 - u * u * 100 / 256, 320, 96, 1.2);
            DrawBust(g_firstCharacter, false, 650, 300, 1.0, 128);
            DrawBust(c, true, 500 - u * u * 350 / 256, 300, 1.0, 255);
            DrawHeaderChange(1, 2, 16 - u);
        } else {
            DrawBars(45, 555, kFull);
            DrawCircle(500, 320, 96, 1.2);
            DrawBust(g_firstCharacter, false, 650, 300, 1.0, 128);
            DrawCursorBust(c, s, 500, 1.0);
            DrawHeader(1, kFull, kFull);
        }
        DrawCharacterInfo(c, s, v);
        DrawHelpLine(t == 0 ? kFull : kFull / 2);
    }
}

// ---------------------------------------------------------------- step 2

void DrawDifficultyList(int zoomFade, double zoom, int f) {
    (void)f;
    // An unlocked extra difficulty adds a fifth row and lifts the list 40 pixels to keep it
    // centred.
    const int u = IsExtraDifficultyUnlocked(CurrentPair()) ? 1 : 0;
    const int s = g_selectSlide;
    const int as = s < 0 ? -s : s;
    for (int k = 0; k <= 3 + u; k++) {
        const int y = 170 + 72 * k - 40 * u;
        if (k == g_selectCursor) {
            // Cubic: ±12 pixels at the start of a slide, 1 at |s| = 8, 0 at rest.
            const int drop = s * s * s * 12 / 4096;
            DrawCentred(263, k, 400, y + drop, zoom, zoomFade >= kFull ? BLEND_MODE_NONE : BLEND_MODE_ALPHA,
                        Fade(255, zoomFade));
            // A second image 30 pixels below the selected row fades in as the slide ends.
            DrawCentred(264, k, 400, 200 + 72 * k - 40 * u, zoom, BLEND_MODE_ALPHA,
                        Fade((16 - as) * 255 / 16, zoomFade));
        } else {
            DrawCentred(263, k, 400, y, zoom, BLEND_MODE_ALPHA, Fade(96, zoomFade));
        }
    }
}

// The timer counts down from 128: 127-96 draws the idle layout with a flash, 95-32 the closing
// animation, 31-1 a black screen with the loading indicator.
void DrawDifficultyStep(int f) {
    const int t = g_selectTimer;
    if (t >= 1 && t <= 31) {
        SetBlendMode(BLEND_MODE_NONE, 255);
        DrawRectangle(0, 0, 800, 600, g_colourBlack, 1);
        DrawLoadingIndicator(0);
        return;
    }
    // Time runs downward here: the black veil rises from alpha 3 at t = 95 to 255 at t = 32.
    if (t >= 32 && t <= 95) {
        SetBlendMode(BLEND_MODE_ALPHA, (96 - t) * 255 / 64);
        DrawRectangle(0, 0, 800, 600, g_colourBlack, 1);
        const int d = 96 - t;
        // From 95 to 73 the ring and busts swell and fade; d² grows quickly, so at d = 23 the
        // busts are over 3000 pixels out and off screen.
        if (t > 72) {
            DrawCircle(400, 320, 4 * (t - 72), 1.2 + d * 0.08);
            DrawBust(g_firstCharacter, false, 650 + 6 * d * d, 300, 1 + d * 0.1, (t - 72) * 128 / 24);
            DrawBust(g_secondCharacter, false, 150 - 6 * d * d, 300, 1 + d * 0.1, (t - 72) * 128 / 24);
        }
        // e runs 15 down to 0, so the edges move from 487 and 113 to 0 and 600 as the bars open
        // off screen while the list fades and grows.
        const int e = t > 80 ? t - 80 : 0;
        const int bar = 555 * e * e / 256;
        DrawBars(bar, 600 - bar, kFull);
        DrawDifficultyList(e * kFull / 16, 1 + d * 0.03, f);
        SpriteCell* banner = Cell(265, 0);
        // The banner zooms down from about 1.74 to 1.14 while brightening, holds at about 1.04 to
        // 1.009, then over 56 down to 49 flattens to an eighth of its height while widening by up
        // to 875. Nothing shows from 48 down.
        if (t >= 89) {
            DrawCentred(265, 0, 400, 300, 1.04 + (t - 88) * 0.1, BLEND_MODE_ADD, d * 255 / 8);
            DrawCentred(265, 0, 400, 300, 2.0, BLEND_MODE_ADD, (t - 88) * 32 / 8);
        } else if (t >= 57) {
            DrawCentred(265, 0, 400, 300, 1.04 - (88 - t) * 0.001, BLEND_MODE_ADD, 255);
        } else if (t >= 49) {
            SetBlendMode(BLEND_MODE_ADD, (t - 48) * 255 / 8);
            DrawSpriteRotatedRect(400, 300, (float)(banner->width + 125 * (56 - t)),
                                  (float)((t - 48) * banner->height / 8), 0, banner, 0);
        }
        return;
    }
    // Idle (and the first 32 frames of a confirmation).
    DrawCircle(400, 320, 96, 1.2);
    DrawBust(g_firstCharacter, false, 650, 300, 1.0, 128);
    DrawBust(g_secondCharacter, false, 150, 300, 1.0, 128);
    DrawBars(555, 45, kFull);
    DrawDifficultyList(kFull, 1.0, f);
    // An additive copy of the chosen row grows from scale 1.01 to 1.32 while fading from 247 to 0.
    if (t >= 96) {
        const int u = IsExtraDifficultyUnlocked(CurrentPair()) ? 1 : 0;
        const int k = g_selectCursor;
        if (k >= 0 && k <= 3 + u) {
            DrawCentred(263, k, 400, 170 + 72 * k - 40 * u, 1 + (128 - t) * 0.01, BLEND_MODE_ADD,
                        (t - 96) * 255 / 32);
        }
    }
    DrawHeader(2, kFull, kFull);
    DrawHelpLine(t == 0 ? kFull : kFull / 2);
}

// A label of the panel: bright when its record exists, dim when it is missing.
void DrawPanelLabel(int sheet, int cell, int x, int y, double scale, bool present, int b) {
    DrawCentred(sheet, cell, x, y, scale, BLEND_MODE_ALPHA, present ? b * 255 / 20 : b * 96 / 20);
}

// b is 20 when idle and falls from 19 to 1 over the first frames of a confirmation; below t 109
// the panel is hidden.
void DrawStartPointPanel(int f) {
    const int t = g_selectTimer;
    const int b = t == 0 ? 20 : t > 108 ? t - 108 : 0;
    if (b <= 0) return;
    const int pair = CurrentPair();
    const int d = g_selectCursor;
    const bool inTable = d >= 0 && d <= DIFFICULTY_EXTRA && pair >= 0 && pair <= 2;
    const int a = b * 255 / 20;
    SetBlendMode(BLEND_MODE_ALPHA, b * 128 / 20);
    DrawRectangle(0, 470, 800, 545, MakeScreenColor(32, 0, 0), 1);
    DrawCentred(276, 0, 285, 485, 1.0, BLEND_MODE_ALPHA, a);
    // Stage 0 is the boss rush start point, which shows the whole-run best time and score.
    if (g_stage == 0) {
        const uint32_t time = inTable ? g_bestBossRush.bestTime[pair][d] : 0;
        const uint32_t score = inTable ? g_bestBossRush.bestScore[pair][d] : 0;
        DrawPanelLabel(208, 4, 555, 486, 0.75, time != 0, b);
        DrawCentred(209, 1, 669, 486, 0.75, BLEND_MODE_ALPHA, a);
        DrawCentred(209, 1, 633, 486, 0.75, BLEND_MODE_ALPHA, a);
        DrawFrameClock(694, 486, time, 1);
        DrawPanelLabel(208, 0, 558, 512, 0.75, score != 0, b);
        SetBlendMode(BLEND_MODE_ALPHA, a);
        DrawNumber(682, 512, score, 8, 4);
        DrawNumber(694, 512, 0, 0, 4); // scores are kept in tens
        DrawCentred(223, 0, 279, 521, 0.75, BLEND_MODE_ALPHA, a);
        DrawCentred(223, 0, 279, 521, 0.75, BLEND_MODE_ALPHA, 24 * (8 - f % 8) * b / 20);
    } else {
        // Any other start point shows the best of the chosen area plus the whole-run best score.
        const int i = BestAreaIndex(pair, d, g_stage, g_area);
        const uint32_t score = inTable ? BestAreaScore(i) : 0;
        const uint32_t time = inTable ? BestAreaTime(i) : 0;
        const uint32_t best = inTable ? g_bestNormal.bestScore[pair][d] : 0;
        DrawPanelLabel(208, 4, 555, 486, 0.75, time != 0, b);
        DrawCentred(209, 1, 669, 486, 0.75, BLEND_MODE_ALPHA, a);
        DrawCentred(209, 1, 633, 486, 0.75, BLEND_MODE_ALPHA, a);
        DrawFrameClock(694, 486, time, 1);
        DrawPanelLabel(208, 0, 558, 512, 0.75, score != 0, b);
        SetBlendMode(BLEND_MODE_ALPHA, a);
        DrawNumber(694, 512, (uint64_t)score * 10, 9, 7); // tens to points without 32-bit overflow
        DrawNumber(682, 529, best, 8, 4);
        DrawNumber(694, 529, 0, 0, 4);
        // MoveStartPoint keeps stage 6 at area 5 only, so this branch draws pulsing labels instead
        // of stage and area numbers.
        if (g_stage == 6) {
            DrawCentred(206, 0, 333, 523, 0.75, BLEND_MODE_ALPHA, a);
            DrawCentred(206, 0, 333, 523, 0.75, BLEND_MODE_ALPHA, (8 - f % 8) * 128 / 8 * b / 20);
            DrawCentred(222, 0, 209, 521, 0.75, BLEND_MODE_ALPHA, a);
            DrawCentred(222, 0, 209, 521, 0.75, BLEND_MODE_ALPHA, (8 - f % 8) * 128 / 8 * b / 20);
        } else {
            DrawCentred(206, 0, 185, 525, 0.5, BLEND_MODE_ALPHA, a);
            DrawCentred(206, 1, 325, 525, 0.5, BLEND_MODE_ALPHA, a);
            SetBlendMode(BLEND_MODE_ALPHA, a);
            DrawNumber(255, 520, (uint64_t)g_stage, 0, 5);
            DrawNumber(385, 520, (uint64_t)g_area, 0, 6);
        }
    }
    // Cell 1 when the pair has cleared stage 6 area 5 at this difficulty, else cell 0 for stage 5
    // area 5, else no badge.
    int badge = -1;
    if (AreaRecord(pair, d, 6, 5) != 0) badge = 1;
    else if (AreaRecord(pair, d, 5, 5) != 0) badge = 0;
    if (badge >= 0) {
        DrawCentred(267, badge, 460, 520, 1.0, BLEND_MODE_ADD, b * 224 / 20);
        // Indices 0-124 cover half a cosine turn, so the pulse drops from 63 to about 1 over 32
        // frames, then jumps back.
        const int pulse = (int)(32 + 31 * g_cosTable[(4 * f) % 128] / 256);
        DrawCentred(267, badge, 460, 520, 1.0, BLEND_MODE_ADD, b * pulse / 20);
    }
}

// The backdrop is drawn before being advanced, so each frame shows the state the previous frame
// left.
void DrawSelectScreen(int f) {
    SetDrawFilterMode(1);
    DrawParticleBackdrop();
    UpdateParticleBackdrop();
    SetBlendMode(BLEND_MODE_NONE, 255);
    if (g_selectStep == SELECT_STEP_FIRST_CHARACTER && f < 156) {
        DrawOpening(f);
    } else if (g_selectStep == SELECT_STEP_DIFFICULTY) {
        DrawDifficultyStep(f);
        // Runs in the drawing path each difficulty frame, before the panel, so the panel shows a
        // move in the frame it happens.
        MoveStartPoint();
        DrawStartPointPanel(f);
    } else {
        DrawCharacterStep();
    }
    // Resets blend and tint so drawing after this screen starts from plain settings.
    SetBlendMode(BLEND_MODE_NONE, 255);
    SetDrawTint(255, 255, 255);
}

// Releases the previous music handle first; the new one loads with a loop part and plays only when
// the music volume is above 0.
void StartSelectMusic() {
    ReleaseSound(g_bgmHandle, 0);
    g_bgmHandle = LoadSoundWithLoop("Resource\\BGM\\00_1.bgm", "Resource\\BGM\\00_1b.bgm");
    if (g_bgmVolume > 0) {
        PlaySoundHandle(g_bgmHandle, SOUND_PLAY_BACKGROUND, 1);
        SetSoundVolume(VolumeLevel(g_bgmVolume), g_bgmHandle);
    }
}

// Counters equal 1 only on the first held frame, so a move or confirm needs a fresh press.
void ReadCharacterInput() {
    const bool second = g_selectStep == SELECT_STEP_SECOND_CHARACTER;
    if (g_holdRight[0] == 1) {
        g_selectPrevCursor = g_selectCursor;
        g_selectSlide = 16;
        g_selectCursor = g_selectCursor >= 2 ? 0 : g_selectCursor + 1;
        // The second character skips over the first one: with first character 1, a right press
        // from 0 lands on 2. A step past either end is wrapped by the checks below.
        if (second && g_selectCursor == g_firstCharacter) g_selectCursor += 1;
        PlayMenuEffect(SE_SELECT);
    }
    if (g_holdLeft[0] == 1) {
        g_selectPrevCursor = g_selectCursor;
        g_selectSlide = -16;
        g_selectCursor = g_selectCursor <= 0 ? 2 : g_selectCursor - 1;
        if (second && g_selectCursor == g_firstCharacter) g_selectCursor -= 1;
        PlayMenuEffect(SE_SELECT);
    }
    if (g_selectCursor < 0) g_selectCursor = 2;
    if (g_selectCursor > 2) g_selectCursor = 0;
    // The confirm timers match the phase lengths DrawCharacterStep expects.
    if (g_holdAttack[0] == 1) {
        if (second) {
            g_secondCharacter = (uint8_t)g_selectCursor;
            g_selectTimer = 56;
        } else {
            g_firstCharacter = (uint8_t)g_selectCursor;
            g_selectTimer = 48;
        }
        g_selectPrevCursor = g_selectCursor;
        PlayMenuEffect(SE_ENTER);
    } else if (g_holdJump[0] == 1) {
        // Back to the first character: -16 drives the return animation and the cursor goes back to
        // the first pick.
        if (second) {
            g_selectTimer = -16;
            g_selectPrevCursor = g_selectCursor;
            g_selectStep = SELECT_STEP_FIRST_CHARACTER;
            g_selectCursor = g_firstCharacter;
        } else {
            // Leaving the screen restarts the mode frame and stops the music.
            g_gameMode = GAME_MODE_TITLE;
            g_modeFrame = 0;
            g_selectTimer = 0;
            g_selectCursor = 0;
            StopSoundHandle(g_bgmHandle);
        }
        PlayMenuEffect(SE_CANCEL);
    }
}

void ReadDifficultyInput() {
    const int t = g_selectTimer;
    // The music fades with the timer: setting 20 gives 255, and at t = 64 it plays at 127. Setting
    // 1 goes straight to 0.
    if (t > 0 && t < 128) {
        // The confirmation fades the music out.
        SetSoundVolume(g_bgmVolume == 1 ? 0 : VolumeLevel(g_bgmVolume) * t / 128, g_bgmHandle);
        return;
    }
    if (t > 0) return;
    // Changing difficulty resets the start point to stage 1 area 1, since area records are kept
    // per difficulty.
    if (g_holdDown[0] == 1) {
        g_selectCursor += 1;
        g_selectSlide = 16;
        PlayMenuEffect(SE_SELECT);
        g_stage = 1;
        g_area = 1;
    }
    if (g_holdUp[0] == 1) {
        g_selectCursor -= 1;
        g_selectSlide = -16;
        PlayMenuEffect(SE_SELECT);
        g_stage = 1;
        g_area = 1;
    }
    // The wrap runs every input frame, so a difficulty the pair has not
    // unlocked (or one damaged in the file) becomes 0 here.
    const int last = IsExtraDifficultyUnlocked(CurrentPair()) ? DIFFICULTY_EXTRA : DIFFICULTY_VERY_HARD;
    if (g_selectCursor < 0) g_selectCursor = last;
    if (g_selectCursor > last) g_selectCursor = 0;
    // Practice needs a start point other than an area 5 and other than boss rush.
    const bool practiceAllowed = g_area != 5 && g_stage != 0;
    if (g_holdAttack[0] == 1 || (g_holdTag[0] == 1 && practiceAllowed)) {
        g_difficulty = (uint8_t)g_selectCursor;
        // 128 starts the confirmation that DrawDifficultyStep and the music fade both follow.
        g_selectTimer = 128;
        ResetLoadingIndicator();
        PlayMenuEffect(SE_ENTER);
        // Practice mode is set from whether tag was pressed in this frame.
        g_practiceMode = g_holdTag[0] == 1 ? 1 : 0;
    } else if (g_holdJump[0] == 1) {
        g_selectTimer = -16;
        g_selectStep = SELECT_STEP_SECOND_CHARACTER;
        g_selectCursor = g_secondCharacter;
        PlayMenuEffect(SE_CANCEL);
    }
}

// A positive timer ticks down and a negative one ticks up, each stopping at 0.
void RunSelectTimer() {
    if (g_selectTimer > 0) {
        const int t = --g_selectTimer;
        if (t == 15 && g_selectStep == SELECT_STEP_FIRST_CHARACTER) {
            // The first candidate for the second character is the lowest character not already
            // chosen: 1 when the first was 0, otherwise 0.
            g_selectCursor = g_firstCharacter == 0 ? 1 : 0; // first candidate for the second character
        }
        // Raises g_fadeCapture one frame before the difficulty step hands over to the run start.
        if (t == 1 && g_selectStep == SELECT_STEP_DIFFICULTY) g_fadeCapture = 1;
        if (t == 0) {
            // The step advances only when a confirmation runs out, never after a step back.
            g_selectStep += 1;
            if (g_selectStep == SELECT_STEP_DIFFICULTY) {
                g_stage = 1;
                g_area = 1;
            }
            if (g_selectStep == SELECT_STEP_DIFFICULTY || g_selectStep == SELECT_STEP_START) {
                // Starts the difficulty cursor on the last chosen difficulty, which the wrap in
                // ReadDifficultyInput resets to 0 if that difficulty is not unlocked.
                g_selectCursor = g_difficulty;
            }
        }
    } else if (g_selectTimer < 0) {
        g_selectTimer += 1;
    }
}

} // namespace

// Extra opens for a pair once it holds a very hard record for stage 6 area 5.
bool IsExtraDifficultyUnlocked(int pair) { return AreaRecord(pair, DIFFICULTY_VERY_HARD, 6, 5) != 0; }

// Moves on the first press, then repeats every 4 frames once held past 16 frames. Only the area
// step waits for a zero timer; the clamps after it run regardless.
void MoveStartPoint() {
    const int f = g_modeFrame;
    const int pair = CurrentPair();
    const int d = g_selectCursor;
    const int right = g_holdRight[0], left = g_holdLeft[0];
    if (right == 1 || (right > 16 && f % 4 == 1)) {
        // Moving right needs a record for the current area, so the start point can go only one
        // area beyond what is cleared. Boss rush always moves right, to stage 1 area 1.
        if (g_stage == 0 || AreaRecord(pair, d, g_stage, g_area) != 0) {
            if (g_selectTimer == 0) g_area += 1;
        }
        if (g_area > 5) {
            // Past the last area of stage 6 the start point stays at stage 6 area 5.
            if (g_stage < 6) {
                g_stage += 1;
                g_area = 1;
            } else {
                g_area = 5;
            }
        }
        // Stage 6 is only ever area 5, and only once it has a record; otherwise the point falls
        // back to stage 5 area 5.
        if (g_stage == 0) {
            g_stage = 1;
            g_area = 1;
        } else if (g_stage == 6) {
            g_area = 5;
            if (AreaRecord(pair, d, 6, 5) == 0) {
                g_stage = 5;
                g_area = 5;
            }
        }
    }
    // Left from stage 1 area 1 reaches boss rush (stage 0); left from stage 6 goes to stage 5 area
    // 5.
    if (left == 1 || (left > 16 && f % 4 == 1)) {
        if (g_selectTimer == 0) g_area -= 1;
        if (g_stage == 6) {
            g_stage = 5;
            g_area = 5;
        } else if (g_area < 1) {
            if (g_stage > 0) {
                g_stage -= 1;
                g_area = 5;
            } else {
                g_area = 1;
            }
        }
        if (g_stage == 0) {
            g_area = 1;
            if (AreaRecord(pair, d, 6, 5) == 0) { // boss rush needs the final area cleared
                g_stage = 1;
                g_area = 1;
            }
        }
    }
}

// Order per frame: the music starts at frame 45, input is read from frame 156, the timer ticks,
// the slide decays, then the screen is drawn. Every timer and slide set by input is therefore one
// step along before it is first drawn.
void UpdateSelectScreen() {
    const int f = g_modeFrame;
    if (g_selectStep <= SELECT_STEP_SECOND_CHARACTER && f == 45) StartSelectMusic();
    if (g_selectStep <= SELECT_STEP_SECOND_CHARACTER && f >= 156 && g_selectTimer == 0) ReadCharacterInput();
    if (g_selectStep == SELECT_STEP_DIFFICULTY && f >= 156) ReadDifficultyInput();
    RunSelectTimer();
    if (g_selectSlide > 0) g_selectSlide -= 1;
    else if (g_selectSlide < 0) g_selectSlide += 1;
    if (g_selectStep == SELECT_STEP_START) {
        // StartRun switches the game mode, so this frame draws nothing here.
        StartRun();
        return;
    }
    DrawSelectScreen(f);
}
