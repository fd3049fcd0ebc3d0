// The in-game menu: opening and closing. Its input and drawing arrive with
// the menu work.
#include "stage/ingame_menu.h"

#include "shell/shell.h"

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

// Stub: until the menu can be drawn and answered, it closes at once so a
// pause request never leaves the stage frozen.
void UpdateInGameMenu() {
    OpenInGameMenu(1);
}
