// The in-game menu over the frozen stage: the pause menu (resume, hide, give
// up with its yes/no prompt) and the game-over question (continue or not).
// A dark band opens over 8 frames; input is taken from frame 16, and the
// prompts take their answer from frame 32 so a held button cannot answer them.
#include "stage/ingame_menu.h"

#include "player/player.h"
#include "player/player_types.h"
#include "shell/shell.h"
#include "stage/draw_wrappers.h"
#include "stage/stage.h"

int32_t g_inGameMenuFrame;
int32_t g_inGameMenuState;
uint8_t g_continueChosen;
uint8_t g_abandonRequested;

void OpenInGameMenu(int kind) {
    g_inGameMenuFrame = 0;
    if (kind == 0) {
        g_inGameMenuOpen = 1;
        g_inGameMenuState = MENU_RESUME;
    } else if (kind == 2) {
        g_inGameMenuOpen = 1;
        g_inGameMenuState = MENU_CONTINUE_YES;
    } else {
        g_inGameMenuOpen = 0; // the state is kept
    }
}

namespace {

constexpr int kSheetMenuText = 217; // font_11: titles 0-2, items 3-7

constexpr int kInputFrame = 16;  // no input before this frame
constexpr int kAnswerFrame = 32; // the prompts' answers count from here

void Play(int se) {
    PlaySoundEffect(se, SOUND_PLAY_BACKGROUND);
}

void SetMenu(int32_t state, int32_t frame) {
    g_inGameMenuState = state;
    g_inGameMenuFrame = frame;
}

// Down +1, up +2 among the three pause items; the prompts toggle.
void MoveSelection(int step) {
    int32_t& state = g_inGameMenuState;
    switch (state) {
    case MENU_RESUME:
    case MENU_HIDE:
    case MENU_GIVE_UP: state = (state + step) % 3; break;
    case MENU_GIVE_UP_YES: state = MENU_GIVE_UP_NO; break;
    case MENU_GIVE_UP_NO: state = MENU_GIVE_UP_YES; break;
    case MENU_CONTINUE_YES: state = MENU_CONTINUE_NO; break;
    case MENU_CONTINUE_NO: state = MENU_CONTINUE_YES; break;
    default: return; // nothing to select
    }
    Play(SE_SELECT);
}

void Confirm() {
    const bool answerOpen = g_inGameMenuFrame >= kAnswerFrame;
    switch (g_inGameMenuState) {
    case MENU_RESUME:
        Play(SE_ENTER);
        SetMenu(MENU_CLOSING, 0);
        break;
    case MENU_HIDE:
        Play(SE_ENTER);
        g_inGameMenuState = MENU_HIDDEN;
        break;
    case MENU_GIVE_UP:
        // The prompt starts half way, so its answer still waits 16 frames.
        Play(SE_ENTER);
        SetMenu(MENU_GIVE_UP_NO, 16);
        break;
    case MENU_HIDDEN:
        Play(SE_ENTER);
        g_inGameMenuState = MENU_HIDE;
        break;
    case MENU_CLOSING: Play(SE_ENTER); break;
    case MENU_GIVE_UP_YES:
        if (!answerOpen) break;
        Play(SE_ENTER);
        SetMenu(MENU_GIVING_UP, 0);
        break;
    case MENU_GIVE_UP_NO:
        Play(SE_ENTER);
        g_inGameMenuState = MENU_GIVE_UP;
        break;
    case MENU_CONTINUE_YES:
        if (!answerOpen) break;
        Play(SE_ENTER);
        SetMenu(MENU_CLOSING, 0);
        g_continueChosen = 1;
        break;
    case MENU_CONTINUE_NO:
        if (!answerOpen) break;
        Play(SE_ENTER);
        SetMenu(MENU_GAME_OVER, 0);
        break;
    default: break; // giving up and game over: already decided
    }
}

void Cancel() {
    switch (g_inGameMenuState) {
    case MENU_RESUME:
    case MENU_HIDE:
    case MENU_GIVE_UP:
        Play(SE_CANCEL);
        SetMenu(MENU_CLOSING, 0);
        break;
    case MENU_HIDDEN:
        Play(SE_CANCEL);
        g_inGameMenuState = MENU_HIDE;
        break;
    case MENU_GIVE_UP_YES:
    case MENU_GIVE_UP_NO:
        Play(SE_CANCEL);
        g_inGameMenuState = MENU_GIVE_UP;
        break;
    case MENU_CLOSING:
    case MENU_CONTINUE_YES:
    case MENU_CONTINUE_NO: Play(SE_CANCEL); break; // the game-over question cannot be dismissed
    default: break;
    }
}

// Each press acts on the state the one before it left.
void ReadMenuInput() {
    if (g_holdDown[0] == 1) MoveSelection(1);
    if (g_holdUp[0] == 1) MoveSelection(2);
    if (g_holdAttack[0] == 1) Confirm();
    if (g_holdJump[0] == 1 || g_holdPause[0] == 1) Cancel();
}

// The revival a confirmed continue gives: both characters get up through the
// down state with full life, the score starts again and a continue is spent.
void ContinueRun() {
    g_score = 0;
    g_areaStartScore = 0;
    g_continueChosen = 0;
    PlayerState* pair[2] = {GetActivePlayer(), GetPartnerPlayer()};
    for (PlayerState* p : pair) {
        p->hp = MAX_PLAYER_HP;
        p->stateTick = 0;
        p->state = PLAYER_STATE_DOWN;
    }
    g_continues -= 1;
    SetSoundVolume(VolumeLevel(g_bgmVolume), g_bgmHandle);
}

// A given-up run keeps its records: a boss rush its own best table, a normal
// run the record block and its best table; practice keeps nothing.
void WriteGivenUpRecords() {
    if (g_bossRush) {
        WriteSaveFile("Data\\score2.sav", SAVE_KIND_BEST_BOSS_RUSH);
        return;
    }
    if (g_practiceMode) return;
    WriteSaveFile("Data\\score.sav", SAVE_KIND_RECORDS);
    WriteSaveFile("Data\\score3.sav", SAVE_KIND_BEST_NORMAL);
}

// ---------------------------------------------------------------- drawing

SpriteCell* MenuText(int cell) {
    return &g_spriteSheets[kSheetMenuText][cell];
}

void PutText(int cell, int y, double scale) {
    DrawSpriteRotatedCam(400, y, scale, 0.0, MenuText(cell), 1, 0, 0);
}

// Half the band's height, or -1 when there is no band.
int BandHalfHeight(int state, int frame) {
    switch (state) {
    case MENU_CLOSING:
    case MENU_GIVING_UP:
    case MENU_GAME_OVER:
        if (frame <= 8) return g_inGameMenuOpen ? 130 : -1;
        if (frame <= 16) return (2080 - 130 * frame) / 8;
        return -1;
    default: return frame < 8 ? 130 * frame / 8 : 130;
    }
}

void DrawBand(int h) {
    SetBlendMode(BLEND_MODE_ALPHA, 192);
    DrawBoxCam(0, 300 - h, 800, 300 + h, MakeScreenColor(48, 0, 0), 1, 0);
    SetBlendMode(BLEND_MODE_ALPHA, 128);
    const ScreenColor white = MakeScreenColor(255, 255, 255);
    DrawLineSegment(0, 300 - h, 800, 300 - h, white, 1);
    DrawLineSegment(0, 300 + h, 800, 300 + h, white, 1);
}

int ItemAlpha(double a, bool selected) {
    int alpha = (int)(a * (selected ? 255 : 80));
    return alpha < 0 ? 0 : alpha;
}

void DrawMenu() {
    const int state = g_inGameMenuState, frame = g_inGameMenuFrame;
    if (state == MENU_HIDDEN) return;
    SetDrawFilterMode(SAMPLING_BILINEAR);
    int h = BandHalfHeight(state, frame);
    if (h >= 0) DrawBand(h);
    const double a = frame * 0.125 < 1.0 ? frame * 0.125 : 1.0;
    SetBlendMode(BLEND_MODE_ALPHA, (int)(a * 255));
    if (state >= MENU_RESUME && state <= MENU_GIVE_UP) {
        const double scale = (1 - a) * 0.5 + 1.0;
        PutText(0, 220, scale);
        for (int i = 0; i < 3; i++) {
            SetBlendMode(BLEND_MODE_ALPHA, ItemAlpha(a, i == state));
            PutText(3 + i, 280 + 48 * i, scale);
        }
    } else if (state >= MENU_GIVE_UP_YES && state <= MENU_CONTINUE_NO) {
        const double a2 = (frame - 16) * 0.125 < 1.0 ? (frame - 16) * 0.125 : 1.0;
        const double scale = (1 - a2) * 0.5 + 1.0;
        const bool yes = state == MENU_GIVE_UP_YES || state == MENU_CONTINUE_YES;
        PutText(state <= MENU_GIVE_UP_NO ? 1 : 2, 220, 1.0);
        SetBlendMode(BLEND_MODE_ALPHA, ItemAlpha(a2, yes));
        PutText(6, 280, scale);
        SetBlendMode(BLEND_MODE_ALPHA, ItemAlpha(a2, !yes));
        PutText(7, 328, scale);
    }
    if (state == MENU_GIVING_UP) {
        SetBlendMode(BLEND_MODE_ALPHA, g_abandonRequested ? 255 : frame * 255 / 16);
        DrawBoxCam(0, 0, 800, 600, MakeScreenColor(0, 0, 0), 1, 0);
    }
}

} // namespace

void UpdateInGameMenu() {
    if (!g_inGameMenuOpen) return;
    if (g_inGameMenuFrame >= kInputFrame) ReadMenuInput();
    g_inGameMenuFrame += 1;
    const int state = g_inGameMenuState, frame = g_inGameMenuFrame;
    if (frame == 17 && state == MENU_GAME_OVER) g_zoomCapture = 1;
    if (frame >= 16) {
        if (state == MENU_CLOSING) {
            OpenInGameMenu(1);
            if (g_continueChosen) ContinueRun();
            return; // play resumes; nothing of the menu is left to draw
        }
        if (state == MENU_GIVING_UP) {
            g_runTime = 0;
            OpenInGameMenu(1);
            g_abandonRequested = 1; // the renderer takes the run back to the title
            WriteGivenUpRecords();
        }
        if (state == MENU_GAME_OVER && frame >= 18) {
            g_zoomCapture = 1;
            OpenInGameMenu(1);
            g_gameMode = GAME_MODE_GAME_OVER;
            g_runTime = 0;
            g_modeFrame = 0;
            StopSoundHandle(g_bgmHandle);
            LoadGameResources(0);
        }
    }
    DrawMenu();
}
