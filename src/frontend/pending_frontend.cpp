// Temporary definitions of shell and stage-play pieces the front end calls,
// so that this branch links and its screens can be driven in tests before
// their owners land. Each is the plain behaviour its owner documents.
#include "frontend/pending_frontend.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/platform_host.h"
#include "shell/shell.h"

// Frame loop globals (shell).
int32_t g_gameMode = GAME_MODE_LOGO;
int32_t g_modeFrame = 0;
int32_t g_frameCount = 0;
uint64_t g_frameStartTime = 0;
int32_t g_quitRequested = 0;
int32_t g_freezeTimer = 0;
uint8_t g_inGameMenuOpen = 0;
int32_t g_slowMotionFrames = 0;
uint8_t g_fastForward = 0;
uint8_t g_zoomCapture = 0;
uint8_t g_fadeCapture = 0;
int32_t g_zoomOutCounter = 0;
int32_t g_fadeCounter = 0;
SpriteCell g_captureCell = {-1, 0, 0};
int32_t g_pauseKeyHeld = 0;
int32_t g_pauseKeyPresses = 0;
int32_t g_fpsFrames = 0;
int32_t g_fpsLast = 0;
int32_t g_fpsSecondStart = 0;
ScreenColor g_colourWhite = 0xffffff, g_colourBlack = 0, g_colourRed = 0xff0000, g_colourGreen = 0x00ff00,
            g_colourDarkRed = 0x400000;

// Pad input (shell).
PadBits g_padBits = 0;
int32_t g_holdDown[2], g_holdUp[2], g_holdLeft[2], g_holdRight[2];
int32_t g_holdAttack[2], g_holdJump[2], g_holdTag[2], g_holdSpecial[2], g_holdPause[2];

// Pad word into hold counters; the input lock silences them.
void ReadPadInput(int, int index) {
    g_padBits = GetPadBits(INPUT_PAD1_AND_KEYBOARD);
    int32_t* counters[9] = {g_holdDown, g_holdUp, g_holdLeft, g_holdRight, g_holdAttack,
                            g_holdJump, g_holdTag, g_holdSpecial, g_holdPause};
    const int32_t masks[9] = {0x1, 0x8, 0x2, 0x4, g_keyMap.mask[0], g_keyMap.mask[1], g_keyMap.mask[2],
                              g_keyMap.mask[3], g_keyMap.mask[4]};
    for (int k = 0; k < 9; k++) {
        if (g_inputLock == 1) counters[k][index] = 0;
        else if (g_padBits & masks[k]) counters[k][index] += 1;
        else counters[k][index] = 0;
    }
}

// Sound effects (shell).
int32_t g_seHandles[128];
uint8_t g_sePlayed[128];
int32_t g_bgmHandle = -1;

// Clears the once-per-frame marks.
void ClearSoundEffectFlags() { std::memset(g_sePlayed, 0, sizeof g_sePlayed); }

// Starts an effect at most once per frame; silent when the effect volume is 0.
int32_t PlaySoundEffect(int id, int playType) {
    if (g_seVolume == 0) return 1;
    if (id < 0 || id >= 128 || g_sePlayed[id]) return 0;
    StopSoundHandle(g_seHandles[id]);
    PlaySoundHandle(g_seHandles[id], playType, 1);
    g_sePlayed[id] = 1;
    return 1;
}

// Level of a 0-20 setting.
int32_t VolumeLevel(int setting) { return setting == 1 ? 1 : setting * setting * 255 / 400; }

// Data files (shell).
RecordBlock g_records;
DisplayConfig g_displayConfig;
KeyMap g_keyMap = {{0x10, 0x20, 0x40, 0x80, 0x100}};
ConfigBlock g_config = {{1, 1, 1, 0, 0, 0, 1, 18, 16, 0, 0}};
BestTable g_bestBossRush;
BestTable g_bestNormal;
int32_t g_runTime = 0;

static uint32_t s_scratch32;
static uint16_t s_scratch16;

// Best-area index of a pair, difficulty, stage and area.
int BestAreaIndex(int pair, int difficulty, int stage, int area) {
    return 150 * pair + 30 * difficulty + 5 * stage + area;
}
// Best-area score entry i (6-455); others reach a scratch entry.
uint32_t& BestAreaScore(int i) {
    if (i < 6 || i > 455) return s_scratch32 = 0, s_scratch32;
    return g_records.bestAreaScore[i - 6];
}
// Best-area time entry i (6-455); others reach a scratch entry.
uint16_t& BestAreaTime(int i) {
    if (i < 6 || i > 455) return s_scratch16 = 0, s_scratch16;
    return g_records.bestAreaTime[i - 6];
}
// Pair index of two characters in either order.
int GetPairIndex(int a, int b) {
    if ((a == 0 && b == 1) || (a == 1 && b == 0)) return 0;
    if ((a == 0 && b == 2) || (a == 2 && b == 0)) return 1;
    if ((a == 1 && b == 2) || (a == 2 && b == 1)) return 2;
    return 0;
}

