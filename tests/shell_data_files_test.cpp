// The "Data\" files: byte layouts, round trips, short, long, missing and
// damaged files, the best-table merge and the checked best-area index.
#include <gtest/gtest.h>

#include "platform/platform_host.h"
#include "shell/shell.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

class DataFiles : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("qv_data_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "Data");
        PlatformOptions o;
        o.gameDir = dir.string();
        o.headless = true;
        ConfigurePlatform(o);
        g_records = RecordBlock{};
        g_displayConfig = DisplayConfig{};
        g_keyMap = KeyMap{{0x10, 0x20, 0x40, 0x80, 0x100}};
        g_config = ConfigBlock{{1, 1, 1, 0, 0, 0, 1, 18, 16, 0, 0}};
        g_bestBossRush = BestTable{};
        g_bestNormal = BestTable{};
        g_runTime = 0;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<uint8_t> Bytes(const char* name) {
        std::ifstream f(dir / "Data" / name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
    }
    void Put(const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream f(dir / "Data" / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    }
    static uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
    }
    static uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
        return (uint16_t)(b[at] | b[at + 1] << 8);
    }
};

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> b;
    for (uint32_t w : words)
        for (int i = 0; i < 4; i++)
            b.push_back((uint8_t)(w >> (8 * i)));
    return b;
}

// Sets fields spread across the record block, writes it, then checks each field at its file offset
// and that reading the file back restores the block exactly.
TEST_F(DataFiles, RecordFileIsTheBlockByteForByte) {
    // g_records.inputLock and g_inputLock name the same value, as the check after the write shows.
    g_records.inputLock = 1;
    g_score = 0x01020304;
    g_hiScore = 77;
    g_chainTarget = 999;
    g_correctionRate = 1.5f;
    g_cpTotal = 123456;
    g_teamBalance[1] = -256;
    g_firstCharacter = 2;
    g_secondCharacter = 0;
    g_difficulty = 4;
    int i = BestAreaIndex(2, 4, 6, 5); // the last entry, 455
    ASSERT_EQ(i, 455);
    // The file offset of this score is 0x0734 + 4 * 455, so the file uses the checked index as it
    // stands.
    BestAreaScore(i) = 0xAABBCCDD;
    BestAreaItems(6) = 0x1234;
    WriteSaveFile("Data\\score.sav", SAVE_KIND_RECORDS);
    std::vector<uint8_t> b = Bytes("score.sav");
    ASSERT_EQ(b.size(), 7300u);
    EXPECT_EQ(U32(b, 0x0), 0u) << "the lock is never stored";
    EXPECT_EQ(g_inputLock, 0) << "writing the records releases the lock";
    EXPECT_EQ(U32(b, 0x28), 0x01020304u);
    EXPECT_EQ(U32(b, 0x2c), 77u);
    EXPECT_EQ(U16(b, 0x1a), 999u);
    // The float is stored as its raw IEEE 754 bits, and 0x3fc00000 is the bit pattern of 1.5f.
    EXPECT_EQ(U32(b, 0x20), 0x3fc00000u);
    EXPECT_EQ(U32(b, 0x1c6c), 123456u);
    // -256 as a 16-bit two's-complement value is 0xff00.
    EXPECT_EQ(U16(b, 0x1c78), 0xff00u);
    EXPECT_EQ(b[0x1c7e], 2);
    EXPECT_EQ(b[0x1c7f], 0);
    EXPECT_EQ(b[0x1c83], 4);
    EXPECT_EQ(U32(b, 0x0734 + 4 * 455), 0xAABBCCDDu);
    EXPECT_EQ(U16(b, 0x18d4 + 2 * 6), 0x1234u);

    // The copy is taken after the write, so its lock is already 0. A zero memcmp then shows that
    // every byte of the block survives the round trip.
    RecordBlock written = g_records;
    g_records = RecordBlock{};
    ReadSaveFile("Data\\score.sav", SAVE_KIND_RECORDS);
    EXPECT_EQ(std::memcmp(&g_records, &written, sizeof written), 0);
}

