// Starting an area: pools cleared, characters placed, per-area values reset,
// backgrounds, block sheet, tile map and first enemy layout loaded.
#include <cstdio>
#include <cstring>

#include "player/player_types.h"
#include "stage/camera.h"
#include "stage/effects.h"
#include "stage/ingame_menu.h"
#include "stage/items.h"
#include "player/player.h"
#include "enemy/enemy.h"
#include "boss/boss.h"
#include "frontend/frontend.h"
#include "stage/loading_indicator.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

// Resets and loads everything an area starts with. SetUpArea clears the object pools, rebuilds
// both characters' records, recomputes stocks and zeroes the per-area counters. It then sets
// g_bossStage and calls LoadAreaBackground, which reads g_bossStage and may move the characters
// again, so it has to run after they are placed. Backdrop and block handles are released and
// reloaded into the global cell arrays, and the starting character is chosen from
// g_teamBalance[0], which is left untouched. The area's tile map and enemy layout 0 load last.
SpriteCell g_backgroundCells[3];
// Cell 0 is never loaded here; the block sheet fills cells 1 to 28.
SpriteCell g_blockCells[29];
// 1 only for non-boss areas outside stages 2 to 5; every boss area sets 0.
uint8_t g_foregroundMap;

namespace {

void PlacePlayer(int index, float x, float y, uint8_t facing) {
    g_players[index].x = x;
    g_players[index].y = y;
    g_players[index].facing = facing;
}

void LoadBackgroundCell(int cell, const char* format) {
    char path[64];
    // The stage number fills the format's two digits, e.g. stage 3 with back_%02d_1a.dat gives
    // back_03_1a.dat.
    std::snprintf(path, sizeof path, format, g_stage);
    SpriteCell& c = g_backgroundCells[cell];
    c.handle = LoadImageFile(path, 0);
    GetImageSize(c.handle, &c.width, &c.height);
}

// A missing sheet leaves the released handles of the previous area in
// place; they draw nothing.
void LoadBlockCells(const char* format) {
    char path[64];
    std::snprintf(path, sizeof path, format, g_stage);
    int handles[28];
    if (LoadImageCells(path, 28, 4, 7, 32, 32, handles, 0) == -1) return;
    for (int k = 0; k < 28; k++) {
        // Cell k of the sheet goes to g_blockCells[k + 1].
        SpriteCell& c = g_blockCells[k + 1];
        c.handle = handles[k];
        GetImageSize(c.handle, &c.width, &c.height);
    }
}

uint8_t BossAreaSlotCount() {
    switch (g_stage) {
    case 1: return 2;
    case 2: return 2;
    case 3: return 3;
    case 4: return 5;
    case 6: return 1;
    case 5:
        switch (GetPairIndex(g_players[0].character, g_players[1].character)) {
        case 0: return 7;  // {Ko, Ve}
        case 1: return 32; // {Ko, Du}
        default: return 1; // {Ve, Du}
        }
    }
    // Stages not listed keep the current slot count.
    return g_enemySlotCount;
}

} // namespace

void LoadAreaBackground() {
    // Every handle is released before reloading, including backdrop 2, which ordinary areas reload
    // only on stage 2.
    for (SpriteCell& c : g_backgroundCells)
        ReleaseImage(c.handle, 0);
    for (int k = 1; k <= 28; k++)
        ReleaseImage(g_blockCells[k].handle, 0);

    if (g_bossStage > 0) {
        // A boss area loads the _2 sheets and all three backdrops.
        g_enemySlotCount = BossAreaSlotCount();
        LoadBackgroundCell(0, "Resource\\back_%02d_2.dat");
        LoadBackgroundCell(1, "Resource\\back_%02d_2a.dat");
        LoadBackgroundCell(2, "Resource\\back_%02d_2b.dat");
        LoadBlockCells("Resource\\block_%02d_2.dat");
        g_foregroundMap = 0;
        // Records 0 and 1, whoever turns out to be active.
        switch (g_stage) {
        case 2:
            g_cameraMode = CAMERA_MODE_HOLD;
            g_cameraX = 0.0;
            g_cameraY = -600.0;
            g_zoom = 1.0;
            // These override the spots SetUpArea gave; stage 2 also holds the camera at y -600.
            PlacePlayer(0, 440, 450, 1);
            PlacePlayer(1, 360, 450, 0);
            break;
        case 3:
            PlacePlayer(0, 340, 272, 0);
            PlacePlayer(1, 260, 272, 0);
            break;
        case 4:
            PlacePlayer(0, 320, 482, 0);
            PlacePlayer(1, 260, 482, 0);
            break;
        case 5:
            g_cameraMode = CAMERA_MODE_POINT;
            g_cameraTargetX = 400.0;
            g_cameraTargetY = 464.0;
            g_zoom = 2.0;
            PlacePlayer(0, 128, 400, 0);
            PlacePlayer(1, 80, 400, 0);
            break;
        // Stages 1 and 6 keep SetUpArea's spots.
        case 6: g_zoom = 1.0; break;
        default: break;
        }
        return;
    }

    // Ordinary areas always get 32 enemy slots.
    g_enemySlotCount = 32;
    LoadBackgroundCell(0, "Resource\\back_%02d_1.dat");
    LoadBackgroundCell(1, "Resource\\back_%02d_1a.dat");
    LoadBlockCells("Resource\\block_%02d_1.dat");
    g_foregroundMap = 1;
    switch (g_stage) {
    case 2:
        LoadBackgroundCell(2, "Resource\\back_%02d_2b.dat");
        g_foregroundMap = 0;
        break;
    case 3:
    case 4: g_foregroundMap = 0; break;
    case 5:
        g_foregroundMap = 0;
        // Area 3 of stage 5 lowers both characters to y 480.
        if (g_area == 3) {
            g_players[0].y = 480;
            g_players[1].y = 480;
        }
        break;
    default: break;
    }
}

