// The stage frame, back to front. This holds the camera step, the backdrop,
// the tile map (twice where the map stands in front of the characters), the
// screen flash and the transition overlays; the remaining layers (effects,
// items, enemies, characters, attack objects, cards and results) are drawn
// here as their owners arrive.
#include "stage/renderer.h"

#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/draw_wrappers.h"
#include "player/player.h"
#include "enemy/enemy.h"
#include "boss/boss.h"
#include "frontend/frontend.h"
#include "stage/loading_indicator.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace {

float Wave(int n) {
    return g_negSinTable[n & 255] / 256.0f;
}

void ApplySceneTint() {
    if (g_darkTimer > 0) {
        SetDrawTint(48, 48, 48);
    } else if (g_dimTimer > 0) {
        int b = 255 - (g_dimTimer < 32 ? g_dimTimer : 32) * 5;
        SetDrawTint(b, b, b);
    } else {
        SetDrawTint(255, 255, 255);
    }
}

void FillScreen(int r, int g, int b) {
    DrawRectangle(0, 0, 800, 600, MakeScreenColor(r, g, b), 1);
}

// The final stage's backdrop after its intro: a colour that pulses by the
// boss phase being fought.
void DrawFinalStageBackdrop(int f) {
    auto v = [f](int a, int b) { return (int)(a + b * Wave(f)); };
    if (!g_bossPhase.active) {
        FillScreen(v(192, 48), v(214, 31), v(214, 31));
        return;
    }
    switch (g_enemySlots[0].phasesLeft) {
    case 5: FillScreen(v(88, 32), 0, 0); break;
    case 4: FillScreen(0, 0, v(72, 32)); break;
    case 3: FillScreen(v(46, 28), 0, v(46, 28)); break;
    case 2: FillScreen(0, v(56, 32), 0); break;
    case 1: FillScreen(v(40, 24), v(40, 24), 0); break;
    default: FillScreen(v(192, 48), v(214, 31), v(214, 31)); break; // outside 1-5: the between-phase colour
    }
}

void DrawBackdrop(int f, int shake) {
    const EnemySlot& boss = g_enemySlots[0];
    int cell = 0;
    if (g_bossStage == 3) {
        if (boss.phasesLeft == 1)
            cell = 2;
        else if (boss.state != 0 && boss.phasesLeft <= 3)
            cell = 1;
    } else if (g_bossStage == 4) {
        cell = g_bossIntroFrame < 916 ? 0 : 2;
    } else if (g_bossStage == 6 && g_bossIntroFrame >= 1200) {
        DrawFinalStageBackdrop(f);
        return;
    }
    DrawSpriteCam(0, shake, &g_backgroundCells[cell], 1, 1, 0);
    if (g_bossStage == 4 && boss.phasesLeft == 1 && g_bossPhase.active) {
        SetBlendMode(BLEND_MODE_MULTIPLY, 255);
        FillScreen(255, 128, 128);
        SetBlendMode(BLEND_MODE_ALPHA, (int)(64 + 28 * Wave(f)));
        FillScreen(255, 0, 0);
        SetBlendMode(BLEND_MODE_NONE, 255);
    }
}

// The life and chain-hold bars over the chained enemy. A partner that
// shares the boss's life shows slot 0's.
void DrawChainedEnemyBar(int shake) {
    if (g_chainTarget == INDEX_NONE || g_chainTarget >= ENEMY_SLOT_COUNT) return;
    const EnemySlot& target = g_enemySlots[g_chainTarget];
    const EnemySlot& life = target.sharesBossHp ? g_enemySlots[0] : target;
    int h = life.hp < 0 ? 0 : life.hp;
    int m = life.maxHp;
    int c = target.chainHoldTimer < 50 ? target.chainHoldTimer : 50;
    int x = (int)target.x, y = (int)target.y + shake;
    SetBlendMode(BLEND_MODE_ALPHA, 128);
    DrawBoxCam(x - 36, y - 40, x + 36, y - 42, MakeScreenColor(255, 0, 0), 1, 1);
    SetBlendMode(BLEND_MODE_ALPHA, 192);
    DrawBoxCam(x - 36, y - 44, x - 36 + c * 72 / 50, y - 45, MakeScreenColor(255, 255, 255), 1, 1);
    SetBlendMode(BLEND_MODE_NONE, 255);
    // An enemy without a life total has no life bar to show.
    if (m != 0) DrawBoxCam(x - 36, y - 40, x - 36 + h * 72 / m, y - 42, MakeScreenColor(160, 255, 160), 1, 1);
}

void DrawScreenFlash() {
    if (g_flashTimer <= 0) return;
    int alpha = 255;
    if (g_flashTimer <= g_flashLength) alpha = g_flashTimer * 255 / g_flashLength;
    SetBlendMode(BLEND_MODE_ADD, alpha);
    FillScreen(255, 255, 255);
}

void DrawTransitionOverlays() {
    if (g_zoomOutCounter > 0) {
        static const float kGrowth[8] = {0.002f,  0.0023f, 0.0026f, 0.0029f,
                                         0.0032f, 0.0035f, 0.0038f, 0.0041f};
        int t = g_zoomOutCounter;
        SetDrawFilterMode(SAMPLING_BILINEAR);
        SetBlendMode(BLEND_MODE_ALPHA, t * 64 / 60);
        for (float k : kGrowth)
            DrawSpriteRotatedCam(400, 300, 1 + (60 - t) * (60 - t) * (double)k, 0.0, &g_captureCell, 0, 0, 0);
        g_zoomOutCounter--;
        SetDrawFilterMode(SAMPLING_NEAREST);
    }
    if (g_fadeCounter > 0) {
        SetBlendMode(BLEND_MODE_NONE, 255);
        for (int k = 0; k < 4; k++)
            DrawSpriteRotatedCam(400, 300, 1.0, 0.0, &g_captureCell, 0, 0, 0);
        g_fadeCounter--;
    }
}

} // namespace

void DrawStageFrame() {
    if (!g_inGameMenuOpen && g_shakeTimer > 0) g_shakeTimer--;
    int shake = GetScreenShakeOffset();
    UpdateCamera();
    if (g_fastForward && g_frameCount % 16 != 0) return;

    int f = g_modeFrame;
    SetBlendMode(BLEND_MODE_NONE, 255);
    SetDrawFilterMode(SAMPLING_NEAREST);
    ApplySceneTint();

    DrawBackdrop(f, shake);

    SetDrawFilterMode(SAMPLING_NEAREST);
    SetBlendMode(BLEND_MODE_NONE, 255);
    if (g_stage == 6) SetDrawTint(255, 255, 255);
    DrawTileMap(0, -shake);
    SetDrawTint(255, 255, 255);

    DrawChainedEnemyBar(shake);

    if (g_foregroundMap) {
        ApplySceneTint();
        SetBlendMode(BLEND_MODE_ALPHA, 160);
        DrawTileMap(0, -shake);
        SetDrawTint(255, 255, 255);
    }

    DrawScreenFlash();
    SetBlendMode(BLEND_MODE_NONE, 255);
    DrawHud();
    SetDrawFilterMode(SAMPLING_NEAREST);
    if (f < 32) DrawLoadingIndicator(1);
    DrawTransitionOverlays();
}
