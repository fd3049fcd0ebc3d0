// Title screen, the menu background with its particle field, the selection
// screen's particle backdrop and the zoom-out overlay.
#include "frontend/frontend.h"
#include "stage/stage.h"
#include "stage/draw_wrappers.h"
#include "platform/platform.h"
#include "shell/replay.h"
#include "shell/shell.h"

// Runs the title screen each frame: a particle-field background, a three-item menu, and a 90-frame
// start fade that hands off to the selection mode. Particles share one field. Spawners claim slots
// whose life is 0, UpdateMenuParticles moves and ages them, and the draw functions skip slots with
// life at or below 0. The selection screen reuses the same field through UpdateParticleBackdrop
// and DrawParticleBackdrop, with bursts that converge on a point. Most timing follows g_modeFrame,
// and DrawZoomOutOverlay counts g_zoomOutCounter down as it draws.
MenuParticleField g_menuParticles;
int32_t g_titleCursor = 0;
int32_t g_titleFlashTimer = 0;
int32_t g_titleStartFade = 0;

namespace {

SpriteCell* Cell(int sheet, int cell) { return &g_spriteSheets[sheet][cell]; }

void DrawCentred(int sheet, int cell, int x, int y, double scale) {
    DrawSpriteRotatedCam(x, y, scale, 0.0, Cell(sheet, cell), 1, 0, 0);
}

// Direction indexes the 256-step trig tables, and dividing by 256 rescales the table entry, so the
// velocity's length is the particle's speed.
void SetParticleVelocity(int i) {
    MenuParticleField& m = g_menuParticles;
    m.vx[i] = m.speed[i] * g_cosTable[m.direction[i]] / 256;
    m.vy[i] = m.speed[i] * g_negSinTable[m.direction[i]] / 256;
}

} // namespace

void ClearMenuParticles() {
    for (int i = 0; i < MENU_PARTICLE_COUNT; i++) g_menuParticles.life[i] = 0;
}

// RISE claims at most one free slot per call, just below the 600-pixel screen, for 480 frames. Its
// direction of 52–75 lies around the quarter turn at 64. When no slot is free, nothing spawns.
void SpawnMenuParticles(int kind, int param) {
    MenuParticleField& m = g_menuParticles;
    if (kind == MENU_PARTICLE_RISE) {
        for (int i = 0; i < MENU_PARTICLE_COUNT; i++) {
            if (m.life[i] != 0) continue;
            m.x[i] = (float)GetRandomUpTo(800);
            m.y[i] = 650;
            m.life[i] = 480;
            m.direction[i] = GetRandomUpTo(24) + 52;
            m.speed[i] = (float)(GetRandomUpTo(32) * 0.03 + 2);
            SetParticleVelocity(i);
            m.size[i] = (float)GetRandomUpTo(16);
            m.alphaBase[i] = GetRandomUpTo(96) + 36;
            return;
        }
        return;
    }
    if (kind != MENU_PARTICLE_BURST && kind != MENU_PARTICLE_ORBIT_BURST) return;
    // One particle per quarter of the circle, racing in toward the centre.
    int k = 0;
    // Claims up to four free slots. k picks a quarter of the circle, k*64 to k*64+62. Each
    // particle starts back along its heading by 100–115 plus 24*speed, and it lives 24 frames, so
    // it stops roughly 100–115 pixels short of the centre.
    for (int i = 0; i < MENU_PARTICLE_COUNT && k < 4; i++) {
        if (m.life[i] != 0) continue;
        m.direction[i] = GetRandomUpTo(63) + 64 * k;
        m.speed[i] = (float)(GetRandomUpTo(32) * 0.03 + 24);
        float cx, cy;
        if (kind == MENU_PARTICLE_BURST) {
            // A param of 100, used at the difficulty step, moves the centre from x 500 to x 400.
            cx = (float)(500 - param);
            cy = 300;
        } else {
            // The centre circles 80 pixels around (400,300), making one turn every 512 frames.
            int p = (g_modeFrame / 2) % 256;
            cx = 400 + 80 * g_cosTable[p] / 256;
            cy = 300 + 80 * g_negSinTable[p] / 256;
        }
        int backX = GetRandomUpTo(16);
        m.x[i] = cx - ((float)(backX + 100) + 24 * m.speed[i]) * g_cosTable[m.direction[i]] / 256;
        int backY = GetRandomUpTo(16);
        m.y[i] = cy - ((float)(backY + 100) + 24 * m.speed[i]) * g_negSinTable[m.direction[i]] / 256;
        m.life[i] = 24;
        SetParticleVelocity(i);
        m.size[i] = (float)GetRandomUpTo(16);
        m.alphaBase[i] = GetRandomUpTo(96) + 36;
        k++;
    }
}

