// Background effects, drawn in two passes around the tile map: glows and
// flashes on the backdrop layers, its tearing and darkening, light columns
// and the auras of the final battle. Each active record is drawn by its
// kind, in slot order, all through the camera.
#include <algorithm>

#include "enemy/enemy.h"
#include "stage/effect_draw.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/stage_draw.h"

// Draws the active records of g_backgroundEffects through the camera, each by its kind, in one of
// two passes. Every vertical position gets the shake offset s, and Box covers the whole 800 by 600
// view. Kinds that reset the tint restore it afterwards with SetSceneTint, which darkens for
// g_darkTimer, dims with g_dimTimer or stays white, so later records and the tiles keep the
// scene's shade. Backdrop cells come from g_backgroundCells, filled by the area set-up;
// BackgroundCell returns null for an unloaded handle, and PartOfBackdrop and the direct draws skip
// that.
void SetSceneTint() {
    if (g_darkTimer > 0) {
        SetDrawTint(48, 48, 48);
    } else if (g_dimTimer > 0) {
        // g_darkTimer takes precedence; the dim deepens by 5 per timer step up to 32: timer 10
        // gives 205, and 32 or more gives 95.
        int b = 255 - (g_dimTimer < 32 ? g_dimTimer : 32) * 5;
        SetDrawTint(b, b, b);
    } else {
        SetDrawTint(255, 255, 255);
    }
}

