// Application shell: program entry, frame loop, pad input, sound effects,
// data files, resource loader and direction tables. The globals here are
// shared by every subsystem.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// ---------------------------------------------------------------- game modes and the frame loop
enum : int32_t {
    GAME_MODE_TITLE = 0,
    GAME_MODE_SELECT = 1,
    GAME_MODE_GAME = 4,
    GAME_MODE_QUIT = 6,
    GAME_MODE_GAME_OVER = 7,
    GAME_MODE_ENDING = 8,
    GAME_MODE_FINAL_ENDING = 9,
    GAME_MODE_LOGO = 10,
    GAME_MODE_OPTIONS = 16,
    GAME_MODE_KEY_CONFIG = 18,
};

struct SpriteCell {
    int32_t handle;
    int32_t width;
    int32_t height;
};

extern int32_t g_gameMode;
extern int32_t g_modeFrame;
extern int32_t g_frameCount;
extern uint64_t g_frameStartTime;
extern int32_t g_quitRequested;
extern int32_t g_freezeTimer;
extern uint8_t g_inGameMenuOpen;
extern int32_t g_slowMotionFrames;
extern uint8_t g_fastForward;
extern uint8_t g_zoomCapture;
extern uint8_t g_fadeCapture;
extern int32_t g_zoomOutCounter;
extern int32_t g_fadeCounter;
extern SpriteCell g_captureCell;
extern int32_t g_pauseKeyHeld;
extern int32_t g_pauseKeyPresses;
extern int32_t g_fpsFrames;
extern int32_t g_fpsLast;
extern int32_t g_fpsSecondStart;
extern ScreenColor g_colourWhite, g_colourBlack, g_colourRed, g_colourGreen, g_colourDarkRed;

int WinMain();
int32_t CountFramesPerSecond();
int32_t PollPauseKey();

// ---------------------------------------------------------------- pad input
extern PadBits g_padBits;
extern int32_t g_holdDown[2], g_holdUp[2], g_holdLeft[2], g_holdRight[2];
extern int32_t g_holdAttack[2], g_holdJump[2], g_holdTag[2], g_holdSpecial[2], g_holdPause[2];

void ReadPadInput(int padKind, int index);
bool IsDirectionHeld();

// ---------------------------------------------------------------- sound effects
enum : int32_t {
    SE_SELECT, SE_ENTER, SE_CANCEL, SE_JUMP, SE_JUMP2, SE_BURST, SE_DMG, SE_ITEM, SE_EDEAD, SE_WARN,
    SE_ACT00, SE_ACT01, SE_ACT02, SE_ACT03, SE_ACT04, SE_ACT05, SE_ACT06, SE_ACT07,
    SE_ACT08, SE_ACT09, SE_ACT10, SE_ACT11, SE_ACT12, SE_ACT13, SE_ACT14, SE_ACT15,
    SE_ACT15B, SE_ACT16, SE_ACT17, SE_ACT18, SE_ACT19,
    SE_HIT00, SE_HIT01, SE_HIT02, SE_HIT03, SE_HIT04, SE_HIT05, SE_HIT06, SE_HIT07,
    SE_SHOT00, SE_SHOT01, SE_SHOT02, SE_SHOT03, SE_SHOT04, SE_SHOT05, SE_SHOT06, SE_SHOT07,
    SE_SHOT08, SE_SHOT09, SE_SHOT10, SE_SHOT11, SE_SHOT12, SE_SHOT13, SE_SHOT14, SE_SHOT15,
    SE_SHOT16, SE_SHOT17, SE_SHOT18, SE_SHOT19, SE_SHOT20, SE_SHOT21, SE_SHOT22, SE_SHOT23,
    SE_CHRG00, SE_CHRG01, SE_CHRG02, SE_CHRG03, SE_CHRG04, SE_CHRG05, SE_CHRG06, SE_CHRG07,
    SE_SPEL00, SE_SPEL01, SE_SPEL02, SE_SPEL03, SE_SPEL04, SE_SPEL05,
    SE_COUNT // 77
};
static_assert(SE_COUNT == 77);