// The record and size of a save kind.
static void* RecordOfKind(int kind, size_t* size) {
    switch (kind) {
    case SAVE_KIND_DISPLAY: *size = sizeof g_displayConfig; return &g_displayConfig;
    case SAVE_KIND_KEYS: *size = sizeof g_keyMap; return &g_keyMap;
    case SAVE_KIND_RECORDS: *size = sizeof g_records; return &g_records;
    case SAVE_KIND_CONFIG: *size = sizeof g_config; return &g_config;
    case SAVE_KIND_BEST_BOSS_RUSH: *size = sizeof g_bestBossRush; return &g_bestBossRush;
    case SAVE_KIND_BEST_NORMAL: *size = sizeof g_bestNormal; return &g_bestNormal;
    }
    *size = 0;
    return nullptr;
}

// Reads a data file into its record as far as the file goes.
int ReadSaveFile(const char* path, int kind) {
    size_t size;
    void* record = RecordOfKind(kind, &size);
    FILE* f = OpenGameFile(path, "rb");
    if (!f || !record) {
        if (f) std::fclose(f);
        return 0;
    }
    size_t got = std::fread(record, 1, size, f);
    (void)got;
    if (kind == SAVE_KIND_RECORDS && g_inputLock != 0) g_inputLock = 0;
    return std::fclose(f);
}

// Writes a record; the best tables first take in the run that just ended.
void WriteSaveFile(const char* path, int kind) {
    size_t size;
    void* record = RecordOfKind(kind, &size);
    if (!record || kind == SAVE_KIND_DISPLAY) return;
    if (kind == SAVE_KIND_RECORDS) g_inputLock = 0;
    if (kind == SAVE_KIND_BEST_BOSS_RUSH || kind == SAVE_KIND_BEST_NORMAL) {
        BestTable& t = kind == SAVE_KIND_BEST_BOSS_RUSH ? g_bestBossRush : g_bestNormal;
        int p = GetPairIndex(g_firstCharacter, g_secondCharacter);
        int d = g_difficulty;
        if (d <= 4) {
            if (g_score > t.bestScore[p][d]) t.bestScore[p][d] = g_score;
            uint32_t run = (uint32_t)g_runTime;
            if (run > 0 && (t.bestTime[p][d] > run || t.bestTime[p][d] == 0)) t.bestTime[p][d] = run;
        }
    }
    WriteGameFileAtomic(path, record, size);
}

// Resources (shell).
SpriteSheetDef g_sheetTable[SHEET_CAPACITY];
SpriteCell g_spriteSheets[SHEET_CAPACITY][SHEET_CELLS];
SpriteCell g_playerSheets[2][32][32];
SpriteCell g_playerCutIns[2][8];
SpriteCell g_numberSheet0[20];
SpriteCell g_numberSheet1[33];
int32_t g_transitionMasks[2] = {-1, -1};

// Loads nothing yet.
void LoadGameResources(int) {}

// Direction tables (shell).
float g_cosTable[256];
float g_negSinTable[256];
uint16_t g_atanTable[513];

// 256 steps per turn, 64 up the screen.
void InitTrigTables() {
    for (int i = 0; i < 256; i++) {
        g_cosTable[i] = (float)(256.0 * std::cos(i * 0.0245436875));
        g_negSinTable[i] = (float)(-256.0 * std::sin(i * 0.0245436875));
    }
    g_negSinTable[64] = -256.0f;
    g_negSinTable[192] = 256.0f;
    g_cosTable[128] = -256.0f;
}

// Run globals (stage play).
int32_t g_stage = 1;
int32_t g_area = 1;
int32_t g_stageCardCountdown = 0;
uint8_t g_bossRush = 0;
uint8_t g_practiceMode = 0;

// Drawing wrappers (stage play), screen-pixel forms only.
// Nearest (0) or bilinear (1) sampling.
int SetDrawFilterMode(int mode) { return SetSamplingMode(mode); }

// The cell with its top-left at (x, y).
int DrawSpriteCam(int x, int y, SpriteCell* cell, int trans, int, int) {
    return DrawImage(x, y, cell->handle, trans);
}

// The cell stretched over a rectangle.
int DrawSpriteStretchedCam(int x1, int y1, int x2, int y2, SpriteCell* cell, int trans, int) {
    return DrawImageStretched(x1, y1, x2, y2, cell->handle, trans);
}

// The cell centred at (x, y), scaled and turned clockwise.
int DrawSpriteRotatedCam(int x, int y, double scale, double angle, SpriteCell* cell, int trans, int mirror, int) {
    return DrawImageRotated(x, y, scale, angle, cell->handle, trans, mirror);
}

// The cell mapped onto four corners.
int DrawSpriteQuadCam(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, SpriteCell* cell, int trans,
                      int) {
    return DrawImageQuad(x1, y1, x2, y2, x3, y3, x4, y4, cell->handle, trans);
}

// The cell stretched onto a w × h rectangle turned by an 8-bit direction.
int DrawSpriteRotatedRect(float cx, float cy, float w, float h, int angle8, SpriteCell* cell, int camFlag) {
    float c = g_cosTable[angle8 & 255] / 256;
    float s = g_negSinTable[angle8 & 255] / 256;
    const float lx[4] = {-w / 2, w / 2, w / 2, -w / 2};
    const float ly[4] = {-h / 2, -h / 2, h / 2, h / 2};
    int px[4], py[4];
    for (int k = 0; k < 4; k++) {
        px[k] = (int)(cx + (c * lx[k] - s * ly[k]));
        py[k] = (int)(cy + (s * lx[k] + c * ly[k]));
    }
    return DrawSpriteQuadCam(px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], cell, 1, camFlag);
}
