// The run start: in the frame the selection screen's difficulty confirmation
// runs out, the records are saved, the run state is set, the game set is
// loaded and the random generator reseeded, so every run starts alike.
#include "frontend/frontend.h"
#include "stage/stage.h"
#include "stage/draw_wrappers.h"
#include "platform/platform.h"
#include "shell/replay.h"
#include "shell/shell.h"

namespace {
constexpr uint8_t kContinuesByDifficulty[5] = {9, 3, 2, 1, 0};
}

void StartRun() {
    WriteSaveFile("Data\\score.sav", SAVE_KIND_RECORDS);
    g_gameMode = GAME_MODE_GAME;
    const int pair = GetPairIndex(g_firstCharacter, g_secondCharacter);
    // A difficulty or pair outside the tables (a damaged file) reads no best score.
    const bool inTable = g_difficulty <= DIFFICULTY_EXTRA && pair >= 0 && pair <= 2;
    if (g_stage == 0) {
        g_stage = 1;
        g_bossRush = 1;
        g_area = 5;
        g_cpTotal = 20000;
        g_hiScore = inTable ? g_bestBossRush.bestScore[pair][g_difficulty] : 0;
    } else {
        g_bossRush = 0;
        g_cpTotal = 1000;
        g_hiScore = inTable ? g_bestNormal.bestScore[pair][g_difficulty] : 0;
    }
    g_modeFrame = 0;
    g_runTime = 0;
    g_records.reserved1c66 = 0; // whatever a records file held there is not carried on
    g_stageCardCountdown = 210;
    g_score = 0;
    g_areaStartScore = 0;
    g_specialGauge = 0;
    g_prevSpecialGauge = 0;
    g_teamBalance[0] = 0;
    if (g_practiceMode) {
        g_specialGauge = 3000;
        g_cpTotal = 0;
    }
    if (g_hiScore < 1000) g_hiScore = 1000; // the tables keep tens: a 10000-point floor
    g_inputLock = 1;
    g_selectStep = SELECT_STEP_FIRST_CHARACTER;
    g_selectCursor = 0;
    if (g_difficulty <= DIFFICULTY_EXTRA) g_continues = kContinuesByDifficulty[g_difficulty];
    if (g_bossRush) g_continues = 0;
    LoadGameResources(1);
    BeginReplay(&g_replayState, "mzq_01.rep");
    // The captured loading frame stays on screen while the resources load.
    SetBlendMode(BLEND_MODE_NONE, 255);
    DrawSpriteRotatedCam(400, 300, 1.0, 0.0, &g_captureCell, 1, 0, 0);
}
