#include "soak_policy.h"

#include "frontend/frontend.h"
#include "platform/platform.h"
#include "platform/platform_host.h"
#include "shell/shell.h"
#include "stage/ingame_menu.h"
#include "stage/stage.h"

#include <string>

namespace {

enum : int32_t { PAD_DOWN = 0x1, PAD_LEFT = 0x2, PAD_RIGHT = 0x4, PAD_UP = 0x8 };

// Frames of play added to the restless wait of a run the assist is winning:
// a stage's areas or the last boss with its survival fit in it, and with
// the restless wait it stays below the screen's stuck limit.
constexpr int64_t kWinningPlay = 24000;

int32_t Action(int a) {
    return g_keyMap.mask[a];
}

// Moves a cursor toward `want` (wrapping menus: one step either way), then confirms.
int32_t Toward(int cursor, int want, int32_t down, int32_t up, int64_t onScreen) {
    if (onScreen % 2) return 0; // a key must come up before it counts again
    if (cursor < want) return down;
    if (cursor > want) return up;
    return Action(0);
}

int32_t LeaveTitle(SoakDriver* d) {
    // Mostly a run, sometimes the options; the quit item only when allowed.
    int want = d->quitAllowed ? 2 : (d->restlessAt % 5 == 0 ? 1 : 0);
    return Toward(g_titleCursor, want, PAD_DOWN, PAD_UP, d->onScreen);
}
// Start points in the order the selection steps through them: the boss
// rush, then stage 1 area 1 to stage 5 area 5, then stage 6's one area.
int StartPoint(int stage, int area) {
    if (stage <= 0) return 0;
    if (stage >= 6) return 26;
    return (stage - 1) * 5 + area;
}

// A start point to head for: mostly boss areas and the last stage, so that
// the fights and the endings come within reach of a run.
void ChooseStartPoint(SoakDriver* d) {
    const uint64_t pick = d->rng() % 20;
    if (pick < 3) {
        d->startTarget = 0; // the boss rush
    } else if (pick < 7) {
        d->startTarget = StartPoint(5, 5); // the ending comes after its fight
    } else if (pick < 11) {
        d->startTarget = 26; // and the final ending after this one
    } else if (pick < 15) {
        const int stage = 1 + (int)(d->rng() % 4);
        d->startTarget = StartPoint(stage, 5);
    } else {
        d->startTarget = 1 + (int)(d->rng() % 25);
    }
    d->startPractice = d->rng() % 4 == 0;
    d->startPoint = -1;
}

int32_t LeaveSelect(SoakDriver* d) {
    if (d->onScreen % 2) return 0;
    if (d->quitAllowed) return Action(1); // back to the title, to quit
    if (g_selectStep != SELECT_STEP_DIFFICULTY || g_selectTimer != 0) return Action(0);
    if (d->startTarget < 0) ChooseStartPoint(d);
    const int now = StartPoint(g_stage, g_area);
    if (now != d->startPoint) {
        d->startPoint = now;
        d->startMoved = d->onScreen;
    }
    // A start point the records do not offer is never reached: the goal
    // starts where the cursor stopped.
    if (now != d->startTarget && d->onScreen - d->startMoved < 60)
        return now < d->startTarget ? PAD_RIGHT : PAD_LEFT;
    const bool practiceAllowed = g_area != 5 && g_stage != 0;
    return d->startPractice && practiceAllowed ? Action(2) : Action(0);
}

// A veteran's random presses would start most runs at the first start point
// they pass: until the goal has reached its start point (or found it
// closed), the selection's start is held back.
int32_t HoldStartForGoal(SoakDriver* d, int32_t pad) {
    if (!d->veteran || g_selectStep != SELECT_STEP_DIFFICULTY || g_selectTimer != 0) return pad;
    if (d->startTarget < 0) ChooseStartPoint(d);
    const bool goal = d->restlessAt >= 0 && d->onScreen >= d->restlessAt;
    if (goal || StartPoint(g_stage, g_area) == d->startTarget) return pad;
    return pad & ~(Action(0) | Action(2));
}
int32_t LeaveOptions(SoakDriver* d) {
    return Toward(g_optionsCursor, 3, PAD_DOWN, PAD_UP, d->onScreen);
}
int32_t LeaveKeyConfig(SoakDriver* d) {
    return Toward(g_optionsCursor, 5, PAD_DOWN, PAD_UP, d->onScreen);
}
int32_t OpenPauseMenu(SoakDriver* d) {
    // The menu does not open over an area's end; its results go on with A.
    if (g_areaEndCounter > 0) return d->onScreen % 2 ? 0 : Action(0);
    return d->onScreen % 2 ? 0 : Action(4);
}
// The pause menu's way out: give up, yes. The game-over menu: either answer.
int32_t LeaveMenu(SoakDriver* d) {
    if (d->onScreen % 2) return 0;
    switch (g_inGameMenuState) {
    case MENU_RESUME:
    case MENU_HIDE: return PAD_DOWN;
    case MENU_GIVE_UP: return Action(0);
    case MENU_HIDDEN: return Action(1);
    case MENU_GIVE_UP_NO: return PAD_UP;
    case MENU_GIVE_UP_YES: return Action(0);
    case MENU_CONTINUE_YES:
    case MENU_CONTINUE_NO: {
        // Either answer, by the screen's draw; the cursor toggles.
        const int want = d->restlessAt % 4 == 0 ? MENU_CONTINUE_NO : MENU_CONTINUE_YES;
        return g_inGameMenuState == want ? Action(0) : PAD_DOWN;
    }
    default: return 0;
    }
}

// The title's quit item ends the program: taken only near the end of a run.
// Action A is held back while the cursor is on it or may land on it in the
// same frame (a move or action B, which jumps to it, pressed with A).
int32_t KeepOffQuit(SoakDriver* d, int32_t pad) {
    if (d->quitAllowed || !(pad & Action(0))) return pad;
    if (g_titleCursor == 2) return PAD_DOWN;
    if (pad & (PAD_UP | PAD_DOWN | PAD_LEFT | PAD_RIGHT | Action(1))) return pad & ~Action(0);
    return pad;
}

bool InLogo() {
    return g_gameMode == GAME_MODE_LOGO;
}
bool InTitle() {
    return g_gameMode == GAME_MODE_TITLE;
}
bool InSelect() {
    return g_gameMode == GAME_MODE_SELECT;
}
bool InOptions() {
    return g_gameMode == GAME_MODE_OPTIONS;
}
bool InKeyConfig() {
    return g_gameMode == GAME_MODE_KEY_CONFIG;
}
bool InMenu() {
    return g_gameMode == GAME_MODE_GAME && g_inGameMenuOpen;
}
bool InPlay() {
    return g_gameMode == GAME_MODE_GAME;
}
bool Anywhere() {
    return true;
}

//                      -   U   D   L   R   A   B   C   D   E  WA  JA  Ch  Bt  F5  F2  Rl
const SoakScreen kScreens[] = {
    {"logo",
     InLogo,
     {40, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     5,
     60,
     0,
     0,
     2000,
     nullptr,
     nullptr},
    {"title",
     InTitle,
     {30, 10, 10, 4, 4, 10, 3, 0, 0, 0, 0, 0, 2, 0, 1, 0, 0},
     1,
     20,
     300,
     1800,
     12000,
     LeaveTitle,
     KeepOffQuit},
    {"select",
     InSelect,
     {20, 8, 8, 10, 10, 16, 4, 5, 1, 0, 0, 0, 2, 0, 1, 0, 0},
     1,
     40,
     400,
     2400,
     12000,
     LeaveSelect,
     HoldStartForGoal},
    {"options",
     InOptions,
     {20, 10, 10, 8, 8, 8, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0},
     1,
     30,
     200,
     1500,
     12000,
     LeaveOptions,
     nullptr},
    {"key config",
     InKeyConfig,
     {20, 10, 10, 2, 2, 4, 2, 2, 2, 2, 0, 0, 1, 3, 0, 0, 0},
     1,
     10,
     200,
     1200,
     12000,
     LeaveKeyConfig,
     nullptr},
    {"in-game menu",
     InMenu,
     {20, 8, 8, 1, 1, 8, 5, 0, 0, 3, 0, 0, 1, 0, 0, 0, 0},
     1,
     10,
     120,
     900,
     36000,
     LeaveMenu,
     nullptr},
    {"play",
     InPlay,
     {10, 4, 6, 14, 14, 14, 8, 3, 3, 1, 16, 10, 4, 0, 1, 2, 1},
     1,
     40,
     900,
     7200,
     36000,
     OpenPauseMenu,
     nullptr},
    {"other",
     Anywhere,
     {40, 2, 2, 2, 2, 6, 2, 3, 1, 1, 0, 0, 2, 0, 0, 0, 0},
     1,
     40,
     0,
     0,
     20000,
     nullptr,
     nullptr},
};

// Presses F5 on the next platform frame and again every `frames` paused ones;
// the frame hook does not run while paused, so the script carries the
// presses. A frame may pass inside a load without the pause key being read,
// so the first press can be missed: the presses go on until the hook sees
// two counted (paused and resumed), and then the script is dropped.
void PauseFor(SoakDriver* d, int frames) {
    const int64_t now = PlatformFrameNumber();
    std::string script;
    for (int i = 0; i < 8; i++)
        script += std::to_string(now + 1 + i * (frames + 2)) + " F5\n";
    LoadInputScript(script, nullptr);
    d->pauseFrom = g_pauseKeyPresses;
}

int32_t ChoicePad(SoakDriver* d, int choice) {
    switch (choice) {
    case CHOICE_UP: return PAD_UP;
    case CHOICE_DOWN: return PAD_DOWN;
    case CHOICE_LEFT: return PAD_LEFT;
    case CHOICE_RIGHT: return PAD_RIGHT;
    case CHOICE_A:
    case CHOICE_B:
    case CHOICE_C:
    case CHOICE_D:
    case CHOICE_E: return Action(choice - CHOICE_A);
    case CHOICE_WALK_ATTACK: return (d->chordBits & 1 ? PAD_LEFT : PAD_RIGHT) | Action(0);
    case CHOICE_JUMP_ATTACK: return d->choiceLeft > 8 ? Action(1) : Action(0);
    case CHOICE_CHORD:
    case CHOICE_OTHER_BUTTON: return d->chordBits;
    default: return 0;
    }
}

void StartChoice(SoakDriver* d) {
    const SoakScreen& s = *d->screen;
    uint32_t total = 0;
    for (uint16_t w : s.weights)
        total += w;
    uint32_t pick = (uint32_t)(d->rng() % (total ? total : 1));
    int choice = CHOICE_NOTHING;
    for (int c = 0; c < SOAK_CHOICE_COUNT; c++) {
        if (pick < s.weights[c]) {
            choice = c;
            break;
        }
        pick -= s.weights[c];
    }
    d->choice = choice;
    d->choiceLeft = s.holdMin + (int)(d->rng() % (uint64_t)(s.holdMax - s.holdMin + 1));
    d->chordBits = (int32_t)(d->rng() & 0x1FF);
    if (choice == CHOICE_OTHER_BUTTON) d->chordBits = 0x10 << (d->rng() % 16);
    if (choice == CHOICE_JUMP_ATTACK) d->choiceLeft = 16;
    // A run being won is not abandoned or restarted by F1 or F4.
    if (choice == CHOICE_RELOAD && d->assist.intent == INTENT_WIN) choice = d->choice = CHOICE_NOTHING;
    switch (choice) {
    case CHOICE_PAUSE_KEY:
        if (d->pauseFrom < 0) PauseFor(d, 1 + (int)(d->rng() % 90));
        d->choiceLeft = 1;
        break;
    case CHOICE_RELOAD:
        SetKeyDownForTest(d->rng() % 2 ? SCANCODE_F1 : SCANCODE_F4, true);
        d->choiceLeft = 1;
        break;
    case CHOICE_FAST_FORWARD: SetKeyDownForTest(SCANCODE_F2, true); break;
    default: break;
    }
}

} // namespace

const SoakScreen& CurrentSoakScreen() {
    for (const SoakScreen& s : kScreens)
        if (s.matches()) return s;
    return kScreens[sizeof kScreens / sizeof kScreens[0] - 1];
}

int32_t NextSoakInput(SoakDriver* d) {
    const SoakScreen* now = &CurrentSoakScreen();
    if (now != d->screen) {
        const bool fromPlay = d->screen && d->screen->goal == OpenPauseMenu;
        const bool leavingRun = fromPlay && d->restlessAt >= 0 && d->onScreen >= d->restlessAt;
        // Play resumed from the in-game menu goes on with its own count, so
        // that a menu opened and closed by chance does not start it again
        // (random presses open it every few hundred frames).
        const bool backToPlay =
            d->screen && d->screen->goal == LeaveMenu && now->goal == OpenPauseMenu && d->playOnScreen >= 0;
        if (fromPlay && now->goal == LeaveMenu) {
            d->playOnScreen = d->onScreen;
            d->playRestlessAt = d->restlessAt;
        } else if (!backToPlay) {
            d->playOnScreen = -1;
        }
        d->screen = now;
        d->onScreen = backToPlay ? d->playOnScreen : 0;
        d->choiceLeft = 0;
        d->restlessAt =
            backToPlay ? d->playRestlessAt
            : now->restlessMax > 0
                ? now->restlessMin + (int64_t)(d->rng() % (uint64_t)(now->restlessMax - now->restlessMin + 1))
                : -1;
        d->startTarget = -1;
        // A run being won is not given up early: its areas and fights take
        // longer than any restless wait. Practice plays its one area again
        // and again, so it is given up as any run is.
        if (d->assist.intent == INTENT_WIN && !g_practiceMode && d->restlessAt >= 0 &&
            now->goal == OpenPauseMenu && !backToPlay)
            d->restlessAt += kWinningPlay;
        // A menu opened on the way out of a run heads for the way out within
        // a few frames (the answer its draw picks is kept): left to random
        // presses it is often closed again, and a run that never ends by
        // itself (practice) could be kept going for good.
        if (leavingRun && now->goal == LeaveMenu) d->restlessAt %= 4;
    }
    d->onScreen++;
    if (d->pauseFrom >= 0 && g_pauseKeyPresses >= d->pauseFrom + 2 && g_pauseKeyPresses % 2 == 0) {
        LoadInputScript("", nullptr);
        d->pauseFrom = -1;
    }
    // The F-keys are held for one choice at most.
    if (d->choiceLeft <= 0) {
        SetKeyDownForTest(SCANCODE_F1, false);
        SetKeyDownForTest(SCANCODE_F2, false);
        SetKeyDownForTest(SCANCODE_F4, false);
    }
    int32_t pad;
    // Near the end every screen heads for the title and its quit item.
    const bool restless = (d->restlessAt >= 0 && d->onScreen >= d->restlessAt) || d->quitAllowed;
    if (restless && now->goal) {
        pad = now->goal(d);
    } else {
        if (d->choiceLeft <= 0) StartChoice(d);
        d->choiceLeft--;
        pad = ChoicePad(d, d->choice);
    }
    return now->filter ? now->filter(d, pad) : pad;
}

void NoteSoakSights(SoakDriver* d) {
    auto see = [d](int sight) { d->sights |= uint64_t(1) << sight; };
    switch (g_gameMode) {
    case GAME_MODE_LOGO: see(SIGHT_LOGO); break;
    case GAME_MODE_TITLE: see(SIGHT_TITLE); break;
    case GAME_MODE_SELECT: see(SIGHT_SELECT); break;
    case GAME_MODE_OPTIONS: see(SIGHT_OPTIONS); break;
    case GAME_MODE_KEY_CONFIG: see(SIGHT_KEY_CONFIG); break;
    case GAME_MODE_GAME_OVER: see(SIGHT_GAME_OVER); break;
    case GAME_MODE_ENDING: see(SIGHT_ENDING); break;
    case GAME_MODE_FINAL_ENDING: see(SIGHT_FINAL_ENDING); break;
    case GAME_MODE_QUIT: see(SIGHT_QUIT); break;
    case GAME_MODE_GAME:
        see(SIGHT_RUN);
        if (g_practiceMode) see(SIGHT_PRACTICE);
        if (g_bossRush) see(SIGHT_BOSS_RUSH);
        if (g_area == 5 && !g_bossRush) see(SIGHT_BOSS_AREA);
        if (g_areaEndCounter > 0) see(SIGHT_AREA_END);
        if (g_stage >= 1 && g_stage <= 6) see(SIGHT_STAGE_1 + g_stage - 1);
        if (g_inGameMenuOpen) {
            if (g_inGameMenuState == MENU_CONTINUE_YES || g_inGameMenuState == MENU_CONTINUE_NO)
                see(SIGHT_CONTINUE_MENU);
            else
                see(SIGHT_PAUSE_MENU);
            if (g_inGameMenuState == MENU_GIVING_UP) see(SIGHT_GIVE_UP);
        }
        if (g_continueChosen) see(SIGHT_CONTINUE_TAKEN);
        break;
    default: break;
    }
    if (g_pauseKeyPresses >= 2) see(SIGHT_F5_PAUSE);
}

const char* SoakSightName(int sight) {
    static const char* const kNames[SOAK_SIGHT_COUNT] = {
        "logo",      "title",     "select",   "options",      "key config", "run",           "practice",
        "boss rush", "boss area", "area end", "pause menu",   "give up",    "continue menu", "continue taken",
        "F5 pause",  "game over", "ending",   "final ending", "quit",       "stage 1",       "stage 2",
        "stage 3",   "stage 4",   "stage 5",  "stage 6",
    };
    return sight >= 0 && sight < SOAK_SIGHT_COUNT ? kNames[sight] : "?";
}
