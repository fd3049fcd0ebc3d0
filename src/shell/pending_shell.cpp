// Temporary stand-ins for what the shell calls in subsystems that have not
// landed yet, and a minimal screen path: the logo mode starts a run at once
// (stage 1, area 1, Ko and Ve) and the game mode draws a plain test card so a
// run can be watched. Deleted when the owners land.
#include "shell/pending_shell.h"

#include "platform/platform.h"

// Stage play: run and area state.
int32_t g_stage;
// Stage play: current area.
int32_t g_area;
// Stage play: boss-rush run flag.
uint8_t g_bossRush;
// Stage play: practice run flag.
uint8_t g_practiceMode;
// Stage play: stage title card countdown.
int32_t g_stageCardCountdown;
// Stage play: special table per player record.
void InitPlayerSpecialTable(int) {}

// Enemies: sprite banks of the eight resource slots.
SpriteCell g_enemySprites[8][32][32];
// Bosses: cut-in pictures.
SpriteCell g_bossCutIns[4];
// Enemies: loads nothing yet.
void LoadEnemyResources() {}

// Front end: title screen.
void UpdateTitleScreen() {}
// Front end: selection screen.
void UpdateSelectScreen() {}
// Front end: quit screen ends the program at once.
void UpdateQuitScreen() {
    g_quitRequested = 1;
}
// Front end: game-over screen.
void UpdateGameOverScreen() {}
// Front end: first ending.
void UpdateEndingScreen() {}
// Front end: final ending.
void UpdateFinalEndingScreen() {}
// Front end: options screen.
void UpdateOptionsScreen() {}
// Front end: key configuration screen.
void UpdateKeyConfigScreen() {}

// Front end: the logo starts a run directly, as the selection screen will.
void UpdateLogoScreen() {
    WriteSaveFile("Data\\score.sav", SAVE_KIND_RECORDS);
    g_firstCharacter = CHARACTER_KO;
    g_secondCharacter = CHARACTER_VE;
    g_difficulty = DIFFICULTY_NORMAL;
    g_stage = 1;
    g_area = 1;
    g_practiceMode = 0;
    g_gameMode = GAME_MODE_GAME;
    g_bossRush = 0;
    g_cpTotal = 1000;
    g_hiScore = g_bestNormal.bestScore[GetPairIndex(g_firstCharacter, g_secondCharacter)][g_difficulty];
    g_modeFrame = 0;
    g_runTime = 0;
    g_stageCardCountdown = 210;
    g_score = 0;
    g_areaStartScore = 0;
    g_specialGauge = 0;
    g_prevSpecialGauge = 0;
    g_teamBalance[0] = 0;
    if (g_hiScore < 1000) g_hiScore = 1000;
    g_inputLock = 1;
    g_continues = 3;
    LoadGameResources(1);
    SeedRandom(0);
}

// Stage play: a test card showing the loaded game-set sheets, one per second.
void UpdateGameMode() {
    if (g_modeFrame == 200) g_inputLock = 0;
    int k = (g_modeFrame / 60) % SHEET_COUNT;
    const SpriteSheetDef& d = g_sheetTable[k];
    for (int c = 0; c < d.cellCount && c < SHEET_CELLS; c++) {
        int x = 16 + (c % 8) * 96, y = 64 + (c / 8) * 96;
        DrawImage(x, y, g_spriteSheets[k][c].handle, 1);
    }
    DrawTextFormat(16, 16, g_colourWhite, "stage %d area %d  sheet %d %s  frame %d  fps %d", g_stage, g_area,
                   k, d.name, g_modeFrame, CountFramesPerSecond());
}
