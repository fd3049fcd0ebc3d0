/*
 * Gives stage tests a scratch game folder, a builder for map files, one shell frame around the
 * game mode, and a reset of run and area state. ScratchGameFolder saves the platform options when
 * it is built, points gameDir at a fresh temporary folder, and restores those options before
 * deleting the folder when destroyed. Write and MakeMpd fill that folder with files, while
 * StepGameFrame and ResetStageState work on globals only.
 */
#include "support/stage_fixture.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "enemy/enemy.h"
#include "player/player_types.h"
#include "shell/shell.h"
#include "stage/camera.h"
#include "stage/ingame_menu.h"
#include "stage/items.h"
#include "stage/specials.h"
#include "stage/stage.h"
#include "stage/tiles.h"

namespace fs = std::filesystem;

// saved_ is read before any option changes, so the destructor can restore exactly the state found.
ScratchGameFolder::ScratchGameFolder() : saved_(GetPlatformOptions()) {
    // The counter keeps folders apart within one process, and the process id keeps them apart
    // across processes.
    static int serial = 0;
    root_ = (fs::temp_directory_path() /
             ("qv_stage_" + std::to_string(::getpid()) + "_" + std::to_string(serial++)))
                .string();
    fs::create_directories(fs::path(root_) / "Resource" / "Mpd");
    PlatformOptions options = saved_;
    options.gameDir = root_;
    options.headless = true;
    ConfigurePlatform(options);
}

ScratchGameFolder::~ScratchGameFolder() {
    // The options are restored before the folder is deleted.
    ConfigurePlatform(saved_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void ScratchGameFolder::Write(const std::string& gamePath, const std::vector<uint8_t>& bytes) {
    std::string relative = gamePath;
    // Game paths use backslashes, so "Resource\\Mpd\\00.mpd" becomes Resource/Mpd/00.mpd under the
    // root.
    for (char& c : relative)
        if (c == '\\') c = '/';
    fs::path full = fs::path(root_) / relative;
    fs::create_directories(full.parent_path());
    FILE* f = std::fopen(full.string().c_str(), "wb");
    // A file that cannot be opened is skipped without any error.
    if (!f) return;
    // An empty byte list still leaves an empty file behind.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Writes columns and rows as two little-endian 16-bit values, so 300 columns give bytes 44 and 1.
// Values above 65535 lose their high bits. The cells are copied as given, without checking them
// against columns × rows.
std::vector<uint8_t> MakeMpd(int columns, int rows, const std::vector<uint8_t>& cells) {
    std::vector<uint8_t> out(4 + cells.size());
    out[0] = (uint8_t)(columns & 255);
    out[1] = (uint8_t)(columns >> 8);
    out[2] = (uint8_t)(rows & 255);
    out[3] = (uint8_t)(rows >> 8);
    for (size_t i = 0; i < cells.size(); i++)
        out[4 + i] = cells[i];
    return out;
}

void StepGameFrame() {
    UpdateGameMode();
    // While the in-game menu is open, neither the freeze timer nor g_modeFrame moves, but
    // g_frameCount always advances.
    if (!g_inGameMenuOpen) {
        if (g_freezeTimer > 0)
            g_freezeTimer--;
        else
            g_modeFrame++;
    }
    g_frameCount++;
}

void ResetStageState() {
    std::memset(g_tileMap, 0, sizeof g_tileMap);
    std::memset(g_slopeTileUsed, 0, sizeof g_slopeTileUsed);
    std::memset(g_slopeSegments, 0, sizeof g_slopeSegments);
    g_mapColumns = g_mapRows = 0;
    g_stage = 1;
    g_area = 1;
    g_bossStage = 0;
    g_bossIntroFrame = 0;
    g_areaEndCounter = 0;
    g_areaEndLoadCountdown = 0;
    g_stageCardCountdown = 0;
    g_zoomPulseTimer = 0;
    g_flashTimer = g_flashLength = 0;
    g_dimTimer = g_darkTimer = 0;
    g_bossRush = 0;
    g_practiceMode = 0;
    g_zoom = 1.0;
    g_cameraX = g_cameraY = g_cameraTargetX = g_cameraTargetY = 0.0;
    g_cameraMode = CAMERA_MODE_FIXED;
    g_shakeTimer = 0;
    g_displayConfig = DisplayConfig{};
    g_records = RecordBlock{};
    g_gameMode = GAME_MODE_GAME;
    g_modeFrame = 0;
    g_freezeTimer = 0;
    g_inGameMenuOpen = 0;
    g_inGameMenuState = MENU_RESUME;
    g_inGameMenuFrame = 0;
    g_continueChosen = g_abandonRequested = 0;
    // Record 0 starts active and record 1 as partner.
    g_activePlayer = 0;
    g_partnerPlayer = 1;
    for (PlayerState& p : g_players)
        ClearPlayerHeader(&p);
    std::memset(g_enemySlots, 0, sizeof g_enemySlots);
    g_enemySlotCount = 0;
    g_enemyWave = 0;
    // Items left by an earlier test would be drawn and collected in this one.
    for (Item& item : g_items)
        item = Item{};
}