// When steady is 0, each live particle may wander. One time in eight it turns one step, otherwise
// one time in eight the other way, with direction wrapped by &255.
void UpdateMenuParticles(int steady) {
    MenuParticleField& m = g_menuParticles;
    for (int i = 0; i < MENU_PARTICLE_COUNT; i++) {
        if (m.life[i] <= 0) continue;
        if (steady == 0) {
            if (GetRandomUpTo(8) == 0) {
                m.direction[i] = (m.direction[i] + 1) & 255;
                SetParticleVelocity(i);
            } else if (GetRandomUpTo(8) == 0) {
                m.direction[i] = (m.direction[i] - 1) & 255;
                SetParticleVelocity(i);
            }
        }
        m.x[i] += m.vx[i];
        m.life[i] -= 1;
        m.y[i] += m.vy[i];
    }
}

void DrawMenuBackground() {
    MenuParticleField& m = g_menuParticles;
    const int f = g_modeFrame;
    if (f == 1) ClearMenuParticles();
    // The screen stays black under the start fade's zoom-out.
    if (g_titleStartFade > 0 && g_titleStartFade < 60) return;
    SetDrawTint(255, 255, 255);
    SetBlendMode(BLEND_MODE_NONE, 255);
    SetDrawFilterMode(1);
    for (int i = 0; i < MENU_PARTICLE_COUNT; i++) {
        if (m.life[i] <= 0) continue;
        // The flicker adds a random extra of up to a fifth of the particle's base alpha.
        int flicker = GetRandomUpTo(m.alphaBase[i] / 5);
        SetBlendMode(BLEND_MODE_ADD, m.alphaBase[i] + flicker);
        // A size of 0 to 16 gives a scale from 0.8 up to about 4.
        DrawCentred(188, 0, (int)m.x[i], (int)m.y[i], m.size[i] * 0.2 + 0.8);
    }
    SetDrawFilterMode(0);
    // Four quarters of one 800×600 picture darken the particles, pulsing once per 512 frames.
    SetBlendMode(BLEND_MODE_SUBTRACT, (int)(18 - g_negSinTable[(f / 2) % 256] * 0.0625));
    DrawSpriteCam(0, 0, Cell(195, 0), 1, 0, 0);
    DrawSpriteCam(400, 0, Cell(195, 1), 1, 0, 0);
    DrawSpriteCam(0, 300, Cell(195, 2), 1, 0, 0);
    DrawSpriteCam(400, 300, Cell(195, 3), 1, 0, 0);
    // The logo: a pulsing under-layer, then the logo itself fading in over the first second.
    if (f >= 60) SetBlendMode(BLEND_MODE_ALPHA, (int)(65 - g_negSinTable[(2 * f) % 256] * 0.25));
    DrawCentred(229, 0, 385, 160, 1.0);
    // The logo's alpha ramps with the frame; for example, f = 30 gives 127.
    if (f < 60) SetBlendMode(BLEND_MODE_ALPHA, (int)(f * 0.016666668 * 255));
    else SetBlendMode(BLEND_MODE_NONE, 255);
    DrawCentred(229, 0, 385, 160, 1.0);
    SetBlendMode(BLEND_MODE_NONE, 255);
    DrawCentred(190, 0, 400, 590, 1.0);
    SetDrawTint(255, 255, 255);
}

void UpdateParticleBackdrop() {
    // For the first 120 frames nothing spawns or moves. After that, a burst is tried every frame
    // and particles fly straight (steady 1).
    if (g_modeFrame <= 120) return;
    if (g_gameMode >= GAME_MODE_GAME) {
        SpawnMenuParticles(MENU_PARTICLE_ORBIT_BURST, 0);
    } else {
        SpawnMenuParticles(MENU_PARTICLE_BURST, g_selectStep == SELECT_STEP_DIFFICULTY ? 100 : 0);
    }
    UpdateMenuParticles(1);
}

void DrawParticleBackdrop() {
    MenuParticleField& m = g_menuParticles;
    if (g_modeFrame == 1) {
        ClearMenuParticles();
        return;
    }
    // Live particles stay undrawn during frames 2 to 29.
    if (g_modeFrame < 30) return;
    SetDrawTint(128, 128, 128);
    SetBlendMode(BLEND_MODE_NONE, 255);
    for (int i = 0; i < MENU_PARTICLE_COUNT; i++) {
        if (m.life[i] <= 0) continue;
        int p = m.alphaBase[i] + GetRandomUpTo(m.alphaBase[i] / 5);
        // In its last 12 frames a particle fades linearly; at life 6 it is drawn at half its
        // alpha.
        if (m.life[i] <= 12) p = p * m.life[i] / 12;
        SetBlendMode(BLEND_MODE_ADD, p);
        // Scale is life/6, shrinking from 4.0 at life 24. The angle is (256 - direction) in 256ths
        // of a full turn, so the sprite faces its heading.
        DrawSpriteRotatedCam((int)m.x[i], (int)m.y[i], m.life[i] * 0.16666667,
                             (256 - m.direction[i]) * 0.0245436875, Cell(254, 0), 1, 0, 0);
    }
    SetDrawTint(255, 255, 255);
}

