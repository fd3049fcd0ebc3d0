// The in-game menu: opening and closing. Its input and drawing arrive with
// the menu work.
#include "stage/ingame_menu.h"

#include "player/player.h"
#include "player/player_types.h"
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

namespace {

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

} // namespace

// Stub: until the menu can be drawn and answered, it closes at once so a
// pause request never leaves the stage frozen. The game-over question takes
// its preselected answer, continue: closing it unanswered would leave the
// knocked-out team lying there for good.
void UpdateInGameMenu() {
    const bool gameOverQuestion = g_inGameMenuState == MENU_CONTINUE_YES;
    OpenInGameMenu(1);
    if (gameOverQuestion) ContinueRun();
}
