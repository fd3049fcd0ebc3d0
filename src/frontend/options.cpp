// Options (music and effect volumes) and key configuration. Neither screen
// resets the mode counter, so the title background pulses on without a break;
// each saves its file only when left through its last row.
#include "frontend/frontend.h"
#include "stage/stage.h"
#include "stage/draw_wrappers.h"
#include "platform/platform.h"
#include "shell/shell.h"

int32_t g_optionsCursor = 0;

namespace {

enum { OPTIONS_ROW_MUSIC, OPTIONS_ROW_EFFECTS, OPTIONS_ROW_KEYS, OPTIONS_ROW_BACK };
enum { KEY_ROW_BACK = 5 };
constexpr int32_t kFirstButton = 0x10;   // pad button 1
constexpr int32_t kLastButton = 0x80000; // pad button 16

SpriteCell* Cell(int sheet, int cell) { return &g_spriteSheets[sheet][cell]; }

void DrawCentred(int sheet, int cell, int x, int y) {
    DrawSpriteRotatedCam(x, y, 1.0, 0.0, Cell(sheet, cell), 1, 0, 0);
}

// Plays a menu sound straight on its handle (these screens bypass the once-per-frame player).
void PlayMenuSound(int id) { PlaySoundHandle(g_seHandles[id], SOUND_PLAY_BACKGROUND, 1); }

bool Qualifies(int hold, int f) { return hold == 1 || (hold > 24 && f % 4 == 1); }

// Steps a 0-20 setting by the right or left key; true when a key acted.
bool StepVolume(int32_t* volume, int f) {
    int step = 0;
    if (Qualifies(g_holdRight[0], f)) step = 1;
    else if (Qualifies(g_holdLeft[0], f)) step = -1;
    if (step == 0) return false;
    // A value damaged in the file is brought into range by the first step.
    int v = *volume + step;
    *volume = v < 0 ? 0 : v > 20 ? 20 : v;
    return true;
}

void SetRowBlend(bool selected) {
    if (selected) SetBlendMode(BLEND_MODE_NONE, 255);
    else SetBlendMode(BLEND_MODE_ALPHA, 96);
}

// A volume as a percentage in the sheet-214 digits, ones at x 452.
void DrawPercent(int volume, int y) {
    int n = (volume < 0 ? 0 : volume > 20 ? 20 : volume) * 5;
    DrawCentred(214, n % 10, 452, y);
    if (n >= 10) DrawCentred(214, n / 10 % 10, 436, y);
    if (n >= 100) DrawCentred(214, n / 100 % 10, 420, y);
    DrawCentred(215, 10, 470, y);
}

void DrawOptionsHeading(int f) {
    SetBlendMode(BLEND_MODE_ADD, 160);
    DrawCentred(192, 1, 400, 330);
    SetBlendMode(BLEND_MODE_ADD, (int)(g_negSinTable[(3 * f) % 256] * 0.1875 + 128));
    DrawCentred(193, 1, 400, 330);
}

void RunMenuParticles(int f) {
    if (f % 10 == 0) SpawnMenuParticles(MENU_PARTICLE_RISE, 0);
    UpdateMenuParticles(0);
}

void MoveRow(int lastRow) {
    if (g_holdDown[0] == 1) {
        g_optionsCursor = g_optionsCursor >= lastRow ? 0 : g_optionsCursor + 1;
        PlayMenuSound(SE_SELECT);
    }
    if (g_holdUp[0] == 1) {
        g_optionsCursor = g_optionsCursor <= 0 ? lastRow : g_optionsCursor - 1;
        PlayMenuSound(SE_SELECT);
    }
}

// Button number 1-16 of a single-bit mask, 0 for anything else.
int ButtonNumber(int32_t mask) {
    for (int n = 1; n <= 16; n++) {
        if (mask == (kFirstButton << (n - 1))) return n;
    }
    return 0;
}

} // namespace

