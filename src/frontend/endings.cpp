// The two endings: fixed timelines of pictures and text pictures with their
// own music; holding A runs them four times as fast, C skips with a fade.
// Both hand over to the game-over screen, which keeps the records.
#include "frontend/frontend.h"
#include "stage/stage.h"
#include "stage/draw_wrappers.h"
#include "platform/platform.h"
#include "shell/replay.h"
#include "shell/shell.h"

int32_t g_endingSkipTimer = 0;
int32_t g_finalEndingSkipTimer = 0;

namespace {

enum { ENDING_AFTER_STAGE5, ENDING_AFTER_STAGE6 };
constexpr int kEndingLength[2] = {2160, 7000};
constexpr int kSkipFade = 48;

SpriteCell* Cell(int sheet, int cell) { return &g_spriteSheets[sheet][cell]; }

void DrawCentred(int sheet, int cell, int x, int y, double scale, int mode, int param) {
    SetBlendMode(mode, param);
    DrawSpriteRotatedCam(x, y, scale, 0.0, Cell(sheet, cell), 1, 0, 0);
}

// The credit groups of the ending after stage 6: line cells stacked upward
// from (x, y), and the picture of groups 0-9.
struct CreditGroup {
    int lineCount;
    int lineCells[4];
    int x, y;
    int pictureX, pictureY;
};

const CreditGroup g_creditGroups[12] = {
    {4, {5, 4, 3, 2}, 185, 140, 200, 260},   // 0
    {3, {8, 6, 7}, -15, 250, 420, 75},       // 1
    {1, {8}, 185, 400, 100, 50},             // 2
    {1, {8}, 385, 250, 80, 75},              // 3
    {1, {8}, -15, 250, 400, 75},             // 4
    {1, {8}, 385, 250, 80, 75},              // 5
    {1, {8}, -15, 250, 420, 75},             // 6
    {1, {8}, 385, 250, 100, 100},            // 7
    {2, {10, 9}, 385, 100, -50, 75},         // 8
    {2, {10, 9}, -15, 400, 420, 50},         // 9
    {1, {11}, -15, 220, 0, 0},               // 10: an extra image instead of a picture
    {1, {13}, 185, 220, 0, 0},               // 11: no picture
};

// Draws a picture revealed through the transition masks: a 60-frame masked
// fade-in from s, plainly until e, a 60-frame masked fade-out from e.
void DrawMaskedImage(SpriteCell* cell, int x, int y, int f, int s, int e) {
    if (f < s || f >= e + 60) return;
    // The masked and plain draws set no blend mode of their own; without this
    // they would inherit whatever the last draw left (an alpha of 0 hides them).
    SetBlendMode(BLEND_MODE_NONE, 255);
    if (f < s + 60) DrawBlendGraph(x, y, cell->handle, 1, g_transitionMasks[1], (s + 60 - f) * 255 / 60, 255);
    else if (f < e) DrawImage(x, y, cell->handle, 1);
    else DrawBlendGraph(x, y, cell->handle, 1, g_transitionMasks[0], (f - e) * 255 / 60, 255);
}

void DrawEndingAfterStage5(int f) {
    if (f >= 2040) {
        const int level = g_bgmVolume == 1 ? 0 : VolumeLevel(g_bgmVolume);
        SetSoundVolume(level * (2160 - f) / 120, g_bgmHandle);
    }
    // Background.
    if (f < 2120) {
        if (f <= 95) SetBlendMode(BLEND_MODE_ALPHA, (f - 32) * 255 / 64);
        else if (f <= 1999) SetBlendMode(BLEND_MODE_NONE, 255);
        else SetBlendMode(BLEND_MODE_ALPHA, (2120 - f) * 255 / 120);
        DrawSpriteCam(0, 0, Cell(234, 0), 1, 0, 0);
    }
    // Four text lines, one every 420 frames.
    for (int k = 0; k < 4; k++) {
        int alpha;
        if (f >= 1940) alpha = 0;
        else if (f >= 1880) alpha = (1940 - f) * 128 / 60;
        else {
            alpha = 4 * (f - 128 - 420 * k);
            if (alpha > 128) alpha = 128;
        }
        if (alpha > 0) DrawCentred(237, k, 400, 144 + 48 * k, 1.0, BLEND_MODE_ALPHA, alpha);
    }
    // Four captions rising slowly.
    for (int k = 0; k < 4; k++) {
        const int s = 144 + 420 * k;
        if (f < s || f > 607 + 420 * k) continue;
        const int y = 400 - (f - s) / 6;
        if (f <= 175 + 420 * k) DrawCentred(238, k, 400, y, 1.0, BLEND_MODE_ALPHA, (f - s) * 255 / 32);
        else if (f <= 575 + 420 * k) DrawCentred(238, k, 400, y, 1.0, BLEND_MODE_NONE, 255);
        else DrawCentred(238, k, 400, y, 1.0, BLEND_MODE_ALPHA, (608 + 420 * k - f) * 255 / 32);
    }
    // Eight pictures sliding in from the left and away to the right.
    for (int k = 0; k < 8; k++) {
        const int a = 230 * k;
        if (f < 144 + a || f > 407 + a) continue;
        if (f <= 175 + a) {
            const int n = 176 + a - f;
            DrawCentred(236, k, 400 - (int)(0.05 * n * n), 510, 1.0, BLEND_MODE_ADD, (f - 144 - a) * 255 / 32);
        } else if (f <= 375 + a) {
            DrawCentred(236, k, 400, 510, 1.0, BLEND_MODE_NONE, 255);
        } else {
            const int n = f - 376 - a;
            DrawCentred(236, k, 400 + (int)(0.05 * n * n), 510, 1.0, BLEND_MODE_ADD, (408 + a - f) * 255 / 32);
        }
    }
    // Closing card.
    if (f >= 1960 && f <= 2149) {
        int alpha = f <= 1991 ? (f - 1960) * 255 / 32 : f <= 2119 ? 255 : (2150 - f) * 255 / 30;
        DrawCentred(237, 4, 400, 300, 1 + (f - 1960) * 0.001, BLEND_MODE_ALPHA, alpha);
    }
}

void DrawCreditGroup(int i, int f) {
    const CreditGroup& g = g_creditGroups[i];
    const int s = 1200 + 400 * i;
    if (f < s || f >= s + 400) return;
    for (int j = 0; j < g.lineCount; j++) {
        DrawMaskedImage(Cell(239, g.lineCells[j]), g.x, g.y - 30 * j, f, s, s + 340);
    }
    DrawMaskedImage(Cell(239, 16 + i), g.x, g.y + 54, f, s, s + 340);
    if (i <= 9) {
        // The picture fades plainly instead of through the masks.
        SpriteCell* picture = Cell(241 + i, 0);
        if (f < s + 60) SetBlendMode(BLEND_MODE_ALPHA, (f - s) * 255 / 60);
        else if (f < s + 340) SetBlendMode(BLEND_MODE_NONE, 255);
        else SetBlendMode(BLEND_MODE_ALPHA, (s + 400 - f) * 255 / 60);
        DrawImage(g.pictureX, g.pictureY, picture->handle, 1);
    } else if (i == 10) {
        DrawMaskedImage(Cell(239, 28), -15, 308, f, s, s + 340);
    }
}

void DrawEndingAfterStage6(int f) {
    // Background: a nearly black backdrop that lights up near the end.
    if (f < 6600) {
        int tint = 12;
        if (f <= 95) SetBlendMode(BLEND_MODE_ALPHA, (f - 32) * 255 / 64);
        else if (f <= 6399) SetBlendMode(BLEND_MODE_NONE, 255);
        else SetBlendMode(BLEND_MODE_ALPHA, (6600 - f) * 255 / 200);
        if (f >= 6000 && f <= 6059) tint = 12 + 243 * (f - 6000) / 60;
        else if (f >= 6060) tint = 255;
        SetDrawTint(tint, tint, tint);
        DrawSpriteCam(0, 0, Cell(235, 0), 1, 0, 0);
        SetDrawTint(255, 255, 255);
    }
    // Bottom caption.
    if (f >= 6400) {
        int alpha = f <= 6599 ? (f - 6400) * 255 / 200 : f <= 6799 ? 255 : (7000 - f) * 255 / 200;
        SetBlendMode(BLEND_MODE_ALPHA, alpha);
        DrawSpriteCam(185, 560, Cell(239, 15), 1, 0, 0);
    }
    // Final emblem, with a burst when it shows up.
    if (f >= 6660) {
        SpriteCell* emblem = Cell(240, 0);
        SetBlendMode(BLEND_MODE_ALPHA, f <= 6799 ? 255 : (7000 - f) * 255 / 200);
        DrawImageRotated(400, 500, 1.0, 0.0, emblem->handle, 1, 0);
        if (f >= 6661 && f <= 6671) {
            SetBlendMode(BLEND_MODE_ADD, 4 * (6672 - f));
            DrawImageRotated(400, 500, 1 + (f - 6660) * 0.2, 0.0, emblem->handle, 1, 0);
        }
    }
    if (f < 720) {
        if (f >= 160) {
            int alpha = f <= 339 ? (f - 160) * 255 / 180 : f <= 639 ? 255 : (720 - f) * 255 / 80;
            DrawCentred(239, 0, 400, 300, 1 + f * 0.0000001, BLEND_MODE_ALPHA, alpha);
        }
    } else if (f < 1200) {
        DrawMaskedImage(Cell(239, 1), 185, 280, f, 750, 1100);
    } else {
        for (int i = 0; i < 12; i++) DrawCreditGroup(i, f);
    }
    if (f >= 5200 && f < 5600) {
        DrawMaskedImage(Cell(239, 12), 385, 220, f, 5200, 5540);
        DrawMaskedImage(Cell(239, 14), 385, 274, f, 5200, 5540);
        DrawMaskedImage(Cell(239, 29), 385, 308, f, 5200, 5540);
    }
}

void StartEndingMusic(int kind) {
    ReleaseSound(g_bgmHandle, 0);
    if (kind == ENDING_AFTER_STAGE5) {
        g_bgmHandle = LoadSoundWithLoop("Resource\\BGM\\10_1.bgm", "Resource\\BGM\\10_1b.bgm");
    } else {
        g_bgmHandle = LoadSoundFile("Resource\\BGM\\11_1.bgm", 3, -1); // plays once
    }
    if (g_bgmVolume > 0) {
        PlaySoundHandle(g_bgmHandle, SOUND_PLAY_BACKGROUND, 1);
        SetSoundVolume(VolumeLevel(g_bgmVolume), g_bgmHandle);
    }
}

void UpdateEnding(int kind) {
    int32_t& skip = kind == ENDING_AFTER_STAGE5 ? g_endingSkipTimer : g_finalEndingSkipTimer;
    const int f = g_modeFrame;
    SetBlendMode(BLEND_MODE_NONE, 255);
    if (f == 1) {
        skip = 0;
        StartEndingMusic(kind);
    }
    if (f >= 96) {
        g_inputLock = 0; // set at the area end
        if (g_holdAttack[0] > 0) g_modeFrame += 3;
        if (g_holdTag[0] == 1 && skip == 0) skip = kSkipFade;
    }
    bool end = f >= kEndingLength[kind];
    if (skip > 0) {
        skip -= 1;
        if (skip == 0) end = true;
    }
    if (end) {
        g_gameMode = GAME_MODE_GAME_OVER;
        g_modeFrame = 0;
        EndReplay(&g_replayState);
        g_zoomCapture = 1; // the captured frame is black
        StopSoundHandle(g_bgmHandle);
        return;
    }
    SetDrawFilterMode(1);
    if (f > 32) {
        if (kind == ENDING_AFTER_STAGE5) DrawEndingAfterStage5(f);
        else DrawEndingAfterStage6(f);
    }
    if (skip > 0) {
        SetBlendMode(BLEND_MODE_ALPHA, (kSkipFade - skip) * 255 / kSkipFade);
        DrawRectangle(0, 0, 800, 600, g_colourBlack, 1);
    }
    DrawZoomOutOverlay();
}

} // namespace

void UpdateEndingScreen() { UpdateEnding(ENDING_AFTER_STAGE5); }

void UpdateFinalEndingScreen() { UpdateEnding(ENDING_AFTER_STAGE6); }