extern int32_t g_seHandles[128];
extern uint8_t g_sePlayed[128];
extern int32_t g_bgmHandle;

void ClearSoundEffectFlags();
int32_t PlaySoundEffect(int id, int playType);
// Level of a 0-20 volume setting: 1 for 1, else setting² × 255 / 400.
int32_t VolumeLevel(int setting);
// File stem of an effect ("select", "act15b"); "" past the last one.
const char* GetSoundEffectName(int id);
// Loads the 77 effects decoded, at the effect volume (part of LoadGameResources).
void LoadSoundEffects();

// ---------------------------------------------------------------- data files
enum : int32_t {
    SAVE_KIND_DISPLAY = 0,
    SAVE_KIND_KEYS = 1,
    SAVE_KIND_RECORDS = 2,
    SAVE_KIND_CONFIG = 3,
    SAVE_KIND_BEST_BOSS_RUSH = 4,
    SAVE_KIND_BEST_NORMAL = 5,
};

enum : int32_t {
    DIFFICULTY_EASY = 0,
    DIFFICULTY_NORMAL = 1,
    DIFFICULTY_HARD = 2,
    DIFFICULTY_VERY_HARD = 3,
    DIFFICULTY_EXTRA = 4,
};

struct DisplayConfig { // "Data\cnf.dat", 16 bytes, read only
    int32_t windowed;
    int32_t colour16;
    int32_t noVsync;
    int32_t halfRate;
};
static_assert(sizeof(DisplayConfig) == 16);

struct KeyMap { // "Data\key.inf", 20 bytes
    int32_t mask[5]; // actions A-E
};
static_assert(sizeof(KeyMap) == 20);

struct ConfigBlock { // "Data\config.sav", 44 bytes
    int32_t word[11]; // 7 = music volume, 8 = effect volume
};
static_assert(sizeof(ConfigBlock) == 44);

struct BestTable { // "Data\score2.sav" / "Data\score3.sav", 120 bytes
    uint32_t bestScore[3][5];
    uint32_t bestTime[3][5];
};
static_assert(sizeof(BestTable) == 120);

