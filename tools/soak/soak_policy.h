// The soak's player: random pad input, weighted per screen so that a long
// run reaches every mode, with a goal that takes over once a screen has been
// played long enough ("restless"), so that no screen is left only by chance.
#pragma once

#include <cstdint>
#include <random>

#include "soak_assist.h"

// What the player can do in one choice; a choice is held for a few frames.
enum SoakChoice : int {
    CHOICE_NOTHING,
    CHOICE_UP,
    CHOICE_DOWN,
    CHOICE_LEFT,
    CHOICE_RIGHT,
    CHOICE_A, // the actions through the current key map
    CHOICE_B,
    CHOICE_C,
    CHOICE_D,
    CHOICE_E,
    CHOICE_WALK_ATTACK,  // a direction with action A
    CHOICE_JUMP_ATTACK,  // action B, then A while in the air
    CHOICE_CHORD,        // any directions and actions at once
    CHOICE_OTHER_BUTTON, // a pad button no action uses (the key configuration moves them)
    CHOICE_PAUSE_KEY,    // F5 pressed, held paused a while, pressed again
    CHOICE_FAST_FORWARD, // F2 held (boss intros run ahead)
    CHOICE_RELOAD,       // F1 or F4 (the resource sets reload)
    SOAK_CHOICE_COUNT
};

struct SoakDriver;

// One row per screen, matched in order; the first that matches applies.
// To reach a new mode, add its row (and its sight below).
struct SoakScreen {
    const char* name;
    bool (*matches)();
    uint16_t weights[SOAK_CHOICE_COUNT];         // relative weights of the choices
    int holdMin, holdMax;                        // frames a choice is held
    int restlessMin, restlessMax;                // frames on one screen before its goal takes over (0: never)
    int stuckAfter;                              // frames on one (mode, stage, area) that count as stuck
    int32_t (*goal)(SoakDriver*);                // pad bits toward leaving the screen, while restless
    int32_t (*filter)(SoakDriver*, int32_t pad); // changes what must not be pressed (may be null)
};

// What a run has seen: one bit each.
enum SoakSight : int {
    SIGHT_LOGO,
    SIGHT_TITLE,
    SIGHT_SELECT,
    SIGHT_OPTIONS,
    SIGHT_KEY_CONFIG,
    SIGHT_RUN,
    SIGHT_PRACTICE,
    SIGHT_BOSS_RUSH,
    SIGHT_BOSS_AREA,
    SIGHT_AREA_END,
    SIGHT_PAUSE_MENU,
    SIGHT_GIVE_UP,
    SIGHT_CONTINUE_MENU,
    SIGHT_CONTINUE_TAKEN,
    SIGHT_F5_PAUSE,
    SIGHT_GAME_OVER,
    SIGHT_ENDING,
    SIGHT_FINAL_ENDING,
    SIGHT_QUIT,
    SIGHT_STAGE_1,
    SIGHT_STAGE_6 = SIGHT_STAGE_1 + 5,
    SOAK_SIGHT_COUNT
};
const char* SoakSightName(int sight);

struct SoakDriver {
    std::mt19937_64 rng; // the soak's own; the game's generator is never touched
    const SoakScreen* screen = nullptr;
    int choice = CHOICE_NOTHING;
    int choiceLeft = 0;   // frames the choice is still held
    int64_t onScreen = 0; // frames on the current screen row
    int64_t restlessAt = 0;
    int64_t playOnScreen = -1;  // the play screen's count while the in-game menu is open; -1: none
    int64_t playRestlessAt = 0; // and its restless frame
    int32_t chordBits = 0;
    bool veteran = false;     // the records offer every start point
    bool quitAllowed = false; // the title's quit item may be chosen (near the end of a run)
    int32_t pauseFrom = -1;   // F5 presses counted when a pause was scripted; -1: none pending
    uint64_t sights = 0;
    SoakAssist assist;
    // The start point the selection's goal heads for (-1: not chosen yet),
    // and whether it starts there as practice.
    int startTarget = -1;
    bool startPractice = false;
    int startPoint = -1;    // the start point when the goal last saw it move
    int64_t startMoved = 0; // the frame on the screen at which it last moved
};

// The screen row that matches the game's state now.
const SoakScreen& CurrentSoakScreen();
// The input of the next frame; presses F-keys and loads the pause script
// itself, returns the pad bits to hold.
int32_t NextSoakInput(SoakDriver* d);
// Notes what the game shows now.
void NoteSoakSights(SoakDriver* d);
