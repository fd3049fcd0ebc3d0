/*
 * Builds a flat two-character arena for the player tests. SetUpPair clears the records, pools,
 * tile map and hold counters, and builds character tables for the two chosen characters plus the
 * launch template in the third record. It then lays a floor and sets the run state of an area
 * start. Frame writes the pad word into the first hold counters before updating the pair and the
 * attack objects, so each test frame sees its input in the same order a game frame would.
 */
#include "support/player_world.h"

#include <cstring>

void PlayerWorld::SetUpPair(uint8_t first, uint8_t second) {
    InitTrigTables();
    std::memset(&g_records, 0, sizeof g_records);
    std::memset(g_attackObjects, 0, sizeof g_attackObjects);
    std::memset(g_enemySlots, 0, sizeof g_enemySlots);
    std::memset(g_tileMap, 0, sizeof g_tileMap);
    std::memset(g_specialSlots, 0, sizeof g_specialSlots);
    g_enemySlotCount = 0;
    g_padBits = 0;
    for (int i = 0; i < 2; i++) {
        g_holdDown[i] = g_holdUp[i] = g_holdLeft[i] = g_holdRight[i] = 0;
        g_holdAttack[i] = g_holdJump[i] = g_holdTag[i] = g_holdSpecial[i] = g_holdPause[i] = 0;
    }
    // The third record always takes the launch character, whatever pair is chosen.
    const uint8_t characters[3] = {first, second, CHARACTER_LAUNCH};
    for (int i = 0; i < 3; i++) {
        g_players[i].character = characters[i];
        g_players[i].index = (uint8_t)i;
        InitCharacterTables(&g_players[i]);
    }
    // Only the two playable records get their character's motion rows; the launch template gets
    // none.
    for (int i = 0; i < 2; i++)
        for (int c = 0; c < 4; c++)
            g_playerMotion[i][c] = g_characterMotion[characters[i]][c];
    SetFloor(13, 0, 24, 1);

    g_stage = 1;
    g_area = 1;
    g_bossStage = 0;
    g_bossIntroFrame = 0;
    g_areaEndCounter = 0;
    g_modeFrame = 1000;
    g_freezeTimer = 0;
    g_gameMode = GAME_MODE_GAME;
    g_zoomCapture = 0;
    g_tagFlashTimer = 0;
    g_tagInDashRequest = 0;
    g_dropThroughRequest = 0;
    g_hudSlide = 0;
    g_enemyFlightPrediction = 0;
    g_chainTarget = INDEX_NONE;
    g_correctionRate = 1.0f;
    g_maxStocks = 3;
    g_stockGauge = 300;
    g_partnerMode = PARTNER_MODE_FOLLOW;
    g_difficulty = DIFFICULTY_NORMAL;
    g_continues = 3;
    g_bgmVolume = 20;
    // Called only once the stage, area, mode and gauge values above are set.
    ResetPlayersForArea();
    // Settle both on the floor so that the first frame starts from rest.
    for (int i = 0; i < 2; i++)
        for (int k = 0; k < 8; k++) {
            // Fills every history slot with the position set by ResetPlayersForArea, cut to 16
            // bits.
            g_players[i].xHistory[k] = (int16_t)g_players[i].x;
            g_players[i].yHistory[k] = (int16_t)g_players[i].y;
        }
}

// Each counter counts the consecutive frames its bit has been held, so holding attack for three
// frames gives 3, and one frame without the bit gives 0. Only slot [0] is written, and the pause
// counter is never touched.
void PlayerWorld::SetPad(uint32_t bits) {
    g_padBits = (PadBits)bits;
    int32_t* counters[8] = {g_holdDown,   g_holdUp,   g_holdLeft, g_holdRight,
                            g_holdAttack, g_holdJump, g_holdTag,  g_holdSpecial};
    const uint32_t masks[8] = {PAD_DOWN,   PAD_UP,   PAD_LEFT, PAD_RIGHT,
                               PAD_ATTACK, PAD_JUMP, PAD_TAG,  PAD_SPECIAL};
    for (int i = 0; i < 8; i++)
        counters[i][0] = (bits & masks[i]) ? counters[i][0] + 1 : 0;
    // An input lock of 1 zeroes all eight counters after they are counted. g_padBits still keeps
    // the raw bits.
    if (g_inputLock == 1)
        for (int i = 0; i < 8; i++)
            counters[i][0] = 0;
}

void PlayerWorld::Frame(uint32_t bits) {
    SetPad(bits);
    // While frozen, g_modeFrame does not advance and neither the partner nor the attack objects
    // update.
    if (g_freezeTimer > 0) {
        ReadCommandTaps(&g_players[g_activePlayer]);
        g_freezeTimer--;
    } else {
        UpdatePlayer(&g_players[g_activePlayer]);
        UpdatePlayer(&g_players[g_partnerPlayer]);
        UpdateAttackObjects();
        g_modeFrame++;
    }
}

// Both ends are included, so columns 0 to 24 set 25 cells.
void PlayerWorld::SetFloor(int row, int first, int last, int code) {
    for (int c = first; c <= last; c++)
        g_tileMap[row][c] = code;
}
