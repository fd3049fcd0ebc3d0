// Temporary definitions of other subsystems' globals and functions that the
// stage code uses, so this branch links on its own. Each goes away when its
// owner lands.
#include "stage/pending_stage.h"

#include "player/player_types.h"
#include "shell/shell.h"

// ---------------------------------------------------------------- shell
int32_t g_gameMode;                                                // shell: current game mode
int32_t g_modeFrame;                                               // shell: frames in the mode
int32_t g_frameCount;                                              // shell: frames since start-up
int32_t g_freezeTimer;                                             // shell: freeze frames
uint8_t g_inGameMenuOpen;                                          // shell: menu open flag
uint8_t g_fastForward;                                             // shell: boss-intro fast-forward
uint8_t g_zoomCapture;                                             // shell: capture for the zoom-out
int32_t g_zoomOutCounter;                                          // shell: zoom-out overlay frames
int32_t g_fadeCounter;                                             // shell: fade overlay frames
SpriteCell g_captureCell = {-1, 800, 600};                         // shell: the screen capture image
RecordBlock g_records;                                             // shell: run state and best tables
DisplayConfig g_displayConfig;                                     // shell: "Data\cnf.dat"
KeyMap g_keyMap = {{0x10, 0x20, 0x40, 0x80, 0x100}};               // shell: "Data\key.inf"
ConfigBlock g_config;                                              // shell: "Data\config.sav"
int32_t g_bgmHandle = -1;                                          // shell: stage music handle
int32_t g_holdDown[2], g_holdUp[2], g_holdLeft[2], g_holdRight[2]; // shell: hold counters
int32_t g_holdAttack[2], g_holdJump[2], g_holdTag[2], g_holdSpecial[2],
    g_holdPause[2];                                     // shell: hold counters
float g_cosTable[256];                                  // shell: direction tables
float g_negSinTable[256];                               // shell: direction tables
SpriteSheetDef g_sheetTable[SHEET_CAPACITY];            // shell: the sheet table
SpriteCell g_spriteSheets[SHEET_CAPACITY][SHEET_CELLS]; // shell: the loaded sheets
int32_t PlaySoundEffect(int, int) {
    return 0;
} // shell: sound-effect player
int32_t VolumeLevel(int setting) {
    return setting == 1 ? 1 : setting * setting * 255 / 400;
} // shell: volume rule
void LoadGameResources(int) {} // shell: resource loader
int32_t GetDistanceSquared(int x1, int y1, int x2, int y2) {
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
} // shell: distance
int GetPairIndex(int a, int b) {
    return a + b - 1;
} // shell: {0,1}=0 {0,2}=1 {1,2}=2
int BestAreaIndex(int pair, int difficulty, int stage, int area) {
    return 150 * pair + 30 * difficulty + 5 * stage + area;
} // shell: best-area index
static bool BestInRange(int i) {
    return i >= 6 && i <= 455;
}
static uint32_t s_scratch32;
static uint16_t s_scratch16;
uint32_t& BestAreaBonus(int i) {
    return BestInRange(i) ? g_records.bestAreaBonus[i - 6] : s_scratch32;
} // shell: checked accessor
uint32_t& BestAreaScore(int i) {
    return BestInRange(i) ? g_records.bestAreaScore[i - 6] : s_scratch32;
} // shell: checked accessor
uint16_t& BestAreaTime(int i) {
    return BestInRange(i) ? g_records.bestAreaTime[i - 6] : s_scratch16;
} // shell: checked accessor
uint16_t& BestAreaLife(int i) {
    return BestInRange(i) ? g_records.bestAreaLife[i - 6] : s_scratch16;
} // shell: checked accessor
uint16_t& BestAreaChain(int i) {
    return BestInRange(i) ? g_records.bestAreaChain[i - 6] : s_scratch16;
} // shell: checked accessor
uint16_t& BestAreaItems(int i) {
    return BestInRange(i) ? g_records.bestAreaItems[i - 6] : s_scratch16;
} // shell: checked accessor

// ---------------------------------------------------------------- players
int32_t g_tagFlashTimer;                           // players: tag-in flash
int32_t g_dropThroughRequest;                      // players: drop-through request
void UpdatePlayer(PlayerState*) {}                 // players: one frame of a record
void ReadCommandTaps(PlayerState*) {}              // players: command taps
AttackObject g_attackObjects[ATTACK_OBJECT_COUNT]; // players: attack-object pool
void UpdateAttackObjects() {}                      // player hits: the attack-object pass
uint8_t g_chainMarkEarned[6];                      // player hits: marks earned this chain
uint8_t g_chainFeats[2][3];                        // player hits: feat flags
uint16_t g_tagComboCount;                          // player hits: tag-combo hits

// ---------------------------------------------------------------- enemies and bosses
EnemySlot g_enemySlots[ENEMY_SLOT_COUNT]; // enemies: the slot pool
uint8_t g_enemySlotCount;                 // enemies: slots in use
int32_t g_enemyWave;                      // enemies: second wave loaded
void UpdateEnemies() {}                   // enemies: per-frame update
void RunBossIntro() {}                    // bosses: boss intro timeline

// ---------------------------------------------------------------- front end
void UpdateParticleBackdrop() {}     // front end: stage-6 particle field
void SpawnTitleCardParticles(int) {} // front end: title-card sparks
void UpdateTitleCardParticles() {}   // front end: title-card sparks
void DrawLoadingIndicator(int) {}    // front end: loading indicator
void ResetLoadingIndicator() {}      // front end: loading indicator