// key.inf and config.sav are plain runs of 32-bit little-endian words in field order: five masks,
// and eleven config words.
TEST_F(DataFiles, SmallFilesAreTheirWordsInOrder) {
    g_keyMap = KeyMap{{0x10, 0x30, 0x40, 0x800, 0x100}};
    WriteSaveFile("Data\\key.inf", SAVE_KIND_KEYS);
    EXPECT_EQ(Bytes("key.inf"), Words({0x10, 0x30, 0x40, 0x800, 0x100}));

    // These two globals are words 7 and 8 of the config block, which is why 5 and 20 appear there
    // in the written file.
    g_bgmVolume = 5;
    g_seVolume = 20;
    WriteSaveFile("Data\\config.sav", SAVE_KIND_CONFIG);
    EXPECT_EQ(Bytes("config.sav"), Words({1, 1, 1, 0, 0, 0, 1, 5, 20, 0, 0}));

    WriteSaveFile("Data\\cnf.dat", SAVE_KIND_DISPLAY);
    EXPECT_FALSE(fs::exists(dir / "Data" / "cnf.dat")) << "the display settings are never written";

    // Reading the display file still works: its four words map in order to windowed, colour16,
    // noVsync and halfRate.
    Put("cnf.dat", Words({1, 1, 1, 1}));
    ReadSaveFile("Data\\cnf.dat", SAVE_KIND_DISPLAY);
    EXPECT_EQ(g_displayConfig.windowed, 1);
    EXPECT_EQ(g_displayConfig.colour16, 1);
    EXPECT_EQ(g_displayConfig.noVsync, 1);
    EXPECT_EQ(g_displayConfig.halfRate, 1);
}

TEST_F(DataFiles, ShortLongAndMissingFiles) {
    // A 4-byte display file holding 1: windowed, the rest stays 0.
    Put("cnf.dat", Words({1}));
    ReadSaveFile("Data\\cnf.dat", SAVE_KIND_DISPLAY);
    EXPECT_EQ(g_displayConfig.windowed, 1);
    EXPECT_EQ(g_displayConfig.colour16 | g_displayConfig.noVsync | g_displayConfig.halfRate, 0);

    // 100 bytes of records: those bytes come in, the lock is cleared, the rest is kept.
    g_cpTotal = 4242;
    std::vector<uint8_t> hundred(100, 0);
    hundred[0] = 1;    // input lock
    hundred[0x28] = 9; // score
    Put("score.sav", hundred);
    ReadSaveFile("Data\\score.sav", SAVE_KIND_RECORDS);
    // The file's lock byte was 1, yet the lock is clear after the read.
    EXPECT_EQ(g_inputLock, 0);
    EXPECT_EQ(g_score, 9u);
    EXPECT_EQ(g_cpTotal, 4242);

    // A file longer than its record is read only as far as the record goes.
    std::vector<uint8_t> keys = Words({0x100, 0x80, 0x40, 0x20, 0x10, 0xdead});
    Put("key.inf", keys);
    ReadSaveFile("Data\\key.inf", SAVE_KIND_KEYS);
    EXPECT_EQ(g_keyMap.mask[0], 0x100);
    EXPECT_EQ(g_keyMap.mask[4], 0x10);

    // Missing files keep the defaults.
    fs::remove_all(dir / "Data");
    EXPECT_EQ(ReadSaveFile("Data\\config.sav", SAVE_KIND_CONFIG), 0);
    EXPECT_EQ(g_bgmVolume, 18);
    EXPECT_EQ(g_seVolume, 16);
}

// Without a Data folder, saving the records, a best table or the keys creates nothing, and the
// record save does not release the lock either.
TEST_F(DataFiles, WithoutDataFolderSavingDoesNothing) {
    fs::remove_all(dir / "Data");
    g_inputLock = 1;
    g_score = 5000;
    // A nonzero score and run time give a best-table merge something to record, so an unchanged
    // table shows the merge was skipped.
    g_runTime = 100;
    WriteSaveFile("Data\\score.sav", SAVE_KIND_RECORDS);
    WriteSaveFile("Data\\score3.sav", SAVE_KIND_BEST_NORMAL);
    WriteSaveFile("Data\\key.inf", SAVE_KIND_KEYS);
    EXPECT_FALSE(fs::exists(dir / "Data"));
    EXPECT_EQ(g_inputLock, 1);
    EXPECT_EQ(g_bestNormal.bestScore[0][0], 0u) << "nothing merged when nothing was written";
}

