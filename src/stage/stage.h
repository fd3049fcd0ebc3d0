// The game mode: run and area globals, area set-up and backgrounds, the
// area flow from intro to results, the area bonus and CP awards.
#pragma once

#include <cstdint>

#include "shell/shell.h"

// ---------------------------------------------------------------- run and area state
extern int32_t g_stage;                // 1-6 (0 on the selection screen: boss rush)
extern int32_t g_area;                 // 1-5; 5 is the boss area
extern int32_t g_bossStage;            // the stage while in a boss area, else 0
extern int32_t g_bossIntroFrame;       // the area's play frame is g_modeFrame − this
extern int32_t g_stageCardCountdown;   // 260 at a stage change, 210 at a run start
extern int32_t g_areaEndCounter;       // 0 while played; 1 when the last enemy falls
extern int32_t g_areaEndLoadCountdown; // the loading frames after action A at the area end
extern int8_t g_zoomPulseTimer;        // > 0: zoom in to 1.5 and back; < 0: to 2.0 and back
extern int32_t g_flashTimer, g_flashLength;
extern int32_t g_phaseBonusPopupTimer, g_phaseBonusPopupValue;
extern int32_t g_phaseCardTimer;
extern int32_t g_bossCardStartFrame;   // intro frame at which the boss name card starts
extern uint8_t g_bonusPauseTimer;
extern uint8_t g_bossStunWindow, g_bossStunWindowLength;
extern uint8_t g_chainBonusMarks[6], g_chainBonusMarkTimers[6];
extern uint8_t g_bossRush, g_practiceMode;

// The practice score-info panel keeps the last non-zero values.
extern uint16_t g_practicePanelChain;
extern float g_practicePanelCorrection;
extern int16_t g_practicePanelCpBase;
extern int32_t g_practicePanelCpTotal;
extern uint16_t g_practicePanelItems;
extern int16_t g_practicePanelDamage;

enum { PLAY_FRAME_START = 260 }; // the play frame at which the input lock lifts

void UpdateGameMode();

// The area end after the loading wait: pays the bonus, keeps the best
// records and advances to the next area, stage or ending. Returns the bonus.
uint32_t FinishArea();
// The bonus the area end pays (before it is added to the score).
uint32_t ComputeAreaBonus();

// ---------------------------------------------------------------- area set-up and backgrounds
extern SpriteCell g_backgroundCells[3];
extern SpriteCell g_blockCells[29]; // by tile code 1-28; entry 0 is never loaded
extern uint8_t g_foregroundMap;     // draw the tile map again over the characters

void SetUpArea();
void LoadAreaBackground();

// ---------------------------------------------------------------- area bonus and CP
enum : int32_t {
    CP_AWARD_AREA_CLEAR = 0,
    CP_AWARD_TAG_TIMEOUT = 1,
    CP_AWARD_MOVE_HIT = 2,
    CP_AWARD_TAG_COMBO = 3,
    CP_AWARD_RESCUE = 4,
    CP_AWARD_SPECIAL = 5,
    CP_AWARD_HIT = 7,
    CP_AWARD_CHAIN_END = 8,
};

void InitAreaBonus();
void TickAreaBonus();
void AwardCp(int kind, int unused);
