// The resource loader: releases every image and sound of its own tables and
// loads one of the two resource sets (0 front end, 1 game) again.
#include "player/characters.h"
#include "frontend/frontend.h"
#include "stage/stage.h"
#include "stage/specials.h"
#include "enemy/enemy.h"
#include "boss/boss.h"
#include "shell/request_log.h"
#include "shell/shell.h"

#include <cstdio>

// Row k holds the cells of g_sheetTable entry k; LoadGameResources fills only the rows its set
// selects, and other rows keep their released handles.
SpriteCell g_spriteSheets[SHEET_CAPACITY][SHEET_CELLS];
// Indexed by player slot 0-1, action sheet and cell; LoadPlayerSheets fills at most 32 sheets of
// 32 cells per slot.
SpriteCell g_playerSheets[2][32][32];
SpriteCell g_playerCutIns[2][8];
SpriteCell g_numberSheet0[20];
SpriteCell g_numberSheet1[33];
int32_t g_transitionMasks[2];

// The tag names both the player's resource folder and its file stem, by character 0-2.
static const char* const kCharacterTag[3] = {"ko", "ve", "du"};

// Any character outside 0-2 gives 0 sheets and an empty tag, so LoadPlayerSheets loads nothing for
// it.
int GetCharacterSheetCount(int character) {
    return character >= 0 && character < 3 ? PLAYER_SHEET_COUNT[character] : 0;
}
const char* GetCharacterTag(int character) {
    return character >= 0 && character < 3 ? kCharacterTag[character] : "";
}

// Fills cells from a grid load; false (cells untouched) when the load fails.
static bool LoadCells(const char* file, int count, int columns, int rows, int width, int height,
                      SpriteCell* cells, int capacity) {
    // The handle buffer is shared across calls and holds 256 entries, which is why larger counts
    // are refused before loading.
    static int handles[256];
    NoteFileRequest(file);
    if (count <= 0 || count > 256) return false;
    if (LoadImageCells(file, count, columns, rows, width, height, handles, 0) == -1) return false;
    // At most capacity handles are stored: a count of 40 into a 32-cell row fills cells 0-31.
    for (int c = 0; c < count && c < capacity; c++) {
        cells[c].handle = handles[c];
        GetImageSize(handles[c], &cells[c].width, &cells[c].height);
    }
    return true;
}

// Unlike LoadCells this has no failure path: the cell always takes the returned handle and the
// size read from it.
static void LoadSingleImage(const char* file, SpriteCell* cell) {
    NoteFileRequest(file);
    cell->handle = LoadImageFile(file, 0);
    GetImageSize(cell->handle, &cell->width, &cell->height);
}

// Slots 0 and 1 take the chosen pair from the records and slot 2 the launch character; each slot's
// index equals its position.
static void InitPlayerTables() {
    g_players[0].character = g_firstCharacter;
    g_players[1].character = g_secondCharacter;
    g_players[2].character = CHARACTER_LAUNCH;
    for (int p = 0; p < 3; p++)
        g_players[p].index = (uint8_t)p;
    for (int p = 0; p < 2; p++) {
        // A character past Du takes Ko's motion rows for the copy.
        int c = g_players[p].character <= CHARACTER_DU ? (int)g_players[p].character : (int)CHARACTER_KO;
        for (int i = 0; i < 4; i++)
            g_playerMotion[p][i] = g_characterMotion[c][i];
    }
    for (int p = 0; p < 3; p++) {
        PlayerState* record = &g_players[p];
        // Only Ko, Ve and Du also get a special table; a character matching no case leaves its
        // record untouched.
        switch (record->character) {
        case CHARACTER_KO:
            KoInitActions(record);
            KoInitFrames(record);
            InitPlayerSpecialTable(p);
            break;
        case CHARACTER_VE:
            VeInitActions(record);
            VeInitFrames(record);
            InitPlayerSpecialTable(p);
            break;
        case CHARACTER_DU:
            DuInitActions(record);
            DuInitFrames(record);
            InitPlayerSpecialTable(p);
            break;
        case CHARACTER_LAUNCH:
            LaunchInitActions(record);
            LaunchInitFrames(record);
            break;
        }
    }
}