// An eight-word key file is replaced by the five-word one, not patched in place, so none of the
// trailing 7 words survive.
TEST_F(DataFiles, SavesReplaceTheOldFileWhole) {
    Put("key.inf", Words({0x10, 0x20, 0x40, 0x80, 0x100, 7, 7, 7}));
    g_keyMap.mask[2] = 0x400;
    WriteSaveFile("Data\\key.inf", SAVE_KIND_KEYS);
    EXPECT_EQ(Bytes("key.inf"), Words({0x10, 0x20, 0x400, 0x80, 0x100}));
    // Scans the folder after the save: key.inf must be the only entry left.
    for (auto& entry : fs::directory_iterator(dir / "Data"))
        EXPECT_EQ(entry.path().filename(), "key.inf") << "no temporary file is left behind";
}

// Damaged record fields, volumes and key masks fall back on read, while valid values pass through
// unchanged.
TEST_F(DataFiles, DamagedValuesFallBackToDefaults) {
    // The bytes put into the file, then the values expected after reading it.
    struct Case {
        uint8_t first, second, difficulty;
        uint16_t chainTarget;
        uint8_t wantFirst, wantSecond, wantDifficulty;
        uint16_t wantChainTarget;
    };
    // Traced from the rows: first and second must be two distinct characters from 0 to 2, or both
    // become 0 and 1. A difficulty above 4 becomes 0. Chain targets 31 and 999 are kept, while 32,
    // 998 and 65535 become 999.
    const Case cases[] = {
        {2, 0, 4, 31, 2, 0, 4, 31},   // all in range
        {1, 2, 0, 999, 1, 2, 0, 999}, // no chain target
        {3, 0, 5, 32, 0, 1, 0, 999},  // character, difficulty and slot out of range
        {1, 1, 2, 998, 0, 1, 2, 999}, // the same character twice
        {255, 200, 255, 65535, 0, 1, 0, 999},
    };
    for (const Case& c : cases) {
        // A full-size zeroed record file, so only the four fields under test are nonzero.
        std::vector<uint8_t> b(7300, 0);
        b[0x1c7e] = c.first;
        b[0x1c7f] = c.second;
        b[0x1c83] = c.difficulty;
        // The chain target is a little-endian 16-bit value at offset 0x1a.
        b[0x1a] = (uint8_t)c.chainTarget;
        b[0x1b] = (uint8_t)(c.chainTarget >> 8);
        Put("score.sav", b);
        ReadSaveFile("Data\\score.sav", SAVE_KIND_RECORDS);
        EXPECT_EQ(g_firstCharacter, c.wantFirst) << int(c.first) << "," << int(c.second);
        EXPECT_EQ(g_secondCharacter, c.wantSecond) << int(c.first) << "," << int(c.second);
        EXPECT_EQ(g_difficulty, c.wantDifficulty) << int(c.difficulty);
        EXPECT_EQ(g_chainTarget, c.wantChainTarget) << c.chainTarget;
    }

    // Volumes 21 and 0xffffffff are rejected and both fall back to 18 and 16. The next file shows
    // that 0 and 20 are kept.
    Put("config.sav", Words({1, 1, 1, 0, 0, 0, 1, 21, 0xffffffff, 0, 0}));
    ReadSaveFile("Data\\config.sav", SAVE_KIND_CONFIG);
    EXPECT_EQ(g_bgmVolume, 18);
    EXPECT_EQ(g_seVolume, 16);
    Put("config.sav", Words({1, 1, 1, 0, 0, 0, 1, 0, 20, 0, 0}));
    ReadSaveFile("Data\\config.sav", SAVE_KIND_CONFIG);
    EXPECT_EQ(g_bgmVolume, 0);
    EXPECT_EQ(g_seVolume, 20);

    // A mask with no pad button (only directions, or nothing) is unusable.
    Put("key.inf", Words({0, 0x0f, 0x11, 0x80000000, 0x300}));
    ReadSaveFile("Data\\key.inf", SAVE_KIND_KEYS);
    // Masks 0 and 0x0f (direction bits only) become 0x10 and 0x20, the masks SetUp installed. A
    // mask with any bit above 0x0f is kept, even the top bit alone.
    EXPECT_EQ(g_keyMap.mask[0], 0x10);
    EXPECT_EQ(g_keyMap.mask[1], 0x20);
    EXPECT_EQ(g_keyMap.mask[2], 0x11);
    EXPECT_EQ(g_keyMap.mask[3], (int32_t)0x80000000);
    EXPECT_EQ(g_keyMap.mask[4], 0x300);
}