// "Data\score.sav": the run state and the best-area tables, 7300 bytes.
// Every field sits at its natural alignment, so no packing is needed.
struct RecordBlock {
    int32_t inputLock;          // 0x0000
    uint8_t partnerMode;        // 0x0004
    uint8_t reserved05;         // 0x0005
    uint16_t stockGauge;        // 0x0006
    uint16_t stockAtLastSpend;  // 0x0008
    uint16_t maxStocks;         // 0x000a
    uint16_t specialGauge;      // 0x000c
    uint16_t prevSpecialGauge;  // 0x000e
    uint16_t chainCount;        // 0x0010
    uint16_t chainTimer;        // 0x0012
    int16_t chainEndTimer;      // 0x0014
    uint16_t lastChainLength;   // 0x0016
    uint16_t maxChain;          // 0x0018
    uint16_t chainTarget;       // 0x001a
    int16_t chainDamage;        // 0x001c
    int16_t lastChainDamage;    // 0x001e
    float correctionRate;       // 0x0020
    uint8_t tagBonusArmed;      // 0x0024
    uint8_t reserved25[3];      // 0x0025
    uint32_t score;             // 0x0028
    uint32_t hiScore;           // 0x002c
    uint32_t areaStartScore;    // 0x0030
    uint32_t areaBonus;         // 0x0034
    uint32_t areaBonusFull;     // 0x0038
    int32_t areaBonusTimer;     // 0x003c
    int32_t areaBonusTimerTotal; // 0x0040
    uint32_t bestAreaBonus[450]; // 0x0044, entry i (6-455) at [i - 6]
    uint32_t bestAreaScore[450]; // 0x074c
    uint16_t bestAreaTime[450];  // 0x0e54
    uint16_t bestAreaLife[450];  // 0x11d8
    uint16_t bestAreaChain[450]; // 0x155c
    uint16_t bestAreaItems[450]; // 0x18e0
    uint16_t areaClearTime;     // 0x1c64
    uint16_t reserved1c66;      // 0x1c66
    uint16_t itemCount;         // 0x1c68
    uint8_t reserved1c6a[2];    // 0x1c6a
    int32_t cpTotal;            // 0x1c6c
    int32_t cpThisArea;         // 0x1c70
    int16_t cpBase;             // 0x1c74
    int16_t teamBalance[2];     // 0x1c76
    uint16_t framesSinceTag;    // 0x1c7a
    uint8_t reserved1c7c;       // 0x1c7c
    uint8_t lastChainHitter;    // 0x1c7d
    uint8_t firstCharacter;     // 0x1c7e
    uint8_t secondCharacter;    // 0x1c7f
    uint16_t tagCooldown;       // 0x1c80
    uint8_t continues;          // 0x1c82
    uint8_t difficulty;         // 0x1c83
};
static_assert(sizeof(RecordBlock) == 7300);
static_assert(offsetof(RecordBlock, correctionRate) == 0x20);
static_assert(offsetof(RecordBlock, score) == 0x28);
static_assert(offsetof(RecordBlock, areaBonusTimerTotal) == 0x40);
static_assert(offsetof(RecordBlock, bestAreaBonus) == 0x44);
static_assert(offsetof(RecordBlock, bestAreaScore) == 0x74c);
static_assert(offsetof(RecordBlock, bestAreaTime) == 0xe54);
static_assert(offsetof(RecordBlock, bestAreaLife) == 0x11d8);
static_assert(offsetof(RecordBlock, bestAreaChain) == 0x155c);
static_assert(offsetof(RecordBlock, bestAreaItems) == 0x18e0);
static_assert(offsetof(RecordBlock, areaClearTime) == 0x1c64);
static_assert(offsetof(RecordBlock, itemCount) == 0x1c68);
static_assert(offsetof(RecordBlock, cpTotal) == 0x1c6c);
static_assert(offsetof(RecordBlock, cpBase) == 0x1c74);
static_assert(offsetof(RecordBlock, teamBalance) == 0x1c76);
static_assert(offsetof(RecordBlock, framesSinceTag) == 0x1c7a);
static_assert(offsetof(RecordBlock, lastChainHitter) == 0x1c7d);
static_assert(offsetof(RecordBlock, firstCharacter) == 0x1c7e);
static_assert(offsetof(RecordBlock, tagCooldown) == 0x1c80);
static_assert(offsetof(RecordBlock, continues) == 0x1c82);
static_assert(offsetof(RecordBlock, difficulty) == 0x1c83);
static_assert(offsetof(RecordBlock, inputLock) == 0x0000);
static_assert(offsetof(RecordBlock, partnerMode) == 0x0004);
static_assert(offsetof(RecordBlock, reserved05) == 0x0005);
static_assert(offsetof(RecordBlock, stockGauge) == 0x0006);
static_assert(offsetof(RecordBlock, stockAtLastSpend) == 0x0008);
static_assert(offsetof(RecordBlock, maxStocks) == 0x000a);
static_assert(offsetof(RecordBlock, specialGauge) == 0x000c);
static_assert(offsetof(RecordBlock, prevSpecialGauge) == 0x000e);
static_assert(offsetof(RecordBlock, chainCount) == 0x0010);
static_assert(offsetof(RecordBlock, chainTimer) == 0x0012);
static_assert(offsetof(RecordBlock, chainEndTimer) == 0x0014);
static_assert(offsetof(RecordBlock, lastChainLength) == 0x0016);
static_assert(offsetof(RecordBlock, maxChain) == 0x0018);
static_assert(offsetof(RecordBlock, chainTarget) == 0x001a);
static_assert(offsetof(RecordBlock, chainDamage) == 0x001c);
static_assert(offsetof(RecordBlock, lastChainDamage) == 0x001e);
static_assert(offsetof(RecordBlock, tagBonusArmed) == 0x0024);
static_assert(offsetof(RecordBlock, reserved25) == 0x0025);
static_assert(offsetof(RecordBlock, hiScore) == 0x002c);
static_assert(offsetof(RecordBlock, areaStartScore) == 0x0030);
static_assert(offsetof(RecordBlock, areaBonus) == 0x0034);
static_assert(offsetof(RecordBlock, areaBonusFull) == 0x0038);
static_assert(offsetof(RecordBlock, areaBonusTimer) == 0x003c);
static_assert(offsetof(RecordBlock, reserved1c66) == 0x1c66);
static_assert(offsetof(RecordBlock, reserved1c6a) == 0x1c6a);
static_assert(offsetof(RecordBlock, cpThisArea) == 0x1c70);
static_assert(offsetof(RecordBlock, reserved1c7c) == 0x1c7c);
static_assert(offsetof(RecordBlock, secondCharacter) == 0x1c7f);

