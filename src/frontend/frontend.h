// The screens outside a run: logo, title, selection and run start, options
// and key configuration, quit, game over and the two endings, plus the menu
// particle field and the zoom-out overlay that several of them share.
#pragma once

#include <cstdint>

// ---------------------------------------------------------------- mode functions (one call per frame)
void UpdateLogoScreen();        // GAME_MODE_LOGO
void UpdateTitleScreen();       // GAME_MODE_TITLE
void UpdateSelectScreen();      // GAME_MODE_SELECT (starts the run)
void UpdateOptionsScreen();     // GAME_MODE_OPTIONS
void UpdateKeyConfigScreen();   // GAME_MODE_KEY_CONFIG
void UpdateQuitScreen();        // GAME_MODE_QUIT
void UpdateGameOverScreen();    // GAME_MODE_GAME_OVER
void UpdateEndingScreen();      // GAME_MODE_ENDING (after stage 5)
void UpdateFinalEndingScreen(); // GAME_MODE_FINAL_ENDING (after stage 6)

// ---------------------------------------------------------------- menu particle field
enum { MENU_PARTICLE_COUNT = 128 };

enum : int32_t {
    MENU_PARTICLE_RISE = 0,
    MENU_PARTICLE_BURST = 1,
    MENU_PARTICLE_ORBIT_BURST = 2,
};

// Parallel arrays, one per field; life 0 marks a free entry.
struct MenuParticleField {
    int32_t direction[MENU_PARTICLE_COUNT]; // 8-bit angle, 64 up the screen
    float speed[MENU_PARTICLE_COUNT];
    float vy[MENU_PARTICLE_COUNT];
    float vx[MENU_PARTICLE_COUNT];
    float y[MENU_PARTICLE_COUNT];
    float x[MENU_PARTICLE_COUNT];
    int32_t alphaBase[MENU_PARTICLE_COUNT]; // 36-132
    float size[MENU_PARTICLE_COUNT];        // 0-16
    int32_t life[MENU_PARTICLE_COUNT];
};

extern MenuParticleField g_menuParticles;

void SpawnMenuParticles(int kind, int param);
void UpdateMenuParticles(int steady);
void ClearMenuParticles();
void DrawMenuBackground();
void UpdateParticleBackdrop(); // also run by the game mode on stage 6
void DrawParticleBackdrop();
void DrawZoomOutOverlay();

// ---------------------------------------------------------------- title
extern int32_t g_titleCursor;      // 0 start, 1 options, 2 quit
extern int32_t g_titleFlashTimer;  // flash over the selected item
extern int32_t g_titleStartFade;   // 90-frame fade after choosing start

// ---------------------------------------------------------------- selection
enum : int32_t {
    SELECT_STEP_FIRST_CHARACTER = 0,
    SELECT_STEP_SECOND_CHARACTER = 1,
    SELECT_STEP_DIFFICULTY = 2,
    SELECT_STEP_START = 3,
};

extern int32_t g_selectStep;
extern int32_t g_selectTimer;      // >0 confirmation running down, <0 step back running up
extern int32_t g_selectCursor;     // character 0-2 or difficulty 0-4
extern int32_t g_selectSlide;      // ±16 at a cursor move, eased to 0
extern int32_t g_selectPrevCursor;
extern const int32_t g_characterRatings[3][3];

// True when the pair may choose DIFFICULTY_EXTRA.
bool IsExtraDifficultyUnlocked(int pair);
// Runs the start-point moves of the difficulty step for this frame's input.
void MoveStartPoint();
// The run start, in the frame the difficulty confirmation ends.
void StartRun();

// ---------------------------------------------------------------- options and key configuration
extern int32_t g_optionsCursor;

// ---------------------------------------------------------------- endings
extern int32_t g_endingSkipTimer;
extern int32_t g_finalEndingSkipTimer;