// The display flags are taken as 0 or 1, whatever the file holds.
TEST_F(DataFiles, DisplayFlagsAreZeroOrOne) {
    // 5, 0xffffffff and 0x80000000 are all nonzero and read as 1; only 0 reads as 0.
    Put("cnf.dat", Words({5, 0xffffffff, 0x80000000, 0}));
    ReadSaveFile("Data\\cnf.dat", SAVE_KIND_DISPLAY);
    EXPECT_EQ(g_displayConfig.windowed, 1);
    EXPECT_EQ(g_displayConfig.colour16, 1);
    EXPECT_EQ(g_displayConfig.noVsync, 1) << "the most negative integer counts as set";
    EXPECT_EQ(g_displayConfig.halfRate, 0);
}

// Temporary files of saves killed before their rename are removed at
// start-up; everything else in the folder stays.
TEST_F(DataFiles, StaleSaveTemporariesAreRemoved) {
    // The matched names, as these cases show: a leading dot, a save file name in any letter case,
    // a dot, then exactly six letters or digits.
    const char* stale[] = {".score.sav.Ab12Cd", ".key.inf.zzzzzz", ".SCORE3.SAV.000000",
                           ".config.sav.q1W2e3"};
    // Each kept name breaks one part of that rule: a suffix of five or seven characters, a name
    // that is not a save (cnf.dat is never written), no leading dot, or a hyphen in the suffix.
    const char* kept[] = {"score.sav",       ".score.sav.Ab12C", ".score.sav.Ab12Cde", ".notes.txt.abcdef",
                          ".cnf.dat.abcdef", "score.sav.Ab12Cd", ".score.sav.Ab-2Cd"};
    for (const char* name : stale)
        Put(name, {1, 2, 3});
    for (const char* name : kept)
        Put(name, {4});
    fs::create_directories(dir / "Data" / ".score2.sav.folder"); // not a file: left alone
    // The return value counts the files removed: the four stale ones here.
    EXPECT_EQ(RemoveStaleSaveFiles(), 4);
    for (const char* name : stale)
        EXPECT_FALSE(fs::exists(dir / "Data" / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(dir / "Data" / name)) << name;
    EXPECT_TRUE(fs::exists(dir / "Data" / ".score2.sav.folder"));
    fs::remove_all(dir / "Data");
    EXPECT_EQ(RemoveStaleSaveFiles(), 0) << "no Data folder: nothing to do";
}

// Merges a run into the best tables on save, for both kinds, then checks the table, the file bytes
// and a read-back.
TEST_F(DataFiles, BestTableMerge) {
    // The stored best values and the run's hi score, score and time, then the expected merged best
    // score and time.
    struct Case {
        uint32_t storedScore, hiScore, score;
        uint32_t storedTime;
        int32_t runTime;
        uint32_t wantScore, wantTime;
    };
    // From the rows: the score becomes the larger of the stored and run scores. For the time, a
    // zero on either side yields the other, otherwise the smaller time is kept, even when the run
    // scored nothing.
    const Case cases[] = {
        {500, 1000, 300, 0, 0, 500, 0}, // a stored best is never lowered
        {5000, 5000, 3000, 0, 0, 5000, 0},
        {5000, 6000, 6000, 0, 0, 6000, 0},
        {0, 1000, 300, 0, 0, 300, 0},
        {700, 1000, 0, 0, 0, 700, 0}, // a run that scored nothing changes nothing
        {0, 1000, 0, 0, 9000, 0, 9000},
        {0, 1000, 0, 8000, 9000, 0, 8000},
        {0, 1000, 0, 9000, 8000, 0, 8000},
        {0, 1000, 0, 8000, 0, 0, 8000},
        {0x80000000u, 0x90000000u, 0x90000000u, 0, 0, 0x90000000u, 0}, // unsigned comparisons
    };
    for (int kind : {SAVE_KIND_BEST_BOSS_RUSH, SAVE_KIND_BEST_NORMAL}) {
        BestTable& table = kind == SAVE_KIND_BEST_BOSS_RUSH ? g_bestBossRush : g_bestNormal;
        const char* path = kind == SAVE_KIND_BEST_BOSS_RUSH ? "Data\\score2.sav" : "Data\\score3.sav";
        for (const Case& c : cases) {
            // Each case starts from an empty table, so an earlier case cannot leak into this
            // merge.
            table = BestTable{};
            g_firstCharacter = 2;
            g_secondCharacter = 0; // pair index 1, as 0 then 2
            g_difficulty = 3;
            table.bestScore[1][3] = c.storedScore;
            table.bestTime[1][3] = c.storedTime;
            g_hiScore = c.hiScore;
            g_score = c.score;
            g_runTime = c.runTime;
            WriteSaveFile(path, kind);
            EXPECT_EQ(table.bestScore[1][3], c.wantScore) << c.storedScore << " " << c.score;
            EXPECT_EQ(table.bestTime[1][3], c.wantTime) << c.storedTime << " " << c.runTime;
            std::vector<uint8_t> b = Bytes(kind == SAVE_KIND_BEST_BOSS_RUSH ? "score2.sav" : "score3.sav");
            // 120 bytes are 30 words: 15 best scores, then 15 best times from offset 60, each at
            // pair * 5 + difficulty. Here that is 1 * 5 + 3 = 8, so bytes 32 and 92.
            ASSERT_EQ(b.size(), 120u);
            EXPECT_EQ(U32(b, 4 * (1 * 5 + 3)), c.wantScore);
            EXPECT_EQ(U32(b, 60 + 4 * (1 * 5 + 3)), c.wantTime);
            // Reading the file into a cleared table must reproduce the merged table exactly.
            BestTable before = table;
            table = BestTable{};
            ReadSaveFile(path, kind);
            EXPECT_EQ(std::memcmp(&table, &before, sizeof before), 0);
        }
    }
}

// GetPairIndex ignores order, and BestAreaIndex returns -1 when any argument is out of range.
TEST_F(DataFiles, PairIndexAndBestAreaIndex) {
    struct Case {
        int a, b, pair;
    };
    const Case pairs[] = {{0, 1, 0}, {1, 0, 0}, {0, 2, 1}, {2, 0, 1}, {1, 2, 2}, {2, 1, 2}};
    for (const Case& c : pairs)
        EXPECT_EQ(GetPairIndex(c.a, c.b), c.pair) << c.a << "," << c.b;

    // The ranges accepted here are 0-2, 0-4, 1-6 and 1-5. The lowest combination gives 6 and the
    // highest 455.
    EXPECT_EQ(BestAreaIndex(0, 0, 1, 1), 6);
    EXPECT_EQ(BestAreaIndex(2, 4, 6, 5), 455);
    EXPECT_EQ(BestAreaIndex(3, 0, 1, 1), -1);
    EXPECT_EQ(BestAreaIndex(0, 5, 1, 1), -1);
    EXPECT_EQ(BestAreaIndex(0, 0, 0, 1), -1);
    EXPECT_EQ(BestAreaIndex(0, 0, 7, 1), -1);
    EXPECT_EQ(BestAreaIndex(0, 0, 1, 6), -1);

    // Out-of-range entries neither read nor write the block around the tables.
    g_hiScore = 1234;
    g_areaClearTime = 55;
    // Index 0 and -1 lie below the first valid index, 6, and 456 is one past 455.
    BestAreaBonus(0) = 999;
    BestAreaBonus(-1) = 999;
    BestAreaItems(456) = 999;
    EXPECT_EQ(g_hiScore, 1234u);
    EXPECT_EQ(g_areaClearTime, 55u);
    // Out-of-range reads return 0.
    EXPECT_EQ(BestAreaBonus(5), 0u);
    EXPECT_EQ(BestAreaTime(1000), 0u);
    // Index 6 lands in slot 0 and index 455 in slot 449, so each slot is the index minus 6.
    BestAreaBonus(6) = 1;
    BestAreaBonus(455) = 2;
    EXPECT_EQ(g_records.bestAreaBonus[0], 1u);
    EXPECT_EQ(g_records.bestAreaBonus[449], 2u);
}

} // namespace
