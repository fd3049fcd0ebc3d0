// Effect kinds 81-130: the screen-wide specials' beams, the bosses' flares,
// orbs, beams, turrets and currents, the boss intros' curtain, emblem and
// figure, the final stage's scenery and the poison effect. Drawn by
// DrawEffects in the same pass and under the same rules as kinds 0-80.
#include "enemy/enemy.h"
#include "player/player.h"
#include "stage/effect_draw.h"
#include "stage/specials.h"
#include "stage/stage.h"

namespace {

// Used only by kind 92, whose first layer shrinks as the cube of life. At L 12 that layer's scale
// is 1.632 − 0.0005 × 1728 = 0.768, the second layer's starting scale.
int Cube(int v) {
    return v * v * v;
}

// Kind 81: two bands across the screen along D; the first flickers, the
// second pulses every eight frames. Both are twice as high for variant2 1.
void DrawBeamFlare(const EffectDraw& d) {
    int L = d.L;
    int h1, h2;
    // Heights by phase. While L is over 178 both bands are 48 high. They then drop to 0 and grow
    // by 56 a frame, hold near 448, and shrink over the last 12 frames.
    if (L > 178) {
        h1 = h2 = 48;
    } else if (L > 170) {
        // At L 178 this gives 0, and at L 171 it gives 392, just under the steady 448.
        h1 = h2 = 56 * (178 - L);
    } else if (L > 12) {
        // 2L mod 8 is only ever 0, 2, 4 or 6, so the first band flickers between 450 and 456,
        // always a little above the second band's 448.
        h1 = 456 - FloorMod(2 * L, 8);
        h2 = 448;
    } else {
        // Both heights reach 0 at L 0; integer division makes L 1 give 37.
        h1 = h2 = 448 * L / 12;
    }
    if (d.W == 1) {
        h1 *= 2;
        h2 *= 2;
    }
    SpriteCell* cell = PlayerEffectCell(60, FloorMod(L / 2, 8));
    // Strength is 224 plus 15 on odd half-frames, plus a wave term at 16 steps of the table per
    // frame.
    float sum = 224 + 15 * FloorMod(L / 2, 2) + 16 * g_negSinTable[FloorMod(16 * L, 256)] / 256;
    // 0.0833333 is about 1/12, so this is EffectFadeReal's fade taken on the float sum before
    // truncating.
    int first = L <= 12 ? (int)(sum * L * 0.0833333) : (int)sum;
    AddRectangle(first, cell, d.x, d.y, 1024, h1, d.D);
    // As L falls through each group of 8, the strength drops from 112 to 0 while the band's height
    // grows from h2 + 12 to h2 + 96. For example, L 15 gives 112 at h2 + 12, and L 8 gives 0 at h2
    // + 96.
    int second = 16 * FloorMod(L, 8);
    if (L <= 12) second = second * L / 12;
    AddRectangle(second, cell, d.x, d.y, 1024, 12 * (8 - FloorMod(L, 8)) + h2, d.D);
}

// Kind 82 keeps a steady core and a ring that repeats every 12 frames, with variant2 scaling both
// by 1 + 0.3 × W.
void DrawBeamCore(const EffectDraw& d) {
    int L = d.L;
    double g = 1 + 0.3 * d.W;
    SpriteCell* cell = PlayerEffectCell(63, FloorMod(L / 2, 8));
    double a = AngleTo(d.D);
    int first = 192 + 3 * FloorMod(2 * L, 8);
    if (L <= 12) first = first * L / 12;
    AddLayer(d, first, cell, g * (2 + 0.05 * g_negSinTable[FloorMod(4 * L, 256)] / 256), a);
    // At L mod 12 = 11 the ring is strength 88 at scale 2. At mod 0 it is strength 0 at scale 3.1,
    // so it widens as it fades.
    AddLayer(d, 8 * FloorMod(L, 12), cell, g * (2 + 0.1 * (11 - FloorMod(L, 12))), a);
}

// Kind 83: a growing glow, a column over the whole height, and from life
// 151 to 13 three more rings.
void DrawDuSpecial(const EffectDraw& d) {
    int L = d.L;
    // Growth runs from 0.3 at L 320 up to 0.3 + 106 × 0.00660377 ≈ 1.0 at L 214. The glow
    // therefore meets the steady scale without a jump.
    double g = L > 214 ? 0.3 + 0.00660377 * (320 - L) : 1.0;
    SpriteCell* ring = PlayerEffectCell(64, FloorMod(L / 2, 16));
    int glow = 192 + 3 * FloorMod(2 * L, 8);
    if (L <= 12) glow = glow * L / 12;
    AddLayer(d, glow, ring, g, 0.0);
    AddLayer(d, 8 * FloorMod(L, 12), ring, g + 0.02 * (11 - FloorMod(L, 12)), 0.0);
    int c = 160 + FloorMod(2 * L, 8);
    // The column fades in over L 320 to 288: at L 304 it is c × 16 / 32, half of c. It holds, then
    // fades over the last 12 frames.
    int column = L > 288 ? c * (320 - L) / 32 : L > 12 ? c : c * L / 12;
    // Only the x comes from P. The column is centred at y 300 plus shake and is 600 high, while
    // its width follows the glow's growth.
    AddRectangle(column, PlayerEffectCell(66, 0), d.x, 300 + d.s, (float)(600 * g), 600, 0);
    // Each ring restarts every 12 frames, and their three growth rates spread them apart as they
    // fade.
    if (L > 12 && L < 152) {
        int m = 11 - FloorMod(L, 12);
        int a = 160 * FloorMod(L, 12) / 12;
        AddLayer(d, a, ring, g + 0.05 * m, 0.0);
        AddLayer(d, a, ring, g + 0.07 * m, 0.0);
        AddLayer(d, a, ring, g + 0.09 * m, 0.0);
    }
}

// Kind 86: two copies scroll up the screen, then, after a gap, down.
void DrawVeCurtain(const EffectDraw& d) {
    int L = d.L;
    SpriteCell* cell = PlayerEffectCell(67, 0);
    if (L > 96) {
        // The strength rises 8 a frame from 0 at L 96 to 192 at L 120, so the two branches meet
        // without a step.
        int a = L > 120 ? 192 : 8 * (L - 96);
        // The two copies sit 600 apart with camFlag 0. As off wraps back through 600, one copy
        // takes the other's place, which keeps the screen covered.
        int off = FloorMod(16 * L, 600);
        EffectLayerAt(BLEND_MODE_ADD, a, cell, d.x, d.y - off + 600, 2.0, 0.0, 0, 0);
        EffectLayerAt(BLEND_MODE_ADD, a, cell, d.x, d.y - off, 2.0, 0.0, 0, 0);
    } else if (L <= 72) {
        int off = FloorMod(24 * L, 600);
        EffectLayerAt(BLEND_MODE_ADD, 255, cell, d.x, d.y + off, 2.0, 0.0, 0, 0);
        EffectLayerAt(BLEND_MODE_ADD, 255, cell, d.x, d.y + off - 600, 2.0, 0.0, 0, 0);
    }
}

// Kind 87: black closes over the screen from below, holds, then opens
// upward; the shaded strip rides on the moving edge.
void DrawIntroCurtain(const EffectDraw& d) {
    int L = d.L;
    SpriteCell* strip = EffectCell(SHEET_SHADOW + 1, 0);
    EffectBlend(BLEND_MODE_NONE, 255);
    if (L > 66) {
        // At L 74 top is 600, so no black shows. Each frame after that raises the edge by 75,
        // reaching 75 at L 67, before full black from L 66.
        int top = 75 * (L - 66);
        DrawRectangle(0, top, 800, 600, g_colourBlack, 1);
        // The blend is set again after the rectangle and before the strip.
        EffectBlend(BLEND_MODE_NONE, 255);
        // Drawn flipped: the strip lies above the black, its far end up.
        if (strip) DrawSpriteStretchedCam(0, top, 800, top - 300, strip, 1, 0);
    } else if (L > 12) {
        DrawRectangle(0, 0, 800, 600, g_colourBlack, 1);
    } else {
        // The rectangle starts at −300, so its lower edge is 75L − 300. It fills the screen at L
        // 12 and is gone above y 0 from L 4 down.
        DrawRectangle(0, -300, 800, 75 * L - 300, g_colourBlack, 1);
        EffectBlend(BLEND_MODE_NONE, 255);
        if (strip) DrawSpriteStretchedCam(0, 75 * L - 300, 800, 75 * L, strip, 1, 0);
    }
}

// Where the bloom sits at the boss's hand, by slot 0's frame: angle g and
// offset (dx, dy), facing left then facing right.
struct BloomPlace {
    // g is an angle step for AngleTo. dx and dy move the point from P; the second index is 0 when
    // the boss's facing is nonzero.
    int g, dx, dy;
};
constexpr BloomPlace kBloomPlaces[4][2] = {
    {{128, 0, -16}, {0, 0, -16}},  // frames 0-2
    {{92, 24, 0}, {36, -24, 0}},   // frame 3
    {{48, 32, 16}, {80, -32, 16}}, // frame 4
    {{56, 28, 0}, {72, -28, 0}},   // frames 5 and more
};

void DrawVauBloom(const EffectDraw& d) {
    int L = d.L;
    const EnemySlot& boss = g_enemySlots[0];
    // The strength alternates between 224 and 255 every 4 frames.
    int bright = 224 + 31 * FloorMod(L / 4, 2);
    if (L > 60) {
        int a = boss.facing ? 64 : 192;
        // The opening burst steps through cells 0 to 5 as L falls from 76 to 61, with (77 − L) / 3
        // giving 0 at L 76 and 5 at L 61.
        SpriteCell* cell = EnemyEffectCell(42, (77 - L) / 3);
        int y = d.y - 16;
        EffectLayerAt(BLEND_MODE_ADD, bright, cell, d.x, y, 1.5 + 0.2 * (L - 60), AngleTo(a));
        // The glow grows as L falls. At L 61 it is 6 × 8 × 16 / 15 = 51.2, truncated to 51.
        int glow = (int)(6 * (8 + FloorMod(L / 4, 2)) * (77 - L) / 15.0);
        // Four copies are fanned 4j(L − 60) steps away from a, so they close onto a as L nears 60.
        for (int j = 1; j <= 4; j++)
            EffectLayerAt(BLEND_MODE_ADD, glow, cell, d.x, y, 1.5 + 0.4 * (L - 60),
                          AngleTo(FloorMod(a + 4 * j * (L - 60), 256)));
        return;
    }
    // Frames 0 to 2 share row 0, and any frame above 4 uses row 3.
    int row = boss.frame <= 2 ? 0 : boss.frame == 3 ? 1 : boss.frame == 4 ? 2 : 3;
    const BloomPlace& place = kBloomPlaces[row][boss.facing ? 0 : 1];
    SpriteCell* cell = EnemyEffectCell(41, FloorMod(L / 2, 4));
    int x = d.x + place.dx, y = d.y + place.dy;
    EffectLayerAt(BLEND_MODE_ADD, bright, cell, x, y, 1.5, AngleTo(place.g));
    EffectLayerAt(BLEND_MODE_ADD, 8 * FloorMod(L, 8), cell, x, y, 1.5 + 0.03 * (8 - FloorMod(L, 8)),
                  AngleTo(place.g));
}

// Kinds 97 and 98 scale by `variant`, which their spawner never sets: it is
// read as 0, so the picture never depends on the record's earlier occupant.
void DrawVauShade(const EffectDraw& d) {
    int L = d.L;
    if (L > 40) return;
    const int V = 0;
    // With V fixed at 0 the scale is 1.02 + 0.1 × W.
    double scale = 0.7 + 0.01 * (32 - V) + 0.1 * d.W;
    int a;
    SpriteCell* cell;
    if (d.e.kind == 97) {
        // Kind 97 steps forward from cell 0 at L 40 to cell 20 at L 0. Kind 98 uses L / 2, which
        // runs the same cells backward.
        cell = PlayerEffectCell(37, 20 - L / 2);
        a = L <= 12 ? 192 * L / 12 : 192;
    } else {
        cell = PlayerEffectCell(37, L / 2);
        // Kind 98 darkens from 0 at L 40 to 185 at L 13, then fades over the last 12 frames.
        a = L > 12 ? 192 * (40 - L) / 28 : 192 * L / 12;
    }
    EffectLayerAt(BLEND_MODE_SUBTRACT, a, cell, d.x, d.y, scale, AngleTo(d.D));
}

void DrawBossBeam(const EffectDraw& d) {
    int L = d.L, W = d.W;
    // The beam starts 16 above P and reaches out along W, the direction this kind stores in
    // variant2.
    int qx = d.x, qy = d.y - 16;
    // The reach is 0 at L 131 and grows by 8 pixels a frame.
    int reach = 8 * (131 - L);
    int a = L > 40 ? 5 * (56 - L) : L > 8 ? 80 : 10 * L;
    // The beam's own angle is W turned half a turn, since it is drawn from the far end back to the
    // start.
    AddBeam(a, EnemyEffectCell(55, 0), qx + reach * DirectionX(W), qy + reach * DirectionY(W), qx, qy, 128,
            FloorMod(W + 128, 256));
}

void DrawRv3Core(const EffectDraw& d) {
    int L = d.L;
    // The strength is 214, or 222 on frames where L mod 6 is 4 or 5.
    int b = 214 + 8 * (FloorMod(L, 6) / 4);
    // Scale runs 0 to 0.08 at L 600, rising 0.02 a frame to about 0.62 at L 569. It drops to 0 at
    // L 568, grows 0.5 a frame to 7.5 at L 553, then holds at 8.
    double scale = L > 568 ? 0.02 * (600 + 4 * FloorMod(L / 2, 2) - L) : L > 552 ? 0.5 * (568 - L) : 8.0;
    AddLayer(d, L <= 48 ? b * L / 48 : b, EnemyEffectCell(69, 0), scale,
             AngleToNext(FloorMod(177 * L, 256)));
    // The second layer starts only after the opening scale swing has finished.
    if (L > 552) return;
    int q = (552 - L) / 12;
    // The subtractive ring widens from 0 to 8.8 over each 12 frames, and its angle changes only
    // once per cycle, through q.
    EffectLayerAt(BLEND_MODE_SUBTRACT, L <= 48 ? 212 * L / 48 : 212, EnemyEffectCell(69, 1), d.x, d.y,
                  0.8 * FloorMod(552 - L, 12), AngleToNext(FloorMod(177 * q, 256)));
}

// Kind 110: four turned bands pushed out along D as the blast ages.
void DrawRv2Blast(const EffectDraw& d) {
    int L = d.L, D = d.D;
    // D + 192 turns the bands a quarter turn away from D.
    int turn = FloorMod(D + 192, 256);
    // Band k's centre moves k(24 − L) pixels along D, so the band with k 8 travels fastest.
    auto cx = [&](int k) { return d.x + k * (24 - L) * DirectionX(D); };
    auto cy = [&](int k) { return d.y + k * (24 - L) * DirectionY(D); };
    int a = L <= 12 ? 224 * L / 12 : 224;
    SpriteCell* inner = PlayerEffectCell(70, 0);
    SpriteCell* outer = PlayerEffectCell(69, 0);
    // The inner widths double as the blast ages. For example, 360 − 180L/24 is 180 at L 24 and 360
    // at L 0.
    AddRectangle(a, inner, cx(4), cy(4), 360 - (int)(180 * L / 24.0), 4 * (280 - L), turn);
    AddRectangle(a, inner, cx(8), cy(8), 400 - (int)(200 * L / 24.0), 8 * (152 - L), turn);
    AddRectangle(8 * L, outer, cx(2), cy(2), 380, 2 * (536 - L), turn);
    AddRectangle(128 * L / 24, outer, cx(1), cy(1), 420, 1048 - L, turn);
}

void DrawIntroEmblem(const EffectDraw& d) {
    int L = d.L;
    // The spin moves 144 steps every second frame.
    double spin = AngleBy(FloorMod(144 * (L / 2), 256));
    SpriteCell* emblem = EnemyEffectCell(77, 0);
    int pulse = FloorMod(L, 8);
    AddLayer(d, 255, emblem, 0.5 + 0.05 * FloorMod(L / 2, 2), spin);
    AddLayer(d, 4 * pulse, emblem, 0.55 + 0.15 * (8 - pulse), spin);
    AddLayer(d, 4 * pulse, emblem, 0.55 + 0.25 * (8 - pulse), spin);
    static const struct {
        int offset, strength;
        double growth;
    } kRings[3] = {{0, 128, 0.06}, {6, 128, 0.06}, {9, 48, 0.15}};
    for (const auto& ring : kRings) {
        int m = FloorMod(L + ring.offset, 12);
        int q = (L + ring.offset) / 12;
        // Each ring fades as m falls while its scale grows by growth × (12 − m). Its cell and
        // angle change once per cycle through q.
        AddLayer(d, ring.strength * m / 12, EnemyEffectCell(76, FloorMod(q, 3)),
                 0.45 + ring.growth * (12 - m), AngleBy(FloorMod(173 * q, 256)));
    }
    AddLayer(d, 24, EnemyEffectCell(76, FloorMod(L / 2, 3)), 3.0, spin);
}

// Kind 121: a band in screen coordinates, so the camera never moves it;
// its spinning core goes through the camera.
void DrawLstTurret(const EffectDraw& d) {
    int L = d.L, D = d.D;
    // The slot number shifts the animation so that neighbouring turrets are out of step.
    SpriteCell* cell = EnemyEffectCell(85, FloorMod(L / 2 + d.n, 4));
    // The rectangle's centre is 512 along D, so its 1024 length starts at P.
    float cx = d.x + 512 * DirectionX(D), cy = d.y + 512 * DirectionY(D);
    if (L > 64) {
        // Before L 64 only a thin 4-pixel line is drawn.
        AddRectangle(128, cell, cx, cy, 1024, 4, D, 0);
        return;
    }
    // Every 8 frames the band is turned half a turn.
    int angle = FloorMod(D + 128 * (FloorMod(L, 16) / 8), 256);
    int a = L > 12 ? 255 : 160 * L / 12;
    // The height grows 9 a frame up to 108 at L 12, where it meets the steady height.
    AddRectangle(a, cell, cx, cy, 1024, L > 12 ? 108 : 9 * L, angle, 0);
    AddLayer(d, a, EnemyEffectCell(90, 0), 0.75, AngleToNext(FloorMod(149 * L, 256)));
}

void DrawLstAura(const EffectDraw& d) {
    int L = d.L;
    const EnemySlot& boss = g_enemySlots[0];
    // The aura follows boss slot 0 rather than P, adding the frame's shake.
    int x = (int)boss.x, y = (int)boss.y - 16 + d.s;
    double w = 0.03 * g_negSinTable[FloorMod(3 * L, 256)] / 256;
    // The extra scale is 0.1 a frame above life 92 and 0.1 a frame over the last 12, so it shrinks
    // inward at the start and swells outward at the end.
    double e = L > 92 ? 0.1 * (L - 92) : L <= 12 ? 0.1 * (12 - L) : 0.0;
    // At L 108 the strength is 0, and at L 93 it is 120, just under the steady 128.
    int first = L > 92 ? 8 * (108 - L) : L > 12 ? 128 + 2 * FloorMod(L, 8) : 128 * L / 12;
    int second = L > 92 ? 3 * (108 - L) : L > 12 ? 48 + 6 * FloorMod(L, 8) / 8 : 4 * L;
    SpriteCell* cell = EnemyEffectCell(61, 0);
    SetDrawTint(192, 0, 255);
    EffectLayerAt(BLEND_MODE_ADD, first, cell, x, y, 0.4 + e + w, AngleToNext(FloorMod(8 * L, 256)));
    // AngleToNext and AngleBy of the same k differ only in sign, give or take one step, so the two
    // layers spin opposite ways.
    EffectLayerAt(BLEND_MODE_ADD, second, cell, x, y, 0.8 + e + w, AngleBy(FloorMod(8 * L, 256)));
    ResetEffectTint();
}

void DrawLstSpinner(const EffectDraw& d) {
    int L = d.L;
    SpriteCell* cell = PlayerEffectCell(35, FloorMod(160 - L, 16));
    double a = AngleTo(d.W - 192);
    // W − 192 may be negative, and it is passed to AngleTo unreduced.
    AddLayer(d, L <= 12 ? 160 * L / 12 : 160, cell, 1.4, a);
    int pulse = 56 * (8 - FloorMod(L, 8));
    if (L <= 12) pulse = pulse * L / 12;
    AddLayer(d, pulse, cell, 1.8 + 0.05 * FloorMod(L, 8), a);
    // The burst runs over the first 12 frames. At L 160 it is strength 42 at scale 1.5, and at L
    // 149 it is strength 3 at scale 5.9.
    if (L > 148) AddLayer(d, 42 * (L - 148) / 12, cell, 1.5 + 0.4 * (160 - L), a);
}

void DrawLstFlare(const EffectDraw& d) {
    int L = d.L;
    int a;
    double first, second;
    if (L > 56) {
        // The phases join without a jump. At L 57 the values are strength 150, scale 1.2 and 1.8;
        // at L 16 they are 160, 1.0 and 1.8.
        a = 10 * (72 - L);
        first = 1 + 0.2 * (L - 56);
        second = 1.6 + 0.2 * (L - 56);
    } else if (L > 16) {
        a = 160;
        first = 1.0;
        second = 1.8;
    } else {
        a = 10 * L;
        first = 1 + 0.35 * (16 - L);
        second = 1.8 + 0.35 * (16 - L);
    }
    SpriteCell* cell = PlayerEffectCell(53, 0);
    SetDrawTint(255, 80, 0);
    // AngleTo(k) is a full turn minus AngleBy(k), so the two layers turn opposite ways at 4 steps
    // a frame.
    AddLayer(d, a, cell, first, AngleTo(FloorMod(4 * L, 256)));
    AddLayer(d, a, cell, second, AngleBy(FloorMod(4 * L, 256)));
    ResetEffectTint();
}

} // namespace

