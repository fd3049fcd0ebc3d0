// The "Data\" files: raw little-endian images of one record each, read into
// and written from the records in memory. Saves go through a temporary file
// renamed over the old one, so a crash or a full disk never leaves half a file.
#include "platform/platform_host.h"
#include "shell/request_log.h"
#include "shell/shell.h"

#include <bit>
#include <cstdio>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the data files are the records' memory images");

RecordBlock g_records;
DisplayConfig g_displayConfig;
KeyMap g_keyMap = {{0x10, 0x20, 0x40, 0x80, 0x100}};
ConfigBlock g_config;
BestTable g_bestBossRush;
BestTable g_bestNormal;
int32_t g_runTime;

static const int32_t kDefaultKeyMasks[5] = {0x10, 0x20, 0x40, 0x80, 0x100};
enum : int32_t { DEFAULT_BGM_VOLUME = 18, DEFAULT_SE_VOLUME = 16, CHAIN_TARGET_NONE = 999 };

// ---------------------------------------------------------------- best-area tables

int BestAreaIndex(int pair, int difficulty, int stage, int area) {
    if (pair < 0 || pair > 2 || difficulty < 0 || difficulty > 4) return -1;
    if (stage < 1 || stage > 6 || area < 1 || area > 5) return -1;
    return 150 * pair + 30 * difficulty + 5 * stage + area;
}

// Index i lives at [i - 6]; anything outside 6..455 gets a zeroed scratch
// entry, so a bad index can neither read nor overwrite a neighbouring field.
template <typename T, size_t N> static T& BestEntry(T (&table)[N], int i) {
    static T scratch;
    if (i < 6 || i > 455) {
        scratch = 0;
        return scratch;
    }
    return table[i - 6];
}

uint32_t& BestAreaBonus(int i) {
    return BestEntry(g_records.bestAreaBonus, i);
}
uint32_t& BestAreaScore(int i) {
    return BestEntry(g_records.bestAreaScore, i);
}
uint16_t& BestAreaTime(int i) {
    return BestEntry(g_records.bestAreaTime, i);
}
uint16_t& BestAreaLife(int i) {
    return BestEntry(g_records.bestAreaLife, i);
}
uint16_t& BestAreaChain(int i) {
    return BestEntry(g_records.bestAreaChain, i);
}
uint16_t& BestAreaItems(int i) {
    return BestEntry(g_records.bestAreaItems, i);
}

// The pair {1, 2} has no Ko, {0, 2} no Ve, anything else counts as {0, 1};
// the order of choice does not matter.
int GetPairIndex(int firstCharacter, int secondCharacter) {
    if (firstCharacter != 0 && secondCharacter != 0) return 2;
    if (firstCharacter != 1 && secondCharacter != 1) return 1;
    return 0;
}

// ---------------------------------------------------------------- range checks

void SanitiseRecords() {
    RecordBlock& r = g_records;
    if (r.firstCharacter > 2 || r.secondCharacter > 2 || r.firstCharacter == r.secondCharacter) {
        r.firstCharacter = 0;
        r.secondCharacter = 1;
    }
    if (r.difficulty > DIFFICULTY_EXTRA) r.difficulty = DIFFICULTY_EASY;
    if (r.chainTarget >= 32 && r.chainTarget != CHAIN_TARGET_NONE) r.chainTarget = CHAIN_TARGET_NONE;
    if (r.lastChainHitter > 1) r.lastChainHitter = 0;
}

void SanitiseConfig() {
    if (g_bgmVolume < 0 || g_bgmVolume > 20) g_bgmVolume = DEFAULT_BGM_VOLUME;
    if (g_seVolume < 0 || g_seVolume > 20) g_seVolume = DEFAULT_SE_VOLUME;
}

// The display flags are yes-or-no: any non-zero value counts as 1 (the most
// negative integer would otherwise overflow 1 - noVsync).
void SanitiseDisplayConfig() {
    DisplayConfig& d = g_displayConfig;
    d.windowed = d.windowed != 0;
    d.colour16 = d.colour16 != 0;
    d.noVsync = d.noVsync != 0;
    d.halfRate = d.halfRate != 0;
}

// A mask without a single pad button could never be pressed.
void SanitiseKeyMap() {
    for (int i = 0; i < 5; i++)
        if ((g_keyMap.mask[i] & ~0xF) == 0) g_keyMap.mask[i] = kDefaultKeyMasks[i];
}

// ---------------------------------------------------------------- reading and writing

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

// A short file fills only the bytes it holds; the rest of the record keeps
// what it had. A longer file is read only as far as the record goes.
int ReadSaveFile(const char* path, int kind) {
    size_t size;
    void* record = RecordOfKind(kind, &size);
    if (!record) return 0;
    NoteFileRequest(path);
    FILE* f = OpenGameFile(path, "rb");
    if (!f) return 0;
    size_t got = std::fread(record, 1, size, f);
    (void)got;
    int result = std::fclose(f);
    switch (kind) {
    case SAVE_KIND_DISPLAY: SanitiseDisplayConfig(); break;
    case SAVE_KIND_KEYS: SanitiseKeyMap(); break;
    case SAVE_KIND_RECORDS:
        if (g_inputLock != 0) g_inputLock = 0;
        SanitiseRecords();
        break;
    case SAVE_KIND_CONFIG: SanitiseConfig(); break;
    }
    return result;
}

// A save killed between its temporary file and the rename leaves that file
// behind; the next start-up removes those of the files the game writes.
int RemoveStaleSaveFiles() {
    static const char* const kWritten[] = {"key.inf", "score.sav", "config.sav", "score2.sav", "score3.sav"};
    return RemoveStaleTemporaryFiles("Data", kWritten, (int)(sizeof kWritten / sizeof kWritten[0]));
}

// The run that just ended goes into the best table. A stored best is only
// ever replaced by a higher score, never lowered.
static void MergeRunIntoBest(BestTable* t) {
    int p = GetPairIndex(g_firstCharacter, g_secondCharacter);
    int d = g_difficulty <= DIFFICULTY_EXTRA ? (int)g_difficulty : (int)DIFFICULTY_EASY;
    uint32_t runTime = (uint32_t)g_runTime;
    if (g_score > 0 && g_score > t->bestScore[p][d]) t->bestScore[p][d] = g_score;
    if (runTime > 0 && (t->bestTime[p][d] > runTime || t->bestTime[p][d] == 0)) t->bestTime[p][d] = runTime;
}

// Writing prepares a copy; the record in memory takes the prepared state
// only once the file is safely written.
void WriteSaveFile(const char* path, int kind) {
    switch (kind) {
    case SAVE_KIND_KEYS: WriteGameFileAtomic(path, &g_keyMap, sizeof g_keyMap); return;
    case SAVE_KIND_CONFIG: WriteGameFileAtomic(path, &g_config, sizeof g_config); return;
    case SAVE_KIND_RECORDS: {
        // Writing the records releases the input lock.
        static RecordBlock copy;
        copy = g_records;
        copy.inputLock = 0;
        if (WriteGameFileAtomic(path, &copy, sizeof copy)) g_inputLock = 0;
        return;
    }
    case SAVE_KIND_BEST_BOSS_RUSH:
    case SAVE_KIND_BEST_NORMAL: {
        BestTable* table = kind == SAVE_KIND_BEST_BOSS_RUSH ? &g_bestBossRush : &g_bestNormal;
        BestTable merged = *table;
        MergeRunIntoBest(&merged);
        if (WriteGameFileAtomic(path, &merged, sizeof merged)) *table = merged;
        return;
    }
    }
    // The display settings are prepared outside the game and never written.
}