void DrawZoomOutOverlay() {
    const int c = g_zoomOutCounter;
    if (c <= 0) return;
    static const double kSpread[8] = {0.002, 0.0023, 0.0026, 0.0029, 0.0032, 0.0035, 0.0038, 0.0041};
    SetDrawFilterMode(1);
    // Alpha falls from 64 at c = 60 toward 1 as the counter runs down.
    SetBlendMode(BLEND_MODE_ALPHA, c * 64 / 60);
    for (double k : kSpread) {
        // Eight layered copies grow quadratically as c drops. At c = 30, (60-30)^2 = 900, which
        // gives scales from 2.8 (k 0.002) to about 4.69 (k 0.0041).
        DrawSpriteRotatedCam(400, 300, 1 + (60 - c) * (60 - c) * k, 0.0, &g_captureCell, 1, 0, 0);
    }
    // The counter only advances while this overlay is drawn.
    g_zoomOutCounter = c - 1;
    SetDrawFilterMode(0);
}

namespace {

// Starts the title music: one file, looped.
void StartTitleMusic() {
    // The previous handle is released before loading. The music plays only when the volume is
    // above 0.
    ReleaseSound(g_bgmHandle, 0);
    g_bgmHandle = LoadSoundFile("Resource\\BGM\\00_0.bgm", 3, -1);
    if (g_bgmVolume > 0) {
        PlaySoundHandle(g_bgmHandle, SOUND_PLAY_LOOP, 1);
        SetSoundVolume(VolumeLevel(g_bgmVolume), g_bgmHandle);
    }
}

// Each input acts when its hold count is exactly 1. Up/left and down/right wrap the cursor over
// items 0–2. Jump moves the cursor to item 2 with the cancel sound. Attack acts on the current
// item: 0 starts the fade, 1 opens options, 2 quits with a zoom capture.
void ReadTitleInput() {
    if (g_holdUp[0] == 1 || g_holdLeft[0] == 1) {
        g_titleCursor = g_titleCursor == 0 ? 2 : g_titleCursor - 1;
        g_titleFlashTimer = 24;
        PlaySoundEffect(SE_SELECT, SOUND_PLAY_BACKGROUND);
    }
    if (g_holdDown[0] == 1 || g_holdRight[0] == 1) {
        g_titleCursor = g_titleCursor == 2 ? 0 : g_titleCursor + 1;
        g_titleFlashTimer = 24;
        PlaySoundEffect(SE_SELECT, SOUND_PLAY_BACKGROUND);
    }
    if (g_holdJump[0] == 1) {
        g_titleCursor = 2;
        g_titleFlashTimer = 24;
        PlaySoundEffect(SE_CANCEL, SOUND_PLAY_BACKGROUND);
    }
    if (g_holdAttack[0] == 1) {
        switch (g_titleCursor) {
        case 0:
            g_replayState = REPLAY_OFF;
            g_titleStartFade = 90;
            break;
        case 1:
            g_gameMode = GAME_MODE_OPTIONS; // the mode counter runs on
            break;
        default:
            g_gameMode = GAME_MODE_QUIT;
            g_modeFrame = 0;
            g_zoomCapture = 1;
            break;
        }
        PlaySoundEffect(SE_ENTER, SOUND_PLAY_BACKGROUND);
    }
}

void RunStartFade() {
    // The decrement comes first, so t runs from 89 to 0. Volume scales by (t-30)/60; t = 60 gives
    // half, and t = 30 silences the music.
    const int t = --g_titleStartFade;
    if (t > 30) SetSoundVolume(VolumeLevel(g_bgmVolume) * (t - 30) / 60, g_bgmHandle);
    else if (t == 30) SetSoundVolume(0, g_bgmHandle);
    if (t == 60) g_zoomCapture = 1; // the full menu of this frame becomes the zoom-out picture
    // Leaving for the selection mode resets the frame counter, starts at stage 1 area 1, and loads
    // the three save files.
    if (t == 0) {
        g_gameMode = GAME_MODE_SELECT;
        g_modeFrame = 0;
        g_stage = 1;
        g_area = 1;
        ReadSaveFile("Data\\score.sav", SAVE_KIND_RECORDS);
        ReadSaveFile("Data\\score2.sav", SAVE_KIND_BEST_BOSS_RUSH);
        ReadSaveFile("Data\\score3.sav", SAVE_KIND_BEST_NORMAL);
    }
}

void DrawTitleMenu(int f) {
    const int t = g_titleStartFade;
    SetBlendMode(BLEND_MODE_ALPHA, 160);
    DrawSpriteStretchedCam(0, 458, 800, 522, Cell(189, 0), 1, 0);
    SetDrawFilterMode(1);
    for (int k = 0; k < 3; k++) {
        const int y = 340 + 40 * k;
        // Item 0 gets this treatment only while t is above 60, which is the first 29 frames after
        // the fade starts.
        if (k == 0 && t > 60) {
            // The chosen item swells and fades during the first 30 frames of the start fade.
            if (t > 66) {
                SetBlendMode(BLEND_MODE_ADD, (t - 66) * 8);
                // The band shrinks around row 340. At t = 90 it spans rows 320 to 360, and it
                // closes as t nears 66.
                DrawSpriteStretchedCam(0, 340 + 20 * (66 - t) / 24, 800, 340 + 20 * (t - 66) / 24, Cell(196, 0), 1, 0);
            }
            // Alpha fades with t; for example, t = 89 gives 124*29/30 = 119.
            SetBlendMode(BLEND_MODE_ADD, 124 * (t - 60) / 30);
            DrawCentred(193, 0, 400, y, 1 + (90 - t) * 0.01);
            DrawCentred(193, 0, 400, y, 1 + (90 - t) * 0.012);
            SetBlendMode(BLEND_MODE_ADD, 144 * (t - 60) / 30);
            DrawCentred(192, 0, 400, y, 1 + (90 - t) * 0.01);
            DrawCentred(192, 0, 400, y, 1 + (90 - t) * 0.012);
            continue;
        }
        // Items other than the cursor's are drawn dimmer and at 0.8 scale.
        if (k != g_titleCursor) {
            SetBlendMode(BLEND_MODE_ADD, 96);
            DrawCentred(193, k, 400, y, 0.8);
            continue;
        }
        SetBlendMode(BLEND_MODE_ADD, 160);
        DrawCentred(193, k, 400, y, 1.0);
        SetBlendMode(BLEND_MODE_ADD, (int)(g_negSinTable[(3 * f) % 256] * 0.1875 + 128));
        DrawCentred(192, k, 400, y, 1.0);
        const int n = g_titleFlashTimer;
        if (n > 0) {
            // Over the 24 flash frames, a band 40 pixels tall at alpha 192 shrinks away while the
            // cursor item's sheet-194 cell at y 490 fades in from 0 to 255.
            SetBlendMode(BLEND_MODE_ADD, n * 192 / 24);
            DrawSpriteStretchedCam(0, y - n * 20 / 24, 800, y + n * 20 / 24, Cell(196, 0), 1, 0);
            SetBlendMode(BLEND_MODE_ALPHA, 255 - n * 255 / 24);
        } else {
            SetBlendMode(BLEND_MODE_ALPHA, 255);
        }
        DrawCentred(194, k, 400, 490, 1.0);
    }
    SetDrawFilterMode(0);
}

} // namespace

