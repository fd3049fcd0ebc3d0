// Drawing of character Du's attack objects. Everything of hers glows: drawn
// additively, smoothed, turned by (256 - angle) and never mirrored.
#include <algorithm>

#include "platform/platform.h"
#include "player/characters.h"
#include "player/hitbox_common.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"

using namespace hitbox;

namespace {

// "p_ef_%02d" sheets open the sheet table.
SpriteCell* EffectCell(int sheet, int cell) {
    return &g_spriteSheets[sheet][cell & (SHEET_CELLS - 1)];
}

// 255 × n / 4 over the last few frames, and 255 before them.
int FadeOut(int n) {
    // n of 2 gives 127; 0 or less gives 0, 4 or more 255.
    return std::clamp(255 * n / 4, 0, 255);
}

void Glow(int x, int y, double scale, double angle, int sheet, int cell, int alpha) {
    // The blend is set before each sprite, so every glow carries its own alpha.
    SetBlendMode(BLEND_MODE_ADD, std::clamp(alpha, 0, 255));
    DrawSpriteRotatedCam(x, y, scale, angle, EffectCell(sheet, cell), 1, 0, 1);
}

double Turned(const AttackObject* obj) {
    return (256 - obj->angle) * kAngleStep;
}

void DrawShot(const AttackObject* obj, int sy) {
    const int a = obj->age;
    int alpha = 255;
    // Charged shots fade from age 15, age 17 at 127 and age 19 at 0; uncharged ones from age 12.
    // Scale drops 0.02 per age.
    if (obj->charged && a > 14) alpha = FadeOut(19 - a);
    if (!obj->charged && a > 11) alpha = FadeOut(16 - a);
    Glow((int)obj->x, (int)obj->y + sy, 0.8 - 0.02 * a, Turned(obj), 38, 0, alpha);
}

void DrawHeavyShot(const AttackObject* obj, int sy) {
    const int a = obj->age;
    int alpha = 255;
    if (obj->charged && a > 10) alpha = FadeOut(15 - a);
    // Uncharged heavy shots fade from age 5, age 7 drawing at 127.
    if (!obj->charged && a > 4) alpha = FadeOut(9 - a);
    Glow((int)obj->x, (int)obj->y + sy, 1.5 - 0.04 * a, Turned(obj), 42, 0, alpha);
}

// The wave carrier: its trail and head at the size it has grown to, with a
// wider faint halo, fading out at the end of its life.
void DrawWave(const AttackObject* obj, int sy) {
    // MoveWaveCarrier grows the width 6 a tick for the first 10 ages; drawing 6 less shows it one
    // step back.
    const int width = obj->age < 10 ? obj->width - 6 : obj->width;
    const int life = obj->charged ? 56 : 40, span = obj->charged ? 8 : 4;
    // Uncharged: life 40 and a fade of 4, so age 38 draws at 127.
    const int base = obj->age > life - span ? std::max(0, 255 * (life - obj->age) / span) : 255;
    const double scale = width * 0.00882;
    // Oldest point first; a point shows only once age has filled its slot, at base × (9 - k) / 9,
    // so k 8 gets a ninth.
    for (int k = 8; k >= 1; k--) {
        if (obj->age < k) continue;
        Glow(obj->xHistory[k - 1], obj->yHistory[k - 1] + sy, scale,
             (256 - obj->angleHistory[k - 1]) * kAngleStep, 44, 0, base * (9 - k) / 9);
    }
    Glow((int)obj->x, (int)obj->y + sy, scale, Turned(obj), 44, 0, base);
    // The halo is about 17% wider, at 32/255 of base.
    Glow((int)obj->x, (int)obj->y + sy, width * 0.0103, Turned(obj), 44, 0, 32 * base / 255);
}

void DrawTimeBomb(const AttackObject* obj, int sy) {
    const int a = obj->age;
    const int x = (int)obj->x, y = (int)obj->y + sy;
    if (obj->state == ATTACK_STATE_ACTIVE) {
        // In flight: 192 to age 44, then (65 - age) × 255 / 4 capped at 192, so age 64 draws at
        // 63.
        const int alpha = a > 44 ? std::min(192, (65 - a) * 255 / 4) : 192;
        const double scale = 0.25 - 0.05 * g_negSinTable[Wrap(a)] / 256;
        Glow(x, y, scale, (256 - a) * kAngleStep, 47, 0, alpha);
        return;
    }
    // Stuck: it swells, then pulses.
    const double scale = a < 24 ? 0.55 + 0.1 * a : 1.75 - 0.15 * g_negSinTable[Wrap(a * 16)] / 256;
    Glow(x, y, scale, (256 - a) * kAngleStep, 47, 0, 160);
    Glow(x, y, scale * 0.6, (a * 2) * kAngleStep, 47, 0, 224);
}

void DrawBombBlast(const AttackObject* obj, int sy) {
    const int a = obj->age;
    const int x = (int)obj->x, y = (int)obj->y + sy;
    // Full to age 8, then linear to 0 at 16; age 12 gives 127.
    const int alpha = a <= 8 ? 255 : std::max(0, 255 * (16 - a) / 8);
    Glow(x, y, 0.5 + 0.1 * a, Turned(obj), 47, 1, alpha);
    Glow(x, y, 0.5 + 0.5 * a, Turned(obj), 47, 1, alpha);
    Glow(x, y, 1.75 + 0.2 * a, Turned(obj), 47, 0, alpha);
}

void DrawOrb(const AttackObject* obj, int sy) {
    const int x = (int)obj->x, y = (int)obj->y + sy;
    // Cell param1 is 0 or 1, redrawn every 3 ages by MoveOrb; cells 4 to 6 cycle every 2 ages.
    Glow(x, y, 1.25, Turned(obj), 8, obj->param1, 224);
    Glow(x, y, 1.25, Turned(obj), 8, 4 + (obj->age / 2) % 3, 224);
    Glow(x, y, 1.2, Turned(obj), 8, (obj->age / 2) % 2 ? 7 : 3, 255);
    SetBlendMode(BLEND_MODE_ADD, 160);
    DrawShotTrailRibbon(obj, sy, 12, 32, EffectCell(51, 0), 1, 1);
}

void DrawStreak(const AttackObject* obj, int sy, float thickness) {
    SetBlendMode(BLEND_MODE_ADD, 224);
    // Runs from the first history point to where the object will be after its next move.
    DrawSpriteBetweenPoints(obj->xHistory[0], (float)(obj->yHistory[0] + sy), obj->x + obj->vx,
                            obj->y + obj->vy + sy, thickness, obj->angle, EffectCell(65, 0), 1);
}

} // namespace