// Handles are released whether or not they were loaded, then all sounds and both transition masks
// go too.
static void ReleaseOwnImagesAndSounds() {
    for (auto& sheet : g_spriteSheets)
        for (SpriteCell& cell : sheet)
            ReleaseImage(cell.handle, 0);
    for (int p = 0; p < 2; p++) {
        for (auto& sheet : g_playerSheets[p])
            for (SpriteCell& cell : sheet)
                ReleaseImage(cell.handle, 0);
        for (SpriteCell& cell : g_playerCutIns[p])
            ReleaseImage(cell.handle, 0);
    }
    for (auto& bank : g_enemySprites)
        for (auto& image : bank)
            for (SpriteCell& cell : image)
                ReleaseImage(cell.handle, 0);
    for (SpriteCell& cell : g_bossCutIns)
        ReleaseImage(cell.handle, 0);
    ReleaseAllSounds(0);
    for (int32_t mask : g_transitionMasks)
        ReleaseTransitionMask(mask);
}

// The action sheets' grids come from the character's own tables: the
// action row's cell count and layout, and the size of the row's first frame.
static void LoadPlayerSheets(int p) {
    const PlayerState& record = g_players[p];
    const char* tag = GetCharacterTag(record.character);
    int sheets = GetCharacterSheetCount(record.character);
    // With tag "ko" and s 3 the file is Resource\Player\ko\p_ko_03.dat; the grid comes from the
    // sheet's action record and first frame.
    for (int s = 0; s < sheets && s < 32; s++) {
        char file[64];
        std::snprintf(file, sizeof file, "Resource\\Player\\%s\\p_%s_%02d.dat", tag, tag, s);
        const ActionRecord& a = record.actions[s];
        const FrameRecord& f = record.frames[s][0];
        LoadCells(file, a.cellCount, a.columns, a.rows, f.cellWidth, f.cellHeight, g_playerSheets[p][s], 32);
    }
    // A character with no sheets gets no cut-ins; otherwise cut-ins 0 and 1 load and slots 2-7 are
    // left as they were.
    if (!sheets) return;
    for (int i = 0; i < 2; i++) {
        char file[64];
        std::snprintf(file, sizeof file, "Resource\\Player\\%s\\b_%s_%02d.dat", tag, tag, i);
        LoadSingleImage(file, &g_playerCutIns[p][i]);
    }
}

// Player tables come first because LoadPlayerSheets reads their action and frame records;
// releasing precedes every load into the same slots.
void LoadGameResources(int set) {
    InitPlayerTables();
    SetColorKey(0, 255, 0); // pure green is transparent in everything loaded from here on
    InitTrigTables();
    SetImageConvertMode(2);
    ReleaseOwnImagesAndSounds();
    for (int p = 0; p < 2; p++)
        LoadPlayerSheets(p);
    LoadEnemyResources();

    // The table is rebuilt on each load; its end mark, cellCount -1, stops the scan below.
    BuildSheetTable();
    int c0 = g_players[0].character, c1 = g_players[1].character;
    for (int k = 0; k < SHEET_CAPACITY && g_sheetTable[k].cellCount > 0; k++) {
        // Sheets whose flags do not select this set, mode, stage, area and pair stay unloaded with
        // their released handles.
        if (!SheetLoads(k, set, g_gameMode, g_stage, g_area, c0, c1)) continue;
        char file[64];
        // The per-stage sheets are refused when the stage is 0.
        if (!BuildSheetFileName(k, g_stage, c0, c1, file, sizeof file)) continue;
        const SpriteSheetDef& d = g_sheetTable[k];
        // A failed load keeps the released, stale handles: they draw nothing.
        LoadCells(file, d.cellCount, d.columns, d.rows, d.cellWidth, d.cellHeight, g_spriteSheets[k],
                  SHEET_CELLS);
    }

    // Masks load only for stage 6 in game mode or for the final ending; otherwise the released
    // handles stay in g_transitionMasks.
    if ((g_gameMode == GAME_MODE_GAME && g_stage == 6) || g_gameMode == GAME_MODE_FINAL_ENDING) {
        NoteFileRequest("Resource\\bld00.dat");
        g_transitionMasks[0] = LoadTransitionMask("Resource\\bld00.dat");
        NoteFileRequest("Resource\\bld01.dat");
        g_transitionMasks[1] = LoadTransitionMask("Resource\\bld01.dat");
    }
    // Effects load last, after ReleaseAllSounds cleared the previous ones.
    LoadSoundEffects();
}
