// The pause and game-over menu drawn over the frozen stage.
#pragma once

#include <cstdint>

enum : int32_t {
    MENU_RESUME = 0,
    MENU_HIDE = 1,
    MENU_GIVE_UP = 2,
    MENU_HIDDEN = 3,
    MENU_CLOSING = 4,
    MENU_GIVE_UP_YES = 5,
    MENU_GIVE_UP_NO = 6,
    MENU_CONTINUE_YES = 7,
    MENU_CONTINUE_NO = 8,
    MENU_GIVING_UP = 9,
    MENU_GAME_OVER = 10,
};

extern int32_t g_inGameMenuFrame;
extern int32_t g_inGameMenuState;
extern uint8_t g_continueChosen;
extern uint8_t g_abandonRequested;

// 0 opens the pause menu, 2 the game-over menu, anything else closes it.
void OpenInGameMenu(int kind);
void UpdateInGameMenu();
