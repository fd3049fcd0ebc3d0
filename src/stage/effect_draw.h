// What the effect drawing files share: one record as the recipes read it,
// the bounded cell lookup, the angle forms, fades and the layer shapes
// (a turned and scaled cell, a stretched cell, a turned rectangle, a beam).
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "shell/shell.h"
#include "stage/draw_wrappers.h"
#include "stage/effect_common.h"
#include "stage/effects.h"

// Sheet numbers in the sheet table.
enum : int {
    SHEET_PLAYER_EFFECT = 0,       // p_ef_00 .. p_ef_73
    SHEET_PLAYER_EFFECT_LAST = 73, //
    SHEET_ENEMY_EFFECT = 78,       // e_ef_00 .. e_ef_99, then e_ef_9a
    SHEET_ENEMY_EFFECT_LAST = 178, // e_ef_9a
    SHEET_POPUP_TEXT = 185,        // f_ef_00: one text strip per cell
    SHEET_SHADOW = 202,            // shdw_00, shdw_01
};

constexpr double kEffectAngleStep = 0.0245436875; // radians per 1/256 of a turn

// One record as the recipes name it. P = (x, y) is its drawing point.
struct EffectDraw {
    const Effect& e;
    int L, D, V, W, n; // life, direction, variant, variant2, slot number
    int x, y;          // trunc(x), trunc(y) + s
    int s;             // the frame's shake offset
};

// −sin of n/256 of a turn.
inline float EffectWave(int n) {
    return g_negSinTable[FloorMod(n, 256)] / 256;
}

// The angle forms, in radians: ∠k turns the cell's right side toward k;
// ∠+k turns the other way; ∠(k + 1) is one step past ∠k. Differences are
// passed as they are, never reduced.
inline double AngleTo(int k) {
    return (256 - k) * kEffectAngleStep;
}
inline double AngleBy(int k) {
    return k * kEffectAngleStep;
}
inline double AngleToNext(int k) {
    return (255 - k) * kEffectAngleStep;
}

// a while L > t, else a × L / t.
inline int EffectFade(int a, int t, int L) {
    return L > t ? a : a * L / t;
}
// The same with the fraction L / t taken in floating point (t is 12 or 8).
inline int EffectFadeReal(int a, int t, int L) {
    if (L > t) return a;
    double fraction = t == 12 ? L * 0.0833333 : L * 0.125;
    return (int)(a * fraction);
}

// The only way the effect drawing reaches a cell. Numbers come from record
// state, so anything outside the sheet table's 64 cells, or a cell that
// holds no image, draws nothing.
inline SpriteCell* EffectCell(int sheet, int cell) {
    if (sheet < 0 || sheet >= SHEET_CAPACITY || cell < 0 || cell >= SHEET_CELLS) return nullptr;
    SpriteCell* c = &g_spriteSheets[sheet][cell];
    return c->handle > 0 ? c : nullptr;
}
inline SpriteCell* PlayerEffectCell(int sheet, int cell) {
    return EffectCell(SHEET_PLAYER_EFFECT + sheet, cell);
}
inline SpriteCell* EnemyEffectCell(int sheet, int cell) {
    return EffectCell(SHEET_ENEMY_EFFECT + sheet, cell);
}

// The blend is set before every layer; the platform clamps the parameter.
inline void EffectBlend(int mode, int param) {
    SetBlendMode(mode, param);
}

// A cell centred on (x, y), scaled and turned; with `camFlag` 1 through the camera.
inline void EffectLayerAt(int mode, int param, SpriteCell* cell, int x, int y, double scale, double angle,
                          int mirror = 0, int camFlag = 1) {
    EffectBlend(mode, param);
    if (cell) DrawSpriteRotatedCam(x, y, scale, angle, cell, 1, mirror, camFlag);
}
// An additive layer at the record's drawing point.
inline void AddLayer(const EffectDraw& d, int param, SpriteCell* cell, double scale, double angle,
                     int mirror = 0) {
    EffectLayerAt(BLEND_MODE_ADD, param, cell, d.x, d.y, scale, angle, mirror);
}
inline void AddStretched(int param, SpriteCell* cell, int x1, int y1, int x2, int y2, int camFlag = 1) {
    EffectBlend(BLEND_MODE_ADD, param);
    if (cell) DrawSpriteStretchedCam(x1, y1, x2, y2, cell, 1, camFlag);
}
inline void AddRectangle(int param, SpriteCell* cell, float cx, float cy, float w, float h, int angle8,
                         int camFlag = 1) {
    EffectBlend(BLEND_MODE_ADD, param);
    if (cell) DrawSpriteRotatedRect(cx, cy, w, h, angle8, cell, camFlag);
}
inline void AddBeam(int param, SpriteCell* cell, float x1, float y1, float x2, float y2, float thickness,
                    int angle8) {
    EffectBlend(BLEND_MODE_ADD, param);
    if (cell) DrawSpriteBetweenPoints(x1, y1, x2, y2, thickness, angle8, cell, 1);
}

// Quirk: a tinted kind ends on white, not on the scene's dim or dark tint,
// so the effects after it in the pass draw undimmed.
inline void ResetEffectTint() {
    SetDrawTint(255, 255, 255);
}

// The spark shared by kinds 36, 37, 42, 62, 113 and 114: cell `cell` of
// e_ef_25 under blend `mode`.
void DrawEffectSpark(const EffectDraw& d, int cell, int mode);
// Kinds 81-130 (the bosses' and intros' effects).
void DrawBossEffect(const EffectDraw& d);