void SetUpArea() {
    g_activePlayer = 0;
    g_partnerPlayer = 1;
    // Each record in g_players, the third included, has its header cleared before the first two
    // are rebuilt.
    for (PlayerState& p : g_players)
        ClearPlayerHeader(&p);
    std::memset(g_enemySlots, 0, sizeof g_enemySlots);
    std::memset(g_attackObjects, 0, sizeof g_attackObjects);
    std::memset(g_items, 0, sizeof g_items);
    std::memset(g_effects, 0, sizeof g_effects);
    std::memset(g_backgroundEffects, 0, sizeof g_backgroundEffects);
    std::memset(g_specialSlots, 0, sizeof g_specialSlots);

    PlayerState& first = g_players[0];
    first.character = g_firstCharacter;
    first.x = 128;
    first.y = 400;
    first.hp = 500;
    first.index = 0;
    first.state = PLAYER_STATE_STAND;
    PlayerState& second = g_players[1];
    second.character = g_secondCharacter;
    second.x = 80;
    second.y = 400;
    second.hp = 500;
    second.index = 1;
    second.state = PLAYER_STATE_STAND;
    // The third record is tagged as CHARACTER_LAUNCH.
    g_players[2].index = 2;
    g_players[2].character = CHARACTER_LAUNCH;

    bool withVe = first.character == CHARACTER_VE || second.character == CHARACTER_VE;
    // The stage number plus 2, or plus 3 with Ve on the team: stage 3 with Ve gives 6 stocks and a
    // gauge of 600. The results screen scales its chain and item thresholds by this.
    g_maxStocks = (uint16_t)(g_stage + (withVe ? 3 : 2));
    g_stockGauge = (uint16_t)(g_maxStocks * 100);

    g_stockAtLastSpend = 0;
    g_partnerMode = PARTNER_MODE_FOLLOW;
    g_chainCount = 0;
    g_correctionRate = 1.0f;
    g_chainTarget = INDEX_NONE;
    g_lastChainLength = 0;
    g_maxChain = 0;
    g_itemCount = 0;
    g_areaClearTime = 0;
    g_tagCooldown = 0;
    g_cpThisArea = 0;
    // Only the second balance entry is reset; the first carries over into the next area and picks
    // the starting character below.
    g_teamBalance[1] = 0;
    g_framesSinceTag = 0;
    g_cpBase = 1;
    g_tagBonusArmed = 0;

    std::memset(g_chainBonusMarks, 0, sizeof g_chainBonusMarks);
    std::memset(g_chainBonusMarkTimers, 0, sizeof g_chainBonusMarkTimers);
    std::memset(g_chainMarkEarned, 0, sizeof g_chainMarkEarned);
    std::memset(g_chainFeats, 0, sizeof g_chainFeats);
    g_tagComboCount = 0;
    g_practicePanelChain = 0;
    g_practicePanelCorrection = 1.0f;
    g_practicePanelCpBase = 0;
    g_practicePanelCpTotal = 0;
    g_practicePanelItems = 0;
    g_practicePanelDamage = 0;
    g_tagFlashTimer = 0;
    g_dropThroughRequest = 0;
    g_enemyWave = 0;
    g_dimTimer = 0;
    g_bonusPauseTimer = 0;
    g_bossStunWindow = 0;
    g_abandonRequested = 0;
    g_continueChosen = 0;
    g_holdDown[1] = g_holdUp[1] = g_holdLeft[1] = g_holdRight[1] = 0;
    g_holdAttack[1] = g_holdJump[1] = g_holdTag[1] = g_holdSpecial[1] = g_holdPause[1] = 0;

    g_zoom = 2.0;
    g_cameraMode = CAMERA_MODE_FIXED;
    // Set before LoadAreaBackground, which reads it: area 5 is the stage's boss area.
    g_bossStage = g_area == 5 ? g_stage : 0;
    g_bossIntroFrame = 0;

    InitAreaBonus();
    LoadAreaBackground();

    g_areaEndCounter = 0;
    g_areaEndLoadCountdown = 0; // a restart during the loading frames leaves none behind
    g_shakeTimer = 0;
    g_freezeTimer = 0;
    g_phaseCardTimer = 0;
    g_flashTimer = 0;
    g_flashLength = 0;

    // A negative balance makes the second character active, replacing the 0 set at the top.
    if (g_teamBalance[0] < 0) {
        g_activePlayer = 1;
        g_partnerPlayer = 0;
    } else {
        g_activePlayer = 0;
        g_partnerPlayer = 1;
    }

    char path[64];
    // Stage and area are written zero-based, e.g. stage 3 area 2 gives Mpd\21.mpd and enemy layout
    // 21_e00.mpd.
    std::snprintf(path, sizeof path, "Resource\\Mpd\\%01d%01d.mpd", g_stage - 1, g_area - 1);
    LoadTileMap(path);
    std::snprintf(path, sizeof path, "Resource\\Mpd\\%01d%01d_e%02d.mpd", g_stage - 1, g_area - 1, 0);
    LoadEnemyLayout(0, path);
}