extern RecordBlock g_records;
extern DisplayConfig g_displayConfig;
extern KeyMap g_keyMap;
extern ConfigBlock g_config;
extern BestTable g_bestBossRush; // score2.sav
extern BestTable g_bestNormal;   // score3.sav
extern int32_t g_runTime;        // run play time in frames

// The run fields live inside g_records; these names alias them.
inline int32_t& g_inputLock = g_records.inputLock;
inline uint8_t& g_partnerMode = g_records.partnerMode;
inline uint16_t& g_stockGauge = g_records.stockGauge;
inline uint16_t& g_stockAtLastSpend = g_records.stockAtLastSpend;
inline uint16_t& g_maxStocks = g_records.maxStocks;
inline uint16_t& g_specialGauge = g_records.specialGauge;
inline uint16_t& g_prevSpecialGauge = g_records.prevSpecialGauge;
inline uint16_t& g_chainCount = g_records.chainCount;
inline uint16_t& g_chainTimer = g_records.chainTimer;
inline int16_t& g_chainEndTimer = g_records.chainEndTimer;
inline uint16_t& g_lastChainLength = g_records.lastChainLength;
inline uint16_t& g_maxChain = g_records.maxChain;
inline uint16_t& g_chainTarget = g_records.chainTarget;
inline int16_t& g_chainDamage = g_records.chainDamage;
inline int16_t& g_lastChainDamage = g_records.lastChainDamage;
inline float& g_correctionRate = g_records.correctionRate;
inline uint8_t& g_tagBonusArmed = g_records.tagBonusArmed;
inline uint32_t& g_score = g_records.score;
inline uint32_t& g_hiScore = g_records.hiScore;
inline uint32_t& g_areaStartScore = g_records.areaStartScore;
inline uint32_t& g_areaBonus = g_records.areaBonus;
inline uint32_t& g_areaBonusFull = g_records.areaBonusFull;
inline int32_t& g_areaBonusTimer = g_records.areaBonusTimer;
inline int32_t& g_areaBonusTimerTotal = g_records.areaBonusTimerTotal;
inline uint16_t& g_areaClearTime = g_records.areaClearTime;
inline uint16_t& g_itemCount = g_records.itemCount;
inline int32_t& g_cpTotal = g_records.cpTotal;
inline int32_t& g_cpThisArea = g_records.cpThisArea;
inline int16_t& g_cpBase = g_records.cpBase;
inline int16_t (&g_teamBalance)[2] = g_records.teamBalance;
inline uint16_t& g_framesSinceTag = g_records.framesSinceTag;
inline uint8_t& g_lastChainHitter = g_records.lastChainHitter;
inline uint8_t& g_firstCharacter = g_records.firstCharacter;
inline uint8_t& g_secondCharacter = g_records.secondCharacter;
inline uint16_t& g_tagCooldown = g_records.tagCooldown;
inline uint8_t& g_continues = g_records.continues;
inline uint8_t& g_difficulty = g_records.difficulty;
inline int32_t& g_bgmVolume = g_config.word[7];
inline int32_t& g_seVolume = g_config.word[8];

