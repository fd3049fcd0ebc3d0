// Temporary declarations of what the shell calls in other subsystems, until
// their owners land (see pending_shell.cpp). Removed with that file.
#pragma once

#include <cstdint>

#include "player/player_types.h"
#include "shell/shell.h"

// Game-mode functions of the front end and of stage play.
void UpdateTitleScreen();
void UpdateSelectScreen();
void UpdateGameMode();
void UpdateQuitScreen();
void UpdateGameOverScreen();
void UpdateEndingScreen();
void UpdateFinalEndingScreen();
void UpdateLogoScreen();
void UpdateOptionsScreen();
void UpdateKeyConfigScreen();

// Run and area state of stage play.
extern int32_t g_stage;
extern int32_t g_area;
extern uint8_t g_bossRush;
extern uint8_t g_practiceMode;
extern int32_t g_stageCardCountdown;
void InitPlayerSpecialTable(int playerIndex);

// Enemy and boss pictures.
extern SpriteCell g_enemySprites[8][32][32];
extern SpriteCell g_bossCutIns[4];
void LoadEnemyResources();