void UpdateTitleScreen() {
    const int f = g_modeFrame;
    if (f == 0) {
        // Reached only when the counter climbs from below 0 after an abandoned run.
        g_titleCursor = 0;
        g_titleFlashTimer = 0;
        ClearMenuParticles();
    }
    if (f == 1) StartTitleMusic();
    // Negative frames skip the background but still spawn and move particles, then cover
    // everything in black.
    if (f >= 0) DrawMenuBackground();
    // One rising particle is tried every 10 frames.
    if (f % 10 == 0) SpawnMenuParticles(MENU_PARTICLE_RISE, 0);
    UpdateMenuParticles(0);
    if (f < 0) {
        SetBlendMode(BLEND_MODE_NONE, 255);
        DrawRectangle(0, 0, 800, 600, g_colourBlack, 1);
        return;
    }
    if (f > 30) {
        // Input is read only when no fade is running. A fade started by this input has its first
        // step run in the same frame.
        if (g_titleStartFade == 0) ReadTitleInput();
        if (g_titleStartFade > 0) RunStartFade();
        const int t = g_titleStartFade;
        // The menu is hidden for t from 1 to 59, where the background also stays black, and once
        // the mode has left the title.
        if (g_gameMode == GAME_MODE_TITLE && (t >= 60 || t <= 0)) DrawTitleMenu(f);
    } else if (f == 30) {
        // At frame 30 the selected item flashes once, just before input opens.
        g_titleFlashTimer = 24;
    }
    DrawZoomOutOverlay();
    if (g_titleFlashTimer > 0) g_titleFlashTimer -= 1;
}