namespace {

SpriteCell* BackgroundCell(int n) {
    SpriteCell* c = &g_backgroundCells[n];
    // Null for a handle of 0 or below.
    return c->handle > 0 ? c : nullptr;
}

// A cell centred on a world point, turned by `steps` 1/256 turns.
void Rot(int mode, int param, SpriteCell* cell, int x, int y, double scale, double steps, int mirror = 0) {
    EffectLayerAt(mode, param, cell, x, y, scale, steps * kEffectAngleStep, mirror);
}

// The whole world view.
void Box(int mode, int param, ScreenColor colour, int s) {
    EffectBlend(mode, param);
    // s shifts the view box with the shake.
    DrawBoxCam(0, s, 800, s + 600, colour, 1, 1);
}

void PartOfBackdrop(SpriteCell* cell, int x, int y, int srcX, int srcY, int w, int h) {
    if (cell) DrawSpriteRectCam(x, y, srcX, srcY, w, h, cell, 1, 0, 1);
}

// Kinds 507 and 508: the backdrop tears at a row, the part above sliding
// left and the part below right, by up to 192 pixels as the life runs out.
void DrawTear(const Effect& e, int s, int row, int belowHeight) {
    int L = e.life;
    // For the last 8 life a white flash fades out in place of the tear.
    if (L <= 8) {
        Box(BLEND_MODE_ADD, L * 255 / 8, g_colourWhite, s);
        return;
    }
    EffectBlend(BLEND_MODE_ADD, 255);
    int64_t fourth = (int64_t)L * L * L * L;
    // v grows as life falls, so the halves part further: life 35 gives about 0.94 (180 pixels each
    // way), and life 9 nearly 1 (191).
    float v = (float)((24010000 - fourth) * 4.1649311555147506e-08);
    SpriteCell* bg0 = BackgroundCell(0);
    // The part above the row is drawn from the source top, and the part below starts at the same
    // source row, both across the full 800 width.
    PartOfBackdrop(bg0, (int)(v * -192), s, 0, 0, 800, row);
    PartOfBackdrop(bg0, (int)(v * 192), s + row, 0, row, 800, belowHeight);
}

void DrawStage3Core(const Effect& e, int s) {
    int L = e.life;
    int x = (int)e.x, y = (int)e.y + s;
    ResetEffectTint();
    // Variant 0 draws nothing but still resets and restores the tint.
    if (e.variant != 0) {
        SpriteCell* cell = EnemyEffectCell(33, 0);
        Rot(BLEND_MODE_ALPHA, 255, cell, x, y, 1.0, 0);
        if (e.variant == 2) {
            int p = (99999 - L) % 64; // the remainder keeps the dividend's sign
            // Variant 2 pulses in the last 15 of every 64 frames: p 49 adds 60 at scale 1.01, p 63
            // adds 4 at 1.15.
            if (p > 48) Rot(BLEND_MODE_ADD, (64 - p) * 64 / 16, cell, x, y, (p - 48) * 0.01 + 1, 0);
        } else if (e.variant == 1 && L > 76) {
            // Variant 1 bursts while life is above 76: at life 100 it adds 192 at scale 1, at 77
            // it adds 8 at 1.46.
            Rot(BLEND_MODE_ADD, (3 * L - 228) * 64 / 24, cell, x, y, (100 - L) * 0.02 + 1, 0);
        }
    }
    SetSceneTint();
}

void DrawStage3Mote(const Effect& e, int s) {
    int L = e.life;
    // Outside boss areas the motes are drawn at 0.3 strength.
    double k = g_bossStage > 0 ? 1.0 : 0.3;
    int a;
    // Fade-in from life 196 to 167 (0 up to about 93 at full strength), then a wave-driven glow,
    // scaled down linearly over the last 60 life.
    if (L > 166)
        a = (int)((196 - L) * k * 3.2);
    else if (L > 60)
        a = (int)((96 - (int)(-32 * EffectWave(226 - L))) * k);
    else
        a = (int)((96 - (int)(-32 * EffectWave(226 - L))) * L * k / 60);
    // Each variant step adds 0.02 to the scale from 0.2 and turns the start 16 steps further.
    Rot(BLEND_MODE_ADD, a, EnemyEffectCell(30, 0), (int)e.x, (int)e.y + s, e.variant * 0.02 + 0.2,
        256 - FloorMod(e.direction + 16 * e.variant, 256));
}

// Kind 517: the battery's aura around the boss (slot 0, even an empty one).
void DrawBatteryAura(const Effect& e, int s) {
    int L = e.life;
    const EnemySlot& boss = g_enemySlots[0];
    int x = (int)boss.x, y = (int)boss.y - 16 + s;
    int f = FloorMod(g_modeFrame, 256);
    // A variant2 of 0 turns against the mode frame; any other value turns with it, one step per
    // frame.
    int turn = e.variant2 == 0 ? FloorMod(256 - f, 256) : f;
    double steps = 256 - turn;
    SpriteCell* cell = EnemyEffectCell(65, e.variant2);
    ResetEffectTint();
    // Steady state: a 150 glow at scale 2 with a ring that pulses every 8 life, both fading over
    // the last 16; e.g. life 8 gives the glow 75.
    if (L <= 784) {
        Rot(BLEND_MODE_ADD, L <= 16 ? L * 150 / 16 : 150, cell, x, y, 2.0, steps);
        int q = FloorMod(L, 8) * 48 / 8;
        if (L <= 16) q = q * L / 16;
        Rot(BLEND_MODE_ADD, q, cell, x, y, (8 - FloorMod(L, 8)) * 0.1 + 2.0, steps);
    } else {
        // Entrance from life 800 to 785: k falls from 16 to 1, the outer copies blow out from
        // scale 1 to 4 and 8.5 while fading, and the core grows from 1 to about 2.
        int k = L - 784;
        Rot(BLEND_MODE_ADD, k * 128 / 16, cell, x, y, (800 - L) * 0.2 + 1, steps);
        Rot(BLEND_MODE_ADD, k * 96 / 16, cell, x, y, (800 - L) * 0.5 + 1, steps);
        Rot(BLEND_MODE_ADD, 150, cell, x, y, 2 - (double)k * k * k * 0.00024414062, steps);
    }
    SetSceneTint();
}

// Kind 519: the boss's light column (slot 0, even an empty one).
void DrawLightColumn(const Effect& e, int s) {
    int L = e.life;
    const EnemySlot& boss = g_enemySlots[0];
    int x = (int)boss.x, y = (int)boss.y - 16 + s;
    double steps = 256 - e.direction;
    SpriteCell* cell = EnemyEffectCell(67, 0);
    ResetEffectTint();
    // The same scheme as the aura on a 9000-life clock at scale 1.25, with no fade at the end; in
    // the entrance the core grows from 0.75 to about 1.25.
    if (L <= 8984) {
        Rot(BLEND_MODE_ADD, 150, cell, x, y, 1.25, steps);
        Rot(BLEND_MODE_ADD, FloorMod(L, 8) * 48 / 8, cell, x, y, (8 - FloorMod(L, 8)) * 0.1 + 1.25, steps);
    } else {
        int k = L - 8984;
        Rot(BLEND_MODE_ADD, k * 128 / 16, cell, x, y, (9000 - L) * 0.05 + 1.25, steps);
        Rot(BLEND_MODE_ADD, k * 96 / 16, cell, x, y, (9000 - L) * 0.1 + 1.25, steps);
        Rot(BLEND_MODE_ADD, 150, cell, x, y, 1.25 - (double)k * k * k * 0.00012207031, steps);
    }
    SetSceneTint();
}

// Kind 522: the final stage's orbiting glows, coloured by the phase fought.
void DrawStage6Orbit(const Effect& e, int r, int s) {
    // Nothing is drawn until g_bossIntroFrame reaches 1200.
    if (g_bossIntroFrame < 1200) return;
    int L = e.life;
    // Outside a phase the glows subtract, up to 168 at life 24; during a phase they draw alpha, up
    // to 108, tinted by the phases left.
    if (!g_bossPhase.active) {
        EffectBlend(BLEND_MODE_SUBTRACT, L * 168 / 24);
        SetDrawTint(255, 255, 214);
    } else {
        EffectBlend(BLEND_MODE_ALPHA, L * 108 / 24);
        switch (g_enemySlots[0].phasesLeft) {
        case 1: SetDrawTint(148, 148, 0); break;
        case 2: SetDrawTint(0, 144, 0); break;
        case 3: SetDrawTint(160, 0, 160); break;
        case 4: SetDrawTint(0, 0, 192); break;
        case 5: SetDrawTint(182, 0, 0); break;
        default: break; // keeps the tint in force
        }
    }
    SpriteCell* cell = EnemyEffectCell(75, 0);
    if (cell)
        DrawSpriteRotatedCam((int)e.x, (int)e.y + s, L * 0.5416667,
                             (256 - FloorMod(9 * r, 32) * 8) * kEffectAngleStep, cell, 1, 0, 1);
    SetSceneTint();
}

void DrawStage6Event(const Effect& e, int s) {
    int L = e.life;
    int x = (int)e.x, y = (int)e.y + s;
    // Below life 9700 every part is drawn at double size.
    double m = L < 9700 ? 2.0 : 1.0;
    // A moves to a new angle every 2 life, in multiples of 16.
    int A = FloorMod(9 * (L / 2), 16) * 16;
    SpriteCell* core = EnemyEffectCell(77, 0);
    ResetEffectTint();
    Rot(BLEND_MODE_ADD, 255, core, x, y, (FloorMod(L / 2, 2) * 0.05 + 0.5) * m, A);
    int pulse = FloorMod(L, 8);
    Rot(BLEND_MODE_ADD, pulse * 32 / 8, core, x, y, ((8 - pulse) * 0.15 + 0.55) * m, A);
    Rot(BLEND_MODE_ADD, pulse * 32 / 8, core, x, y, ((8 - pulse) * 0.25 + 0.55) * m, A);
    static const struct {
        int offset, strength;
        double growth;
    } kRings[3] = {{0, 128, 0.06}, {6, 128, 0.06}, {9, 48, 0.15}};
    // Three rings on a 12-life cycle, offset by 0, 6 and 9, each picking its cell and angle afresh
    // per cycle; e.g. life 30 on the first ring gives add 64, cell 2 and scale 0.81 before m.
    for (const auto& ring : kRings) {
        int t = L + ring.offset;
        Rot(BLEND_MODE_ADD, FloorMod(t, 12) * ring.strength / 12, EnemyEffectCell(76, FloorMod(t / 12, 3)),
            x, y, ((12 - FloorMod(t, 12)) * ring.growth + 0.45) * m, FloorMod(t / 12 * 173, 256));
    }
    Rot(BLEND_MODE_ADD, 24, EnemyEffectCell(76, FloorMod(L / 2, 3)), x, y, 3 * m, A);
    SetSceneTint();
}

void DrawFirstPass(const Effect& e, int r, int s) {
    int L = e.life;
    int x = (int)e.x, y = (int)e.y + s;
    switch (e.kind) {
    case 500: {
        int a;
        // Never above 16: rising as life falls from 180, flickering between life 60 and 150, and
        // fading over the last 60.
        if (L <= 60)
            a = L * 16 / 60;
        else if (L <= 150)
            a = FloorMod((int)(L + e.y), 7) + 13; // a flicker of 13-19
        else
            a = (180 - L) * 16 / 30;
        Rot(BLEND_MODE_ADD, a, BackgroundCell(1), x, y, e.variant * 0.2 + 1, 256 - e.direction);
        break;
    }
    case 501:
        // Quirk: ends on white rather than the scene tint; later records inherit it.
        SetDrawTint(255, 128, 128);
        Rot(BLEND_MODE_ADD, (int)(56 + 4 * EffectWave((L + 256) / 2)), BackgroundCell(1), x, s + 462, 4.0, 0,
            1);
        ResetEffectTint();
        break;
    case 502:
        // Backdrop 1 sits at scale 2, then shrinks 0.05 a step to 1.05 at life 99940, after which
        // it is drawn unscaled from its top-left.
        if (L >= 99960) {
            Rot(BLEND_MODE_NONE, 255, BackgroundCell(1), 400, s - 300, 2.0, 0);
        } else if (L >= 99940) {
            Rot(BLEND_MODE_NONE, 255, BackgroundCell(1), 400, s - 300, 2.0 - (99959 - L) * 0.05, 0);
        } else {
            EffectBlend(BLEND_MODE_NONE, 255);
            if (SpriteCell* bg1 = BackgroundCell(1)) DrawSpriteCam(0, s - 600, bg1, 1, 1, 0);
        }
        break;
    case 503: {
        int a = (int)(64 * EffectWave(2 * L) + 2 * e.variant) + 128;
        SpriteCell* bg2 = BackgroundCell(2);
        // In a boss area backdrop 2 shrinks from 4 to 2.1 while rising from 200 to 10 below s;
        // elsewhere it drops from 4 straight to 2.
        if (L >= 99960)
            Rot(BLEND_MODE_ADD, a, bg2, 400, s, 4.0, 0);
        else if (g_bossStage > 0 && L >= 99940)
            Rot(BLEND_MODE_ADD, a, bg2, 400, s + 10 * (L - 99939), 4.0 - (99959 - L) * 0.1, 0);
        else
            Rot(BLEND_MODE_ADD, a, bg2, 400, s, 2.0, 0);
        break;
    }
    case 504: {
        if (L > 40) break;
        // The burst never sets `variant`: the mote grows or shrinks by
        // whatever the slot last held (0 after the area's set-up).
        // At life 1 the cell is 20, past the sheet's twenty: nothing shows.
        Rot(BLEND_MODE_SUBTRACT, L <= 12 ? L * 192 / 12 : 192, PlayerEffectCell(37, 20 - L / 2), x, y,
            e.variant2 * 0.1 + (32 - e.variant) * 0.01 + 0.7, 256 - e.direction);
        break;
    }
    case 505:
        // Backdrop 0 fades out as life falls from 64.
        EffectBlend(BLEND_MODE_ALPHA, L * 255 / 64);
        if (SpriteCell* bg0 = BackgroundCell(0)) DrawSpriteCam(0, s, bg0, 1, 1, 0);
        break;
    case 506: Box(BLEND_MODE_ADD, L <= 64 ? L * 255 / 64 : 255, g_colourWhite, s); break;
    // Kind 507 tears at row 255, kind 508 lower, at row 480.
    case 507: DrawTear(e, s, 255, 346); break;
    case 508: DrawTear(e, s, 480, 125); break;
    case 509: Box(BLEND_MODE_ALPHA, L <= 24 ? L * 255 / 24 : 255, g_colourBlack, s); break;
    case 510: DrawStage3Core(e, s); break;
    case 511: DrawStage3Mote(e, s); break;
    case 514:
        // Drawn only while the boss intro is before frame 916.
        if (g_bossIntroFrame < 916)
            Rot(BLEND_MODE_ADD, (int)(18 * EffectWave(2 * L) + 10 * e.variant + 96), BackgroundCell(1), 400,
                s + 300, 2.0, 0);
        break;
    case 516:
        Rot(BLEND_MODE_ADD, (int)(22 * EffectWave(2 * L) + 8 * e.variant + 48), BackgroundCell(1), 400,
            s + 300, 2.0, 0);
        break;
    case 517: DrawBatteryAura(e, s); break;
    case 518: {
        ResetEffectTint();
        SpriteCell* cell = PlayerEffectCell(44, 0);
        // It turns 12 steps per life; the added copy shows on alternate pairs of life.
        double steps = 256 - FloorMod(12 * L, 256);
        Rot(BLEND_MODE_ALPHA, 224, cell, x, y - 16, 1.2000000476837158, steps);
        if ((L / 2) % 2 != 0) Rot(BLEND_MODE_ADD, 32, cell, x, y - 16, 1.399999976158142, steps);
        SetSceneTint();
        break;
    }
    case 520: Box(BLEND_MODE_ALPHA, 160, g_colourBlack, s); break;
    case 521:
        EffectBlend(BLEND_MODE_ALPHA, L * 255 / 64);
        // variant2 picks an 80-row strip of backdrop 1, drawn at 520 below s and fading once life
        // is under 64.
        PartOfBackdrop(BackgroundCell(1), 0, s + 520, 0, e.variant2 * 80, 800, 80);
        break;
    case 522: DrawStage6Orbit(e, r, s); break;
    default: break; // second-pass kinds, and 515, which nothing starts
    }
}

void DrawSecondPass(const Effect& e, int s) {
    int L = e.life;
    int x = (int)e.x, y = (int)e.y + s;
    switch (e.kind) {
    case 512: {
        int cell = 19;
        // Variant 0 holds cell 0; variant 1 starts at cell 1 at life 80 and climbs one every 3
        // life, reaching 19 at life 26 (life 50 gives 11); other variants hold 19.
        if (e.variant == 0)
            cell = 0;
        else if (e.variant == 1)
            cell = L <= 80 ? std::min(19, (80 - L) / 3 + 1) : 1;
        // Nearest sampling applies to this cell only; bilinear is set back so later draws keep it.
        SetDrawFilterMode(SAMPLING_NEAREST);
        EffectBlend(BLEND_MODE_NONE, 255);
        if (SpriteCell* c = EnemyEffectCell(39, cell)) DrawSpriteCam(x, y, c, 1, 1, 0);
        SetDrawFilterMode(SAMPLING_BILINEAR);
        break;
    }
    case 513:
        // Both cells shrink from scale 1.6 at life 8 to 0.76 at life 1, adding 48 down to 6.
        Rot(BLEND_MODE_ADD, L * 48 / 8, EnemyEffectCell(34, 4), x, y, 1.6 - (8 - L) * 0.12, 0);
        Rot(BLEND_MODE_ADD, L * 48 / 8, EnemyEffectCell(34, 5), x, y, 1.6 - (8 - L) * 0.12, 0);
        break;
    case 519: DrawLightColumn(e, s); break;
    case 523:
        // Inverts the view, then darkens it with a multiply whose strength waves around 225.
        Box(BLEND_MODE_INVERT, 255, g_colourGreen, s);
        Box(BLEND_MODE_MULTIPLY_ALPHA, (int)(225 + 10 * EffectWave(L / 2)), g_colourBlack, s);
        break;
    case 524: DrawStage6Event(e, s); break;
    default: break; // first-pass kinds
    }
}

} // namespace

void DrawBackgroundEffects(int pass, int shake) {
    for (int r = 0; r < BACKGROUND_EFFECT_POOL_SIZE; r++) {
        const Effect& e = g_backgroundEffects[r];
        // Only records whose active is exactly 1 are drawn.
        if (e.active != 1) continue;
        // Only the first pass needs the slot index, for the orbit angles.
        if (pass == 0)
            DrawFirstPass(e, r, shake);
        else
            DrawSecondPass(e, shake);
    }
}
