// The main effect pool, drawn once per frame in the renderer's effect layer:
// every record by its kind, in slot order, each kind a recipe of layers
// whose additive strength mostly falls with the remaining life. This file
// holds the pass, the score pop-ups and the kinds of the players, the
// ordinary enemies, hits and specials (0-80); the bosses' and intros' kinds
// live in effect_draw_boss.cpp.
#include "stage/effect_draw.h"
#include "enemy/enemy.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/stage.h"

namespace {

// DrawPopup compares this with the record's param2 to pick the pop-up that rises on its own and
// echoes at the screen centre.
constexpr int kPopupStays = 99; // `param2` of a pop-up left where it started

// Cubes of the life drive many scales here; the largest life cubed in this file, 24, gives 13824.
int Cube(int v) {
    return v * v * v;
}

// Kind 0, the hit spark: variant 1 is a streak along the hit's direction.
void DrawHit(const EffectDraw& d) {
    // Variants 0 and 2 hold full strength above L 4, then switch to two fading layers. For V 0 at
    // L 4 the first fading layer is 255 at scale 0.9; at L 2 it is 127 at scale 1.3. Every other
    // variant, including 1, is the streak.
    int L = d.L;
    double a = AngleTo(d.D);
    if (d.V == 0) {
        if (L > 4) {
            AddLayer(d, 255, PlayerEffectCell(0, 0), 0.85 + 0.03 * (8 - L), a);
        } else {
            AddLayer(d, 255 * L / 4, PlayerEffectCell(0, 1), 0.5 + 0.2 * (6 - L), a);
            AddLayer(d, 8 * L, PlayerEffectCell(0, 1), 0.5 + 0.75 * (6 - L), a);
        }
    } else if (d.V == 2) {
        if (L > 4) {
            AddLayer(d, 255, PlayerEffectCell(0, 0), 0.7 + 0.03 * (8 - L), a);
        } else {
            AddLayer(d, 32 * L, PlayerEffectCell(9, 0), 0.8 + 0.15 * (6 - L), a);
            AddLayer(d, 8 * L, PlayerEffectCell(0, 1), 0.4 + 0.5 * (6 - L), a);
        }
    } else if (L > 8) {
        AddLayer(d, 255, PlayerEffectCell(13, 0), 0.8 + 0.04 * (12 - L), a);
    } else {
        // The streak lies along D and lengthens as L falls, 320 at L 8 and 770 at L 4, while its
        // thickness 16L narrows.
        AddRectangle(255 * L / 4, PlayerEffectCell(13, 1), d.x, d.y, 320 + 900 * (8 - L) / 8, 16 * L, d.D);
        if (L <= 4) AddLayer(d, 8 * L, PlayerEffectCell(0, 1), 0.4 + 0.5 * (6 - L), a);
    }
}

// Kind 7: a blast against the left (x ≤ 320) or the right edge.
void DrawWallBlast(const EffectDraw& d) {
    // k = 8 − L grows as life runs out, so the rectangles widen and lengthen, from 64 × 96 at L 8
    // to 128 × 144 at L 0.
    int L = d.L, k = 8 - L;
    SpriteCell* cell = PlayerEffectCell(4, 0);
    // The side is chosen from the record's float x without shake. On the left half the blast sits
    // to the right of the record, turned to 192; on the right half it sits to its left, turned to
    // 64.
    if (d.e.x <= 320) {
        AddRectangle(255 * L / 8, cell, d.x + 32 + 4 * k, d.y, 64 + 8 * k, 96 + 6 * k, 192);
        AddRectangle(16 * L, cell, d.x + 36 + 5 * k, d.y, 72 + 10 * k, 112 + 8 * k, 192);
    } else {
        AddRectangle(255 * L / 8, cell, d.x - 32 - 4 * k, d.y, 64 + 8 * k, 96 + 6 * k, 64);
        AddRectangle(16 * L, cell, d.x - 36 - 5 * k, d.y, 72 + 10 * k, 112 + 8 * k, 64);
    }
}

void DrawDashBurst(const EffectDraw& d) {
    int L = d.L;
    double a = AngleTo(d.D);
    SpriteCell* cell = PlayerEffectCell(7, 0);
    // Full strength until L drops to 6, then a linear fade.
    AddLayer(d, L <= 6 ? 255 * L / 6 : 255, cell, 0.3 + 0.1 * (8 - L), a);
    AddLayer(d, L <= 6 ? 32 * L / 6 : 32, cell, 0.3 + 0.35 * (8 - L), a);
    // The trailing rectangle sits behind the burst along D: 32 pixels back at L 8 and 160 at L 0.
    int behind = 16 * (8 - L) + 32;
    float cx = d.x - behind * DirectionX(d.D);
    float cy = d.y - behind * DirectionY(d.D);
    AddRectangle(255 * L / 8, PlayerEffectCell(6, 0), cx, cy, 64 + 32 * (8 - L), 16 * L, d.D);
}

// Kinds 30 and 46: the centre of a large ring, then a blue shock ring.
void DrawLargeRingCentre(const EffectDraw& d, int sheet) {
    int L = d.L;
    // The first layer steps through cells 4 (L 24) to 16 (L 0) untinted. The tint covers only the
    // two shock-ring layers and is reset so later records draw untinted.
    AddLayer(d, EffectFade(224, 8, L), PlayerEffectCell(sheet, 4 + (24 - L) / 2), 0.8 + 0.01 * (24 - L), 0.0);
    SetDrawTint(32, 96, 255);
    // The scale 1.5 − 0.0001·L³ grows as life falls, from about 0.12 at L 24 to 1.5 at L 0.
    AddLayer(d, 160 * L / 24, PlayerEffectCell(18, 0), 1.5 - 0.0001 * Cube(L), 0.0);
    AddLayer(d, 64 * L / 24, PlayerEffectCell(18, 0), 5 - 0.0003 * Cube(L), 0.0);
    ResetEffectTint();
}

// Kinds 36, 37, 42, 62, 113 and 114: sparks that brighten, then fade.
void DrawSpark(const EffectDraw& d, int cell, int mode) {
    int L = d.L;
    // Alpha is 0 at L 24, peaks at 36 at L 8 and falls back to 0 at L 0. Meanwhile the scale 0.3 +
    // 0.6L shrinks from 14.7 to 0.3.
    int a = L <= 8 ? 36 * L / 8 : 36 * (24 - L) / 16;
    EffectLayerAt(mode, a, EnemyEffectCell(25, cell), d.x, d.y, 0.3 + 0.6 * L, AngleTo(3 * L));
}

void DrawGroundFlash(const EffectDraw& d) {
    int L = d.L;
    // Drawn at the fixed x 400, with shake only in y. The extra layer shows only above L 8,
    // reaching 224 at L 24.
    if (L > 8) EffectLayerAt(BLEND_MODE_ADD, 14 * (L - 8), EnemyEffectCell(27, 0), 400, 460 + d.s, 2.0, 0.0);
    // The y settles from 484 at L 24 (490 − 5.53, truncated) to 490 at L 0.
    int y = (int)(490 - 0.0004 * (13824 - Cube(24 - L))) + d.s;
    EffectLayerAt(BLEND_MODE_ADD, EffectFade(192, 12, L), EnemyEffectCell(26, 0), 400, y, 2.0, 0.0);
}

// Kind 43: the boss's afterimage ring, drawn on the enemy slot it names.
void DrawBossAfterimage(const EffectDraw& d) {
    if (d.W >= ENEMY_SLOT_COUNT) return; // a link past the enemy slots draws nothing
    // The sheet lies V (a signed byte) places after e_ef_07; past the enemy
    // effect sheets there is nothing of this look to draw.
    int sheet = SHEET_ENEMY_EFFECT + 7 + (int8_t)d.V;
    // V 250 reads as −6 and gives sheet SHEET_ENEMY_EFFECT + 1. Sheets outside the enemy effect
    // range return before any drawing.
    if (sheet < SHEET_ENEMY_EFFECT || sheet > SHEET_ENEMY_EFFECT_LAST) return;
    const EnemySlot& enemy = g_enemySlots[d.W];
    // The ring follows the slot's current position, 16 pixels up, plus shake.
    int x = (int)enemy.x, y = (int)enemy.y - 16 + d.s;
    int L = d.L;
    // f is g_modeFrame minus g_bossIntroFrame. FloorMod(f, 512) / 2 keeps the turn in 0..255 even
    // for negative f, advancing one step per two counts of f.
    int f = g_modeFrame - g_bossIntroFrame;
    double w = 0.05 * EffectWave(f);
    double a = AngleBy(FloorMod(f, 512) / 2);
    SpriteCell* cell = EffectCell(sheet, 0);
    EffectLayerAt(BLEND_MODE_ADD, 128 * L / 12, cell, x, y, 1 + (12 - L) / 24.0 + w, a);
    EffectLayerAt(BLEND_MODE_ADD, 64 * L / 12, cell, x, y, 1.02 + 0.125 * (12 - L) + w, a);
}

void DrawDuFlare(const EffectDraw& d) {
    int L = d.L;
    // The cell cycles through 16 frames with 24 − L, so L 24 and L 8 both show cell 0. The third
    // layer appears only while L is above 12.
    SpriteCell* cell = PlayerEffectCell(35, FloorMod(24 - L, 16));
    AddLayer(d, EffectFade(224, 12, L), cell, 1.4 + 0.02 * (24 - L), 0.0);
    AddLayer(d, EffectFade(72, 12, L), cell, 1.8 + 0.04 * (24 - L), 0.0);
    if (L > 12) AddLayer(d, 42 * (L - 12) / 12, cell, 1.5 + 0.4 * (24 - L), 0.0);
}

void DrawDuPillar(const EffectDraw& d) {
    int L = d.L;
    // Drawn at the fixed y 300 plus shake, following only the record's x.
    int y = 300 + d.s;
    SpriteCell* cell = PlayerEffectCell(46, 0);
    // An extra flash for L 85 to 100 at 8(L − 84), which is 128 at L 100.
    if (L > 84 && L <= 100)
        EffectLayerAt(BLEND_MODE_ADD, 8 * (L - 84), cell, d.x, y, 2 + 0.2 * (101 - L), 0.0);
    int a;
    // Three phases: a rise above L 96 (155 at L 97), a table-driven flicker around 160 down to L
    // 9, then a fade of 20L (160 at L 8).
    if (L > 96)
        a = 5 * (128 - L);
    else if (L > 8)
        // Quirk: 8L mod 128 reaches only the first half of the table.
        a = (int)(160 + 16 * g_negSinTable[FloorMod(8 * L, 128)] / 256);
    else
        a = 20 * L;
    EffectLayerAt(BLEND_MODE_ADD, a, cell, d.x, y, 2.0, 0.0);
}

void DrawDuPulse(const EffectDraw& d) {
    int L = d.L;
    // Alpha rises from 0 at L 12 to 32 by L 9, holds, then falls as 32L/3 from L 3.
    int a = L >= 10 ? 32 * (12 - L) / 3 : L > 3 ? 32 : 32 * L / 3;
    // FloorMod(3n, 12) is 0, 3, 6 or 9, so the scale is 1.5, 1.65, 1.8 or 1.95 depending on d.n.
    AddLayer(d, a, PlayerEffectCell(45, 0), 1.5 + 0.05 * FloorMod(3 * d.n, 12), 0.0);
}

// Kinds 55 and 56: exact pixels for the shadow's hard outline.
void DrawDuShadow(const EffectDraw& d, int mirror) {
    int L = d.L;
    // Cell (32 − L)/2, capped at 4: cell 0 at L 32, reaching 4 by L 24.
    int c = (32 - L) / 2;
    if (c > 4) c = 4;
    // Nearest sampling covers this layer only. The reset returns to the bilinear mode DrawEffects
    // sets before its loop, so later records are unaffected.
    SetDrawFilterMode(SAMPLING_NEAREST);
    EffectLayerAt(BLEND_MODE_ALPHA, EffectFade(252, 12, L), PlayerEffectCell(50, c), d.x, d.y, 1.0, 0.0,
                  mirror);
    SetDrawFilterMode(SAMPLING_BILINEAR);
}

// Kinds 57 and 58: a sweep drawn on the screen; its x comes from L alone.
void DrawZetSweep(const EffectDraw& d, int cx) {
    int L = d.L;
    // The height grows with the cube of L: 256 at L 24 and 32 at L 12. Widening to 64 bits keeps
    // L³ × 256 from overflowing an int once L passes about 203.
    int height = (int)((int64_t)L * L * L * 256 / 13824);
    // Width 1504 − 20L, so 1024 at L 24. The rectangle stays at direction 0, and its x comes from
    // the caller.
    AddRectangle(EffectFade(252, 8, L), EnemyEffectCell(28, 0), cx, d.y, 1504 - 20 * L, height, 0, 0);
}

void DrawDirectedSpark(const EffectDraw& d) {
    int L = d.L;
    double a = AngleTo(d.D);
    // Above L 12 a single full-strength layer. Below that, a rectangle along D whose length grows
    // from 620 at L 12 to 1620 at L 0 while its thickness shrinks from 428 to 0.
    if (L > 12) {
        AddLayer(d, 255, PlayerEffectCell(13, 0), 1.2 + 0.06 * (16 - L), a);
        return;
    }
    AddRectangle(255 * L / 4, PlayerEffectCell(13, 1), d.x, d.y, 620 + 1000 * (12 - L) / 12,
                 428 + 428 * (L * L - 144) / 144, d.D);
    if (L <= 8) AddLayer(d, 4 * L, PlayerEffectCell(0, 1), 0.8 + 0.7 * (8 - L), a);
}

// Kinds 61 and 68: the turn k = ((W − 2)L + 37n + 256) mod 256, the other way round.
double SpinAngle(const EffectDraw& d) {
    // W 2 gives no spin, only the 37n offset; W 1 and W 3 turn one step per unit of L in opposite
    // senses.
    return AngleBy(FloorMod((d.W - 2) * d.L + 37 * d.n + 256, 256));
}

void DrawIbbGlow(const EffectDraw& d) {
    int L = d.L;
    // b alternates between 224 and 255 every two values of L, giving a flicker.
    int b = 224 + 31 * ((L / 2) % 2);
    // Rises over the 32 values below L 246 (b/2 at L 230), holds, then fades as bL/16 below L 17.
    int a = L > 214 ? b * (246 - L) / 32 : L > 16 ? b : b * L / 16;
    EffectLayerAt(BLEND_MODE_ADD, a, EnemyEffectCell(36, 0), d.x, 300 + d.s, 2.0, 0.0);
}

void DrawDuBurst(const EffectDraw& d) {
    int L = d.L;
    double a = AngleTo(d.D);
    // Above L 20, cells W and W + 4 of sheet 8 draw at full strength with scales from 4 to 6.4.
    if (L > 20) {
        AddLayer(d, 255, PlayerEffectCell(8, d.W), 4 + 0.6 * (24 - L), a);
        AddLayer(d, 255, PlayerEffectCell(8, d.W + 4), 4 + 0.6 * (24 - L), a);
    }
    int c = (24 - L) / 3;
    if (c > 5) c = 5;
    SpriteCell* cell = PlayerEffectCell(52, c);
    // L² drives both scale and turn. At L 24 the inner layers are about 1.0 and the outer about
    // 1.3, turned to 576 mod 256 = 64.
    int square = L * L;
    AddLayer(d, EffectFadeReal(192, 12, L), cell, 2.25 - 0.00217014 * square,
             AngleTo(FloorMod(square, 256)));
    AddLayer(d, EffectFadeReal(192, 12, L), cell, 2.252 - 0.00217014 * square,
             AngleTo(FloorMod(square, 256)));
    AddLayer(d, EffectFadeReal(48, 12, L), cell, 5.5 - 0.00729167 * square,
             AngleTo(FloorMod(square + 7 * d.n, 256)));
}

void DrawDuLock(const EffectDraw& d) {
    int L = d.L;
    SpriteCell* cell = EffectCell(SHEET_SHADOW, 0);
    // Above L 48 it shrinks from scale 1.7 while brightening from 0 at L 56 to 112 at L 49. It
    // then holds at 128 and scale 0.5, and below L 9 fades as 16L while growing to 0.9 at L 0.
    if (L > 48)
        AddLayer(d, 16 * (56 - L), cell, 0.5 + 0.15 * (L - 48), AngleTo(FloorMod(16 * (L - 36), 256)));
    else if (L > 8)
        AddLayer(d, 128, cell, 0.5, AngleTo(FloorMod(4 * L, 256)));
    else
        AddLayer(d, 16 * L, cell, 0.5 + 0.1 * (8 - L), AngleTo(FloorMod(4 * L, 256)));
}

void DrawRevive(const EffectDraw& d) {
    int L = d.L;
    if (L > 92) return;
    // f alternates 12 and 13 with L/2, a slight flicker; nothing is drawn above L 92.
    int f = 12 + (L / 2) % 2;
    SpriteCell* cell = PlayerEffectCell(54, 0);
    if (L > 76) {
        // A 600-pixel-tall band centred on y, opening from zero width at L 92 to 300 wide at L 77.
        int half = 10 * (92 - L);
        AddStretched(f * (92 - L), cell, d.x - half, d.y - 300, d.x + half, d.y + 300);
    } else {
        // Then a single layer at 16f, fading as fL below L 17.
        AddLayer(d, L > 16 ? 16 * f : f * L, cell, 2.0, 0.0);
    }
}

void DrawSpecialFlash(const EffectDraw& d) {
    int L = d.L;
    SpriteCell* bright = PlayerEffectCell(56, 1);
    SpriteCell* core = PlayerEffectCell(56, 0);
    // The bright layers show only above L 12, fading to 0 there. The core is two growing layers
    // above L 16, then two shrinking ones from about 2.0 at L 16 (2.4096 − 0.4096).
    if (L > 12) {
        AddLayer(d, 255 * (L - 12) / 12, bright, 0.4 + 0.3 * (24 - L), 0.0);
        AddLayer(d, 208 * (L - 12) / 12, bright, 0.5 * (25 - L), 0.0);
        AddLayer(d, 192 * (L - 12) / 12, PlayerEffectCell(18, 0), 0.7 + 0.8 * (24 - L), 0.0);
    }
    if (L > 16) {
        AddLayer(d, 224, core, 0.4 + 0.2 * (24 - L), 0.0);
        AddLayer(d, 48, core, 0.4 + 0.21 * (24 - L), 0.0);
    } else {
        AddLayer(d, 14 * L, core, 2.4096 - 0.0001 * Cube(L), 0.0);
        AddLayer(d, 3 * L, core, 2.4896 - 0.0001 * Cube(L), 0.0);
    }
    // One more core layer fades linearly across all 24 values.
    AddLayer(d, 128 * L / 24, core, 0.42 + 0.22 * (24 - L), 0.0);
}

// Kind 18. Pop-ups left where they started (`param2` 99) rise by
// themselves and echo large in the middle of the screen; the others follow
// their owner: an enemy slot for text 12, their own position for text 9, a
// player record for the rest.
void DrawPopup(const EffectDraw& d) {
    int L = d.L, V = d.V;
    // Every text except 12 draws nothing from L 56 up.
    if (V != 12 && L >= 56) return;
    SpriteCell* cell = EffectCell(SHEET_POPUP_TEXT, V);
    int param2 = d.e.param2;
    if (param2 == kPopupStays) {
        // Above L 8, a steady layer plus a fading one. From L 41 an echo at the screen centre adds
        // alpha 12L − 480, which is 180 at L 55 and 12 at L 41.
        if (L > 8) {
            AddLayer(d, 160, cell, 1.0, 0.0);
            AddLayer(d, 3 * (L - 8), cell, 1.0, 0.0);
            if (L > 40) {
                EffectLayerAt(BLEND_MODE_ADD, 12 * L - 480, cell, 400, 300, 2 + 0.1 * (56 - L), 0.0, 0, 0);
                EffectLayerAt(BLEND_MODE_ADD, 6 * (L - 40), cell, 400, 300, 2.1 + 0.12 * (56 - L), 0.0, 0, 0);
            }
        } else {
            // In the last 8 values the text stretches flat and wide: half-width 178 at L 8 growing
            // to 1458 at L 0, while half-height 36L/8 shrinks to 0.
            int half = 178 + 160 * (8 - L);
            AddStretched(160, cell, d.x - half, d.y - 36 * L / 8, d.x + half, d.y + 36 * L / 8);
        }
        return;
    }
    if (V == 9) {
        if (L > 8) {
            AddLayer(d, 128, cell, 0.5, 0.0);
        } else {
            int half = 89 + 96 * (8 - L);
            AddStretched(128, cell, d.x - half, d.y - 18 * L / 8, d.x + half, d.y + 18 * L / 8);
        }
        return;
    }
    if (V == 12) {
        if (param2 >= ENEMY_SLOT_COUNT) return; // no such enemy slot: nothing to follow
        const EnemySlot& enemy = g_enemySlots[param2];
        // Text 12 sits 72 pixels above the enemy slot that param2 names.
        int qx = (int)enemy.x, qy = (int)enemy.y - 72 + d.s;
        if (L > 8) {
            EffectLayerAt(BLEND_MODE_ADD, 192, cell, qx, qy, 1.0, 0.0);
            EffectLayerAt(BLEND_MODE_ADD, 128 * ((L / 2) % 2), cell, qx, qy, 1.0, 0.0);
            // The second layer blinks every two values of L. A burst above L 120 adds 20L − 2400,
            // which is 160 at L 128.
            if (L > 120) EffectLayerAt(BLEND_MODE_ADD, 20 * L - 2400, cell, qx, qy, 1 + 0.5 * (128 - L), 0.0);
        } else {
            int half = 178 + 96 * (8 - L);
            AddStretched(192, cell, qx - half, qy - 36 * L / 8, qx + half, qy + 36 * L / 8);
        }
        return;
    }
    if (param2 >= 3) return; // no such player record: nothing to follow
    const PlayerState& player = g_players[param2];
    // Other texts sit 64 pixels above the player record named by param2.
    int qx = (int)player.x, qy = (int)player.y - 64 + d.s;
    if (L > 8) {
        EffectLayerAt(BLEND_MODE_ADD, 160, cell, qx, qy, 0.5, 0.0);
        EffectLayerAt(BLEND_MODE_ADD, 128 * (L - 8) / 48, cell, qx, qy, 0.5, 0.0);
        // From L 55 down to 49 an extra layer grows from scale 1.0 to 4.0 while fading from 84 to
        // 12.
        if (L > 48) EffectLayerAt(BLEND_MODE_ADD, 12 * L - 576, cell, qx, qy, 0.5 * (57 - L), 0.0);
    } else {
        int half = 89 + 96 * (8 - L);
        AddStretched(160, cell, qx - half, qy - 18 * L / 8, qx + half, qy + 18 * L / 8);
    }
}

// Dispatches one record by kind. a holds direction D as an angle, used by the many kinds that face
// along D.
void DrawPlayerEffect(const EffectDraw& d) {
    int L = d.L, D = d.D, V = d.V, W = d.W;
    double a = AngleTo(D);
    switch (d.e.kind) {
    case 0: DrawHit(d); break;
    case 1: AddLayer(d, EffectFadeReal(160, 12, L), PlayerEffectCell(1, 0), 1 + 0.01 * (24 - L), a); break;
    case 2:
        AddLayer(d, EffectFadeReal(96, 12, L), PlayerEffectCell(2, 0), 3.5 - 0.0005 * Cube(L), a);
        AddLayer(d, EffectFadeReal(32, 12, L), PlayerEffectCell(2, 0), 4.7288 - 0.0008 * Cube(L), a);
        break;
    case 5: {
        // Narrows from half-width 28 at L 8 while its top rises from 24 to 132 pixels above y.
        int half = 28 * L / 8;
        AddStretched(224 * L / 8, PlayerEffectCell(3, 0), d.x - half, d.y - 24 + 108 * (L - 8) / 8,
                     d.x + half, d.y);
        break;
    }
    case 6: {
        // Kind 7's widening but upright, growing from 96 × 64 at L 8 to 144 × 128 at L 0.
        int k = 8 - L;
        SpriteCell* cell = PlayerEffectCell(4, 0);
        AddStretched(255 * L / 8, cell, d.x - 48 - 3 * k, d.y - 64 - 8 * k, d.x + 48 + 3 * k, d.y);
        AddStretched(16 * L, cell, d.x - 56 - 4 * k, d.y - 72 - 10 * k, d.x + 56 + 4 * k, d.y);
        break;
    }
    case 7: DrawWallBlast(d); break;
    case 8: AddLayer(d, 224 * L / 16, PlayerEffectCell(5, 0), L / 16.0, a); break;
    case 9: DrawDashBurst(d); break;
    // The cell is V plus four times the record's param.
    case 10: AddLayer(d, 224, PlayerEffectCell(8, V + 4 * d.e.param), 3 * L / 64.0, a); break;
    case 11: AddLayer(d, 224 * L / 48, EnemyEffectCell(0, V), L / 24.0, a); break;
    case 12: AddLayer(d, 128 * L / 24, EnemyEffectCell(1, 0), 2 - 0.003 * L * L, a); break;
    case 13: {
        // Three layers share one turn of 6L steps; at L 32 they scale to 2, 2.5 and 3.
        double turn = AngleBy(FloorMod(6 * L, 256));
        SpriteCell* cell = EnemyEffectCell(2, 0);
        AddLayer(d, 72 * L / 32, cell, L / 16.0, turn);
        AddLayer(d, 36 * L / 32, cell, 0.078125 * L, turn);
        AddLayer(d, 18 * L / 32, cell, 0.09375 * L, turn);
        break;
    }
    case 14: AddLayer(d, 96 * L / 48 + 24, EnemyEffectCell(0, V), L / 24.0, a); break;
    case 15: {
        SpriteCell* cell = EnemyEffectCell(3, 0);
        EffectLayerAt(BLEND_MODE_ADD, 96 * L / 16, cell, d.x, d.y - 4, 0.4 + 0.05 * (16 - L), a);
        EffectLayerAt(BLEND_MODE_ADD, 96 * L / 16, cell, d.x, d.y - 4, 0.3 + 0.04 * (16 - L), a);
        break;
    }
    case 16:
        AddStretched(EffectFade(224, 16, L), PlayerEffectCell(12, 0), d.x - 16, d.y + 24 + 2 * (3 * L - 96),
                     d.x + 16, d.y + 24 + (32 - L) / 8);
        break;
    case 17: {
        switch (V) {
        // V picks red, blue or pale green. The tint covers both layers and is reset afterwards.
        case 0: SetDrawTint(255, 0, 0); break;
        case 1: SetDrawTint(0, 80, 255); break;
        case 2: SetDrawTint(160, 242, 214); break;
        default: break; // drawn in the tint already set
        }
        SpriteCell* cell = PlayerEffectCell(9, 0);
        EffectLayerAt(BLEND_MODE_ADD, EffectFadeReal(224, 12, L), cell, d.x, d.y - 16, 1.5 + 0.05 * (20 - L),
                      0.0);
        EffectLayerAt(BLEND_MODE_ADD, EffectFadeReal(128, 12, L), cell, d.x, d.y - 16, 1.5 + 0.03 * (20 - L),
                      0.0);
        ResetEffectTint();
        break;
    }
    case 18: DrawPopup(d); break;
    case 19: {
        SpriteCell* cell = PlayerEffectCell(18, 0);
        EffectLayerAt(BLEND_MODE_ADD, EffectFade(192, 16, L), cell, d.x, d.y - 16, 0.5 + 0.01 * W, 0.0);
        EffectLayerAt(BLEND_MODE_ADD, 16, cell, d.x, d.y - 16, 0.5 + 0.7 * (32 - L), 0.0);
        break;
    }
    case 21: {
        SetDrawTint(128, 255, 128);
        SpriteCell* cell = PlayerEffectCell(18, 0);
        AddLayer(d, 160 * L / 32, cell, 1.5 - 0.001 * L * L, 0.0);
        AddLayer(d, 160 * L / 32, cell, 1.5 - 0.001 * L * L, 0.0);
        AddLayer(d, 160 * L / 32, cell, 5.596 - 0.005 * L * L, 0.0);
        ResetEffectTint();
        break;
    }
    case 22:
        AddLayer(d, 160 * L / 8, EnemyEffectCell(5, FloorMod(d.n, 4)), 0.8 + 0.05 * (8 - L), 0.0);
        break;
    case 23:
        AddLayer(d, 160 * L / 16, EnemyEffectCell(14, 1), 1 + 0.05 * (16 - L), 0.0);
        AddLayer(d, 160 * L / 16, EnemyEffectCell(14, 1), 1 + 0.07 * (16 - L), 0.0);
        break;
    case 24:
    case 25: {
        // Kinds 24 and 25 differ only by the mirror flag.
        int mirror = d.e.kind == 25 ? 1 : 0;
        AddLayer(d, 128 * L / 12, PlayerEffectCell(25, 0), 1.632 - 0.0005 * Cube(L), 0.0, mirror);
        AddLayer(d, 32 * L / 12, PlayerEffectCell(25, 0), 0.768 + 0.5 * (12 - L), 0.0, mirror);
        break;
    }
    case 26:
        SetDrawTint(255, 224, 128);
        AddLayer(d, 32 * L / 12, PlayerEffectCell(9, 0), 0.75 + 0.1 * (12 - L), 0.0, 1);
        ResetEffectTint();
        break;
    case 27:
    case 28: {
        double turn = d.e.kind == 27 ? 4.9087375 : 4.5160385; // directions 56 and 72
        AddLayer(d, 160 * L / 12, PlayerEffectCell(26, 0), 1.632 - 0.0005 * Cube(L), turn);
        AddLayer(d, 32 * L / 12, PlayerEffectCell(26, 0), 0.768 + 0.5 * (12 - L), turn);
        break;
    }
    case 29: {
        int k = 8 - L;
        SpriteCell* cell = PlayerEffectCell(29, 0);
        AddStretched(255 * L / 8, cell, d.x - 64 - 4 * k, d.y - 72 - 9 * k, d.x + 64 + 4 * k, d.y);
        int spread = (int)(42 * k / 8.0);
        AddStretched(24 * L, cell, d.x - 64 - spread, d.y - 96 - 12 * k, d.x + 64 + spread, d.y);
        break;
    }
    case 30: DrawLargeRingCentre(d, 27); break;
    case 31:
        AddLayer(d, EffectFade(128, 8, L), PlayerEffectCell(27, 4 + (24 - L) / 2), 0.4 + 0.003 * (24 - L), a);
        break;
    case 33: AddLayer(d, EffectFade(160, 8, L), PlayerEffectCell(28, 0), 1.75 - 0.05 * (24 - L), a); break;
    case 34: {
        // A flickering second copy, turned by the score and the frame count.
        uint32_t k = ((uint32_t)L * g_score + 147u * (uint32_t)g_frameCount) % 256;
        SpriteCell* cell = EnemyEffectCell(17, 0);
        AddLayer(d, L <= 2 ? 255 * L / 4 : 255, cell, 2.0, a);
        // The unsigned product wraps instead of overflowing, and % 256 keeps k in 0..255 before D
        // is added.
        AddLayer(d, L <= 2 ? 16 * L : 64, cell, 2.0, AngleTo((int)k + D));
        break;
    }
    case 35:
        if (L > 12)
            AddLayer(d, 192, PlayerEffectCell(0, 0), 0.2 + 0.001 * (16 - L), a);
        else if (L > 8)
            AddLayer(d, 16 * (3 * L - 24), PlayerEffectCell(0, 1), 0.15 + 0.08 * (12 - L), a);
        AddLayer(d, 3 * L, PlayerEffectCell(9, 0), 0.97 - 0.00125 * L * L, a);
        break;
    case 36: DrawSpark(d, 0, BLEND_MODE_ADD); break;
    case 37: DrawSpark(d, 1, BLEND_MODE_ADD); break;
    case 42: DrawSpark(d, 2, BLEND_MODE_ADD); break;
    case 62: DrawSpark(d, 3, BLEND_MODE_ADD); break;
    case 38: AddLayer(d, EffectFade(128, 8, L), EnemyEffectCell(21, 0), 0.8 + 0.04 * (20 - L), a); break;
    case 39: DrawGroundFlash(d); break;
    case 40:
        AddLayer(d, L <= 24 ? 224 * L / 24 : 224, PlayerEffectCell(18, 0), 0.5 + 0.012 * W, 0.0);
        AddLayer(d, 16, PlayerEffectCell(18, 0), 0.5 + 0.02 * W, 0.0);
        break;
    case 41:
        EffectLayerAt(BLEND_MODE_ADD, L <= 4 ? 255 * L / 4 : 255, PlayerEffectCell(0, 0), 400, d.y,
                      0.3 + 0.07 * (6 - L), a);
        AddLayer(d, 96 * L / 6, PlayerEffectCell(18, 0), 0.5 + 0.3 * (6 - L), 0.0);
        break;
    case 43: DrawBossAfterimage(d); break;
    case 44: {
        // W names a player record; the glow centres 16 pixels above it plus shake.
        if (W >= 3) break; // no such player record
        const PlayerState& p = g_players[W];
        EffectLayerAt(BLEND_MODE_ADD, 64 * L / 12, EffectCell(SHEET_SHADOW, 0), (int)p.x, (int)p.y - 16 + d.s,
                      L / 8.0, AngleTo(FloorMod(16 * L, 256)));
        break;
    }
    case 45: DrawDuFlare(d); break;
    case 46: DrawLargeRingCentre(d, 36); break;
    case 47:
        AddLayer(d, EffectFade(224, 8, L), PlayerEffectCell(36, 4 + (24 - L) / 2), 0.4 + 0.003 * (24 - L), a);
        break;
    case 48: AddLayer(d, EffectFade(192, 8, L), PlayerEffectCell(39, 0), L / 32.0, a); break;
    case 49:
        AddLayer(d, EffectFade(160, 8, L), PlayerEffectCell(40, 0), 0.15 + 0.04 * (16 - L),
                 AngleTo(FloorMod(8 * L, 256)));
        break;
    case 50: AddLayer(d, EffectFade(192, 8, L), PlayerEffectCell(41, 0), L / 32.0, a); break;
    case 51:
        AddLayer(d, L <= 8 ? 255 * L / 8 : 255, PlayerEffectCell(43, 0), 1 + 0.2 * (12 - L),
                 AngleTo(FloorMod(16 * d.n, 256)));
        break;
    case 52: DrawDuPillar(d); break;
    case 53: DrawDuPulse(d); break;
    case 54: AddLayer(d, EffectFade(128, 8, L), PlayerEffectCell(48, 0), L / 64.0, a); break;
    case 55: DrawDuShadow(d, 0); break;
    case 56: DrawDuShadow(d, 1); break;
    // At L 24 kind 57 sits at x 300 and kind 58 at 500. They pass each other, ending at 492 and
    // 308 by L 0.
    case 57: DrawZetSweep(d, 492 - 8 * L); break;
    case 58: DrawZetSweep(d, 308 + 8 * L); break;
    case 60: DrawDirectedSpark(d); break;
    case 61:
        AddLayer(d, L <= 14 ? 192 * L / 14 : 192, EnemyEffectCell(30, 0), 1 - 0.005 * (32 - L), SpinAngle(d));
        break;
    case 63: DrawIbbGlow(d); break;
    case 64:
        AddLayer(d, 96 * L / 8, EnemyEffectCell(34, 4), 0.8 - 0.07 * (8 - L), 0.0);
        AddLayer(d, 96 * L / 8, EnemyEffectCell(34, 5), 0.8 - 0.07 * (8 - L), 0.0);
        break;
    case 65:
        AddLayer(d, 96 * L / 12, EnemyEffectCell(34, 6), 0.8 - 0.07 * (12 - L), 0.0);
        AddLayer(d, 96 * L / 12, EnemyEffectCell(34, 7), 0.8 - 0.07 * (12 - L), 0.0);
        break;
    case 66:
        AddLayer(d, EffectFadeReal(128, 8, L), PlayerEffectCell(2, 0), 0.0451389 * L * L, a);
        AddLayer(d, EffectFadeReal(64, 8, L), PlayerEffectCell(2, 0), 0.0675611 * L * L, a);
        break;
    case 67:
        AddLayer(d, L <= 8 ? 255 * L / 8 : 255, EnemyEffectCell(29, 0), 0.8 + 0.2 * (12 - L),
                 AngleTo(FloorMod(32 * d.n, 256)));
        break;
    case 68:
        AddLayer(d, L <= 14 ? 192 * L / 14 : 192, EnemyEffectCell(30, 0), 0.3 + 0.04 * (32 - L),
                 SpinAngle(d));
        break;
    case 69: DrawDuBurst(d); break;
    case 70:
        SetDrawTint(255, 144, 64);
        AddLayer(d, 160 * L / 16, PlayerEffectCell(9, 0), 1 + 0.05 * (16 - L), 0.0);
        ResetEffectTint();
        break;
    case 71: DrawDuLock(d); break;
    case 72:
        SetDrawTint(255, 64, 64);
        AddLayer(d, EffectFade(160, 8, L), EnemyEffectCell(40, 0), 0.65 + 0.02 * (12 - L),
                 AngleTo(FloorMod(W + 8 * L, 256)));
        ResetEffectTint();
        break;
    case 73:
        AddLayer(d, EffectFade(32, 8, L), EnemyEffectCell(40, 0), 0.65 + 0.02 * (12 - L),
                 AngleTo(FloorMod(W + 8 * L, 256)));
        break;
    case 74: DrawRevive(d); break;
    case 76: {
        // The blend set here stays in force for the ribbon. The ribbon draws the record's 8-entry
        // history as 16 triangles of half-width 12, through the camera, with shake as its y
        // offset. A null cell skips it.
        EffectBlend(BLEND_MODE_ADD, L > 104 ? 2 * (128 - L) : 48);
        SpriteCell* cell = PlayerEffectCell(55, 0);
        if (cell) DrawEffectTrailRibbon(&d.e, d.s, 12, 16, cell, 1, 1);
        break;
    }
    case 77: {
        double turn = AngleTo(FloorMod(8 * L, 256));
        if (L > 64)
            AddLayer(d, 10 * (80 - L), EnemyEffectCell(7, 0), 0.2 + 0.1 * (80 - L), turn);
        else
            AddLayer(d, 160 * L / 64, EnemyEffectCell(7, 0), 1.8 + 0.005 * (64 - L), turn);
        break;
    }
    case 78: DrawSpecialFlash(d); break;
    case 79: {
        double turn = AngleTo(FloorMod(8 * L, 256));
        if (L > 40)
            AddLayer(d, 10 * (48 - L), EnemyEffectCell(7, 0), 0.6 + 0.25 * (48 - L), turn);
        else
            AddLayer(d, 160 * L / 40, EnemyEffectCell(7, 0), 2.6 + 0.005 * (40 - L), turn);
        break;
    }
    case 80:
        // The end point lies 600 pixels along D. Alpha is 224 until L drops to 12, then 224L/12.
        AddBeam(L <= 12 ? 224 * L / 12 : 224, PlayerEffectCell(59, 0), d.x, d.y, d.x + 600 * DirectionX(D),
                d.y + 600 * DirectionY(D), L + 48, D);
        break;
    // 3 (shot end) and 75 (trail head) are never drawn; 4, 20, 32 and 59 are never started.
    default: break;
    }
}

} // namespace

// Kinds 113 and 114 share the spark recipe of kind 36.
void DrawEffectSpark(const EffectDraw& d, int cell, int mode) {
    // Lets code outside this file reuse the local spark recipe.
    DrawSpark(d, cell, mode);
}

void DrawEffects() {
    // The shake is read once per pass and added to every record's y. It is also passed on as s for
    // layers placed at fixed screen heights.
    int s = GetScreenShakeOffset();
    // Starts in bilinear sampling, the state DrawDuShadow restores.
    SetDrawFilterMode(SAMPLING_BILINEAR);
    for (int n = 0; n < EFFECT_POOL_SIZE; n++) {
        const Effect& e = g_effects[n];
        // Only records whose active is exactly 1 and whose kind is at most 130 are drawn, in slot
        // order.
        if (e.active != 1 || e.kind > 130) continue;
        EffectDraw d{e, e.life, e.direction, e.variant, e.variant2, n, (int)e.x, (int)e.y + s, s};
        // Kinds up to 80 go to this file's switch; 81 to 130 go to DrawBossEffect.
        if (e.kind <= 80)
            DrawPlayerEffect(d);
        else
            DrawBossEffect(d);
    }
    // The blend mode is left as the last layer set it.
}