void DuDrawHitbox(AttackObject* obj) {
    const int sy = GetScreenShakeOffset();
    SetDrawFilterMode(SAMPLING_BILINEAR);
    // Eruptions, uppercuts, wave pulses, the heavy blast, rain, orb bursts and rescue fall to
    // default and draw nothing here.
    switch (MoveOf(obj)) {
    case DU_MOVE_SHOT:
    case DU_MOVE_AIR_SHOT: DrawShot(obj, sy); break;
    case DU_MOVE_WAVE:
    case DU_MOVE_AIR_WAVE: DrawWave(obj, sy); break;
    case DU_MOVE_HEAVY_SHOT:
    case DU_MOVE_AIR_HEAVY_SHOT: DrawHeavyShot(obj, sy); break;
    case DU_MOVE_TIME_BOMB: DrawTimeBomb(obj, sy); break;
    case DU_MOVE_BOMB_BLAST: DrawBombBlast(obj, sy); break;
    case DU_MOVE_ORBS: DrawOrb(obj, sy); break;
    case DU_MOVE_SCREEN_SPECIAL: DrawStreak(obj, sy, 32.0f); break;
    case DU_MOVE_SPECIAL_FINALE: DrawStreak(obj, sy, 30.0f); break;
    default: break;
    }
}