void DrawBossEffect(const EffectDraw& d) {
    int L = d.L, D = d.D, W = d.W;
    // Kinds 90, 100, 119, 124, 129 and 130 turn by D, while most others pass variant2 as their
    // angle.
    double a = AngleTo(D);
    // Kinds not listed here fall to default and draw nothing.
    switch (d.e.kind) {
    case 81: DrawBeamFlare(d); break;
    case 82: DrawBeamCore(d); break;
    case 83: DrawDuSpecial(d); break;
    case 84:
        SetDrawTint(128, 255, 128);
        AddLayer(d, 10 * L, PlayerEffectCell(68, 0), 1 + 0.05 * (16 - L), 0.0);
        ResetEffectTint();
        break;
    case 85: {
        // Exact pixels for the shadow's hard outline.
        int c = (32 - L) / 3 + 1;
        if (c > 3) c = 3;
        SetDrawFilterMode(SAMPLING_NEAREST);
        EffectLayerAt(BLEND_MODE_NONE, 255, PlayerEffectCell(71, c), d.x, d.y, 1.0, 0.0, W != 0 ? 1 : 0);
        // Bilinear sampling is put back so that the effects drawn after this one are not drawn
        // with nearest sampling.
        SetDrawFilterMode(SAMPLING_BILINEAR);
        break;
    }
    case 86: DrawVeCurtain(d); break;
    case 87: DrawIntroCurtain(d); break;
    case 88: DrawVauBloom(d); break;
    case 89: {
        int b = 128 + 31 * FloorMod(L / 4, 2);
        // Only variant2 0 fades, over its last 24 frames.
        if (W == 0 && L <= 24) b = b * L / 24;
        AddLayer(d, b, EnemyEffectCell(19, 1), 0.25, AngleBy(FloorMod(8 * L, 256)));
        break;
    }
    case 90:
        SetDrawTint(255, 64, 64);
        // The cells step from 4 at L 24 to 16 at L 0.
        AddLayer(d, L <= 12 ? 192 * L / 12 : 192, PlayerEffectCell(36, 4 + (24 - L) / 2),
                 0.8 + 0.025 * (24 - L), a);
        ResetEffectTint();
        if (L > 8) AddLayer(d, 255 * (L - 8) / 16, EnemyEffectCell(43, 0), 0.7 + 0.15 * (24 - L), AngleTo(W));
        break;
    case 91: AddLayer(d, 8 * L, EnemyEffectCell(48, 0), 1 + 0.05 * (16 - L), AngleTo(W)); break;
    case 92:
        AddLayer(d, 128 * L / 12, EnemyEffectCell(23, 0), 1.632 - 0.0005 * Cube(L), AngleTo(W));
        AddLayer(d, 32 * L / 12, EnemyEffectCell(23, 0), 0.768 + 0.5 * (12 - L), AngleTo(W));
        break;
    case 93: AddLayer(d, 96, EnemyEffectCell(50, 0), 0.5 * L, AngleTo(W)); break;
    // W mod 3 picks the cell, and kind 95 uses the same cell as kind 94.
    case 94: AddLayer(d, 128 * L / 12, EnemyEffectCell(51, W % 3), 0.8 + 0.1 * (12 - L), AngleTo(W)); break;
    case 95: AddLayer(d, 64 * L / 12, EnemyEffectCell(51, W % 3), 1.4 + 0.3 * (12 - L), AngleTo(W)); break;
    case 97:
    case 98: DrawVauShade(d); break;
    case 99: DrawBossBeam(d); break;
    case 100:
        SetDrawTint(255, 0, 0);
        AddLayer(d, L <= 16 ? 6 * L : 96, EnemyEffectCell(19, 1),
                 (0.5 + 0.03 * W) * L * 0.0208333 + 0.02 * W + 0.05, a);
        ResetEffectTint();
        break;
    case 101: {
        SpriteCell* cell = EnemyEffectCell(57, 1);
        AddLayer(d, 12 * L, cell, 0.5 + 0.2 * (16 - L), AngleTo(W));
        AddLayer(d, 6 * L, cell, 0.6 + 0.22 * (16 - L), AngleTo(W));
        AddLayer(d, 2 * L, cell, 0.6 + 0.8 * (16 - L), AngleTo(W));
        break;
    }
    case 102:
        AddLayer(d, 14 * L, EnemyEffectCell(58, 0), 1 + 0.2 * (16 - L), AngleTo(W));
        AddLayer(d, 8 * L, EnemyEffectCell(58, 0), 1.2 + 0.22 * (16 - L), AngleTo(W));
        break;
    case 103:
        // Strength grows as scale shrinks with L / 3, from scale 4 at strength 0 at L 12 down to
        // scale 0 at strength 96.
        AddLayer(d, 96 * (12 - L) / 12, EnemyEffectCell(56, W % 3), 0.333333 * L, AngleTo(W));
        AddLayer(d, 48 * (12 - L) / 12, EnemyEffectCell(56, W % 3), 0.583333 * L, AngleTo(W));
        break;
    case 105: {
        SpriteCell* cell = EnemyEffectCell(60, D % 6); // here D picks the cell
        int cycle = FloorMod(L, 56);
        EffectLayerAt(BLEND_MODE_NONE, 255, cell, d.x, d.y, 1.0, 0.0);
        // Over each 56-frame cycle the pulse runs from 118 at scale 1.004 (cycle 55) to 24 at
        // scale 1.224 (cycle 0).
        AddLayer(d, (int)(96 * cycle / 56.0) + 24, cell, 1 + 0.004 * (56 - cycle), 0.0);
        break;
    }
    case 106: {
        SpriteCell* cell = EnemyEffectCell(59, W % 5);
        AddLayer(d, 255 * L / 16, cell, 1.5 + 0.1 * (16 - L), AngleToNext(D));
        AddLayer(d, 6 * L, cell, 1.5 + 0.25 * (16 - L), AngleToNext(D));
        break;
    }
    case 107: DrawRv3Core(d); break;
    case 108: AddLayer(d, 6 * L, PlayerEffectCell(9, 0), 1 + 0.05 * (16 - L), 0.0); break;
    case 109: AddLayer(d, 28 * L, EnemyEffectCell(71, 0), 1 + 0.3 * (8 - L), AngleToNext(W % 256)); break;
    case 110: DrawRv2Blast(d); break;
    case 111: {
        int pulse = FloorMod(L, 8);
        AddLayer(d, 12 * pulse, EnemyEffectCell(71, 0), 1 + 0.25 * (8 - pulse), AngleToNext(D));
        // This layer's strength is 4 frames out of step with the first, but it still grows with
        // the first layer's pulse.
        AddLayer(d, 8 * FloorMod(L + 4, 8), EnemyEffectCell(71, 0), 1 + 0.3 * (8 - pulse), AngleToNext(D));
        break;
    }
    case 112: AddLayer(d, 8 * L, EnemyEffectCell(71, 0), 0.15 * L, AngleToNext(W % 256)); break;
    case 113: DrawEffectSpark(d, 4, BLEND_MODE_ADD); break;
    case 114: {
        // Between the final battle's phases the spark takes light away.
        bool subtract = g_stage == 6 && !g_bossPhase.active;
        DrawEffectSpark(d, 5, subtract ? BLEND_MODE_SUBTRACT : BLEND_MODE_ADD);
        break;
    }
    case 115: DrawIntroEmblem(d); break;
    // Kind 116 is always drawn mirrored and opaque, and W picks the cell.
    case 116: EffectLayerAt(BLEND_MODE_NONE, 255, PlayerEffectCell(72, W), d.x, d.y, 1.0, 0.0, 1); break;
    case 117: {
        // Its scale has the same shape as kind 107's, over lives 48 to 0: it swings to 0 at L 16,
        // then grows 0.5 a frame.
        double scale = L > 16 ? 0.02 * (48 + 4 * FloorMod(L / 2, 2) - L) : 0.5 * (16 - L);
        AddLayer(d, 244 + 8 * (FloorMod(L, 6) / 4), EnemyEffectCell(77, 0), scale,
                 AngleToNext(FloorMod(177 * L, 256)));
        break;
    }
    case 118: {
        if (W >= 3) break; // no such player record
        const PlayerState& p = g_players[W];
        // The layer is placed on that player, 16 above, with the shake.
        int x = (int)p.x, y = (int)p.y - 16 + d.s;
        SpriteCell* cell = EnemyEffectCell(84, 2);
        EffectLayerAt(BLEND_MODE_ADD, 224, cell, x, y, 1.0, 0.0);
        int beat = FloorMod(L, 64);
        // A flash covers the last 11 frames of every 64. At beat 63 it is 44.
        if (beat > 52) EffectLayerAt(BLEND_MODE_ADD, 4 * (beat - 52), cell, x, y, 1.0, 0.0);
        break;
    }
    case 119: {
        SpriteCell* cell = PlayerEffectCell(37, 20 - L / 2);
        int b = L <= 12 ? 255 * L / 12 : 255;
        AddLayer(d, b, cell, 1.2 + 0.01 * (40 - L), a);
        // Two identical additive layers double the brightness.
        AddLayer(d, b, cell, 1.2 + 0.01 * (40 - L), a);
        break;
    }
    case 120: AddLayer(d, 8 * L, PlayerEffectCell(9, 0), 0.8 + 0.2 * (16 - L), 0.0); break;
    case 121: DrawLstTurret(d); break;
    case 122: {
        int b = 16 * (8 + FloorMod(L / 3, 2));
        if (L <= 8) b = b * L / 8;
        AddLayer(d, b, EnemyEffectCell(91, 0), 0.8 + 0.04 * W, 0.0);
        break;
    }
    case 123: DrawLstAura(d); break;
    // For lives above 9984 the strength rises from 0 at 10000 to 90 at 9985, then holds at 96.
    case 124: AddLayer(d, L > 9984 ? 6 * (10000 - L) : 96, EnemyEffectCell(95, 0), 2.0, a); break;
    case 125: DrawLstSpinner(d); break;
    case 126: {
        SpriteCell* cell = EnemyEffectCell(93, FloorMod(24 - L, 16));
        double turn = AngleTo(W - 192);
        AddLayer(d, L <= 12 ? 8 * L : 96, cell, 1.4 + 0.1 * (24 - L), turn);
        AddLayer(d, L <= 12 ? 4 * L : 48, cell, 1.6 + 0.2 * (24 - L), turn);
        AddLayer(d, L <= 12 ? 2 * L : 24, cell, 1.62 + 0.23 * (24 - L), turn);
        break;
    }
    case 127: DrawLstFlare(d); break;
    case 128: {
        int c = 0;
        // The cell follows the intro's frame, not life: one cell per 4 frames from frame 1153,
        // holding on cell 7 from frame 1181.
        if (g_bossIntroFrame >= 1153) c = (g_bossIntroFrame - 1153) / 4;
        if (c > 7) c = 7;
        EffectLayerAt(BLEND_MODE_NONE, 255, EnemyEffectCell(92, c), d.x, d.y, 1.0, 0.0);
        break;
    }
    case 129:
        // The alpha alternates between 128 and 255 every 3 frames.
        EffectLayerAt(BLEND_MODE_ALPHA, 128 + 127 * FloorMod(L / 3, 2), EnemyEffectCell(99, W), d.x, d.y,
                      1.0, a);
        break;
    case 130:
        // Cells 0 to 10 of e_ef_9a run as L falls from 40 to 20. The scale is 1.5 at L 20, smaller
        // before and larger after.
        AddLayer(d, 255, EffectCell(SHEET_ENEMY_EFFECT_LAST, (40 - L) / 2), 1.5 + 0.02 * (20 - L), a);
        break;
    // 96 and 104 are markers the boss code reads: nothing to draw.
    default: break;
    }
}