// Best-area tables, index i = 150 × pair + 30 × difficulty + 5 × stage + area
// (6-455). Out-of-range indices reach a scratch entry, never the neighbours.
int BestAreaIndex(int pair, int difficulty, int stage, int area);
uint32_t& BestAreaBonus(int i);
uint32_t& BestAreaScore(int i);
uint16_t& BestAreaTime(int i);
uint16_t& BestAreaLife(int i);
uint16_t& BestAreaChain(int i);
uint16_t& BestAreaItems(int i);
int GetPairIndex(int firstCharacter, int secondCharacter); // {0,1}=0 {0,2}=1 {1,2}=2

// Defaults a damaged record file cannot override (applied after every read).
void SanitiseRecords();
void SanitiseConfig();
void SanitiseKeyMap();
void SanitiseDisplayConfig();
// Removes the temporary files that saves killed half-way left in "Data\";
// returns how many (start-up).
int RemoveStaleSaveFiles();

int ReadSaveFile(const char* path, int kind);
void WriteSaveFile(const char* path, int kind);

// ---------------------------------------------------------------- resources
enum { SHEET_COUNT = 277, SHEET_CAPACITY = 300, SHEET_CELLS = 64 };

// Load flags of a sheet: it loads when any of its conditions holds.
enum : int32_t {
    SHEET_LOAD_MENU = 0x1,        // front-end set
    SHEET_LOAD_GAME = 0x2,        // game set
    SHEET_LOAD_ENDING = 0x4,      // front-end set in modes 6-9
    SHEET_LOAD_BOSS_AREA = 0x8,   // game set, area 5
    SHEET_LOAD_CHARACTER0 = 0x10, // game set, that character in the pair
    SHEET_LOAD_CHARACTER1 = 0x20,
    SHEET_LOAD_CHARACTER2 = 0x40,
    SHEET_LOAD_STAGE1 = 0x100,    // 0x100 << (stage - 1): game set, that stage, areas 1-4
    SHEET_LOAD_STAGE_BOSS = 0x4000, // with a stage bit: that stage's area 5 as well
};

struct SpriteSheetDef {
    char name[16];
    int32_t cellCount, columns, rows, cellWidth, cellHeight, loadFlags;
};

extern SpriteSheetDef g_sheetTable[SHEET_CAPACITY];
extern SpriteCell g_spriteSheets[SHEET_CAPACITY][SHEET_CELLS];
extern SpriteCell g_playerSheets[2][32][32];
extern SpriteCell g_playerCutIns[2][8];
extern SpriteCell g_numberSheet0[20];
extern SpriteCell g_numberSheet1[33];
extern int32_t g_transitionMasks[2];

void BuildSheetTable();              // fills g_sheetTable (277 entries + end mark)
void LoadGameResources(int set);     // 0 front end, 1 game

// Whether sheet k belongs to the set, given the mode, stage, area and pair.
bool SheetLoads(int k, int set, int gameMode, int stage, int area, int character0, int character1);
// The file of sheet k ("Resource\\spn_050.dat"); false when the entry is
// skipped for this stage (the per-stage names with stage 0).
bool BuildSheetFileName(int k, int stage, int character0, int character1, char* out, int outSize);

// Action sheets of a character (Ko 27, Ve 31, Du 28) and its resource tag.
int GetCharacterSheetCount(int character);
const char* GetCharacterTag(int character); // "ko", "ve", "du"

// ---------------------------------------------------------------- directions
extern float g_cosTable[256];
extern float g_negSinTable[256];
extern uint16_t g_atanTable[513];

void InitTrigTables();
int32_t GetDirectionBetween(int x1, int y1, int x2, int y2);
int32_t GetDistanceSquared(int x1, int y1, int x2, int y2); // saturates at INT32_MAX
