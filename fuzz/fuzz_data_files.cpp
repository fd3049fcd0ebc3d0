// The Data files (cnf.dat, key.inf, score.sav, config.sav, score2.sav,
// score3.sav) through the game's own read and write: the first byte picks
// the file, the next eight the run that a best table merges, the rest is the
// file. After the read every field the game trusts is in range; a written
// file holds exactly the record in memory, and reading it back changes
// nothing.
#include "fuzz_folder.h"

#include "shell/shell.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct FileKind {
    const char* gamePath;
    const char* relative;
    int kind;
};
const FileKind kFiles[6] = {
    {"Data\\cnf.dat", "Data/cnf.dat", SAVE_KIND_DISPLAY},
    {"Data\\key.inf", "Data/key.inf", SAVE_KIND_KEYS},
    {"Data\\score.sav", "Data/score.sav", SAVE_KIND_RECORDS},
    {"Data\\config.sav", "Data/config.sav", SAVE_KIND_CONFIG},
    {"Data\\score2.sav", "Data/score2.sav", SAVE_KIND_BEST_BOSS_RUSH},
    {"Data\\score3.sav", "Data/score3.sav", SAVE_KIND_BEST_NORMAL},
};

void ResetRecords() {
    g_displayConfig = DisplayConfig{};
    g_keyMap = KeyMap{{0x10, 0x20, 0x40, 0x80, 0x100}};
    g_config = ConfigBlock{};
    g_bgmVolume = 18;
    g_seVolume = 16;
    g_records = RecordBlock{};
    g_records.secondCharacter = 1;
    g_bestBossRush = BestTable{};
    g_bestNormal = BestTable{};
    g_runTime = 0;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

// The record of a kind as raw bytes.
std::vector<uint8_t> RecordBytes(int kind) {
    const void* p = nullptr;
    size_t n = 0;
    switch (kind) {
    case SAVE_KIND_DISPLAY: p = &g_displayConfig, n = sizeof g_displayConfig; break;
    case SAVE_KIND_KEYS: p = &g_keyMap, n = sizeof g_keyMap; break;
    case SAVE_KIND_RECORDS: p = &g_records, n = sizeof g_records; break;
    case SAVE_KIND_CONFIG: p = &g_config, n = sizeof g_config; break;
    case SAVE_KIND_BEST_BOSS_RUSH: p = &g_bestBossRush, n = sizeof g_bestBossRush; break;
    case SAVE_KIND_BEST_NORMAL: p = &g_bestNormal, n = sizeof g_bestNormal; break;
    }
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return std::vector<uint8_t>(b, b + n);
}

std::vector<uint8_t> ReadBack(const char* relative) {
    std::string path = FuzzGameFolder() + "/" + relative;
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
    }
    return bytes;
}

void CheckRanges() {
    const DisplayConfig& d = g_displayConfig;
    Check((d.windowed | d.colour16 | d.noVsync | d.halfRate) <= 1);
    for (int i = 0; i < 5; i++)
        Check((g_keyMap.mask[i] & ~0xF) != 0);
    Check(g_bgmVolume >= 0 && g_bgmVolume <= 20 && g_seVolume >= 0 && g_seVolume <= 20);
    Check(g_inputLock == 0);
    Check(g_records.firstCharacter <= 2 && g_records.secondCharacter <= 2);
    Check(g_records.firstCharacter != g_records.secondCharacter);
    Check(g_records.difficulty <= DIFFICULTY_EXTRA);
    Check(g_records.lastChainHitter <= 1);
    Check(g_records.chainTarget < 32 || g_records.chainTarget == 999);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9) return 0;
    FuzzGameFolder();
    const FileKind& file = kFiles[data[0] % 6];
    ResetRecords();
    std::memcpy(&g_score, data + 1, 4);
    int32_t runTime;
    std::memcpy(&runTime, data + 5, 4);
    PutFuzzFile(file.relative, data + 9, size - 9);

    ReadSaveFile(file.gamePath, file.kind);
    CheckRanges();
    if (file.kind == SAVE_KIND_DISPLAY) return 0; // never written
    g_runTime = runTime;
    WriteSaveFile(file.gamePath, file.kind);
    const std::vector<uint8_t> written = RecordBytes(file.kind);
    Check(ReadBack(file.relative) == written);
    ReadSaveFile(file.gamePath, file.kind);
    Check(RecordBytes(file.kind) == written);
    CheckRanges();
    return 0;
}