void UpdateOptionsScreen() {
    const int f = g_modeFrame;
    DrawMenuBackground();
    MoveRow(OPTIONS_ROW_BACK);
    switch (g_optionsCursor) {
    case OPTIONS_ROW_MUSIC:
        if (StepVolume(&g_bgmVolume, f)) SetSoundVolume(VolumeLevel(g_bgmVolume), g_bgmHandle);
        break;
    case OPTIONS_ROW_EFFECTS:
        if (StepVolume(&g_seVolume, f)) {
            int level = VolumeLevel(g_seVolume);
            for (int32_t handle : g_seHandles) SetSoundVolume(level, handle);
        }
        if (f % 60 == 1) PlayMenuSound(SE_ENTER); // a sample at the new level
        break;
    case OPTIONS_ROW_KEYS:
        if (g_holdAttack[0] == 1) {
            g_gameMode = GAME_MODE_KEY_CONFIG;
            g_optionsCursor = 0;
            PlayMenuSound(SE_ENTER);
        }
        break;
    case OPTIONS_ROW_BACK:
        if (g_holdAttack[0] == 1) {
            g_gameMode = GAME_MODE_TITLE;
            g_optionsCursor = 0;
            PlayMenuSound(SE_CANCEL);
            WriteSaveFile("Data\\config.sav", SAVE_KIND_CONFIG);
        }
        break;
    }
    RunMenuParticles(f);
    DrawOptionsHeading(f);
    if (g_gameMode != GAME_MODE_OPTIONS) return;
    const int row = g_optionsCursor;
    SetRowBlend(row == OPTIONS_ROW_MUSIC || row == OPTIONS_ROW_EFFECTS);
    DrawCentred(215, 6, 400, 380);
    SetRowBlend(row == OPTIONS_ROW_MUSIC);
    DrawCentred(215, 8, 350, 415);
    DrawPercent(g_bgmVolume, 415);
    SetRowBlend(row == OPTIONS_ROW_EFFECTS);
    DrawCentred(215, 9, 362, 450);
    DrawPercent(g_seVolume, 450);
    SetRowBlend(row == OPTIONS_ROW_KEYS);
    DrawCentred(215, 7, 400, 490);
    SetRowBlend(row == OPTIONS_ROW_BACK);
    DrawCentred(215, 5, 400, 530);
}

void UpdateKeyConfigScreen() {
    const int f = g_modeFrame;
    DrawMenuBackground();
    MoveRow(KEY_ROW_BACK);
    const PadBits pad = GetPadBits(INPUT_PAD1_AND_KEYBOARD);
    const int row = g_optionsCursor;
    if (row >= 0 && row < 5) {
        // The pressed button moves to the selected action; the action that had
        // it takes over the selected action's old button.
        for (int32_t b = kFirstButton; b <= kLastButton; b <<= 1) {
            if ((pad & b) == 0) continue;
            for (int j = 0; j < 5; j++) {
                if (j != row && g_keyMap.mask[j] == b) g_keyMap.mask[j] = g_keyMap.mask[row];
            }
            g_keyMap.mask[row] = b;
        }
    } else if (row == KEY_ROW_BACK && g_holdAttack[0] == 1) {
        g_gameMode = GAME_MODE_OPTIONS;
        g_optionsCursor = OPTIONS_ROW_KEYS;
        PlayMenuSound(SE_CANCEL);
        WriteSaveFile("Data\\key.inf", SAVE_KIND_KEYS);
    }
    RunMenuParticles(f);
    DrawOptionsHeading(f);
    if (g_gameMode != GAME_MODE_KEY_CONFIG) return;
    int shown = 1; // a mask that is no single button shows the row above's number
    for (int r = 0; r < 5; r++) {
        const int y = 380 + 30 * r;
        int n = ButtonNumber(g_keyMap.mask[r]);
        if (n != 0) shown = n;
        SetRowBlend(g_optionsCursor == r);
        DrawCentred(215, r, 320, y);
        DrawCentred(214, shown % 10, 500, y);
        if (shown >= 10) DrawCentred(214, 1, 484, y);
    }
    SetRowBlend(g_optionsCursor == KEY_ROW_BACK);
    DrawCentred(215, 5, 320, 530);
}
