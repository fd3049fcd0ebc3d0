// Three short timed screens: the start-up logo, the quit transition and the
// game-over banner that keeps the records of the run.
#include "frontend/frontend.h"
#include "stage/stage.h"
#include "stage/draw_wrappers.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace {
SpriteCell* Cell(int sheet, int cell) { return &g_spriteSheets[sheet][cell]; }
} // namespace

void UpdateLogoScreen() {
    SetBlendMode(BLEND_MODE_NONE, 255);
    if (g_modeFrame == 450) {
        g_gameMode = GAME_MODE_TITLE;
        g_modeFrame = 0; // this frame still draws the (faded-out) logo
    } else if (g_modeFrame > 20 && g_modeFrame < 350 && g_holdAttack[0] == 1) {
        g_modeFrame = 350; // skip to the fade-out, already in this frame
    }
    const int f = g_modeFrame;
    DrawRectangle(0, 0, 400, 300, g_colourBlack, 1);
    DrawRectangle(400, 0, 800, 300, g_colourBlack, 1);
    DrawRectangle(0, 300, 400, 600, g_colourBlack, 1);
    DrawRectangle(400, 300, 800, 600, g_colourBlack, 1);
    SetBlendMode(BLEND_MODE_ALPHA, f < 350 ? 4 * f - 20 : 1655 - 4 * f);
    DrawSpriteRotatedCam(400, 320, 1.0, 0.0, Cell(228, 0), 1, 0, 0);
    DrawSpriteRotatedCam(400, 285, 1.0, 0.0, Cell(227, 0), 1, 0, 0);
}

void UpdateQuitScreen() {
    if (g_modeFrame == 118) {
        ReleaseAllImages(0);
        ReleaseAllSounds(0);
    }
    if (g_modeFrame == 120) g_quitRequested = 1;
    DrawZoomOutOverlay();
}

void UpdateGameOverScreen() {
    const int f = g_modeFrame;
    if (f == 220) {
        g_gameMode = GAME_MODE_TITLE;
        g_modeFrame = 0;
        if (g_bossRush) {
            WriteSaveFile("Data\\score2.sav", SAVE_KIND_BEST_BOSS_RUSH);
        } else {
            WriteSaveFile("Data\\score.sav", SAVE_KIND_RECORDS);
            WriteSaveFile("Data\\score3.sav", SAVE_KIND_BEST_NORMAL);
        }
        LoadGameResources(0);
        return;
    }
    // The banner unfolds from a wide strip, holds, and folds away again.
    if (f >= 55 && f <= 61) {
        SetBlendMode(BLEND_MODE_ALPHA, (f - 54) * 255 / 8);
        DrawSpriteRotatedRect(400, 300, (float)(386 + 125 * (62 - f)), (float)(82 * (f - 54) / 8), 0, Cell(213, 0),
                              0);
    } else if (f >= 62 && f <= 125) {
        SetBlendMode(BLEND_MODE_NONE, 255);
        DrawSpriteRotatedRect(400, 300, 386, 82, 0, Cell(213, 0), 0);
    } else if (f >= 126 && f <= 133) {
        SetBlendMode(BLEND_MODE_ALPHA, (134 - f) * 255 / 8);
        DrawSpriteRotatedRect(400, 300, (float)(386 + 125 * (f - 126)), (float)(82 * (134 - f) / 8), 0,
                              Cell(213, 0), 0);
    }
    DrawZoomOutOverlay();
}
